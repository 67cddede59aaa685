#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Калорина developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the storm test with AddressSanitizer and UndefinedBehaviorSanitizer into
# <build-folder> (configuring it first when it is new; the folder may be shared with the
# core's sanitizer run, which configures it the same way) and runs it once. Leaks at exit
# are not reported: the toolkit keeps some of its memory to the end on purpose.
# Usage: tests/storm/check-sanitized.sh <build-folder>
set -eu
out=${1:?usage: check-sanitized.sh <build-folder>}
root=$(cd "$(dirname "$0")/../.." && pwd)
[ -f "$out/build.ninja" ] ||
  cmake -S "$root" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKALORINA_SANITIZE=ON >/dev/null
cmake --build "$out" --target tst_storm -j 2
ASAN_OPTIONS="detect_leaks=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}" \
UBSAN_OPTIONS="print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}" \
  ctest --test-dir "$out" -R '^tst_storm$' --output-on-failure
