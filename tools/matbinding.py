#!/usr/bin/env python3
"""Build-time generator of the mathematics component's description tables.

    matbinding.py <binding file> <output .cpp>

Reads the binding file (math/binding/mat_binding.txt, see its header) and
writes, through the shared core (bindinggen.py), the signature codes, the
argument stubs, the overload arrays, the function descriptors, the constant
records and the opaque description block (the component has no language
types, no stub-less functions and no resources). Its own declarations:
"identifier <function> <identifier>" for a descriptor whose identifier is not
its number minus 1, and "real <constant> <value>" for a real constant, whose
record points at the value. The record layouts are those of
math/binding/mat_binding.h.
"""
import bindinggen

MODULE = 3
IDENTIFIERS = {}
REALS = {}


def read_identifier(binding, words, text, where):
    IDENTIFIERS[int(words[1])] = int(words[2])


def read_real(binding, words, text, where):
    REALS[int(words[1])] = words[2]


def record_fields(kind, position, values):
    if kind == 'function':
        return {'index': IDENTIFIERS.get(values['number'], values['number'] - 1)}
    if kind == 'constant':
        number = values['number']
        field = f'.prValeur = &krConstante{number}' if number in REALS else f'.nValeur = {values["value"]}'
        return {'value_field': field}
    return None


SPEC = bindinggen.Component(
    tool='matbinding',
    module=MODULE,
    component_class='CComposanteMath',
    component_variable='clMath',
    suffix='Math',
    header='math/binding/mat_binding.h',
    includes=['math/binding/composante_math.h', 'math/binding/mat_stubs.h'],
    # T text, R real, I and L integers, C currency, D decimal, V typed value,
    # U unsigned pointer-size integer, dur duration, dt date-time.
    codes={'T': 0x7a, 'R': 0x0c, 'I': 0x08, 'L': 0x09, 'C': 0x0a, 'D': 0x0d, 'V': 0x1f, 'U': 0x0e,
           'dur': 0x1b, 'dt': 0x1a},
    results={'-': 0x00, 'I': 0x08, 'L': 0x09, 'B': 0x01, 'R': 0x0c, 'S': 0x79, 'V': 0x1f, 'dur': 0x1b,
             'dt': 0x1a},
    readers={'T': 'pszArgTexte', 'R': 'rArgReel', 'I': 'nArgEntier', 'L': 'llArgEntier64', 'C': 'stArgMonnaie',
             'D': 'pArgDecimal', 'V': 'clArgValeur', 'U': 'nArgNonSigne64', 'dur': 'llArgEntier64',
             'dt': 'dtArgDateHeure'},
    pushers={'-': 'PousseRien', 'I': 'PousseEntier', 'L': 'PousseEntier64', 'B': 'PousseBooleen',
             'R': 'PousseReel', 'S': 'PousseTexte', 'V': 'PousseValeur', 'dur': 'PousseDuree',
             'dt': 'PousseDateHeure'},
    layouts={'constant': '    {{{number}, {name}, 0, 0x{second:x}, {{{value_field}}}, 0x{type_word:x}}},'},
    fields=record_fields,
    extra_keys={'identifier': read_identifier, 'real': read_real},
    numbers=range(1, 77))


def main(argv):
    if len(argv) != 3:
        bindinggen.fail(SPEC.tool, 'usage: matbinding.py <binding file> <output .cpp>')
    text = bindinggen.generate(SPEC, argv[1])
    # The real constants the constant records point at.
    reals = ''.join(f'const double krConstante{n} = {v};\n' for n, v in sorted(REALS.items()))
    text = text.replace('namespace {\n', 'namespace {\n\n' + reals, 1)
    with open(argv[2], 'w', encoding='utf-8') as f:
        f.write(text)


if __name__ == '__main__':
    import sys
    main(sys.argv)
