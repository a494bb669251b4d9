// File keys from table passwords: the 32-byte password buffer that the data
// file checks and derives its record key from. A password whose characters
// all exist in code page 1252 is taken as those 8-bit bytes, any other as
// UTF-16 units. AES kinds hash the bytes (SHA-1 for kind 4, SHA-256 for 5
// and 6); the other kinds case-fold the text (unless the table is
// "DEFFIC") and run the home-made cipher's key set-up.
//
// Contract: no state; every clear copy of a password made here is zeroed
// before its storage is given back.
#pragma once

#include <cstddef>
#include <cstdint>

// Which UTF-16 units of a wide password are hashed: all of them, or all but
// the last (the form files were once written with; kept so that they open).
enum class eUnitesMotDePasse { Toutes, SaufDerniere };

// The table name takes part only through the "DEFFIC" rule; null when no
// context names the table.
void CalculeCleMotDePasseA(const wchar_t* pszNomTable, uint8_t abCle[32], const char* pszTexte, int32_t nCryptage);
void CalculeCleMotDePasseW(const wchar_t* pszNomTable, uint8_t abCle[32], const wchar_t* pszTexte,
                           int32_t nCryptage, eUnitesMotDePasse eUnites = eUnitesMotDePasse::Toutes);
// Chooses the form (8-bit when the text survives a round trip through code
// page 1252) and computes; bMinuscules folds the text to lower case first.
// An empty or null password gives 32 zero bytes. Answers whether the wide
// form was used.
bool CalculeCleFichier(const wchar_t* pszNomTable, uint8_t abCle[32], const wchar_t* pszMotDePasse,
                       int32_t nCryptage, bool bMinuscules = false,
                       eUnitesMotDePasse eUnites = eUnitesMotDePasse::Toutes);
// Zeroes memory in a way the compiler keeps.
void EffaceSecret(void* p, size_t n);
