# SPDX-FileCopyrightText: 2027 The Калорина developers
# SPDX-License-Identifier: GPL-3.0-or-later
# What a filmed start's scripts share: the film's verdict reported. Source it after the
# session library.
#   report_film STATUS NAME   film_start's exit status, its log in $WORK/film.log and its first
#                             picture in $WORK/film.ppm; the picture kept in the shots folder
#                             as NAME-film-drawn.png when something was drawn
report_film() {
  case $1 in
    0) pass "nothing but the main window was drawn from the start" ;;
    1)
      fail "drawn at start-up besides the main window: $(head -n 3 "$WORK/film.log" | tr '\n' ';')"
      if [ -n "$SHOTS" ] && [ -s "$WORK/film.ppm" ]; then
        mkdir -p "$SHOTS"
        convert "$WORK/film.ppm" "$SHOTS/$2-film-drawn.png"
      fi
      ;;
    *) fail "the start could not be filmed: $(cat "$WORK/film.log")" ;;
  esac
}
