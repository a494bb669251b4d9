// The failure handling of the operation frame: how what a body throws
// becomes the context error, and who may ask for the body to run again.
#include <cwchar>

#include "engine/base/errors/error_numbers.h"
#include "engine/context/context.h"

namespace {

// Information items read or written here.
constexpr uint32_t kInfoNomTable = 6;
// Resource of the generic message of an error raised without one.
constexpr uint32_t kMessageGenerique = 8812;
constexpr uint32_t kErreurSansNiveau = 72361;
constexpr uint32_t kNumeroMemoire = 70151;

bool bAUnNomDeTable(const CXError& clErreur) {
  uint64_t n = 0;
  return clErreur.bGetInfo(kInfoNomTable, &n) && n != 0 && *reinterpret_cast<const wchar_t*>(n) != 0;
}

}  // namespace

const wchar_t* pszNomTablePourErreur(const wchar_t* pszTable) {
  if (pszTable == nullptr || *pszTable == 0 || std::wcscmp(pszTable, L"*") == 0) return L"";
  return pszTable;
}

uint32_t nTypeErreurAutomatique(uint32_t nErreur) {
  struct stTYPE {
    uint32_t nErreur, nType;
  };
  static constexpr stTYPE kTypes[] = {{70100, 1},  {70010, 4},   {70015, 8},   {70700, 2},   {70022, 16},
                                      {70720, 128}, {70710, 256}, {74011, 512}, {74000, 1024}, {73002, 1024}};
  for (const stTYPE& st : kTypes) {
    if (st.nErreur == nErreur) return st.nType;
  }
  return 64;
}

void CContext::vReinitialiseVerifications() {
  m_bErreurTraitee1 = m_bErreurTraitee2 = m_bErreurTraitee3 = m_bErreurTraitee4 = 1;
}

void CContext::LeveErreurNonVerifiee(uint32_t nErreur) {
  vReinitialiseVerifications();
  // The message names the procedure where the program met the error.
  throw _CXErrorModule7(nErreur, m_sProcedureErreur.c_str());
}

void CContext::DebutOperation() {
  if ((m_dwModeContexte & 1) != 0) return;
  m_nErreurDerniere = 0;
  // An error the program had to check and did not fails this operation
  // once; a re-run asked by a handler is not such an operation.
  if (m_clErreur.nGetNiveau() != kNiveauRelance) {
    const struct {
      uint8_t& bTraitee;
      uint32_t nErreur;
    } kVerifications[] = {{m_bErreurTraitee1, 72307},
                          {m_bErreurTraitee2, 72308},
                          {m_bErreurTraitee3, 72309},
                          {m_bErreurTraitee4, 72310}};
    for (const auto& st : kVerifications) {
      if (st.bTraitee == 0) LeveErreurNonVerifiee(st.nErreur);
    }
  }
  ReinitialiseErreur();
}

void CContext::ReinitialiseErreur() {
  if (m_clErreur.nGetNiveau() != kNiveauSansErreur) {
    m_clErreur.Efface();
    m_bErreurEnr1 = m_bErreurEnr2 = m_bErreurEnr3 = 0;
  }
  m_pclErreurCourante = &m_clErreur;
  m_nIndiceErreur = -1;
}

bool CContext::bModeErreursIgnorees(stETATOPERATION& stEtat) {
  stEtat.nStatut |= kStatutEchecAttrape;
  if ((m_dwModeContexte & 1) == 0) return false;
  if (m_clErreur.nGetNiveau() == kNiveauRelance) m_clErreur.SetNiveau(kNiveauFatal);
  stEtat.nStatut |= kStatutEchecMaintenu;
  return true;
}

void CContext::NommeTable(const wchar_t* pszTable) {
  if (bAUnNomDeTable(m_clErreur)) return;
  const wchar_t* pszNom = pszNomTablePourErreur(pszTable);
  if (*pszNom != 0) {
    m_clErreur.SupprimeInfo(kInfoNomTable);
    m_clErreur.AjouteInfo(kInfoNomTable, pszNom);
  }
}

void CContext::ApresEchecSansRelance(stETATOPERATION& stEtat) {
  if (m_clErreur.nGetNiveau() == kNiveauRelance) m_clErreur.SetNiveau(kNiveauFatal);
  stEtat.nStatut |= kStatutEchecMaintenu;
}

void CContext::GereExceptionMemoire(stETATOPERATION& stEtat, bool bFatal, const wchar_t* pszTable) {
  if (bModeErreursIgnorees(stEtat)) return;
  ReinitialiseErreur();
  m_bErreurEnr1 = m_bErreurEnr2 = m_bErreurEnr3 = 0;
  vReinitialiseVerifications();
  m_clErreur.nSetErreur(&gstInfoModule, kErreurMemoire);
  m_clErreur.SetNiveau(bFatal ? kNiveauFatal : kNiveauErreur);
  m_clErreur.SetNumero(kNumeroMemoire);
  m_clErreur.AjouteDetail(kMarqueurErreurMemoire);
  NommeTable(pszTable);
  if (bTraitementAutomatique(stEtat, pszTable)) return;
  ApresEchecSansRelance(stEtat);
}

