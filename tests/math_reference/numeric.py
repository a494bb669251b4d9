#!/usr/bin/env python3
"""Functions 1 to 22, 68 and 71 to 76 of the mathematics component, value for
value against Python's math and decimal modules."""
import math
import random
from decimal import Decimal, ROUND_CEILING, ROUND_FLOOR, ROUND_HALF_UP, getcontext

import zvbatch
from zvbatch import real

rng = random.Random(40)
getcontext().prec = 400
calls, expected = [], []


def case(line, want):
    """want: a function of the result that answers (ok, description)."""
    calls.append(line)
    expected.append(want)


def same_real(x, error=0):
    def check(r):
        got = float(r.text) if r.kind in ('R', 'V12') else None
        ok = r.error == error and got is not None and (got == x or (math.isnan(got) and math.isnan(x)))
        return ok, f'want {x!r} (error {error})'
    return check


def same_text(kind, s, error=0):
    def check(r):
        return r.error == error and r.kind == kind and r.text == s, f'want {kind} {s} (error {error})'
    return check


def decimal_text(d):
    """The stand-in's text of a decimal: plain notation, no trailing zeros."""
    s = format(d.normalize(), 'f')
    return '0' if s in ('-0', '') else s


PI = 3.141592653589793
reals = [rng.uniform(-1000, 1000) for _ in range(300)] + [rng.uniform(-1, 1) for _ in range(100)] + \
        [0.5, 1.5, 2.5, -2.5, 0.49999999999999994, 4503599627370497.0, 1.005, 2.675, 1e300, -1e-300, 0.0]

for x in reals:
    # 3: halves away from zero on x × 10^n, exactly.
    for n in (0, 1, 2, 3, 12):
        m = 10.0 ** min(n, 10)
        y = x * m
        want = x if abs(y) >= 2.0 ** 52 else float(Decimal(y).quantize(Decimal(1), ROUND_HALF_UP)) / m
        case(f'3 {real(x)} i:{n}', same_real(want))
    # 71, 72: the shortest decimal form rounded up or down.
    for n in (0, 2, 5):
        q = Decimal(10) ** -n
        case(f'71 {real(x)} i:{n}', same_real(float(Decimal(repr(x)).quantize(q, ROUND_CEILING))))
        case(f'72 {real(x)} i:{n}', same_real(float(Decimal(repr(x)).quantize(q, ROUND_FLOOR))))
    case(f'1 {real(x)}', same_real(abs(x)))
    case(f'4 {real(x)}', same_real(abs(x) - math.floor(abs(x))))
    case(f'5 {real(x)}', same_real(float(math.floor(x))))
    rad = x * PI / 180
    if x not in (90, 180, 270, 360):
        case(f'10 {real(x)}', same_real(math.cos(rad)))
        case(f'11 {real(x)}', same_real(math.sin(rad)))
    if math.fmod(x, 90) != 0:
        case(f'12 {real(x)}', same_real(math.tan(rad)))
        case(f'13 {real(x)}', same_real(1 / math.tan(rad)))
    if -1 <= x <= 1:
        case(f'14 {real(x)}', same_real(math.asin(x) * 180 / PI))
        case(f'15 {real(x)}', same_real(math.acos(x) * 180 / PI))
    case(f'16 {real(x)}', same_real(math.atan(x) * 180 / PI))
    y = rng.uniform(-10, 10)
    case(f'74 {real(y)} {real(x)}', same_real(math.atan2(y, x) * 180 / PI))
    if x > 0:
        case(f'8 {real(x)}', same_real(math.log(x)))
        case(f'9 {real(x)}', same_real(math.log10(x)))
    if abs(x) < 700:
        case(f'2 {real(x)}', same_real(math.exp(x)))

for _ in range(200):
    x, y = rng.uniform(0.01, 50), rng.uniform(-5, 5)
    case(f'6 {real(x)} {real(y)}', same_real(math.pow(x, y)))
    k = rng.choice([2, 3, 4, 5, 7])
    case(f'7 {real(x)} {real(float(k))}', same_real(math.pow(x, 1 / k)))
    if k % 2:
        case(f'7 {real(-x)} {real(float(k))}', same_real(-math.pow(x, 1 / k)))
case(f'6 r:-2.0 r:-1.0', same_real(-0.5))
case(f'6 r:-8.0 {real(1 / 3)}', same_real(-1, 30004))
case(f'7 r:-16.0 r:70000.0', same_real(-1, 30004))
case(f'12 r:1e300', same_real(math.tan(1e300 * PI / 180)))

