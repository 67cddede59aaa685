// SPDX-FileCopyrightText: 2027 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader meets in the windows, and where every text it speaks comes from.
//
// The spoken text of an object is what reaches the reader as its name, description or
// value; the screen keeps its own texts exactly. It comes from one of these places:
// - a label: its own text, with the letters that cover its gaps said in place (VclLabel::
//   SpokenText), or the text a window's reading order gives it instead (Reading::Spoken in
//   order.h, for a formula built from one label per sign);
// - a box, list, choice or button: the name and description its layout row gives with
//   `.Spoken(name, description)` (stored with SetSpoken, names.h); a result box's
//   description is the worked substitution of the last calculation;
// - a window: its title, then the spoken texts of the stops its reading order marks as
//   what the window is about (Reading::Opening);
// - a calculation: what Announce is given (notices.h);
// - the failure box: its message, also as the description of the box and its button
//   (faces.h).
// Every spoken text is said in words for a Ukrainian voice on its way out (SpokenWords and
// SpokenNumber in calc/spoken.h): letters of physics by their names, signs and units in
// words, numbers with a decimal comma.
//
// The jobs, one file each in this folder:
// - reader: whether a reader runs, asked in one place, with a signal when it changes;
// - faces: the objects a reader meets (the accessible interfaces) and what each says;
// - pieces: every text read by characters, words, sentences and lines;
// - order: the reading order of each window and what it says when it opens;
// - names: the spoken name and description of a control;
// - notices: words said at once, and a label's changed text;
// - reach: the picture buttons within the keyboard's reach while a reader runs;
// - keys: the menus from the keyboard, and the keys added while a reader runs.
//
// The controls, the layout builder and the window know nothing of these: the builder and
// the label offer hooks, and AttachAccessibility takes them. Without assistive technology
// none of this costs anything: the faces are made when a reader first asks for them, and
// the picture buttons stay out of the keyboard's reach.
#pragma once

// What must be settled before the application is made (how Qt's bridge meets the desktop's
// accessibility status, reader.h). Once, before the application.
void PrepareAccessibility();

// Attaches all of the above to the program: the faces, the layout rows' spoken names, the
// picture buttons' reach, the labels' changed texts, and what follows a reader starting or
// ending. Once, at start-up, before the first window is made.
void AttachAccessibility();
