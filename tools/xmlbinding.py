#!/usr/bin/env python3
"""Build-time generator of the XML component's description tables.

    xmlbinding.py <binding file> <output .cpp>

Reads the binding file (xml/component/xml_binding.txt, see its header) and
writes, through the shared core (bindinggen.py), the signatures, the argument
stubs of the plain and method forms, the function descriptors, the constant
records, the language types' descriptors with their constant references,
property and collection records, and one trampoline per member and per type
hook that hands the member's number (or the type's position) to the
component's dispatching operations (xml/component/xml_stubs.h). The record
layouts are those of xml/component/xml_binding.h.
"""
import bindinggen

MODULE = 4

CONTEXT = 'stCONTEXTEAPPEL* pstContexte, CXError* pclErreur'
READ = ('int64_t', f'void* pObjet, {CONTEXT}', ', pObjet, pstContexte, pclErreur')
WRITE = ('int64_t', f'void* pObjet, const void* pValeur, {CONTEXT}', ', pObjet, pValeur, pstContexte, pclErreur')


def record_fields(kind, index, values):
    """Members without an object accessor or assigner, and types without a
    base type, leave those words null."""
    if kind == 'property':
        return {'accessor': values.get('accessor') or 'nullptr', 'assigner': values.get('assigner') or 'nullptr'}
    if kind == 'type':
        base = values.get('base')
        return {'base': f'"{base}"' if base else 'nullptr'}
    return None


def read_registration(binding, words, text, where):
    """`registration <string>`: the next entry of the list that signatures
    index (code 0x6F, 1-based)."""
    binding.extra.setdefault('registrations', []).append(words[1].replace('_', ' '))


def registrations(emitter):
    names = emitter.binding.extra.get('registrations', [])
    emitter.out.append(f'extern const char* const gapszEnregistrementsXML[{len(names) + 1}] = {{')
    emitter.out.extend(f'    "{name}",' for name in names)
    emitter.out.append('    nullptr};')
    emitter.out.append(f'extern const int32_t gnNbEnregistrementsXML = {len(names)};')


SPEC = bindinggen.Component(
    tool='xmlbinding',
    module=MODULE,
    component_class='CComposanteXML',
    component_variable='clXML',
    suffix='XML',
    header='xml/component/xml_binding.h',
    includes=['xml/component/composante_xml.h', 'xml/component/xml_stubs.h', 'xml/xsd/validation_xsd.h'],
    codes={'N': 0x7a, 'T': 0x83, 'X': 0x82, 'E': 0x7e, 'C': 0x4d, 'V': 0x50, 'Q': 0x2050, 'P': 0x7f, 'Y': 0x1c,
           'H': 0x8010, 'I': 0x08, 'J': 0x0208, 'B': 0x01},
    numbered={'R': 0x43, 'K': 0x7c, 'O': 0x6f, 'Z': 0x85},
    results={'-': 0x00, 'B': 0x01, 'I': 0x08, 'V': 0x1f, 'Y': 0x1c, 'S': 0x79, 'X': 0x82, 'W': 0x4b},
    readers={'N': 'pszArgTexte', 'T': 'pszArgTexte', 'X': 'pszArgTexte', 'E': 'pszArgTexte', 'R': 'pszArgTexte',
             'C': 'pArgValeur', 'V': 'pArgValeur', 'Q': 'pArgValeur', 'P': 'pArgValeur', 'K': 'pArgValeur',
             'Y': 'pArgValeur', 'H': 'pArgChaine', 'I': 'nArgEntier', 'J': 'nArgEntier', 'B': 'bArgBooleen',
             'O': 'pArgObjet'},
    pushers={'-': 'PousseRien', 'B': 'PousseBooleen', 'I': 'PousseEntier', 'V': 'PousseValeur', 'Y': 'PousseTampon',
             'S': 'PousseChaine', 'X': 'PousseChaine', 'W': 'PousseEcrit', 'O': 'PousseObjet', 'Z': 'PousseValeur'},
    method_twins=False,
    member_stubs={
        'reader': ('nLitProprieteXML',) + READ,
        'writer': ('nEcritProprieteXML',) + WRITE,
        'accessor': ('nAccedeObjetXML',) + READ,
        'assigner': ('nAffecteObjetXML',) + WRITE,
        'stub': ('pAccedeCollectionXML', 'void*', 'void* pObjet', ', pObjet'),
        'constructor': ('pCreeObjetXML', 'void*', '', ''),
        'copy': ('bCopieObjetXML', 'bool', 'void* pDestination, const void* pSource, CXError* pclErreur',
                 ', pDestination, pSource, pclErreur'),
        'handle': ('ppStockeTypeXML', 'void**', 'void* hType', ', hType'),
        'destroy': ('DetruitObjetXML', 'void', 'void* pObjet', ', pObjet'),
    },
    layouts={
        'constant': '    {{{number}, {name}, 0, 0x{type_word:x}, 0x{second:x}, {value}, 0x804}},',
        'reference': '    {{{number}, {{}}, {row}, {module}, 0}},',
        'property': '    {{{number}, 0x{name_id:x}, 0, 0x{flags:x}, 0x{type_word:x}, &{reader}, {accessor}, {writer}, '
                    '{assigner}, {access}}},',
        'collection': '    {{{number}, 0x{name_id:x}, 0, 0x{flags:x}, 0x{type_word:x}, &{stub}, {access}}},',
        'type': '    {{.nElement = {number}, .pszEnregistrement = gapszTypes{suffix}[{index}], .nAttribut = 0x{flags:x}, '
                '.nDeux = 2, .pfnCopie = &{copy}, .pfnStockeType = &{handle}, .pstConstructeurs = {constructors}, '
                '.nNbConstructeurs = 1, .nNbReferences = {reference_count}, .ppstReferences = {references}, '
                '.nNbProprietes = {property_count}, .pstProprietes = {properties}, '
                '.nNbCollections = {collection_count}, .pstCollections = {collections}, .pfnZero = &nZeroXML, '
                '.pfnDetruit = &{destroy}, .pszBase = {base}}},',
    },
    fields=record_fields,
    extra_keys={'registration': read_registration},
    extra_sections=[registrations],
    numbers=range(1, 58))

if __name__ == '__main__':
    bindinggen.main(SPEC)
