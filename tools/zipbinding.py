#!/usr/bin/env python3
"""Build-time generator of the archive component's description tables.

    zipbinding.py <binding file> <output .cpp>

Reads the binding file (archive/binding/zip_binding.txt, see its header) and
writes, through the shared core (bindinggen.py), the signature codes, the
argument stubs of the plain calling form, the overload arrays, the function
descriptors (with and without stubs), the constant records, the language
types' descriptors with their method, property and collection records, the
packed description block and the self-extractor resources. The record layouts
are those of archive/binding/zip_binding.h.
"""
import bindinggen

MODULE = 42
TYPE_ARCHIVE = 1


def function_of(stub):
    """The function number of a plain stub's name (StubFonction<n>_<k>)."""
    return stub[len('StubFonction'):].split('_')[0]


class Fields:
    """Per-record fields. The archive object refuses copies; the other types
    copy as plain objects. A method-form twin runs the plain stub of the same
    shape: the twins of a function follow its plain overloads in the same
    order, so the n-th twin takes the n-th plain stub seen since the last
    twin (none for the extra shapes, which keep the shared stub)."""

    def __init__(self):
        self.plain = []
        self.twins = 0

    def __call__(self, kind, index, values):
        if kind == 'type':
            return {'copy': 'bCopieArchiveZip' if index == 0 else 'bCopieObjetZip',
                    'zero': 'nZeroZip', 'empty': 'ReinitialiseObjetZip'}
        if kind in ('overload', 'overload_without_stub'):
            stub = values.get('stub')
            # A new function starts its own list, also after a function that
            # has no method forms.
            if self.twins or (stub and self.plain and self.plain[0] and function_of(stub) != function_of(self.plain[0])):
                self.plain, self.twins = [], 0
            self.plain.append(stub)
            return None
        if kind == 'method_overload' and values.get('stub') == 'nStubMethodeZip':
            k, self.twins = self.twins, self.twins + 1
            stub = self.plain[k] if k < len(self.plain) else None
            if stub is None:
                return None
            return {'stub': f'nMethodeZip<{function_of(stub)}, &{stub}, {values["count"] - 1}>'}
        return None


CONTEXT = 'stCONTEXTEAPPEL* pstContexte, CXError* pclErreur'
SPEC = bindinggen.Component(
    tool='zipbinding',
    module=MODULE,
    component_class='CComposanteZip',
    component_variable='clZip',
    suffix='Zip',
    header='archive/binding/zip_binding.h',
    includes=['archive/binding/composante_zip.h', 'archive/binding/zip_stubs.h'],
    # N archive name, T text, P path or list, I, L integers, B boolean, V any
    # value, J progress bar, O array of zipFichierArchivé; W password (an element name of
    # the module), E zipParamètreCréationExe, F zipFichierArchivé, A the
    # zipArchive of a method form; R<n> procedure of callback prototype n.
    codes={'N': 0x7a, 'T': 0x7a, 'P': 0x7f, 'I': 0x08, 'L': 0x09, 'B': 0x01, 'V': 0x1f, 'J': 0x7b, 'O': 0x70,
           'W': 0x84 | MODULE << 16, 'E': 0x6f | 3 << 16, 'F': 0x6f | 2 << 16, 'A': 0x6f | TYPE_ARCHIVE << 16},
    numbered={'R': 0x43},
    results={'-': 0x00, 'I': 0x08, 'L': 0x09, 'B': 0x01, 'S': 0x79, 'V': 0x1f},
    readers={'N': 'pszArgTexte', 'T': 'pszArgTexte', 'P': 'pszArgTexte', 'R': 'pszArgTexte',
             'W': 'pszArgTexte', 'I': 'nArgEntier', 'L': 'llArgEntier64', 'B': 'bArgBooleen',
             'V': 'pArgOpaque', 'J': 'pArgOpaque', 'E': 'pArgObjet', 'F': 'pArgObjet', 'O': 'pArgTableau'},
    pushers={'I': 'PousseEntier', 'L': 'PousseEntier64', 'B': 'PousseBooleen', 'S': 'PousseTexte',
             'V': 'PousseValeur'},
    method_object='A',
    method_stub='nStubMethodeZip',
    member_stubs={
        'reader': ('nLitProprieteZip', 'int64_t', f'void* pObjet, {CONTEXT}', ', pObjet, pstContexte, pclErreur'),
        'writer': ('nEcritProprieteZip', 'int64_t', f'void* pObjet, const void* pValeur, {CONTEXT}',
                   ', pObjet, pValeur, pstContexte, pclErreur'),
        'stub': ('pAccedeCollectionZip', 'void*', 'void* pObjet', ', pObjet'),
        'constructor': ('pCreeObjetZip', 'void*', '', ''),
    },
    layouts={'type': bindinggen.DEFAULT_LAYOUTS['type'].replace('kastConstructeur,', '{constructors},')},
    fields=Fields(),
    numbers=range(1, 51))

if __name__ == '__main__':
    bindinggen.main(SPEC)
