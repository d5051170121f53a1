#!/bin/sh
# check_man_page.sh PAGE: the man page renders with groff's man macros
# without a single warning (-ww), and man(1) shows it; exit 77 (skipped)
# where groff is not installed.
page=$1
if ! command -v groff >/dev/null 2>&1; then
  echo "groff is not installed: skipped"
  exit 77
fi
out=$(LC_ALL=C.UTF-8 groff -man -Tutf8 -ww -z "$page" 2>&1)
if [ $? -ne 0 ] || [ -n "$out" ]; then
  printf 'groff -man -Tutf8 -ww %s:\n%s\n' "$page" "$out"
  exit 1
fi
if command -v man >/dev/null 2>&1; then
  out=$(LC_ALL=C.UTF-8 MANPAGER=cat MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null </dev/null)
  if [ $? -ne 0 ] || [ -n "$out" ]; then
    printf 'man -l %s:\n%s\n' "$page" "$out"
    exit 1
  fi
fi
echo "$page renders without warnings"
