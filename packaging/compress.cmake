# SPDX-FileCopyrightText: 2026 The Калорина developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Compresses IN into OUT the way Debian wants documentation compressed (gzip -9n: no file
# name or time in the header) and gives OUT the time DATE (the release's date), so that
# the result is the same on every build.
# Usage: cmake -DIN=<file> -DOUT=<file.gz> -DDATE=<date that touch -d reads> -P compress.cmake
get_filename_component(folder "${OUT}" DIRECTORY)
file(MAKE_DIRECTORY "${folder}")
execute_process(COMMAND gzip -9n -c "${IN}" OUTPUT_FILE "${OUT}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "gzip -9n ${IN} failed: ${status}")
endif()
execute_process(COMMAND touch -d "${DATE}" "${OUT}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "touch -d '${DATE}' ${OUT} failed: ${status}")
endif()
