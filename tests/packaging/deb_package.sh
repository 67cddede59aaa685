#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Калорина developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the Debian package from a finished build, unpacks it and checks what it holds: the
# program, the menu entry, the icons, the AppStream data, the manual pages, the copyright
# file and the changelog, each file where a desktop or Debian looks for it, nothing else;
# the dependencies dpkg-shlibdeps found for the linked Qt 6 and libjpeg-turbo libraries;
# the desktop and AppStream files pass their validators, the manual pages man's warnings;
# and lintian finds no error and no warning in the package.
# Nothing is built here: the package is made from what the build folder holds.
# Usage: deb_package.sh <cpack> <build folder>
CPACK=${1:?usage: deb_package.sh <cpack> <build folder>}
BUILD=${2:?usage: deb_package.sh <cpack> <build folder>}
ID=ua.kalorina.Kalorina
. "$(dirname "$0")/../support/session.sh"

for tool in dpkg-deb dpkg-shlibdeps file desktop-file-validate appstreamcli lintian man lexgrog; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is missing (Debian packages dpkg-dev, file, desktop-file-utils, appstream, lintian, man-db)"
    exit 77
  fi
done

# With Ninja, CPack runs no build step before it installs: the package holds what the
# build folder holds, and the test never starts a build.
if ! "$CPACK" --config "$BUILD/CPackConfig.cmake" -G DEB -B "$WORK/out" \
    >"$WORK/cpack.log" 2>&1; then
  cat "$WORK/cpack.log"
  fail "cpack could not make the package"
  finish
fi
deb="$WORK/out/kalorina_2.0_$(dpkg --print-architecture).deb"
if [ ! -f "$deb" ]; then
  cat "$WORK/cpack.log"
  fail "no $(basename "$deb"); made: $(cd "$WORK/out" && echo *.deb)"
  finish
fi
pass "made $(basename "$deb")"

# The control fields.
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package) $(field Version)" = "kalorina 2.0" ] && pass "package kalorina 2.0" ||
  fail "package '$(field Package)' version '$(field Version)'"
# The maintainer the build was configured with (a placeholder unless one was given).
maintainer=$(sed -n 's/^KALORINA_MAINTAINER:STRING=//p' "$BUILD/CMakeCache.txt")
[ -n "$maintainer" ] && [ "$(field Maintainer)" = "$maintainer" ] &&
  pass "maintainer $maintainer, as configured" ||
  fail "maintainer '$(field Maintainer)', configured '$maintainer'"
too_long=$(field Description | awk 'length > 80')
[ -z "$too_long" ] && pass "description lines within 80 characters" ||
  fail "description lines longer than 80 characters: $too_long"
depends=$(field Depends)
echo "Depends: $depends"
for lib in libqt6core6 libqt6gui6 libqt6widgets6 libqt6svg6 libturbojpeg0 libc6; do
  # A package name in the list, with or without a version condition; Debian 13 names the
  # libraries rebuilt for 64-bit time with "t64" after it (libqt6core6t64).
  if grep -Eq "(^|, )$lib(t64)?( \(|,|$)" <<<"$depends"; then
    pass "depends on $lib"
  else
    fail "Depends does not list $lib"
  fi
done
if grep -Eq -- '-dev( |,|$)' <<<"$depends"; then
  fail "Depends lists a development package"
fi

# The files, and nothing besides them.
root="$WORK/root"
dpkg-deb -x "$deb" "$root" || { fail "dpkg-deb -x failed"; finish; }
expected="usr/bin/kalorina
usr/share/applications/$ID.desktop
usr/share/doc/kalorina/changelog.gz
usr/share/doc/kalorina/copyright
usr/share/icons/hicolor/128x128/apps/$ID.png
usr/share/icons/hicolor/32x32/apps/$ID.png
usr/share/icons/hicolor/scalable/apps/$ID.svg
usr/share/man/man1/kalorina.1.gz
usr/share/man/uk/man1/kalorina.1.gz
usr/share/metainfo/$ID.metainfo.xml"
# Where the metainfo names no homepage for AppStream 1.0, the package says why to lintian.
if grep -q '<developer id=' "$root/usr/share/metainfo/$ID.metainfo.xml"; then
  expected=$(printf '%s\n%s' "$expected" usr/share/lintian/overrides/kalorina | LC_ALL=C sort)
fi
actual=$(cd "$root" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort)
if [ "$actual" = "$expected" ]; then
  pass "the package holds exactly the expected files ($(wc -l <<<"$expected"))"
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
# The program has no web site: AppStream 1.0 warns that the metainfo names no homepage, and
# that warning alone is let pass (the package's lintian override says the same).
homepage_only() {
  ! grep -Eq '^[[:space:]]*[EWIP]: ' <<<"$(grep -v ':~: url-homepage-missing$' <<<"$1")" &&
    grep -q 'url-homepage-missing' <<<"$1" && ! grep -q '<url type="homepage">' "$metainfo"
}
if out=$(appstreamcli validate --no-net --strict "$metainfo" 2>&1); then
  pass "appstreamcli validate --no-net --strict"
elif homepage_only "$out"; then
  pass "appstreamcli validate --no-net --strict (but for the homepage the program does not have)"
else
  fail "appstreamcli validate --no-net --strict: $out"
fi
# What the validator lets pass without: a Ukrainian description; and no placeholder address
# (the program has no web site, so the metainfo names none, nor a screenshot there).
grep -q 'example\.\(org\|com\|net\)' "$metainfo" && fail "a placeholder address in the metainfo"
grep -q '<p xml:lang="uk">' "$metainfo" && pass "Ukrainian description" ||
  fail "no Ukrainian description in the metainfo"
