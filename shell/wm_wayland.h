// SPDX-FileCopyrightText: 2027 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Activation on Wayland, the part of the window-manager client (wm_client.h) that speaks the
// Wayland protocol on Qt's connection. Off Wayland none of it runs.
#pragma once

#include <QGuiApplication>

class QWidget;

namespace WmClient {

// Whether Qt runs on Wayland.
inline bool OnWayland() {
  return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

namespace Wayland {

// Asks the compositor to activate `window` in the name of the window a click being let go of
// was pressed on, signed with the press's serial; nothing when no such click is being handled.
void ActivateAfterClick(QWidget* window);

}  // namespace Wayland
}  // namespace WmClient
