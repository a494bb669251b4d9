#include "base/stream/xstream.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cwchar>

#include "base/component/component_definition.h"
#include "base/error/xerror.h"
#include "base/format/wide_format.h"

IXStream::IXStream() : m_pclErreur(new CXError(&gstInfoModule)) { m_pclErreur->nAddRef(); }

IXStream::~IXStream() { m_pclErreur->vnRelease(); }

bool IXStream::vbOuvre(const wchar_t*, int32_t, int32_t, int32_t, uint32_t, int32_t*) { return true; }
bool IXStream::vbRouvre(int32_t, int32_t, int32_t, uint32_t) { return true; }

bool IXStream::vbEcritA(int64_t llOffset, const void* pDonnees, uint32_t nOctets, uint32_t* pnEcrits) {
  if (vllGetPosition() != llOffset && !vbPositionne(llOffset, kOrigineDebut)) return false;
  return vbEcrit(pDonnees, nOctets, pnEcrits);
}

bool IXStream::vbLitA(int64_t llOffset, void* pTampon, uint32_t nOctets, uint32_t* pnLus) {
  if (vllGetPosition() != llOffset && !vbPositionne(llOffset, kOrigineDebut)) return false;
  return vbLit(pTampon, nOctets, pnLus);
}

bool IXStream::vbEcrit(const void*, uint32_t, uint32_t*) { return true; }
bool IXStream::vbLit(void*, uint32_t, uint32_t*) { return true; }
bool IXStream::vbPositionne(int64_t, int32_t) { return true; }
int64_t IXStream::vllGetTaille() { return 0; }
int64_t IXStream::vllPositionneFin() { return 0; }
bool IXStream::vbSynchronise() { return true; }
bool IXStream::vbSetTaille(int64_t, int32_t) { return true; }
bool IXStream::vbAgranditDe(int64_t) { return true; }

bool IXStream::vbEcritFormateA(const char* pszFormat, ...) {
  va_list args;
  va_start(args, pszFormat);
  const bool b = vbEcritFormateListeA(pszFormat, args);
  va_end(args);
  return b;
}

// Short texts are formatted on the stack; a longer one is formatted again
// into a heap block of its exact size, so no text is ever cut.
bool IXStream::vbEcritFormateListeA(const char* pszFormat, va_list args) {
  char szLocal[1024];
  va_list copie;
  va_copy(copie, args);
  const int n = std::vsnprintf(szLocal, sizeof(szLocal), pszFormat, copie);
  va_end(copie);
  if (n < 0) return false;
  if (static_cast<size_t>(n) < sizeof(szLocal)) return vbEcrit(szLocal, static_cast<uint32_t>(n), nullptr);
  char* psz = static_cast<char*>(std::malloc(static_cast<size_t>(n) + 1));
  if (psz == nullptr) return false;
  std::vsnprintf(psz, static_cast<size_t>(n) + 1, pszFormat, args);
  const bool b = vbEcrit(psz, static_cast<uint32_t>(n), nullptr);
  std::free(psz);
  return b;
}

bool IXStream::vbEcritFormateW(const wchar_t* pszFormat, ...) {
  va_list args;
  va_start(args, pszFormat);
  const bool b = vbEcritFormateListeW(pszFormat, args);
  va_end(args);
  return b;
}

bool IXStream::vbEcritFormateListeW(const wchar_t* pszFormat, va_list args) {
  wchar_t szLocal[1024];
  va_list copie;
  va_copy(copie, args);
  const int n = nFormateTexteV(szLocal, 1024, pszFormat, copie);
  va_end(copie);
  if (n >= 0) return vbEcrit(szLocal, static_cast<uint32_t>(n) * sizeof(wchar_t), nullptr);
  wchar_t* psz = nullptr;
  const int nLong = nFormateTexteAlloue(&psz, pszFormat, args);
  if (nLong < 0) return false;
  const bool b = vbEcrit(psz, static_cast<uint32_t>(nLong) * sizeof(wchar_t), nullptr);
  std::free(psz);
  return b;
}

