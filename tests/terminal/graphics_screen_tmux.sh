#!/usr/bin/env bash
# graphics_screen_tmux.sh QUORIX EXAMPLES_DIR: the graphics screen in a real
# terminal. QUORIX runs on a copy of the example survey in a detached tmux
# session of 80x25 on a private server; B on COUNTRY in the Analysis screen
# must show the bar graph as rows of "▀" cells in 24-bit colour, as large as
# fits and centred, drawn again at the new size when the window grows; the
# key that ends it must bring back the text screen exactly as it was before
# B, colours and all, and a key typed straight after B must not be lost.
# Exit 77 (skipped) where tmux is not installed.
set -u
binary=$1
examples=$2
source "$(dirname "$0")/tmux_harness.sh"

# What the program picks depends on what the terminal answers to the
# device attributes: attribute 4 would mean sixel, which a pane capture
# cannot show, so half-blocks are then asked for by name.
tm new-session -d -s probe -x 80 -y 25 \
  bash -c 'stty -icanon -echo; printf "\033[c"; IFS= read -r -d c -t 5 reply; printf "%s\n" "${reply#*[?]}" >"$1.part"; mv "$1.part" "$1"' \
  probe "$scratch/attributes" || fail "tmux does not start"
wait_until 10 "tmux answers the device attributes" test -f "$scratch/attributes"
attributes=$(cat "$scratch/attributes")
forced=()
case ";$attributes;" in
  *";4;"*) forced=(QUORIX_GRAPHICS=halfblocks) ;;
esac
echo "tmux $(tmux -V | cut -d' ' -f2-) answers the device attributes with \"$attributes\"${forced:+: half-blocks asked for}"

tm new-session -d -s quorix -x 80 -y 25 -c "$work" \
  timeout --foreground 150 env -u QUORIX_GRAPHICS -u NO_COLOR HOME="$work" "${forced[@]}" "$binary" tourism tourism ||
  fail "tmux does not start the program"
wait_until 20 "the Data menu" pane_has "Cases 300"
tm send-keys -t quorix a
wait_until 20 "the Analysis screen" pane_has "Select field and press ENTER"
tm send-keys -t quorix Down Down Down Down Down Down
wait_until 10 "COUNTRY highlighted" pane_has "Where do you live?"

# The clock at the end of row 25 ticks, and after each key it is written
# again only by the next event or second: the screen counts as the same
# once the clock is back, whatever time it shows.
clock='[0-9][0-9]:[0-9][0-9]:[0-9][0-9]$'
without_time() { pane_colours | sed -E "\$s/$clock/HH:MM:SS/"; }
clock_shown() { pane_text | tail -n 1 | grep -qE "$clock"; }
wait_until 10 "the clock on row 25" clock_shown
before=$(without_time)
# Besides the cells, the terminal's modes come back: the cursor where it
# was and as visible, the alternate screen, the mouse reported as before.
pane_modes() {
  tm display-message -p -t quorix '#{cursor_x},#{cursor_y} cursor #{cursor_flag} alternate #{alternate_on} keypad #{keypad_flag},#{keypad_cursor_flag} mouse #{mouse_any_flag},#{mouse_button_flag},#{mouse_standard_flag},#{mouse_all_flag},#{mouse_sgr_flag}'
}
modes_before=$(pane_modes)

# The picture in a cols x rows pane: the surface's 640x480 in cols x 2·rows
# pixels keeps its 4:3 and so is 2·rows·4/3 cells wide (at most cols) and
# rows high, centred; every cell "▀", every row with foreground and
# background in 24-bit colour.
picture_rows=0
picture_shown() {  # picture_shown COLS ROWS
  local cols=$1 rows=$2 width=$(($2 * 8 / 3))
  [ "$width" -le "$1" ] || width=$1
  local row
  row=$(printf '%*s' $(((cols - width) / 2)) '')$(printf '▀%.0s' $(seq "$width"))
  picture_rows=$(pane_text | grep -cxF -- "$row")
  [ "$picture_rows" -eq "$rows" ]
}
check_colours() {  # check_colours ROWS
  local captured
  captured=$(pane_colours)
  local coloured
  coloured=$(printf '%s\n' "$captured" | grep -c $'\e\\[38;2;[0-9]*;[0-9]*;[0-9]*m.*\e\\[48;2;[0-9]*;[0-9]*;[0-9]*m')
  [ "$coloured" -eq "$1" ] || fail "$coloured of $1 picture rows in 24-bit colour"
  local colours
  colours=$(printf '%s\n' "$captured" | grep -oE $'\e\\[[34]8;2;[0-9;]*m' | sed -E 's/^.{7}//' | sort -u | wc -l)
  [ "$colours" -ge 8 ] || fail "the picture has $colours colours"
}
restored() { [ "$(without_time)" = "$before" ] && [ "$(pane_modes)" = "$modes_before" ]; }
check_restored() {  # check_restored WHAT
  wait_until 10 "$1" clock_shown
  if ! wait_quietly 10 restored; then
    diff <(printf '%s\n' "$before" "$modes_before" | cat -v) <( (without_time; pane_modes) | cat -v)
    fail "the text screen is not as it was before B"
  fi
}

# The first picture of a run asks the terminal what it shows: a key typed
# straight after B (often while the program is still asking) ends the
# picture all the same, with no other key.
tm send-keys -t quorix b
tm send-keys -t quorix z
check_restored "the text screen back after the key typed with B"
echo "a key typed straight after B ends the first picture"

# B, then the key: the picture at 80x25, and the Analysis screen again.
tm send-keys -t quorix b
wait_quietly 20 picture_shown 80 25 || fail "the bar graph as 25 rows of 66 half-blocks from column 8 ($picture_rows such rows)"
check_colours 25
tm send-keys -t quorix Escape
check_restored "the text screen back after Esc"
echo "80x25: the picture in half-blocks, the text screen back after Esc"

# B again, the window made 100x30 while the picture is up, then back to
# 80x25 and a key: the picture follows the size, the text screen returns.
tm send-keys -t quorix b
wait_quietly 20 picture_shown 80 25 || fail "the second bar graph ($picture_rows rows)"
tm resize-window -t quorix -x 100 -y 30
wait_quietly 10 picture_shown 100 30 || fail "the picture drawn again as 30 rows of 80 half-blocks from column 11 ($picture_rows such rows)"
check_colours 30
tm resize-window -t quorix -x 80 -y 25
wait_quietly 10 picture_shown 80 25 || fail "the picture drawn again at 80x25 ($picture_rows rows)"
tm send-keys -t quorix z
check_restored "the text screen back after the picture at 100x30"
echo "100x30 and back: the picture follows the size, the text screen back after a key"
