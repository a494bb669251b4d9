#include "engine/base/io/parse_dir.h"

#include "base/string/text_helpers.h"
#include "engine/base/errors/engine_error.h"

namespace {

constexpr uint32_t kSourceParcours = 46;
enum : uint32_t { kPointDebut = 1, kPointFin = 2, kPointSuivant = 3 };

// Throws the search's error, marked with the walker's raise site.
void VerifieRecherche(_CXErrorModule7& clErreur, uint32_t nPoint) {
  if (!clErreur.bEstErreur()) return;
  AjouteLigneErreurInterne(clErreur, kSourceParcours, nPoint);
  throw clErreur;
}

}  // namespace

CParseDir::~CParseDir() {
  try {
    FinParcours();
  } catch (...) {
    // Ending a search can only fail to close a directory; nothing to do.
  }
}

void CParseDir::Empile(const std::wstring& sChemin) {
  auto* pNoeud = new stNOEUDPARCOURS{m_pSommet, 0, false, sChemin, {}};
  m_pSommet = pNoeud;
  if (m_pfnRepertoire != nullptr) {
    std::wstring sSansSeparateur = sChemin;
    if (!sSansSeparateur.empty() && (sSansSeparateur.back() == L'/' || sSansSeparateur.back() == L'\\')) {
      sSansSeparateur.pop_back();
    }
    m_pfnRepertoire(sSansSeparateur.c_str(), m_pDonneesRappel);
  }
}

void CParseDir::Depile() {
  stNOEUDPARCOURS* pNoeud = m_pSommet;
  m_pSommet = pNoeud->pParent;
  _CXErrorModule7 clErreur;
  bRechercheFichierFin(&pNoeud->stRecherche, &clErreur);
  delete pNoeud;
  VerifieRecherche(clErreur, kPointFin);
}

void CParseDir::FinParcours() {
  bool bErreur = false;
  _CXErrorModule7 clPremiere;
  while (m_pSommet != nullptr) {
    try {
      Depile();
    } catch (const CXError& cl) {
      if (!bErreur) clPremiere.Copie(cl);
      bErreur = true;
    }
  }
  if (bErreur) throw clPremiere;
}

void CParseDir::Livre(wchar_t* pszResultat, int32_t nCapacite) const {
  if (pszResultat == nullptr || nCapacite <= 0) return;
  const std::wstring sChemin = m_pSommet->sChemin + m_pSommet->stRecherche.szNom;
  nCopieChaineW(pszResultat, nCapacite, sChemin.c_str(), -1);
}

// Runs the walk from where it stands to the next match. Each node lists its
// pattern matches first, then its subdirectories, each of which is walked
// whole (as a new node) before the next one is read.
bool CParseDir::bAvance(wchar_t* pszResultat, int32_t nCapacite) {
  while (m_pSommet != nullptr) {
    stNOEUDPARCOURS& stNoeud = *m_pSommet;
    _CXErrorModule7 clErreur;
    bool bTrouve;
    if (stNoeud.bPhaseSousRepertoires == 0) {
      if (!stNoeud.bCommence) {
        stNoeud.bCommence = true;
        const std::wstring sMotif = stNoeud.sChemin + m_sMotif;
        const uint32_t nExclus = (m_bRepertoiresAussi != 0 ? 0 : kAttributRepertoire) | m_nExclusEnPlus;
        bTrouve = bRechercheFichierDebut(sMotif.c_str(), &stNoeud.stRecherche, m_nRequisEnPlus, nExclus, &clErreur);
        VerifieRecherche(clErreur, kPointDebut);
      } else {
        bTrouve = bRechercheFichierSuivant(&stNoeud.stRecherche, &clErreur);
        VerifieRecherche(clErreur, kPointSuivant);
      }
      if (bTrouve) {
        Livre(pszResultat, nCapacite);
        return true;
      }
      if (m_bRecursif == 0) {
        Depile();
        continue;
      }
      stNoeud.bPhaseSousRepertoires = 1;
      const std::wstring sTous = stNoeud.sChemin + L"*";
      bTrouve = bRechercheFichierDebut(sTous.c_str(), &stNoeud.stRecherche, kAttributRepertoire | m_nRequisEnPlus,
                                       m_nExclusEnPlus, &clErreur);
      VerifieRecherche(clErreur, kPointDebut);
    } else {
      bTrouve = bRechercheFichierSuivant(&stNoeud.stRecherche, &clErreur);
      VerifieRecherche(clErreur, kPointSuivant);
    }
    while (bTrouve && stNoeud.stRecherche.bLien) {
      bTrouve = bRechercheFichierSuivant(&stNoeud.stRecherche, &clErreur);
      VerifieRecherche(clErreur, kPointSuivant);
    }
    if (bTrouve) {
      Empile(stNoeud.sChemin + stNoeud.stRecherche.szNom + L"/");
    } else {
      Depile();
    }
  }
  return false;
}

bool CParseDir::bDebutParcours(const wchar_t* pszRacine, const wchar_t* pszMotif, bool bRecursif,
                               wchar_t* pszResultat, int32_t nCapacite, bool bRepertoiresAussi) {
  if (pszResultat != nullptr && nCapacite > 0) pszResultat[0] = 0;
  FinParcours();
  m_sMotif = pszMotif != nullptr ? pszMotif : L"";
  m_bRecursif = bRecursif ? 1 : 0;
  m_bRepertoiresAussi = bRepertoiresAussi ? 1 : 0;
  std::wstring sRacine = pszRacine != nullptr ? pszRacine : L"";
  if (!sRacine.empty() && sRacine.back() != L'/' && sRacine.back() != L'\\') sRacine += L'/';
  Empile(sRacine);
  return bAvance(pszResultat, nCapacite);
}

bool CParseDir::bParcoursSuivant(wchar_t* pszResultat, int32_t nCapacite) {
  if (pszResultat != nullptr && nCapacite > 0) pszResultat[0] = 0;
  return bAvance(pszResultat, nCapacite);
}
