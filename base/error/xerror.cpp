#include "base/error/xerror.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <initializer_list>
#include <iterator>

#include "base/component/execution.h"
#include "base/format/wide_format.h"
#include "base/resource/resource_strings.h"
#include "base/text/code_page.h"

namespace {

constexpr wchar_t kFinLigne[] = L"\r\n";
constexpr int32_t kPasErreursLiees = 10;

// Kinds of information items, by code.
enum class EGenre { Aucun, Texte, Entier32, Entier64, ObjetCompte, Interface, Pointeur };

EGenre eGenre(uint32_t nCode) {
  switch (nCode) {
    case 15: case 16: case 17: case 30: case 37: case 41: case 42: case 44: return EGenre::Entier32;
    case 12: case 36: return EGenre::Entier64;
    case 21: return EGenre::ObjetCompte;
    case 38: case 43: case 48: case 49: case 50: return EGenre::Interface;
    case 29: return EGenre::Pointeur;
    case 34: case 35: return EGenre::Aucun;
    default: return nCode >= 1 && nCode <= 50 ? EGenre::Texte : EGenre::Aucun;
  }
}

wchar_t* pszAlloue(size_t nCaracteres) {
  return static_cast<wchar_t*>(std::malloc((nCaracteres + 1) * sizeof(wchar_t)));
}

wchar_t* pszCopieTexte(const wchar_t* psz) {
  const size_t n = std::wcslen(psz);
  wchar_t* p = pszAlloue(n);
  if (p != nullptr) std::wmemcpy(p, psz, n + 1);
  return p;
}

// The interfaces held by items count their references through their first
// two operations.
void AjouteRefInterface(const void* p) { static_cast<IZVInterface*>(const_cast<void*>(p))->vnAddRef(); }
void LibereInterface(void* p) { static_cast<IZVInterface*>(p)->vnRelease(); }

}  // namespace

CXError::CXError(const stINFOMODULE* pstModule) : m_nModule(pstModule != nullptr ? pstModule->nModule : 0) {}

CXError::CXError(int32_t nModule, CXError& clAutre, bool bTransfere) : m_nModule(nModule) {
  InitialiseDepuis(clAutre, bTransfere);
}

void CXError::InitialiseDepuis(CXError& clAutre, bool bTransfere) {
  if (bTransfere) {
    Transfere(clAutre);
  } else {
    _Copie(clAutre);
  }
}

CXError::~CXError() {
  Efface();
  m_nModule = 0;
  delete m_ptabLiees;
}

wchar_t* CXError::vpszDupliqueTexte(wchar_t*& pszChamp, const wchar_t* pszTexte) {
  pszChamp = pszCopieTexte(pszTexte);
  return pszChamp;
}

wchar_t* CXError::vpszRemplaceTexte(wchar_t*& pszChamp, const wchar_t* pszTexte) {
  if (pszTexte == pszChamp) return pszChamp;
  const size_t n = std::wcslen(pszTexte);
  auto* p = static_cast<wchar_t*>(std::realloc(pszChamp, (n + 1) * sizeof(wchar_t)));
  if (p == nullptr) return nullptr;
  std::wmemcpy(p, pszTexte, n + 1);
  pszChamp = p;
  return p;
}

wchar_t* CXError::vpReserveTexte(wchar_t*& pszChamp, size_t nCaracteres) {
  auto* p = static_cast<wchar_t*>(std::realloc(pszChamp, (nCaracteres + 1) * sizeof(wchar_t)));
  if (p == nullptr) return nullptr;
  if (pszChamp == nullptr) *p = 0;
  pszChamp = p;
  return p;
}

wchar_t* CXError::vpszConcateneTexte(wchar_t*& pszChamp, const wchar_t* pszTexte) {
  if (pszChamp == nullptr) return vpszDupliqueTexte(pszChamp, pszTexte);
  const size_t nAncien = std::wcslen(pszChamp);
  const size_t n = std::wcslen(pszTexte);
  if (vpReserveTexte(pszChamp, nAncien + n) == nullptr) return nullptr;
  std::wmemcpy(pszChamp + nAncien, pszTexte, n + 1);
  return pszChamp;
}

