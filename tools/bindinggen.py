"""Shared core of the components' binding generators.

A component describes itself to the virtual machine through constant tables:
function descriptors with their overload records and signatures, the argument
stubs of the plain calling form, constant records, the language types with
their method, property and collection records, a packed description block and
resources. Each component keeps a binding file (a plain text declaration list)
and a thin generator script that calls this core with its own parameters:

    import bindinggen
    SPEC = bindinggen.Component(module=42, component_class='CComposanteZip', suffix='Zip', ...)
    bindinggen.main(SPEC)          # argv: <binding file> <output .cpp>

What varies between components is a parameter of `Component`:
- `module`: the module number written in descriptors and method records;
- `component_class`, `component_variable`: the class the plain-form stubs
  cast the library to, and the name they give it;
- `suffix`: the ending of the generated table names (gastFonctions<suffix>…);
- `header`, `includes`: what the generated file includes;
- the type-code table: `codes` (argument letter -> 32-bit type code),
  `numbered` (letter taking a number, R3 -> code | number << 16),
  `results` (result letter -> code); a literal `0x…` word is taken as is;
  a trailing "^" on a letter adds the modifier 0x80 (code | 0x8000);
- the stubs' argument readers (`readers`) and result pushers (`pushers`) by
  letter, and the letter of the implicit first argument (`name_letter`) that
  functions without `noname` take;
- the record layouts (`layouts`): one str.format template per record kind,
  filled from the fields the core computes (listed at each emitter), plus
  `fields`, a hook that adds or overrides fields of one record kind;
- `method_object`: the letter of the object that method forms take first,
  with `method_stub`, `constructor_stub`, property and collection stubs.

The binding file: one declaration a line, '#' starts a comment.

    function <number> <result> <flag word> [share=<function>]
      plain <letters> [-> <result>] : <call of the component object; $0, $1… the arguments>
                                            (a result of its own for this overload;
                                             "-" as the call: declared without a routine)
      method <letters after the object>     (extra method forms)
      noname                                (no implicit first argument, no method form)
    stubless <number> <result> <letters>
    constant <number> <value> <type word> <second word> <name number>
    type <number> <registration> <flag word> <last property word>
      methods <first method number> <function of each method, in order>
      property <number> <type word> <name identifier> <r|rw|w|->
      collection <number> <element type word> <name identifier>
    block <size> <header bytes in hex…>
    resource <number> <kind> <file name> <total size>

Further forms, for components whose overloads are not all archive-shaped:
- a letters list may hold `+0x…` words: flags added to that overload's
  argument word (beside the count);
- `method [=<result>] <letters> : <call>` declares a method-form overload
  with a stub of its own (`method_stub_signature`): the letters start with
  the object's letter, `$0` in the call is the object, `$1`… the arguments,
  and the result (the function's when not given) is pushed as for plain
  forms; with `method_twins` False, plain shapes get no method twin;
- `property`, `collection` and `type` lines may end with `key=value` words,
  handed to the record's layout as fields;
- `references <first element number> <row…>` under a type declares records
  that point at rows of the constants table (layout 'reference'), handed to
  the type's layout as `reference_count` and `references`;
- with `member_stubs`, every property, collection and type hook gets a
  generated trampoline that passes the member's number (or the type's
  position) to one dispatching operation (see `member_stub_signatures`).

For components whose functions take no implicit first argument and many of
whose overloads run the same operation:
- with `noname_all`, every function is `noname`;
- `default <result> <call>` gives the call of every later `plain` line
  without one whose result is that letter (or starts with it; `*`: any);
- with `share_stubs`, stubs whose code is the same are emitted once and
  shared by their overload records;
- `function … share=<f> index=shared`: the descriptor carries the index of
  the function whose overloads it shares, not its own position;
- `synonym <number> <function> <letters…>`: a descriptor of the synonym
  table (flags 0) that resolves to the function's index, with one overload
  record without stub of that signature and result 0;
- a letter with an attached `+<hex>` (`I+200`) adds those bits to its code;
- `element <table> <number> <flags> <access> <type code>`: a record of the
  element table (1 or 2; `element_first` gives each table's first position);
- `words <table> <64-bit word…>`: one record of 64-bit words of a named
  table of plain records;
- `typename <text>`: the next entry of the type-name table (UTF-8 strings
  that object and array codes count from 1).

A table the binding file declares nothing for (stub-less functions, types,
resources) is not emitted.

A component may add declarations of its own through `extra_keys`: a mapping
from the first word to a function (binding, words, text, where) that stores
what it reads in `binding.extra`.
"""
import dataclasses
import struct
import sys
import zlib
from typing import Callable


