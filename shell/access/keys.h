// SPDX-FileCopyrightText: 2027 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Keys and focus for a pupil who works by keyboard: the menus opened from the keyboard, and
// what is added while a screen reader runs.
#pragma once

class QMenuBar;

// F10, and Alt pressed and let go on its own followed by Down, open the first menu of
// `menu` with its first item highlighted, in the window that holds it. On both roads the menu
// bar holds the focus while its menus are open, and gives it back once they are closed.
void OpenMenusFromKeyboard(QMenuBar* menu);

// What the keyboard and the focus do in addition while a reader runs (`running`): a box or
// list that takes the focus learns of it just after the reader has been told; Escape closes
// the window the pupil is in, as its close box does (the main window ignores it); Up and Down
// walk the lines of a window that has no control of its own.
void FollowReaderKeys(bool running);
