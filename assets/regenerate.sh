#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Калорина developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Rebuilds the picture generator and redraws every picture into this folder.
# Usage: assets/regenerate.sh [build folder]   (default: build-assets)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=${1:-"$root/build-assets"}
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja
fi
cmake --build "$build" --target kalorina_assetgen -- -j2
"$build/assets/kalorina_assetgen" "$here"
echo "pictures written to $here"
