#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Калорина developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the core's fuzz target (libFuzzer, ASan, UBSan) with clang, through CMake, in the
# build folder <build-folder> (configured there the first time: the core and the target
# alone), and runs it for a bounded time on a small seed corpus. Exits non-zero on a finding.
# Usage: tests/core/fuzz.sh <build-folder> [seconds, default 40]
set -eu
out=${1:?usage: fuzz.sh <build-folder> [seconds]}
seconds=${2:-40}
root=$(cd "$(dirname "$0")/../.." && pwd)
dir="$out/fuzz-core"
mkdir -p "$dir/seeds" "$dir/corpus"

[ -f "$out/build.ninja" ] ||
  cmake -S "$root" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DKALORINA_WITH_QT=OFF -DKALORINA_SANITIZE=ON -DKALORINA_FUZZ=ON >/dev/null
cmake --build "$out" --target fuzz_core
target="$out/tests/core/fuzz_core"

# Seeds: a width byte, a decimals byte, then an entry text.
i=0
for t in "2257" "0.0038095" " -0,125e2 " "2,5" "2.5x" "1e400" "1e-400" "." "e5" "-0" \
         "1.7976931348623157e308" "4.9e-324" "9.9999999" "123456789" "1234567.891" "1e" \
         "  +12.50e-1" "0.1000000000000000055511151231257827" "99999999999999999999999x" \
         "4291200252213270172e-18" "5353520799362905954e-48" "6,107162622086052532e-30" \
         "0.004999999999999996" "1007.4438275" "99999999999.99998" "1e54" "1e-55" \
         "1234567890123456789" "1e0022" "4.9406564584124654e-324" "1.3292279957849157e36"; do
  i=$((i + 1))
  printf '\021\006%s' "$t" > "$dir/seeds/text$i"
  printf '\011\002%s' "$t" > "$dir/seeds/box$i"
done

"$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=512 \
  -print_final_stats=1 -artifact_prefix="$dir/" "$dir/corpus" "$dir/seeds"
