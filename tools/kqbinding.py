#!/usr/bin/env python3
"""Build-time generator of the database engine's description tables.

    kqbinding.py <binding file> <output .cpp>

Reads the binding file (engine/binding/kq_binding.txt, see its header) and
writes, through the shared core (bindinggen.py), the signature codes, the
argument stubs and overload arrays, and the function descriptors that the
engine's description record points to. The generic record layouts of
base/component/component_records.h are the engine's.
"""
import sys

import bindinggen

MODULE = 7

SPEC = bindinggen.Component(
    tool='kqbinding',
    module=MODULE,
    component_class='CComposanteQuarrydex',
    component_variable='clKQ',
    suffix='KQ',
    header='engine/binding/kq_binding.h',
    includes=['engine/binding/composante_quarrydex.h', 'engine/binding/kq_stubs.h'],
    # T table name (data file, view, query or alias), K item name of the
    # table named before it, I 32-bit and L 64-bit integers, B boolean,
    # V value of any type.
    codes={'T': 0x2f, 'K': 0x31, 'I': 0x08, 'L': 0x09, 'B': 0x01, 'V': 0x1f},
    results={'-': 0x00, 'B': 0x01, 'I': 0x08, 'L': 0x09},
    readers={'T': 'pszArgTexte', 'K': 'pszArgTexte', 'I': 'nArgEntier', 'L': 'llArgEntier64', 'B': 'bArgBooleen',
             'V': 'pArgValeur'},
    pushers={'B': 'PousseBooleen', 'I': 'PousseEntier', 'L': 'PousseEntier64'})

if __name__ == '__main__':
    if len(sys.argv) != 3:
        bindinggen.fail(SPEC.tool, 'usage: kqbinding.py <binding file> <output .cpp>')
    text = bindinggen.generate(SPEC, sys.argv[1], sections=('overloads', 'close_private', 'functions'))
    with open(sys.argv[2], 'w', encoding='utf-8') as f:
        f.write(text)
