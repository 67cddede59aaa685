// SPDX-FileCopyrightText: 2027 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader is told as news: words said at once (a result, a guess), and a
// label's text that changed.
#pragma once

#include <QString>

class QAccessibleInterface;
class QObject;
class QWidget;

// Has the screen reader say `spoken` now (a result, a guess), in `window`, without moving
// the keyboard focus: a notification with these words appears in the window, drawing
// nothing, and a reader speaks it as it appears. Nothing happens without a reader.
void Announce(QWidget* window, const QString& spoken);

// Tells a screen reader that what `object` says changed from `before` to `after`.
void AnnounceTextChange(QObject* object, const QString& before, const QString& after);

// Whether `object` is the notification Announce shows (no stop of the reading order).
bool IsNotice(const QObject* object);

// The face of the notification Announce shows, or null for any other object.
QAccessibleInterface* NoticeFace(QObject* object);