void CXError::vLibereTexte(wchar_t*& pszChamp) {
  std::free(pszChamp);
  pszChamp = nullptr;
}

void CXError::vAjouteErreurLiee(CXError& clAutre, bool bTransfere, bool bSansMessage) {
  if (m_ptabLiees == nullptr) m_ptabLiees = new CTTableau<CXError*>(kPasErreursLiees);
  auto* pclLiee = new CXError(m_nModule, clAutre, bTransfere);
  if (m_ptabLiees->pAjoute(pclLiee) == nullptr) {
    delete pclLiee;
    return;
  }
  if (bSansMessage || m_ptabLiees->nGetNombre() != 1) return;
  if (m_pszMessage != nullptr && vpszConcateneTexte(m_pszMessage, kFinLigne) == nullptr) return;
  vpszConcateneTexte(m_pszMessage, pclLiee->pszGetMessage());
}

void CXError::vSupprimeErreursLiees() {
  if (m_ptabLiees == nullptr) return;
  for (int32_t i = 0; i < m_ptabLiees->nGetNombre(); ++i) delete (*m_ptabLiees)[i];
  delete m_ptabLiees;
  m_ptabLiees = nullptr;
}

void CXError::Copie(const CXError& clAutre) {
  if (&clAutre != this) _Copie(clAutre);
}

void CXError::Efface() {
  for (wchar_t** pp : {&m_pszMessage, &m_pszDetail, &m_pszAppel, &m_pszPositionElement, &m_pszPositionSousElement,
                       &m_pszMessageSysteme, &m_pszNomModule, &m_pszVersionModule}) {
    vLibereTexte(*pp);
  }
  m_tabRessources.Vide();
  VideInfos();
  vSupprimeErreursLiees();
  m_nNiveau = kNiveauSansErreur;
  m_nErreur = 0;
  m_nNumeroLangage = 0;
  m_nReserve = 0;
  m_nErreurSysteme = 0;
  m_nNumeroAppel = 0;
  m_nPositionLigne = 0;
  m_nPositionValeur2 = 0;
}

void CXError::SetNiveau(int32_t nNiveau) {
  if (nNiveau == m_nNiveau) return;
  if (nNiveau == kNiveauSansErreur) {
    Efface();
  } else {
    m_nNiveau = nNiveau;
  }
}

void CXError::SetInfoModule(const stINFOMODULE* pstModule, bool bForce) {
  if (pstModule == nullptr || (!bForce && m_pszNomModule != nullptr)) return;
  vLibereTexte(m_pszNomModule);
  vLibereTexte(m_pszVersionModule);
  if (pstModule->pszNomFichier != nullptr) vpszDupliqueTexte(m_pszNomModule, pstModule->pszNomFichier);
  if (pstModule->pszVersion != nullptr) vpszDupliqueTexte(m_pszVersionModule, pstModule->pszVersion);
}

void CXError::nSetErreur(const stINFOMODULE* pstModule, uint32_t nErreur, ...) {
  va_list args;
  va_start(args, nErreur);
  nSetErreurV(pstModule, nErreur, args);
  va_end(args);
}

void CXError::nSetErreurV(const stINFOMODULE* pstModule, uint32_t nErreur, va_list args) {
  Efface();
  _nSetErreurV(pstModule, nErreur, args);
}

void CXError::nAjouteErreur(const stINFOMODULE* pstModule, uint32_t nErreur, ...) {
  va_list args;
  va_start(args, nErreur);
  _nSetErreurV(pstModule, nErreur, args);
  va_end(args);
}

