#include "logger/miseajour/check_update.h"

#include <cstring>
#include <cwctype>

#include "archive/services/services_zip.h"
#include "archive/zip/pages_code.h"
#include "base/component/execution.h"
#include "base/component/vm_interfaces.h"
#include "base/file/path.h"
#include "base/value/any.h"
#include "logger/base/module_603.h"
#include "logger/entry/ligne_commande.h"
#include "logger/miseajour/version_programme.h"
#include "logger/systeme/fichiers_systeme.h"
#include "vm/http_object.h"
#include "vm/openssl_interface.h"
#include "xml/json/contenu_json.h"

namespace {

constexpr uint32_t kMessageService = 9108;
constexpr uint32_t kMessageInfo = 9109;
constexpr uint32_t kMessageInfoInvalide = 9110;
constexpr uint32_t kMessagePackage = 9111;
constexpr uint32_t kMessageSignature = 9116;
constexpr uint32_t kMessageStatut = 9118;
constexpr uint32_t kMessageVersionPackage = 9112;
constexpr uint32_t kCodeArchiveEntree = 3;

constexpr int32_t kModuleArchive = 42;
constexpr int32_t kProxyMainZip = 3;
constexpr int32_t kModuleJSON = 4;
constexpr int32_t kOptionHTTP = 3;
constexpr int32_t kTimeOutInfo = 20000;
constexpr uint32_t kExtraitFichier = 64;
constexpr uint64_t kInitDigests = 8;           // OPENSSL_INIT_ADD_ALL_DIGESTS
constexpr unsigned long kChainePartielle = 0x80000;  // X509_V_FLAG_PARTIAL_CHAIN
constexpr int kSansChaine = 8;                 // PKCS7_NOCHAIN

const char* g_pszCertificat = "";

// Asks the caller's interruption between the blocks of a request.
class CInterruptionSocket final : public IInterruptionSocket {
 public:
  explicit CInterruptionSocket(CCheckUpdate::IInterruption* pi) : m_pi(pi) {}
  int32_t vnGetVersion() override { return 1; }
  bool vbInterrompre() override { return m_pi != nullptr && m_pi->bInterrupted(); }

 private:
  CCheckUpdate::IInterruption* m_pi;
};

std::wstring sSansBlancs(const std::wstring& s) {
  size_t i = 0;
  size_t n = s.size();
  while (i < n && s[i] == L' ') ++i;
  while (n > i && s[n - 1] == L' ') --n;
  return s.substr(i, n - i);
}

std::wstring sTexte(const CFSPath& st) { return pszTexteTamponChemin(st); }

void Affecte(CFSPath& st, const std::wstring& s) { AffecteTamponChemin(st, s.c_str(), static_cast<int32_t>(s.size())); }

std::wstring sRepertoireAvecSeparateur(const CFSPath& st) {
  std::wstring s = sTexte(st);
  if (!s.empty() && s.back() != L'/') s += L'/';
  return s;
}

}  // namespace

void CCheckUpdate::SetCertificat(const char* pszPEM) { g_pszCertificat = pszPEM != nullptr ? pszPEM : ""; }

CCheckUpdate::CCheckUpdate(const wchar_t* pszURL) {
  if (pszURL != nullptr && *pszURL != 0) {
    m_sURLBase = sNormaliseURLBase(pszURL);
    m_bSansURL = false;
  }
}

CCheckUpdate::~CCheckUpdate() {
  if (nLongueurTamponChemin(m_stPackage) > 0) bSupprimeFichier(pszTexteTamponChemin(m_stPackage), nullptr);
  if (nLongueurTamponChemin(m_stSignature) > 0) bSupprimeFichier(pszTexteTamponChemin(m_stSignature), nullptr);
  LibereServices();
}

void CCheckUpdate::LibereServices() {
  if (m_piHTTP != nullptr) m_piHTTP->vnRelease();
  if (m_piJSON != nullptr) m_piJSON->vLibere();
  if (m_piArchive != nullptr) m_piArchive->vnRelease();
  m_piHTTP = nullptr;
  m_piJSON = nullptr;
  m_piOpenSSL = nullptr;
  m_piArchive = nullptr;
}

