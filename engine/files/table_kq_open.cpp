// Opening, creating and emptying the files of a native table, the B-trees
// over its index file, and the check that the index file belongs to the
// data file.
#include <cstring>
#include <memory>
#include <cwctype>
#include <vector>

#include "base/crypt/system_random.h"
#include "base/file/path.h"
#include "engine/access/data_access.h"
#include "engine/base/errors/engine_error.h"
#include "engine/descriptions/table_desc.h"
#include "engine/files/data_file.h"
#include "engine/files/file_keys.h"
#include "engine/files/table_description_fic.h"
#include "engine/files/table_kq.h"
#include "engine/index/btree.h"
#include "engine/index/index_file.h"
#include "engine/items/item.h"

namespace {

constexpr uint32_t kSource = 30;
constexpr uint32_t kInfoFichier = 1;
constexpr uint32_t kInfoAcces = 6;
constexpr uint32_t kInfoRubrique = 7;
constexpr uint32_t kInfoTable = 8;
constexpr uint32_t kInfoIndex = 9;
constexpr uint32_t kErreurMotDePasse = 70407;

[[noreturn]] void LeveMotDePasse(CDataAccess* pclAcces, uint32_t nPoint, const std::wstring& sTable) {
  _CXErrorModule7 e(kErreurMotDePasse, sTable.c_str());
  AjouteLigneErreurInterne(e, kSource, nPoint);
  e.AjouteInfo(kInfoAcces, pszNomAcces(pclAcces));
  e.AjouteInfo(kInfoTable, sTable.c_str());
  throw e;
}

bool bErreurFichierAbsent(const CXError& e) { return e.nGetErreurSysteme() == 2 || e.nGetErreurSysteme() == 20; }

// The password buffers an opening tries: the one computed from the
// password, then, for a wide password, the form that left out its last
// UTF-16 unit, which files were once written with.
using TabCandidats = std::vector<std::vector<uint8_t>>;

TabCandidats Candidats(const wchar_t* pszNomTable, const wchar_t* pszMotDePasse, int32_t nCryptage,
                       bool bMinuscules) {
  TabCandidats tab(1, std::vector<uint8_t>(32, 0));
  const bool bLarge = CalculeCleFichier(pszNomTable, tab[0].data(), pszMotDePasse, nCryptage, bMinuscules);
  if (bLarge) {
    tab.emplace_back(32, 0);
    CalculeCleFichier(pszNomTable, tab[1].data(), pszMotDePasse, nCryptage, bMinuscules,
                      eUnitesMotDePasse::SaufDerniere);
  }
  return tab;
}

void EffaceCandidats(TabCandidats& tab) {
  for (auto& v : tab) EffaceSecret(v.data(), v.size());
}

}  // namespace

// --- B-trees -------------------------------------------------------------------

void CTableKQ::VerifieTailleCle(CDataAccess* pclAcces, CItem& clCle, const CBTree& clArbre) const {
  if (clCle.vnTailleCleAvecMasque() == clArbre.nGetLongueurCle()) return;
  const bool b17 = clCle.nStockage == 17;
  const std::wstring sNdx = NomFichier(L".ndx");
  const std::wstring sFic = NomFichierDonnees();
  _CXErrorModule7 e(b17 ? 71505 : 71503, sNdx.c_str(), sFic.c_str());
  AjouteLigneErreurInterne(e, kSource, b17 ? 40 : 42);
  e.AjouteInfo(kInfoRubrique, clCle.pszNom.c_str());
  e.AjouteInfo(kInfoTable, sFic.c_str());
  e.AjouteInfo(kInfoIndex, sNdx.c_str());
  e.AjouteInfo(kInfoAcces, pszNomAcces(pclAcces));
  throw e;
}

