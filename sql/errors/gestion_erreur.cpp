#include "sql/errors/gestion_erreur.h"

#include <cstdlib>
#include <cwchar>
#include <new>

#include "base/resource/resource_strings.h"

namespace {

constexpr uint32_t kRessourceLigneColonne = 8842;
constexpr uint32_t kRessourceExtrait = 8843;
constexpr uint32_t kRessourceLigneColonneExtrait = 8844;
constexpr int32_t kIndiceNiveau2 = 35;
constexpr uint32_t kInfoTexte1 = 6;
constexpr uint32_t kInfoTexte2 = 7;
constexpr uint32_t kInfoPosition = 39;
constexpr int32_t kContexte = 20;

wchar_t* pszDuplique(const wchar_t* psz) {
  if (psz == nullptr) return nullptr;
  const size_t n = std::wcslen(psz);
  auto* p = static_cast<wchar_t*>(std::malloc((n + 1) * sizeof(wchar_t)));
  if (p != nullptr) std::wmemcpy(p, psz, n + 1);
  return p;
}

void Remplace(wchar_t*& pszChamp, const wchar_t* psz) {
  if (pszChamp == psz) return;
  wchar_t* pszNouveau = pszDuplique(psz);
  std::free(pszChamp);
  pszChamp = pszNouveau;
}

bool bBlanc(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\n' || c == L'\r'; }

// Fills an error from a collection and throws it.
[[noreturn]] void LeveDepuisCollection(const wchar_t* pszRequete, bool bLigneColonne,
                                       const CGestionErreur& clCollection, uint32_t nLieuA, uint32_t nLieuB,
                                       uint32_t nErreur, va_list args) {
  _CXErrorModule28 clErreur;
  if (const CXError* pclSauvee = clCollection.pclGetErreurSauvee(); pclSauvee != nullptr) {
    clErreur.Copie(*pclSauvee);
    clErreur.nSetErreurV(&gstInfoModule, nErreur, args);
  } else {
    clErreur.nSetErreurV(&gstInfoModule, nErreur, args);
    AjouteDetailInterne(clErreur, nLieuA, nLieuB);
  }
  if (clCollection.pszGetTexte1() != nullptr) clErreur.AjouteInfo(kInfoTexte1, clCollection.pszGetTexte1());
  if (clCollection.pszGetTexte2() != nullptr) clErreur.AjouteInfo(kInfoTexte2, clCollection.pszGetTexte2());
  if (clCollection.nGetIndice() == kIndiceNiveau2) clErreur.SetNiveau(2);

  const uint64_t p1 = clCollection.nGetPosition1(), p2 = clCollection.nGetPosition2();
  const auto nLigne1 = static_cast<int32_t>(p1 >> 32), nPremier = static_cast<int32_t>(p1 & 0xFFFFFFFFu);
  const auto nLigne2 = static_cast<int32_t>(p2 >> 32), nDernier = static_cast<int32_t>(p2 & 0xFFFFFFFFu);
  if (p1 != 0 || p2 != 0) {
    wchar_t sz[64];
    std::swprintf(sz, 64, L"%i\t%i\t%i\t%i", nLigne1, nPremier, nLigne2, nDernier);
    clErreur.AjouteInfo(kInfoPosition, sz);
  }
  if (pszRequete != nullptr && *pszRequete != 0) {
    int32_t nLigne = 1, nColonne = 1;
    bool bPosition = bLigneColonne;
    if (bPosition) {
      for (int32_t i = 0; i < nPremier; ++i) {
        if (pszRequete[i] == 0) {
          bPosition = false;
          break;
        }
        if (pszRequete[i] == L'\n') {
          ++nLigne;
          nColonne = 1;
        } else {
          ++nColonne;
        }
      }
    }
    CTString sExtrait;
    bool bExtrait = bExtraitPositionErreur(pszRequete, nPremier, nDernier, sExtrait);
    if (bExtrait) {
      bExtrait = false;
      for (const wchar_t* p = sExtrait.pszGet(); *p != 0; ++p) bExtrait |= *p != L' ' && *p != L'\t';
    }
    if (bExtrait && bPosition) {
      clErreur.AjouteMessageRessource(&gstInfoModule, kRessourceLigneColonneExtrait, nLigne, nColonne,
                                      sExtrait.pszGet());
    } else if (bExtrait) {
      clErreur.AjouteMessageRessource(&gstInfoModule, kRessourceExtrait, sExtrait.pszGet());
    } else if (bPosition) {
      clErreur.AjouteMessageRessource(&gstInfoModule, kRessourceLigneColonne, nLigne, nColonne);
    }
  }
  throw clErreur;
}

}  // namespace

CGestionErreur::CGestionErreur(const uint32_t (*pTable)[2], int32_t nNbConditions, uint32_t nDrapeaux,
                               IEcouteurSql* pclEcouteur, IContexteAvertissements* pclContexte)
    : m_pTable(pTable),
      m_nNbConditions(nNbConditions),
      m_bStrict((nDrapeaux & CSqlErreur::kStricte) != 0),
      m_pclEcouteur(pclEcouteur),
      m_pclContexte(pclContexte) {}

CGestionErreur::~CGestionErreur() {
  std::free(m_pszTexte1);
  std::free(m_pszTexte2);
}

bool CGestionErreur::bAjouteErreur(int32_t nIndice, uint64_t nPosition1, uint64_t nPosition2, ...) {
  va_list args;
  va_start(args, nPosition2);
  const bool b = bAjouteErreurV(nIndice, nPosition1, nPosition2, args);
  va_end(args);
  return b;
}

bool CGestionErreur::bAjouteErreurV(int32_t nIndice, uint64_t nPosition1, uint64_t nPosition2, va_list args) {
  if (m_bFatal) return false;
  // An index outside the table is recorded as a fatal condition without
  // message rather than read past the table.
  const bool bConnu = nIndice >= 0 && nIndice < m_nNbConditions;
  if (bConnu) {
    CTString sMessage;
    va_list copie;
    va_copy(copie, args);
    if (bChargeChaineRessourceFormatV(gstInfoModule, m_pTable[nIndice][1], sMessage, copie)) {
      std::wcsncpy(m_szMessage, sMessage.pszGet(), kTailleMessage);
      m_szMessage[kTailleMessage] = 0;
    }
    va_end(copie);
  }
  m_nIndice = nIndice;
  m_nSeverite = bConnu ? static_cast<int32_t>(m_pTable[nIndice][0]) : 1;
  if (m_nSeverite == 0 && m_bStrict) m_nSeverite = 1;
  m_nPosition1 = nPosition1;
  m_nPosition2 = nPosition2;
  if (m_nSeverite != 1) return true;
  m_bFatal = true;
  return false;
}

bool CGestionErreur::bAjouteErreurXError(const CXError& clErreur, uint64_t nPosition1, uint64_t nPosition2) {
  if (m_bFatal) return false;
  m_bFatal = true;
  m_nIndice = 0;
  m_nSeverite = 1;
  m_szMessage[0] = 0;
  m_nPosition1 = nPosition1;
  m_nPosition2 = nPosition2;
  auto pclCopie = std::make_unique<_CXErrorModule28>();
  pclCopie->Copie(clErreur);
  m_pclErreurSauvee = std::move(pclCopie);
  return false;
}

void CGestionErreur::CopieDepuis(const CGestionErreur& clAutre) {
  if (&clAutre == this) return;
  m_nIndice = clAutre.m_nIndice;
  m_nSeverite = clAutre.m_nSeverite;
  m_nPosition1 = clAutre.m_nPosition1;
  m_nPosition2 = clAutre.m_nPosition2;
  m_bFatal = clAutre.m_bFatal;
  SetTextes(clAutre.m_pszTexte1, clAutre.m_pszTexte2);
  std::wmemcpy(m_szMessage, clAutre.m_szMessage, kTailleMessage + 1);
  m_pclErreurSauvee.reset();
  if (clAutre.m_pclErreurSauvee != nullptr) {
    m_pclErreurSauvee = std::make_unique<_CXErrorModule28>();
    m_pclErreurSauvee->Copie(*clAutre.m_pclErreurSauvee);
  }
}

void CGestionErreur::SetTextes(const wchar_t* pszTexte1, const wchar_t* pszTexte2) {
  Remplace(m_pszTexte1, pszTexte1);
  Remplace(m_pszTexte2, pszTexte2);
}

void CGestionErreur::Reinitialise() {
  m_nIndice = 0;
  m_nSeverite = 0;
  m_szMessage[0] = 0;
  m_bFatal = false;
  SetTextes(nullptr, nullptr);
  m_pclErreurSauvee.reset();
}

bool CGestionErreur::bAvertissementsVoulus() const {
  return m_pclEcouteur != nullptr || (m_pclContexte != nullptr && m_pclContexte->vbVeutAvertissements());
}

void CGestionErreur::NotifieEcouteur(int32_t nCode, const wchar_t* pszTexte) {
  if (m_pclEcouteur != nullptr) m_pclEcouteur->vNotifie(nCode, pszTexte);
}

void CGestionErreur::Avertit(uint32_t nErreur, ...) {
  if (!bAvertissementsVoulus()) return;
  _CXErrorModule28 clAvertissement;
  va_list args;
  va_start(args, nErreur);
  clAvertissement.nSetErreurV(&gstInfoModule, nErreur, args);
  va_end(args);
  if (m_pclContexte != nullptr && m_pclContexte->vbVeutAvertissements()) m_pclContexte->vAvertit(clAvertissement);
  NotifieEcouteur(static_cast<int32_t>(nErreur), clAvertissement.pszGetMessage());
}

void AjouteDetailInterne(CXError& clErreur, uint32_t nLieuA, uint32_t nLieuB) {
  clErreur.AjouteDetailFormate(L"IE%s=%u.%u\r\nModule=<%s>\r\nVersion=<%s>", L"ZVSQL", nLieuA, nLieuB, L"ZVSQL",
                               gstInfoModule.pszVersion);
}

void LeveErreur(CXError& clErreur, bool bTransfere) {
  _CXErrorModule28 clLevee(clErreur, bTransfere);
  throw clLevee;
}

void LeveErreurInterne(uint32_t nLieuA, uint32_t nLieuB, uint32_t nErreur, ...) {
  _CXErrorModule28 clErreur;
  va_list args;
  va_start(args, nErreur);
  clErreur.nSetErreurV(&gstInfoModule, nErreur, args);
  va_end(args);
  AjouteDetailInterne(clErreur, nLieuA, nLieuB);
  throw clErreur;
}

void LeveErreurCollection(const CGestionErreur& clCollection, uint32_t nLieuA, uint32_t nLieuB, uint32_t nErreur,
                          ...) {
  va_list args;
  va_start(args, nErreur);
  LeveDepuisCollection(nullptr, false, clCollection, nLieuA, nLieuB, nErreur, args);
}

void LeveErreurCollectionTexte(const wchar_t* pszRequete, const CGestionErreur& clCollection, uint32_t nLieuA,
                               uint32_t nLieuB, uint32_t nErreur, ...) {
  va_list args;
  va_start(args, nErreur);
  LeveDepuisCollection(pszRequete, false, clCollection, nLieuA, nLieuB, nErreur, args);
}

void LeveErreurCollectionPosition(const wchar_t* pszRequete, bool bLigneColonne, const CGestionErreur& clCollection,
                                  uint32_t nLieuA, uint32_t nLieuB, uint32_t nErreur, ...) {
  va_list args;
  va_start(args, nErreur);
  LeveDepuisCollection(pszRequete, bLigneColonne, clCollection, nLieuA, nLieuB, nErreur, args);
}

bool bExtraitPositionErreur(const wchar_t* pszTexte, int32_t nPremier, int32_t nDernier, CTString& sExtrait) {
  if (pszTexte == nullptr || nDernier < nPremier || nPremier < 0) return false;
  const auto nLongueur = static_cast<int32_t>(std::wcslen(pszTexte));
  if (nDernier >= nLongueur) return false;
  // Leading context: back to 20 characters (not across a line feed), then
  // on to a word start.
  int32_t nDebut = nPremier;
  while (nDebut > 0 && nPremier - nDebut < kContexte && pszTexte[nDebut - 1] != L'\n') --nDebut;
  for (int32_t n = 0; nDebut > 0 && n < kContexte && !bBlanc(pszTexte[nDebut - 1]); ++n) --nDebut;
  if (pszTexte[nDebut] == L'\n') ++nDebut;
  // Trailing context: 20 characters to a line feed, then on to a blank.
  int32_t nFin = nDernier + 1;
  while (nFin < nLongueur && nFin - nDernier - 1 < kContexte && pszTexte[nFin] != L'\n') ++nFin;
  if (nFin < nLongueur && pszTexte[nFin] != L'\n') {
    for (int32_t n = 0; nFin < nLongueur && n < kContexte && !bBlanc(pszTexte[nFin]); ++n) ++nFin;
  }
  sExtrait.Vide();
  sExtrait.AjouteN(pszTexte + nDebut, nPremier - nDebut);
  sExtrait.Ajoute(L">>>>");
  sExtrait.AjouteN(pszTexte + nPremier, nDernier - nPremier + 1);
  sExtrait.Ajoute(L"<<<<");
  sExtrait.AjouteN(pszTexte + nDernier + 1, nFin - nDernier - 1);
  return true;
}