namespace {

// Characters of one block of the line readers.
constexpr uint32_t kCaracteresBloc = 80;

// Reads one line in blocks of 80 characters, handing each block's text to
// the destination; the stream is left at the start of the next line.
template <class T>
bool bLitLigne(IXStream& clFlux, T* pszDestination, uint32_t nCapacite, int32_t* pbTronque, uint32_t dwOptions) {
  constexpr T CR = '\r';
  constexpr T LF = '\n';
  if (pbTronque != nullptr) *pbTronque = 0;
  if (nCapacite == 0) return false;
  pszDestination[0] = 0;
  uint32_t nLongueur = 0;
  for (;;) {
    T aBloc[kCaracteresBloc + 2];
    uint32_t nLus = 0;
    // The end of the data ends a line that has no line end of its own.
    if (!clFlux.vbLit(aBloc, kCaracteresBloc * sizeof(T), &nLus) || nLus == 0) return nLongueur > 0;
    const bool bPlein = nLus == kCaracteresBloc * sizeof(T);
    uint32_t nCar = nLus / sizeof(T);
    // Bytes taken from the stream by this block and not given back.
    uint32_t nConsommes = nLus;
    uint32_t nTexte = nCar;
    uint32_t nFinLigne = 0;
    if ((dwOptions & kLigneCRLFSeul) != 0) {
      if (bPlein && aBloc[nCar - 1] == CR) {
        uint32_t nPlus = 0;
        if (!clFlux.vbLit(&aBloc[nCar], sizeof(T), &nPlus)) return false;
        if (nPlus == sizeof(T)) {
          ++nCar;
          nConsommes += nPlus;
        }
      }
      for (uint32_t i = 0; i + 1 < nCar; ++i) {
        if (aBloc[i] == CR && aBloc[i + 1] == LF) {
          nTexte = i;
          nFinLigne = 2;
          break;
        }
      }
    } else {
      for (uint32_t i = 0; i < nCar; ++i) {
        if (aBloc[i] == LF) {
          nTexte = i;
          nFinLigne = 1;
          break;
        }
        if (aBloc[i] != CR) continue;
        if (i + 1 < nCar) {
          nTexte = i;
          nFinLigne = aBloc[i + 1] == LF ? 2 : 1;
        } else if (i == 0) {
          // A lone CR closing the data: it ends the text gathered so far.
          return nLongueur > 0;
        } else {
          // The character after the CR is unknown: read the CR again with it.
          if (!clFlux.vbPositionne(-static_cast<int64_t>(nLus - i * sizeof(T)), kOrigineCourant)) return false;
          nConsommes = i * sizeof(T);
          nTexte = i;
        }
        break;
      }
    }
    if (nLongueur + nTexte >= nCapacite) {
      const uint32_t nCopie = nCapacite - nLongueur - 1;
      std::copy(aBloc, aBloc + nCopie, pszDestination + nLongueur);
      pszDestination[nLongueur + nCopie] = 0;
      if (pbTronque != nullptr) *pbTronque = 1;
      const uint32_t nRecul = nConsommes - nCopie * static_cast<uint32_t>(sizeof(T));
      return nRecul == 0 || clFlux.vbPositionne(-static_cast<int64_t>(nRecul), kOrigineCourant);
    }
    std::copy(aBloc, aBloc + nTexte, pszDestination + nLongueur);
    nLongueur += nTexte;
    pszDestination[nLongueur] = 0;
    if (nFinLigne != 0) {
      const uint32_t nRecul = nConsommes - (nTexte + nFinLigne) * static_cast<uint32_t>(sizeof(T));
      return nRecul == 0 || clFlux.vbPositionne(-static_cast<int64_t>(nRecul), kOrigineCourant);
    }
    if (!bPlein) return true;
  }
}

}  // namespace

bool IXStream::vbLitLigneA(char* pszDestination, uint32_t nCapacite, int32_t* pbTronque, uint32_t dwOptions) {
  return bLitLigne(*this, pszDestination, nCapacite, pbTronque, dwOptions);
}

bool IXStream::vbLitLigneW(wchar_t* pszDestination, uint32_t nCapacite, int32_t* pbTronque, uint32_t dwOptions) {
  return bLitLigne(*this, pszDestination, nCapacite, pbTronque, dwOptions);
}

bool IXStream::vbCopieVers(IXStream*, int64_t) { return true; }
bool IXStream::vbVerrouille(int64_t, int64_t) { return true; }
bool IXStream::vbDeverrouille(int64_t, int64_t) { return true; }
bool IXStream::vbEssaieVerrou(int64_t, int64_t) { return true; }
bool IXStream::vbEssaieDeverrou(int64_t, int64_t) { return true; }
const wchar_t* IXStream::vpszGetNom() { return nullptr; }
int64_t IXStream::vllGetPosition() { return -1; }
bool IXStream::vbEstOuvert() { return true; }
CXError* IXStream::vpclGetErreur() { return m_pclErreur; }
CXError* IXStream::vpclGetErreurFlux() { return m_pclErreur; }
bool IXStream::vbSetNomAffiche(const wchar_t*) { return true; }
int32_t IXStream::vnReserveZero() { return 0; }
bool IXStream::vbVerrouilleFichier(bool, bool) { return true; }

stZONE IXStream::vMappeZone(int64_t llOffset, uint64_t nOctets, IFournisseurBloc* pclFournisseur) {
  constexpr stZONE kVide{nullptr, 0};
  // The block is sized by the caller: a zone that the stream does not hold
  // is refused before anything is allocated for it.
  const int64_t llTaille = vllGetTaille();
  if (llOffset < 0 || llTaille < llOffset || nOctets > static_cast<uint64_t>(llTaille - llOffset)) return kVide;
  if (pclFournisseur == nullptr || !pclFournisseur->bAlloue(nOctets)) return kVide;
  auto* pDonnees = static_cast<uint8_t*>(pclFournisseur->pGetDonnees());
  if (pDonnees == nullptr) return kVide;
  const int64_t llAvant = vllGetPosition();
  if (!vbPositionne(llOffset, kOrigineDebut)) return kVide;
  uint64_t nFaits = 0;
  bool bOk = true;
  while (nFaits < nOctets) {
    const uint64_t nReste = nOctets - nFaits;
    const uint32_t nDemande = nReste > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(nReste);
    uint32_t nLus = 0;
    if (!vbLit(pDonnees + nFaits, nDemande, &nLus) || nLus == 0) {
      bOk = false;
      break;
    }
    nFaits += nLus;
  }
  if (!vbPositionne(llAvant, kOrigineDebut) || !bOk) return kVide;
  return {pDonnees, pclFournisseur->nGetTaille()};
}

bool IXStream::vbFixeTaille(int64_t) { return true; }
CDiskFile* IXStream::vpclGetDiskFile() { return nullptr; }