void CTableKQ::OuvreArbresCles(CDataAccess* pclAcces, bool bCree) {
  LibereArbresCles();
  const int64_t llPremiere = pclNdx->llGetPremierePosition();
  pclNdx->DebutAcces(bCree ? 0 : kAccesIndexLecture);
  try {
    for (uint32_t i = 0; i < m_pDescription->nGetNbCles(); ++i) {
      CItem* pCle = m_pDescription->pGetCle(i);
      const bool bAjoutFin = pCle->nType == 24 || pCle->nType == 38;
      const bool bDecroissant = pCle->bDecroissant();
      const auto nComposantes = static_cast<uint16_t>(std::max<size_t>(pCle->nNbComposantes(), 1));
      const uint16_t nBits =
          (pCle->dwProprietes & (CItem::kProprieteNull | CItem::kProprieteNullMode2)) != 0 ? nComposantes : 0;
      auto pArbre = std::make_unique<CBTree>(pCle);
      if (bCree) {
        pclNdx->SetRacine(i, pArbre->Cree(pclNdx, pCle->vnTailleCleAvecMasque(), nBits, bAjoutFin, bDecroissant));
      } else {
        const int64_t llPosition = pclNdx->nGetRacine(i);
        if (llPosition < llPremiere) {
          const std::wstring sNdx = NomFichier(L".ndx");
          _CXErrorModule7 e(71502, m_szNom.c_str());
          AjouteLigneErreurInterne(e, kSource, 72);
          e.AjouteInfo(kInfoFichier, sNdx.c_str());
          e.AjouteInfo(kInfoIndex, sNdx.c_str());
          e.AjouteInfo(kInfoAcces, pszNomAcces(pclAcces));
          throw e;
        }
        pArbre->Ouvre(pclNdx, llPosition, bAjoutFin, bDecroissant, nBits);
        VerifieTailleCle(pclAcces, *pCle, *pArbre);
      }
      tabpBTree.push_back(pArbre.release());
    }
    if (bCree) pclNdx->EcritRacines();
  } catch (...) {
    pclNdx->FinAcces(bCree ? 0 : kAccesIndexLecture);
    throw;
  }
  pclNdx->FinAcces(bCree ? 0 : kAccesIndexLecture);
}

// --- one file each -------------------------------------------------------------------

void CTableKQ::LogiqueSecondaires(std::wstring& s1, std::wstring& s2) const {
  const wchar_t* psz1 = pclFic->pszGetTexte1();
  if (psz1[0] != 0) {
    s1 = psz1;
    s2 = pclFic->pszGetTexte2()[0] != 0 ? pclFic->pszGetTexte2() : m_pDescription->m_szIdentifiant2;
  } else {
    s1 = m_pDescription->m_szIdentifiant1;
    s2 = m_pDescription->m_szIdentifiant2;
  }
}

void CTableKQ::OuvreFichierIndex(CDataAccess* pclAcces, int32_t nAcces, int32_t nCreation, uint32_t nDrapeaux) {
  if (pclNdx == nullptr) return;
  const bool bCree = nCreation == kCreationVide;
  pclNdx->SetCle(pclFic->pGetCle(), CKQFile::nTailleCle(m_pDescription->m_nCryptageNdx));
  if (bCree) pclNdx->vSetVersionStructure(pclFic->vnGetVersionStructure());
  if (pclNdx->vbEstOuvert()) {
    pclNdx->ChangeModeSiBesoin(nAcces, kVerrouAucun, 0);
    if (bCree) {
      LibereArbresCles();
      pclNdx->vVide();
      OuvreArbresCles(pclAcces, true);
    }
    return;
  }
  std::wstring s1, s2;
  LogiqueSecondaires(s1, s2);
  int32_t nCryptage = m_pDescription->m_nCryptageNdx;
  if (nCryptage == 3 && (m_pclDescFic->m_byVariantes3 & 2) != 0 && !pclFic->bEstProtege()) nCryptage = 0;
  const std::wstring sChemin = NomFichier(L".ndx");
  try {
    pclNdx->Ouvre(sChemin.c_str(), s1.c_str(), s2.c_str(), m_pclDescFic->vbGrandFichier(), nCryptage, 0, 0, nAcces,
                  kVerrouAucun, nCreation, nDrapeaux);
  } catch (CXError& e) {
    const uint32_t n = e.dwGetNumero();
    if (bErreurFichierAbsent(e)) {
      _CXErrorModule7 f(71504, m_szNom.c_str());
      AjouteLigneErreurInterne(f, kSource, 3);
      f.SetErreurSysteme(e.nGetErreurSysteme());
      f.AjouteInfo(kInfoAcces, pszNomAcces(pclAcces));
      throw f;
    }
    if (n == 28555 || (n == 28003 && e.nGetErreurSysteme() == 0)) {
      _CXErrorModule7 f(71502, m_szNom.c_str());
      AjouteLigneErreurInterne(f, kSource, 3);
      f.AjouteInfo(kInfoAcces, pszNomAcces(pclAcces));
      throw f;
    }
    e.AjouteInfo(kInfoAcces, pszNomAcces(pclAcces));
    throw;
  }
  OuvreArbresCles(pclAcces, bCree);
}