bool CCheckUpdate::bInitServices(IServiceRacine* piServices) {
  _CXErrorModule603 clErreur;
  LibereServices();
  bool bSucces = piServices != nullptr;
  if (bSucces) {
    m_piHTTP = static_cast<IObjetHTTP*>(piServices->vpGetServiceComposante(
        kObjetHTTP, kModuleCommunication, 10, 1, L"HTTP", kModuleJournal, &clErreur));
    bSucces = m_piHTTP != nullptr;
    if (bSucces) m_piHTTP->vSetOption(kOptionHTTP);
  }
  if (bSucces) {
    m_piJSON = static_cast<IContenuJSON*>(
        piServices->vpGetServiceVM(kProxyContenuJSON, kModuleJSON, L"ContenuJSON", &clErreur, nullptr));
    bSucces = m_piJSON != nullptr;
  }
  if (bSucces) {
    m_piOpenSSL = static_cast<IInterfaceOpenSSL*>(
        piServices->vpGetServiceVM(kServiceOpenSSL, kModuleCommunication, L"InterfaceOpenSSL", &clErreur, nullptr));
    bSucces = m_piOpenSSL != nullptr;
  }
  if (bSucces) {
    void* p = piServices->vpGetServiceComposante(kProxyMainZip, kModuleArchive, 2, 1, L"MainZip", kModuleJournal,
                                                 &clErreur);
    auto* piMain = static_cast<IMainZip*>(p);
    if (piMain != nullptr) {
      m_piArchive = piMain->vpclNouvelleArchive();
      piMain->vnRelease();
    }
    bSucces = m_piArchive != nullptr;
  }
  if (!bSucces) ReportError(kMessageService, &clErreur, nullptr);
  return bSucces;
}

bool CCheckUpdate::__bSendRequest(const std::wstring& sURL, IInterruption* piInterruption, CXError& clErreur) {
  STParametreRequeteHTTP stRequete;
  stRequete.sURL = sSansBlancs(sURL);
  CInterruptionSocket clInterruption(piInterruption);
  if (!m_piHTTP->vbEnvoieRequete(stRequete, &clInterruption)) {
    clErreur.Copie(m_piHTTP->vclGetDerniereErreur());
    return false;
  }
  CAny clStatut;
  int32_t nStatut = 0;
  if (m_piHTTP->vbGetReponse(kItemReponseStatut, clStatut) && clStatut.nGetEntierDirect(nStatut) != 0) nStatut = 0;
  if (nStatut == 200) return true;
  clErreur.Efface();
  RemplitErreur(clErreur, 0, kMessageStatut, stRequete.sURL.c_str(), nStatut);
  clErreur.SetNiveau(2);
  return false;
}

bool CCheckUpdate::bGetUpdateInfo(IInterruption* piInterruption, std::vector<VersionDesc_Reader>& aVersions) {
  _CXErrorModule603 clErreur;
  m_piHTTP->vSetTimeOut(kTimeOutInfo);
  const bool bRecu = __bSendRequest(sURLServeur() + pszGetInfoFileName(), piInterruption, clErreur);
  m_piHTTP->vSetTimeOut(-1);
  std::string sCorps;
  CAny clCorps;
  bool bTexte = bRecu && m_piHTTP->vbGetReponse(kItemReponseCorps, clCorps);
  if (bTexte && clCorps.nGetCode() == 19) {
    const char* psz = nullptr;
    int32_t n = 0;
    clCorps.Noyau().vnGetChaineA(psz);
    clCorps.Noyau().vnGetLongueur(n);
    sCorps.assign(psz != nullptr ? psz : "", psz != nullptr ? static_cast<size_t>(n) : 0);
  } else if (bTexte && clCorps.nGetCode() == 16) {
    const wchar_t* psz = nullptr;
    clCorps.Noyau().vnGetChaineW(psz);
    sCorps = sVersUtf8(psz != nullptr ? psz : L"");
  } else {
    bTexte = false;
  }
  if (!bTexte) {
    ReportError(kMessageInfo, &clErreur, nullptr);
    return false;
  }
  // The parser reads a NUL-terminated text: a body with a NUL is not JSON.
  if (sCorps.find('\0') != std::string::npos) {
    ReportError(kMessageInfoInvalide, nullptr, nullptr);
    return false;
  }
  IElementJSON* piRacine = m_piJSON->vpiAnalyse(sCorps.c_str(), &clErreur);
  if (piRacine == nullptr) {
    ReportError(kMessageInfoInvalide, &clErreur, nullptr);
    return false;
  }
  const bool bLu = bLitInfoMiseAJour(piRacine, aVersions);
  piRacine->Release();
  if (!bLu) ReportError(kMessageInfoInvalide, nullptr, nullptr);
  return bLu;
}

