#include "archive/binding/ajouts_zip.h"

#include <dirent.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "archive/base/progression_zip.h"
#include "archive/base/zvzip_base.h"
#include "archive/outils/chemins.h"
#include "archive/outils/genre_entree.h"
#include "archive/outils/liste_noms.h"
#include "archive/zip/pages_code.h"
#include "base/file/path.h"

namespace {

constexpr int32_t kMasqueOptionsChemin = 0x13;
constexpr int32_t kPartieLecteur = 1;
constexpr int32_t kPartieRepertoire = 2;
constexpr int32_t kCodeAbsent = 1;
constexpr int32_t kCodeOuverture = 2;
constexpr int32_t kCodeEntreeExistante = 7;
// An archive kind that, like zip, stores no drive.
constexpr int32_t kArchiveSansLecteur = 4;

void VersSlash(std::wstring& s) { std::replace(s.begin(), s.end(), L'\\', L'/'); }

// The regular files and the sub-directories of a directory that the walk
// takes (see eGenreEntree), each sorted by name. False when the directory
// cannot be read.
bool bLitRepertoire(const std::wstring& sRepertoire, std::vector<std::wstring>& fichiers,
                    std::vector<std::wstring>& repertoires) {
  DIR* pRepertoire = ::opendir(sVersUtf8(sRepertoire).c_str());
  if (pRepertoire == nullptr) return false;
  const int nDescripteur = ::dirfd(pRepertoire);
  while (const dirent* pEntree = ::readdir(pRepertoire)) {
    const char* pszNom = pEntree->d_name;
    switch (eGenreEntree(nDescripteur, pszNom)) {
      case EGenreEntree::Fichier: fichiers.push_back(sDepuisUtf8(pszNom, std::strlen(pszNom))); break;
      case EGenreEntree::Repertoire: repertoires.push_back(sDepuisUtf8(pszNom, std::strlen(pszNom))); break;
      case EGenreEntree::Ignore: break;
    }
  }
  ::closedir(pRepertoire);
  std::sort(fichiers.begin(), fichiers.end());
  std::sort(repertoires.begin(), repertoires.end());
  return true;
}

// One directory of the walk: its files, or the directory itself when it
// holds none, inside one modification of the archive.
int32_t nAjouteRepertoireSeul(CZVZipBase& cl, const std::wstring& sRepertoire,
                              const std::vector<std::wstring>& fichiers, int32_t nOptions, const wchar_t* pszRacine,
                              CJaugeZip* pclJauge, const FiltreAjout& fPrend) {
  if (const int32_t nCode = cl.nDebutModification(); nCode != 0) return nCode;
  int32_t nResultat = 0;
  auto ajoute = [&](const std::wstring& sChemin) {
    CJaugeZip::vTexte(pclJauge, sChemin.c_str());
    if (fPrend && !fPrend(sChemin.c_str())) return 0;
    const std::wstring sNom = sNomSelonOptions(sChemin.c_str(), nOptions, cl.nTypeArchive(), pszRacine);
    // A directory named by its name alone has no name to store.
    if (sNom.empty()) return 0;
    return cl.nAjouteFichierFiltre(sChemin.c_str(), sNom.c_str(), nOptions, false, pclJauge);
  };
  for (const std::wstring& sFichier : fichiers) {
    nResultat = ajoute(sRepertoire + sFichier);
    if (nResultat != 0) break;
  }
  if (fichiers.empty()) nResultat = ajoute(sRepertoire);
  const int32_t nFin = cl.nFinModification();
  return nResultat != 0 ? nResultat : nFin;
}

}  // namespace

bool bRepertoireExiste(const wchar_t* pszRepertoire) {
  std::wstring sRepertoire = pszRepertoire != nullptr ? pszRepertoire : L"";
  vVersSlashFinal(sRepertoire);
  return !sRepertoire.empty() && bEstRepertoire(sRepertoire.c_str());
}

