#!/usr/bin/env python3
"""One-time helper: turns markdown tables of language functions into function
rows of the engine's binding file.

    kqrows.py <markdown file> > rows.txt

Reads every table whose header starts "| Function | Overloads" (or
"| Function | Signature"), one row a function (or a list of functions), the
overloads in the second cell as "(argument, …) -> result" forms separated by
";", and prints one `function` declaration with one `plain` line an overload,
each routed to the operation of the function's result kind. Rows it cannot
read are printed as comments starting "# TODO" for a person to finish; the
binding file, once written, is the source of truth and this helper is not
run by the build.
"""
import itertools
import re
import sys

FLAGS = 0x1081c1038000

# Type-name table positions of the component's object types.
OBJECTS = {
    'Enregistrement': 1, 'RubriqueEnregistrement': 2, 'hDescriptionSauvegarde': 3, 'hTâchePlanifiée': 4,
    'IndexFullText': 5, 'hOptimisationPlanifiée': 6, 'hRSConfig': 7, 'hPlanificationVueMatérialisée': 8,
    'hPlanification': 9, 'FormatDSV': 11, 'SerialiseurSvg2DDINO': 12, 'Géométrie': 13, 'Polyligne2D': 14,
    'PolyligneGéo': 15, 'hHistoriquePlanification': 17, 'hParamètreFichier': 19, 'hHistoriqueRéindexation': 21,
    'hPolitiqueSécurité': 22, 'IndexSémantique': 23, 'iaCollectionVecteurSémantique': 25, 'hftpConnexion': 27,
}
ARRAYS = {'hHistoriquePlanification': 16, 'hParamètreFichier': 18, 'hHistoriqueRéindexation': 20,
          'IndexSémantique': 24, 'texts': 10}

# Argument phrases -> binding letters (see the binding file's header).
ARGUMENTS = {
    'table name': 'T', 'key item name': 'K', 'item name': 'K', 'key item': 'K', 'connection name': 'C',
    'connection': 'C', 'text': 'S', 'password': 'W', 'integer': 'I', '8-byte integer': 'L', 'boolean': 'B',
    'value of any type': 'V', 'value': 'V', 'progress gauge': 'J', 'path': 'P', 'SQL query name': 'Q',
    'query name': 'Q', 'procedure name': 'R', 'procedure': 'R', 'object of another module': '0x8d', 'geometry': 'G', 'table description': 'D',
    'item description': 'E', 'link description': 'F', 'memo': 'M', 'memo value': 'M', 'buffer': 'H',
    'buffer variable': 'Y', 'text variable (output)': 'Z', 'list of values': 'U', 'list of key components': 'U',
    'record number': 'L', 'string': 'S', 'address': 'S', 'recipient': 'S', 'view name': 'S', 'trigger name': 'S',
    'mark name': 'S', 'index name': 'S', 'file list': 'S', 'name': 'S', 'value of a text kind': 'S',
    'value by address': 'A', 'code value': 'A', 'query object': '0x98', 'named object': '0x9d',
    'connection object': '0x9d', 'extra object': '0x8d', 'object': '0x8d', 'real': 'X',
    'record object': 'O1', 'record (Enregistrement)': 'O1', 'record item object': 'O2',
    'full-text index object': 'O5', 'semantic index object': 'O23', 'element name': 'N0',
}
RESULTS = {
    'boolean': 'B', 'integer': 'I', '8-byte integer': 'L', 'string': 'S', 'no value': '-', 'no result': '-',
    'value of any type': 'V', 'value': 'V', 'binary value': 'Y', 'buffer': 'H', 'real': 'X', 'array': 'A10',
    'array of texts': 'A10', 'two values': '0x4b', 'same': None, 'system integer': '0xe', 'memo': 'M',
}


