#!/usr/bin/env python3
"""Statistics of the mathematics component against Python's statistics module
and numpy: means of each kind, sample and population variances and standard
deviations, covariance (numpy.cov with bias=True) and correlation (numpy
corrcoef), over columns and rows of random matrices."""
import math
import random
import statistics

import zvbatch
from zvbatch import real

np, = zvbatch.need('numpy')
rng = random.Random(42)
report = zvbatch.Report('statistics')


def near(a, b, tolerance=1e-12):
    return abs(a - b) <= tolerance * max(1.0, abs(b))


def series_sets():
    yield [rng.uniform(0.1, 100) for _ in range(50)]
    yield [rng.gauss(1e9, 10) for _ in range(1000)]  # large values, small spread
    yield [rng.lognormvariate(0, 2) for _ in range(500)]
    yield [1e9 + 4, 1e9 + 7, 1e9 + 13, 1e9 + 16]
    yield [float(rng.randint(1, 9)) for _ in range(7)]


for k, first in enumerate(series_sets()):
    second = [x * 0.5 + rng.uniform(-1, 1) for x in first]
    n = len(first)
    lines = ['23 t:S', '23 t:R']
    for i, (a, b) in enumerate(zip(first, second)):
        lines += [f'27 t:S {real(a)} i:{i + 1} i:1', f'27 t:S {real(b)} i:{i + 1} i:2',
                  f'27 t:R {real(a)} i:1 i:{i + 1}']  # the first series as a row
    start = len(lines)
    checks = [
        ('57 t:S i:0 i:1 i:1', statistics.fmean(first)),
        ('57 t:S i:1 i:1 i:1', statistics.geometric_mean(first)),
        ('57 t:S i:2 i:1 i:1', statistics.harmonic_mean(first)),
        ('54 t:S i:1 i:1', math.fsum(first)),
        ('55 t:S i:1 i:1', min(first)),
        ('56 t:S i:1 i:1', max(first)),
        ('58 t:S i:1 i:1', statistics.variance(first)),
        ('59 t:S i:1 i:1', statistics.pvariance(first)),
        ('60 t:S i:1 i:1', statistics.stdev(first)),
        ('61 t:S i:1 i:1', statistics.pstdev(first)),
        ('63 t:S i:1 i:2 i:1', float(np.cov(first, second, bias=True)[0, 1])),
        ('64 t:S i:1 i:2 i:1', float(np.corrcoef(first, second)[0, 1])),
    ]
    lines += [c for c, _ in checks]
    results = zvbatch.run(lines + ['58 t:R i:1 i:0', '65'])
    for (call, want), r in zip(checks, results[start:]):
        tolerance = 1e-12
        report.check(r.error == 0 and near(r.real(), want, tolerance), f'series {k} {call}: {r!r} vs {want!r}')
    row_variance = results[-2]
    report.check(near(row_variance.real(), statistics.variance(first), 1e-9),
                 f'series {k} row variance: {row_variance!r}')
    report.check(results[-1].text == '0', f'series {k} last code {results[-1]!r}')

# Codes: unknown matrix 5, a zero in a harmonic mean 4, a single element 2.
results = zvbatch.run(['54 t:Nulle', '65', '23 t:Z', '27 t:Z r:0 i:1 i:1', '27 t:Z r:2 i:2 i:1',
                       '57 t:Z i:2', '65', '57 t:Z i:1', '65', '23 t:U', '27 t:U r:3 i:1 i:1', '58 t:U', '65'])
codes = [results[i].text for i in (1, 6, 8, 12)]
report.check(codes == ['5', '4', '3', '2'], f'codes {codes}')
report.finish()
