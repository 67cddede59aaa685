// SPDX-FileCopyrightText: 2027 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The name and description a control is given for a screen reader, written as the screen
// writes them, and the words they are said in.
#pragma once

#include <QString>

class QWidget;

// Gives `control` the name and description a reader meets, written as the screen writes
// them (said in words on the way out). Only stored: nothing is built for a reader until one
// asks (Qt's own accessible name would build the control's face at once).
void SetSpoken(QWidget* control, const QString& name, const QString& description);
// The name and description given with SetSpoken (empty when none).
QString SpokenName(const QWidget* control);
QString SpokenDescription(const QWidget* control);

// A written text in the words a Ukrainian voice is given (SpokenWords in calc/spoken.h).
QString Words(const QString& text);
