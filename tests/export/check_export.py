#!/usr/bin/env python3
"""Checks an exported file against an independent reading of the survey
and the database: every value and every label of every active case,
and for the Stata and SAS transport files every variable's label.

    check_export.py OUT SURVEY DATABASE

OUT.sav, .zsav and .por are read back by PSPP's pspp-convert, OUT.csv
(and OUT.csv.labels.csv) by Python's csv module, OUT.dta and .xpt by
R's haven, or by pandas where R is absent or QX_EXPORT_READER=pandas is
set. Exits 77 when no reader (or dbfread) is installed."""
import csv
import datetime
import os
import shutil
import subprocess
import sys
import tempfile

SKIP = 77
TAGGED = "<tagged missing>"

try:
    import dbfread
except ImportError:
    print("dbfread is not installed")
    sys.exit(SKIP)


def read_survey(path):
    """Questions by field name: (type, {code: label}, question text) with
    type one of choice, weighted, all, number, date, time, text."""
    questions = {}
    current = None
    in_skip = False
    with open(path, encoding="cp437") as f:
        for raw in f:
            line = raw.rstrip("\r\n").lstrip()
            if in_skip:
                # A skip that goes on to the lines after its question or code.
                in_skip = "}" not in line
                continue
            if not line or line[0] in "*.&!":
                continue
            if "=" in line[:30]:
                if current is None:
                    continue
                code, response = line.split("=", 1)
                in_skip = "{" in response and "}" not in response
                code = code.strip().upper()
                response = response.strip() or code
                if response.startswith("'"):
                    response = response.split(" ", 1)[1] if " " in response else ""
                label = response.split(" ")[0].replace("_", " ")
                current[1][code] = label
                continue
            word = line.split(" ")[0].split("(")[0]
            rest = line[len(line.split("(")[0]):] if "(" in line.split(" ")[0] or line[len(word):].lstrip().startswith("(") else ""
            name = word.lstrip("@^<>?\"")
            kind = "choice"
            if name.endswith("+"):
                kind = "all"
                name = name[:-1]
            name = name.rstrip("-").upper()[:10]
            letter = rest.lstrip()[1:2].upper() if rest.lstrip().startswith("(") else ""
            kind = {"W": "weighted", "N": "number", "D": "date", "T": "time", "C": "text", "L": "text",
                    "X": "none", "M": "none"}.get(letter, kind)
            if name == "SKIP":
                kind = "none"
            # The text follows the name, the type in brackets and a colour
            # ('2); a skip in braces ends it.
            text = line[len(word):].lstrip()
            if text.startswith("(") and ")" in text:
                text = text[text.index(")") + 1:].lstrip()
            if text.startswith("'"):
                text = text.split(" ", 1)[1] if " " in text else ""
            if "{" in text:
                in_skip = "}" not in text[text.index("{"):]
                text = text[:text.index("{")]
            current = (kind, {}, text.strip())
            questions.setdefault(name, current)
    # A comment with codes is a multiple-choice question.
    return {n: (("choice" if k == "text" and c else k), c, t) for n, (k, c, t) in questions.items()}


def read_cases(path):
    table = dbfread.DBF(path, raw=True, encoding="cp437", ignore_missing_memofile=True)
    return [{k: v.decode("cp437") for k, v in r.items() if k != "\xbb"} for r in table]


def is_number(text):
    try:
        float(text)
        return True
    except ValueError:
        return False


def expected_columns(questions, cases, fields):
    """(column, values, labelled values, type, codes, variable label) for
    the export of `fields`."""
    out = []
    for name in fields:
        kind, codes, text = questions.get(name, ("text", {}, ""))
        values = [c[name] for c in cases]
        if kind == "all":
            for code, label in codes.items():
                c = code[0]
                flags = ["" if not v.strip() else ("1" if c in v else "0") for v in values]
                out.append((name + "_" + c, flags, flags, kind, {}, label))
            continue
        stripped = [v.strip() for v in values] if kind != "text" else [v.rstrip() for v in values]
        if kind == "number":
            # A coded range of one value labels it.
            single = {}
            for code, label in codes.items():
                ends = code.replace(",", " ").split()
                if len(ends) == 2 and float(ends[0]) == float(ends[1]):
                    single[float(ends[0])] = label
            labelled = [single.get(float(v), v) if is_number(v) else v for v in stripped]
        elif kind in ("choice", "weighted"):
            labelled = [codes.get(v, v) for v in stripped]
        else:
            labelled = stripped
        out.append((name, stripped, labelled, kind, codes, text))
    return out


