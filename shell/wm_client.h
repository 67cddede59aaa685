// SPDX-FileCopyrightText: 2026 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The window-manager client: what the program asks of the desktop it runs on. The frame the
// window manager will put around a window, the boxes its frame offers, activation, the
// taskbar, bringing back a minimised window. On an X desktop these are the window-manager
// protocols (EWMH and ICCCM); elsewhere (Wayland, the offscreen platform of the tests) there
// is no manager to ask, and no X connection is opened.
//
// Three things are waited for, each with its own bound: the frames of the stand-ins mapped
// unseen (LearnedFrame, a quarter of a second), a window standing above another
// (WhenStackedAbove, half a second), and the manager letting go of a hidden window
// (WhenWithdrawn, five seconds). Only the first blocks; the others answer in the event loop.
//
// Everything handed out or taken here is in Qt's logical pixels of the window's screen; the
// X server's device pixels (a frame's extents, a window's position) never leave this module.
#pragma once

#include <QMargins>
#include <QMarginsF>
#include <QPoint>
#include <QRect>
#include <functional>
#include <optional>

class QWidget;

namespace WmClient {

// Whether windows can be placed at all: the X platform, or the offscreen one. A Wayland
// compositor places every window itself.
bool CanPlaceWindows();

// The program's two kinds of window, as a manager frames them: a fixed size with a close box
// only, and sizeable.
enum class WindowKind { Fixed, Sizeable };

// Starts learning the frame the window manager builds around each kind of window, before any
// window of the program is shown, on a stand-in of each kind with the program's window type
// and hints, asking for a place of its own with the static gravity. Where the manager offers
// the frame request and its answers can be taken, the frames are asked of it for the
// stand-ins unmapped, and nothing is framed or drawn. Otherwise a stand-in is mapped minimised
// (nothing of it is drawn, and it has no taskbar entry), and the manager tells the frame it
// built (_NET_FRAME_EXTENTS), as it does for every window it manages; where it put the
// stand-in's content then tells how it reads a place asked (LearnedReading). Called as early
// as possible, while the program builds its windows; of the stand-ins mapped, the other kind's
// is mapped once the first window is on the screen (LearnOtherFramesOnceShown), or when its
// frame is first asked for, so that until then the manager frames no other window. Nothing
// happens where there is no X window manager that tells frames.
void LearnFrames(WindowKind first);
// Maps the stand-in left for later once `first`, shown just now, has been exposed (drawn).
void LearnOtherFramesOnceShown(QWidget* first);

// The frame the manager built around the stand-in of `kind`, in logical pixels of `window`'s
// screen; waits for it, at most a quarter of a second from the stand-in's mapping. Nothing
// when there is no manager to ask, or it stayed silent.
std::optional<QMarginsF> LearnedFrame(const QWidget* window, WindowKind kind);

// How the manager read the place the stand-in of `kind` asked for when it mapped it (once
// LearnedFrame has its frame): where its content landed less where it asked to stand, in
// logical pixels of `window`'s screen. Nothing where the static gravity asked was kept, or
// what the manager did is not known; the frame's size to the top-left where the manager put
// the frame's corner there instead (Window Maker, Enlightenment).
std::optional<QPoint> LearnedReading(const QWidget* window, WindowKind kind);

// Calls `changed`, in the event loop, with the frame each time the window manager tells a new
// one for `window` (sets its _NET_FRAME_EXTENTS), as long as the window exists; where the
// manager tells no frame (twm, ctwm, i3), each time the frame the X tree shows changes: the
// manager's window on the root around it. Returns false where there is no X connection.
bool WatchFrame(QWidget* window, std::function<void(const QMarginsF&)> changed);

// Where the content of `window` (mapped) stands on the screen as the X server has it now, in
// logical pixels: where the manager put it. Nothing off the X platform.
std::optional<QPoint> Landed(const QWidget* window);

// Where `window`, shown or hidden just now, stands: its content, in logical pixels, as the
// platform told last. On X that is the native window's rectangle: the widget's own may lag
// behind, since when the manager takes a window into its frame on a monitor other than the
// first, Qt may be told a place in between on the first, and once it finds the monitor again
// it corrects the native window's rectangle alone.
QRect Standing(const QWidget* window);

// Asks that the frame of `window` offer no minimise and no maximise box and function
// (Motif hints), whatever Qt put there for the window's flags; the manager decides.
void OfferCloseOnly(QWidget* window);

// Asks that the native window of `window` stand with its content at `content` on the screen,
// whatever Qt believes of its place. Hidden, it is moved there: a manager places a window by
// where the window itself stands when it is mapped (the position in its size hints is
// obsolete), and one that took it out of its frame may have left it elsewhere. Shown, the
// manager is asked to move it (with the static gravity Qt asks for).
void Move(QWidget* window, const QPoint& content);

// Asks the manager to make `window` (mapped) the active window, in front, as the pupil's own
// action: every showing is the answer to a click of the pupil's. (Qt asks as an application,
// which a manager may refuse when it has just given the focus elsewhere itself.) On Wayland,
// while a click's release is being handled, asks the compositor to activate it with a token
// signed with the press's serial (see below); nothing else there.
void Activate(QWidget* window);

// On Wayland a client asks the compositor to activate a window with a token (xdg-activation)
// that Qt asks in the name of the window that has the keyboard focus, signed with the serial
// of the last input event Qt saw. mutter 48 grants it only while that window still has the
// focus when the token is used, and only for the serial of a key or of a button's press: a
// window closed as the pupil turns to another, hidden at once, would take the focus with it
// to a third window, and after a click the serial is the button's release (for which
// Activate asks a token itself, signed with the press's serial).
//
// Follows which input event is being handled, from now on; nothing off Wayland. Called once,
// before the first window is shown.
void FollowInput();
// Whether a window closed as the pupil turns to another keeps the focus until that one is
// active, so that the token asked in its name can be granted: on Wayland, while a key, a
// press, or the release of a press made in the same window is being handled (where the
// compositor offers activation), until the compositor has once failed to activate a window in time
// (ActivationRefused). False elsewhere.
bool HoldFocusForActivation();
// Tells that a hold asked by HoldFocusForActivation was given up, the other window not active
// in time (weston, which offers no activation): from now on no window is held.
void ActivationRefused();

// Unrolls `window` (mapped) if the pupil rolled it up to its title bar with a manager's shade
// box (xfwm4, fluxbox and others offer one on every window): a rolled-up window shows nothing
// of itself, and is not even mapped for Qt until unrolled.
void Unroll(QWidget* window);

// Asks that `window` (hidden) get no taskbar or pager entry of its own when it is shown: the
// program has one entry, its main window's. The manager drops the request when the window is
// hidden, so it is made before each showing.
void SkipTaskbar(QWidget* window);

// Gives a shown window a taskbar and pager entry of its own, or takes it away again, by
// asking the manager: a minimised window the pupil cannot see anywhere would be lost.
void ListInTaskbar(QWidget* window, bool listed);

// Brings back a minimised window: no longer minimised for Qt, and mapped again on X, which
// takes it out of the iconic state (Qt would wait for ever for the window to be mapped).
void Restore(QWidget* window);

// Calls `then`, in the event loop, once `upper` (shown) stands above `lower` on the screen:
// the frame the manager put around it (or the window itself, unframed) above the other's in
// the X server's stacking order, or `lower` no longer shown. At once if that holds already,
// and at the latest half a second later, whatever the manager did. Returns false, and calls
// nothing, off the X platform.
bool WhenStackedAbove(QWidget* upper, QWidget* lower, std::function<void()> then);

// Calls `then`, in the event loop, once the manager has let go of `window`, hidden just now
// (its WM_STATE withdrawn or removed); nothing is called when it has not let go five seconds
// later. Returns false, and calls nothing, where no manager is watched for it.
bool WhenWithdrawn(QWidget* window, std::function<void()> then);

}  // namespace WmClient
