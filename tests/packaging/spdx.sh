#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Калорина developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Every source, script and CMake file of the project starts with the two SPDX lines (within
# its first five lines, after a shebang or an encoding line), its year within the years the
# copyright file gives, and the licence they name is the one LICENSE holds and the copyright
# file gives. In a git checkout the files are the
# tracked ones and the new ones not ignored; elsewhere everything outside build folders.
# Usage: spdx.sh <source folder>
SRC=${1:?usage: spdx.sh <source folder>}
. "$(dirname "$0")/../support/session.sh"
cd "$SRC" || exit 1
LICENCE='SPDX-License-Identifier: GPL-3.0-or-later'
# The years of our files, as packaging/copyright gives them ("2026" or "2026-2027"): each
# file's own line names one year within them.
years=$(sed -n 's/^Copyright: \([0-9]\{4\}\(-[0-9]\{4\}\)\?\) The Калорина developers$/\1/p' \
  packaging/copyright | head -n 1)
first=${years%-*} last=${years#*-}

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  listing="git ls-files"
  all=$(git ls-files --cached --others --exclude-standard | LC_ALL=C sort -u)
else
  listing="find"
  all=$(find . -path './build*' -prune -o -path ./.git -prune -o -type f -print |
    sed 's|^\./||' | LC_ALL=C sort)
fi

# Sources, scripts and CMake files: by name, and any other file that starts with "#!".
checked=0
missing=() other=()
while IFS= read -r file; do
  [ -f "$file" ] || continue
  case "$file" in
    *.cpp | *.h | *.c | *.sh | *.py | *.cmake | CMakeLists.txt | */CMakeLists.txt | *.1) ;;
    *) head -c2 "$file" | grep -q '^#!' || continue ;;
  esac
  checked=$((checked + 1))
  top=$(head -n 5 "$file")
  year=$(sed -n 's/.*SPDX-FileCopyrightText: \([0-9]\{4\}\) The Калорина developers$/\1/p' <<<"$top" |
    head -n 1)
  if [ -z "$year" ] || [ -z "$years" ] || [ "$year" -lt "$first" ] || [ "$year" -gt "$last" ] ||
    ! grep -Fq "$LICENCE" <<<"$top"; then
    missing+=("$file")
  fi
  ids=$(grep -o 'SPDX-License-Identifier: [^ ]*' <<<"$top" | sort -u)
  [ -z "$ids" ] || [ "$ids" = "$LICENCE" ] || other+=("$file")
done <<<"$all"

if [ "$checked" -lt 20 ]; then
  fail "only $checked files found to check (listed with $listing)"
elif [ ${#missing[@]} -eq 0 ]; then
  pass "all $checked source, script and CMake files (listed with $listing) carry both SPDX lines"
else
  fail "${#missing[@]} of $checked files lack an SPDX line:"
  printf '  %s\n' "${missing[@]}"
fi

[ ${#other[@]} -eq 0 ] && pass "every SPDX-License-Identifier is GPL-3.0-or-later" ||
  fail "other licence identifiers: ${other[*]}"

# LICENSE is the GPL version 3 as Debian ships it; the copyright file says the same.
if [ -f /usr/share/common-licenses/GPL-3 ]; then
  cmp -s LICENSE /usr/share/common-licenses/GPL-3 &&
    pass "LICENSE is /usr/share/common-licenses/GPL-3" ||
    fail "LICENSE differs from /usr/share/common-licenses/GPL-3"
else
  head -n 2 LICENSE | grep -q 'GNU GENERAL PUBLIC LICENSE' && grep -q 'Version 3, 29 June 2007' LICENSE &&
    pass "LICENSE is the GPL version 3" || fail "LICENSE is not the GPL version 3"
fi
awk '/^Files: \*$/ {f = 1} f && /^License:/ {print $2; exit}' packaging/copyright |
  grep -qx GPL-3.0-or-later && [ -n "$years" ] &&
  pass "packaging/copyright: our files, $years The Калорина developers, GPL-3.0-or-later" ||
  fail "packaging/copyright does not give our files as <years> The Калорина developers, GPL-3.0-or-later"

finish
