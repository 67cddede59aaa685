// SPDX-FileCopyrightText: 2026 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The library's content is its two resource sets (pictures under :/assets,
// fonts under :/fonts). Qt links their initialisers into every program that
// links this library, so nothing needs to be called to use them.
