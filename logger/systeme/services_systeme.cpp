#include "logger/systeme/services_systeme.h"

#include <dirent.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <cwctype>

#include "archive/zip/pages_code.h"
#include "logger/systeme/processus.h"

namespace {

std::string g_sRacine;
int g_nSystemd = -1;  // -1 not identified yet

constexpr const char* kSystemctl = "/bin/systemctl";
constexpr const char* kInitD = "/etc/init.d/";
constexpr size_t kLigneScriptMax = 150;

bool bExiste(const std::string& sChemin) { return ::access(sChemin.c_str(), F_OK) == 0; }

std::string sScript(const std::wstring& sNom) { return sCheminSysteme(kInitD) + sVersUtf8(sNom); }

bool bNomAdmis(const std::wstring& sNom) {
  return !sNom.empty() && sNom.find(L'/') == std::wstring::npos && sNom != L"." && sNom != L"..";
}

bool bSystemctl(const std::vector<std::wstring>& as, std::string* psSortie, int32_t* pnCode) {
  return bExecute(sCheminSysteme(kSystemctl), as, psSortie, pnCode);
}

std::wstring sSansBlancs(std::wstring s) {
  while (!s.empty() && std::iswspace(static_cast<wint_t>(s.back()))) s.pop_back();
  size_t i = 0;
  while (i < s.size() && std::iswspace(static_cast<wint_t>(s[i]))) ++i;
  return s.substr(i);
}

// The command line of a systemd "ExecStart" value: after "argv[]=", up to
// the next ';'.
std::wstring sProgrammeExecStart(const std::wstring& sValeur) {
  const size_t nDebut = sValeur.find(L"argv[]=");
  if (nDebut == std::wstring::npos) return {};
  const size_t n = nDebut + 7;
  const size_t nFin = sValeur.find(L';', n);
  return sSansBlancs(sValeur.substr(n, nFin == std::wstring::npos ? std::wstring::npos : nFin - n));
}

// Blanks to '_', tabs to "__", '/' and '.' to '-', as unit names have them.
std::wstring sPrefixeUnite(const std::wstring& sPrefixe) {
  std::wstring s;
  for (wchar_t c : sPrefixe) {
    if (c == L' ') {
      s += L'_';
    } else if (c == L'\t') {
      s += L"__";
    } else if (c == L'/' || c == L'.') {
      s += L'-';
    } else {
      s += c;
    }
  }
  return s;
}

}  // namespace

void SetRacineSysteme(const std::string& sRacine) {
  g_sRacine = sRacine;
  while (!g_sRacine.empty() && g_sRacine.back() == '/') g_sRacine.pop_back();
  g_nSystemd = -1;
}

std::string sCheminSysteme(const char* pszChemin) { return g_sRacine + pszChemin; }

bool bExecute(const std::string& sProgramme, const std::vector<std::wstring>& asArguments, std::string* psSortie,
              int32_t* pnCode) {
  CLanceProcessus clProcessus;
  std::vector<const wchar_t*> apsz;
  for (const std::wstring& s : asArguments) apsz.push_back(s.c_str());
  const std::wstring sChemin = sDepuisUtf8(sProgramme.data(), sProgramme.size());
  if (!clProcessus.bLanceAvecArguments(sChemin.c_str(), static_cast<int32_t>(apsz.size()), apsz.data(), nullptr)) {
    return false;
  }
  int32_t nCode = -1;
  const bool b = clProcessus.bLitSortieEtAttend(psSortie, &nCode);
  if (pnCode != nullptr) *pnCode = nCode;
  return b;
}

bool bLitPropriete(const char* pszPropriete, const std::wstring& sNom, std::wstring& sValeur) {
  std::string sSortie;
  const std::wstring sOption = L"--property=" + sDepuisUtf8(pszPropriete, std::strlen(pszPropriete));
  if (!bSystemctl({sOption, L"show", sNom}, &sSortie, nullptr)) return false;
  const size_t n = sSortie.find('=');
  if (n == std::string::npos) return false;
  std::string s = sSortie.substr(n + 1);
  if (!s.empty()) s.pop_back();
  sValeur = sDepuisUtf8(s.data(), s.size());
  return true;
}

bool CListeServices::bIdentifieSystemeServices() {
  if (g_nSystemd < 0) g_nSystemd = bExiste(sCheminSysteme(kSystemctl)) ? 1 : 0;
  return true;
}

bool CListeServices::bSystemd() {
  bIdentifieSystemeServices();
  return g_nSystemd == 1;
}

bool CService::bScript(const wchar_t* pszAction, const wchar_t* pszArgument, int32_t* pnCode) {
  std::vector<std::wstring> as{pszAction};
  if (pszArgument != nullptr && *pszArgument != 0) as.emplace_back(pszArgument);
  return bNomAdmis(m_sNom) && bExecute(sScript(m_sNom), as, nullptr, pnCode);
}

bool CService::bDemarre(const wchar_t* pszArgument) {
  int32_t nCode = -1;
  if (CListeServices::bSystemd()) return bSystemctl({L"start", m_sNom}, nullptr, &nCode) && nCode == 0;
  return bScript(L"start", pszArgument, &nCode) && nCode == 0;
}

bool CService::bRedemarre() {
  int32_t nCode = -1;
  if (CListeServices::bSystemd()) return bSystemctl({L"restart", m_sNom}, nullptr, &nCode) && nCode == 0;
  return bScript(L"restart", nullptr, &nCode) && nCode == 0;
}

