#include "engine/analysis/analysis.h"

#include <mutex>

#include "engine/base/errors/engine_error.h"
#include "engine/connections/connection.h"
#include "engine/descriptions/table_desc.h"
#include "engine/items/item.h"
#include "engine/tables/logical_name.h"

namespace {

constexpr uint32_t kSource = 18;
constexpr uint32_t kErreurFichierInconnu = 70117;
constexpr uint32_t kErreurAnalyseIllisible = 70119;

std::wstring sTexte(const wchar_t* psz) { return psz != nullptr ? psz : L""; }

std::mutex gmtxChargeur;
stCHARGEURANALYSE gstChargeur;

stCHARGEURANALYSE stChargeur() {
  std::lock_guard verrou(gmtxChargeur);
  return gstChargeur;
}

}  // namespace

void CREP::Note(const wchar_t* pszNom, const wchar_t* pszNomPhysique, const wchar_t* pszChemin) {
  m_entrees.push_back({sTexte(pszNom), sTexte(pszNomPhysique), sTexte(pszChemin)});
}

CAnalysis::CAnalysis(const wchar_t* pszNom) : m_sNom(sTexte(pszNom)) { nAddRef(); }

CAnalysis::~CAnalysis() {
  for (CTableDesc* pcl : m_fichiers) pcl->nRelease();
  for (auto& [sNom, pcl] : m_connexions) pcl->nRelease();
}

void CAnalysis::AjouteFichier(CTableDesc* pclDescription) {
  const std::wstring sCle = sNomLogique(pclDescription->pszGetNom().c_str());
  const bool bNouveau = m_fichiersParNom.emplace(sCle, pclDescription).second;
  if (!bNouveau) return;
  // A file is also known by its short name.
  if (!pclDescription->pszGetCodeCourt().empty()) {
    m_fichiersParNom.emplace(sNomLogique(pclDescription->pszGetCodeCourt().c_str()), pclDescription);
  }
  pclDescription->nAddRef();
  m_fichiers.push_back(pclDescription);
}

void CAnalysis::AjouteVue(const stVUEANALYSE& stVue) { m_vues[sNomLogique(stVue.sNom.c_str())] = stVue; }

void CAnalysis::AjouteGroupe(const wchar_t* pszNom, std::vector<std::wstring> membres) {
  m_groupes[sNomLogique(pszNom)] = std::move(membres);
}

void CAnalysis::AjouteConnexion(const wchar_t* pszNom, CNAKQConnectionDescription* pclDescription) {
  CNAKQConnectionDescription*& pcl = m_connexions[sNomLogique(pszNom)];
  pclDescription->nAddRef();
  if (pcl != nullptr) pcl->nRelease();
  pcl = pclDescription;
}

void CAnalysis::AjouteLien(const stLIENANALYSE& st) {
  m_liens[sTexte(st.pszNom)] = {sTexte(st.pszFichierSource), sTexte(st.pszFichierLie), sTexte(st.pszRubriqueSource),
                                sTexte(st.pszRubriqueLiee), st.dwOptions,
                                {st.nCardMinSource, st.nCardMaxSource, st.nCardMinLie, st.nCardMaxLie}};
}

void CAnalysis::AjouteEnumeration(const wchar_t* pszNom, const wchar_t* pszDefinition) {
  m_enumerations[sTexte(pszNom)] = sTexte(pszDefinition);
}

bool CAnalysis::bConnaitNom(const wchar_t* pszNom, bool bVueMarquee, bool bVueNonMarquee) const {
  const std::wstring sCle = sNomLogique(pszNom);
  if (m_fichiersParNom.count(sCle) != 0) return true;
  const auto it = m_vues.find(sCle);
  if (it == m_vues.end()) return false;
  return it->second.bMarquee ? bVueMarquee : bVueNonMarquee;
}

CTableDesc* CAnalysis::pGetDescription(const wchar_t* pszNom) const {
  const auto it = m_fichiersParNom.find(sNomLogique(pszNom));
  if (it == m_fichiersParNom.end()) return nullptr;
  it->second->nAddRef();
  return it->second;
}

