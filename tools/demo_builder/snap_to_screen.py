#!/usr/bin/env python3
"""Turns the snapshots of a scripted run into demonstration screen sources.

    snap_to_screen.py SNAPS.txt OUTDIR [OLD=NEW ...]

SNAPS.txt is what `quorix --script FILE --snap SNAPS.txt --snap-attrs`
wrote (25 rows of text, then 25 rows of attributes, two hex digits a
cell, after each "--- snap LABEL" line). Each text snapshot becomes
OUTDIR/LABEL.scr in the format of data/demo/README: a {HH} mark wherever
the attribute changes, "{" written as "{{", trailing blanks dropped (the
line's last attribute pads it). Graphics snapshots are left out. Each
OLD=NEW replaces text in the rows, e.g. the scratch directory's path.
"""
import os
import sys


def screen_source(text, attrs, substitutions):
    rows = []
    current = None
    for line, attr in zip(text, attrs):
        for old, new in substitutions:
            line = line.replace(old, new)
        line = line.ljust(80)[:80]
        row = ''
        for c in range(80):
            cell = attr[2 * c:2 * c + 2]
            if cell != current:
                row += '{' + cell + '}'
                current = cell
            row += '{{' if line[c] == '{' else line[c]
        rows.append(row.rstrip(' '))
    return '\n'.join(rows) + '\n'


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    lines = open(sys.argv[1], encoding='utf-8').read().split('\n')
    substitutions = [a.split('=', 1) for a in sys.argv[3:]]
    i = 0
    while i < len(lines):
        if not lines[i].startswith('--- snap '):
            i += 1
            continue
        words = lines[i][len('--- snap '):].split()
        text, attrs = lines[i + 1:i + 26], lines[i + 26:i + 51]
        if len(words) != 1 or len(attrs) < 25 or any(len(a) != 160 for a in attrs):
            i += 1  # a graphics snapshot, or one without attributes
            continue
        with open(os.path.join(sys.argv[2], words[0] + '.scr'), 'w', encoding='utf-8') as out:
            out.write(screen_source(text, attrs, substitutions))
        i += 51


if __name__ == '__main__':
    main()
