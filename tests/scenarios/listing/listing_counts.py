#!/usr/bin/env python3
"""The listings of the example data's comment and date fields, worked out
from examples/tourism.dat with dbfread, apart from the program.

    listing_counts.py NAME          prints the listing of scenario NAME
    listing_counts.py --check SCN.. checks that every `expect file ... contains`
                                    text of each analysis_listing_*.scn is
                                    part of what this script prints for it

Deleted records are left out (dbfread skips them) and no case is unselected,
so the cases listed are the live ones. Words are split at blanks, "_" read
as a blank, trimmed, a final "." dropped, upper-cased and cut to 20
characters; dates are counted latest first, other words alphabetically.
"""
import os
import re
import sys

try:
    from dbfread import DBF
except ImportError:
    sys.exit(77)  # the test is skipped without dbfread

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "..", "..", "..", "examples", "tourism.dat")

# The codes of SITE and their labels, as examples/tourism.sur gives them.
SITE_CODES = [("H", "Harbour"), ("B", "Beach"), ("O", "Old town"), ("D", "Information desk")]


def cases():
    """The live cases with their case numbers (deleted records count too)."""
    table = DBF(DATA, raw=True, encoding="latin-1", ignore_missing_memofile=True)
    h = table.header
    with open(DATA, "rb") as f:
        data = f.read()
    flags = [data[h.headerlen + k * h.recordlen] for k in range(h.numrecords)]
    numbers = [k + 1 for k, flag in enumerate(flags) if flag != ord("*")]
    records = list(table.records)
    assert len(numbers) == len(records)
    # Raw values: each answer as stored, at its full width.
    return [(n, {k: v.decode("latin-1") for k, v in r.items()}) for n, r in zip(numbers, records)]


def heading(question):
    return [" " + question, ""]


def word_of(raw):
    w = raw.replace("_", " ").strip()
    if w.endswith("."):
        w = w[:-1]
    return w.upper()[:20]


def counted(rows, field, underscored=False, dates=False):
    counts, order, listed = {}, [], 0
    for _, r in rows:
        answer = r[field]
        if not answer.strip(" "):
            continue
        listed += 1
        for raw in answer.split():
            if underscored and "_" not in raw:
                continue
            w = word_of(raw)
            if not w:
                continue
            if w not in counts:
                order.append(w)
                counts[w] = 0
            counts[w] += 1
    words = sorted(order, reverse=dates)
    lines = [" " * 22 + "%10s%10s" % ("Responses", "Percent")]
    for w in words:
        # The example survey writes dates day first.
        shown = "%s/%s/%s" % (w[6:8], w[4:6], w[0:4]) if dates else w.lower().capitalize()
        lines.append("%-22s%10d%10.2f" % (shown, counts[w], 100.0 * counts[w] / listed))
    lines.append("%-22s%10d" % ("Total", listed))
    return lines


def as_is(rows, field, case_numbers=False):
    lines, listed = [], 0
    for number, r in rows:
        answer = r[field].replace("_", " ")
        if not answer.strip(" "):
            continue
        listed += 1
        wrapped, line = [], ""
        for word in answer.split():
            if line and len(line) + 1 + len(word) <= 65:
                line += " " + word
            else:
                if line:
                    wrapped.append(line)
                line = word
        wrapped.append(line)
        lines.append("")
        lines.append("%5d %s" % (number if case_numbers else listed, wrapped[0]))
        lines += ["      " + l for l in wrapped[1:4]]
    return lines


def listing(name):
    rows = cases()
    by_site = lambda code: [(n, r) for n, r in rows if r["SITE"].rstrip() == code]
    if name == "analysis_listing_count_words":
        return heading("What did you like most about your stay?") + counted(rows, "LIKED")
    if name == "analysis_listing_as_is":
        return heading("Any other comments or suggestions?") + as_is(rows, "COMMENTS")
    if name == "analysis_listing_underscored":
        return heading("Any other comments or suggestions?") + counted(rows, "COMMENTS", underscored=True)
    if name == "analysis_listing_case_numbers":
        return heading("Other means of travel - please specify") + as_is(rows, "TRANSOTH", case_numbers=True)
    if name == "analysis_listing_dates":
        return heading("On what date did you arrive?") + counted(rows, "ARRIVAL", dates=True)
    if name == "analysis_listing_crosstab":
        out = heading("What did you like least?")
        for code, label in SITE_CODES:
            out += ["", code + " = " + label] + counted(by_site(code), "DISLIKED")
        return out
    raise SystemExit("no listing for " + name)


def unescape(text):
    return re.sub(r"\\(.)", lambda m: {"n": "\n", "r": "\r", "f": "\f"}.get(m.group(1), m.group(1)), text)


def check(paths):
    failed = 0
    for path in paths:
        name = os.path.splitext(os.path.basename(path))[0]
        printed = "\r\n".join(listing(name)) + "\r\n"
        expects = 0
        for line in open(path, encoding="utf-8"):
            m = re.match(r'expect file \S+ contains "((?:[^"\\]|\\.)*)"', line)
            if not m:
                continue
            expects += 1
            if unescape(m.group(1)) not in printed:
                print("%s: not what the data give: %s" % (name, m.group(1)))
                failed += 1
        if expects == 0:
            print("%s: no file expectations" % name)
            failed += 1
    return 1 if failed else 0


if __name__ == "__main__":
    if sys.argv[1:2] == ["--check"]:
        sys.exit(check(sys.argv[2:]))
    print("\n".join(listing(sys.argv[1])))
