#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Калорина developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the calculation core and its tests with AddressSanitizer and
# UndefinedBehaviorSanitizer into <build-folder> and runs them.
# Usage: tests/core/check-sanitized.sh <build-folder>
set -eu
out=${1:?usage: check-sanitized.sh <build-folder>}
root=$(cd "$(dirname "$0")/../.." && pwd)
[ -f "$out/build.ninja" ] ||
  cmake -S "$root" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKALORINA_SANITIZE=ON >/dev/null
cmake --build "$out" --target tst_core -j "$(nproc)"
ctest --test-dir "$out" -R '^core$' --output-on-failure
