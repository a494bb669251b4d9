"""Runs calls of the mathematics component through the host's batch mode and
reads the result lines back; shared by the comparison scripts.

A script exits 0 when every value agrees, 1 with the disagreements listed,
and 77 when a module it compares with is missing (the test then skips)."""
import importlib
import os
import subprocess
import sys

SKIP = 77


def need(*modules):
    """The modules, or exit 77 naming the first missing one."""
    found = []
    for name in modules:
        try:
            found.append(importlib.import_module(name))
        except ImportError:
            print(f'missing Python module {name}')
            sys.exit(SKIP)
    return found


def host():
    folder = os.environ.get('ZV_BIN_DIR') or os.path.join(os.path.dirname(__file__), '..', '..', 'build', 'bin')
    return os.path.join(folder, 'zvhost')


class Result:
    def __init__(self, line):
        parts = line.rstrip('\n').split('\t', 2)
        if parts[0] == '!':
            raise SystemExit(f'the host refused a call: {line}')
        self.error = int(parts[0])
        self.kind = parts[1]
        self.text = parts[2] if len(parts) > 2 else ''

    def real(self):
        return float(self.text)

    def __repr__(self):
        return f'{self.error} {self.kind} {self.text}'


def run(lines, timeout=600):
    """One result per call line, in order."""
    done = subprocess.run([host(), 'batch', 'zvmat64.so'], input='\n'.join(lines) + '\n', capture_output=True,
                          text=True, timeout=timeout)
    results = [Result(line) for line in done.stdout.splitlines()]
    if len(results) != len(lines):
        raise SystemExit(f'{len(lines)} calls, {len(results)} results; {done.stderr}')
    return results


def text(s):
    """A text argument, quoted so that it may hold spaces."""
    return f'"t:{s}"'


def real(x):
    return f'r:{x!r}'


class Report:
    """Collects disagreements; ends the script with the right status."""

    def __init__(self, name):
        self.name, self.checked, self.failures = name, 0, []

    def check(self, ok, what):
        self.checked += 1
        if not ok:
            self.failures.append(what)

    def finish(self):
        for f in self.failures[:50]:
            print('MISMATCH', f)
        print(f'{self.name}: {self.checked} values compared, {len(self.failures)} differ')
        sys.exit(1 if self.failures else 0)
