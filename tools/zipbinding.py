#!/usr/bin/env python3
"""Build-time generator of the archive component's description tables.

    zipbinding.py <binding file> <output .cpp>

Reads the binding file (see its header) and writes the signature codes, the
argument stubs of the plain calling form, the overload arrays, the function
descriptors (with and without stubs), the constant records, the language
types' descriptors with their method, property and collection records, the
packed description block and the self-extractor resources. The record layouts
are those of archive/binding/zip_binding.h.
"""
import struct
import sys
import zlib

MODULE = 42
TYPE_ARCHIVE = 1

# The method-form stubs and the type constructor have signatures of their
# own; the overload record keeps them as plain stub addresses.
AS_STUB = 'reinterpret_cast<pfnSTUB>(reinterpret_cast<void (*)()>'
CODES = {'N': 0x7a, 'T': 0x7a, 'P': 0x7f, 'I': 0x08, 'L': 0x09, 'B': 0x01, 'V': 0x1f,
         'J': 0x7b, 'O': 0x70}
RESULTS = {'-': 0x00, 'I': 0x08, 'L': 0x09, 'B': 0x01, 'S': 0x79, 'V': 0x1f}
READERS = {'N': 'pszArgTexte', 'T': 'pszArgTexte', 'P': 'pszArgTexte', 'R': 'pszArgTexte',
           'W': 'pszArgTexte', 'I': 'nArgEntier', 'L': 'llArgEntier64', 'B': 'bArgBooleen',
           'V': 'pArgOpaque', 'J': 'pArgOpaque', 'E': 'pArgOpaque'}
PUSHERS = {'I': 'PousseEntier', 'L': 'PousseEntier64', 'B': 'PousseBooleen', 'S': 'PousseTexte',
           'V': 'PousseValeur'}


def fail(message):
    raise SystemExit(f'zipbinding: {message}')


def word(letter):
    """Signature word of one argument letter: (code, modifier, index)."""
    modifier = 0x80 if letter.endswith('^') else 0
    letter = letter.rstrip('^')
    if letter[0] == 'R':
        return (0x43, modifier, int(letter[1:]))
    if letter == 'W':
        return (0x84, modifier, MODULE)
    if letter == 'E':
        return (0x6f, modifier, 3)
    if letter == 'F':
        return (0x6f, modifier, 2)
    if letter == 'A':  # the zipArchive object of a method form
        return (0x6f, modifier, TYPE_ARCHIVE)
    if letter not in CODES:
        fail(f'unknown argument letter {letter}')
    return (CODES[letter], modifier, 0)


def signature(result, letters):
    data = bytearray(struct.pack('<BBH', RESULTS[result], 0, 0))
    for letter in letters:
        data += struct.pack('<BBH', *word(letter))
    return bytes(data) + b'\0'


class Function:
    def __init__(self, number, result, flags, share):
        self.number, self.result, self.flags, self.share = number, result, flags, share
        self.plain, self.methods, self.noname = [], [], False


def read(path):
    functions, stubless, constants, types, block, resources = [], [], [], [], None, []
    current = None
    with open(path, encoding='utf-8') as f:
        for line_number, line in enumerate(f, 1):
            text = line.split('#')[0].rstrip()
            if not text.strip():
                continue
            words = text.split()
            where = f'{path}:{line_number}'
            key = words[0]
            if key == 'function':
                share = next((int(w[6:]) for w in words[4:] if w.startswith('share=')), None)
                current = Function(int(words[1]), words[2], int(words[3], 0), share)
                functions.append(current)
            elif key == 'plain':
                letters, _, call = text.strip()[len('plain'):].partition(':')
                if not call.strip():
                    fail(f'{where}: plain overload without a call')
                current.plain.append((letters.split(), call.strip()))
            elif key == 'method':
                current.methods.append(words[1:])
            elif key == 'noname':
                current.noname = True
            elif key == 'stubless':
                stubless.append((int(words[1]), words[2], words[3:]))
            elif key == 'constant':
                constants.append(tuple(int(w, 0) for w in words[1:6]))
            elif key == 'type':
                current = {'number': int(words[1]), 'registration': words[2], 'flags': int(words[3], 0),
                           'last': int(words[4], 0), 'methods': None, 'properties': [], 'collections': []}
                types.append(current)
            elif key == 'methods':
                current['methods'] = (int(words[1]), [int(w) for w in words[2:]])
            elif key == 'property':
                current['properties'].append((int(words[1]), int(words[2], 0), int(words[3], 0), words[4]))
            elif key == 'collection':
                current['collections'].append((int(words[1]), int(words[2], 0), int(words[3], 0)))
            elif key == 'block':
                block = (int(words[1]), bytes(int(w, 16) for w in words[2:]))
            elif key == 'resource':
                resources.append((int(words[1]), words[2], words[3], int(words[4])))
            else:
                fail(f'{where}: cannot read "{text.strip()}"')
    return functions, stubless, constants, types, block, resources


