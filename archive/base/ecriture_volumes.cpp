// Writing a multi-volume copy of any archive kind: the free space of the
// target's disk is checked before each volume and the user asked for
// another disk while it is short.
#include <sys/statvfs.h>

#include <cerrno>
#include <string>
#include <thread>

#include "archive/base/progression_zip.h"
#include "archive/base/zvzip_base.h"
#include "archive/zip/pages_code.h"
#include "base/component/component_definition.h"
#include "base/component/component_records.h"
#include "base/error/xerror.h"
#include "archive/outils/chemins.h"

namespace {

constexpr uint32_t kErreurPlaceVolume = 420124;
constexpr int32_t kCodeAbandonVolume = 3;
constexpr uint32_t kErreurVolumeAbsent = 420126;
constexpr int32_t kCodeAbandonVolumeDemande = 4;

// A network path: two backslashes, a server name, another backslash.
bool bCheminReseau(const std::wstring& s) {
  return s.size() > 2 && s[0] == L'\\' && s[1] == L'\\' && s.find(L'\\', 2) != std::wstring::npos;
}

// The directory part of the target's full path, without a leading "\\?\".
std::string sRepertoireCible(const std::wstring& sComplet) {
  std::wstring s = sComplet.rfind(L"\\\\?\\", 0) == 0 ? sComplet.substr(4) : sComplet;
  const size_t n = s.find_last_of(L"/\\");
  s = n == std::wstring::npos ? std::wstring(L".") : n == 0 ? std::wstring(L"/") : s.substr(0, n);
  return sVersUtf8(s);
}

}  // namespace

int32_t CZVZipBase::nOuvreVolumeDemande(CPosixFile& clVolume, const std::wstring& sChemin, int32_t nNumero,
                                        pfnQUESTIONVOLUME pfnQuestion, void* pDonnees) {
  while (!clVolume.bOuvre(sVersUtf8(sChemin), kAccesLecture)) {
    const int nErrno = errno;
    m_sFichierErreur = sChemin;
    if (pfnQuestion == nullptr) return kCodeAbandonVolumeDemande;
    CXError clErreur(&gstInfoModule);
    clErreur.nAjouteErreur(&gstInfoModule, kErreurVolumeAbsent, std::to_wstring(nNumero).c_str(), sChemin.c_str());
    clErreur.SetErreurSysteme(nErrno);
    stQUESTIONVOLUME stQuestion;
    stQuestion.pclErreur = &clErreur;
    stQuestion.nVolume = nNumero;
    stQuestion.pszTexte = sChemin.c_str();
    stQuestion.pszChemin = sChemin.c_str();
    stQuestion.pContexte = pDonnees;
    if (pfnQuestion(0, &stQuestion) != 1) return kCodeAbandonVolumeDemande;
  }
  return 0;
}

int64_t CZVZipBase::llEspaceLibre(const std::string& sRepertoire) {
  struct statvfs st;
  if (::statvfs(sRepertoire.c_str(), &st) != 0) return -1;
  return static_cast<int64_t>(st.f_bavail) * static_cast<int64_t>(st.f_frsize);
}

int32_t CZVZipBase::nEcritVolumes(const wchar_t* pszCible, const wchar_t* pszTexte, int64_t llTailleVolume,
                                  bool bDeplace, int64_t llReserve, pfnQUESTIONVOLUME pfnQuestion, void* pContexte,
                                  CJaugeZip* pclJauge) {
  CXError clErreur(&gstInfoModule);
  // Counted with the reserve, as each volume writer counts: the last volume
  // keeps it free, which can take one volume more.
  const int32_t nVolumes = nNombreVolumes(llTailleVolume, llReserve);
  if (nVolumes < 0) return m_nDerniereErreur;
  CJaugeZip::vNombreEtapes(pclJauge, nVolumes);
  if (nVolumes == 0) return 0;
  const std::wstring sTailleKo = std::to_wstring(llTailleVolume / 1024);
  std::wstring sComplet = pszCible != nullptr ? pszCible : L"";
  if (!sComplet.empty() && sComplet[0] != L'/' && !bCheminReseau(sComplet)) {
    std::wstring sCourant;
    if (bRepertoireCourant(sCourant, nullptr)) sComplet = sCourant + L"/" + sComplet;
  }
  const std::string sRepertoire = sRepertoireCible(sComplet);
  // Space that cannot be measured (the target's directory is created with
  // the first volume) is no reason to ask for another disk: writing tells.
  auto bAssezDePlace = [&]() {
    const int64_t llLibre = llEspaceLibre(sRepertoire);
    return llLibre < 0 || llLibre >= llTailleVolume;
  };
  int32_t nResultat = 0;
  for (int32_t v = nVolumes; v >= 1 && nResultat == 0; --v) {
    bool bPlace = bCheminReseau(sComplet) || bAssezDePlace();
    while (!bPlace) {
      clErreur.nAjouteErreur(&gstInfoModule, kErreurPlaceVolume, sComplet.c_str(), sTailleKo.c_str());
      stQUESTIONVOLUME stQuestion;
      stQuestion.pclErreur = &clErreur;
      stQuestion.nVolume = v + 1;
      stQuestion.pszTexte = pszTexte != nullptr ? pszTexte : L"";
      stQuestion.pszChemin = L"";
      stQuestion.pContexte = pContexte;
      if (pfnQuestion == nullptr || pfnQuestion(0, &stQuestion) == 0) return kCodeAbandonVolume;
      bPlace = bAssezDePlace();
    }
    std::this_thread::yield();
    CJaugeZip::vTexte(pclJauge, pszCible);
    nResultat = bDeplace ? nEcritVolumeDeplace(pszCible, llTailleVolume, v - 1, llReserve)
                         : nEcritVolume(pszCible, llTailleVolume, v - 1, llReserve);
    // One step per volume written; the procedure's answer cannot undo the
    // volumes already written, so the split goes to its end.
    CJaugeZip::bAvance(pclJauge, 100, -1);
  }
  return nResultat;
}
