// The archive component's services to other components, reached through
// the virtual machine's service "MainZip" (pQueryProxy 3) or directly
// (pQueryProxy 2 gives an archive file): the service object, archive files
// that open, read, write and extract one archive without the language
// layer, and a proxy to the compression library. Their slot orders are read
// by other components and are fixed (checked by the tests).
//
// Contract: each object counts its references atomically and frees itself
// at the last release. An archive file takes no lock of its own and is
// meant for one thread at a time; the archive it holds keeps its own lock.
#pragma once

#include <cstdint>
#include <memory>

#include <zlib.h>

#include "base/component/yj_library.h"

class CXError;
class CSimpleBuffer;
class CZVZipBase;

// Reference counting shared by the three service objects.
template <class I>
class CImplAddRefRelease : public I {
 public:
  int32_t vnAddRef() override { return __atomic_add_fetch(&m_nRef, 1, __ATOMIC_ACQ_REL); }
  int32_t vnRelease() override {
    const int32_t n = __atomic_sub_fetch(&m_nRef, 1, __ATOMIC_ACQ_REL);
    if (n == 0) delete this;
    return n;
  }

 private:
  int32_t m_nRef = 1;
};

class IProxyZLib {
 public:
  virtual int32_t vnGetVersion() = 0;  // 0
  virtual int32_t vnAddRef() = 0;      // 1
  virtual int32_t vnRelease() = 0;     // 2
  virtual int vnUncompress(Bytef* pDestination, uLongf* pnDestination, const Bytef* pSource, uLong nSource) = 0;
  virtual int vnDeflate(z_streamp pstFlux, int nVidage) = 0;
  virtual int vnDeflateEnd(z_streamp pstFlux) = 0;
  virtual int vnInflate(z_streamp pstFlux, int nVidage) = 0;
  virtual int vnInflateEnd(z_streamp pstFlux) = 0;
  virtual int vnDeflateReset(z_streamp pstFlux) = 0;
  virtual uLong vnDeflateBound(z_streamp pstFlux, uLong nSource) = 0;
  virtual int vnInflateReset(z_streamp pstFlux) = 0;
  virtual int vnDeflateInit2(z_streamp pstFlux, int nNiveau, int nMethode, int nFenetre, int nMemoire,
                             int nStrategie, const char* pszVersion, int nTailleFlux) = 0;
  virtual int vnInflateInit2(z_streamp pstFlux, int nFenetre, const char* pszVersion, int nTailleFlux) = 0;
  virtual ~IProxyZLib() = default;  // 13, 14
};

class CProxyZLib final : public CImplAddRefRelease<IProxyZLib> {
 public:
  int32_t vnGetVersion() override { return 2; }
  int vnUncompress(Bytef* pDestination, uLongf* pnDestination, const Bytef* pSource, uLong nSource) override;
  int vnDeflate(z_streamp pstFlux, int nVidage) override;
  int vnDeflateEnd(z_streamp pstFlux) override;
  int vnInflate(z_streamp pstFlux, int nVidage) override;
  int vnInflateEnd(z_streamp pstFlux) override;
  int vnDeflateReset(z_streamp pstFlux) override;
  uLong vnDeflateBound(z_streamp pstFlux, uLong nSource) override;
  int vnInflateReset(z_streamp pstFlux) override;
  int vnDeflateInit2(z_streamp pstFlux, int nNiveau, int nMethode, int nFenetre, int nMemoire, int nStrategie,
                     const char* pszVersion, int nTailleFlux) override;
  int vnInflateInit2(z_streamp pstFlux, int nFenetre, const char* pszVersion, int nTailleFlux) override;
};

