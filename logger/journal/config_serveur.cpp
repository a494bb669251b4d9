#include "logger/journal/config_serveur.h"

#include <cerrno>

#include "base/file/path.h"
#include "logger/base/chemin_programme.h"
#include "logger/base/ini_journal.h"
#include "logger/base/module_603.h"

namespace {

constexpr const wchar_t* kSection = L"INIT";
constexpr const wchar_t* kMarqueExe = L"%%EXE%%";
constexpr const wchar_t* kMarqueCommun = L"%%COMMONAPPDATA%%";
constexpr const wchar_t* kRepertoireCommun = L"/var/lib/";
constexpr int32_t kTailleChemin = 260;
constexpr int32_t kTailleCheminWAL = 253;
constexpr uint64_t kMegaoctet = 1048576;
constexpr int64_t kFichiersDefaut = 3;
constexpr int64_t kTailleFichierDefaut = 20;

void TermineParSeparateur(std::wstring& s) {
  for (wchar_t& c : s) {
    if (c == L'\\') c = L'/';
  }
  if (!s.empty() && s.back() != L'/') s += L'/';
}

// Replaces a leading marker by a directory, dropping the '/' that follow it.
void RemplaceMarque(std::wstring& s, const wchar_t* pszMarque, const std::wstring& sRepertoire) {
  const std::wstring sMarque = pszMarque;
  if (s.compare(0, sMarque.size(), sMarque) != 0) return;
  size_t n = sMarque.size();
  while (n < s.size() && s[n] == L'/') ++n;
  s = sRepertoire + s.substr(n);
}

}  // namespace

void CConfigServeur::Initialise(const wchar_t* pszRepertoire) {
  if (pszRepertoire != nullptr && *pszRepertoire != 0) {
    m_sBase = pszRepertoire;
  } else if (!bRepertoireProgramme(m_sBase)) {
    m_sBase.clear();
  }
  TermineParSeparateur(m_sBase);
  m_sIni = std::wstring(kMarqueExe) + L"KQConf.ini";
  DeveloppeChemin(m_sIni, false);
}

void CConfigServeur::DeveloppeChemin(std::wstring& sChemin, bool bAbsolu) const {
  RemplaceMarque(sChemin, kMarqueExe, m_sBase);
  RemplaceMarque(sChemin, kMarqueCommun, kRepertoireCommun);
  if (!bAbsolu || sChemin.empty() || sChemin[0] == L'/') return;
  wchar_t sz[kTailleChemin + 1];
  const int32_t n = nCheminComplet(sChemin.c_str(), kTailleChemin + 1, sz);
  if (n > 0 && n <= kTailleChemin) sChemin = sz;
}

std::wstring CConfigServeur::LitChemin(const wchar_t* pszCle, const wchar_t* pszDefaut, int32_t nTaille) const {
  wchar_t sz[kTailleChemin + 1];
  nLitChaineIni(kSection, pszCle, pszDefaut, sz, nTaille + 1, m_sIni.c_str());
  return sz;
}

std::wstring CConfigServeur::LitCheminJournal() const {
  std::wstring s = LitChemin(L"ServerLogPath", L"%%EXE%%Logs\\", kTailleChemin);
  DeveloppeChemin(s, true);
  TermineParSeparateur(s);
  return s;
}

uint64_t CConfigServeur::nLitTailleMaxJournaux(std::vector<stVALEURREFUSEE>* prefusees) const {
  // A budget of 0 or a wrapped one would delete every archive at each
  // rotation: values that are not positive numbers count as absent.
  auto lit = [&](const wchar_t* pszCle, int64_t llDefaut, int64_t llMinimum) {
    const stENTIERINI st = stLitEntierIni(kSection, pszCle, llDefaut, m_sIni.c_str());
    if (!st.bPresent) return llDefaut;
    if (st.bNombre && st.llValeur >= llMinimum) return st.llValeur;
    // -1 is the documented way of saying "no total size".
    if (st.bNombre && st.llValeur == -1 && llDefaut == -1) return llDefaut;
    if (prefusees != nullptr) prefusees->push_back({pszCle, st.sTexte});
    return llDefaut;
  };
  // Beyond this a count of megabytes no longer fits 64 bits of bytes.
  constexpr int64_t kMaxMega = INT64_MAX / static_cast<int64_t>(kMegaoctet);
  auto borne = [](int64_t ll) { return ll > kMaxMega ? kMaxMega : ll; };
  const int64_t llTaille = lit(L"ServerLogMaxSize", -1, 1);
  if (llTaille > 0) return static_cast<uint64_t>(borne(llTaille)) * kMegaoctet;
  int64_t llFichiers = lit(L"ServerLogMaxFiles", kFichiersDefaut, 0);
  if (llFichiers == 0) llFichiers = 1;
  int64_t llMega = lit(L"ServerLogMaxFileSize", kTailleFichierDefaut, 0);
  if (llMega == 0) llMega = kTailleFichierDefaut;
  const uint64_t llFichier = static_cast<uint64_t>(borne(llMega)) * kMegaoctet;
  const uint64_t llNombre = static_cast<uint64_t>(llFichiers);
  return llNombre > UINT64_MAX / llFichier ? UINT64_MAX : llFichier * llNombre;
}

std::wstring CConfigServeur::LitCheminWAL() const {
  std::wstring s = LitChemin(L"WALPath", L"", kTailleCheminWAL);
  if (s.empty()) {
    s = LitChemin(L"DBRootPath", L"%%EXE%%DB\\", kTailleChemin);
    DeveloppeChemin(s, true);
    TermineParSeparateur(s);
    s += L"__jvl/";
  }
  DeveloppeChemin(s, true);
  TermineParSeparateur(s);
  return s;
}

void CConfigServeur::EcritRapportApresMiseAJour(const wchar_t* pszTexte) const {
  EcritValeur(kSection, L"AfterUpdateReport", pszTexte);
}

void CConfigServeur::EcritValeur(const wchar_t* pszSection, const wchar_t* pszCle, const wchar_t* pszValeur) const {
  if (bEcritChaineIni(pszSection, pszCle, pszValeur, m_sIni.c_str())) return;
  const int nErrno = errno;
  _CXErrorModule603 clErreur;
  clErreur.nSetErreur(&gstInfoModule, kErreurEcritureConfig, pszCle, m_sIni.c_str());
  clErreur.SetErreurSysteme(nErrno);
  clErreur.AjouteDetailFormate(L"IE%ls=%u.%u\r\nModule=<%ls>\r\nVersion=<%ls>", L"KQLogger", 1u, 1u, L"KQLogger",
                               L"31.7.243.0");
  LeveCopie(clErreur);
}
