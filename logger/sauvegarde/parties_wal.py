#!/usr/bin/env python3
"""Write-ahead-log parts for the differential backup's tests, and the
records the backup must keep from them, in the record form it writes.

    parties_wal.py make <wal dir> <expected.json> <first number> <version>...
        writes part_<n>.jvl for each version (1, 2, 3, 8, ...) and the
        expected entry bytes, hex, by entry name
    parties_wal.py verify <backup.jvb> <expected.json> <description name>
        checks the archive: one entry per part with exactly those bytes, in
        order, then the description; prints OK

The records concern the files of the source "Base;-Base\\Old": names under
Base pass, under Base\\Old or elsewhere they do not.
"""
import json
import struct
import sys
import zipfile

NAME_IN, NAME_OLD, NAME_OUT = 'Base\\a.fic', 'Base\\Old\\b.fic', 'Other\\c.fic'


def v2_header(length, fixed, kind):
    return struct.pack('<BQHB', 107, length, fixed, kind)


class Part:
    def __init__(self, version):
        self.version = version
        self.data = bytearray()
        self.out = bytearray()
        head = struct.pack('<III', 24, version, 0xABCD) + b'\x00' * 12
        self.data += head
        self.out += struct.pack('<III', 24, 2 if version >= 3 else version, 0xABCD)

    # Version 1 and 2 records.
    def v2(self, kind, body, kept, fixed=None):
        rec = v2_header(12 + len(body), fixed if fixed is not None else 12 + len(body), kind) + body
        self.data += rec
        if kept:
            self.out += rec

    def v2_declaration(self, ident, name, kept):
        body = struct.pack('<I', ident) + b'\x11' * 20 + struct.pack('<I', 0) + name.encode() + b'\x00'
        self.v2(1, body, kept)

    # Version 3 and later records: 20-byte header, a prefix of 4 bytes.
    def v3(self, kind, content, written=b''):
        prefix = b'PPPP'
        length = 20 + len(prefix) + len(content)
        self.data += struct.pack('<BQH6sBH', 108, length, 20, b'\x00' * 6, kind, len(prefix)) + prefix + content
        self.out += written


def name(s):
    return s.encode() + b'\x00'


def make_v2(version):
    p = Part(version)
    p.v2(5, struct.pack('<I', 1) + b'early', False)  # before its declaration
    p.v2_declaration(1, NAME_IN, True)
    p.v2_declaration(2, NAME_OUT, False)
    p.v2_declaration(3, NAME_OLD, False)
    p.v2(5, struct.pack('<I', 1) + b'op on a', True)
    p.v2(9, struct.pack('<I', 2) + b'op on c', False)
    p.v2(16, struct.pack('<I', 4) + b'undeclared', False)
    p.v2(12, name('Base\\x.ndx') + b'tail', True, fixed=12 + len(name('Base\\x.ndx')))
    p.v2(14, struct.pack('<I', 4) + b'....' + name('Other\\y') + b'tail', False, fixed=16 + 4 + len(name('Other\\y')))
    p.v2(3, b'always kept', True)
    p.v2(20, b'kept too', True)
    return p


