// SPDX-FileCopyrightText: 2027 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "shaper.h"

#include <dlfcn.h>

#include <atomic>

namespace {
std::atomic<int> calls{0};
}  // namespace

// Qt Gui reaches HarfBuzz through this function; a test program that holds this definition is
// asked first, and hands each call on to HarfBuzz.
extern "C" int hb_shape_full(void* font, void* buffer, const void* features, unsigned count,
                             const char* const* shapers);
extern "C" int hb_shape_full(void* font, void* buffer, const void* features, unsigned count,
                             const char* const* shapers) {
  using Shape = int (*)(void*, void*, const void*, unsigned, const char* const*);
  static const auto next = reinterpret_cast<Shape>(dlsym(RTLD_NEXT, "hb_shape_full"));
  ++calls;
  return next ? next(font, buffer, features, count, shapers) : 0;
}

namespace testing {

int ShaperCalls() { return calls.load(); }
void ClearShaperCalls() { calls = 0; }

}  // namespace testing