int32_t CService::nGetEtat() {
  if (CListeServices::bSystemd()) {
    std::wstring s;
    if (!bLitPropriete("ActiveState", m_sNom, s)) return kEtatServiceArrete;
    auto egal = [&](const wchar_t* psz) { return ::wcscasecmp(s.c_str(), psz) == 0; };
    if (egal(L"active") || egal(L"reloading")) return kEtatServiceActif;
    if (egal(L"failed")) return kEtatServiceEchec;
    if (egal(L"activating")) return kEtatServiceDemarrage;
    if (egal(L"deactivating")) return kEtatServiceArret;
    return kEtatServiceArrete;
  }
  int32_t nCode = -1;
  if (!bScript(L"status", nullptr, &nCode)) return -1;
  return nCode == 0 ? kEtatServiceActif : nCode == 1 ? kEtatServiceEchec : kEtatServiceArrete;
}

const wchar_t* CService::pszGetProgramme() {
  if (m_bProgramme) return m_sProgramme.c_str();
  if (CListeServices::bSystemd()) return nullptr;
  LitProgrammeScript();
  return m_bProgramme ? m_sProgramme.c_str() : nullptr;
}

void CService::LitProgrammeScript() {
  if (!bNomAdmis(m_sNom)) return;
  std::FILE* pf = std::fopen(sScript(m_sNom).c_str(), "r");
  if (pf == nullptr) return;
  char sz[kLigneScriptMax + 1];
  while (std::fgets(sz, sizeof sz, pf) != nullptr) {
    const char* p = std::strstr(sz, "Program=\"");
    if (p == nullptr) continue;
    p += 9;
    const char* pFin = std::strchr(p, '"');
    const size_t n = pFin != nullptr ? static_cast<size_t>(pFin - p) : std::strcspn(p, "\r\n");
    SetProgramme(sDepuisUtf8(p, n));
    break;
  }
  std::fclose(pf);
}

std::unique_ptr<CService> CListeServices::pRechercheService(const std::wstring& sNom) {
  if (!bNomAdmis(sNom)) return nullptr;
  if (!bSystemd()) return bExiste(sScript(sNom)) ? std::make_unique<CService>(this, sNom) : nullptr;
  std::string sSortie;
  if (!bSystemctl({L"--property=Description,ExecStart,Type", L"show", sNom}, &sSortie, nullptr)) return nullptr;
  auto pcl = std::make_unique<CService>(this, sNom);
  bool bType = false;
  size_t nDebut = 0;
  while (nDebut < sSortie.size()) {
    size_t nFin = sSortie.find('\n', nDebut);
    if (nFin == std::string::npos) nFin = sSortie.size();
    const std::string sLigne = sSortie.substr(nDebut, nFin - nDebut);
    nDebut = nFin + 1;
    const size_t nEgal = sLigne.find('=');
    if (nEgal == std::string::npos) continue;
    const std::string sCle = sLigne.substr(0, nEgal);
    const std::wstring sValeur = sDepuisUtf8(sLigne.data() + nEgal + 1, sLigne.size() - nEgal - 1);
    if (sCle == "Type") {
      bType = !sSansBlancs(sValeur).empty();
    } else if (sCle == "Description") {
      pcl->SetDescription(sValeur);
    } else if (sCle == "ExecStart") {
      const std::wstring sProgramme = sProgrammeExecStart(sValeur);
      if (sProgramme.rfind(L"/etc/init.d/", 0) == 0) {
        const std::wstring sScriptNom = sProgramme.substr(12);
        CService clScript(this, sScriptNom.substr(0, sScriptNom.find(L' ')));
        clScript.LitProgrammeScript();
        if (const wchar_t* psz = clScript.pszGetProgramme()) pcl->SetProgramme(psz);
      } else if (!sProgramme.empty()) {
        pcl->SetProgramme(sProgramme);
      }
    }
  }
  return bType ? std::move(pcl) : nullptr;
}

std::unique_ptr<CService> CListeServices::pServiceSuivantParPrefixe(int32_t& nPosition, const std::wstring& sPrefixe) {
  if (nPosition == 0) {
    m_apServices.clear();
    const std::wstring sDebut = sPrefixeUnite(sPrefixe);
    std::vector<std::wstring> asNoms;
    if (bSystemd()) {
      std::string sSortie;
      bSystemctl({L"list-units", L"--all", L"--type=service", L"--full", L"--no-pager", L"--no-legend", L"--plain"},
                 &sSortie, nullptr);
      size_t nDebut = 0;
      while (nDebut < sSortie.size()) {
        size_t nFin = sSortie.find('\n', nDebut);
        if (nFin == std::string::npos) nFin = sSortie.size();
        std::string sLigne = sSortie.substr(nDebut, nFin - nDebut);
        nDebut = nFin + 1;
        const size_t nFinNom = sLigne.find(".service");
        if (nFinNom == std::string::npos) continue;
        const size_t nDebutNom = sLigne.find_first_not_of(" \t");
        if (nDebutNom >= nFinNom) continue;
        asNoms.push_back(sDepuisUtf8(sLigne.data() + nDebutNom, nFinNom - nDebutNom));
      }
    } else if (DIR* pd = ::opendir(sCheminSysteme(kInitD).c_str())) {
      while (const dirent* pe = ::readdir(pd)) {
        if (std::strcmp(pe->d_name, ".") == 0 || std::strcmp(pe->d_name, "..") == 0) continue;
        asNoms.push_back(sDepuisUtf8(pe->d_name, std::strlen(pe->d_name)));
      }
      ::closedir(pd);
    }
    for (const std::wstring& sNom : asNoms) {
      if (sNom.rfind(sDebut, 0) != 0) continue;
      if (auto pcl = pRechercheService(sNom)) m_apServices.push_back(std::move(pcl));
    }
  }
  if (nPosition < 0 || nPosition >= static_cast<int32_t>(m_apServices.size())) {
    m_apServices.clear();
    return nullptr;
  }
  return std::move(m_apServices[static_cast<size_t>(nPosition++)]);
}
