#include "engine/access/data_access_parameters.h"

#include <cwctype>

#include "engine/access/data_access.h"
#include "engine/context/masked_text.h"
#include "engine/items/item_management.h"

namespace {

// The types of the management block, in its order (that of serialisation
// and comparison), and their defaults.
constexpr int32_t kanTypes[21] = {0, 1, 2, 3, 6, 7, 8, 9, 10, 15, 5, 11, 12, 13, 14, 16, 17, 18, 19, 20, 21};
constexpr uint32_t kanDefauts[21] = {1, 1, 1, 1, 1, 1, 0, 1, 1, 0, 1002, 20, 20, 10, 10, 0, 0x80001, 0, 1, 50, 1000};
constexpr uint32_t kModeAParDefaut = 1030;
constexpr bool kTypeTransmis(int32_t nType) { return nType < 19 || nType > 21; }

std::wstring sSansBlancsFinaux(const wchar_t* psz) {
  std::wstring s = psz != nullptr ? psz : L"";
  while (!s.empty() && std::iswspace(static_cast<wint_t>(s.back()))) s.pop_back();
  return s;
}

}  // namespace

int32_t CDataAccessParameters::nPositionGestion(int32_t nType) {
  for (int32_t i = 0; i < 21; ++i) {
    if (kanTypes[i] == nType) return i;
  }
  return -1;
}

CDataAccessParameters::CDataAccessParameters(CContext* pclContexte, const wchar_t* pszNom, const wchar_t* pszNomCourt,
                                             const CDataAccessParameters* pclModele)
    : m_pclContexte(pclContexte), m_sNom(pszNom != nullptr ? pszNom : L""), m_nModeA(kModeAParDefaut) {
  for (int32_t i = 0; i < 21; ++i) m_anGestion[i] = kanDefauts[i];
  if (pszNomCourt != nullptr) {
    for (int32_t i = 0; i < 2 && pszNomCourt[i] != 0; ++i) m_szNomCourt[i] = pszNomCourt[i];
  }
  if (pclModele != nullptr) vCopieParametres(*pclModele, false);
}

CDataAccessParameters::~CDataAccessParameters() {
  for (auto& [s, p] : m_mapStatuts) p->vnRelease();
}

void CDataAccessParameters::vCopieParametres(const CDataAccessParameters& m, bool bAvecNoms) {
  if (&m == this) return;
  if (bAvecNoms) {
    m_sNom = m.m_sNom;
    std::copy(std::begin(m.m_szNomCourt), std::end(m.m_szNomCourt), m_szNomCourt);
  }
  if (m.m_bMotDePasseDonne) {
    CXYString<wchar_t> sClair;
    vCopieChaineDemasquee(sClair, m.m_sMotDePasse);
    vAffecteChaineMasquee(m_sMotDePasse, sClair.pGetTexte());
    vEffaceChaineClaire(sClair);
    m_bMotDePasseDonne = true;
  } else {
    m_sMotDePasse.Vide();
    m_bMotDePasseDonne = false;
  }
  m_nModeA = m.m_nModeA;
  m_nModeB = m.m_nModeB;
  m_nOptionMotDePasse = m.m_nOptionMotDePasse;
  std::copy(std::begin(m.m_anGestion), std::end(m.m_anGestion), m_anGestion);
  m_sRepertoire = m.m_sRepertoire;
  m_sNomPhysique = m.m_sNomPhysique;
  m_bRepertoireProgramme = m.m_bRepertoireProgramme;
  for (auto& [s, p] : m_mapStatuts) p->vnRelease();
  m_mapStatuts.clear();
  for (const auto& [s, p] : m.m_mapStatuts) {
    auto* pCopie = new CStatusItem(p->sGetNom());
    pCopie->CopieDepuis(*p);
    pCopie->nAddRef();
    m_mapStatuts.emplace(s, pCopie);
  }
  m_nOptionC = m.m_nOptionC;
  m_nOptionD = m.m_nOptionD;
  m_nOptionE = m.m_nOptionE;
  if (!m.m_bEnvoye) m_bEnvoye = false;
}

