// SPDX-FileCopyrightText: 2026 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What happens before the first window: the command line, the choice of the windowing
// platform, and a plain message instead of a crash when there is no graphical display.
// Only the display watch touches Qt (its message handler); the rest is plain C++.
#pragma once

#include <optional>
#include <ostream>
#include <span>
#include <string>

// The program's version, "2.0", as the build gives it.
extern const char* const kProgramVersion;

// The one line printed when no graphical display can be had, in Ukrainian and English.
extern const char* const kNeedsDesktopMessage;

// Reads the command line (the arguments after the program name). "--help" and "--version"
// print to `out` and return 0; nothing at all returns nullopt (the program runs); anything
// else prints one line to `err` and returns 2. Qt never sees the command line.
std::optional<int> HandleArguments(std::span<const char* const> arguments, std::ostream& out,
                                   std::ostream& err);

// The variables that decide where the windows go; an empty variable counts as unset.
struct DisplayEnvironment {
  std::string Display;         // DISPLAY (X11)
  std::string WaylandDisplay;  // WAYLAND_DISPLAY
  std::string QpaPlatform;     // QT_QPA_PLATFORM (the user's own choice of Qt platform)
};

// The three variables from the process environment.
DisplayEnvironment ReadDisplayEnvironment();

// False when nothing says where windows could be shown: no X display, no Wayland display
// and no platform chosen by the user (such as "offscreen").
bool HasDisplay(const DisplayEnvironment& env);

// The Qt platform the program asks for, or "" for Qt's own choice: with both an X and a
// Wayland display and no platform chosen by the user, X ("xcb"), where the program can
// place its windows itself. A pure Wayland session keeps Qt's choice.
std::string ChoosePlatform(const DisplayEnvironment& env);

// Brackets the construction of the application object. Messages that the platform plugin
// logs meanwhile are held back; should it fail to start (a fatal message), the program
// prints kNeedsDesktopMessage and ends with status 1, followed by Qt's own messages where a
// display is there all the same (an X server or a Wayland compositor accepts the program), so
// that they tell what went wrong. Meanwhile standard error goes nowhere: the X library writes a
// refusing server's reason there itself. EndDisplayWatch passes the held messages on and
// restores standard error and the usual message handling; DropDisplayWatch restores them and
// drops the held messages.
void BeginDisplayWatch();
void EndDisplayWatch();
void DropDisplayWatch();