const stERRORDEF* CXError::pstDefinitionErreur(const stINFOMODULE* pstModule, uint32_t nErreur) {
  SetInfoModule(pstModule, true);
  const auto* pstDefinitions = static_cast<const stERRORDEF*>(pstModule->pstErrorDef);
  for (int64_t i = 0; pstDefinitions != nullptr && i < pstModule->nNbErrorDef; ++i) {
    if (pstDefinitions[i].nErreur == nErreur) return &pstDefinitions[i];
  }
  m_nNiveau = kNiveauErreur;
  AjouteDetailFormate(L"##(CXError)-Pas de definition d'erreur dans gstErrorDef pour l'identifiant <%u>##", nErreur);
  return nullptr;
}

void CXError::_nSetErreurV(const stINFOMODULE* pstModule, uint32_t nErreur, va_list args) {
  const stERRORDEF* pstEntree = pstDefinitionErreur(pstModule, nErreur);
  if (pstEntree == nullptr) return;
  m_nErreur = nErreur;
  InsereMessageRessourceV(pstModule, pstEntree->nMessage, args);
  SetNiveau(static_cast<int32_t>(pstEntree->nNiveau));
}

void CXError::nSetErreurTexte(const stINFOMODULE* pstModule, uint32_t nErreur, const wchar_t* pszTexte) {
  Efface();
  const stERRORDEF* pstEntree = pstDefinitionErreur(pstModule, nErreur);
  if (pstEntree == nullptr) return;
  m_nErreur = nErreur;
  AjouteLigne(m_pszMessage, pszTexte);
  SetNiveau(static_cast<int32_t>(pstEntree->nNiveau));
}

void CXError::AjouteMessageRessource(const stINFOMODULE* pstModule, uint32_t nRessource, ...) {
  va_list args;
  va_start(args, nRessource);
  MessageRessourceV(pstModule, nRessource, args, false);
  va_end(args);
}

void CXError::AjouteMessageRessourceV(const stINFOMODULE* pstModule, uint32_t nRessource, va_list args) {
  MessageRessourceV(pstModule, nRessource, args, false);
}

void CXError::InsereMessageRessource(const stINFOMODULE* pstModule, uint32_t nRessource, ...) {
  va_list args;
  va_start(args, nRessource);
  MessageRessourceV(pstModule, nRessource, args, true);
  va_end(args);
}

void CXError::InsereMessageRessourceV(const stINFOMODULE* pstModule, uint32_t nRessource, va_list args) {
  MessageRessourceV(pstModule, nRessource, args, true);
}

void CXError::MessageRessourceV(const stINFOMODULE* pstModule, uint32_t nRessource, va_list args, bool bInsere) {
  if (m_pszNomModule == nullptr) SetInfoModule(pstModule, false);
  if (bInsere) {
    m_tabRessources.pInsere(nRessource, 0);
  } else {
    m_tabRessources.pAjoute(nRessource);
  }
  wchar_t* pszTexte = pszChargeChaineRessourceFormatV(*pstModule, nRessource, {0, 0}, args);
  if (pszTexte == nullptr) {
    AjouteDetailFormate(L"##(CXError)-Ressource <%u> non chargée##", nRessource);
    return;
  }
  if (*pszTexte == 0) {
    const int nErrno = errno;
    AjouteDetailFormate(L"##(CXError)-Ressource <%u> vide. LastError = <%u>##", nRessource,
                        static_cast<unsigned>(nErrno));
  } else if (bInsere) {
    InsereLigne(m_pszMessage, pszTexte);
  } else {
    AjouteLigne(m_pszMessage, pszTexte);
  }
  std::free(pszTexte);
}

void CXError::AjouteLigne(wchar_t*& pszChamp, const wchar_t* pszLigne) {
  if (pszLigne == nullptr || *pszLigne == 0) return;
  if (pszChamp != nullptr && vpszConcateneTexte(pszChamp, kFinLigne) == nullptr) return;
  vpszConcateneTexte(pszChamp, pszLigne);
}

