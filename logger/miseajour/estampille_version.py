#!/usr/bin/env python3
"""Stamps the internal version into a kqlogger64 executable file.

usage: estampille_version.py <executable> <version>

The version (at most 11 characters) becomes the comparable version that the
program reports; it is written after a 3-character prefix into the 14-character
wide field that follows the marker "VersionVI: ", padded with blanks.
"""
import sys

MARQUEUR = "VersionVI: ".encode("utf-32-le")


def main():
    chemin, version = sys.argv[1], sys.argv[2]
    if len(version) > 11:
        sys.exit("version longer than 11 characters")
    donnees = bytearray(open(chemin, "rb").read())
    n = donnees.find(MARQUEUR)
    if n < 0 or donnees.find(MARQUEUR, n + 1) >= 0:
        sys.exit("marker not found exactly once")
    champ = ("VI " + version.ljust(11)).encode("utf-32-le")
    debut = n + len(MARQUEUR)
    donnees[debut:debut + len(champ)] = champ
    open(chemin, "wb").write(donnees)


if __name__ == "__main__":
    main()
