#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Калорина developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the Debian package from a finished build, unpacks it and checks what it holds: the
# program, the menu entry, the icons and the AppStream data, each file where a desktop
# looks for it, nothing else; the dependencies dpkg-shlibdeps found for the linked Qt 6 and
# libjpeg-turbo libraries; and the desktop and AppStream files pass their validators.
# Nothing is built here: the package is made from what the build folder holds.
# Usage: deb_package.sh <cpack> <build folder>
set -u
CPACK=${1:?usage: deb_package.sh <cpack> <build folder>}
BUILD=${2:?usage: deb_package.sh <cpack> <build folder>}
ID=ua.kalorina.Kalorina

for tool in dpkg-deb dpkg-shlibdeps file desktop-file-validate appstreamcli; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is missing (Debian packages dpkg-dev, file, desktop-file-utils, appstream)"
    exit 77
  fi
done

failures=0
pass() { echo "PASS: $*"; }
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# With Ninja, CPack runs no build step before it installs: the package holds what the
# build folder holds, and the test never starts a build.
if ! "$CPACK" --config "$BUILD/CPackConfig.cmake" -G DEB -B "$work/out" \
    >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  fail "cpack could not make the package"
  exit 1
fi
deb="$work/out/kalorina_2.0_$(dpkg --print-architecture).deb"
if [ ! -f "$deb" ]; then
  cat "$work/cpack.log"
  fail "no $(basename "$deb"); made: $(cd "$work/out" && echo *.deb)"
  exit 1
fi
pass "made $(basename "$deb")"

# The control fields.
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package) $(field Version)" = "kalorina 2.0" ] && pass "package kalorina 2.0" ||
  fail "package '$(field Package)' version '$(field Version)'"
[ "$(field Maintainer)" = "Kalorina team" ] && pass "maintainer Kalorina team" ||
  fail "maintainer '$(field Maintainer)'"
depends=$(field Depends)
echo "Depends: $depends"
for lib in libqt6core6 libqt6gui6 libqt6widgets6 libqt6svg6 libturbojpeg0 libc6; do
  # A package name in the list, with or without a version condition.
  if grep -Eq "(^|, )$lib( \(|,|$)" <<<"$depends"; then
    pass "depends on $lib"
  else
    fail "Depends does not list $lib"
  fi
done
if grep -Eq -- '-dev( |,|$)' <<<"$depends"; then
  fail "Depends lists a development package"
fi

# The files, and nothing besides them.
root="$work/root"
dpkg-deb -x "$deb" "$root" || { fail "dpkg-deb -x failed"; exit 1; }
expected="usr/bin/kalorina
usr/share/applications/$ID.desktop
usr/share/icons/hicolor/128x128/apps/$ID.png
usr/share/icons/hicolor/32x32/apps/$ID.png
usr/share/icons/hicolor/scalable/apps/$ID.svg
usr/share/metainfo/$ID.metainfo.xml"
actual=$(cd "$root" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort)
if [ "$actual" = "$expected" ]; then
  pass "the package holds exactly the six expected files"
else
  fail "files in the package differ from the expected ones:"
  diff <(echo "$expected") <(echo "$actual")
fi

program="$root/usr/bin/kalorina"
if [ -x "$program" ] && file -b "$program" | grep -q '^ELF .* executable'; then
  pass "usr/bin/kalorina is an executable program"
else
  fail "usr/bin/kalorina is not an executable program: $(file -b "$program" 2>&1)"
fi
for size in 32 128; do
  icon="$root/usr/share/icons/hicolor/${size}x${size}/apps/$ID.png"
  if file -b "$icon" 2>/dev/null | grep -q "^PNG image data, $size x $size,"; then
    pass "icon ${size}x${size} is a PNG of that size"
  else
    fail "icon ${size}x${size}: $(file -b "$icon" 2>&1)"
  fi
done

# The desktop entry starts the installed program and names the installed icon.
desktop="$root/usr/share/applications/$ID.desktop"
key() { grep -m1 "^$1=" "$desktop" | cut -d= -f2-; }
[ "$(key Exec)" = kalorina ] && pass "Exec=kalorina" || fail "Exec='$(key Exec)'"
[ "$(key Icon)" = "$ID" ] && pass "Icon=$ID" || fail "Icon='$(key Icon)'"
[ "$(key 'Name\[uk\]')" = "Калорина" ] && pass "Name[uk]=Калорина" || fail "Name[uk]='$(key 'Name\[uk\]')'"
grep -Eq '^Categories=(.*;)?Education;(.*;)?Science;' "$desktop" && pass "categories Education and Science" ||
  fail "Categories='$(key Categories)'"

# The validators. Hints are allowed (Education and Science are both main categories), but
# not warnings; AppStream is validated strictly, so that an info such as a missing content
# rating fails too.
if out=$(desktop-file-validate "$desktop" 2>&1) && ! grep -Eq ': (warning|error):' <<<"$out"; then
  pass "desktop-file-validate${out:+ (with: $out)}"
else
  fail "desktop-file-validate: $out"
fi
metainfo="$root/usr/share/metainfo/$ID.metainfo.xml"
if out=$(appstreamcli validate --no-net --strict "$metainfo" 2>&1); then
  pass "appstreamcli validate --no-net --strict"
else
  fail "appstreamcli validate --no-net --strict: $out"
fi
# What the validator lets pass without: a screenshot and a Ukrainian description.
grep -Eq '<image>https://[^<]+\.png</image>' "$metainfo" && pass "screenshot reference" ||
  fail "no screenshot image in the metainfo"
grep -q '<p xml:lang="uk">' "$metainfo" && pass "Ukrainian description" ||
  fail "no Ukrainian description in the metainfo"
# The installed tree as a whole: the metainfo's launchable finds the desktop entry, and its
# icon is there.
if out=$(appstreamcli validate-tree --no-net "$root/usr" 2>&1); then
  pass "appstreamcli validate-tree --no-net"
else
  fail "appstreamcli validate-tree --no-net: $out"
fi

echo "$failures failure(s)"
[ "$failures" -eq 0 ]