# Integers: bits, parts, narrowing.
to32 = lambda v: (v + 2 ** 31) % 2 ** 32 - 2 ** 31
for _ in range(200):
    a, b = rng.randint(-2 ** 31, 2 ** 31 - 1), rng.randint(-2 ** 31, 2 ** 31 - 1)
    case(f'17 i:{a} i:{b}', same_text('I', str(a & b)))
    case(f'18 i:{a} i:{b}', same_text('I', str(a | b)))
    case(f'19 i:{a} i:{b}', same_text('I', str(a ^ b)))
    case(f'20 i:{a}', same_text('I', str(~a)))
    case(f'68 i:{a} i:{b}', same_text('I', str(to32((a << 16) | (b & 0xFFFF)))))
    v = rng.randint(-2 ** 63, 2 ** 63 - 1)
    u = v % 2 ** 64
    case(f'21 l:{v} i:1', same_text('L', str((u >> 8) & 0xFF)))
    case(f'21 l:{v}', same_text('L', str(((u >> 16) & 0xFFFF) - (0x10000 if (u >> 31) & 1 else 0))))
    case(f'21 l:{v} i:4', same_text('L', str(u >> 32)))
    case(f'22 l:{v} i:1', same_text('L', str(u & 0xFF)))
    case(f'22 l:{v}', same_text('L', str((u & 0xFFFF) - (0x10000 if u & 0x8000 else 0))))
    case(f'22 l:{v} i:4', same_text('L', str(u & 0xFFFFFFFF)))
    case(f'75 u:{u}', same_text('I', str(to32(u)), 30031 if u >= 2 ** 32 else 0))
    case(f'1 i:{a}', same_text('V8', str(abs(a) if a != -2 ** 31 else a)))

# Decimals and currency: rounding to n places, up, down, parts, absolute value.
for _ in range(200):
    d = Decimal(rng.randint(-10 ** 12, 10 ** 12)).scaleb(-rng.randint(0, 9))
    n = rng.randint(0, 6)
    q = Decimal(10) ** -n
    case(f'3 d:{d} i:{n}', same_text('V13', decimal_text(d.quantize(q, ROUND_HALF_UP) if n < -d.as_tuple().exponent else d)))
    case(f'71 d:{d} i:{n}', same_text('V13', decimal_text(d.quantize(q, ROUND_CEILING) if n < -d.as_tuple().exponent else d)))
    case(f'72 d:{d} i:{n}', same_text('V13', decimal_text(d.quantize(q, ROUND_FLOOR) if n < -d.as_tuple().exponent else d)))
    case(f'5 d:{d}', same_text('V13', decimal_text(d.to_integral_value(ROUND_FLOOR))))
    case(f'4 d:{d}', same_text('V13', decimal_text(abs(d) - abs(d).to_integral_value(ROUND_FLOOR))))
    case(f'1 d:{d}', same_text('V13', decimal_text(abs(d))))
    c = d.quantize(Decimal('0.000001'))
    nc = min(n, 5)
    qc = Decimal(10) ** -nc
    case(f'3 c:{c} i:{nc}', same_text('V10', decimal_text(c.quantize(qc, ROUND_HALF_UP))))
    case(f'71 c:{c} i:{nc}', same_text('V10', decimal_text(c.quantize(qc, ROUND_CEILING))))
    case(f'72 c:{c} i:{nc}', same_text('V10', decimal_text(c.quantize(qc, ROUND_FLOOR))))
    a, b = rng.randint(-10 ** 6, 10 ** 6), rng.randint(1, 999)
    quotient = Decimal(repr(float(a) / float(b))).quantize(Decimal(1), ROUND_HALF_UP)
    case(f'76 d:{a} d:{b}', same_text('V13', decimal_text(quotient * b)))

# Factorials: exact decimals up to 33, the real product beyond.
for n in range(0, 40):
    if n <= 1:
        case(f'73 i:{n}', same_text('V8', '1'))
    elif n <= 33:
        case(f'73 i:{n}', same_text('V13', str(math.factorial(n))))
    else:
        p = 1.0
        for k in range(n, 1, -1):
            p *= k
        case(f'73 i:{n}', same_real(p))

report = zvbatch.Report('numeric functions')
for line, want, result in zip(calls, expected, zvbatch.run(calls)):
    ok, what = want(result)
    report.check(ok, f'{line}: got {result!r}, {what}')
report.finish()