# The installed tree as a whole: the metainfo's launchable finds the desktop entry, and its
# icon is there.
if out=$(appstreamcli validate-tree --no-net "$root/usr" 2>&1); then
  pass "appstreamcli validate-tree --no-net"
elif homepage_only "$out"; then
  pass "appstreamcli validate-tree --no-net (but for the homepage the program does not have)"
else
  fail "appstreamcli validate-tree --no-net: $out"
fi

# The packaged program runs (stripped as it is) and tells its version.
version=$("$program" --version 2>&1)
[ "$version" = "kalorina 2.0" ] && pass "usr/bin/kalorina --version: $version" ||
  fail "usr/bin/kalorina --version: '$version'"

# Compressed as gzip -9n: no file name, no time, maximum compression (header bytes 3 to 8),
# so that the bytes are the same on every build.
doc="$root/usr/share/doc/kalorina"
for gz in "$doc/changelog.gz" "$root"/usr/share/man/man1/kalorina.1.gz \
  "$root"/usr/share/man/uk/man1/kalorina.1.gz; do
  header=$(od -An -tx1 -j3 -N6 "$gz" | tr -d ' \n')
  [ "$header" = 000000000002 ] && pass "${gz#"$root"/} is gzip -9n" ||
    fail "${gz#"$root"/}: gzip header flags, time and level $header, not gzip -9n"
done

# The changelog: Debian's format, its newest entry for the packaged version.
if command -v dpkg-parsechangelog >/dev/null; then
  zcat "$doc/changelog.gz" >"$WORK/changelog"
  newest=$(dpkg-parsechangelog -l "$WORK/changelog" -S Version 2>&1)
  [ "$newest" = "$(field Version)" ] && pass "changelog's newest entry is $newest" ||
    fail "changelog's newest entry '$newest', package $(field Version)"
fi

# The copyright file: machine-readable, our files under GPL-3.0-or-later, the embedded
# fonts under the OFL with its text, Qt's embedded translation under its own terms.
copyright="$doc/copyright"
head -n1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' &&
  pass "copyright file in the machine-readable format" || fail "copyright: no Format line"
awk '/^Files: \*$/ {f = 1} f && /^License:/ {print $2; exit}' "$copyright" | grep -qx GPL-3.0-or-later &&
  pass "copyright: Files: * under GPL-3.0-or-later" || fail "copyright: Files: * is not GPL-3.0-or-later"
for face in Regular Bold Italic BoldItalic; do
  grep -q "LiberationSans-$face.ttf" "$copyright" || fail "copyright does not name LiberationSans-$face.ttf"
done
grep -q '^License: OFL-1.1$' "$copyright" && grep -q 'SIL OPEN FONT LICENSE Version 1.1' "$copyright" &&
  grep -q 'Copyright (c) 2012 Red Hat, Inc.' "$copyright" &&
  pass "copyright: Liberation Sans with its holders and the OFL-1.1 text" ||
  fail "copyright: the fonts' holders or the OFL-1.1 text missing"

# Qt's embedded translation under the terms its Debian package gives, with their text.
awk '/^Files: qtbase_uk.qm$/ {f = 1} f && /^License:/ {sub(/^License: /, ""); print; exit}' "$copyright" |
  grep -qx 'GPL-3 with Qt-1.0 exception' && grep -q '^License: GPL-3 with Qt-1.0 exception$' "$copyright" &&
  grep -q 'The Qt Company GPL Exception 1.0' "$copyright" &&
  pass "copyright: Qt's translation qtbase_uk.qm under GPL-3 with the Qt exception, with its text" ||
  fail "copyright: qtbase_uk.qm, its terms or their text missing"

# The manual pages: no warning from man and groff, a name line that whatis can use.
for page in man/man1 man/uk/man1; do
  file="$root/usr/share/$page/kalorina.1.gz"
  warnings=$(LC_ALL=C.UTF-8 man --warnings -E UTF-8 -l -Tutf8 -Z "$file" 2>&1 >/dev/null)
  [ -z "$warnings" ] && pass "$page/kalorina.1: no warnings" || fail "$page/kalorina.1: $warnings"
  # Its list of files names every file of the package (but lintian's own note, which is
  # nothing a user looks for).
  unnamed=$(while read -r installed; do
    [ "$installed" != usr/share/lintian/overrides/kalorina ] || continue
    zcat "$file" | grep -qxF ".I /$installed" || echo "/$installed"
  done <<<"$actual")
  [ -z "$unnamed" ] && pass "$page/kalorina.1 names every installed file" ||
    fail "$page/kalorina.1 does not name" $unnamed
  whatis=$(lexgrog "$file" 2>&1)
  grep -q ': "kalorina - ' <<<"$whatis" && pass "$page/kalorina.1 whatis: ${whatis#*: }" ||
    fail "$page/kalorina.1 whatis: $whatis"
done

# Debian's package checker: no error and no warning. Pedantic and informational tags are
# shown, and let pass.
lintian --display-level '>=pedantic' --display-experimental --tag-display-limit 0 \
  "$deb" >"$WORK/lintian.log" 2>&1
echo "lintian $(lintian --print-version):"
sed 's/^/  /' "$WORK/lintian.log"
if grep -Eq '^[EW]: ' "$WORK/lintian.log"; then
  fail "lintian reports errors or warnings"
else
  pass "lintian: no error and no warning"
fi

finish