def fail(tool, message):
    raise SystemExit(f'{tool}: {message}')


@dataclasses.dataclass
class Component:
    tool: str                      # name in error messages and the generated header
    module: int
    component_class: str
    component_variable: str
    suffix: str
    header: str
    includes: list
    codes: dict
    results: dict
    readers: dict
    pushers: dict
    numbered: dict = dataclasses.field(default_factory=dict)
    name_letter: str = 'N'
    method_object: str = 'A'
    method_stub: str = ''
    constructor_stub: str = ''
    property_reader: str = ''
    property_writer: str = ''
    collection_stub: str = ''
    method_flag: str = 'kFormeMethode'
    layouts: dict = dataclasses.field(default_factory=dict)
    fields: Callable = None        # (kind, position, record fields) -> extra fields
    extra_keys: dict = dataclasses.field(default_factory=dict)
    # Function numbers that must all have a descriptor or a stub-less entry.
    numbers: range = None
    # Plain shapes of a named function also get a method form.
    method_twins: bool = True
    # Sections of the component's own, run after the standard ones with the
    # emitter (its `binding.extra` holds what `extra_keys` stored).
    extra_sections: list = dataclasses.field(default_factory=list)
    # (return type, parameters, call prefix) of an explicit method stub; the
    # parameters name the object pObjet and the arguments ppArguments.
    method_stub_signature: tuple = ('int64_t', 'void* pObjet, void** ppArguments, stCONTEXTEAPPEL* pstContexte, '
                                    'CXError* pclErreur')
    # Trampolines by record field: field -> (dispatching operation, return
    # type, parameters, arguments passed after the number).
    member_stubs: dict = dataclasses.field(default_factory=dict)
    noname_all: bool = False
    share_stubs: bool = False
    # First position word of each element table (by table number).
    element_first: dict = dataclasses.field(default_factory=dict)

    def more(self, kind, position, values):
        """The record's fields, with those the component adds."""
        if self.fields:
            values.update(self.fields(kind, position, values) or {})
        return values


# Stubs whose signature differs from the overload record's stub type are kept
# there as plain stub addresses.
AS_STUB = 'reinterpret_cast<pfnSTUB>(reinterpret_cast<void (*)()>'

# Record layouts of the generic tables (base/component/component_records.h),
# and the archive's layouts of its own records, which components may keep.
DEFAULT_LAYOUTS = {
    'overload': '{{&{stub}, 0, {signature}, {count}}}',
    'overload_without_stub': '{{nullptr, 0, {signature}, {count}}}',
    'method_overload': '{{{as_stub}(&{stub})), 0, {signature}, {count} | {method_flag}}}',
    'stubless_overload': 'const stSURCHARGE kastSurchargesSansStub{number}[] = {{{{nullptr, 0, {signature}, '
                         '{count}}}}};',
    'function': '    {{.nNumero = {number}, .nAttribut1 = 0x{flags_low:x}u, .nAttribut2 = 0x{flags_high:x}u, '
                '.nIndice = {index}, .nModule = {module}, .nNbSurcharges = {count}, .pstSurcharges = {array}}},',
    'stubless': '    {{.nNumero = {number}, .nIndice = {index}, .nModule = {module}, .nNbSurcharges = 1, '
                '.pstSurcharges = kastSurchargesSansStub{number}}},',
    'method': '    {{{number}, {{}}, {index}, {module}, 0}},',
    'property': '    {{{number}, 0x{name_id:x}, 0, 0x{flags:x}, 0x{type_word:x}, &{reader}, 0, {writer}, 0, '
                '0x{last:x}}},',
    'collection': '    {{{number}, 0x{name_id:x}, 0, 0x{flags:x}, 0x{type_word:x}, &{stub}, 0x208, 0}},',
    'constructor': 'const stSURCHARGE kastConstructeur[] = {{{{{as_stub}(&{stub})), 0, {signature}, 0x200}}}};',
    'constant': '    {{{number}, {name}, 0, 0x{type_word:x}, 0x{second:x}, {value}, 0x82a}},',
    'type': '    {{.nElement = {number}, .pszEnregistrement = gapszTypes{suffix}[{index}], .nAttribut = 0x{flags:x}, '
            '.nDeux = 2, .pfnCopie = &{copy}, .pfnStockeType = &ppStockeType{index}, '
            '.pstConstructeurs = kastConstructeur, .nNbConstructeurs = 1, .nNbMethodes = {method_count}, '
            '.ppstMethodes = {methods}, .nNbProprietes = {property_count}, .pstProprietes = {properties}, '
            '.nNbCollections = {collection_count}, .pstCollections = {collections}, .pfnZero = &{zero}, '
            '.pfnVide = &{empty}}},',
    'method_record_type': 'stDESCMETHODE{upper}',
    'property_record_type': 'stDESCPROPRIETE{upper}',
    'collection_record_type': 'stDESCCOLLECTION{upper}',
    'constant_record_type': 'stDESCCONSTANTE{upper}',
    'type_record_type': 'stDESCTYPE{upper}',
    'reference_record_type': 'stDESCREFERENCE{upper}',
    'reference': '    {{{number}, {{}}, {row}, {module}}},',
}