class IArchiveFile : public IStdVersion {
 public:
  virtual void vReserve3() {}
  virtual void vReserve4() {}
  virtual void vReserve5() {}
  virtual int32_t vnAddRef() = 0;                                                                    // 6
  virtual int32_t vnRelease() = 0;                                                                   // 7
  virtual int32_t vnCreeDefaut(CXError* pclErreur, const wchar_t* pszChemin) = 0;                    // 8
  virtual int32_t vnOuvre(CXError* pclErreur, const wchar_t* pszChemin, int32_t nOptions, int64_t llDebut) = 0;
  virtual void vFerme() = 0;                                                                         // 10
  virtual int32_t vnNombreEntrees() = 0;                                                             // 11
  virtual const wchar_t* vpszNomEntree(int32_t nIndice) = 0;                                         // 12
  virtual int32_t vnNombreEntreesRepertoire(const wchar_t* pszRepertoire) = 0;                       // 13
  virtual const wchar_t* vpszEntreeSuivante(const wchar_t* pszRepertoire, int32_t* pnIndice) = 0;    // 14
  virtual int32_t vnExtraitFichier(CXError* pclErreur, const wchar_t* pszNom, const wchar_t* pszDestination,
                                   uint32_t nDrapeaux) = 0;  // 15
  virtual int32_t vnAjouteChaine(const void* pChaine, int32_t nOptions, const wchar_t* pszNom,
                                 CXError* pclErreur) = 0;  // 16
  virtual int32_t vnExtraitFichierMemoire(CXError* pclErreur, const wchar_t* pszNom, CSimpleBuffer* pclTampon) = 0;
  virtual int32_t vnChercheEntree(const wchar_t* pszNom, bool bExact, int32_t nPremier) = 0;         // 18
  virtual int32_t vnSupprimeTout(CXError* pclErreur) = 0;                                            // 19
  virtual int32_t vnCree(CXError* pclErreur, const wchar_t* pszChemin, int32_t nOptions) = 0;        // 20
  virtual int32_t vnOuvreDansFlux(CXError* pclErreur, void* pFlux, int32_t nOptions) = 0;            // 21
  virtual int32_t vnLectureSeule() = 0;                                                              // 22
  virtual int32_t vnCreeDansFlux(CXError* pclErreur, void* pFlux, int32_t nOptions) = 0;             // 23
  virtual int64_t vllTailleEntree(int32_t nIndice) = 0;                                              // 24
  virtual const wchar_t* vpszEntreeSuivanteTaille(const wchar_t* pszRepertoire, int32_t* pnIndice,
                                                  int64_t* pllTaille) = 0;  // 25
  virtual int32_t vnAjouteFichier(const wchar_t* pszFichier, const wchar_t* pszNom, int32_t nOptions,
                                  CXError* pclErreur) = 0;  // 26
  virtual int32_t vnTypeArchive() = 0;                      // 27
  virtual int32_t vnAjouteTampon(const void* pDonnees, uint64_t nTaille, const wchar_t* pszNom, int32_t nOptions,
                                 CXError* pclErreur) = 0;  // 28
  virtual void vChangeNomsUTF8(uint8_t bUTF8) = 0;         // 29
  virtual void vChangeMotDePasse(const wchar_t* pszMotDePasse) = 0;  // 30
  virtual ~IArchiveFile() = default;                                 // 31, 32
};

// The kind of archive object an archive file chooses for a path and
// options: 0x100 the own format, 0x200 zip, 0x800 RAR; else the content of
// an existing file (when bContenu), else the extension ignoring case.
int32_t nTypeArchiveFichier(const wchar_t* pszChemin, int32_t nOptions, bool bContenu);

class CArchiveFile final : public CImplAddRefRelease<IArchiveFile> {
 public:
  CArchiveFile();
  ~CArchiveFile() override;

