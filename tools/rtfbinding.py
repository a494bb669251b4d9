#!/usr/bin/env python3
"""Build-time generator of the RTF component's description tables.

    rtfbinding.py <binding file> <output .cpp>

Reads rtf/binding/rtf_binding.txt and writes, through the shared core
(bindinggen.py), the signatures, the argument stubs, the overload arrays,
the function descriptors, the constant records and the description block.
The record layouts are those of rtf/binding/rtf_binding.h.
"""
import bindinggen

SPEC = bindinggen.Component(
    tool='rtfbinding',
    module=5,
    component_class='CRTF',
    component_variable='clRtf',
    suffix='Rtf',
    header='rtf/binding/rtf_binding.h',
    includes=['rtf/binding/composante_rtf.h', 'rtf/binding/rtf_stubs.h'],
    codes={'I': 8, 'T': 121, 'U': 122, 'W': 131, 'R': 77, 'Y': 32796},
    results={'B': 1, 'I': 8, 'S': 130, 'A': 19, 'V': 31, 'T': 121, 'X': 28},
    readers={'I': 'nArgEntier', 'U': 'pszArgTexte', 'W': 'pszArgTexte', 'T': 'pszArgTexte', 'R': 'pArgNoyau'},
    pushers={'B': 'PousseBooleen', 'S': 'PousseChaineW', 'A': 'PousseChaineA', 'V': 'PousseValeur'},
    # The constant record: number, identifier, zero, flag word, value, kind.
    layouts={'constant': '    {{{number}, 0x{name:x}, 0, 0x{type_word:x}, {value}, 0x{second:x}}},'},
    numbers=range(1, 15))

if __name__ == '__main__':
    bindinggen.main(SPEC)
