#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cwchar>

#include "archive/zip/pages_code.h"
#include "base/error/xerror.h"
#include "logger/base/module_603.h"
#include "logger/miseajour/check_update.h"
#include "logger/miseajour/version_programme.h"
#include "logger/systeme/processus.h"

namespace {

constexpr uint32_t kMessageLancement = 9117;
constexpr wchar_t kSeparateurListe = 0x0004;

// The default update server: plain HTTP, path "/kqsql/"; its host is a
// build setting.
std::wstring g_sURLDefaut = L"http://update.invalid/kqsql/";

std::wstring sTexteMessage(uint32_t nMessage, ...) {
  va_list args;
  va_start(args, nMessage);
  wchar_t* psz = pszTexteMessageV(nMessage, args);
  va_end(args);
  std::wstring s = psz != nullptr ? psz : L"";
  std::free(psz);
  return s;
}

}  // namespace

void EcritReponse(const std::wstring& sTexte) {
  const std::string s = sVersUtf8(sTexte);
  std::fwrite(s.data(), 1, s.size(), stdout);
  std::fflush(stdout);
}

void CCheckUpdateKQLogger::SetURLDefaut(const wchar_t* pszURL) {
  if (pszURL != nullptr && *pszURL != 0) g_sURLDefaut = sNormaliseURLBase(pszURL);
}

CCheckUpdateKQLogger::CCheckUpdateKQLogger(const wchar_t* pszURL) : CCheckUpdate(pszURL) {
  CFSPath stExecutable;
  if (bCheminExecutableTamponChemin(stExecutable)) {
    std::wstring s = pszTexteTamponChemin(stExecutable);
    s.resize(s.rfind(L'/') + 1);
    AffecteTamponChemin(m_stProgramme, s.c_str(), static_cast<int32_t>(s.size()));
    s += L"updater_data";
    AffecteTamponChemin(m_stTelechargement, s.c_str(), static_cast<int32_t>(s.size()));
  }
}

const wchar_t* CCheckUpdateKQLogger::pszGetDefaultURL() { return g_sURLDefaut.c_str(); }

void CCheckUpdateKQLogger::ReportError(uint32_t nMessage, const CXError* pclErreur, const wchar_t* pszExtra) {
  std::wstring s;
  auto ajoute = [&s](const std::wstring& sLigne) {
    if (!s.empty()) s += L"\r\n";
    s += sLigne;
  };
  if (nMessage != 0) ajoute(sTexteMessage(nMessage));
  if (pclErreur != nullptr && pclErreur->bEstErreur()) {
    std::wstring sErreur = pclErreur->pszGetMessage();
    if (*pclErreur->pszGetDetail() != 0) sErreur += std::wstring(sErreur.empty() ? L"" : L"\r\n") + pclErreur->pszGetDetail();
    ajoute(sErreur);
  }
  if (pszExtra != nullptr && *pszExtra != 0) ajoute(pszExtra);
  EcritReponse(L"ERROR:" + s);
}

void CCheckUpdateKQLogger::GetUpdateVersion(uint32_t nDrapeaux, IServiceRacine* piServices) {
  CCheckUpdate::GetUpdateVersion((nDrapeaux & 1) != 0, piServices, this,
                                 {static_cast<CCheckUpdate::IGetUpdateVersionResultat*>(this)});
}

uint32_t CCheckUpdateKQLogger::nGetMajorVersion() { return kVersionMajeure; }
const wchar_t* CCheckUpdateKQLogger::pszGetCurrentVersion() { return pszGetVersionCourante(); }
void CCheckUpdateKQLogger::NoUpdate() { EcritReponse(L"NOUPDATE"); }
void CCheckUpdateKQLogger::UpdateLaunched() { EcritReponse(L"DOUPDATE"); }

void CCheckUpdateKQLogger::NewVersions(const std::vector<const VersionDesc_Reader*>& apVersions) {
  std::wstring s = L"NEWVERSION:";
  for (size_t i = 0; i < apVersions.size(); ++i) {
    if (i > 0) s += kSeparateurListe;
    s += apVersions[i]->sVersion;
  }
  EcritReponse(s);
}

bool CCheckUpdateKQLogger::bApplyUpdate(const CFSPath& stExtraction, const VersionDesc_Reader&) {
  std::wstring sProgramme = pszTexteTamponChemin(stExtraction);
  if (!sProgramme.empty() && sProgramme.back() != L'/') sProgramme += L'/';
  sProgramme += L"kqlogger64";
  nChangeModeFichier(sProgramme.c_str(), 0755);
  const wchar_t* apsz[] = {L"DOUPDATE", L"SRV_PATH", pszTexteTamponChemin(m_stProgramme)};
  _CXErrorModule603 clErreur;
  // The child is not waited for: it replaces this program's files.
  CLanceProcessus clProcessus;
  if (clProcessus.bLanceAvecArguments(sProgramme.c_str(), 3, apsz, &clErreur)) return true;
  ReportError(kMessageLancement, &clErreur, nullptr);
  return false;
}
