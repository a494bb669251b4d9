// How the archive's directory walks take one name of a directory they read:
// a regular file, also through a symbolic link; a sub-directory, never
// through a link (a link could lead out of the tree or around in a loop);
// anything else is left out (reading a pipe or a device would block).
#pragma once

enum class EGenreEntree { Ignore, Fichier, Repertoire };

// The name is one entry of the open directory nDescripteur; "." and ".."
// are ignored.
EGenreEntree eGenreEntree(int nDescripteur, const char* pszNom);
