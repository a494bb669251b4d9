// Telling the type and version of a file from its header without opening it
// as a table: the 20-byte binary header (docs/binary_file_header.md) or the
// text header of text files (docs/text_file_header.md). A file that has
// neither is answered as such, never as an error; system errors (a missing
// or unreadable file) are thrown as the engine's error.
#pragma once

#include <cstdint>

#include "base/string/tstring.h"

class IXStream;

inline constexpr uint32_t kTypeIndex = 0x70002;
inline constexpr uint32_t kTypeIndexTexte = 0x70006;

// Probe answers.
inline constexpr int32_t kSansEnteteBinaire = 1;
inline constexpr int32_t kEnteteBinaire = 2;

// Kinds of header found.
inline constexpr int32_t kGenreEnteteBinaire = 1;
inline constexpr int32_t kGenreEnteteTexte = 2;

struct stDESCRIPTIONFICHIER {
  uint32_t nType;
  uint16_t nVersionMineure;
  uint8_t nVersionMajeure;
  int32_t nGenre;
  int32_t nOption;  // bit 9 of the header's options
};

struct stDESCRIPTIONTEXTE {
  CTString sNom;
  CTString sDescription;
  uint32_t nType = 0;
  uint32_t nSousType = 0;
  uint16_t nVersionMineure = 0;
  uint8_t nVersionMajeure = 0;
  int32_t nOption = 0;
};

// Opens the path on the stream when it is not open. kEnteteBinaire when the
// first 20 bytes hold the signature (an index header of an "ftx" file is
// reported as kTypeIndexTexte), else kSansEnteteBinaire.
int32_t nSondeEnteteFichier(uint8_t abEntete[20], IXStream& clFlux, const wchar_t* pszChemin);
// The file's description from whichever header it has; false (description
// zeroed) when it has none.
bool bLitDescriptionFichier(stDESCRIPTIONFICHIER& stDescription, IXStream& clFlux, const wchar_t* pszChemin);
// Parses the text header at the start of the file; false when it is not a
// well-formed one.
bool bLitEnteteTexte(stDESCRIPTIONTEXTE& stDescription, IXStream& clFlux, const wchar_t* pszChemin);
// The file's type, 0 when it has no header.
uint32_t nGetTypeFichier(const wchar_t* pszChemin);
