#!/usr/bin/env python3
"""Lists, for every error number of a component's errors file, the sentences
of a set of documents that mention it: the working aid for writing the
component's message texts (not run by the build).

    find_error_uses.py <errors file> <document>... [--width N]

A sentence is a table row, a list item or a prose sentence. Sentences that
enumerate many numbers (tables of levels or of numbering) tell nothing about
one error and are left out; runs "a-b" count as mentions of their ends only.
"""
import argparse
import re

NUMBER = re.compile(r'(?<![\d.-])(\d{5,6})(?![\d])')
SENTENCE_END = re.compile(r'(?<=[.;:])\s+(?=[A-Z"(`])')


def table_numbers(path):
    numbers = []
    with open(path, encoding='utf-8') as f:
        for line in f:
            words = line.split('#')[0].split()
            if len(words) >= 3 and words[0] == 'error':
                n = int(words[1])
                if n not in numbers:
                    numbers.append(n)
    return numbers


def sentences(path):
    with open(path, encoding='utf-8') as f:
        for line_number, line in enumerate(f, 1):
            line = line.strip()
            if not line:
                continue
            parts = [line] if line.startswith('|') else SENTENCE_END.split(line)
            for part in parts:
                yield line_number, part


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('errors')
    parser.add_argument('documents', nargs='+')
    parser.add_argument('--width', type=int, default=400)
    parser.add_argument('--max-numbers', type=int, default=12,
                        help='sentences naming more distinct numbers are lists')
    args = parser.parse_args()
    wanted = table_numbers(args.errors)
    known = set(wanted)
    uses = {n: [] for n in wanted}
    for path in args.documents:
        name = path.rsplit('/', 1)[-1]
        for line_number, text in sentences(path):
            found = {int(m) for m in NUMBER.findall(text)} & known
            if not found or len(found) > args.max_numbers:
                continue
            for n in found:
                i = text.find(str(n))
                start = max(0, i - args.width // 2)
                uses[n].append(f'{name}:{line_number}: {text[start:start + args.width]}')
    for n in wanted:
        print(f'== {n}')
        seen = set()
        for use in uses[n]:
            key = use.split(': ', 1)[1]
            if key not in seen:
                seen.add(key)
                print('  ' + use)


if __name__ == '__main__':
    main()
