// The update check: fetch the update-information file, choose a version,
// download its package and detached signature, verify the signature
// against the built-in certificate, unpack the package and hand over to
// the unpacked program. Every network, JSON, cipher and archive operation
// goes through the services of the virtual machine.
//
// CCheckUpdate knows nothing of the program it updates; its subclass
// supplies the server, the file names, the directories, the running
// version and the answers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "logger/base/chemin_fs.h"
#include "logger/miseajour/info_miseajour.h"

class CXError;
class IObjetHTTP;
class IContenuJSON;
class IInterfaceOpenSSL;
class IArchiveFile;
class IServiceRacine;

class CCheckUpdate {
 public:
  class IInterruption {
   public:
    virtual bool bInterrupted() = 0;

   protected:
    ~IInterruption() = default;
  };
  class IVersionCourante {
   public:
    virtual uint32_t nGetMajorVersion() = 0;
    virtual const wchar_t* pszGetCurrentVersion() = 0;

   protected:
    ~IVersionCourante() = default;
  };
  class ICheckAndApplyResultat : public IVersionCourante {
   public:
    virtual void NoUpdate() = 0;
    virtual bool bApplyUpdate(const CFSPath& stExtraction, const VersionDesc_Reader& stVersion) = 0;
    virtual void UpdateLaunched() = 0;

   protected:
    ~ICheckAndApplyResultat() = default;
  };
  class IGetUpdateVersionResultat : public IVersionCourante {
   public:
    virtual void NoUpdate() = 0;
    virtual void NewVersions(const std::vector<const VersionDesc_Reader*>& apVersions) = 0;

   protected:
    ~IGetUpdateVersionResultat() = default;
  };

  // The base URL (null or empty: none; the default server is used).
  explicit CCheckUpdate(const wchar_t* pszURL);
  // Deletes the downloaded package and signature; the extraction folder
  // stays for the installation.
  virtual ~CCheckUpdate();
  CCheckUpdate(const CCheckUpdate&) = delete;
  CCheckUpdate& operator=(const CCheckUpdate&) = delete;

  virtual void ReportError(uint32_t nMessage, const CXError* pclErreur, const wchar_t* pszExtra) = 0;
  virtual const wchar_t* pszGetDefaultURL() = 0;
  virtual const wchar_t* pszGetInfoFileName() = 0;
  virtual const CFSPath& pGetDownloadDirectory() = 0;

  void CheckAndApply(bool bMineureSeule, const std::wstring& sVersionVoulue, IServiceRacine* piServices,
                     IInterruption* piInterruption, ICheckAndApplyResultat* piResultat);
  void GetUpdateVersion(bool bToutesMajeures, IServiceRacine* piServices, IInterruption* piInterruption,
                        const std::vector<IGetUpdateVersionResultat*>& apiResultats);
  bool bCheckSignature(const wchar_t* pszPackage, IServiceRacine* piServices);

  // The certificate that signs packages (PEM text); set once by the program.
  static void SetCertificat(const char* pszPEM);
  const std::wstring& sGetURLBase() const { return m_sURLBase; }

 protected:
  bool __bSendRequest(const std::wstring& sURL, IInterruption* piInterruption, CXError& clErreur);

 private:
  void LibereServices();
  bool bInitServices(IServiceRacine* piServices);
  bool bGetUpdateInfo(IInterruption* piInterruption, std::vector<VersionDesc_Reader>& aVersions);
  bool bPreparePackagePaths(const std::wstring& sNom, CXError& clErreur);
  bool bDownloadFile(const std::wstring& sNom, const wchar_t* pszSuffixe, const CFSPath& stCible,
                     IInterruption* piInterruption, CXError& clErreur);
  bool bTelecharge(const std::wstring& sURL, const CFSPath& stCible, IInterruption* piInterruption, CXError& clErreur);
  bool bDownloadPackage(const std::wstring& sData, IInterruption* piInterruption, CXError& clErreur);
  bool bCheckSignatureFile();
  bool bExtractPackage(IInterruption* piInterruption);
  bool bVerifieVersionExtraite(const VersionDesc_Reader& stVersion);
  std::wstring sURLServeur() { return m_sURLBase.empty() ? std::wstring(pszGetDefaultURL()) : m_sURLBase; }

  IObjetHTTP* m_piHTTP = nullptr;
  IContenuJSON* m_piJSON = nullptr;
  IInterfaceOpenSSL* m_piOpenSSL = nullptr;
  IArchiveFile* m_piArchive = nullptr;
  std::wstring m_sURLBase;
  bool m_bSansURL = true;
  CFSPath m_stPackage;
  CFSPath m_stSignature;
  CFSPath m_stExtraction;
};

// The log program's checker: its server, directories, version and answers
// on standard output.
class CCheckUpdateKQLogger : public CCheckUpdate,
                             private CCheckUpdate::IInterruption,
                             private CCheckUpdate::ICheckAndApplyResultat,
                             private CCheckUpdate::IGetUpdateVersionResultat {
 public:
  explicit CCheckUpdateKQLogger(const wchar_t* pszURL);

  void ReportError(uint32_t nMessage, const CXError* pclErreur, const wchar_t* pszExtra) override;
  const wchar_t* pszGetDefaultURL() override;
  const wchar_t* pszGetInfoFileName() override { return L"kqsql_updateinfo.json"; }
  const CFSPath& pGetDownloadDirectory() override { return m_stTelechargement; }

  void CheckAndApply(bool bMineureSeule, const std::wstring& sVersion, IServiceRacine* piServices) {
    CCheckUpdate::CheckAndApply(bMineureSeule, sVersion, piServices, this, this);
  }
  void GetUpdateVersion(uint32_t nDrapeaux, IServiceRacine* piServices);

  // The default update server's base URL; set once by the program.
  static void SetURLDefaut(const wchar_t* pszURL);

 private:
  bool bInterrupted() override { return false; }
  uint32_t nGetMajorVersion() override;
  const wchar_t* pszGetCurrentVersion() override;
  void NoUpdate() override;
  bool bApplyUpdate(const CFSPath& stExtraction, const VersionDesc_Reader& stVersion) override;
  void UpdateLaunched() override;
  void NewVersions(const std::vector<const VersionDesc_Reader*>& apVersions) override;

  CFSPath m_stProgramme;
  CFSPath m_stTelechargement;
};

// Writes a UTF-8 form of the text to standard output as it stands.
void EcritReponse(const std::wstring& sTexte);
