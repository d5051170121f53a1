# tmux_harness.sh, sourced by the terminal checks: a private tmux server
# in a scratch directory (removed with the server at the end, whatever
# happens), a working copy of EXAMPLES, and waits that poll the captured
# pane against a real-time limit. Expects $examples to be set. Without
# tmux the check is skipped (exit 77).

if ! command -v tmux >/dev/null 2>&1; then
  echo "tmux is not installed: skipped"
  exit 77
fi

# The server's socket and the working copy live in one scratch directory,
# removed with the server at the end. Should the test itself be killed,
# the program's time limit ends its session and so the server.
scratch=$(mktemp -d "${TMPDIR:-/tmp}/qx-tmux.XXXXXX") || exit 1
export TMUX_TMPDIR=$scratch
unset TMUX TMUX_PANE
tm() { tmux -L quorix -f /dev/null "$@"; }
cleanup() {
  tm kill-server >/dev/null 2>&1
  rm -rf "$scratch"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP
work=$scratch/work
cp -r "$examples" "$work" || exit 1

fail() {
  echo "FAILED: $*"
  echo "--- the pane:"
  tm capture-pane -p -t quorix 2>/dev/null || echo "(gone: the program has ended)"
  exit 1
}

# Polls until the command succeeds, for at most LIMIT seconds of real
# time; wait_until fails with WHAT when it does not.
wait_quietly() {  # wait_quietly LIMIT COMMAND...
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.05
  done
}
wait_until() {  # wait_until LIMIT WHAT COMMAND...
  local limit=$1 what=$2
  shift 2
  wait_quietly "$limit" "$@" || fail "$what (waited ${limit}s)"
}

pane_text() { tm capture-pane -p -t quorix; }
pane_colours() { tm capture-pane -p -e -t quorix; }
pane_has() { pane_text | grep -qF -- "$1"; }

