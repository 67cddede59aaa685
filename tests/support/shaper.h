// SPDX-FileCopyrightText: 2027 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
// How often Qt has called the text shaper (HarfBuzz): a test that uses these stands in for
// the shaper's entry point, counts each call and hands it on.
#pragma once

namespace testing {

// Calls of the shaper since the last ClearShaperCalls() (or since the start).
int ShaperCalls();
void ClearShaperCalls();

}  // namespace testing
