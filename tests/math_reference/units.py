#!/usr/bin/env python3
"""Unit conversions of the mathematics component against scipy.constants:
every direct conversion of the unit table and every pair of units of a
quantity through the component's own path (direct, reverse or two steps).
Conversions the table marks exact must agree to 2 units in the last place per
step; approximate ones to half a unit of the last digit the table gives. The
differences that come from the table's own values are listed below and
reported, not failed."""
import math
import os
import re

import zvbatch
from zvbatch import text

sc, = zvbatch.need('scipy.constants')

TABLE = os.path.join(os.path.dirname(__file__), '..', '..', 'math', 'units', 'table_unites.cpp')
source = open(TABLE, encoding='utf-8').read()
names = {}  # (quantity, index) -> first name
for name, q, i in re.findall(r'\{L"((?:[^"\\]|\\.)*)", (\d+), (\d+)\}', source):
    names.setdefault((int(q), int(i)), name)
direct = {}  # (quantity, from, to) -> (mantissa, exponent, kind)
for q, a, b, m, e, kind in re.findall(r'\{(\d+), (\d+), (\d+), (\d+), (-?\d+), (k\w+)\}', source):
    direct[int(q), int(a), int(b)] = (int(m), int(e), kind)
counts = [int(n) for n in re.search(r'ganNbUnitesGrandeur\[kNbGrandeurs\] = \{([^}]*)\}', source).group(1).split(',')]

inch3 = sc.inch ** 3
# The value of one unit in the quantity's SI unit, by quantity and index;
# None where no reference exists.
SI = {
    0: [sc.acre, 100, 1e-28, sc.hectare, 1e-4, 1e-2, sc.foot ** 2, sc.inch ** 2, 1e6, 1, sc.mile ** 2, 1e-6,
        sc.yard ** 2, sc.survey_mile ** 2],
    1: [sc.degree, math.pi / 200, sc.arcmin, 1, sc.arcsec],
    3: [sc.calorie_IT, sc.calorie_th, sc.eV, 1, 3600, 1],
    4: [sc.dyne, sc.kgf, sc.kgf, 1, sc.lbf],
    5: [sc.angstrom, sc.au, 1e-2, 66 * sc.foot, 0.1, sc.foot, None, sc.inch, 1e3, sc.light_year, 1, sc.mil,
        sc.mile, 1e-3, sc.nautical_mile, None, sc.inch / 6, sc.point, None, None, 16.5 * sc.foot, sc.survey_foot,
        sc.survey_mile, sc.yard],
    6: [1e-4, 1],
    7: [sc.carat, sc.grain, 1e-3, 1, 1e-6, sc.oz, 24 * sc.grain, sc.lb, 1e3, sc.troy_ounce, sc.troy_pound],
    8: [sc.atm, sc.bar, 10 * sc.mmHg, sc.g * 10, 0.1, 12 * 25.4 * sc.mmHg, sc.foot * 1000 * sc.g,
        25.4 * sc.mmHg, sc.inch * 1000 * sc.g, sc.kgf * 1e4, sc.kgf, sc.kgf * 1e6, 100, sc.mmHg, sc.g, 1, sc.psi,
        sc.torr],
    9: [sc.hp, 1],
    11: [sc.foot / 60, sc.foot, sc.inch, sc.kmh, sc.knot, 1, sc.mph, sc.mile],
    12: [sc.barrel, sc.gallon_imp / 8, 2150.42 * inch3, 128 * sc.foot ** 3, 1e-6, 1e-3, sc.foot ** 3, inch3, 1e9, 1,
         sc.mile ** 3, 1e-9, sc.yard ** 3, sc.gallon_US / 16, 33.6003125 * inch3, 67.200625 * inch3, sc.gallon_imp,
         sc.gallon_imp / 32, sc.gallon_US / 8, sc.gallon_US / 4, sc.litre, 1, sc.gallon_US / 256,
         sc.gallon_US / 768, sc.gallon_US, sc.gallon_US / 32],
}