def same_number(a, b):
    if a == TAGGED or b == TAGGED:
        return False
    if not (is_number(a) and is_number(b)):
        return a.strip() == b.strip()
    return abs(float(a) - float(b)) < 1e-9


def compare(column, kind, got, want, fmt, numeric_codes, missing_labels=()):
    for row, (g, w) in enumerate(zip(got, want)):
        # A missing code a reader shows only as missing; a blank (SAS's
        # reader through pandas shows both as NaN).
        if g == TAGGED and (w in missing_labels or w == ""):
            continue
        g = g if kind == "text" else g.strip()
        if kind == "date" and w:
            w = "%s-%s-%s" % (w[0:4], w[4:6], w[6:8]) if fmt == "csv" else "%s/%s/%s" % (w[4:6], w[6:8], w[0:4])
        if kind == "time" and w:
            w = "%s:%s:%s" % (w[0:2], w[2:4], w[4:6])
        if kind in ("number", "all") or (numeric_codes and is_number(w) and is_number(g)):
            ok = same_number(g, w)
        else:
            ok = g == w
        if not ok:
            return "%s, case row %d: %r, expected %r" % (column, row + 1, g, w)
    return None


def two_tables(write, count=2):
    """The values and the labelled values (and more where count says) a
    reader writes as CSV files through write(values_path, labels_path, ...)."""
    tmp = tempfile.mkdtemp()
    try:
        tables = []
        paths = [os.path.join(tmp, "table%d.csv" % k) for k in range(count)]
        write(*paths)
        for path in paths:
            with open(path, newline="", encoding="utf-8") as f:
                tables.append(list(csv.reader(f)))
    finally:
        shutil.rmtree(tmp)
    return tuple(tables)


def check_pspp(out, columns, fmt):
    exe = shutil.which("pspp-convert")
    if not exe:
        print("pspp-convert is not installed")
        sys.exit(SKIP)
    return two_tables(lambda values, labels: (subprocess.run([exe, out, values], check=True),
                                              subprocess.run([exe, "--labels", out, labels], check=True)))


def check_csv(out):
    with open(out, newline="", encoding="utf-8") as f:
        rows = list(csv.reader(f))
    labels = {}
    with open(out + ".labels.csv", newline="", encoding="utf-8") as f:
        for r in list(csv.DictReader(f)):
            if r["value"]:
                labels.setdefault(r["variable"], {})[r["value"]] = r["label"]
    labelled = [rows[0]] + [[labels.get(rows[0][k], {}).get(v, v) for k, v in enumerate(r)] for r in rows[1:]]
    return rows, labelled


def labels_file(out):
    """The value labels of OUT.labels.csv by variable, where it exists."""
    labels = {}
    if os.path.exists(out + ".labels.csv"):
        with open(out + ".labels.csv", newline="", encoding="utf-8") as f:
            for r in csv.DictReader(f):
                if r["value"]:
                    labels.setdefault(r["variable"], {})[r["value"]] = r["label"]
    return labels


def pandas_text(x):
    """A value as the other readers print it: dates MM/DD/YYYY, times HH:MM:SS."""
    import pandas
    if x is None or (isinstance(x, float) and x != x) or x is pandas.NaT:
        return ""
    if isinstance(x, pandas.Timestamp):
        return x.strftime("%H:%M:%S") if x.year == 1960 and x.month == 1 and x.day == 1 and (x.hour or x.minute or x.second) else x.strftime("%m/%d/%Y")
    if isinstance(x, float):
        return "%.15g" % x
    return str(x)