class Function:
    def __init__(self, number, result, flags, share, noname=False, options=None):
        self.number, self.result, self.flags, self.share = number, result, flags, share
        self.plain, self.methods, self.noname = [], [], noname
        self.options = options or {}
        self.results = {}  # plain overload position -> its own result letter
        # Method forms with stubs of their own: (result, letters, call).
        self.method_calls = []

    def result_of(self, position):
        return self.results.get(position, self.result)


def split_options(words):
    """The words without their trailing key=value options, and the options."""
    options = {}
    while words and '=' in words[-1]:
        key, _, value = words[-1].partition('=')
        options[key] = value
        words = words[:-1]
    return words, options


def split_flags(letters):
    """The letters without their +0x… words, and those words' sum."""
    flags = sum(int(w[1:], 16) for w in letters if w.startswith('+0x'))
    return [w for w in letters if not w.startswith('+0x')], flags


class Binding:
    """What the binding file declares."""

    def __init__(self):
        self.functions, self.stubless, self.constants, self.types = [], [], [], []
        self.block, self.resources, self.extra = None, [], {}
        self.defaults, self.synonyms, self.elements, self.words = {}, [], {}, {}
        self.type_names = []


def read(spec, path):
    binding = Binding()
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
                words, options = split_options(words)
                share = int(options['share']) if 'share' in options else None
                current = Function(int(words[1]), words[2], int(words[3], 0), share, spec.noname_all, options)
                binding.functions.append(current)
            elif key == 'plain':
                letters, _, call = text.strip()[len('plain'):].partition(':')
                letters, arrow, result = letters.partition('->')
                if arrow:
                    current.results[len(current.plain)] = result.strip()
                if not call.strip():
                    result = current.result_of(len(current.plain))
                    call = binding.defaults.get(result, binding.defaults.get(result[0], binding.defaults.get('*', '')))
                if not call.strip():
                    fail(spec.tool, f'{where}: plain overload without a call')
                current.plain.append((letters.split(), call.strip()))
            elif key == 'method' and ':' in text:
                head, _, call = text.strip()[len('method'):].partition(':')
                letters = head.split()
                result = letters.pop(0)[1:] if letters and letters[0].startswith('=') else current.result
                current.method_calls.append((result, letters, call.strip()))
            elif key == 'method':
                current.methods.append(words[1:])
            elif key == 'noname':
                current.noname = True
            elif key == 'stubless':
                binding.stubless.append((int(words[1]), words[2], words[3:]))
            elif key == 'constant':
                binding.constants.append(tuple(int(w, 0) for w in words[1:6]))
            elif key == 'type':
                words, options = split_options(words)
                current = {'number': int(words[1]), 'registration': words[2], 'flags': int(words[3], 0),
                           'last': int(words[4], 0), 'methods': None, 'properties': [], 'collections': [],
                           'options': options, 'references': None}
                binding.types.append(current)
            elif key == 'methods':
                current['methods'] = (int(words[1]), [int(w) for w in words[2:]])
            elif key == 'references':
                current['references'] = (int(words[1]), [int(w) for w in words[2:]])
            elif key == 'property':
                words, options = split_options(words)
                current['properties'].append((int(words[1]), int(words[2], 0), int(words[3], 0), words[4], options))
            elif key == 'collection':
                words, options = split_options(words)
                current['collections'].append((int(words[1]), int(words[2], 0), int(words[3], 0), options))
            elif key == 'default':
                binding.defaults[words[1]] = text.strip().split(None, 2)[2]
            elif key == 'typename':
                binding.type_names.append(text.strip().split(None, 1)[1])
            elif key == 'synonym':
                binding.synonyms.append((int(words[1]), int(words[2]), words[3:]))
            elif key == 'element':
                binding.elements.setdefault(int(words[1]), []).append(tuple(int(w, 0) for w in words[2:6]))
            elif key == 'words':
                binding.words.setdefault(words[1], []).append([int(w, 0) for w in words[2:]])
            elif key == 'block':
                binding.block = (int(words[1]), bytes(int(w, 16) for w in words[2:]))
            elif key == 'resource':
                binding.resources.append((int(words[1]), words[2], words[3], int(words[4])))
            elif key in spec.extra_keys:
                spec.extra_keys[key](binding, words, text, where)
            else:
                fail(spec.tool, f'{where}: cannot read "{text.strip()}"')
    return binding