def letter(phrase):
    phrase = phrase.strip().strip('`')
    flags = 0
    for m in re.finditer(r'\(flags? (0x[0-9a-f]+)\)', phrase):
        flags |= int(m.group(1), 16)
    phrase = re.sub(r'\s*\(flags? 0x[0-9a-f]+\)', '', phrase).strip()
    m = re.fullmatch(r'(?:table name|element name|integer) \((?:element )?(?:name )?kind (0x[0-9a-f]+)\)', phrase)
    m = m or re.fullmatch(r'element name (?:of )?kind (0x[0-9a-f]+)', phrase)
    m = m or re.fullmatch(r'(?:element name|integer) \(element name kind (0x[0-9a-f]+)\)', phrase)
    if m:
        return word(0x84 | int(m.group(1), 16) << 16 | flags)
    m = re.fullmatch(r'(?:name|object reference|description value) \(kind (0x[0-9a-f]+)\)', phrase)
    m = m or re.fullmatch(r'name of kind (0x[0-9a-f]+)', phrase)
    if m:
        return word(int(m.group(1), 16) | flags)
    m = re.fullmatch(r'interface object \(kind (0x[0-9a-f]+)\)', phrase)
    if m:
        return word(0x7c | int(m.group(1), 16) << 16 | flags)
    m = re.fullmatch(r'object of another module \(index (\d+)\)', phrase)
    if m:
        return word(0x8d | int(m.group(1)) << 16 | flags)
    m = re.fullmatch(r'`?([^`]+)`?(?: object)?', phrase)
    if m and m.group(1) in OBJECTS:
        return with_flags(f'O{OBJECTS[m.group(1)]}', flags)
    if phrase in ARGUMENTS:
        return with_flags(ARGUMENTS[phrase], flags)
    return None


def word(code):
    return f'0x{code:x}'


def with_flags(letters, flags):
    if not flags:
        return letters
    if flags == 0x8000:
        return letters + '^'
    return letters + f'+{flags:x}'


def result_of(phrase):
    phrase = phrase.strip().strip('`')
    phrase = re.sub(r'\s*\((?:no stub|a second identical overload|overload \d+)\)$', '', phrase)
    phrase = re.sub(r' object$', '', phrase).strip('`')
    if phrase in RESULTS:
        return RESULTS[phrase]
    m = re.fullmatch(r'name \(kind (0x[0-9a-f]+)\)', phrase)
    if m:
        return m.group(1)
    m = re.fullmatch(r'array of `?([^`]+)`?', phrase)
    if m and m.group(1) in ARRAYS:
        return f'A{ARRAYS[m.group(1)]}'
    m = re.fullmatch(r'object `?([^`]+)`?', phrase)
    if m and m.group(1) in OBJECTS:
        return f'O{OBJECTS[m.group(1)]}'
    if phrase in OBJECTS:
        return f'O{OBJECTS[phrase]}'
    if phrase.startswith('value (code 0x49'):
        return '0x49'
    return None


def split_top(text, separator=';'):
    parts, depth, current = [], 0, ''
    for c in text:
        depth += c in '(['
        depth -= c in ')]'
        if c == separator and depth == 0:
            parts.append(current)
            current = ''
        else:
            current += c
    parts.append(current)
    return [p.strip() for p in parts if p.strip()]


VARIADIC = re.compile(r'^(?:then )?(?:any number of (?:further )?values|further values\.\.\.)$')


def parse_arguments(text):
    """Letters of one argument list, with '+80' for a variadic tail; None when
    a phrase is not understood."""
    letters = []
    for phrase in split_top(text, ','):
        phrase = re.sub(r'^then ', '', phrase)
        if VARIADIC.match(phrase) or phrase in ('then any number of values', 'any number of further values'):
            letters.append('+0x80')
            continue
        if phrase == 'no argument':
            continue
        code = letter(phrase)
        if code is None:
            return None
        letters.append(code)
    return letters


def form(part):
    """(arguments, result or None) of "(arguments) -> result", or None."""
    if not part.startswith('('):
        return None
    depth = 0
    for i, c in enumerate(part):
        depth += (c == '(') - (c == ')')
        if depth == 0:
            rest = part[i + 1:].strip()
            if rest and not rest.startswith('->'):
                return None
            return part[1:i], rest[2:].strip() if rest else None
    return None