void CAnalysis::vLeveFichierInconnu(const wchar_t* pszNom) const {
  vLeveErreurKQ(kSource, 1, kErreurFichierInconnu, pszNom != nullptr ? pszNom : L"", m_sNom.c_str());
}

const stVUEANALYSE* CAnalysis::pChercheVue(const wchar_t* pszNom) const {
  const auto it = m_vues.find(sNomLogique(pszNom));
  return it != m_vues.end() ? &it->second : nullptr;
}

const std::vector<std::wstring>* CAnalysis::pChercheGroupe(const wchar_t* pszNom) const {
  const auto it = m_groupes.find(sNomLogique(pszNom));
  return it != m_groupes.end() ? &it->second : nullptr;
}

CNAKQConnectionDescription* CAnalysis::pGetConnexion(const wchar_t* pszNom) const {
  const auto it = m_connexions.find(sNomLogique(pszNom));
  return it != m_connexions.end() ? it->second : nullptr;
}

std::vector<std::wstring> CAnalysis::NomsFichiers() const {
  std::vector<std::wstring> noms;
  noms.reserve(m_fichiers.size());
  for (const CTableDesc* pcl : m_fichiers) noms.push_back(pcl->pszGetNom());
  return noms;
}

std::wstring CAnalysis::sFichierDifferent(const CAnalysis& clAutre) const {
  for (const CTableDesc* pcl : m_fichiers) {
    for (const CTableDesc* pclAutre : clAutre.m_fichiers) {
      if (pcl->pszGetNom() == pclAutre->pszGetNom() && !bDescriptionsEgales(*pcl, *pclAutre)) return pcl->pszGetNom();
    }
  }
  return {};
}

std::wstring CAnalysis::sLienDifferent(const CAnalysis& clAutre) const {
  for (const auto& [sNom, st] : m_liens) {
    const auto it = clAutre.m_liens.find(sNom);
    if (it != clAutre.m_liens.end() && !(it->second == st)) return sNom;
  }
  return {};
}

std::wstring CAnalysis::sEnumerationDifferente(const CAnalysis& clAutre) const {
  for (const auto& [sNom, sDefinition] : m_enumerations) {
    const auto it = clAutre.m_enumerations.find(sNom);
    if (it != clAutre.m_enumerations.end() && it->second != sDefinition) return sNom;
  }
  return {};
}

bool bDescriptionsEgales(const CTableDesc& clA, const CTableDesc& clB) {
  if (clA.m_nGenre != clB.m_nGenre || clA.nGetNbRubriques() != clB.nGetNbRubriques()) return false;
  for (uint32_t n = 0; n < clA.nGetNbRubriques(); ++n) {
    const CItem* pA = clA.pGetRubrique(n);
    const CItem* pB = clB.pGetRubrique(n);
    if (pA == nullptr || pB == nullptr) return pA == pB;
    if (pA->pszNom != pB->pszNom || pA->nType != pB->nType) return false;
  }
  return true;
}

void SetChargeurAnalyse(stCHARGEURANALYSE st) {
  std::lock_guard verrou(gmtxChargeur);
  gstChargeur = std::move(st);
}

bool nVersionFichierAnalyse(const wchar_t* pszChemin, uint16_t& nVersion) {
  const stCHARGEURANALYSE st = stChargeur();
  return st.fVersion && st.fVersion(pszChemin, nVersion);
}

CAnalysis* pChargeAnalyse(const wchar_t* pszChemin, const wchar_t* pszMotDePasse) {
  const stCHARGEURANALYSE st = stChargeur();
  if (!st.fCharge) vLeveErreurKQ(kSource, 2, kErreurAnalyseIllisible, pszChemin, pszChemin, L"7");
  CAnalysis* pcl = st.fCharge(pszChemin, pszMotDePasse);
  if (pcl == nullptr) vLeveErreurKQ(kSource, 3, kErreurAnalyseIllisible, pszChemin, pszChemin, L"7");
  return pcl;
}
