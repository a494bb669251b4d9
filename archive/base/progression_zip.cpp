#include "archive/base/progression_zip.h"

#include <dirent.h>

#include <new>
#include <utility>
#include <vector>

#include "archive/base/zvzip_base.h"
#include "archive/outils/genre_entree.h"
#include "archive/zip/pages_code.h"
#include "base/component/vm_interfaces.h"
#include "base/component/yj_library.h"

namespace {

// A procedure's answer, given back on every way out.
class CReponse {
 public:
  explicit CReponse(IReponseProcedureVM* p) : m_p(p) {}
  ~CReponse() {
    if (m_p != nullptr) m_p->vLibere();
  }
  CReponse(const CReponse&) = delete;
  CReponse& operator=(const CReponse&) = delete;
  IReponseProcedureVM* operator->() const { return m_p; }
  explicit operator bool() const { return m_p != nullptr; }

 private:
  IReponseProcedureVM* m_p;
};

void Libere(IProcedureVM*& pcl) {
  if (pcl != nullptr) pcl->vnRelease();
  pcl = nullptr;
}

// Keeps the procedure found for a name (replacing any previous one); false
// when a name was given and the program has no such procedure.
bool bGardeProcedure(const CYJLibrary* pclLibrairie, const wchar_t* pszNom, IProcedureVM*& pclGardee) {
  if (pszNom == nullptr || *pszNom == 0) return true;
  IProcedureVM* pcl = pclChercheProcedure(pclLibrairie, pszNom);
  if (pcl == nullptr) return false;
  Libere(pclGardee);
  pclGardee = pcl;
  return true;
}

// The files below a directory that the directory walk takes (see
// eGenreEntree), walked without recursion.
int32_t nCompteFichiers(const std::string& sRacine, bool bRecursif) {
  int32_t nFichiers = 0;
  std::vector<std::string> aTraiter{sRacine};
  while (!aTraiter.empty()) {
    const std::string sRepertoire = std::move(aTraiter.back());
    aTraiter.pop_back();
    DIR* pDir = ::opendir(sRepertoire.c_str());
    if (pDir == nullptr) continue;
    while (const dirent* e = ::readdir(pDir)) {
      const EGenreEntree eGenre = eGenreEntree(::dirfd(pDir), e->d_name);
      if (eGenre == EGenreEntree::Fichier) {
        ++nFichiers;
      } else if (eGenre == EGenreEntree::Repertoire && bRecursif) {
        aTraiter.push_back(sRepertoire + "/" + e->d_name);
      }
    }
    ::closedir(pDir);
  }
  return nFichiers;
}

}  // namespace

stProgressionZip::~stProgressionZip() {
  clJauge.Ferme();
  Libere(pclProcedure);
}

void CJaugeZip::vNombreEtapes(CJaugeZip* pcl, int32_t nNombre) { nProgressionDebut(pcl, nNombre); }

void CJaugeZip::vTexte(CJaugeZip* pcl, const wchar_t* pszTexte) { nProgressionFichier(pcl, pszTexte); }

bool CJaugeZip::bAvance(CJaugeZip* pcl, int32_t nPourcentage, int32_t nPosition) {
  return bProgressionAvance(pcl, nPourcentage, nPosition);
}

IProcedureVM* pclChercheProcedure(const CYJLibrary* pclLibrairie, const wchar_t* pszNom) {
  if (pclLibrairie == nullptr || pszNom == nullptr || *pszNom == 0) return nullptr;
  const stCONTEXTEEXECUTION* pstContexte = pclLibrairie->pstGetContexte();
  if (pstContexte == nullptr || pstContexte->pclHote == nullptr) return nullptr;
  return pstContexte->pclHote->vpChercheProcedure(pszNom);
}

bool PrepareProgression(CYJLibrary* pclLibrairie, const wchar_t* pszProcedure, IJaugeExec* pclJauge,
                        stProgressionZip* pst, const wchar_t* pszFichier) {
  const bool bNom = pszProcedure != nullptr && *pszProcedure != 0;
  if (pst == nullptr || (pclJauge == nullptr && !bNom)) return true;
  if (pclLibrairie != nullptr) pst->pclErreur = pclLibrairie->vpclGetErreur();
  if (pclJauge != nullptr) pst->clJauge.Rattache(pclJauge, 0, 100);
  if (!bGardeProcedure(pclLibrairie, pszProcedure, pst->pclProcedure)) return false;
  if (pst->pclProcedure != nullptr && pszFichier != nullptr) pst->sFichier = pszFichier;
  return true;
}

int32_t nProgressionDebut(stProgressionZip* pst, int32_t nTotal) {
  if (pst == nullptr || !pst->bActive()) return 0;
  pst->clJauge.vRepartitElements(nTotal);
  pst->bDemarre = true;
  pst->clJauge.vRafraichit();
  return 0;
}