def c_bytes(data):
    return ', '.join(f'0x{b:02x}' for b in data)


def stub_code(name, function, letters, call):
    """A plain-form stub: reads each argument, calls the component object and
    pushes the result."""
    all_letters = ([] if function.noname else ['N']) + letters
    lines = [f'int64_t {name}(stCONTEXTEAPPEL* pstContexte, CYJLibrary* pclLibrairie, void** ppArguments) {{']
    if not all_letters:
        lines.append('  static_cast<void>(ppArguments);')
    call_text = call
    for i, letter in reversed(list(enumerate(all_letters))):
        reader = READERS[letter.rstrip('^')[0]]
        call_text = call_text.replace(f'${i}', f'{reader}(ppArguments[{i}])')
    if '$' in call_text:
        fail(f'function {function.number}: {call} names a missing argument')
    lines.append(f'  CComposanteZip& clZip = static_cast<CComposanteZip&>(*pclLibrairie);')
    lines.append(f'  {PUSHERS[function.result]}(pstContexte, clZip.{call_text});')
    lines.append('  return 0;')
    lines.append('}')
    return '\n'.join(lines)


def stored_zip(name, total):
    """A zip archive of one stored, zero-filled file, exactly total bytes long:
    (header, data size, trailer)."""
    raw = name.encode('ascii')
    size = total - (30 + 46 + 22 + 2 * len(raw))
    if size < 0:
        fail(f'resource {name} too small')
    crc = zlib.crc32(bytes(size))
    dos_date = (0 << 9) | (1 << 5) | 1
    local = struct.pack('<IHHHHHIIIHH', 0x04034b50, 20, 0, 0, 0, dos_date, crc, size, size, len(raw), 0) + raw
    central = struct.pack('<IHHHHHHIIIHHHHHII', 0x02014b50, 20, 20, 0, 0, 0, dos_date, crc, size, size,
                          len(raw), 0, 0, 0, 0, 0, 0) + raw
    end = struct.pack('<IHHHHIIH', 0x06054b50, 0, 0, 1, 1, len(central), len(local) + size, 0)
    return local, size, central + end


