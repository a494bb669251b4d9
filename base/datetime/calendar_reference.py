#!/usr/bin/env python3
"""Prints an independent calendar for the date-time tests, one day a line:

    year month day day_number weekday iso_year iso_week iso_weekday julian_day

for every day from 1800-01-01 to 2200-12-31 (the proleptic Gregorian calendar
of Python's datetime). Day numbers count from 1800-01-01 = 1; weekday 0 is
Sunday.
"""
import datetime
import sys

FIRST = datetime.date(1800, 1, 1)
LAST = datetime.date(2200, 12, 31)
# Julian day number of the proleptic ordinal 0.
JULIAN_DAY_OF_ORDINAL_0 = 1721425


def main():
    out = []
    day = FIRST
    one = datetime.timedelta(days=1)
    while day <= LAST:
        iso = day.isocalendar()
        out.append("%d %d %d %d %d %d %d %d %d" % (
            day.year, day.month, day.day, day.toordinal() - FIRST.toordinal() + 1,
            day.isoweekday() % 7, iso[0], iso[1], iso[2], day.toordinal() + JULIAN_DAY_OF_ORDINAL_0))
        day += one
    sys.stdout.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
