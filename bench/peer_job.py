#!/usr/bin/python3
"""The analysis job of bench_analysis's BM_AnalysisJob done by pandas and
scipy on the CSV of the same cases, so the two can be compared: the
frequencies of REGION; the statistics of INCOME (with median, quartiles,
skewness and kurtosis); REGION x SEX with Pearson's chi-square; INCOME by
REGION with a one-way analysis of variance. Timed from reading the file
to the last figure, beside a plain read of the same file, best of a few
runs.

usage: peer_job.py [--once] [CSV]   (default: $QX_ANCHOR_DIR/cases.csv)
--once does the job one time, untimed and without the plain read, for
timing the whole process from outside (interpreter and imports included).
Exits 0 with a note when pandas or scipy is missing."""
import os, sys, time

try:
    import numpy as np
    import pandas as pd
    from scipy import stats
except ImportError as e:
    print(f'skipped: {e}')
    sys.exit(0)

once = '--once' in sys.argv[1:]
args = [a for a in sys.argv[1:] if a != '--once']
path = args[0] if args else os.path.join(os.environ.get('QX_ANCHOR_DIR', '.'), 'cases.csv')


def job():
    d = pd.read_csv(path)
    regions = d['REGION'].value_counts().sort_index()
    income = d['INCOME']
    figures = (income.count(), income.mean(), income.std(), income.min(), income.max(), income.median(),
               income.quantile(0.25), income.quantile(0.75), stats.skew(income), stats.kurtosis(income))
    table = pd.crosstab(d['REGION'], d['SEX'])
    chi2, _, dof, _ = stats.chi2_contingency(table.values, correction=False)
    groups = [g.values for _, g in income.groupby(d['REGION'])]
    f, _ = stats.f_oneway(*groups)
    return regions, figures, chi2, dof, f, len(groups) - 1, len(income) - len(groups)


def plain_read():
    with open(path, 'rb') as f:
        while f.read(1 << 16):
            pass


def best(work, runs=3):
    t = []
    for _ in range(runs):
        start = time.perf_counter()
        out = work()
        t.append(time.perf_counter() - start)
    return min(t), out


if not os.path.exists(path):
    print(f'no such file: {path}')
    sys.exit(1)
if once:
    read_s, job_s, (regions, figures, chi2, dof, f, d1, d2) = 0, 0, job()
else:
    read_s, _ = best(plain_read)
    job_s, (regions, figures, chi2, dof, f, d1, d2) = best(job)
print('REGION', ' '.join(str(v) for v in regions.values))
print('INCOME n %d mean %.10g sd %.10g min %.10g max %.10g median %.10g q1 %.10g q3 %.10g skew %.10g kurtosis %.10g' % figures)
print(f'Chi-square = {chi2:.2f}   Degrees of freedom = {dof}   ({chi2:.10g})')
print(f'F-value( {d1}, {d2}) = {f:.4f}   ({f:.10g})')
if not once:
    print(f'job {job_s * 1000:.1f} ms   plain read {read_s * 1000:.2f} ms   x_read {job_s / read_s:.1f}')
