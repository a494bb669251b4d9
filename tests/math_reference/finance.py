#!/usr/bin/env python3
"""Financial functions of the mathematics component against LibreOffice Calc:
PMT, PV, FV, IPMT, NPER, RATE, NPV, DB and SLN, evaluated by Calc in a flat
spreadsheet converted headless to CSV."""
import os
import random
import shutil
import subprocess
import tempfile
from decimal import Decimal, getcontext

import zvbatch
from zvbatch import real

SOFFICE = shutil.which('soffice')
if SOFFICE is None:
    print('missing tool soffice (LibreOffice Calc)')
    raise SystemExit(zvbatch.SKIP)

rng = random.Random(43)
cases = []  # (component call, Calc formula, relative tolerance, exact value or None)
getcontext().prec = 80


def add(call, formula, tolerance=1e-9, exact=None):
    cases.append((call, formula, tolerance, exact))


def exact_interest(K, R, p, N):
    """The interest of payment p, with 80 digits: where Calc's own formula
    cancels large terms, this tells which side is right."""
    r = Decimal(repr(R)) / 100
    q = (1 + r) ** -N
    P = Decimal(repr(K)) * r / (1 - q)
    return float(-(P - Decimal(repr(K)) * r * q / (1 - q) * (1 + r) ** (p - 1)))


for _ in range(40):
    K, n, R = round(rng.uniform(100, 1e5), 2), rng.randint(1, 360), round(rng.uniform(0.1, 20), 3)
    r = R / 100
    add(f'53 {real(K)} i:{n} {real(R)}', f'PMT({r!r};{n};{K!r})')
    A, B, T = round(rng.uniform(-1000, 1000), 2), round(rng.uniform(-1e4, 1e4), 2), rng.randint(0, 1)
    add(f'51 {real(A)} {real(B)} i:{n} {real(R)} i:{T}', f'PV({r!r};{n};{A!r};{B!r};{T})')
    add(f'52 {real(A)} {real(B)} i:{n} {real(R)} i:{T}', f'FV({r!r};{n};{B!r};{A!r};{T})')
    p = rng.randint(1, n)
    add(f'47 {real(K)} {real(R)} i:{p} {real(float(n))}', f'IPMT({r!r};{p};{n};{K!r})',
        exact=exact_interest(K, R, p, n))
    payment = -K * r / (1 - (1 + r) ** -n) * rng.uniform(1.01, 2)
    add(f'48 {real(payment)} {real(R)} {real(K)}', f'NPER({r!r};{payment!r};{K!r})')
    exact_payment = -K * r / (1 - (1 + r) ** -n)
    add(f'46 {real(float(n))} {real(exact_payment)} {real(K)}', f'RATE({n};{exact_payment!r};{K!r})*100', 1e-5)
    C, L = round(rng.uniform(1000, 1e5), 2), rng.randint(1, 30)
    S = round(C * rng.uniform(0.01, 0.5), 2)
    M = rng.randint(1, 12)
    P = rng.randint(1, L if M == 12 else L + 1)
    add(f'44 {real(C)} {real(S)} {real(float(L))} i:{P} i:{M}', f'DB({C!r};{S!r};{L};{P};{M})')
    add(f'45 {real(C)} {real(S)} {real(float(L))}', f'SLN({C!r};{S!r};{L})')

setup = []
for k in range(5):
    flows = [round(rng.uniform(-1000, 5000), 2) for _ in range(rng.randint(2, 12))]
    R = round(rng.uniform(0.5, 15), 2)
    setup.append(f'23 t:F{k}')
    setup += [f'27 t:F{k} {real(v)} i:{i + 1} i:1' for i, v in enumerate(flows)]
    add(f'50 {real(R)} t:F{k}', 'NPV({};{})'.format(repr(R / 100), ';'.join(repr(v) for v in flows)))

results = zvbatch.run(setup + [c for c, _, _, _ in cases])[len(setup):]

# Calc's values, as texts of 15 decimals.
with tempfile.TemporaryDirectory() as folder:
    sheet = os.path.join(folder, 'finance.fods')
    rows = ''.join(f'<table:table-row><table:table-cell table:formula="of:=FIXED({f};15;1)"/></table:table-row>\n'
                   for _, f, _, _ in cases)
    with open(sheet, 'w', encoding='utf-8') as out:
        out.write('<?xml version="1.0" encoding="UTF-8"?>\n'
                  '<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" '
                  'xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" '
                  'xmlns:of="urn:oasis:names:tc:opendocument:xmlns:of:1.2" office:version="1.2" '
                  'office:mimetype="application/vnd.oasis.opendocument.spreadsheet">'
                  '<office:body><office:spreadsheet><table:table table:name="F">\n'
                  + rows + '</table:table></office:spreadsheet></office:body></office:document>\n')
    subprocess.run([SOFFICE, f'-env:UserInstallation=file://{folder}/profile', '--headless', '--convert-to', 'csv',
                    '--outdir', folder, sheet], capture_output=True, timeout=300, check=True)
    with open(os.path.join(folder, 'finance.csv'), encoding='utf-8') as f:
        lines = [line.strip().strip('"') for line in f if line.strip()]
    bad = [(cases[i][1], v) for i, v in enumerate(lines) if not v.lstrip('-').replace('.', '', 1).isdigit()]
    if bad:
        raise SystemExit(f'Calc refused formulas: {bad[:5]}')
    calc = [float(v) for v in lines]

report = zvbatch.Report('financial functions')
if len(calc) != len(cases):
    raise SystemExit(f'{len(cases)} formulas, {len(calc)} values from Calc')
imprecise = 0
for (call, formula, tolerance, exact), r, want in zip(cases, results, calc):
    agree = lambda v: r.error == 0 and abs(r.real() - v) <= tolerance * max(1.0, abs(v))
    if not agree(want) and exact is not None and agree(exact):
        imprecise += 1
        continue
    report.check(agree(want), f'{call}: {r!r} vs {formula} = {want!r}')
if imprecise:
    print(f'LISTED {imprecise} interest parts where Calc loses precision (the component agrees with 80 digits)')
codes = zvbatch.run(['53 r:1000.0 i:0 r:0.0', '43', '44 r:10000.0 r:1000.0 r:5.0 i:1 i:13', '43',
                     '46 r:12.0', '43', '50 r:5.0 t:Nulle', '43'])
report.check([codes[i].text for i in (1, 3, 5, 7)] == ['3', '15', '6', '9'], f'codes {codes}')
report.finish()
