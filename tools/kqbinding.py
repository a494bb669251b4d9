#!/usr/bin/env python3
"""Build-time generator of the database engine's description tables.

    kqbinding.py <binding file> <output .cpp>

Reads the binding file (engine/binding/kq_binding.txt, see its header) and
writes, through the shared core (bindinggen.py), the signature codes, the
shared argument stubs and the overload arrays, the function and synonym
descriptors, the constants, the two element tables, the small record tables,
the data block, the type-name table and the type descriptors that the
engine's description record points to. The engine's own record layouts are
those of engine/binding/kq_binding.h.
"""
import sys

import bindinggen

MODULE = 7

# Object and array arguments and results carry the 1-based position of their
# type in the type-name table; element names the kind of name.
NUMBERED = {'O': 0x6f, 'A': 0x70, 'N': 0x84}

TEXT_READER = 'pszArgTexte'

def type_fields(kind, position, values):
    """A type's interface records and base type, from its options."""
    if kind != 'type':
        return None
    geometry = values.get('interface') == '9'
    return {'interface_count': 1 if geometry else 0,
            'interfaces': 'kastInterfaceGeometrieKQ' if geometry else 'nullptr',
            'base': f'gapszTypesKQ[{values["base"]}]' if 'base' in values else 'nullptr'}


SPEC = bindinggen.Component(
    tool='kqbinding',
    module=MODULE,
    component_class='CComposanteQuarrydex',
    component_variable='clKQ',
    suffix='KQ',
    header='engine/binding/kq_binding.h',
    includes=['engine/binding/composante_quarrydex.h', 'engine/binding/kq_stubs.h'],
    # See the binding file's header for the letters.
    codes={'T': 0x2f, 'K': 0x31, 'C': 0x45, 'S': 0x7a, 'W': 0x2a0084, 'I': 0x08, 'L': 0x09, 'B': 0x01,
           'V': 0x1f, 'J': 0x7b, 'P': 0x7f, 'Q': 0x30, 'R': 0x43, 'G': 0x9007c, 'D': 0x35, 'E': 0x36, 'F': 0x37,
           'M': 0x1e, 'H': 0x13, 'Y': 0x4012, 'Z': 0x4010, 'U': 0xe0084, 'X': 0x0c, '@': 0x92},
    numbered=NUMBERED,
    results={'-': 0x00, 'B': 0x01, 'I': 0x08, 'L': 0x09, 'S': 0x79, 'V': 0x1f, 'Y': 0x1c, 'H': 0x13, 'X': 0x0c,
             'M': 0x1e},
    readers=dict({letter: TEXT_READER for letter in 'TKCSWQRPN'}, I='nArgEntier', B='bArgBooleen',
                 L='llArgEntier64', X='rArgReel', **{letter: 'pArgValeur' for letter in 'VJGDEFMHYZU@OA0'}),
    pushers={'-': 'PousseRien', '0x4b': 'PousseRien', 'B': 'PousseBooleen', 'I': 'PousseEntier',
             'L': 'PousseEntier64', '0xe': 'PousseEntierSysteme', 'X': 'PousseReel', 'V': 'PousseValeurVide',
             '0x49': 'PousseValeurVide', 'S': 'PousseChaine', '0x82': 'PousseNom', 'H': 'PousseTampon',
             'Y': 'PousseBinaire', 'M': 'PousseMemo', 'O': 'PousseObjet', 'A': 'PousseTableau'},
    layouts={
        'constant': '    {{{number}, 0x{name:x}, 0, 0x{type_word:x}, 0x{second:x}, {value}, 0x807}},',
        'property': '    {{{number}, 0x{name_id:x}, 0, 0x{flags:x}, 0x{type_word:x}, {reader_address}, nullptr, {writer}, '
                    'nullptr, 0x{last:x}}},',
        'type': '    {{.nElement = {number}, .pszEnregistrement = gapszTypes{suffix}[{index}], '
                '.nAttribut = 0x{flags:x}, .nDeux = 2, .pfnCopie = &bCopieObjetKQ, '
                '.pfnStockeType = &ppStockeTypeKQ<{index}>, .pstConstructeurs = kastConstructeur, '
                '.nNbConstructeurs = 1, .nNbInterfaces = {interface_count}, .pstInterfaces = {interfaces}, '
                '.nNbMethodes = {method_count}, .ppstMethodes = {methods}, .nNbProprietes = {property_count}, '
                '.pstProprietes = {properties}, .nNbCollections = {collection_count}, '
                '.pstCollections = {collections}, .pfnDetruit = &nDetruitObjetKQ, .pfnVide = &VideObjetKQ, '
                '.pszBase = {base}}},',
        'collection': '    {{{number}, 0x{name_id:x}, 0, 0x{flags:x}, 0x{type_word:x}, &{stub}, 0x20204, 0}},',
    },
    constructor_stub='pCreeObjetKQ',
    property_reader='nLitProprieteKQ',
    property_writer='nEcritProprieteKQ',
    collection_stub='pAccedeCollectionKQ',
    fields=type_fields,
    noname_all=True,
    share_stubs=True,
    element_first={1: 1, 2: 0},
    numbers=[n for n in range(1, 515) if n not in (420, 438, 441, 455, 499, 502, 504, *range(422, 431))])

SECTIONS = ('overloads', 'type_members', 'close_private', 'functions', 'synonyms', 'constants', 'elements',
            'word_tables', 'block', 'type_names', 'types')

if __name__ == '__main__':
    if len(sys.argv) != 3:
        bindinggen.fail(SPEC.tool, 'usage: kqbinding.py <binding file> <output .cpp>')
    text = bindinggen.generate(SPEC, sys.argv[1], sections=SECTIONS)
    with open(sys.argv[2], 'w', encoding='utf-8') as f:
        f.write(text)
