// SPDX-FileCopyrightText: 2026 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The look every window shares: named colours and the fonts.
#pragma once

#include <QColor>
#include <QFont>

// Colours by the names the windows use. System colours are read from the application
// palette when drawn; the desktop colour has no palette role and uses a fixed stand-in.
enum class Colour {
  Default,  // the window's colour (for a background) or clWindowText (for text)
  SkyBlue,
  Navy,
  Aqua,
  Red,
  Blue,
  Fuchsia,
  Green,
  Teal,
  Lime,
  Background,     // the desktop colour
  WindowText,     // text of windows
  HighlightText,  // text of selected items
  BtnShadow,
  BtnHighlight,
  BtnFace,
  Window,  // background of edit boxes
};

QColor ToQColor(Colour colour);

// The desktop colour used where the platform tells none.
inline constexpr QRgb kDesktopStandIn = 0xFF3A6EA5;

// A font as the windows give it: character height in pixels and style.
struct FontStyle {
  int Height = 11;
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
};

inline constexpr FontStyle kWindowFont{};

// Gives fontconfig the program's own configuration: no system fonts, fixed rendering rules.
// Called once before the application object is made.
void UseOwnFontConfiguration();

// Registers the embedded Liberation Sans faces once; every font of the program uses them.
void RegisterFonts();

// The program's font for a font description: Liberation Sans at the pixel height, weight 700 for
// bold, without hinting so that text measures the same everywhere.
QFont MakeFont(const FontStyle& wanted);

// Gives Qt's own texts (an entry box's context menu, a scroll bar's menu) in Ukrainian, from the
// translation embedded in the program. Called once the application object is made; later calls
// do nothing.
void UseUkrainianQtTexts();

// Sets up the application once, before any window is made: Qt's own texts in Ukrainian,
// style, palette, the embedded fonts as the application font, the icon; closing a window never
// ends the program by itself (only the main window's close does). The icon is drawn for 32
// pixels at once, and for 128 too from when the event loop first runs.
void PrepareApplication();
