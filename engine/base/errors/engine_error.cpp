#include "engine/base/errors/engine_error.h"

#include <cstdlib>
#include <cwctype>

#include "base/format/wide_format.h"
#include "engine/base/errors/error_numbers.h"

namespace {

constexpr wchar_t kTagModule[] = L"ZVKQ";
constexpr wchar_t kFichierMoteur[] = L"zvkq64.so";
constexpr uint32_t kBaseModule = 70000;

bool bEgalSansCasse(const wchar_t* a, const wchar_t* b) {
  for (; *a != 0 && *b != 0; ++a, ++b) {
    if (std::towlower(static_cast<wint_t>(*a)) != std::towlower(static_cast<wint_t>(*b))) return false;
  }
  return *a == *b;
}

// Cleared, raised with the argument list, the site's detail line.
void Remplit(CXError& clErreur, uint32_t nSource, uint32_t nPoint, uint32_t nErreur, va_list args) {
  clErreur.nSetErreurV(&gstInfoModule, nErreur, args);
  AjouteLigneErreurInterne(clErreur, nSource, nPoint);
}

void RemplitAvecMarqueur(CXError& clErreur, uint32_t nSource, uint32_t nPoint, uint32_t nErreur) {
  clErreur.nSetErreur(&gstInfoModule, nErreur);
  AjouteLigneErreurInterne(clErreur, nSource, nPoint);
  clErreur.AjouteDetail(kMarqueurErreurInterne);
  nNormaliseErreurKQ(clErreur);
}

}  // namespace

_CXErrorModule7::_CXErrorModule7(uint32_t nErreur, ...) : CXError(&gstInfoModule) {
  va_list args;
  va_start(args, nErreur);
  nSetErreurV(&gstInfoModule, nErreur, args);
  va_end(args);
}

void _CXErrorModule7::InitDepuisErreur(CXError& clAutre, bool bTransfere) {
  if (bTransfere) {
    Transfere(clAutre);
  } else {
    Copie(clAutre);
  }
}

const wchar_t* pszGetIdentifiantBuild() { return L"90A317012 "; }

void AjouteLigneErreurInterne(CXError& clErreur, uint32_t nSource, uint32_t nPoint) {
  clErreur.AjouteDetailFormate(L"IE%s=%u.%u\r\nModule=<%s>\r\nVersion=<%s>", kTagModule, nSource, nPoint,
                               kTagModule, gstInfoModule.pszVersion);
}

void vLeveErreurKQ(uint32_t nSource, uint32_t nPoint, uint32_t nErreur, ...) {
  _CXErrorModule7 clErreur;
  va_list args;
  va_start(args, nErreur);
  Remplit(clErreur, nSource, nPoint, nErreur, args);
  va_end(args);
  throw clErreur;
}

void vLeveErreurAvecInfo(const wchar_t* pszTexte, uint32_t nErreur, ...) {
  _CXErrorModule7 clErreur;
  va_list args;
  va_start(args, nErreur);
  clErreur.nSetErreurV(&gstInfoModule, nErreur, args);
  va_end(args);
  clErreur.AjouteDetail(pszTexte);
  throw clErreur;
}

void vLeveErreurAvecObjet(uint32_t nCode, const void* pValeur, uint32_t nSource, uint32_t nPoint, uint32_t nErreur,
                          ...) {
  _CXErrorModule7 clErreur;
  va_list args;
  va_start(args, nErreur);
  Remplit(clErreur, nSource, nPoint, nErreur, args);
  va_end(args);
  clErreur.AjouteInfo(nCode, pValeur);
  throw clErreur;
}

void vLeveErreurChainee(uint32_t nSource, uint32_t nPoint, CXError& clPrecedente, uint32_t nErreur, ...) {
  _CXErrorModule7 clErreur;
  va_list args;
  va_start(args, nErreur);
  Remplit(clErreur, nSource, nPoint, nErreur, args);
  va_end(args);
  // The previous error comes first, without its own linked errors, which
  // follow it in order, moved out of it.
  CXError clSeule(clPrecedente.nGetModule(), clPrecedente, false);
  clSeule.vSupprimeErreursLiees();
  clErreur.vAjouteErreurLiee(clSeule, true, true);
  for (int32_t i = 0; i < clPrecedente.nGetNbErreursLiees(); ++i) {
    clErreur.vAjouteErreurLiee(*clPrecedente.pclGetErreurLiee(i), true, true);
  }
  throw clErreur;
}