# Differences that come from the table's own values: (quantity, from, to) of
# the direct conversion, and why.
LISTED = {
    (9, 0, 1): 'horsepower: 746 W, where the mechanical horsepower is 745.69987 W',
    (0, 0, 9): 'acre: 4046.873 m², where the international acre is 4046.8564224 m²',
    (0, 13, 9): 'US square mile: 2589998.47 m², where it is 2589998.4703 m²',
    (3, 2, 3): 'electronvolt: 1.602177646e-19 J, where it is 1.602176634e-19 J by definition',
    (7, 10, 3): 'troy pound: 0.373241722 kg marked exact, where 5760 grains are 0.3732417216 kg',
}


def digits(m):
    return len(str(m).rstrip('0')) or 1


def step(q, a, b):
    """The descriptor of a step a -> b: (entry, reverse) or None."""
    if a == b:
        return ((1, 0, 'kExacte'), False)
    if (q, a, b) in direct:
        return (direct[q, a, b], False)
    if (q, b, a) in direct:
        return (direct[q, b, a], True)
    return None


def path(q, a, b):
    """The steps the component takes from a to b."""
    s = step(q, a, b)
    if s:
        return [((a, b) if not s[1] else (b, a), s[0])]
    for mask in ('Exacte', 'Approchee'):
        for i in range(counts[q]):
            if i == a:
                continue
            first = step(q, a, i)
            if not first or mask not in first[0][2]:
                continue
            second = step(q, i, b)
            if second:
                return [((a, i) if not first[1] else (i, a), first[0]), ((i, b) if not second[1] else (b, i), second[0])]
    return None


def tolerance(steps):
    t = 0.0
    for _, (m, e, kind) in steps:
        t += 4.5e-16 if 'Exacte' in kind else 0.5 * 10.0 ** (1 - digits(m)) * 1.000001
    return t


pairs = [(q, a, b) for q in SI for a in range(counts[q]) for b in range(counts[q])
         if a != b and SI[q][a] is not None and SI[q][b] is not None]
calls = [f'67 v:r:1.0 {text(names[q, a])} {text(names[q, b])}' for q, a, b in pairs]
# Temperatures and fuel consumption: offsets and reciprocals.
temperatures = [('°C', 'Celsius'), ('°F', 'Fahrenheit'), ('K', 'kelvin'), ('°R', 'Rankine'),
                ('degree centigrade', 'Celsius')]
values = [-40.0, 0.0, 36.6, 100.0, 1234.5]
temperature_cases = [(x, a, b) for x in values for a in temperatures for b in temperatures if a != b]
calls += [f'67 v:r:{x!r} {text(a[0])} {text(b[0])}' for x, a, b in temperature_cases]
mpg = 100 * (sc.gallon_US * 1000) / (sc.mile / 1000)  # litres per 100 km at 1 mile per gallon
calls += ['67 v:r:30.0 t:mpg "t:L/100 km"', '67 v:i:0 t:mpg "t:L/100 km"']
results = zvbatch.run(calls)

report = zvbatch.Report('units')
listed = set()
for (q, a, b), r in zip(pairs, results):
    want = SI[q][a] / SI[q][b]
    steps = path(q, a, b)
    got = r.real() if r.kind == 'V12' else float('nan')
    ok = r.error == 0 and abs(got - want) <= tolerance(steps) * abs(want) + 1e-300
    keys = [(q, x, y) for (x, y), _ in steps]
    known = [k for k in keys if k in LISTED]
    if not ok and known:
        listed.update(known)
        continue
    report.check(ok, f'{names[q, a]} -> {names[q, b]}: {got!r} vs {want!r} through {steps}')
offset = len(pairs)
for (x, a, b), r in zip(temperature_cases, results[offset:]):
    want = sc.convert_temperature(x, a[1], b[1])
    report.check(r.error == 0 and abs(r.real() - want) <= 1e-12 * max(1, abs(want)), f'{x} {a[0]} -> {b[0]}: {r!r} vs {want!r}')
fuel = results[-2:]
report.check(abs(fuel[0].real() - mpg / 30) <= 0.5e-5 * mpg / 30, f'30 mpg: {fuel[0]!r} vs {mpg / 30!r}')
report.check(fuel[1].kind == 'V8' and fuel[1].text == '0', f'0 mpg: {fuel[1]!r}')
for k in sorted(listed):
    print('LISTED', LISTED[k])
report.finish()