void CContext::GereExceptionInconnue(stETATOPERATION& stEtat, const wchar_t* pszTable) {
  if (bModeErreursIgnorees(stEtat)) return;
  ReinitialiseErreur();
  m_bErreurEnr1 = m_bErreurEnr2 = m_bErreurEnr3 = 0;
  vReinitialiseVerifications();
  m_clErreur.nSetErreur(&gstInfoModule, kErreurInterne);
  m_clErreur.AjouteDetail(kMarqueurErreurInterne);
  AjouteLigneErreurInterne(m_clErreur, 3, 188);
  NommeTable(pszTable);
  nNormaliseErreurKQ(m_clErreur);
  if (bTraitementAutomatique(stEtat, pszTable)) return;
  ApresEchecSansRelance(stEtat);
}

bool CContext::GereErreurMoteur(CXError& clErreur, stETATOPERATION& stEtat, bool bFatal, const wchar_t* pszTable) {
  if (bModeErreursIgnorees(stEtat)) return false;
  // The language's code of the error: its number less the module's base.
  m_nErreurDerniere = nNormaliseErreurKQ(clErreur) - 70000;
  m_clErreur.Copie(clErreur);
  clErreur.Efface();
  if (m_clErreur.nGetNiveau() == kNiveauSansErreur) {
    m_clErreur.nSetErreur(&gstInfoModule, kErreurSansNiveau);
    nNormaliseErreurKQ(m_clErreur);
  } else if (*m_clErreur.pszGetMessage() == 0 && m_clErreur.nGetNbMessageRessource() == 0) {
    m_clErreur.AjouteMessageRessource(&gstInfoModule, kMessageGenerique);
  }
  if (bFatal || m_nOptionErreur != 0) m_clErreur.SetNiveau(kNiveauFatal);
  NommeTable(pszTable);
  const uint32_t nErreur = m_clErreur.dwGetNumero();
  NoteErreurAVerifier(nErreur);
  if (bTraitementAutomatique(stEtat, pszTable)) return true;
  if (bEstErreur70720(nErreur)) stEtat.nStatut |= kStatutReparer;
  // The password resend and the server resynchronisation need the data
  // access parameters and the server connections, which this context does
  // not hold yet; those errors go to the program's handling as they are.
  nAppelleProcedureErreur(stEtat);
  if ((stEtat.nStatut & kStatutReparer) != 0) return bRepareAcces(stEtat, pszTable);
  return false;
}

bool CContext::bTraitementAutomatique(stETATOPERATION& stEtat, const wchar_t* pszTable) {
  if ((stEtat.nStatut & kStatutAutomatiqueAdmis) == 0 || (stEtat.nStatut & kStatutSansAutomatique) != 0) return false;
  const uint32_t nErreur = m_clErreur.dwGetNumero();
  if ((stEtat.nStatut & kStatutReparer) == 0 && m_nSeuilReindexation >= 1 && bEstErreurGroupe70012(nErreur)) {
    try {
      if (bReindexeAutomatiquement(pszNomTablePourErreur(pszTable))) return bDemandeRelanceMoteur(stEtat);
    } catch (...) {
      return false;
    }
  }
  static constexpr uint32_t kNonTraitees[] = {70015, 70010, 70100, 70022, 71038, 70700, 70720,
                                             70710, 74000, 73002, 70017, 170011};
  for (uint32_t n : kNonTraitees) {
    if (n == nErreur) return false;
  }
  if (bEstErreur70800a70803(nErreur)) return false;
  try {
    return bRepareAcces(stEtat, pszTable);
  } catch (...) {
    return false;
  }
}

bool CContext::bRepareAcces(stETATOPERATION&, const wchar_t*) {
  // The repair drops the positions of the open data access named by the
  // error and reopens it in its mode; this context has no open data access
  // yet, so there is nothing to repair.
  return false;
}

bool CContext::bReindexeAutomatiquement(const wchar_t*) { return false; }

bool CContext::bDemandeRelanceMoteur(stETATOPERATION& stEtat) {
  if (stEtat.nRelancesMoteur >= kMaxRelancesMoteur) return false;
  ++stEtat.nRelancesMoteur;
  m_clErreur.SetNiveau(kNiveauRelance);
  return true;
}

void CContext::NoteErreurAVerifier(uint32_t nErreur) {
  m_bErreurEnr1 = m_bErreurEnr2 = m_bErreurEnr3 = 0;
  if (bEstErreur70010(nErreur) || bEstErreur70015(nErreur) || bEstErreur70100(nErreur) || bEstErreur70022(nErreur)) {
    NotePositionProgramme();
  }
  if (bEstErreur70010(nErreur)) {
    m_bErreurTraitee1 = 0;
    m_bErreurEnr1 = 1;
  } else if (bEstErreur70015(nErreur)) {
    m_bErreurTraitee2 = 0;
    m_bErreurEnr2 = 1;
  } else if (bEstErreur70100(nErreur)) {
    m_bErreurTraitee3 = 0;
    m_bErreurEnr3 = 1;
  } else if (bEstErreur70022(nErreur)) {
    m_bErreurTraitee4 = 0;
  }
}
