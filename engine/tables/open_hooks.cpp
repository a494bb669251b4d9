#include "engine/tables/open_hooks.h"

#include <map>
#include <mutex>

#include "engine/connections/connection.h"

namespace {

constexpr uint32_t kSource = 32;

std::mutex gmtxFabriques;
std::map<int32_t, FabriqueAcces>& fabriques() {
  static std::map<int32_t, FabriqueAcces> g;
  return g;
}
OuvreurEntete& ouvreurEntete() {
  static OuvreurEntete g;
  return g;
}

}  // namespace

void SetFabriqueAcces(int32_t nGenre, FabriqueAcces fFabrique) {
  std::lock_guard verrou(gmtxFabriques);
  if (fFabrique) {
    fabriques()[nGenre] = std::move(fFabrique);
  } else {
    fabriques().erase(nGenre);
  }
}

const wchar_t* pszNomGenreAcces(int32_t nGenre) {
  switch (nGenre) {
    case kAccesTable: return L"A table access";
    case kAccesNatif: return L"A native-access table";
    case kAccesRequeteNative: return L"A native query";
    case kAccesJournal: return L"A journal table";
    case kAccesSnapShot: return L"A snapshot";
    case kAccesSnapShotRequete: return L"A query snapshot";
    case kAccesSnapShotFusion: return L"A fusion snapshot";
    case kAccesSnapShotJointure: return L"A join snapshot";
    case kAccesRequete: return L"A query";
    case kAccesServeur: return L"A client/server access";
    case kAccesSnapShotServeur: return L"A client/server snapshot";
    default: return L"This kind of access";
  }
}

CDataAccess* pCreeAccesGenre(const stCREATIONACCES& st) {
  FabriqueAcces f;
  {
    std::lock_guard verrou(gmtxFabriques);
    const auto it = fabriques().find(st.nGenre);
    if (it != fabriques().end()) f = it->second;
  }
  if (!f) vLeveAccesNonDisponible(kSource, 108, st.pszNom, pszNomGenreAcces(st.nGenre));
  CDataAccess* pcl = f(st);
  if (pcl == nullptr) vLeveAccesNonDisponible(kSource, 108, st.pszNom, pszNomGenreAcces(st.nGenre));
  return pcl;
}

void SetOuvreurEntete(OuvreurEntete fOuvreur) {
  std::lock_guard verrou(gmtxFabriques);
  ouvreurEntete() = std::move(fOuvreur);
}

std::unique_ptr<IEnteteFichier> pOuvreEnteteFichier(const wchar_t* pszChemin) {
  OuvreurEntete f;
  {
    std::lock_guard verrou(gmtxFabriques);
    f = ouvreurEntete();
  }
  if (!f) vLeveAccesNonDisponible(kSource, 109, pszChemin, L"Reading a data file's header");
  return f(pszChemin);
}