def main():
    source, output = sys.argv[1], sys.argv[2]
    functions, stubless, constants, types, block, resources = read(source)
    by_number = {f.number: f for f in functions}
    out = [f'// Generated by tools/zipbinding.py from {source}; do not edit.',
           '#include "archive/binding/zip_binding.h"',
           '',
           '#include "archive/binding/composante_zip.h"',
           '#include "archive/binding/zip_stubs.h"',
           '',
           'namespace {',
           '']
    signatures = {}

    def sig_name(result, letters):
        data = signature(result, letters)
        if data not in signatures:
            signatures[data] = f'kSignature{len(signatures)}'
            out.append(f'const uint8_t {signatures[data]}[] = {{{c_bytes(data)}}};')
        return signatures[data]

    # Overload arrays, in descriptor order.
    arrays = {}
    for function in functions:
        if function.share is not None:
            continue
        records = []
        for k, (letters, call) in enumerate(function.plain):
            name = f'StubFonction{function.number}_{k}'
            sig = sig_name(function.result, ([] if function.noname else ['N']) + letters)
            out.append(stub_code(name, function, letters, call))
            records.append(f'{{&{name}, 0, {sig}, {len(letters) + (0 if function.noname else 1)}}}')
        if not function.noname:
            method_shapes = [letters for letters, _ in function.plain] + function.methods
            for letters in method_shapes:
                sig = sig_name(function.result, ['A'] + letters)
                records.append(f'{{{AS_STUB}(&nStubMethodeZip)), 0, {sig}, '
                               f'{len(letters) + 1} | kFormeMethode}}')
        arrays[function.number] = (f'kastSurcharges{function.number}', len(records))
        out.append(f'const stSURCHARGE kastSurcharges{function.number}[] = {{')
        out.extend(f'    {r},' for r in records)
        out.append('};')
        out.append('')

    # Stub-less functions: one overload without a stub each.
    for number, result, letters in stubless:
        sig = sig_name(result, letters)
        out.append(f'const stSURCHARGE kastSurchargesSansStub{number}[] = {{{{nullptr, 0, {sig}, {len(letters)}}}}};')

    # Method, property and collection records of the types.
    index_of = {f.number: i for i, f in enumerate(functions)}
    empty_signature = sig_name('-', [])
    for t in types:
        n = t['number']
        if t['methods']:
            first, targets = t['methods']
            out.append(f'const stDESCMETHODEZIP kastMethodes{n}[] = {{')
            for k, target in enumerate(targets):
                if target not in index_of:
                    fail(f'method {first + k} names function {target}, which has no descriptor')
                out.append(f'    {{{first + k}, {{}}, {index_of[target]}, {MODULE}, 0}},')
            out.append('};')
            out.append(f'const stDESCMETHODEZIP* const kapstMethodes{n}[] = {{')
            out.extend(f'    &kastMethodes{n}[{k}],' for k in range(len(targets)))
            out.append('};')
        if t['properties']:
            out.append(f'const stDESCPROPRIETEZIP kastProprietes{n}[] = {{')
            for number, type_word, name_id, access in t['properties']:
                write = '&nEcritProprieteZip' if access == 'rw' else 'nullptr'
                out.append(f'    {{{number}, 0x{name_id:x}, 0, 0x{t["flags"]:x}, 0x{type_word:x}, &nLitProprieteZip, 0, '
                           f'{write}, 0, 0x{t["last"]:x}}},')
            out.append('};')
        if t['collections']:
            out.append(f'const stDESCCOLLECTIONZIP kastCollections{n}[] = {{')
            for number, type_word, name_id in t['collections']:
                out.append(f'    {{{number}, 0x{name_id:x}, 0, 0x{t["flags"]:x}, 0x{type_word:x}, &pAccedeCollectionZip, '
                           '0x208, 0},')
            out.append('};')
    out.append(f'const stSURCHARGE kastConstructeur[] = {{{{{AS_STUB}(&pCreeObjetZip)), 0, '
               f'{empty_signature}, 0x200}}}};')
    out.append('')
    out.append('}  // namespace')
    out.append('')

    # Function descriptors.
    out.append(f'extern const stDESCFONCTION gastFonctionsZip[{len(functions)}] = {{')
    for i, function in enumerate(functions):
        array, count = arrays[function.share if function.share is not None else function.number]
        out.append(f'    {{.nNumero = {function.number}, .nAttribut1 = 0x{function.flags & 0xffffffff:x}u, '
                   f'.nAttribut2 = 0x{function.flags >> 32:x}u, .nIndice = {i}, .nModule = {MODULE}, '
                   f'.nNbSurcharges = {count}, .pstSurcharges = {array}}},')
    out.append('};')
    out.append(f'extern const int32_t gnNbFonctionsZip = {len(functions)};')
    out.append('')
    out.append(f'extern const stDESCFONCTION gastFonctionsSansStubZip[{len(stubless)}] = {{')
    for number, _, _ in stubless:
        following = next(i for i, f in enumerate(functions) if f.number > number)
        out.append(f'    {{.nNumero = {number}, .nIndice = {following}, .nModule = {MODULE}, .nNbSurcharges = 1, '
                   f'.pstSurcharges = kastSurchargesSansStub{number}}},')
    out.append('};')
    out.append(f'extern const int32_t gnNbFonctionsSansStubZip = {len(stubless)};')
    out.append('')

    # Constants.
    out.append(f'extern const stDESCCONSTANTEZIP gastConstantesZip[{len(constants)}] = {{')
    for number, value, type_word, second, name in constants:
        out.append(f'    {{{number}, {name}, 0, 0x{type_word:x}, 0x{second:x}, {value}, 0x82a}},')
    out.append('};')
    out.append(f'extern const int32_t gnNbConstantesZip = {len(constants)};')
    out.append('')

    # Types.
    out.append(f'extern const char* const gapszTypesZip[{len(types) + 1}] = {{')
    out.extend(f'    "{t["registration"]}",' for t in types)
    out.append('    nullptr};')
    out.append(f'extern const stDESCTYPEZIP gastTypesZip[{len(types)}] = {{')
    for k, t in enumerate(types):
        n = t['number']
        methods = f'kapstMethodes{n}' if t['methods'] else 'nullptr'
        method_count = len(t['methods'][1]) if t['methods'] else 0
        properties = f'kastProprietes{n}' if t['properties'] else 'nullptr'
        collections = f'kastCollections{n}' if t['collections'] else 'nullptr'
        out.append(f'    {{.nElement = {n}, .pszEnregistrement = gapszTypesZip[{k}], .nAttribut = 0x{t["flags"]:x}, '
                   f'.nDeux = 2, .pfnCopie = &{"bCopieArchiveZip" if k == 0 else "bCopieObjetZip"}, '
                   f'.pfnStockeType = &ppStockeType{k}, .pstConstructeurs = kastConstructeur, .nNbConstructeurs = 1, '
                   f'.nNbMethodes = {method_count}, .ppstMethodes = {methods}, '
                   f'.nNbProprietes = {len(t["properties"])}, .pstProprietes = {properties}, '
                   f'.nNbCollections = {len(t["collections"])}, .pstCollections = {collections}, '
                   f'.pfnZero = &nZeroZip, .pfnVide = &VideObjetZip}},')
    out.append('};')
    out.append(f'extern const stDESCTYPEZIP* const gapstTypesZip[{len(types) + 1}] = {{')
    out.extend(f'    &gastTypesZip[{k}],' for k in range(len(types)))
    out.append('    nullptr};')
    out.append(f'extern const int32_t gnNbTypesZip = {len(types)};')
    out.append('')

    # The packed description block: its header, then zeros.
    size, header = block
    out.append(f'extern const uint8_t gabDescriptionZip[{size}] = {{{c_bytes(header)}}};')
    out.append(f'extern const int32_t gnTailleDescriptionZip = {size};')
    out.append('')

    # Self-extractor resources.
    out.append('namespace {')
    for number, _, name, total in resources:
        head, size, tail = stored_zip(name, total)
        out.append(f'const struct {{')
        out.append(f'  uint8_t abEntete[{len(head)}];')
        out.append(f'  uint8_t abDonnees[{size}];')
        out.append(f'  uint8_t abFin[{len(tail)}];')
        out.append(f'}} kstRessource{number} = {{{{{c_bytes(head)}}}, {{}}, {{{c_bytes(tail)}}}}};')
        out.append(f'static_assert(sizeof kstRessource{number} == {total});')
    out.append('}  // namespace')
    out.append(f'extern const stRESSOURCE gastRessourcesZip[{len(resources)}] = {{')
    for number, kind, _, total in resources:
        out.append(f'    {{{number}, L"{kind}", &kstRessource{number}, {total}}},')
    out.append('};')
    out.append(f'extern const uint32_t gnNbRessourcesZip = {len(resources)};')

    missing = [n for n in range(1, 51) if n not in by_number and n not in {s[0] for s in stubless}]
    if missing:
        fail(f'functions without a description: {missing}')
    with open(output, 'w', encoding='utf-8') as f:
        f.write('\n'.join(out) + '\n')


if __name__ == '__main__':
    main()