def type_code(spec, letter):
    """The 32-bit signature word of one argument letter."""
    modifier = 0x8000 if letter.endswith('^') else 0
    letter = letter.rstrip('^')
    if '+' in letter[1:]:
        letter, _, bits = letter.partition('+')
        return type_code(spec, letter) | int(bits, 16) | modifier
    if letter.startswith('0x'):
        return int(letter, 16) | modifier
    if letter[0] in spec.numbered and letter[1:].isdigit():
        return spec.numbered[letter[0]] | int(letter[1:]) << 16 | modifier
    if letter not in spec.codes:
        fail(spec.tool, f'unknown argument letter {letter}')
    return spec.codes[letter] | modifier


def result_code(spec, result):
    if result in spec.results:
        return spec.results[result]
    if result.startswith('0x') or (result[0] in spec.numbered and result[1:].isdigit()):
        return type_code(spec, result)
    fail(spec.tool, f'unknown result letter {result}')


def signature(spec, result, letters):
    """Result code, one code per argument, then one 0 byte."""
    data = bytearray(struct.pack('<I', result_code(spec, result)))
    for letter in letters:
        data += struct.pack('<I', type_code(spec, letter))
    return bytes(data) + b'\0'


def c_bytes(data):
    return ', '.join(f'0x{b:02x}' for b in data)


def reader_of(spec, letter):
    letter = letter.rstrip('^')
    key = letter if letter in spec.readers else letter[0]
    if key not in spec.readers:
        fail(spec.tool, f'no reader for argument letter {letter}')
    return spec.readers[key]


def pusher_of(spec, number, result):
    key = result if result in spec.pushers else result[0]
    if key not in spec.pushers:
        fail(spec.tool, f'function {number}: no pusher for result {result}')
    return spec.pushers[key]


def method_stub_code(spec, name, number, result, letters, call):
    """A method-form stub of its own: the object, then the arguments."""
    returned, parameters = spec.method_stub_signature
    lines = [f'{returned} {name}({parameters}) {{']
    call_text = call
    for i, letter in reversed(list(enumerate(letters))):
        if i == 0:
            continue
        call_text = call_text.replace(f'${i}', f'{reader_of(spec, letter)}(ppArguments[{i - 1}])')
    call_text = call_text.replace('$0', 'pObjet')
    if '$' in call_text:
        fail(spec.tool, f'function {number}: {call} names a missing argument')
    if 'ppArguments' not in call_text:
        lines.append('  static_cast<void>(ppArguments);')
    if 'pObjet' not in call_text:
        lines.append('  static_cast<void>(pObjet);')
    lines.append(f'  {pusher_of(spec, number, result)}(pstContexte, {call_text});')
    lines.append('  static_cast<void>(pclErreur);')
    lines.append('  return 0;')
    lines.append('}')
    return '\n'.join(lines)


def stub_code(spec, name, function, letters, call, result=None):
    """A plain-form stub: reads each argument, calls the component object and
    pushes the result."""
    all_letters = ([] if function.noname else [spec.name_letter]) + letters
    lines = [f'int64_t {name}(stCONTEXTEAPPEL* pstContexte, CYJLibrary* pclLibrairie, void** ppArguments) {{']
    call_text = call
    for i, letter in reversed(list(enumerate(all_letters))):
        call_text = call_text.replace(f'${i}', f'{reader_of(spec, letter)}(ppArguments[{i}])')
    if 'ppArguments' not in call_text:
        lines.append('  static_cast<void>(ppArguments);')
    if '$' in call_text:
        fail(spec.tool, f'function {function.number}: {call} names a missing argument')
    result = function.result if result is None else result
    pusher = pusher_of(spec, function.number, result)
    variable = spec.component_variable
    lines.append(f'  {spec.component_class}& {variable} = static_cast<{spec.component_class}&>(*pclLibrairie);')
    lines.append(f'  {pusher}(pstContexte, {variable}.{call_text});')
    lines.append('  return 0;')
    lines.append('}')
    return '\n'.join(lines)