void CXError::InsereLigne(wchar_t*& pszChamp, const wchar_t* pszLigne) {
  if (pszLigne == nullptr || *pszLigne == 0) return;
  if (pszChamp == nullptr) {
    vpszDupliqueTexte(pszChamp, pszLigne);
    return;
  }
  const size_t nLigne = std::wcslen(pszLigne);
  const size_t nAncien = std::wcslen(pszChamp);
  const size_t nFin = std::wcslen(kFinLigne);
  if (vpReserveTexte(pszChamp, nAncien + nLigne + nFin) == nullptr) return;
  std::wmemmove(pszChamp + nLigne + nFin, pszChamp, nAncien + 1);
  std::wmemcpy(pszChamp, pszLigne, nLigne);
  std::wmemcpy(pszChamp + nLigne, kFinLigne, nFin);
}

void CXError::AjouteDetail(const wchar_t* pszLigne) { AjouteLigne(m_pszDetail, pszLigne); }

void CXError::AjouteDetailFormate(const wchar_t* pszFormat, ...) {
  va_list args;
  va_start(args, pszFormat);
  wchar_t* psz = nullptr;
  if (nFormateTexteAlloue(&psz, pszFormat, args) >= 0) AjouteDetail(psz);
  std::free(psz);
  va_end(args);
}

void CXError::InsereDetail(const wchar_t* pszLigne) { InsereLigne(m_pszDetail, pszLigne); }

void CXError::LibereValeurInfo(_stERRORINFO& st) {
  switch (eGenre(st.nCode)) {
    case EGenre::Texte:
      std::free(reinterpret_cast<void*>(st.nValeur));
      st.nValeur = 0;
      break;
    case EGenre::ObjetCompte: {
      auto* pcl = reinterpret_cast<CZVUnknown*>(st.nValeur);
      st.nCode = 0;
      if (pcl != nullptr) pcl->vnRelease();
      break;
    }
    case EGenre::Interface:
      if (st.nValeur != 0) LibereInterface(reinterpret_cast<void*>(st.nValeur));
      st.nValeur = 0;
      st.nCode = 0;
      break;
    case EGenre::Pointeur:
      st.nValeur = 0;
      st.nCode = 0;
      break;
    default:
      break;
  }
}

void CXError::VideInfos() {
  for (int32_t i = 0; i < m_tabInfos.nGetNombre(); ++i) LibereValeurInfo(m_tabInfos[i]);
  m_tabInfos.Vide();
}

void CXError::AjouteInfo(uint32_t nCode, const void* pValeur) {
  if (pValeur == nullptr) return;
  const EGenre eType = eGenre(nCode);
  if (eType == EGenre::Aucun) return;
  // The new value is made first, so that re-adding an item's own text or a
  // failed copy never loses or frees the value in place.
  uint64_t nValeur = 0;
  switch (eType) {
    case EGenre::Texte: {
      wchar_t* psz = pszCopieTexte(static_cast<const wchar_t*>(pValeur));
      if (psz == nullptr) return;
      nValeur = reinterpret_cast<uint64_t>(psz);
      break;
    }
    case EGenre::Entier32: nValeur = static_cast<uint32_t>(*static_cast<const int32_t*>(pValeur)); break;
    case EGenre::Entier64: nValeur = *static_cast<const uint64_t*>(pValeur); break;
    case EGenre::ObjetCompte:
      const_cast<CZVUnknown*>(static_cast<const CZVUnknown*>(pValeur))->nAddRef();
      nValeur = reinterpret_cast<uint64_t>(pValeur);
      break;
    case EGenre::Interface:
      AjouteRefInterface(pValeur);
      nValeur = reinterpret_cast<uint64_t>(pValeur);
      break;
    case EGenre::Pointeur: nValeur = reinterpret_cast<uint64_t>(pValeur); break;
    case EGenre::Aucun: return;
  }
  for (int32_t i = 0; i < m_tabInfos.nGetNombre(); ++i) {
    if (m_tabInfos[i].nCode == nCode) {
      LibereValeurInfo(m_tabInfos[i]);
      m_tabInfos[i] = {nCode, nValeur};
      return;
    }
  }
  if (m_tabInfos.pAjoute({nCode, nValeur}) == nullptr) {
    _stERRORINFO st{nCode, nValeur};
    LibereValeurInfo(st);
  }
}