void CTableKQ::OuvreFichierDonnees(int32_t nAcces, int32_t nCreation, const uint8_t* pMotDePasse, bool bProtege) {
  const bool bCree = nCreation == kCreationVide;
  if (bCree) {
    nRemplitAleatoire(m_pDescription->m_guidFichier, 16, nullptr);
    if (bProtege) {
      pclFic->SetMotDePasse(pMotDePasse, 32);
    } else {
      pclFic->SetMotDePasse(nullptr, 0);
    }
  }
  if (pclFic->vbEstOuvert()) {
    pclFic->ChangeModeSiBesoin(nAcces, kVerrouAucun, bCree ? kCreationVide : 0);
    return;
  }
  const std::wstring sChemin = NomFichierDonnees();
  pclFic->Ouvre(sChemin.c_str(), m_pDescription->m_szIdentifiant1, m_pDescription->m_szIdentifiant2,
                m_pclDescFic->vbGrandFichier(), m_pDescription->m_nCryptageFic, 0, 0, nAcces, kVerrouAucun,
                nCreation, 0);
}

bool CTableKQ::bVerifieMotDePasse(const std::vector<std::vector<uint8_t>>& tabCandidats, const uint8_t** ppBon) {
  for (const auto& v : tabCandidats) {
    if (pclFic->bVerifieMotDePasse(v.data())) {
      *ppBon = v.data();
      return true;
    }
  }
  return false;
}

void CTableKQ::VerifieAppartenance(CDataAccess* pclAcces) {
  if (pclNdx == nullptr || !pclNdx->vbEstOuvert()) return;
  const bool bNoms = std::wcscmp(pclNdx->pszGetTexte1(), pclFic->pszGetTexte1()) == 0 &&
                     std::wcscmp(pclNdx->pszGetTexte2(), pclFic->pszGetTexte2()) == 0;
  // Same names but another structure version: an index kept from an older
  // copy of the table.
  if (bNoms && pclNdx->vnGetVersionStructure() == pclFic->vnGetVersionStructure()) return;
  const std::wstring sNdx = NomFichier(L".ndx");
  const std::wstring sFic = NomFichierDonnees();
  _CXErrorModule7 e(72105, sNdx.c_str(), sFic.c_str());
  AjouteLigneErreurInterne(e, kSource, 4);
  e.AjouteInfo(kInfoIndex, sNdx.c_str());
  e.AjouteInfo(kInfoTable, sFic.c_str());
  e.AjouteInfo(kInfoAcces, pszNomAcces(pclAcces));
  throw e;
}

// --- create ----------------------------------------------------------------------------

void CTableKQ::vCree(CDataAccess* pclAcces, const stParametresCreation& stParametres) {
  CVerrou v(*this);
  uint8_t abMotDePasse[32];
  CalculeCleFichier(m_pDescription != nullptr ? m_pDescription->pszGetNom().c_str() : nullptr, abMotDePasse,
                    stParametres.pszMotDePasse, m_pDescription != nullptr ? m_pDescription->m_nCryptageFic : 0);
  const bool bProtege =
      (stParametres.pszMotDePasse != nullptr && stParametres.pszMotDePasse[0] != 0) || stParametres.bProtege;
  try {
    CreeFichiers(pclAcces, stParametres, abMotDePasse, bProtege);
  } catch (...) {
    EffaceSecret(abMotDePasse, sizeof abMotDePasse);
    throw;
  }
  EffaceSecret(abMotDePasse, sizeof abMotDePasse);
  m_nModeOuverture = stParametres.nAcces;
}

void CTableKQ::CreeFichiers(CDataAccess* pclAcces, const stParametresCreation& stParametres,
                            const uint8_t abMotDePasse[32], bool bProtege) {
  try {
    vVerifieDescription(pclAcces);
    if ((stParametres.nDrapeaux & kCreationSansValeursCreation) == 0) m_pDescription->vFinalise(true, false, true);
    // The secondary files are known to belong to the data file by these
    // names: a description without them takes its own name.
    if (m_pDescription->m_szIdentifiant1[0] == 0) {
      std::wcsncpy(m_pDescription->m_szIdentifiant1, m_pDescription->pszGetNom().c_str(), 32);
      m_pDescription->m_szIdentifiant1[32] = 0;
    }
    if (stParametres.pSel != nullptr) std::memcpy(pclFic->GetMateriauCle().abSel, stParametres.pSel, 16);
    // The data file first: the index takes its names, key and structure
    // version.
    OuvreFichierDonnees(kAccesLectureEcriture, kCreationVide, abMotDePasse, bProtege);
    OuvreFichierIndex(pclAcces, kAccesLectureEcriture, kCreationVide, 0);
    pclFic->ChangeModeSiBesoin(stParametres.nAcces, kVerrouAucun, 0);
    if (pclNdx != nullptr) pclNdx->ChangeModeSiBesoin(stParametres.nAcces, kVerrouAucun, 0);
  } catch (...) {
    FermeFichiers();
    throw;
  }
}

// --- open ------------------------------------------------------------------------------