def check_pandas(out, kinds):
    """pandas' Stata and SAS transport readers, where R is absent. pandas
    shows the tagged missing values as nothing (Stata) or as tiny numbers
    (SAS): those rows carry TAGGED instead. Returns the values, the
    labelled values and the variable labels by name."""
    try:
        import pandas
    except ImportError:
        print("neither R with haven nor pandas is installed")
        sys.exit(SKIP)
    if out.lower().endswith(".dta"):
        tags = pandas.read_stata(out, convert_categoricals=False, convert_missing=True, convert_dates=False)
        values = pandas.read_stata(out, convert_categoricals=False)
        labelled = pandas.read_stata(out, convert_categoricals=True)
        def cell(x, tag):
            return TAGGED if type(tag).__name__ == "StataMissingValue" and tag.string != "." else pandas_text(x)
        value_rows = [list(values.columns)] + [[cell(x, t) for x, t in zip(r, q)] for r, q in
                                               zip(values.itertuples(index=False), tags.itertuples(index=False))]
        label_rows = [list(labelled.columns)] + [[pandas_text(x) for x in r] for r in labelled.itertuples(index=False)]
        for k, name in enumerate(value_rows[0]):
            for row, r in enumerate(value_rows[1:]):
                if r[k] == TAGGED:
                    label_rows[row + 1][k] = TAGGED
        reader = pandas.read_stata(out, iterator=True)
        variable_labels = reader.variable_labels()
        reader.close()
        return value_rows, label_rows, variable_labels
    data = pandas.read_sas(out, format="xport", encoding="utf-8")
    # pandas keeps the SAS labels only in its reader's field list; a
    # pandas without it leaves the labels unchecked.
    reader = pandas.read_sas(out, format="xport", iterator=True)
    fields = getattr(reader, "fields", None)
    variable_labels = None if fields is None else {
        f["name"].decode("utf-8").rstrip(): f["label"].decode("utf-8").rstrip() for f in fields}
    reader.close()
    epoch = datetime.date(1960, 1, 1)
    def cell(name, x):
        # pandas reads SAS's zero as 16**-65 and every missing value as NaN.
        if isinstance(x, float) and x == x and abs(x) < 1e-70:
            x = 0.0
        if isinstance(x, float) and x != x:
            return TAGGED
        kind = kinds.get(name)
        if kind == "date" and isinstance(x, float) and x == x:
            return (epoch + datetime.timedelta(days=int(x))).strftime("%m/%d/%Y")
        if kind == "time" and isinstance(x, float) and x == x:
            return "%02d:%02d:%02d" % (int(x) // 3600, int(x) // 60 % 60, int(x) % 60)
        return pandas_text(x)
    names = list(data.columns)
    value_rows = [names] + [[cell(n, x) for n, x in zip(names, r)] for r in data.itertuples(index=False)]
    return value_rows, [list(r) for r in value_rows], variable_labels


# Turns what haven reads into the text the other readers print: dates
# MM/DD/YYYY, times HH:MM:SS (a Stata clock time on any day but haven's
# 1960-01-01 printed whole, so a wrong day shows), every missing value as
# nothing but a tagged one, which shows as its tag in the format's own
# notation (.a in Stata, .A in SAS, as OUT.labels.csv names them), and a
# labelled value as its label where the file labels it.
HAVEN_SCRIPT = r"""
library(haven)
args <- commandArgs(TRUE)
stata <- grepl("[.]dta$", args[1], ignore.case = TRUE)
d <- if (stata) read_dta(args[1]) else read_xpt(args[1])
clock <- function(s) {
  s <- as.integer(round(s))
  ifelse(is.na(s), "", sprintf("%02d:%02d:%02d", s %/% 3600L, s %/% 60L %% 60L, s %% 60L))
}
txt <- function(x) {
  if (inherits(x, "Date")) {
    y <- format(x, "%m/%d/%Y")
  } else if (inherits(x, "POSIXct")) {
    day <- format(x, "%Y-%m-%d", tz = "UTC")
    y <- ifelse(day == "1960-01-01", format(x, "%H:%M:%S", tz = "UTC"), format(x, "%Y-%m-%d %H:%M:%S", tz = "UTC"))
  } else if (inherits(x, "difftime")) {
    y <- clock(as.numeric(x, units = "secs"))
  } else {
    y <- as.character(zap_labels(x))
    if (is.double(x)) {
      tag <- na_tag(x)
      y[!is.na(tag)] <- paste0(".", if (stata) tag[!is.na(tag)] else toupper(tag[!is.na(tag)]))
    }
  }
  y[is.na(y)] <- ""
  y
}
lab <- function(x) {
  y <- txt(x)
  if (!is.labelled(x)) return(y)
  v <- zap_labels(x)
  l <- attr(x, "labels")
  for (i in seq_along(l)) {
    hit <- if (is.double(l) && is_tagged_na(l[i])) is_tagged_na(v, na_tag(l[i])) else !is.na(v) & v == l[[i]]
    y[hit] <- names(l)[i]
  }
  y
}
frame <- function(f) as.data.frame(lapply(d, f), optional = TRUE, stringsAsFactors = FALSE)
write.csv(frame(txt), args[2], row.names = FALSE, na = "", fileEncoding = "UTF-8")
write.csv(frame(lab), args[3], row.names = FALSE, na = "", fileEncoding = "UTF-8")
label <- function(x) { l <- attr(x, "label"); if (is.null(l)) "" else l }
write.csv(data.frame(name = names(d), label = vapply(d, label, "")), args[4], row.names = FALSE,
          fileEncoding = "UTF-8")
"""


def check_haven(out, kinds):
    """R's haven where it is installed, else pandas; QX_EXPORT_READER=pandas
    takes pandas even where R is there, so both readers can be checked."""
    exe = shutil.which("Rscript")
    if (os.environ.get("QX_EXPORT_READER") == "pandas" or not exe
            or subprocess.run([exe, "-e", "library(haven)"], capture_output=True).returncode != 0):
        return check_pandas(out, kinds)
    values, labelled, names = two_tables(lambda *paths: subprocess.run([exe, "-e", HAVEN_SCRIPT, out, *paths],
                                                                       check=True), 3)
    return values, labelled, {r[0]: r[1] for r in names[1:]}


def main():
    out, survey, database = sys.argv[1:4]
    fields = sys.argv[4].split(",") if len(sys.argv) > 4 else None
    questions = read_survey(survey)
    cases = read_cases(database)
    fields = fields or [f for f in cases[0].keys()] if cases else []
    ext = out.rsplit(".", 1)[-1].lower()
    variable_labels = None
    if ext in ("sav", "zsav", "por"):
        values, labelled = check_pspp(out, None, ext)
    elif ext == "csv":
        values, labelled = check_csv(out)
    else:
        columns = expected_columns(questions, cases, fields)
        values, labelled, variable_labels = check_haven(out, {c[0]: c[3] for c in columns})
        # The labels the file could not hold are in OUT.labels.csv.
        side = labels_file(out)
        for k, name in enumerate(values[0]):
            if name in side:
                for row in range(1, len(values)):
                    labelled[row][k] = side[name].get(values[row][k], labelled[row][k])
    columns = expected_columns(questions, cases, fields)
    header = values[0]
    if header != [c[0] for c in columns]:
        print("variables: %s\nexpected:  %s" % (header, [c[0] for c in columns]))
        return 1
    if len(values) - 1 != len(cases):
        print("%d cases, expected %d" % (len(values) - 1, len(cases)))
        return 1
    # The question texts as the format holds them: Stata 80 bytes, SAS transport 40.
    limit = {"dta": 80, "xpt": 40}.get(ext)
    for name, raw, shown, kind, codes, text in columns if variable_labels is not None else ():
        want = text.encode("utf-8")[:limit].decode("utf-8", "ignore")
        if variable_labels.get(name) != want:
            print("%s: variable label %r, expected %r" % (name, variable_labels.get(name), want))
            return 1
    for k, (name, raw, shown, kind, codes, text) in enumerate(columns):
        numeric_codes = bool(codes) and all(is_number(c) for c in codes if not c.startswith("X"))
        fmt = "csv" if ext == "csv" else "stat"
        got_values = [r[k] for r in values[1:]]
        got_labels = [r[k] for r in labelled[1:]]
        if kind in ("choice", "weighted") and not (ext == "csv"):
            # The files hold the score or the code; the missing codes stand in as numbers.
            missing = [l for c, l in codes.items() if kind == "weighted" and not is_number(c)]
            problem = compare(name, "labels", got_labels, shown, fmt, False, missing)
        else:
            problem = compare(name, kind, got_values, raw, fmt, numeric_codes)
            if problem is None and codes:
                problem = compare(name, "labels", got_labels, shown, fmt, False)
        if problem:
            print(problem)
            return 1
    print("%d cases, %d variables checked" % (len(cases), len(columns)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