void vLeveErreurDepuisErreur(CXError& clErreur, bool bTransfere) {
  _CXErrorModule7 clLevee(clErreur, bTransfere);
  throw clLevee;
}

int32_t nRemplitErreurKQ(CXError* pclErreur, uint32_t nSource, uint32_t nPoint, uint32_t nErreur, ...) {
  if (pclErreur == nullptr) return 0;
  va_list args;
  va_start(args, nErreur);
  Remplit(*pclErreur, nSource, nPoint, nErreur, args);
  va_end(args);
  nNormaliseErreurKQ(*pclErreur);
  return 0;
}

int32_t nRemplitErreurInterneKQ(uint32_t nSource, uint32_t nPoint, CXError* pclErreur) {
  if (pclErreur != nullptr) RemplitAvecMarqueur(*pclErreur, nSource, nPoint, kErreurInterne);
  return 0;
}

int32_t nRemplitErreurMemoireKQ(uint32_t nSource, uint32_t nPoint, CXError* pclErreur) {
  if (pclErreur != nullptr) RemplitAvecMarqueur(*pclErreur, nSource, nPoint, kErreurMemoire);
  return 0;
}

void SignaleExceptionKQ(CXError* pclErreur, uint32_t nSource, uint32_t nPoint, bool bMemoire) {
  if (pclErreur == nullptr) return;
  pclErreur->SetNiveau(kNiveauErreur);
  pclErreur->nSetErreur(&gstInfoModule, bMemoire ? kErreurMemoire : kErreurInterne);
  pclErreur->AjouteDetail(bMemoire ? kMarqueurErreurMemoire : kMarqueurErreurInterne);
  AjouteLigneErreurInterne(*pclErreur, nSource, nPoint);
  nNormaliseErreurKQ(*pclErreur);
}

int32_t nCopieErreurKQ(const CXError& clErreur, CXError* pclDestination) {
  if (pclDestination == nullptr) return 0;
  pclDestination->Copie(clErreur);
  nNormaliseErreurKQ(*pclDestination);
  return 0;
}

void nSetErreurInterne(CXError& clErreur, uint32_t nSource, uint32_t nPoint, const stINFOMODULE* pstModule,
                       uint32_t nErreur, ...) {
  va_list args;
  va_start(args, nErreur);
  clErreur.nSetErreurV(pstModule, nErreur, args);
  va_end(args);
  AjouteLigneErreurInterne(clErreur, nSource, nPoint);
}

namespace {

// Whether the error is one that the engine maps: its own, or one of the
// numbers mapped whatever their module.
bool bAMapper(const CXError& clErreur) {
  if (!clErreur.bEstErreur()) return false;
  const uint32_t n = clErreur.dwGetNumero();
  if (bEstNumeroANormaliser(n)) return true;
  if (!bEgalSansCasse(clErreur.pszGetNomModule(), kFichierMoteur)) return false;
  // Already mapped: the language number matches the number.
  return !(clErreur.nGetNumeroLangage() != 0 &&
           n == kBaseModule + static_cast<uint32_t>(clErreur.nGetNumeroLangage()));
}

}  // namespace

uint32_t nNormaliseErreurKQ(CXError& clErreur) {
  if (!bAMapper(clErreur)) return clErreur.dwGetNumero();
  const uint32_t n = nMappeNumeroKQ(clErreur.dwGetNumero(), clErreur.nGetErreurSysteme());
  clErreur.SetNumero(n);
  clErreur.SetNumeroLangage(static_cast<int32_t>(n - kBaseModule));
  return n;
}

uint32_t nNumeroLangageKQ(const CXError& clErreur) {
  return nMappeNumeroKQ(clErreur.dwGetNumero(), clErreur.nGetErreurSysteme());
}

uint32_t nNumeroPublicKQ(const CXError& clErreur) {
  return bAMapper(clErreur) ? nNumeroLangageKQ(clErreur) : clErreur.dwGetNumero();
}