bool CCheckUpdate::bPreparePackagePaths(const std::wstring& sNom, CXError& clErreur) {
  if (!bNomPackageAdmis(sNom)) {
    clErreur.Efface();
    RemplitErreur(clErreur, 0, kMessagePackage);
    clErreur.AjouteDetail(sNom.c_str());
    return false;
  }
  const std::wstring sRepertoire = sRepertoireAvecSeparateur(pGetDownloadDirectory());
  std::wstring sBase = sRepertoire + sNom;
  const size_t nPoint = sNom.rfind(L'.');
  if (nPoint != std::wstring::npos) sBase = sRepertoire + sNom.substr(0, nPoint);
  Affecte(m_stPackage, sBase + L".zip");
  Affecte(m_stSignature, sBase + L".sign");
  return bCreeRepertoireComplet(sRepertoire.c_str(), &clErreur);
}

bool CCheckUpdate::bTelecharge(const std::wstring& sURL, const CFSPath& stCible, IInterruption* piInterruption,
                               CXError& clErreur) {
  m_piHTTP->vSetFichierSortie(pszTexteTamponChemin(stCible));
  const bool b = __bSendRequest(sURL, piInterruption, clErreur);
  m_piHTTP->vSetFichierSortie(nullptr);
  return b;
}

bool CCheckUpdate::bDownloadFile(const std::wstring& sNom, const wchar_t* pszSuffixe, const CFSPath& stCible,
                                 IInterruption* piInterruption, CXError& clErreur) {
  if (bTelecharge(sURLServeur() + sNom + pszSuffixe, stCible, piInterruption, clErreur)) return true;
  if (m_sURLBase.empty()) return false;
  _CXErrorModule603 clSecond;
  return bTelecharge(std::wstring(pszGetDefaultURL()) + sNom + pszSuffixe, stCible, piInterruption, clSecond);
}

bool CCheckUpdate::bDownloadPackage(const std::wstring& sData, IInterruption* piInterruption, CXError& clErreur) {
  std::wstring sNom;
  std::wstring sURLSignature;
  if (bURLPackageAbsolue(sData, sNom, sURLSignature) && bPreparePackagePaths(sNom, clErreur) &&
      bTelecharge(sData, m_stPackage, piInterruption, clErreur) &&
      bTelecharge(sURLSignature, m_stSignature, piInterruption, clErreur)) {
    return true;
  }
  _CXErrorModule603 clNom;
  CXError& cl = clErreur.bEstErreur() ? static_cast<CXError&>(clNom) : clErreur;
  return bPreparePackagePaths(sData, cl) && bDownloadFile(sData, L".zip", m_stPackage, piInterruption, cl) &&
         bDownloadFile(sData, L".sign", m_stSignature, piInterruption, cl);
}

