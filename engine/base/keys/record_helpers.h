// Small records the table and field descriptions share: the item setting
// record, a versioned pair of 32-bit values, and the sort key and bounds of
// 80-bit currency values. Every layout written here is stored in data files.
#pragma once

#include <cstdint>

class CXError;
class CListeNoeuds;
class CZVBuffer;
struct stMONNAIE;

struct stReglageRubrique {
  uint32_t nPremier = 1;     // 1 or 2
  uint32_t nSecond = 1;      // 1 to 4
  uint32_t nTroisieme = 20000;
  uint32_t nQuatrieme = 256;  // 160 to 2048, a multiple of 8
};
// The record used when a stored one is missing.
inline constexpr stReglageRubrique kstReglageRubriqueVide = {0, 0, 0, 0};

void EcritReglageRubrique(const stReglageRubrique& st, CZVBuffer& clBuffer);
// Zeros, then four words read (those not present stay 0).
void LitReglageRubrique(stReglageRubrique& st, CZVBuffer& clBuffer);
// A versioned section holding a sized block of the record; false (record
// zeroed) when the section is missing, empty or of a version this reader
// does not know.
bool bLitReglageRubriqueVersionne(stReglageRubrique& st, CZVBuffer& clBuffer);

// Setters: a value outside its range is refused (false) and reported on the
// error object when one is given.
bool bSetReglagePremier(stReglageRubrique& st, uint32_t n, CXError* pclErreur);
bool bSetReglageSecond(stReglageRubrique& st, uint32_t n, CXError* pclErreur);
bool bSetReglageTroisieme(stReglageRubrique& st, uint32_t n, CXError* pclErreur);
bool bSetReglageQuatrieme(stReglageRubrique& st, uint32_t n, CXError* pclErreur);

void EcritPaireVersionnee(const uint32_t anPaire[2], CZVBuffer& clBuffer);

// Keys of 10 bytes that compare, byte by byte, as the values do.
void CleTriMonetaire(uint8_t abCle[10], const stMONNAIE& stValeur);
void MonetaireMinimum(stMONNAIE& stValeur);
void MonetaireMaximum(stMONNAIE& stValeur);

// Moves the list's cursor to element n (0 = first), walking from the
// nearest of the head, the cursor and the tail; the element's data, null
// when the list is empty. n must be below the list's count.
void* pPositionneElementListe(CListeNoeuds& clListe, uint32_t n);
