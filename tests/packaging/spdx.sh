#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Калорина developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Every source, script and CMake file of the project starts with the two SPDX lines (within
# its first five lines, after a shebang or an encoding line), and the licence they name is
# the one LICENSE holds and the copyright file gives. In a git checkout the files are the
# tracked ones and the new ones not ignored; elsewhere everything outside build folders.
# Usage: spdx.sh <source folder>
SRC=${1:?usage: spdx.sh <source folder>}
. "$(dirname "$0")/../support/session.sh"
cd "$SRC" || exit 1
# The year is the one the file was first written in.
COPYRIGHT='SPDX-FileCopyrightText: 20[0-9][0-9] The Калорина developers'
LICENCE='SPDX-License-Identifier: GPL-3.0-or-later'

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
  if ! grep -Eq "$COPYRIGHT" <<<"$top" || ! grep -Fq "$LICENCE" <<<"$top"; then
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
  grep -qx GPL-3.0-or-later && grep -Fq 'Copyright: 2026 The Калорина developers' packaging/copyright &&
  pass "packaging/copyright: our files, 2026 The Калорина developers, GPL-3.0-or-later" ||
  fail "packaging/copyright does not give our files as 2026 The Калорина developers, GPL-3.0-or-later"

finish