def parse_overloads(text, previous_rows):
    """The overloads of one cell: [(letters, result, stub)] or None."""
    text = re.sub(r'\s*\(see Algorithms\)', '', text)
    m = re.fullmatch(r'same (?:\w+ )?overloads (?:and stubs )?as function (\d+)', text)
    if m:
        return previous_rows.get(int(m.group(1)))
    overloads, base = [], None
    for part in split_top(text):
        m = re.fullmatch(r'the same (?:\w+ )?forms(?: -> (.*))?', part)
        if m and previous_rows.get('last'):
            overloads += previous_rows['last']
            continue
        stub = '(no stub)' not in part
        part = part.replace(' (no stub)', '').replace(' (a second identical overload)', '')
        part = re.sub(r' \(overload \d+\)$', '', part)
        m = re.fullmatch(r'the same (?:with a|\+) progress gauge', part)
        if m and base:
            overloads.append((base[0] + ['J'], base[1], True))
            continue
        m = re.fullmatch(r'the same((?: \+ [^+]+)+)', part)
        if m and base:
            extra = [letter(p) for p in m.group(1).split(' + ') if p.strip()]
            if None in extra:
                return None
            overloads.append((base[0] + extra, base[1], True))
            continue
        m = form(part)
        if not m:
            return None
        letters = parse_arguments(m[0])
        result = result_of(m[1]) if m[1] else '-'
        if result is None and base and m[1] == 'same':
            result = base[1]
        if letters is None or result is None:
            return None
        base = (letters, result)
        overloads.append((letters, result, stub))
    return overloads


def numbers_of(cell):
    m = re.fullmatch(r'(?:functions? )?([\d, to and]+)', cell.replace(' (overload 4)', ''))
    if not m:
        return None
    numbers = []
    for part in re.split(r',\s*|\s+and\s+', m.group(1)):
        r = re.fullmatch(r'(\d+) to (\d+)', part.strip())
        if r:
            numbers += range(int(r.group(1)), int(r.group(2)) + 1)
        elif part.strip().isdigit():
            numbers.append(int(part))
    return numbers


def rows(path):
    """(numbers, overload cell) of every function table row, continuation
    rows joined to the row above."""
    lines = open(path, encoding='utf-8').read().split('\n')
    found, header = [], None
    for i, line in enumerate(lines):
        if not line.startswith('|'):
            header = None
            continue
        cells = [c.strip() for c in line.strip().strip('|').split('|')]
        if header is None:
            header = cells
            continue
        if cells[0].startswith('---') or header[0] != 'Function' or not header[1].startswith(('Overloads',
                                                                                            'Signature')):
            continue
        if not cells[0] and found:
            found[-1] = (found[-1][0], found[-1][1] + '; ' + cells[1])
            continue
        numbers = numbers_of(cells[0])
        if numbers:
            found.append((numbers, cells[1]))
    return found


def main():
    functions, todo, previous = {}, {}, {}
    for numbers, cell in rows(sys.argv[1]):
        overloads = parse_overloads(cell, previous)
        for n in numbers:
            if overloads is None:
                todo.setdefault(n, []).append(cell)
            else:
                functions.setdefault(n, []).extend(overloads)
                previous[n] = overloads
        if overloads is not None:
            previous['last'] = overloads
    for n in sorted(set(functions) | set(todo)):
        overloads = functions.get(n, [])
        result = overloads[0][1] if overloads else 'B'
        print(f'function {n} {result} 0x{FLAGS:x}')
        for text in todo.get(n, []):
            print(f'  # TODO {text}')
        for letters, own, stub in overloads:
            head = ' '.join(letters)
            arrow = f' -> {own}' if own != result else ''
            print(f'  plain {head}{arrow}'.rstrip() + ('' if stub else ' : -'))
    total = sum(len(v) for v in functions.values())
    print(f'# {len(functions)} functions read, {total} overloads, {len(todo)} to finish', file=sys.stderr)


if __name__ == '__main__':
    main()