def make_v3(version):
    p = Part(version)
    flag = 1 if version >= 8 else 0
    extra = b'\xEE' * 16 if flag else b''

    def declaration(ident, text, kept):
        data = b'DATA'
        content = struct.pack('<II', ident, 77) + b'\x22' * 16 + name(text) + struct.pack('<I', len(data)) + data
        if version >= 8:
            content += struct.pack('<I', 3) + b'skp' + bytes([flag])
        n = len(name(text))
        out = (v2_header(40 + len(data) + n, 12, 1) + struct.pack('<I', ident) + b'\x22' * 16 +
               struct.pack('<II', 77, len(data)) + data + name(text)) if kept else b''
        p.v3(1, content, out)

    p.v3(5, struct.pack('<IQQ', 1, 5, 6))  # before its declaration: dropped
    declaration(1, NAME_IN, True)
    declaration(2, NAME_OUT, False)
    declaration(3, NAME_OLD, False)
    text = name('a text')
    p.v3(2, struct.pack('<Q', 0x100000007) + text,
         v2_header(len(text) + 16, len(text) + 16, 2) + struct.pack('<I', 7) + text)
    p.v3(79, struct.pack('<Q', 9) + b'8 bytes!' + text,
         v2_header(len(text) + 16, len(text) + 16, 23) + struct.pack('<I', 9) + text)
    p.v3(3, struct.pack('<QI', 0x200000003, 4), v2_header(20, 12, 3) + struct.pack('<II', 3, 4))
    p.v3(4, struct.pack('<Q', 8), v2_header(20, 12, 4) + struct.pack('<II', 8, 0))
    p.v3(5, struct.pack('<IQQ', 1, 0x500000010, 11), v2_header(28, 28, 5) + struct.pack('<IIQ', 1, 16, 11))
    p.v3(7, struct.pack('<IQQ', 2, 1, 2))
    p.v3(8, struct.pack('<IQQ', 1, 3, 4), v2_header(28, 28, 6) + struct.pack('<IIQ', 1, 3, 4))
    # Record operation, odd type: a presence bitmap.
    items = (struct.pack('<HBBH', 1, 5, 4, 1) + b'VAL4' + extra +
             struct.pack('<HBBH', 2, 2, 0, 1) + struct.pack('<H', 3) + b'abc' +
             struct.pack('<HBBH', 3, 5, 2, 2) + b'dropdrop')
    p.v3(9, struct.pack('<IQQQH', 1, 0x900000021, 22, 1000, 3) + items,
         v2_header(1000 + 32 + 1, 32, 7) + struct.pack('<IIQI', 1, 0x21, 22, 3) +
         struct.pack('<II', 1, 4) + b'VAL4' + extra + struct.pack('<IQ', 2, 15) + b'abc' + b'\x80')
    # Even type with a key and what follows each item.
    key = b'k' * 18 + struct.pack('<B', 5) + b'xx' + b'KEY4'
    items = (struct.pack('<H', 1) + b's' * 16 + struct.pack('<BBH', 7, 1, 1) + b'EIGHTBYT' + extra + b'z' * 32 +
             struct.pack('<H', 2) + b's' * 16 + struct.pack('<BBH', 4, 0, 2) + b'AB' + (b'\xEE' * 16 if flag else b'') +
             b'CD')
    p.v3(12, struct.pack('<IQQQHH', 1, 1, 2, 500, 2, 9) + key + items,
         v2_header(500 + 32, 32, 8) + struct.pack('<IIQI', 1, 1, 2, 9) +
         struct.pack('<II', 1, 8) + b'EIGHTBYT' + extra + struct.pack('<III', 2, 1, 1) + b'AB' +
         (b'\xEE' * 16 if flag else b''))
    p.v3(10, struct.pack('<IQQQHH', 3, 1, 2, 3, 0, 0))  # undeclared file
    p.v3(17, struct.pack('<II', 1, 0) + struct.pack('<I', 2) + b'DD' + struct.pack('<I', 3) + b'EEE' +
         struct.pack('<I', 1) + b'F',
         v2_header(2 + 3 + 1 + 28, 28, 11) + struct.pack('<IIII', 1, 1, 3, 2) + b'EEE' + b'DD' + b'F')
    n = name('Base\\n.fic')
    p.v3(19, n + struct.pack('<Q', 3) + b'xyz', v2_header(3 + len(n) + 12, len(n) + 12, 12) + n + b'xyz')
    p.v3(20, name('Other\\n.fic') + struct.pack('<Q', 3) + b'x' * 60 + b'a\x00b\x00xyz')
    m = name('Base\\m.fic')
    p.v3(21, struct.pack('<I', 2) + b'BB' + m + struct.pack('<I', 2) + b'ZZ',
         v2_header(2 + 2 + len(m) + 16, 2 + len(m) + 16, 14) + struct.pack('<I', 2) + b'BB' + m + b'ZZ')
    p.v3(22, struct.pack('<I', 1), v2_header(16, 16, 15) + struct.pack('<I', 1))
    p.v3(23, struct.pack('<III', 1, 5, 6), v2_header(24, 24, 16) + struct.pack('<III', 1, 5, 6))
    q = name('Base\\q')
    p.v3(28, q + struct.pack('<I', 42), v2_header(len(q) + 16, len(q) + 16, 17) + struct.pack('<I', 42) + q)
    p.v3(29, name(NAME_OLD) + struct.pack('<I', 1))
    b = name('Base')
    p.v3(30, b + b'rest', v2_header(len(b) + 4 + 12, 12, 19) + b + b'rest')
    p.v3(31, name('Other') + b'rest')
    z = name('Base\\z')
    p.v3(61, z, v2_header(len(z) + 12, len(z) + 12, 22) + z)
    p.v3(99, b'unknown type')
    return p


def main():
    if sys.argv[1] == 'make':
        wal, expected, first = sys.argv[2], sys.argv[3], int(sys.argv[4])
        entries = {}
        for i, version in enumerate(map(int, sys.argv[5:])):
            p = make_v2(version) if version <= 2 else make_v3(version)
            n = first + i
            with open(f'{wal}/part_{n}.jvl', 'wb') as f:
                f.write(p.data)
            entries[f'part_{n}.jvl'] = p.out.hex()
        with open(expected, 'w') as f:
            json.dump(entries, f)
    else:
        jvb, expected, description = sys.argv[2], sys.argv[3], sys.argv[4]
        entries = json.load(open(expected))
        z = zipfile.ZipFile(jvb)
        names = z.namelist()
        assert names == list(entries) + [description], names
        for entry, data in entries.items():
            got = z.read(entry).hex()
            assert got == data, f'{entry}:\n got  {got}\n want {data}'
        print('OK')


if __name__ == '__main__':
    main()