def stored_zip(spec, name, total):
    """A zip archive of one stored, zero-filled file, exactly total bytes long:
    (header, data size, trailer)."""
    raw = name.encode('ascii')
    size = total - (30 + 46 + 22 + 2 * len(raw))
    if size < 0:
        fail(spec.tool, f'resource {name} too small')
    crc = zlib.crc32(bytes(size))
    dos_date = (0 << 9) | (1 << 5) | 1
    local = struct.pack('<IHHHHHIIIHH', 0x04034b50, 20, 0, 0, 0, dos_date, crc, size, size, len(raw), 0) + raw
    central = struct.pack('<IHHHHHHIIIHHHHHII', 0x02014b50, 20, 20, 0, 0, 0, dos_date, crc, size, size,
                          len(raw), 0, 0, 0, 0, 0, 0) + raw
    end = struct.pack('<IHHHHIIH', 0x06054b50, 0, 0, 1, 1, len(central), len(local) + size, 0)
    return local, size, central + end


class Emitter:
    """Writes the generated file section by section."""

    def __init__(self, spec, binding, source):
        self.spec, self.binding = spec, binding
        self.layout = dict(DEFAULT_LAYOUTS, **spec.layouts)
        upper = spec.suffix.upper()
        self.record_type = {kind: self.layout[f'{kind}_record_type'].format(upper=upper)
                            for kind in ('method', 'property', 'collection', 'constant', 'type')}
        self.out = [f'// Generated by tools/{spec.tool}.py from {source}; do not edit.',
                    f'#include "{spec.header}"',
                    '']
        self.out += [f'#include "{include}"' for include in spec.includes]
        self.out += ['', 'namespace {', '']
        self.signatures = {}
        self.arrays = {}
        self.trampolines = set()
        self.shared_stubs = {}

    def record(self, kind, position=None, **values):
        return self.layout[kind].format(**self.spec.more(kind, position, values))

    def sig_name(self, result, letters):
        data = signature(self.spec, result, letters)
        if data not in self.signatures:
            self.signatures[data] = f'kSignature{len(self.signatures)}'
            self.out.append(f'const uint8_t {self.signatures[data]}[] = {{{c_bytes(data)}}};')
        return self.signatures[data]

    def overloads(self):
        """Overload arrays, in descriptor order: the plain forms with their
        stubs, then the method forms (the plain shapes, then the extra ones)."""
        spec, out = self.spec, self.out
        for function in self.binding.functions:
            if function.share is not None:
                continue
            first = [] if function.noname else [spec.name_letter]
            records = []
            for k, (letters, call) in enumerate(function.plain):
                letters, flags = split_flags(letters)
                result = function.result_of(k)
                sig = self.sig_name(result, first + letters)
                count = len(letters) + len(first)
                count = f'0x{count | flags:x}' if flags else count
                if call == '-':
                    records.append(self.record('overload_without_stub', signature=sig, count=count))
                    continue
                name = self.plain_stub(function, k, letters, call, result)
                records.append(self.record('overload', stub=name, signature=sig, count=count))
            for k, (result, letters, call) in enumerate(function.method_calls):
                letters, flags = split_flags(letters)
                name = f'StubMethode{function.number}_{k}'
                sig = self.sig_name(result, letters)
                out.append(method_stub_code(spec, name, function.number, result, letters, call))
                count = len(letters) | flags
                records.append(self.record('method_overload', as_stub=AS_STUB, stub=name, signature=sig,
                                           count=f'0x{count:x}' if flags else count, method_flag=spec.method_flag))
            if not function.noname and spec.method_twins:
                shapes = [(letters, function.result_of(k)) for k, (letters, _) in enumerate(function.plain)]
                for letters, result in shapes + [(letters, function.result) for letters in function.methods]:
                    sig = self.sig_name(result, [spec.method_object] + letters)
                    records.append(self.record('method_overload', as_stub=AS_STUB, stub=spec.method_stub,
                                               signature=sig, count=len(letters) + 1,
                                               method_flag=spec.method_flag))
            self.arrays[function.number] = (f'kastSurcharges{function.number}', len(records))
            out.append(f'const stSURCHARGE kastSurcharges{function.number}[] = {{')
            out.extend(f'    {r},' for r in records)
            out.append('};')
            out.append('')

    def plain_stub(self, function, position, letters, call, result):
        """The name of the overload's stub, written out unless the same code
        is already there (with share_stubs)."""
        name = f'StubFonction{function.number}_{position}'
        if not self.spec.share_stubs:
            self.out.append(stub_code(self.spec, name, function, letters, call, result))
            return name
        code = stub_code(self.spec, '@', function, letters, call, result)
        if code not in self.shared_stubs:
            self.shared_stubs[code] = name
            self.out.append(code.replace('@', name, 1))
        return self.shared_stubs[code]

    def stubless_overloads(self):
        for number, result, letters in self.binding.stubless:
            sig = self.sig_name(result, letters)
            self.out.append(self.record('stubless_overload', number=number, signature=sig, count=len(letters)))

    def trampoline(self, field, number):
        """The name of the generated stub that passes the number to the
        field's dispatching operation (the operation itself without
        member_stubs for that field)."""
        if field not in self.spec.member_stubs:
            return None
        operation, returned, parameters, arguments = self.spec.member_stubs[field]
        name = f'{operation}{number}'
        if name not in self.trampolines:
            self.trampolines.add(name)
            self.out.append(f'{returned} {name}({parameters}) {{ return {operation}({number}{arguments}); }}')
        return name

    def member_fields(self, number, options):
        """Trampolines of a member's fields named in its options (value
        'stub'), and the other options as they stand."""
        values = {}
        for key, value in options.items():
            values[key] = self.trampoline(key, number) if value == 'stub' else value
        return values

    def type_members(self):
        """Method, property and collection records of the types, then the
        types' constructor."""
        spec, out = self.spec, self.out
        index_of = {f.number: i for i, f in enumerate(self.binding.functions)}
        empty_signature = self.sig_name('-', []) if self.binding.types else None
        for t in self.binding.types:
            n = t['number']
            if t['methods']:
                first, targets = t['methods']
                out.append(f'const {self.record_type["method"]} kastMethodes{n}[] = {{')
                for k, target in enumerate(targets):
                    if target not in index_of:
                        fail(spec.tool, f'method {first + k} names function {target}, which has no descriptor')
                    out.append(self.record('method', number=first + k, index=index_of[target], module=spec.module))
                out.append('};')
                out.append(f'const {self.record_type["method"]}* const kapstMethodes{n}[] = {{')
                out.extend(f'    &kastMethodes{n}[{k}],' for k in range(len(targets)))
                out.append('};')
            if t['references']:
                first, rows = t['references']
                record_type = self.layout['reference_record_type'].format(upper=spec.suffix.upper())
                out.append(f'const {record_type} kastReferences{n}[] = {{')
                out.extend(self.record('reference', number=first + k, row=row, module=spec.module)
                           for k, row in enumerate(rows))
                out.append('};')
                out.append(f'const {record_type}* const kapstReferences{n}[] = {{')
                out.extend(f'    &kastReferences{n}[{k}],' for k in range(len(rows)))
                out.append('};')
            if t['properties']:
                records = []
                for number, type_word, name_id, access, options in t['properties']:
                    reader = self.trampoline('reader', number) or spec.property_reader
                    # Access "r", "rw", "w" or "-": what the stubs read and write.
                    writes = 'w' in access
                    writer = self.trampoline('writer', number) if writes else None
                    writer = f'&{writer or spec.property_writer}' if writes else 'nullptr'
                    reader_address = f'&{reader}' if 'r' in access else 'nullptr'
                    records.append(self.record('property', number=number, name_id=name_id, flags=t['flags'],
                                               type_word=type_word, reader=reader, writer=writer, last=t['last'],
                                               reader_address=reader_address,
                                               **self.member_fields(number, options)))
                out.append(f'const {self.record_type["property"]} kastProprietes{n}[] = {{')
                out.extend(records)
                out.append('};')
            if t['collections']:
                records = []
                for number, type_word, name_id, options in t['collections']:
                    stub = self.trampoline('stub', number) or spec.collection_stub
                    records.append(self.record('collection', number=number, name_id=name_id, flags=t['flags'],
                                               type_word=type_word, stub=stub,
                                               **self.member_fields(number, options)))
                out.append(f'const {self.record_type["collection"]} kastCollections{n}[] = {{')
                out.extend(records)
                out.append('};')
        if 'constructor' in spec.member_stubs:
            # One constructor per type, each through its trampoline.
            for k, _ in enumerate(self.binding.types):
                record = self.record('constructor', as_stub=AS_STUB, stub=self.trampoline('constructor', k),
                                     signature=empty_signature)
                out.append(record.replace('kastConstructeur[]', f'kastConstructeur{k}[]', 1))
        elif self.binding.types:
            out.append(self.record('constructor', as_stub=AS_STUB, stub=spec.constructor_stub,
                                   signature=empty_signature))

    def close_private(self):
        """Ends the file's private part (signatures, stubs, overload arrays,
        member records); the tables the component reads follow."""
        self.out.append('')
        self.out.append('}  // namespace')
        self.out.append('')

    def functions(self):
        spec, out, functions = self.spec, self.out, self.binding.functions
        suffix = spec.suffix
        out.append(f'extern const stDESCFONCTION gastFonctions{suffix}[{len(functions)}] = {{')
        position = {f.number: i for i, f in enumerate(functions)}
        for i, function in enumerate(functions):
            array, count = self.arrays[function.share if function.share is not None else function.number]
            index = position[function.share] if function.options.get('index') == 'shared' else i
            out.append(self.record('function', i, number=function.number, flags_low=function.flags & 0xffffffff,
                                   flags_high=function.flags >> 32, index=index, module=spec.module, count=count,
                                   array=array))
        out.append('};')
        out.append(f'extern const int32_t gnNbFonctions{suffix} = {len(functions)};')
        out.append('')
        stubless = self.binding.stubless
        if not stubless:
            return
        out.append(f'extern const stDESCFONCTION gastFonctionsSansStub{suffix}[{len(stubless)}] = {{')
        for number, _, _ in stubless:
            following = next(i for i, f in enumerate(functions) if f.number > number)
            out.append(self.record('stubless', number=number, index=following, module=spec.module))
        out.append('};')
        out.append(f'extern const int32_t gnNbFonctionsSansStub{suffix} = {len(stubless)};')
        out.append('')

    def synonyms(self):
        """Synonym descriptors: each resolves to the index of its function and
        has one overload record without stub."""
        spec, out, synonyms = self.spec, self.out, self.binding.synonyms
        if not synonyms:
            return
        position = {f.number: i for i, f in enumerate(self.binding.functions)}
        out.append('namespace {')
        for number, target, letters in synonyms:
            if target not in position:
                fail(spec.tool, f'synonym {number} names function {target}, which has no descriptor')
            letters, flags = split_flags(letters)
            sig = self.sig_name('-', letters)
            count = len(letters) | flags
            out.append(f'const stSURCHARGE kastSynonyme{number}[] = {{')
            out.append(f'    {self.record("overload_without_stub", signature=sig, count=count)},')
            out.append('};')
        out.append('}  // namespace')
        out.append(f'extern const stDESCFONCTION gastSynonymes{spec.suffix}[{len(synonyms)}] = {{')
        for number, target, _ in synonyms:
            out.append(self.record('function', number=number, flags_low=0, flags_high=0, index=position[target],
                                   module=spec.module, count=1, array=f'kastSynonyme{number}'))
        out.append('};')
        out.append(f'extern const int32_t gnNbSynonymes{spec.suffix} = {len(synonyms)};')
        out.append('')

    def elements(self):
        """Element tables: {number, flags, access, type code, position}."""
        spec, out = self.spec, self.out
        for table, records in sorted(self.binding.elements.items()):
            first = spec.element_first.get(table, 0)
            out.append(f'extern const stDESCELEMENT gastElements{table}{spec.suffix}[{len(records)}] = {{')
            for k, (number, flags, access, type_code) in enumerate(records):
                out.append(f'    {{.nNumero = {number}, .nAttribut1 = 0x{flags:x}u, .nAttribut2 = 0x{access:x}u, '
                           f'.nTypeCode = 0x{type_code:x}u, .nIndice = {first + k}, .nModule = {spec.module}}},')
            out.append('};')
            out.append(f'extern const int32_t gnNbElements{table}{spec.suffix} = {len(records)};')
            out.append('')

    def word_tables(self):
        """Named tables of plain records of 64-bit words."""
        spec, out = self.spec, self.out
        for name, records in self.binding.words.items():
            width = max(len(r) for r in records)
            out.append(f'extern const uint64_t gaan{name}{spec.suffix}[{len(records)}][{width}] = {{')
            out.extend('    {' + ', '.join(f'0x{w:x}' for w in r) + '},' for r in records)
            out.append('};')
            out.append(f'extern const int32_t gnNb{name}{spec.suffix} = {len(records)};')
            out.append('')

    def constants(self):
        out, constants, suffix = self.out, self.binding.constants, self.spec.suffix
        out.append(f'extern const {self.record_type["constant"]} gastConstantes{suffix}[{len(constants)}] = {{')
        for number, value, type_word, second, name in constants:
            out.append(self.record('constant', number=number, value=value, type_word=type_word, second=second,
                                   name=name))
        out.append('};')
        out.append(f'extern const int32_t gnNbConstantes{suffix} = {len(constants)};')
        out.append('')

    def type_names(self):
        names, suffix = self.binding.type_names, self.spec.suffix
        if not names:
            return
        self.out.append(f'extern const char* const gapszNomsTypes{suffix}[{len(names)}] = {{')
        self.out.extend(f'    "{name}",' for name in names)
        self.out.append('};')
        self.out.append(f'extern const int32_t gnNbNomsTypes{suffix} = {len(names)};')
        self.out.append('')

    def types(self):
        out, types, suffix = self.out, self.binding.types, self.spec.suffix
        if not types:
            return
        out.append(f'extern const char* const gapszTypes{suffix}[{len(types) + 1}] = {{')
        out.extend(f'    "{t["registration"]}",' for t in types)
        out.append('    nullptr};')
        records = []
        for k, t in enumerate(types):
            n = t['number']
            constructors = f'kastConstructeur{k}' if 'constructor' in self.spec.member_stubs else 'kastConstructeur'
            records.append(self.record(
                'type', k, number=n, suffix=suffix, index=k, flags=t['flags'], constructors=constructors,
                method_count=len(t['methods'][1]) if t['methods'] else 0,
                methods=f'kapstMethodes{n}' if t['methods'] else 'nullptr',
                property_count=len(t['properties']),
                properties=f'kastProprietes{n}' if t['properties'] else 'nullptr',
                collection_count=len(t['collections']),
                collections=f'kastCollections{n}' if t['collections'] else 'nullptr',
                reference_count=len(t['references'][1]) if t['references'] else 0,
                references=f'kapstReferences{n}' if t['references'] else 'nullptr',
                **self.member_fields(k, t['options'])))
        out.append(f'extern const {self.record_type["type"]} gastTypes{suffix}[{len(types)}] = {{')
        out.extend(records)
        out.append('};')
        out.append(f'extern const {self.record_type["type"]}* const gapstTypes{suffix}[{len(types) + 1}] = {{')
        out.extend(f'    &gastTypes{suffix}[{k}],' for k in range(len(types)))
        out.append('    nullptr};')
        out.append(f'extern const int32_t gnNbTypes{suffix} = {len(types)};')
        out.append('')

    def block(self):
        """The packed description block: its header, then zeros."""
        if self.binding.block is None:
            return
        size, header = self.binding.block
        suffix = self.spec.suffix
        self.out.append(f'extern const uint8_t gabDescription{suffix}[{size}] = {{{c_bytes(header)}}};')
        self.out.append(f'extern const int32_t gnTailleDescription{suffix} = {size};')
        self.out.append('')

    def resources(self):
        """Resources: zip archives of one zero-filled stored file each."""
        out, resources, suffix = self.out, self.binding.resources, self.spec.suffix
        if not resources:
            return
        out.append('namespace {')
        for number, _, name, total in resources:
            head, size, tail = stored_zip(self.spec, name, total)
            out.append('const struct {')
            out.append(f'  uint8_t abEntete[{len(head)}];')
            out.append(f'  uint8_t abDonnees[{size}];')
            out.append(f'  uint8_t abFin[{len(tail)}];')
            out.append(f'}} kstRessource{number} = {{{{{c_bytes(head)}}}, {{}}, {{{c_bytes(tail)}}}}};')
            out.append(f'static_assert(sizeof kstRessource{number} == {total});')
        out.append('}  // namespace')
        out.append(f'extern const stRESSOURCE gastRessources{suffix}[{len(resources)}] = {{')
        for number, kind, _, total in resources:
            out.append(f'    {{{number}, L"{kind}", &kstRessource{number}, {total}}},')
        out.append('};')
        out.append(f'extern const uint32_t gnNbRessources{suffix} = {len(resources)};')

    def check_numbers(self):
        if self.spec.numbers is None:
            return
        described = {f.number for f in self.binding.functions} | {s[0] for s in self.binding.stubless}
        missing = [n for n in self.spec.numbers if n not in described]
        if missing:
            fail(self.spec.tool, f'functions without a description: {missing}')

    def text(self):
        return '\n'.join(self.out) + '\n'


SECTIONS = ('overloads', 'stubless_overloads', 'type_members', 'close_private', 'functions', 'constants', 'types',
            'block', 'resources')


def generate(spec, source, sections=SECTIONS):
    """The generated file's text for the binding file at source."""
    emitter = Emitter(spec, read(spec, source), source)
    for section in sections:
        getattr(emitter, section)()
    for section in spec.extra_sections:
        section(emitter)
    emitter.check_numbers()
    return emitter.text()


def main(spec, argv=None):
    argv = sys.argv if argv is None else argv
    if len(argv) != 3:
        fail(spec.tool, f'usage: {spec.tool}.py <binding file> <output .cpp>')
    text = generate(spec, argv[1])
    with open(argv[2], 'w', encoding='utf-8') as f:
        f.write(text)