int32_t nProgressionFichier(stProgressionZip* pst, const wchar_t* pszFichier) {
  if (pst == nullptr || !pst->bActive()) return 0;
  pst->clJauge.vMemorisePosition();
  if (pst->pclProcedure == nullptr) return 0;
  try {
    pst->sFichier = pszFichier != nullptr ? pszFichier : L"";
  } catch (const std::bad_alloc&) {
    return kCodeNomProgression;
  }
  return 0;
}

bool bProgressionAvance(stProgressionZip* pst, int32_t nPourcentage, int32_t nPosition) {
  if (pst == nullptr || !pst->bActive()) return true;
  CJaugeParcoursRepertoire& clJauge = pst->clJauge;
  if (nPosition != -1) {
    clJauge.vSetPosition(nPosition);
  } else if (nPourcentage != -1) {
    clJauge.vPositionPourcentage(nPourcentage);
  } else if (clJauge.dGetPas() != 0) {
    clJauge.vAvance();
  }
  if (pst->pclProcedure == nullptr) return true;
  pst->nPourcentageFichier = nPourcentage != -1 ? nPourcentage : 100;
  pst->pclProcedure->vEmpileTexte(pst->sFichier.c_str());
  pst->pclProcedure->vEmpileEntier(static_cast<int64_t>(clJauge.dGetPosition()));
  pst->pclProcedure->vEmpileEntier(pst->nPourcentageFichier);
  // A failed call or an answer that is no boolean and no number lets the
  // operation go on.
  const CReponse reponse(pst->pclProcedure->vpAppelle(3, nullptr));
  bool bContinue = true;
  if (reponse && !reponse->vbVersBooleen(&bContinue)) bContinue = true;
  return bContinue;
}

void ProgressionRepertoire(stProgressionZip* pst, const wchar_t* pszRepertoire, bool bRecursif) {
  if (pst == nullptr || !pst->bActive() || pszRepertoire == nullptr) return;
  nProgressionDebut(pst, nCompteFichiers(sVersUtf8(pszRepertoire), bRecursif));
}

stProcedureErreurZip::~stProcedureErreurZip() { Libere(pclProcedure); }

int32_t stProcedureErreurZip::nDemande(int32_t nCode, const wchar_t* pszNom) {
  return nAppelleProcedureErreur(this, nCode, pszNom);
}

bool PrepareProcedureErreur(CYJLibrary* pclLibrairie, const wchar_t* pszProcedure, stProcedureErreurZip* pst) {
  if (pclLibrairie != nullptr) pst->pclErreur = pclLibrairie->vpclGetErreur();
  return bGardeProcedure(pclLibrairie, pszProcedure, pst->pclProcedure);
}

int32_t nAppelleProcedureErreur(stProcedureErreurZip* pst, int32_t nCode, const wchar_t* pszNom) {
  if (pst == nullptr || pst->pclProcedure == nullptr) return kRappelArrete;
  pst->pclProcedure->vEmpileEntier(nCode);
  pst->pclProcedure->vEmpileTexte(pszNom != nullptr ? pszNom : L"");
  const CReponse reponse(pst->pclProcedure->vpAppelle(2, nullptr));
  int64_t nReponse = kRappelArrete;
  if (!reponse || !reponse->vbVersEntier(&nReponse)) return kRappelArrete;
  return static_cast<int32_t>(nReponse);
}

bool bAppelleFiltre(IProcedureVM* pclFiltre, const wchar_t* pszChemin, CXError* pclErreur) {
  if (pclFiltre == nullptr) return true;
  pclFiltre->vEmpileTexte(pszChemin != nullptr ? pszChemin : L"");
  const CReponse reponse(pclFiltre->vpAppelle(1, pclErreur));
  if (!reponse) return false;
  bool bPris = true;
  if (!reponse->vbVersBooleen(&bPris)) return true;
  return bPris;
}

int32_t nQuestionVolumeProcedure(int32_t, void* pDonnees) {
  const auto* pstQuestion = static_cast<const stQUESTIONVOLUME*>(pDonnees);
  if (pstQuestion == nullptr || pstQuestion->pContexte == nullptr) return 0;
  auto* pclProcedure = static_cast<IProcedureVM*>(pstQuestion->pContexte);
  const wchar_t* pszTexte = pstQuestion->pclErreur != nullptr ? pstQuestion->pclErreur->pszGetMessage() : L"";
  if (*pszTexte == 0 && pstQuestion->pszChemin != nullptr) pszTexte = pstQuestion->pszChemin;
  pclProcedure->vEmpileTexte(pszTexte);
  const CReponse reponse(pclProcedure->vpAppelle(1, pstQuestion->pclErreur));
  int64_t n = 0;
  if (!reponse || !reponse->vbVersEntier(&n)) return 0;
  return static_cast<int32_t>(n);
}
