#include "vm/host/archive_calls.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "base/component/component_records.h"
#include "base/component/yj_library.h"
#include "vm/langage.h"

namespace zvhost {

namespace fs = std::filesystem;

namespace {

// Function numbers of the archive component.
enum : int32_t {
  kAjoute = 1,
  kAjouteListe = 2,
  kAjouteRepertoire = 3,
  kRenomme = 4,
  kCree = 6,
  kExtraitUn = 11,
  kExtraitTout = 12,
  kFerme = 13,
  kListe = 16,
  kNombreEntrees = 18,
  kOuvre = 21,
  kSupprime = 23,
  kSupprimeListe = 24,
  kMotDePasse = 28,
  kExtraitSelection = 44,
};

}  // namespace

std::wstring W(const std::string& s) { return std::wstring(s.begin(), s.end()); }

std::string sLitFichier(const fs::path& chemin) {
  std::ifstream f(chemin, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

void EcritFichier(const fs::path& chemin, const std::string& s) {
  fs::create_directories(chemin.parent_path());
  std::ofstream(chemin, std::ios::binary) << s;
}

std::map<std::string, std::string> Arbre(const fs::path& racine) {
  std::map<std::string, std::string> m;
  for (const auto& e : fs::recursive_directory_iterator(racine)) {
    if (e.is_regular_file()) m[fs::relative(e.path(), racine).generic_string()] = sLitFichier(e.path());
  }
  return m;
}

std::map<std::string, std::string> EcritArbreGenere(const fs::path& racine) {
  std::string sBinaire(70000, '\0');
  for (size_t i = 0; i < sBinaire.size(); ++i) sBinaire[i] = static_cast<char>((i * 2654435761u) >> 13);
  const std::map<std::string, std::string> arbre = {
      {"lisezmoi.txt", "bonjour\n"},
      {"doc/rapport.txt", std::string(20000, 'r')},
      {"doc/images/photo.bin", sBinaire},
      {"doc/vide.txt", ""},
      {"code/a/b/c/profond.txt", "profond"},
  };
  for (const auto& [sRelatif, sContenu] : arbre) EcritFichier(racine / sRelatif, sContenu);
  return arbre;
}

CProgrammeArchive::~CProgrammeArchive() {
  if (m_pclObjet != nullptr) m_pclObjet->vnDetruit();
}

bool CProgrammeArchive::bDemarre(std::string& sErreur) {
  m_p = zvvm::CComposante::pOuvre(zvvm::sDossierComposantes() + "/zvzip64.so", sErreur);
  if (m_p == nullptr || !m_p->bDemarre(sErreur)) return false;
  m_pst = m_p->pstGetDescription();
  zvvm::EnregistreTypes(m_pst);
  m_pclObjet = static_cast<IYJLibrary*>(m_p->stGetExports().pfnQueryProxy(60));
  if (m_pst == nullptr || m_pclObjet == nullptr || !m_pclObjet->vbInitialiseLibrairie()) {
    sErreur = "zvzip64.so: the archive component did not start its library";
    return false;
  }
  m_pclObjet->vpSetContexte(m_hote.pstGetContexte());
  return true;
}

zvvm::stRESULTAT CProgrammeArchive::Appel(int32_t nFonction, int nSurcharge, std::vector<void*> arguments) {
  const stDESCFONCTION* pf = nullptr;
  for (int32_t i = 0; i < m_pst->nNbFonctions; ++i) {
    if (m_pst->pstFonctions[i].nNumero == nFonction) pf = &m_pst->pstFonctions[i];
  }
  const std::string sAppel = "function " + std::to_string(nFonction) + " overload " + std::to_string(nSurcharge);
  if (pf == nullptr || nSurcharge < 0 || nSurcharge >= pf->nNbSurcharges) {
    throw std::invalid_argument(sAppel + " does not exist");
  }
  const stSURCHARGE& st = pf->pstSurcharges[nSurcharge];
  arguments.insert(arguments.begin(), &m_pszNom);
  if ((st.nNbArguments & kNbArgumentsDeclares) != arguments.size() || st.pfnStub == nullptr) {
    throw std::invalid_argument(sAppel + " takes " + std::to_string(st.nNbArguments & kNbArgumentsDeclares) +
                                " arguments, not " + std::to_string(arguments.size()));
  }
  m_pclObjet->vpclGetErreur()->Efface();
  return zvvm::stAppelleStub(st.pfnStub, m_pclObjet, arguments.data());
}

int64_t CProgrammeArchive::nAppel(int32_t nFonction, int nSurcharge, std::vector<void*> arguments) {
  return Appel(nFonction, nSurcharge, std::move(arguments)).nEntier;
}

uint32_t CProgrammeArchive::nErreur() { return m_pclObjet->vpclGetErreur()->dwGetNumero(); }

int64_t CProgrammeArchive::nCree(const fs::path& chemin) {
  const std::wstring s = W(chemin.string());
  const wchar_t* psz = s.c_str();
  return nAppel(kCree, 0, {&psz});
}

int64_t CProgrammeArchive::nOuvre(const fs::path& chemin) {
  const std::wstring s = W(chemin.string());
  const wchar_t* psz = s.c_str();
  return nAppel(kOuvre, 0, {&psz});
}

int64_t CProgrammeArchive::nFerme() { return nAppel(kFerme, 0); }

int64_t CProgrammeArchive::nAjoute(const fs::path& fichier, const std::wstring& sStocke) {
  const std::wstring s = W(fichier.string());
  const wchar_t* psz = s.c_str();
  const wchar_t* pszStocke = sStocke.c_str();
  return nAppel(kAjoute, 2, {&psz, &pszStocke});
}

int64_t CProgrammeArchive::nSupprime(const std::wstring& sNom) {
  const wchar_t* psz = sNom.c_str();
  return nAppel(kSupprime, 0, {&psz});
}

int64_t CProgrammeArchive::nRenomme(const std::wstring& sAncien, const std::wstring& sNouveau) {
  const wchar_t* pszAncien = sAncien.c_str();
  const wchar_t* pszNouveau = sNouveau.c_str();
  return nAppel(kRenomme, 1, {&pszAncien, &pszNouveau});
}

int64_t CProgrammeArchive::nNombreEntrees() { return nAppel(kNombreEntrees, 0); }

std::wstring CProgrammeArchive::sListe() { return Appel(kListe, 0, {}).sTexte; }

int64_t CProgrammeArchive::nExtraitTout(const fs::path& destination) {
  const std::wstring s = W(destination.string());
  const wchar_t* psz = s.c_str();
  return nAppel(kExtraitTout, 5, {&psz});
}

int64_t CProgrammeArchive::nAjouteRepertoire(const fs::path& repertoire, const fs::path& racine) {
  const std::wstring s = W(repertoire.string());
  const std::wstring sRacine = W(racine.string());
  const wchar_t* psz = s.c_str();
  const wchar_t* pszRacine = sRacine.c_str();
  int32_t bRecursif = 1;
  return nAppel(kAjouteRepertoire, 3, {&psz, &bRecursif, &pszRacine});
}

int64_t CProgrammeArchive::nAjouteListe(const std::wstring& sListe) {
  const wchar_t* psz = sListe.c_str();
  return nAppel(kAjouteListe, 0, {&psz});
}

int64_t CProgrammeArchive::nExtraitSelection(const std::wstring& sRepertoireArchive, const fs::path& destination) {
  const std::wstring s = W(destination.string());
  const wchar_t* pszRepertoire = sRepertoireArchive.c_str();
  const wchar_t* psz = s.c_str();
  return nAppel(kExtraitSelection, 1, {&pszRepertoire, &psz});
}

int64_t CProgrammeArchive::nExtraitUn(const std::wstring& sNom, const fs::path& destination) {
  const std::wstring s = W(destination.string());
  const wchar_t* pszNom = sNom.c_str();
  const wchar_t* psz = s.c_str();
  return nAppel(kExtraitUn, 1, {&pszNom, &psz});
}

int64_t CProgrammeArchive::nMotDePasse(const std::wstring& sMotDePasse) {
  const wchar_t* psz = sMotDePasse.c_str();
  return nAppel(kMotDePasse, 0, {&psz});
}

namespace {

// The last argument of a call that reports its progress, and the overload
// that takes it (a gauge, else a procedure name).
struct stArgumentSuivi {
  explicit stArgumentSuivi(const stSUIVI& suivi) : pszProcedure(suivi.sProcedure.c_str()), pclJauge(suivi.pclJauge) {}
  void* pArgument() { return pclJauge != nullptr ? static_cast<void*>(pclJauge) : static_cast<void*>(&pszProcedure); }
  int nSurcharge(int nAvecProcedure, int nAvecJauge) const { return pclJauge != nullptr ? nAvecJauge : nAvecProcedure; }
  const wchar_t* pszProcedure;
  IJaugeExec* pclJauge;
};

}  // namespace

int64_t CProgrammeArchive::nAjoute(const fs::path& fichier, const std::wstring& sStocke, const stSUIVI& suivi) {
  const std::wstring s = W(fichier.string());
  const wchar_t* psz = s.c_str();
  const wchar_t* pszStocke = sStocke.c_str();
  stArgumentSuivi a(suivi);
  return nAppel(kAjoute, a.nSurcharge(5, 6), {&psz, &pszStocke, a.pArgument()});
}

int64_t CProgrammeArchive::nExtraitUn(const std::wstring& sNom, const fs::path& destination, const stSUIVI& suivi) {
  const std::wstring s = W(destination.string());
  const wchar_t* pszNom = sNom.c_str();
  const wchar_t* psz = s.c_str();
  stArgumentSuivi a(suivi);
  return nAppel(kExtraitUn, a.nSurcharge(2, 3), {&pszNom, &psz, a.pArgument()});
}

int64_t CProgrammeArchive::nExtraitTout(const fs::path& destination, const std::wstring& sErreur,
                                        const stSUIVI& suivi) {
  const std::wstring s = W(destination.string());
  const wchar_t* psz = s.c_str();
  int32_t nOptions = 0;
  const wchar_t* pszErreur = sErreur.c_str();
  stArgumentSuivi a(suivi);
  return nAppel(kExtraitTout, a.nSurcharge(11, 12), {&psz, &nOptions, &pszErreur, a.pArgument()});
}

int64_t CProgrammeArchive::nSupprimeListe(const std::wstring& sListe, const stSUIVI& suivi) {
  const wchar_t* psz = sListe.c_str();
  stArgumentSuivi a(suivi);
  return nAppel(kSupprimeListe, a.nSurcharge(1, 2), {&psz, a.pArgument()});
}

int64_t CProgrammeArchive::nAjouteRepertoire(const fs::path& repertoire, const std::wstring& sFiltre,
                                             const stSUIVI& suivi) {
  const std::wstring s = W(repertoire.string());
  const wchar_t* psz = s.c_str();
  int32_t bRecursif = 1;
  const wchar_t* pszFiltre = sFiltre.c_str();
  stArgumentSuivi a(suivi);
  return nAppel(kAjouteRepertoire, a.nSurcharge(9, 7), {&psz, &bRecursif, &psz, &pszFiltre, a.pArgument()});
}

int64_t CProgrammeArchive::nAjouteListe(const std::wstring& sListe, const stSUIVI& suivi) {
  const wchar_t* psz = sListe.c_str();
  int32_t nOptions = 0;
  stArgumentSuivi a(suivi);
  return nAppel(kAjouteListe, a.nSurcharge(3, 2), {&psz, &nOptions, a.pArgument()});
}

int64_t CProgrammeArchive::nExtraitSelection(const std::wstring& sRepertoireArchive, const fs::path& destination,
                                             const std::wstring& sErreur, const stSUIVI& suivi) {
  const std::wstring s = W(destination.string());
  const wchar_t* pszRepertoire = sRepertoireArchive.c_str();
  const wchar_t* psz = s.c_str();
  int32_t nOptions = 0;
  const wchar_t* pszErreur = sErreur.c_str();
  stArgumentSuivi a(suivi);
  return nAppel(kExtraitSelection, a.nSurcharge(8, 9), {&pszRepertoire, &psz, &nOptions, &pszErreur, a.pArgument()});
}

}  // namespace zvhost
