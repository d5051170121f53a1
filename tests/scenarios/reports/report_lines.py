#!/usr/bin/env python3
"""The lines the example report contacts.rep prints, worked out from
examples/tourism.dat and examples/tourism.sur apart from the program: the
database is read here byte by byte (dBase III layout), the country labels
are taken from the survey's code lines.

    report_lines.py                print the report as the scenarios run it
    report_lines.py --check SCN..  check that every `expect file ... contains`
                                   text and every `expect shown row= N` text
                                   (the viewer's rows 2-23) of the scenarios
                                   is part of what this script prints

The report: the live cases with a NAME or a PHONE, sorted on the raw texts
of COUNTRY and SPEND joined, descending, equal keys in case order; each
line numbered in 5 columns and a blank, then CASE:6, NAME:24, COUNTRY:16
(the code's label), SPEND:8:2 and PHONE:15. The four heading lines start
every page of 40 lines (counted from 4), @CASE being the page's first case.
"""
import os
import re
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
EXAMPLES = os.path.join(HERE, "..", "..", "..", "examples")
# The scenarios' clock and the survey's day/month/year dates.
DATE, TIME = "15/01/2026", "10:00:00"
PAGE = 40


def records():
    """(case number, deletion flag, {field: raw text}) for every record."""
    with open(os.path.join(EXAMPLES, "tourism.dat"), "rb") as f:
        data = f.read()
    count, header_length, record_length = struct.unpack("<IHH", data[4:12])
    fields, position = [], 1
    for at in range(32, header_length - 1, 32):
        if data[at] == 0x0D:
            break
        name = data[at:at + 11].split(b"\0")[0].decode("latin-1")
        width = data[at + 16]
        fields.append((name, position, width))
        position += width
    out = []
    for k in range(count):
        r = data[header_length + k * record_length:header_length + (k + 1) * record_length]
        out.append((k + 1, chr(r[0]), {n: r[p:p + w].decode("latin-1") for n, p, w in fields}))
    return out


def country_labels():
    labels, inside = {}, False
    with open(os.path.join(EXAMPLES, "tourism.sur"), encoding="latin-1") as f:
        for line in f:
            line = line.rstrip("\n")
            if re.match(r"^\?COUNTRY\b", line):
                inside = True
                continue
            if inside:
                m = re.match(r"^(\S+) = (\S+)", line)
                if not m:
                    break
                labels[m.group(1)] = m.group(2).replace("_", " ")
    return labels


def fit(text, width):
    return (text + " " * width)[:width]


def number(raw, width, decimals):
    digits = raw.replace(" ", "")
    try:
        digits = "%.*f" % (decimals, float(digits))
    except ValueError:
        pass
    return digits.rjust(width - 2)


def report():
    labels = country_labels()
    cases = [(n, r) for n, flag, r in records() if flag != "*" and (r["NAME"].strip() or r["PHONE"].strip())]
    cases.sort(key=lambda c: (c[1]["COUNTRY"] + c[1]["SPEND"]).encode("latin-1"), reverse=True)
    # sort(reverse=True) keeps equal keys in their order, as the program does.
    lines, counter = [], 4
    for i, (n, r) in enumerate(cases):
        if counter <= 4:
            lines += ["  Coastal Visitor Survey 1995 - brochure list        %s  %s" % (DATE, TIME),
                      "  Page starts with case %d" % n, "",
                      "  Case  Name                    Country             Spent  Phone"]
            counter += 4
        text = (fit(number(r["CASE"], 6, 0).rstrip(), 6) + fit(r["NAME"].rstrip().replace("_", " "), 24)
                + fit(labels.get(r["COUNTRY"].rstrip(), ""), 16) + fit(number(r["SPEND"], 8, 2).rstrip(), 8)
                + fit(r["PHONE"].rstrip(), 15))
        lines.append("%5d %s" % (i + 1, text))
        counter += 1
        if counter >= PAGE:
            counter = 4
    return lines


def unescape(text):
    return re.sub(r"\\(.)", lambda m: {"n": "\n", "r": "\r", "f": "\f"}.get(m.group(1), m.group(1)), text)


def check(paths):
    lines = report()
    whole = "\r\n".join(lines) + "\r\n"
    failed = 0
    for path in paths:
        with open(path, encoding="utf-8") as f:
            for number_, line in enumerate(f, 1):
                m = re.match(r'^expect file \S+ contains "((?:[^"\\]|\\.)*)"', line)
                r = re.match(r'^expect shown row= (\d+) "((?:[^"\\]|\\.)*)"', line)
                if m and unescape(m.group(1)) not in whole:
                    print("%s:%d: not what the data give: %s" % (path, number_, m.group(1)))
                    failed += 1
                if r and 2 <= int(r.group(1)) <= 23 and unescape(r.group(2)).rstrip() not in [l.rstrip() for l in lines]:
                    print("%s:%d: no such report line: %s" % (path, number_, r.group(2)))
                    failed += 1
    return 1 if failed else 0


if __name__ == "__main__":
    if len(sys.argv) > 1 and sys.argv[1] == "--check":
        sys.exit(check(sys.argv[2:]))
    for l in report():
        print(l)