  int32_t vnGetVersion() override { return 9; }
  int32_t vnGetSousVersion() override { return 1; }
  int32_t vnGetNumeroModule() override { return 42; }
  int32_t vnCreeDefaut(CXError* pclErreur, const wchar_t* pszChemin) override;
  int32_t vnOuvre(CXError* pclErreur, const wchar_t* pszChemin, int32_t nOptions, int64_t llDebut) override;
  void vFerme() override;
  int32_t vnNombreEntrees() override;
  const wchar_t* vpszNomEntree(int32_t nIndice) override;
  int32_t vnNombreEntreesRepertoire(const wchar_t* pszRepertoire) override;
  const wchar_t* vpszEntreeSuivante(const wchar_t* pszRepertoire, int32_t* pnIndice) override;
  int32_t vnExtraitFichier(CXError* pclErreur, const wchar_t* pszNom, const wchar_t* pszDestination,
                           uint32_t nDrapeaux) override;
  int32_t vnAjouteChaine(const void* pChaine, int32_t nOptions, const wchar_t* pszNom, CXError* pclErreur) override;
  int32_t vnExtraitFichierMemoire(CXError* pclErreur, const wchar_t* pszNom, CSimpleBuffer* pclTampon) override;
  int32_t vnChercheEntree(const wchar_t* pszNom, bool bExact, int32_t nPremier) override;
  int32_t vnSupprimeTout(CXError* pclErreur) override;
  int32_t vnCree(CXError* pclErreur, const wchar_t* pszChemin, int32_t nOptions) override;
  int32_t vnOuvreDansFlux(CXError* pclErreur, void* pFlux, int32_t nOptions) override;
  int32_t vnLectureSeule() override;
  int32_t vnCreeDansFlux(CXError* pclErreur, void* pFlux, int32_t nOptions) override;
  int64_t vllTailleEntree(int32_t nIndice) override;
  const wchar_t* vpszEntreeSuivanteTaille(const wchar_t* pszRepertoire, int32_t* pnIndice,
                                          int64_t* pllTaille) override;
  int32_t vnAjouteFichier(const wchar_t* pszFichier, const wchar_t* pszNom, int32_t nOptions,
                          CXError* pclErreur) override;
  int32_t vnTypeArchive() override;
  int32_t vnAjouteTampon(const void* pDonnees, uint64_t nTaille, const wchar_t* pszNom, int32_t nOptions,
                         CXError* pclErreur) override;
  void vChangeNomsUTF8(uint8_t bUTF8) override;
  void vChangeMotDePasse(const wchar_t* pszMotDePasse) override;

  // Takes an archive object already opened (the formats' constructors and
  // the tests use it); any archive held before is closed.
  void Adopte(std::unique_ptr<CZVZipBase> pclArchive);

 private:
  // 1 on code 0; else 0 with the error object, when given, set from the code.
  static int32_t nResultat(int32_t nCode, CXError* pclErreur);
  // Chooses and makes the archive object of a kind; 26 for a kind this
  // build has no object for.
  int32_t nNouvelObjet(int32_t nType);

  std::unique_ptr<CZVZipBase> m_pclArchive;
};

class IMainZip : public IStdVersion {
 public:
  virtual void vReserve3() {}
  virtual void vReserve4() {}
  virtual void vReserve5() {}
  virtual int32_t vnAddRef() = 0;                     // 6
  virtual int32_t vnRelease() = 0;                    // 7
  virtual IProxyZLib* vpclNouveauProxyZLib() = 0;     // 8
  virtual IArchiveFile* vpclNouvelleArchive() = 0;    // 9
  virtual void* vpNouvelleCompression() = 0;          // 10
  virtual ~IMainZip() = default;                      // 11, 12
};

class CMainZip final : public CImplAddRefRelease<IMainZip> {
 public:
  int32_t vnGetVersion() override { return 2; }
  int32_t vnGetSousVersion() override { return 1; }
  int32_t vnGetNumeroModule() override { return 42; }
  IProxyZLib* vpclNouveauProxyZLib() override;
  IArchiveFile* vpclNouvelleArchive() override;
  // An IInterfaceCompression (interface_compression.h), owned by the caller.
  void* vpNouvelleCompression() override;
};
