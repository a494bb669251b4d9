// Small engine operations shared by many of its parts: the main-directory
// marker in paths, directory path normalisation, the old table signature,
// 8-bit text checks and fix-ups, open-option mappings, byte counters and the
// random wait of retry loops. All are safe from any thread as long as their
// arguments are not shared.
#pragma once

#include <cstdint>

class CXError;

inline constexpr int32_t kCapaciteChemin = 261;  // 260 characters and the terminator

// Writes into pszResultat (kCapaciteChemin characters) the path with every
// "<MAIN_KQ_DIR>" (case counting) replaced by the main directory: white space
// trimmed, '\' made '/', no trailing separator, "." when empty. False, with
// an empty result, when the main directory or the result would not fit:
// a path cut short would name another file.
bool RemplaceRepertoirePrincipal(const wchar_t* pszRepertoirePrincipal, const wchar_t* pszChemin,
                                 wchar_t* pszResultat);

// The source (at most nCapacite - 1 characters) without trailing spaces and,
// unless it is "/", with '/' separators and no trailing separator.
void NormaliseCheminRepertoire(wchar_t* pszDestination, int32_t nCapacite, const wchar_t* pszSource);

// True when the file begins with 'R' or '*', '0' or '1', two bytes, '!'; any
// failure to read five bytes gives false.
bool bSignatureAncienFormat(const wchar_t* pszChemin);

// Replaces, in place, the OEM bytes of lower-case accented letters by their
// Latin-1 bytes.
void CorrigeAccentsOEM(uint8_t* pOctets, int32_t nLongueur);

// True when the bytes read as UTF-8 (overlong forms not checked) and hold at
// least one byte of 0x80 or above; with bStrict, a sequence cut at the end
// also answers false.
bool bTexteUTF8(const uint8_t* pOctets, int32_t nLongueur, bool bStrict);

// Open-option bits of a table's encryption mode.
void AjouteOptionsCryptage(int32_t nMode, int32_t nDrapeau, uint32_t& nOptions);
// Snapshot options from table open options.
uint32_t nOptionsInstantane(uint32_t nOptions);
// True for the remote-operation errors whose level the context lowers to 2.
bool bErreurNumeroReclasse(const CXError& clErreur);

// Adds 1 to a big-endian counter; false (all bytes 0xFF) when it overflowed,
// and for a length of 0.
bool bIncrementeCompteurOctets(uint8_t* pOctets, int32_t nLongueur);

// Sleeps 1 to 101 ms, drawn from the C library's generator.
void vAttenteAleatoire();
