#!/usr/bin/env python3
"""Prints, for the key-bound tests, prefixes of date-time key texts
(YYYYMMDDHHMMSSmmm) and the exclusive upper bound of the date-times that
start with each: the first date-time, found by walking Python's calendar
forward from the prefix's first date-time, whose key no longer starts with
the prefix. One line per prefix: the prefix and the bound's 17 digits, or
"-" when no date-time up to 9999-12-31 23:59:59.999 follows.
"""
import datetime
import random
import sys

ONE_DAY = datetime.timedelta(days=1)
# Smallest change of the last field of a prefix of 7 to 17 digits.
STEPS = {7: ONE_DAY, 8: ONE_DAY,
         9: datetime.timedelta(hours=1), 10: datetime.timedelta(hours=1),
         11: datetime.timedelta(minutes=1), 12: datetime.timedelta(minutes=1),
         13: datetime.timedelta(seconds=1), 14: datetime.timedelta(seconds=1),
         15: datetime.timedelta(milliseconds=100), 16: datetime.timedelta(milliseconds=10),
         17: datetime.timedelta(milliseconds=1)}


def key(t):
    return "%04d%02d%02d%02d%02d%02d%03d" % (t.year, t.month, t.day, t.hour, t.minute, t.second,
                                             t.microsecond // 1000)


def first_with_prefix(prefix):
    digits = prefix + "0" * (17 - len(prefix))
    month = max(int(digits[4:6]), 1)
    day = max(int(digits[6:8]), 1)
    return datetime.datetime(max(int(digits[0:4]), 1), month, day, int(digits[8:10]), int(digits[10:12]),
                             int(digits[12:14]), int(digits[14:17]) * 1000)


def step(t, length):
    """The next date-time at which a digit of the prefix's last field can
    change, or None past the end of the calendar."""
    try:
        if length <= 4:
            return datetime.datetime(t.year + 1, 1, 1)
        if length <= 6:
            return datetime.datetime(t.year + (t.month == 12), t.month % 12 + 1, 1)
        return t + STEPS[length]
    except (ValueError, OverflowError):
        return None


def bound(prefix):
    t = first_with_prefix(prefix)
    while t is not None and key(t)[:len(prefix)] <= prefix:
        t = step(t, len(prefix))
    return "-" if t is None else key(t)


def sample_keys():
    keys = set()
    hour = datetime.timedelta(hours=1)
    for start, end in ((datetime.datetime(2023, 12, 1), datetime.datetime(2025, 1, 1)),
                       (datetime.datetime(2023, 2, 1), datetime.datetime(2023, 3, 2)),
                       (datetime.datetime(1900, 2, 25), datetime.datetime(1900, 3, 2)),
                       (datetime.datetime(2000, 2, 25), datetime.datetime(2000, 3, 2)),
                       (datetime.datetime(9999, 12, 29), datetime.datetime(9999, 12, 31, 23))):
        t = start
        while True:
            keys.add(key(t))
            if t >= end:
                break
            t += hour
    keys.add(key(datetime.datetime(9999, 12, 31, 23, 59, 59, 999000)))
    rng = random.Random(2116)
    for _ in range(1500):
        t = datetime.datetime(1, 1, 1) + datetime.timedelta(days=rng.randrange(3652059),
                                                            milliseconds=rng.randrange(86400000))
        keys.add(key(t))
    return keys


def main():
    prefixes = set()
    for k in sample_keys():
        for length in range(1, 18):
            prefixes.add(k[:length])
    prefixes.discard("0000")
    prefixes = sorted(p for p in prefixes if not p.startswith("0000"))
    sys.stdout.write("".join("%s %s\n" % (p, bound(p)) for p in prefixes))


if __name__ == "__main__":
    main()