bool CXError::bGetInfo(uint32_t nCode, uint64_t* pnValeur) const {
  for (int32_t i = 0; i < m_tabInfos.nGetNombre(); ++i) {
    if (m_tabInfos[i].nCode == nCode) {
      if (pnValeur != nullptr) *pnValeur = m_tabInfos[i].nValeur;
      return true;
    }
  }
  return false;
}

CXError* CXError::pclGetErreurLiee(int32_t i) const {
  return i >= 0 && i < nGetNbErreursLiees() ? (*m_ptabLiees)[i] : nullptr;
}

void CXError::SetErreurSysteme(int32_t nErrno) {
  m_nErreurSysteme = nErrno;
  if (nErrno == 0) {
    vLibereTexte(m_pszMessageSysteme);
    return;
  }
  const auto n = static_cast<uint32_t>(nErrno);
  const int nTexte = n >= 0x80000000u && n <= 0x80000002u ? EAGAIN : nErrno;
  char szTampon[256];
  const char* pszTexte = strerror_r(nTexte, szTampon, sizeof szTampon);
  const int32_t nCaracteres = nMultiByteToWideChar(65001, 0, pszTexte, -1, nullptr, 0);
  if (nCaracteres <= 0) return;
  wchar_t szPile[1024 / sizeof(wchar_t)];
  wchar_t* psz = static_cast<size_t>(nCaracteres) <= std::size(szPile) ? szPile : pszAlloue(nCaracteres);
  if (psz == nullptr) return;
  nMultiByteToWideChar(65001, 0, pszTexte, -1, psz, nCaracteres);
  vpszRemplaceTexte(m_pszMessageSysteme, psz);
  if (psz != szPile) std::free(psz);
}

void CXError::_Copie(const CXError& clAutre) {
  m_nNiveau = clAutre.m_nNiveau;
  m_nErreur = clAutre.m_nErreur;
  m_nNumeroLangage = clAutre.m_nNumeroLangage;
  auto copieTexte = [this](wchar_t*& pszChamp, const wchar_t* pszAutre) {
    if (pszAutre == nullptr) {
      vLibereTexte(pszChamp);
    } else {
      vpszRemplaceTexte(pszChamp, pszAutre);
    }
  };
  copieTexte(m_pszMessage, clAutre.m_pszMessage);
  copieTexte(m_pszNomModule, clAutre.m_pszNomModule);
  copieTexte(m_pszVersionModule, clAutre.m_pszVersionModule);
  copieTexte(m_pszDetail, clAutre.m_pszDetail);
  copieTexte(m_pszAppel, clAutre.m_pszAppel);
  m_nErreurSysteme = clAutre.m_nErreurSysteme;
  copieTexte(m_pszMessageSysteme, clAutre.m_pszMessageSysteme);
  copieTexte(m_pszPositionElement, clAutre.m_pszPositionElement);
  copieTexte(m_pszPositionSousElement, clAutre.m_pszPositionSousElement);
  m_nNumeroAppel = clAutre.m_nNumeroAppel;
  m_nReserve = clAutre.m_nReserve;
  m_nPositionLigne = clAutre.m_nPositionLigne;
  m_nPositionValeur2 = clAutre.m_nPositionValeur2;

  m_tabRessources.Vide();
  for (int32_t i = 0; i < clAutre.m_tabRessources.nGetNombre(); ++i) m_tabRessources.pAjoute(clAutre.m_tabRessources[i]);

  VideInfos();
  for (int32_t i = 0; i < clAutre.m_tabInfos.nGetNombre(); ++i) {
    const _stERRORINFO& st = clAutre.m_tabInfos[i];
    if (st.nCode == 21 && clAutre.m_nModule != m_nModule) continue;
    const EGenre eType = eGenre(st.nCode);
    // Integers are handed by address, texts and objects as they are.
    const void* pValeur = eType == EGenre::Entier32 || eType == EGenre::Entier64
                              ? static_cast<const void*>(&st.nValeur)
                              : reinterpret_cast<const void*>(st.nValeur);
    AjouteInfo(st.nCode, pValeur);
  }

  vSupprimeErreursLiees();
  for (int32_t i = 0; i < clAutre.nGetNbErreursLiees(); ++i) {
    vAjouteErreurLiee(*(*clAutre.m_ptabLiees)[i], false, true);
  }
}

