#!/usr/bin/env python3
"""Named matrices of the mathematics component against numpy: determinant,
inverse and product of random matrices up to 200 × 200, written element by
element and read back through the text export of their columns."""
import random

import zvbatch
from zvbatch import real

np, = zvbatch.need('numpy')
rng = random.Random(41)
report = zvbatch.Report('matrices')


def write(name, a):
    lines = [f'23 t:{name}']
    for i in range(a.shape[0]):
        for j in range(a.shape[1]):
            lines.append(f'27 t:{name} {real(float(a[i, j]))} i:{i + 1} i:{j + 1}')
    return lines


def read(name, rows, columns):
    """The calls that read a matrix back, one column a call, in full precision."""
    return [f'42 t:{name} i:{j + 1} t:.17e' for j in range(columns)]


def columns_of(results, rows):
    return np.array([[float(v) for v in r.text.split('\t')] if rows else [] for r in results]).T


def close(a, b, tolerance):
    return a.shape == b.shape and np.allclose(a, b, rtol=tolerance, atol=tolerance * max(1.0, np.abs(b).max()))


for n in (1, 2, 3, 5, 10, 20, 50, 100, 200):
    # Kept well-conditioned, with a determinant far from overflow.
    a = np.array([[rng.uniform(-1, 1) for _ in range(n)] for _ in range(n)]) / n ** 0.5 + np.eye(n) * 2
    b = np.array([[rng.uniform(-10, 10) for _ in range(n + 1)] for _ in range(n)])
    lines = write('A', a) + write('B', b) + ['36 t:A', '38 t:A t:Inv', '32 t:A t:B t:P']
    first = len(lines)
    lines += read('Inv', n, n) + read('P', n, n + 1)
    results = zvbatch.run(lines)
    det = results[first - 3]
    report.check(det.error == 0 and abs(det.real() - np.linalg.det(a)) <= 1e-9 * abs(np.linalg.det(a)),
                 f'det {n}: {det!r} vs {np.linalg.det(a)!r}')
    inverse = columns_of(results[first:first + n], n)
    report.check(close(inverse, np.linalg.inv(a), 1e-10), f'inverse {n}')
    product = columns_of(results[first + n:], n)
    report.check(close(product, a @ b, 1e-12), f'product {n}')

# A singular matrix: determinant 0 without error, the inverse refused with
# its code in the matrix.
s = np.array([[1.0, 2.0], [2.0, 4.0]])
results = zvbatch.run(write('S', s) + ['36 t:S', '39 t:S', '38 t:S t:T', '39 t:S'])
report.check([(r.error, r.text) for r in results[-4:]] == [(0, '0'), (0, '0'), (0, '0'), (0, '30012')],
             f'singular: {results[-4:]}')
report.finish()
