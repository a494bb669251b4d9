#include "logger/miseajour/do_update.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <cwchar>
#include <thread>
#include <vector>

#include "archive/zip/pages_code.h"
#include "base/file/path.h"
#include "logger/base/chemin_fs.h"
#include "logger/base/module_603.h"
#include "logger/journal/config_serveur.h"
#include "logger/miseajour/version_programme.h"
#include "logger/systeme/fichiers_systeme.h"
#include "logger/systeme/processus.h"

namespace {

constexpr uint32_t kMessageDeplacement = 28137;
constexpr wchar_t kSeparateur = 0x0004;
constexpr const wchar_t* kapszProgrammes[] = {L"trevik64", L"trevikmanager64", L"kqmailer64"};

std::wstring sAvecSeparateur(std::wstring s) {
  if (!s.empty() && s.back() != L'/') s += L'/';
  return s;
}

// The names of the entries of a directory that are not directories, in
// directory order.
std::vector<std::wstring> asFichiers(const std::wstring& sRepertoire) {
  std::vector<std::wstring> as;
  DIR* pd = ::opendir(sVersUtf8(sRepertoire).c_str());
  if (pd == nullptr) return as;
  while (const dirent* pe = ::readdir(pd)) {
    if (std::strcmp(pe->d_name, ".") == 0 || std::strcmp(pe->d_name, "..") == 0) continue;
    const std::wstring sNom = sDepuisUtf8(pe->d_name, std::strlen(pe->d_name));
    if (!bEstRepertoire((sRepertoire + sNom).c_str())) as.push_back(sNom);
  }
  ::closedir(pd);
  return as;
}

// Programs (no extension) and libraries (".so") are replaced; settings and
// logs stay.
bool bARemplacer(const std::wstring& sNom) {
  const size_t n = sNom.rfind(L'.');
  return n == std::wstring::npos || n == 0 || ::wcscasecmp(sNom.c_str() + n, L".so") == 0;
}

// The program path of a service's command line: before " --", trailing
// blanks removed, unquoted.
std::wstring sCheminProgrammeService(std::wstring s) {
  const size_t nOptions = s.find(L" --");
  if (nOptions != std::wstring::npos) s.resize(nOptions);
  while (!s.empty() && s.back() == L' ') s.pop_back();
  if (!s.empty() && s[0] == L'"') {
    s.erase(0, 1);
    const size_t nFin = s.find(L'"');
    if (nFin != std::wstring::npos) s.resize(nFin);
  }
  return s;
}

void RemplaceSautsDeLigne(std::wstring& s) {
  for (size_t n = s.find(L"\r\n"); n != std::wstring::npos; n = s.find(L"\r\n", n + 1)) s.replace(n, 2, 1, kSeparateur);
}

}  // namespace

bool CDoUpdate::bProgrammes() {
  for (const wchar_t* psz : kapszProgrammes) {
    if (nChangeModeFichier((m_sNouvelle + psz).c_str(), 0755) != 0) return false;
  }
  return true;
}

bool CDoUpdate::bServices() {
  m_pclManager = pRechercheService(L"TrevikManager");
  const std::wstring sServeur = m_sInstallation + L"trevik64";
  int32_t nPosition = 0;
  while (std::unique_ptr<CService> pcl = pServiceSuivantParPrefixe(nPosition, L"KQCS-")) {
    const wchar_t* psz = pcl->pszGetProgramme();
    if (m_pclServeur == nullptr && psz != nullptr &&
        bMemeChemin(sCheminProgrammeService(psz).c_str(), sServeur.c_str())) {
      m_pclServeur = std::move(pcl);
    }
  }
  return m_pclManager != nullptr && m_pclServeur != nullptr;
}

void CDoUpdate::Redemarre(CService& clService) {
  clService.bRedemarre();
  const auto debut = std::chrono::steady_clock::now();
  while (clService.nGetEtat() != kEtatServiceActif) {
    const auto nEcoule =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - debut).count();
    if (nEcoule > m_nAttenteMaximale) break;
    std::this_thread::sleep_for(std::chrono::seconds(1));
    clService.bDemarre();
  }
}

void CDoUpdate::DoUpdate(const std::wstring& sInstallation) {
  bIdentifieSystemeServices();
  m_sInstallation = sAvecSeparateur(sInstallation);
  if (sInstallation.empty() || !bEstRepertoire(m_sInstallation.c_str())) return;
  CFSPath stExecutable;
  if (!bCheminExecutableTamponChemin(stExecutable)) return;
  m_sNouvelle = pszTexteTamponChemin(stExecutable);
  m_sNouvelle.resize(m_sNouvelle.rfind(L'/') + 1);
  m_sSauvegarde = m_sNouvelle + L"backup/";

  if (!bProgrammes() || !bServices()) {
    bSupprimeRepertoireComplet(m_sNouvelle, nullptr);
    return;
  }

  _CXErrorModule603 clErreur;
  bCreeRepertoireComplet(m_sSauvegarde.c_str(), nullptr);
  bool bSucces = true;
  for (const std::wstring& sNom : asFichiers(m_sInstallation)) {
    if (!bARemplacer(sNom)) continue;
    if (bRemplaceFichier(m_sSauvegarde + sNom, m_sInstallation + sNom, nullptr)) continue;
    std::this_thread::sleep_for(std::chrono::seconds(1));
    if (!bRemplaceFichier(m_sSauvegarde + sNom, m_sInstallation + sNom, &clErreur)) {
      bSucces = false;
      break;
    }
  }
  if (bSucces) {
    for (const std::wstring& sNom : asFichiers(m_sNouvelle)) {
      if (!bRemplaceFichier(m_sInstallation + sNom, m_sNouvelle + sNom, &clErreur)) {
        bSucces = false;
        break;
      }
    }
  }

  std::wstring sTexte;
  bool bRetourComplet = true;
  if (bSucces) {
    sTexte = std::wstring(L"OK:") + pszGetVersionCourante();
  } else {
    // The previous files go back; any that cannot stays in backup/, which
    // is then kept and named in the report.
    std::vector<std::wstring> asRestes;
    for (const std::wstring& sNom : asFichiers(m_sSauvegarde)) {
      if (!bRemplaceFichier(m_sInstallation + sNom, m_sSauvegarde + sNom, nullptr)) asRestes.push_back(sNom);
    }
    bRetourComplet = asRestes.empty();
    sTexte = std::wstring(L"ERROR:") + pszGetVersionCourante() + L":" + clErreur.pszGetMessage();
    if (*clErreur.pszGetDetail() != 0) sTexte += kSeparateur + std::wstring(clErreur.pszGetDetail());
    for (const std::wstring& sNom : asRestes) {
      _CXErrorModule603 clReste;
      RemplitErreur(clReste, 0, kMessageDeplacement, (m_sSauvegarde + sNom).c_str());
      sTexte += kSeparateur + std::wstring(clReste.pszGetMessage());
    }
    RemplaceSautsDeLigne(sTexte);
  }
  try {
    CConfigServeur clConfig;
    clConfig.Initialise(m_sInstallation.c_str());
    clConfig.EcritRapportApresMiseAJour(sTexte.c_str());
  } catch (...) {
  }

  if (bRetourComplet) {
    bSupprimeRepertoireComplet(m_sNouvelle, nullptr);
  } else {
    for (const std::wstring& sNom : asFichiers(m_sNouvelle)) bSupprimeFichier((m_sNouvelle + sNom).c_str(), nullptr);
  }

  Redemarre(*m_pclManager);
  Redemarre(*m_pclServeur);
}