void CXError::Transfere(CXError& clAutre) {
  if (&clAutre == this) return;
  m_nNiveau = clAutre.m_nNiveau;
  clAutre.m_nNiveau = kNiveauSansErreur;
  m_nErreur = clAutre.m_nErreur;
  clAutre.m_nErreur = 0;
  m_nNumeroLangage = clAutre.m_nNumeroLangage;
  clAutre.m_nNumeroLangage = 0;
  auto prend = [this](wchar_t*& pszChamp, wchar_t*& pszAutre) {
    vLibereTexte(pszChamp);
    pszChamp = pszAutre;
    pszAutre = nullptr;
  };
  prend(m_pszMessage, clAutre.m_pszMessage);
  prend(m_pszNomModule, clAutre.m_pszNomModule);
  prend(m_pszVersionModule, clAutre.m_pszVersionModule);
  prend(m_pszDetail, clAutre.m_pszDetail);
  prend(m_pszAppel, clAutre.m_pszAppel);
  m_nErreurSysteme = clAutre.m_nErreurSysteme;
  clAutre.m_nErreurSysteme = 0;
  prend(m_pszMessageSysteme, clAutre.m_pszMessageSysteme);
  prend(m_pszPositionElement, clAutre.m_pszPositionElement);
  prend(m_pszPositionSousElement, clAutre.m_pszPositionSousElement);
  m_nReserve = clAutre.m_nReserve;
  clAutre.m_nReserve = 0;
  m_nNumeroAppel = clAutre.m_nNumeroAppel;
  clAutre.m_nNumeroAppel = 0;
  m_nPositionLigne = clAutre.m_nPositionLigne;
  clAutre.m_nPositionLigne = 0;
  m_nPositionValeur2 = clAutre.m_nPositionValeur2;
  clAutre.m_nPositionValeur2 = 0;

  m_tabRessources.Vide();
  m_tabRessources.TransfereDepuis(clAutre.m_tabRessources);

  VideInfos();
  for (int32_t i = 0; i < clAutre.m_tabInfos.nGetNombre(); ++i) {
    _stERRORINFO& st = clAutre.m_tabInfos[i];
    if (st.nCode == 21 && clAutre.m_nModule != m_nModule) {
      LibereValeurInfo(st);
    } else if (m_tabInfos.pAjoute(st) == nullptr) {
      LibereValeurInfo(st);
    }
  }
  clAutre.m_tabInfos.Vide();

  vSupprimeErreursLiees();
  m_ptabLiees = clAutre.m_ptabLiees;
  clAutre.m_ptabLiees = nullptr;
}

void CXError::SignaleVM() {
  if (IRegistreTypesVM* pcl = stGetServicesVM().pclRegistreTypes; pcl != nullptr) pcl->vSignaleErreur(this, 100, 0, 0);
}

void CXError::RemplaceOuLibere(wchar_t*& pszChamp, const wchar_t* pszTexte) {
  if (pszTexte == nullptr) {
    vLibereTexte(pszChamp);
  } else {
    vpszRemplaceTexte(pszChamp, pszTexte);
  }
}

void CXError::GetInfoIndex(int32_t i, uint32_t* pnCode, uint64_t* pnValeur) const {
  const _stERRORINFO& st = m_tabInfos[i];
  const bool bStocke = eGenre(st.nCode) != EGenre::Aucun;
  if (pnCode != nullptr) *pnCode = bStocke ? st.nCode : 0;
  if (pnValeur != nullptr) *pnValeur = st.nValeur;
}

