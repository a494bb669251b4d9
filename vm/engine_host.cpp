#include "vm/engine_host.h"

#include "base/error/xerror.h"

namespace zvvm {

CHoteMoteur::CHoteMoteur(CHoteProgramme& clProgramme) : m_clProgramme(clProgramme) {
  m_clProgramme.SetHoteMoteur(this);
}

CHoteMoteur::~CHoteMoteur() { m_clProgramme.SetHoteMoteur(nullptr); }

void CHoteMoteur::SetPosition(const std::wstring& sElement, int32_t nLigne) {
  std::lock_guard verrou(m_mutex);
  m_sElement = sElement;
  m_nLigne = nLigne;
}

void CHoteMoteur::DefinitElement(const std::wstring& sNom, int32_t nType) {
  std::lock_guard verrou(m_mutex);
  m_elements[sNom] = nType;
}

void CHoteMoteur::ScriptFenetre(const std::wstring& sNom, std::vector<stVALEURVM> reponses) {
  std::lock_guard verrou(m_mutex);
  m_scripts[sNom].assign(reponses.begin(), reponses.end());
}

std::vector<CHoteMoteur::stOUVERTURE> CHoteMoteur::ouvertures() const {
  std::lock_guard verrou(m_mutex);
  return m_ouvertures;
}

std::vector<std::pair<int32_t, int64_t>> CHoteMoteur::notifications() const {
  std::lock_guard verrou(m_mutex);
  return m_notifications;
}

void* CHoteMoteur::vpGetContexteMoteur(CXError*) { return m_pContexte; }

bool CHoteMoteur::vbInformation(int32_t nItem, int32_t nSelecteur, void* pValeur) {
  constexpr int32_t kItemPosition = 13;
  if (nItem != kItemPosition || pValeur == nullptr) return false;
  std::lock_guard verrou(m_mutex);
  if (nSelecteur == 1) {
    *static_cast<const wchar_t**>(pValeur) = m_sElement.c_str();
    return true;
  }
  if (nSelecteur == 3) {
    *static_cast<int32_t*>(pValeur) = m_nLigne;
    return true;
  }
  return false;
}

int32_t CHoteMoteur::vnTypeElement(const wchar_t* pszNom) {
  std::lock_guard verrou(m_mutex);
  const auto it = m_elements.find(pszNom != nullptr ? pszNom : L"");
  return it != m_elements.end() ? it->second : 0;
}

IProcedureVM* CHoteMoteur::vpChercheProcedure(const wchar_t* pszNom, CXError* pclErreur) {
  IHoteProgrammeVM* pclHote = m_clProgramme.pstGetContexte()->pclHote;
  IProcedureVM* pcl = pclHote->vpChercheProcedure(pszNom);
  if (pcl == nullptr && pclErreur != nullptr) {
    pclErreur->SetNiveau(kNiveauErreur);
    pclErreur->AjouteDetailFormate(L"Unknown procedure <%ls>", pszNom != nullptr ? pszNom : L"");
  }
  return pcl;
}

int32_t CHoteMoteur::vnOuvreFenetre(const wchar_t* pszNom, const stBIBLIOTHEQUEFENETRES* pstBibliotheque, void*,
                                    void* pContexte, CXError* pclErreur, stVALEURVM* pstRetour) {
  if (m_fPendantFenetre) m_fPendantFenetre();
  std::lock_guard verrou(m_mutex);
  const std::wstring sNom = pszNom != nullptr ? pszNom : L"";
  stOUVERTURE st{sNom, pstBibliotheque != nullptr, L"", std::this_thread::get_id(), pContexte};
  if (pstBibliotheque != nullptr) {
    st.sRessource = std::wstring(pstBibliotheque->pszTypeRessource) + L"/" + std::to_wstring(pstBibliotheque->nNumero);
  }
  m_ouvertures.push_back(st);
  auto it = m_scripts.find(sNom);
  if (it == m_scripts.end() || it->second.empty()) {
    if (pclErreur != nullptr) {
      pclErreur->SetNiveau(kNiveauErreur);
      pclErreur->AjouteDetailFormate(L"No window <%ls>", sNom.c_str());
    }
    return 1;
  }
  *pstRetour = it->second.front();
  it->second.pop_front();
  return 0;
}

bool CHoteMoteur::vbAppelleProcedure(IProcedureVM* pclProcedure, void*, CXError* pclErreur, stVALEURVM* pstRetour) {
  if (pclProcedure == nullptr) return false;
  IReponseProcedureVM* pclReponse = pclProcedure->vpAppelle(0, pclErreur);
  if (pclReponse == nullptr) {
    if (pclErreur != nullptr && !pclErreur->bEstErreur()) pclErreur->SetNiveau(kNiveauErreur);
    return false;
  }
  *pstRetour = stValeurReponse(pclReponse);
  pclReponse->vLibere();
  return true;
}

void CHoteMoteur::vNotifie(int32_t nCode, int64_t nArgument) {
  std::lock_guard verrou(m_mutex);
  m_notifications.emplace_back(nCode, nArgument);
}

}  // namespace zvvm