std::wstring sNomSelonOptions(const wchar_t* pszFichier, int32_t nOptions, int32_t nTypeArchive,
                              const wchar_t* pszRacine) {
  const int32_t nOption = nOptions & kMasqueOptionsChemin;
  int32_t nParties = nOption + 12;
  if ((nOption & kOptionCheminDisque) != 0 && (nTypeArchive == kArchiveZip || nTypeArchive == kArchiveSansLecteur)) {
    nParties = (nOption + 11) | kPartieRepertoire;
  }
  if ((nParties & kPartieLecteur) != 0) nParties |= kPartieRepertoire;
  std::wstring sFichier = pszFichier != nullptr ? pszFichier : L"";
  VersSlash(sFichier);
  const stPARTIESCHEMIN st = stDecoupeChemin(sFichier.c_str());
  std::wstring s = (nParties & kPartieLecteur) != 0 ? st.sRacine : std::wstring();
  if ((nParties & kPartieRepertoire) != 0) s += st.sRepertoire;
  s += st.sNom + st.sExtension;
  if ((nParties & kOptionCheminRacine) != 0 && pszRacine != nullptr && *pszRacine != 0) {
    std::wstring sRacine = pszRacine;
    vVersSlashFinal(sRacine);
    if (s.compare(0, sRacine.size(), sRacine) == 0) s.erase(0, sRacine.size());
  }
  return s;
}

int32_t nAjouteListeFichiers(CZVZipBase& cl, const wchar_t* pszListe, int32_t nOptions, CJaugeZip* pclJauge,
                             const std::function<void(const wchar_t*)>& fAjoute) {
  int32_t nLignes = 0;
  PourChaqueNom(pszListe, [&](const std::wstring& sLigne) { nLignes += sLigne.empty() ? 0 : 1; });
  if (const int32_t nCode = cl.nDebutModification(); nCode != 0) return nCode;
  CJaugeZip::vNombreEtapes(pclJauge, nLignes);
  int32_t nResultat = 0;
  int64_t nLigne = 0;
  PourChaqueNom(pszListe, [&](const std::wstring& sLigne) {
    if (nResultat != 0 || sLigne.empty()) return;
    // The archive keeps the overall percentage reached at the end of the
    // file under way.
    cl.vChangeReserve(static_cast<int32_t>(++nLigne * 100 / nLignes));
    const size_t nTab = sLigne.find(L'\t');
    std::wstring sFichier = sLigne.substr(0, nTab);
    VersSlash(sFichier);
    CJaugeZip::vTexte(pclJauge, sFichier.c_str());
    const std::wstring sNom = nTab != std::wstring::npos && nTab + 1 < sLigne.size()
                                  ? sLigne.substr(nTab + 1)
                                  : sNomSelonOptions(sFichier.c_str(), nOptions, cl.nTypeArchive(), nullptr);
    const int32_t nCode = cl.nAjouteFichierFiltre(sFichier.c_str(), sNom.c_str(), nOptions, false, pclJauge);
    if (nCode == 0) {
      if (cl.bVerifieFiltre(sFichier.c_str())) fAjoute(sFichier.c_str());
    } else if (nCode != kCodeEntreeExistante || (nOptions & kOptionListeIgnoreExistants) == 0) {
      nResultat = nCode;
    }
  });
  if (nResultat == 0) nResultat = cl.nApresModification();
  cl.nFinModification();
  return nResultat;
}

int32_t nAjouteArborescence(CZVZipBase& cl, const wchar_t* pszRepertoire, bool bRecursif, int32_t nOptions,
                            const wchar_t* pszRacine, CJaugeZip* pclJauge, const FiltreAjout& fPrend) {
  std::wstring sRepertoire = pszRepertoire != nullptr ? pszRepertoire : L"";
  vVersSlashFinal(sRepertoire);
  if (!bRepertoireExiste(sRepertoire.c_str())) return kCodeAbsent;
  ProgressionRepertoire(pclJauge, sRepertoire.c_str(), bRecursif);
  // Depth first, each directory before its sub-directories, in name order;
  // a stack rather than recursion, so a deep tree cannot exhaust the stack.
  std::vector<std::wstring> pile{sRepertoire};
  while (!pile.empty()) {
    const std::wstring sCourant = std::move(pile.back());
    pile.pop_back();
    std::vector<std::wstring> fichiers;
    std::vector<std::wstring> repertoires;
    if (!bLitRepertoire(sCourant, fichiers, repertoires)) return kCodeOuverture;
    const int32_t nCode = nAjouteRepertoireSeul(cl, sCourant, fichiers, nOptions, pszRacine, pclJauge, fPrend);
    if (nCode != 0) return nCode;
    if (!bRecursif) break;
    for (auto it = repertoires.rbegin(); it != repertoires.rend(); ++it) pile.push_back(sCourant + *it + L"/");
  }
  if (bRecursif) cl.vClasseEntrees();
  return cl.nApresModification();
}