bool CCheckUpdate::bCheckSignatureFile() {
  IInterfaceOpenSSL& ssl = *m_piOpenSSL;
  ssl.ERR_clear_error();
  bool bValide = false;
  pkcs7_st* pSignature = nullptr;
  BIO* pDonnees = nullptr;
  X509_STORE* pMagasin = nullptr;
  BIO* pCertificat = nullptr;
  X509* pX509 = nullptr;
  BIO* pFluxSignature = nullptr;
  const std::string sSignature = sVersUtf8(sTexte(m_stSignature));
  const std::string sPackage = sVersUtf8(sTexte(m_stPackage));
  if (ssl.OPENSSL_init_crypto(kInitDigests, nullptr) != 0 &&
      (pFluxSignature = ssl.BIO_new_file(sSignature.c_str(), "rb")) != nullptr &&
      (pSignature = ssl.d2i_PKCS7_bio(pFluxSignature, nullptr)) != nullptr &&
      (pDonnees = ssl.BIO_new_file(sPackage.c_str(), "rb")) != nullptr &&
      (pMagasin = ssl.X509_STORE_new()) != nullptr && ssl.X509_STORE_set_flags(pMagasin, kChainePartielle) != 0 &&
      (pCertificat = ssl.BIO_new_mem_buf(g_pszCertificat, -1)) != nullptr &&
      (pX509 = ssl.PEM_read_bio_X509(pCertificat, nullptr, nullptr, nullptr)) != nullptr &&
      ssl.X509_STORE_add_cert(pMagasin, pX509) != 0) {
    bValide = ssl.PKCS7_verify(pSignature, nullptr, pMagasin, pDonnees, nullptr, kSansChaine) > 0;
  }
  std::wstring sTexteErreur;
  if (!bValide) {
    if (const unsigned long nErreur = ssl.ERR_peek_last_error(); nErreur != 0) {
      char sz[256] = {};
      ssl.ERR_error_string_n(nErreur, sz, sizeof sz);
      sTexteErreur = sDepuisUtf8(sz, std::strlen(sz));
    }
  }
  if (pX509 != nullptr) ssl.X509_free(pX509);
  if (pCertificat != nullptr) ssl.BIO_free(pCertificat);
  if (pMagasin != nullptr) ssl.X509_STORE_free(pMagasin);
  if (pDonnees != nullptr) ssl.BIO_free(pDonnees);
  if (pSignature != nullptr) ssl.PKCS7_free(pSignature);
  if (pFluxSignature != nullptr) ssl.BIO_free(pFluxSignature);
  ssl.ERR_clear_error();
  if (!bValide) ReportError(kMessageSignature, nullptr, sTexteErreur.c_str());
  return bValide;
}

bool CCheckUpdate::bExtractPackage(IInterruption* piInterruption) {
  _CXErrorModule603 clErreur;
  const std::wstring sPackage = sTexte(m_stPackage);
  if (m_piArchive->vnOuvre(&clErreur, sPackage.c_str(), 0, 0) == 0) {
    ReportError(0, &clErreur, nullptr);
    return false;
  }
  const size_t nPoint = sPackage.rfind(L'.');
  const std::wstring sRepertoire =
      (nPoint != std::wstring::npos && nPoint > sPackage.rfind(L'/') ? sPackage.substr(0, nPoint) : sPackage) + L"/";
  Affecte(m_stExtraction, sRepertoire);
  if (!bCreeRepertoireComplet(sRepertoire.c_str(), &clErreur)) ReportError(0, &clErreur, nullptr);
  auto echec = [&](CXError& cl) {
    m_piArchive->vFerme();
    bSupprimeRepertoireComplet(sRepertoire, nullptr);
    ReportError(0, &cl, nullptr);
    return false;
  };
  const int32_t n = m_piArchive->vnNombreEntrees();
  for (int32_t i = 0; i < n; ++i) {
    const wchar_t* psz = m_piArchive->vpszNomEntree(i);
    const std::wstring sNom = psz != nullptr ? psz : L"";
    // A name that would land outside the extraction folder is refused as
    // a damaged entry, before anything of it is written.
    if (!bNomEntreeAdmis(sNom)) {
      clErreur.Efface();
      RemplitErreur(clErreur, 0, nMessageErreurArchive(kCodeArchiveEntree), kCodeArchiveEntree);
      clErreur.AjouteDetail(sNom.c_str());
      return echec(clErreur);
    }
    std::wstring sNomSlash = sNom;
    for (wchar_t& c : sNomSlash) {
      if (c == L'\\') c = L'/';
    }
    const std::wstring sCible = sRepertoire + sNomSlash;
    const size_t nSeparateur = sNomSlash.rfind(L'/');
    if (nSeparateur != std::wstring::npos) {
      _CXErrorModule603 clRepertoire;
      if (!bCreeRepertoireComplet((sRepertoire + sNomSlash.substr(0, nSeparateur + 1)).c_str(), &clRepertoire)) {
        ReportError(0, &clRepertoire, nullptr);
      }
    }
    if (nSeparateur == sNomSlash.size() - 1) continue;  // a folder entry: made above
    if (m_piArchive->vnExtraitFichier(&clErreur, sNom.c_str(), sCible.c_str(), kExtraitFichier) == 0) {
      return echec(clErreur);
    }
    if (piInterruption != nullptr && piInterruption->bInterrupted()) {
      m_piArchive->vFerme();
      return false;
    }
  }
  m_piArchive->vFerme();
  return true;
}

