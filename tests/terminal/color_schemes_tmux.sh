#!/usr/bin/env bash
# color_schemes_tmux.sh QUORIX EXAMPLES_DIR: the colour schemes in a real
# terminal. Each of the eight ready-made schemes chosen in Tools > Colors
# must show at once in its colours: the menu bar in its Border colour and
# the work area in its Screen colour, as the pane's captured cells hold
# them (the text attributes' backgrounds in the terminal's colour order).
# Exit 77 (skipped) where tmux is not installed.
set -u
binary=$1
examples=$2
source "$(dirname "$0")/tmux_harness.sh"

tm new-session -d -s quorix -x 80 -y 25 -c "$work" \
  timeout --foreground 120 env -u NO_COLOR HOME="$work" "$binary" ":" ||
  fail "tmux does not start the program"
wait_until 20 "the Survey menu" pane_has "Open survey"
tm send-keys -t quorix Right Right Right
wait_until 10 "the Tools menu" pane_has "screeN savers"

# The background of a row's first cell and of its last, as SGR 40-47.
# Row 10 crosses the Tools menu; what follows its shadow is work area
# (the capture leaves out trailing blanks but not their colour).
first_background() { pane_colours | sed -n "${1}p" | grep -oE $'\e\\[4[0-7]m' | head -n 1 | tr -dc '0-9'; }
last_background() { pane_colours | sed -n "${1}p" | grep -oE $'\e\\[4[0-7]m' | tail -n 1 | tr -dc '0-9'; }
shows() { [ "$(first_background 1)" = "$1" ] && [ "$(last_background 10)" = "$2" ]; }

# Item, the Border background, the Screen background (DOS blue, green,
# cyan, red ... are the terminal's 44, 42, 46, 41 ...).
schemes=(
  "2 Default 47 46"
  "3 LCD 44 40"
  "4 Fashion 47 41"
  "5 Velmora 47 44"
  "6 European 47 46"
  "7 Nature 42 47"
  "8 Monochrome 47 47"
  "9 Laptop 47 47"
)
for entry in "${schemes[@]}"; do
  read -r item name border screen <<<"$entry"
  tm send-keys -t quorix c
  wait_until 10 "the scheme menu" pane_has "Make your own"
  for ((i = 1; i < item; i++)); do tm send-keys -t quorix Down; done
  tm send-keys -t quorix Enter
  if ! wait_quietly 10 shows "$border" "$screen"; then
    fail "$name: the bar's background is $(first_background 1) (not $border), the work area's $(last_background 10) (not $screen)"
  fi
  echo "$name: the bar on $border, the work area on $screen"
done
