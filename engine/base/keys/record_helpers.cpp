#include "engine/base/keys/record_helpers.h"

#include <cstdint>
#include <cstdlib>

#include "base/buffer/zv_buffer.h"
#include "base/hash/liste_noeuds.h"
#include "base/error/xerror.h"
#include "base/value/currency.h"

namespace {

constexpr uint32_t kTailleEnteteSection = 12;
constexpr uint32_t kVersionLecteur = 1;
// Code of the range report handed to the virtual machine's type registry.
constexpr int32_t kCodeHorsLimites = 1;

bool bDansLimites(uint32_t n, uint32_t nMin, uint32_t nMax, CXError* pclErreur) {
  if (n >= nMin && n <= nMax) return true;
  if (pclErreur != nullptr) pclErreur->SignaleVMCode(kCodeHorsLimites, nMin, nMax);
  return false;
}

}  // namespace

void EcritReglageRubrique(const stReglageRubrique& st, CZVBuffer& b) {
  b.bEcritValeur(st.nPremier);
  b.bEcritValeur(st.nSecond);
  b.bEcritValeur(st.nTroisieme);
  b.bEcritValeur(st.nQuatrieme);
}

void LitReglageRubrique(stReglageRubrique& st, CZVBuffer& b) {
  st = kstReglageRubriqueVide;
  b.bLitValeur(st.nPremier) && b.bLitValeur(st.nSecond) && b.bLitValeur(st.nTroisieme) &&
      b.bLitValeur(st.nQuatrieme);
}

bool bLitReglageRubriqueVersionne(stReglageRubrique& st, CZVBuffer& b) {
  st = kstReglageRubriqueVide;
  const uint64_t nDebut = b.nGetPosition();
  uint32_t nTaille = 0, nVersion = 0, nVersionLecteur = 0;
  if (!b.bLitValeur(nTaille) || !b.bLitValeur(nVersion) || !b.bLitValeur(nVersionLecteur)) return false;
  // The header's own size: a longer one has its extra bytes skipped; a
  // section that ends with its header is empty.
  if (nTaille < kTailleEnteteSection || nVersion < 1 || nVersionLecteur > kVersionLecteur ||
      nTaille >= b.nGetTaille() - nDebut) {
    return false;
  }
  b.PositionneDebut(nDebut + nTaille);
  uint32_t nBloc = 0;
  const uint64_t nFin = b.nLitDebutBloc(&nBloc);
  if (nBloc == 0 || nFin > b.nGetTaille()) return false;
  LitReglageRubrique(st, b);
  b.PositionneDebut(nFin);
  return true;
}

bool bSetReglagePremier(stReglageRubrique& st, uint32_t n, CXError* pclErreur) {
  if (!bDansLimites(n, 1, 2, pclErreur)) return false;
  st.nPremier = n;
  return true;
}

bool bSetReglageSecond(stReglageRubrique& st, uint32_t n, CXError* pclErreur) {
  if (!bDansLimites(n, 1, 4, pclErreur)) return false;
  st.nSecond = n;
  return true;
}

bool bSetReglageTroisieme(stReglageRubrique& st, uint32_t n, CXError*) {
  st.nTroisieme = n;
  return true;
}

bool bSetReglageQuatrieme(stReglageRubrique& st, uint32_t n, CXError* pclErreur) {
  if (!bDansLimites(n, 160, 2048, pclErreur)) return false;
  if (n % 8 != 0) {
    if (pclErreur != nullptr) pclErreur->SignaleVMCode(kCodeHorsLimites, 160, 2048);
    return false;
  }
  st.nQuatrieme = n;
  return true;
}

void EcritPaireVersionnee(const uint32_t anPaire[2], CZVBuffer& b) {
  CFinBlocAuto bloc(b);
  b.bEcritValeur<uint32_t>(1);
  b.bEcritValeur(anPaire[0]);
  b.bEcritValeur(anPaire[1]);
}

void CleTriMonetaire(uint8_t abCle[10], const stMONNAIE& st) {
  // Big-endian with the sign bit flipped: bytes compare as the values do.
  abCle[0] = static_cast<uint8_t>(st.abOctets[9] ^ 0x80);
  abCle[1] = st.abOctets[8];
  for (int i = 0; i < 8; ++i) abCle[2 + i] = st.abOctets[7 - i];
}

void MonetaireMinimum(stMONNAIE& st) { SetValeurMonnaie(st, kMonnaieMin); }

void MonetaireMaximum(stMONNAIE& st) { SetValeurMonnaie(st, kMonnaieMax); }

void* pPositionneElementListe(CListeNoeuds& l, uint32_t n) {
  if (l.nNombre == 0 || l.pTete == nullptr) return nullptr;
  const int64_t nCible = n;
  const int64_t nDepuisQueue = static_cast<int64_t>(l.nNombre) - 1 - nCible;
  const int64_t nDepuisCurseur =
      l.pCurseur != nullptr && l.nPositionCurseur >= 0 ? std::llabs(nCible - l.nPositionCurseur) : INT64_MAX;
  CListeNoeuds::stNoeud* p;
  if (nCible <= nDepuisQueue && nCible <= nDepuisCurseur) {
    p = l.pTete;
    for (int64_t i = 0; i < nCible; ++i) p = p->pSuivant;
  } else if (nDepuisCurseur < nDepuisQueue) {
    p = l.pCurseur;
    for (int64_t i = l.nPositionCurseur; i < nCible; ++i) p = p->pSuivant;
    for (int64_t i = l.nPositionCurseur; i > nCible; --i) p = p->pPrecedent;
  } else {
    p = l.pQueue;
    for (int64_t i = 0; i < nDepuisQueue; ++i) p = p->pPrecedent;
  }
  l.pCurseur = p;
  l.nPositionCurseur = static_cast<int32_t>(n);
  return p->pDonnees();
}