bool CCheckUpdate::bVerifieVersionExtraite(const VersionDesc_Reader& stVersion) {
  std::wstring sVersion;
  const std::wstring sProgramme = sRepertoireAvecSeparateur(m_stExtraction) + L"kqlogger64";
  const bool bLu = bLitVersionFichier(sProgramme, sVersion);
  auto sans = [](std::wstring s) {
    while (!s.empty() && s.back() == L' ') s.pop_back();
    return s;
  };
  if (bLu && sans(sVersion) == sans(stVersion.sVersion)) return true;
  bSupprimeRepertoireComplet(sTexte(m_stExtraction), nullptr);
  _CXErrorModule603 clErreur;
  RemplitErreur(clErreur, 0, kMessageVersionPackage, stVersion.sVersion.c_str(), bLu ? sVersion.c_str() : L"");
  ReportError(kMessageSignature, &clErreur, nullptr);
  return false;
}

void CCheckUpdate::CheckAndApply(bool bMineureSeule, const std::wstring& sVersionVoulue, IServiceRacine* piServices,
                                 IInterruption* piInterruption, ICheckAndApplyResultat* piResultat) {
  auto interrompu = [&] { return piInterruption != nullptr && piInterruption->bInterrupted(); };
  if (!bInitServices(piServices) || interrompu()) return;
  std::vector<VersionDesc_Reader> aVersions;
  if (!bGetUpdateInfo(piInterruption, aVersions) || interrompu()) return;
  stCRITERES stCriteres{piResultat->nGetMajorVersion(), piResultat->pszGetCurrentVersion(), bMineureSeule,
                        sVersionVoulue, stGetServicesVM().pclInfoLocale};
  const VersionDesc_Reader* pst = pstChoisitVersion(aVersions, stCriteres);
  if (pst == nullptr) {
    piResultat->NoUpdate();
    return;
  }
  if (interrompu()) return;
  _CXErrorModule603 clErreur;
  if (!bDownloadPackage(pstEligible(*pst, stCriteres)->sData, piInterruption, clErreur)) {
    ReportError(kMessagePackage, &clErreur, nullptr);
    return;
  }
  if (interrompu() || !bCheckSignatureFile() || interrompu()) return;
  if (!bExtractPackage(piInterruption) || !bVerifieVersionExtraite(*pst) || interrompu()) return;
  if (!piResultat->bApplyUpdate(m_stExtraction, *pst)) return;
  piResultat->UpdateLaunched();
}

void CCheckUpdate::GetUpdateVersion(bool bToutesMajeures, IServiceRacine* piServices, IInterruption* piInterruption,
                                    const std::vector<IGetUpdateVersionResultat*>& apiResultats) {
  if (!bInitServices(piServices)) return;
  std::vector<VersionDesc_Reader> aVersions;
  if (!bGetUpdateInfo(piInterruption, aVersions)) return;
  for (IGetUpdateVersionResultat* pi : apiResultats) {
    if (piInterruption != nullptr && piInterruption->bInterrupted()) return;
    const stCRITERES stCriteres{pi->nGetMajorVersion(), pi->pszGetCurrentVersion(), false, {},
                                stGetServicesVM().pclInfoLocale};
    std::vector<const VersionDesc_Reader*> ap;
    if (bToutesMajeures) {
      ap = apDernieresParMajeure(aVersions, stCriteres);
    } else if (const VersionDesc_Reader* pst = pstChoisitVersion(aVersions, stCriteres)) {
      ap.push_back(pst);
    }
    if (ap.empty()) {
      pi->NoUpdate();
    } else {
      pi->NewVersions(ap);
    }
  }
}

bool CCheckUpdate::bCheckSignature(const wchar_t* pszPackage, IServiceRacine* piServices) {
  if (!bInitServices(piServices)) return false;
  Affecte(m_stPackage, pszPackage);
  std::wstring sSignature = pszPackage;
  const size_t nPoint = sSignature.rfind(L'.');
  if (nPoint != std::wstring::npos && nPoint > sSignature.rfind(L'/')) sSignature.resize(nPoint);
  Affecte(m_stSignature, sSignature + L".sign");
  const bool b = bCheckSignatureFile();
  Affecte(m_stPackage, L"");
  Affecte(m_stSignature, L"");
  return b;
}