void CXError::SupprimeInfo(uint32_t nCode) {
  for (int32_t i = 0; i < m_tabInfos.nGetNombre(); ++i) {
    if (m_tabInfos[i].nCode == nCode) {
      LibereValeurInfo(m_tabInfos[i]);
      m_tabInfos.nSupprime(i, 1);
      return;
    }
  }
}

void CXError::SetAppel(const wchar_t* pszAppel, uint8_t nNumero) {
  RemplaceOuLibere(m_pszAppel, pszAppel);
  if (m_pszAppel != nullptr) m_nNumeroAppel = nNumero;
}

void CXError::SetPosition(const wchar_t* pszElement, const wchar_t* pszSousElement, const wchar_t* pszType,
                          const wchar_t* pszIdCode, uint16_t nLigne, const wchar_t* pszThread) {
  RemplaceOuLibere(m_pszPositionElement, pszElement);
  if (pszElement != nullptr && m_pszPositionElement == nullptr) return;
  RemplaceOuLibere(m_pszPositionSousElement, pszSousElement);
  if (pszSousElement != nullptr && m_pszPositionSousElement == nullptr) return;
  m_nPositionLigne = nLigne;
  AjouteInfo(41, pszType);
  AjouteInfo(42, pszIdCode);
  if (pszThread != nullptr && *pszThread != 0) AjouteInfo(45, pszThread);
}

void CXError::ModifieXInfo(uint32_t nBits, bool bPose) {
  constexpr uint32_t kCodeXInfo = 30;
  uint64_t nValeur = 0;
  bGetInfo(kCodeXInfo, &nValeur);
  auto nMot = static_cast<int32_t>(bPose ? (nValeur | nBits) : (nValeur & ~uint64_t{nBits}));
  AjouteInfo(kCodeXInfo, &nMot);
}

bool CXError::bTesteXInfo(uint32_t nBits) const {
  uint64_t nValeur = 0;
  return bGetInfo(30, &nValeur) && (nValeur & nBits) != 0;
}

void CXError::SetMessageSysteme(const wchar_t* pszTexte) { SetErreurSystemeTexte(0, pszTexte); }

void CXError::SetMessageSystemeA(const char* pszTexteUTF8) {
  m_nErreurSysteme = 0;
  if (pszTexteUTF8 == nullptr) {
    vLibereTexte(m_pszMessageSysteme);
    return;
  }
  const size_t n = std::strlen(pszTexteUTF8);
  if (vpReserveTexte(m_pszMessageSysteme, n) == nullptr) return;
  const int32_t nCaracteres =
      nMultiByteToWideChar(65001, 0, pszTexteUTF8, static_cast<int32_t>(n), m_pszMessageSysteme,
                           static_cast<int32_t>(n + 1));
  m_pszMessageSysteme[nCaracteres > 0 ? nCaracteres : 0] = 0;
}

void CXError::SetErreurSystemeTexte(int32_t nErrno, const wchar_t* pszTexte) {
  m_nErreurSysteme = nErrno;
  RemplaceOuLibere(m_pszMessageSysteme, pszTexte);
}

void CXError::SetErreurMemoire(const stINFOMODULE* pstModule) {
  Efface();
  InsereMessageRessource(pstModule, 25193);
  SetErreurSysteme(12);
}

void CXError::Fusionne(const CXError& clAutre) {
  if (bEstErreur()) {
    vAjouteErreurLiee(const_cast<CXError&>(clAutre), false, true);
  } else {
    Copie(clAutre);
  }
}

void CXError::SignaleVMCode(int32_t nCode, int64_t a, int64_t b) {
  if (IRegistreTypesVM* pcl = stGetServicesVM().pclRegistreTypes; pcl != nullptr) pcl->vSignaleErreur(this, nCode, a, b);
}
