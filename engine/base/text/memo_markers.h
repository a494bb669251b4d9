// Binary memo markers in SQL text, such as {ZVMemoBinaire('C:\a.jpg')} or
// {ZVMemoBinaire('Customer.Photo','Champ')}: found by a small tokenizer with
// pattern matching, listed in a table, and replaced by parameter
// placeholders. A table is used by one thread at a time.
#pragma once

#include <cstdint>

class CTString;

inline constexpr int32_t kMarqueursMax = 256;

// Kinds of a marker: the content of a file or of an item, bound as binary
// data or as text.
enum : int32_t { kMemoFichierBinaire = 0, kMemoRubriqueBinaire = 1, kMemoFichierTexte = 2, kMemoRubriqueTexte = 3 };

struct stMARQUEUR {
  int32_t nType;
  int32_t nDebut;     // in characters, from the start of the statement
  int32_t nLongueur;  // in characters
  wchar_t* pszNom;    // owned by the table
};

struct stTableMarqueurs {
  uint32_t nReserve;
  uint32_t nNombre;
  stMARQUEUR astMarqueurs[kMarqueursMax];
};

// A zeroed table, or null when memory is short.
stTableMarqueurs* pAlloueTableMarqueurs();
void LibereTableMarqueurs(stTableMarqueurs* pTable);
// Lists the markers of the text; answers their number, or -1 when the text
// holds more markers than the table can list (the first ones are listed) or
// a name could not be copied: the statement must not be run with a marker
// left in it.
int32_t nAnalyseMarqueursMemo(stTableMarqueurs* pTable, const wchar_t* pszTexte);
// Entry i: its kind, its name (cut to the buffer, always terminated) and,
// when asked, its place. False when i is not below the count.
bool bLitMarqueur(const stTableMarqueurs* pTable, int32_t i, wchar_t* pszNom, int32_t nTailleNom, int32_t* pnType,
                  int32_t* pnDebut, int32_t* pnLongueur);
// Replaces marker i of the statement (a buffer of nCapacite characters) by
// the replacement and moves the later entries. False when i is not below the
// count, the entry does not lie in the text, or the result would not fit.
bool bRemplaceMarqueur(stTableMarqueurs* pTable, wchar_t* pszTexte, int32_t i, const wchar_t* pszRemplacement,
                       int32_t nCapacite);
// Appends an entry with a copy of the name; false when the table is full or
// the copy could not be made.
bool AjouteMarqueur(stTableMarqueurs* pTable, int32_t nDebut, int32_t nFin, const wchar_t* pszNom, int32_t nType);
// The characters [nDebut, nFin) of the text; false when the range is not in it.
bool bExtraitTexte(const wchar_t* pszTexte, int32_t nDebut, int32_t nFin, CTString& sSortie);

// Token kinds of the tokenizer.
enum : int32_t {
  kJetonAutre = 0,
  kJetonMotCle = 1,
  kJetonParentheseOuvrante = 2,
  kJetonParentheseFermante = 3,
  kJetonAccoladeOuvrante = 4,
  kJetonAccoladeFermante = 5,
  kJetonNombre = 6,
  kJetonChaine = 7,
  kJetonVirgule = 8,
};

struct stMOTIFJETONS {
  const int32_t* pnTypes;
  int32_t nTypes;
};

// Callbacks of the tokenizer; bounds are [start, end) in characters.
struct stRAPPELSJETONS {
  // May give a kind to a word (leave *pnType at -1 for none); false stops.
  bool (*pfnClasse)(void* pContexte, const wchar_t* pszTexte, int32_t nDebut, int32_t nFin, int32_t* pnType);
  // Each token; false stops.
  bool (*pfnJeton)(void* pContexte, const wchar_t* pszTexte, int32_t nDebut, int32_t nFin, int32_t nType);
  // A token that a pattern expects next; false makes the pattern start over.
  bool (*pfnCorrespondance)(void* pContexte, const wchar_t* pszTexte, int32_t nDebut, int32_t nFin, int32_t nType,
                            int32_t nMotif, int32_t nIndice);
  // After each token: a completed pattern (its number) or the token (-1);
  // bEnCours tells whether a pattern is still part-way. False stops.
  bool (*pfnAcheve)(void* pContexte, int32_t nDebut, int32_t nFin, int32_t nMotif, bool bEnCours);
};

// Scans the text (at most 10 patterns are used); true at the end of the
// text, false when a callback stopped the scan or it made no progress.
bool bParcourtJetons(void* pContexte, const wchar_t* pszTexte, const stMOTIFJETONS* pMotifs, int32_t nMotifs,
                     const stRAPPELSJETONS& stRappels);
