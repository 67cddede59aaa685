// SPDX-FileCopyrightText: 2027 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The faces a screen reader meets the program's objects through: each window a frame that
// says its title and what it is about, each content area and panel its children in reading
// order, labels, boxes, lists, choices, picture buttons and pictures with their spoken
// names and descriptions said in words, every text read by pieces (pieces.h).
#pragma once

class QWidget;

// Has the program's windows, labels, boxes, lists, choices, buttons, pictures, panels and
// content areas met through these faces. Once, at start-up; a face is made only when a reader
// first asks for it.
void InstallFaces();

// While a reader runs (`running`), a message box (the failure box) is described by its
// message, and so are its buttons: asked where the focus is, a reader says the message again.
void DescribeMessageBoxes(bool running);

// While a reader runs (`running`), a window's content area is named by what the window is
// about only when the focus came into the window from elsewhere than its own menus.
void FollowEntering(bool running);

// Makes sure every object of the window of `client` is met through its face made here, not
// through a stock face Qt made while the window was being built (a reader already running).
void RefreshFaces(QWidget* client);