uint32_t CDataAccessParameters::nSetGestion(const wchar_t* pszRubrique, int32_t nType, uint32_t nValeur,
                                            bool bTransmet) {
  if (bTransmet && kTypeTransmis(nType)) vPropageModification(4);
  const bool bFichier = pszRubrique == nullptr || std::wstring_view(pszRubrique) == L"*";
  if (bFichier) {
    uint32_t nAncien = 0;
    if (nType == 4) {
      for (int32_t t : {1, 2, 3}) {
        uint32_t& n = m_anGestion[nPositionGestion(t)];
        nAncien |= n;
        n = nValeur;
      }
      return nAncien;
    }
    const int32_t i = nPositionGestion(nType);
    if (i < 0) return 0;
    nAncien = m_anGestion[i];
    m_anGestion[i] = nValeur;
    if (CItemManagment::bParRubrique(nType)) {
      for (auto& [s, p] : m_mapStatuts) p->nSet(nType, nValeur);
    }
    return nAncien;
  }
  bool bCree = false;
  CStatusItem* p = pGetStatutItem(pszRubrique, true, bCree);
  return p->nSet(nType, nValeur);
}

uint32_t CDataAccessParameters::nGetGestion(const wchar_t* pszRubrique, int32_t nType) const {
  const bool bFichier = pszRubrique == nullptr || std::wstring_view(pszRubrique) == L"*";
  if (!bFichier) {
    if (const CStatusItem* p = pGetGestionItem(pszRubrique)) return p->nGet(nType);
  }
  const int32_t i = nPositionGestion(nType);
  return i < 0 ? 0 : m_anGestion[i];
}

CStatusItem* CDataAccessParameters::pGetGestionItem(const wchar_t* pszRubrique) const {
  const auto it = m_mapStatuts.find(sNormaliseNom(pszRubrique));
  return it != m_mapStatuts.end() ? it->second : nullptr;
}

CStatusItem* CDataAccessParameters::pGetStatutItem(const wchar_t* pszRubrique, bool bEnregistre, bool& bCree) {
  CStatusItem* pExistant = pGetGestionItem(pszRubrique);
  if (pExistant != nullptr && bEnregistre) {
    bCree = false;
    return pExistant;
  }
  auto* p = new CStatusItem(pszRubrique != nullptr ? pszRubrique : L"");
  p->nAddRef();
  bCree = true;
  if (pExistant != nullptr) {
    p->CopieDepuis(*pExistant);
    return p;
  }
  for (int32_t n : {0, 5, 15, 19, 20, 21}) p->nSet(n, m_anGestion[nPositionGestion(n)]);
  if (bEnregistre) {
    m_mapStatuts.emplace(sNormaliseNom(pszRubrique), p);
    bCree = false;
  }
  return p;
}

void CDataAccessParameters::vSetMotDePasse(const wchar_t* pszMotDePasse, bool bDonne, uint32_t nOption,
                                           bool bTransmet) {
  m_nOptionMotDePasse = nOption;
  if (pszMotDePasse == nullptr || *pszMotDePasse == 0) {
    if (!m_bMotDePasseDonne || m_sMotDePasse.bVide()) return;
    m_sMotDePasse.Vide();
    m_bMotDePasseDonne = false;
  } else {
    if (m_bMotDePasseDonne) {
      CXYString<wchar_t> sClair;
      vCopieChaineDemasquee(sClair, m_sMotDePasse);
      const bool bEgal = std::wstring_view(sClair.pszGet()) == std::wstring_view(pszMotDePasse);
      vEffaceChaineClaire(sClair);
      if (bEgal) return;
    }
    vAffecteChaineMasquee(m_sMotDePasse, pszMotDePasse);
    m_bMotDePasseDonne = bDonne;
  }
  if (bTransmet) vPropageModification(1);
}

bool CDataAccessParameters::bGetMotDePasse(CXYString<wchar_t>& sClair) const {
  vCopieChaineDemasquee(sClair, m_sMotDePasse);
  return m_bMotDePasseDonne;
}

void CDataAccessParameters::vSetRepertoire(const wchar_t* pszRepertoire, bool bTransmet) {
  std::wstring s = sSansBlancsFinaux(pszRepertoire);
  if (s.size() > 1 && (s.back() == L'/' || s.back() == L'\\')) s.pop_back();
  if (s != L"/") {
    for (auto& c : s) {
      if (c == L'/') c = L'\\';
    }
  }
  if (sNormaliseNom(s.c_str()) != sNormaliseNom(m_sRepertoire.c_str())) m_bRepertoireProgramme = true;
  m_sRepertoire = std::move(s);
  if (bTransmet) vPropageModification(3);
}

void CDataAccessParameters::vSetNomPhysique(const wchar_t* pszNom, bool bTransmet) {
  m_sNomPhysique = sSansBlancsFinaux(pszNom);
  if (bTransmet) vPropageModification(7);
}

void CDataAccessParameters::vPropageModification(int32_t) {
  // No server session is reachable from the parameters yet: the change
  // stays marked as not sent, as with no open server connection.
  m_bEnvoye = false;
  ++m_nNbModifications;
}