void CTableKQ::OuvreEnsemble(CDataAccess* pclAcces, int32_t nAcces, const std::vector<std::vector<uint8_t>>* pCandidats) {
  const bool bOuvert = pclFic->vbEstOuvert();
  const std::wstring sFic = NomFichierDonnees();
  if (!bOuvert || (nAcces == kAccesLectureEcriture && m_nModeOuverture == 0)) {
    OuvreFichierDonnees(nAcces, 0, nullptr, false);
    // A protected file is always checked: a key it was not given would
    // only produce garbage.
    // A reopening without a password (an exchange of files) keeps the
    // password this table checked before.
    if (pclFic->bEstProtege()) {
      const uint8_t* pBon = nullptr;
      if (pCandidats != nullptr ? !bVerifieMotDePasse(*pCandidats, &pBon) : !pclFic->bVerifieMotDePasseTenu()) {
        if (!bOuvert) FermeFichiers();
        LeveMotDePasse(pclAcces, bOuvert ? 16 : 15, sFic);
      }
      if (pBon != nullptr) pclFic->SetMotDePasse(pBon, 32);
    }
    OuvreFichierIndex(pclAcces, nAcces, 0, 0);
    VerifieAppartenance(pclAcces);
    m_nModeOuverture = nAcces;
    return;
  }
  if (pclFic->bEstProtege() && pCandidats != nullptr) {
    const uint8_t* pBon = nullptr;
    if (!bVerifieMotDePasse(*pCandidats, &pBon)) LeveMotDePasse(pclAcces, 26, sFic);
  }
}

void CTableKQ::vOuvre(CDataAccess* pclAcces, int32_t nAcces, const wchar_t* pszMotDePasse, uint32_t nDrapeaux) {
  CVerrou v(*this);
  vVerifieDescription(pclAcces);
  const bool bVerifie = (nDrapeaux & kOuvreVerifieMotDePasse) != 0;
  const bool bDonne = pszMotDePasse != nullptr && pszMotDePasse[0] != 0;
  const wchar_t* pszTable = m_pDescription->pszGetNom().c_str();
  const int32_t nCryptage = m_pDescription->m_nCryptageFic;
  const bool bOuvert = pclFic->vbEstOuvert();
  m_nEssaisOuverture = 0;
  TabCandidats tab;
  if (bVerifie) tab = Candidats(pszTable, pszMotDePasse, nCryptage, false);
  try {
    ++m_nEssaisOuverture;
    try {
      OuvreEnsemble(pclAcces, nAcces, bVerifie ? &tab : nullptr);
    } catch (const CXError& e) {
      if (e.dwGetNumero() != kErreurMotDePasse || !bVerifie || !bDonne) throw;
      // Passwords are sometimes stored folded to lower case.
      EffaceCandidats(tab);
      tab = Candidats(pszTable, pszMotDePasse, nCryptage, true);
      ++m_nEssaisOuverture;
      OuvreEnsemble(pclAcces, nAcces, &tab);
    }
  } catch (...) {
    EffaceCandidats(tab);
    if (!bOuvert) FermeFichiers();
    throw;
  }
  EffaceCandidats(tab);
}

void CTableKQ::vOuvreOuCree(CDataAccess* pclAcces, const stParametresCreation& stParametres) {
  CVerrou v(*this);
  if (bFichierExisteSimple(NomFichierDonnees().c_str())) {
    vOuvre(pclAcces, stParametres.nAcces, stParametres.pszMotDePasse, kOuvreVerifieMotDePasse);
  } else {
    vCree(pclAcces, stParametres);
  }
}

// --- empty -----------------------------------------------------------------------------

void CTableKQ::vVideFichier(CDataAccess* pclAcces) {
  CVerrou v(*this);
  if (m_pclDescFic->vbScelle()) vLeveErreurAvecObjet(kInfoAcces, pszNomAcces(pclAcces), kSource, 22, 74500, m_szNom.c_str());
  // The table lock of kind 3 for the time of the emptying; the lock state
  // that held before comes back whatever happens.
  const int32_t nAvant = vnBloqueTable(pclAcces, 3);
  const auto Restaure = [&] {
    if (nAvant > 1) {
      vnBloqueTable(pclAcces, nAvant);
    } else {
      vDebloqueTable(pclAcces);
    }
  };
  try {
    if (pclNdx != nullptr) {
      LibereArbresCles();
      pclNdx->vVide();
      pclNdx->vSetVersionStructure(pclFic->vnGetVersionStructure());
      OuvreArbresCles(pclAcces, true);
    }
    pclFic->vVide();
  } catch (...) {
    try {
      Restaure();
    } catch (...) {
    }
    throw;
  }
  Restaure();
}
