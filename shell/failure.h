// SPDX-FileCopyrightText: 2026 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The one place that tells the user a calculation failed.
#pragma once

#include <QString>
#include <functional>

// The program's title, from its file name: no folder, cut at the first full stop, every
// character after the first in lower case ("DEMO.EXE" gives "Demo").
QString ApplicationTitle(const QString& programPath);

// The message as the box shows it: a full stop added when its last character sorts above
// the full stop.
QString WithFullStop(const QString& message);

// Shows a modal message box with the stop icon, one OK button and the application title as
// its caption; the window that was active gets the focus back afterwards.
void ShowFailure(const QString& message);

// Tests watch the failure box through this: the observer receives the caption and text of
// each report and, returning true, stands in for the box.
using FailureObserver = std::function<bool(const QString& caption, const QString& text)>;
void SetFailureObserver(FailureObserver observer);
