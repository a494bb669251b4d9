#include "archive/services/services_zip.h"

#include <algorithm>
#include <cerrno>
#include <cwctype>
#include <cwchar>
#include <string>
#include <string_view>

#include "archive/base/zvzip_base.h"
#include "archive/binding/composante_zip.h"
#include "archive/binding/ostrl_zip.h"
#include "archive/formats/zv_win_zip.h"
#include "archive/formats/tarball.h"
#include "archive/services/interface_compression.h"
#include "archive/formats/zv_rar.h"
#include "archive/formats/zv_zip.h"
#include "archive/zip/fichier_posix.h"
#include "archive/zip/pages_code.h"
#include "archive/zip/win_zip.h"
#include "base/component/component_definition.h"
#include "base/component/component_records.h"
#include "base/error/xerror.h"
#include "base/string/xystring.h"

namespace {

constexpr int32_t kOptionFormatPropre = 0x100;
constexpr int32_t kOptionFormatZip = 0x200;
constexpr int32_t kOptionFormatRar = 0x800;
constexpr int32_t kOuvertureEcriture = 1;

// The question an archive file's extractions ask: always no.
int32_t nQuestionRefusee(int32_t, void*) { return 0; }

// Backslashes become "/" and a final "/" is added when missing.
std::wstring sRepertoireNormalise(const wchar_t* psz) {
  std::wstring s = psz != nullptr ? psz : L"";
  for (wchar_t& c : s) {
    if (c == L'\\') c = L'/';
  }
  if (s.empty() || s.back() != L'/') s += L'/';
  return s;
}

bool bCommencePar(const wchar_t* pszNom, const std::wstring& sRepertoire) {
  return wcsncasecmp(sRepertoireNormalise(pszNom).c_str(), sRepertoire.c_str(), sRepertoire.size()) == 0;
}

bool bReconnuParLeMoteurZip(const wchar_t* pszChemin) {
  CPosixFile clFichier;
  const std::string sChemin = sVersUtf8(pszChemin);
  if (!clFichier.bOuvre(sChemin, kAccesLecture)) return false;
  CWinZip clMoteur;
  clMoteur.vChangeFlux(&clFichier);
  return clMoteur.nOuvre(sChemin, false) == 0;
}

bool bContientSansCasse(const wchar_t* pszTexte, const std::wstring& sCherche) {
  const std::wstring_view sTexte(pszTexte);
  auto egal = [](wchar_t a, wchar_t b) { return std::towupper(a) == std::towupper(b); };
  return std::search(sTexte.begin(), sTexte.end(), sCherche.begin(), sCherche.end(), egal) != sTexte.end();
}

bool bFinitPar(const wchar_t* pszChemin, const wchar_t* pszFin) {
  const size_t n = std::wcslen(pszChemin);
  const size_t m = std::wcslen(pszFin);
  return n >= m && wcscasecmp(pszChemin + n - m, pszFin) == 0;
}

}  // namespace

IProxyZLib* CMainZip::vpclNouveauProxyZLib() { return new CProxyZLib; }
IArchiveFile* CMainZip::vpclNouvelleArchive() { return new CArchiveFile; }
void* CMainZip::vpNouvelleCompression() { return static_cast<IInterfaceCompression*>(new CInterfaceCompression); }

int CProxyZLib::vnUncompress(Bytef* pDestination, uLongf* pnDestination, const Bytef* pSource, uLong nSource) {
  return uncompress(pDestination, pnDestination, pSource, nSource);
}
int CProxyZLib::vnDeflate(z_streamp pstFlux, int nVidage) { return deflate(pstFlux, nVidage); }
int CProxyZLib::vnDeflateEnd(z_streamp pstFlux) { return deflateEnd(pstFlux); }
int CProxyZLib::vnInflate(z_streamp pstFlux, int nVidage) { return inflate(pstFlux, nVidage); }
int CProxyZLib::vnInflateEnd(z_streamp pstFlux) { return inflateEnd(pstFlux); }
int CProxyZLib::vnDeflateReset(z_streamp pstFlux) { return deflateReset(pstFlux); }
uLong CProxyZLib::vnDeflateBound(z_streamp pstFlux, uLong nSource) { return deflateBound(pstFlux, nSource); }
int CProxyZLib::vnInflateReset(z_streamp pstFlux) { return inflateReset(pstFlux); }

int CProxyZLib::vnDeflateInit2(z_streamp pstFlux, int nNiveau, int nMethode, int nFenetre, int nMemoire,
                               int nStrategie, const char* pszVersion, int nTailleFlux) {
  return deflateInit2_(pstFlux, nNiveau, nMethode, nFenetre, nMemoire, nStrategie, pszVersion, nTailleFlux);
}

int CProxyZLib::vnInflateInit2(z_streamp pstFlux, int nFenetre, const char* pszVersion, int nTailleFlux) {
  return inflateInit2_(pstFlux, nFenetre, pszVersion, nTailleFlux);
}

int32_t nTypeArchiveFichier(const wchar_t* pszChemin, int32_t nOptions, bool bContenu) {
  if (nOptions & kOptionFormatPropre) return kArchiveZVZip;
  if (nOptions & kOptionFormatZip) return kArchiveZip;
  if (nOptions & kOptionFormatRar) return kArchiveRar;
  if (pszChemin == nullptr) return kArchiveZVZip;
  if (bContenu) {
    // A valid first tar header decides before the zip probe, which would
    // take a tar ending with a zip member for that zip.
    if (CTarball::bEnteteValide(sVersUtf8(pszChemin))) return kArchiveTar;
    if (bReconnuParLeMoteurZip(pszChemin)) return kArchiveZip;
    if (CZVZipBase::bSignatureZVZip(pszChemin)) return kArchiveZVZip;
    if (CZVZipBase::bSignatureRar(pszChemin, nullptr)) return kArchiveRar;
  }
  if (bFinitPar(pszChemin, L".zip")) return kArchiveZip;
  if (bFinitPar(pszChemin, L".rar")) return kArchiveRar;
  if (bFinitPar(pszChemin, L".tar")) return kArchiveTar;
  if (bFinitPar(pszChemin, L".tar.gz") || bFinitPar(pszChemin, L".gz") || bFinitPar(pszChemin, L".tgz")) {
    return kArchiveTarGz;
  }
  return kArchiveZVZip;
}

CArchiveFile::CArchiveFile() = default;
CArchiveFile::~CArchiveFile() = default;

void CArchiveFile::Adopte(std::unique_ptr<CZVZipBase> pclArchive) { m_pclArchive = std::move(pclArchive); }

int32_t CArchiveFile::nResultat(int32_t nCode, CXError* pclErreur) {
  if (nCode == 0) return 1;
  const int nErrno = errno;
  const uint32_t nErreur = nErreurDeCode(nCode);
  if (pclErreur != nullptr && nErreur != 0) {
    pclErreur->nSetErreur(&gstInfoModule, nErreur);
    pclErreur->SetErreurSysteme(nErrno);
  }
  return 0;
}

int32_t CArchiveFile::nNouvelObjet(int32_t nType) {
  // Tar kinds are never served by archive files.
  m_pclArchive.reset();
  if (nType == kArchiveZip) {
    m_pclArchive = std::make_unique<CZVWinZip>();
  } else if (nType == kArchiveZVZip) {
    m_pclArchive = std::make_unique<CZVZip>();
  } else if (nType == kArchiveRar) {
    m_pclArchive = std::make_unique<CZVRar>();
  } else {
    return kCodeNonSupporte;
  }
  return 0;
}

int32_t CArchiveFile::vnCreeDefaut(CXError* pclErreur, const wchar_t* pszChemin) {
  return vnCree(pclErreur, pszChemin, 0);
}

int32_t CArchiveFile::vnOuvre(CXError* pclErreur, const wchar_t* pszChemin, int32_t nOptions, int64_t llDebut) {
  int32_t nCode = nNouvelObjet(nTypeArchiveFichier(pszChemin, nOptions, true));
  if (nCode == 0) nCode = m_pclArchive->nOuvre(pszChemin, nOptions, llDebut);
  return nResultat(nCode, pclErreur);
}

void CArchiveFile::vFerme() { m_pclArchive.reset(); }

int32_t CArchiveFile::vnNombreEntrees() { return m_pclArchive != nullptr ? m_pclArchive->nNombreEntrees() : 0; }

const wchar_t* CArchiveFile::vpszNomEntree(int32_t nIndice) {
  return m_pclArchive != nullptr ? m_pclArchive->pszNomEntree(nIndice) : nullptr;
}

int32_t CArchiveFile::vnNombreEntreesRepertoire(const wchar_t* pszRepertoire) {
  if (m_pclArchive == nullptr) return 0;
  const std::wstring sRepertoire = sRepertoireNormalise(pszRepertoire);
  int32_t nNombre = 0;
  const int32_t n = m_pclArchive->nNombreEntrees();
  for (int32_t i = 0; i < n; ++i) {
    if (bCommencePar(m_pclArchive->pszNomEntree(i), sRepertoire)) ++nNombre;
  }
  return nNombre;
}

const wchar_t* CArchiveFile::vpszEntreeSuivante(const wchar_t* pszRepertoire, int32_t* pnIndice) {
  return vpszEntreeSuivanteTaille(pszRepertoire, pnIndice, nullptr);
}

const wchar_t* CArchiveFile::vpszEntreeSuivanteTaille(const wchar_t* pszRepertoire, int32_t* pnIndice,
                                                      int64_t* pllTaille) {
  if (m_pclArchive == nullptr || pnIndice == nullptr) return nullptr;
  const int32_t n = m_pclArchive->nNombreEntrees();
  const std::wstring sRepertoire = pszRepertoire != nullptr ? sRepertoireNormalise(pszRepertoire) : L"";
  for (int32_t& i = *pnIndice; i >= 0 && i < n; ++i) {
    const wchar_t* pszNom = m_pclArchive->pszNomEntree(i);
    if (pszRepertoire != nullptr && !bCommencePar(pszNom, sRepertoire)) continue;
    if (pllTaille != nullptr) *pllTaille = static_cast<int64_t>(m_pclArchive->nTailleEntree(i));
    ++i;
    return pszNom;
  }
  return nullptr;
}

int32_t CArchiveFile::vnExtraitFichier(CXError* pclErreur, const wchar_t* pszNom, const wchar_t* pszDestination,
                                       uint32_t nDrapeaux) {
  if (m_pclArchive == nullptr) return nResultat(kCodeNonOuverte, pclErreur);
  return nResultat(m_pclArchive->nExtraitFichier(pszNom, pszDestination, &nQuestionRefusee, nullptr, 0, 0, nDrapeaux,
                                                 nullptr),
                   pclErreur);
}

int32_t CArchiveFile::vnAjouteChaine(const void* pChaine, int32_t nOptions, const wchar_t* pszNom,
                                     CXError* pclErreur) {
  // The bytes of a counted string: its length is in the header before them.
  uint64_t nTaille = 0;
  if (pChaine != nullptr) {
    nTaille = static_cast<uint64_t>(
        reinterpret_cast<const stENTETECHAINE*>(static_cast<const uint8_t*>(pChaine) - sizeof(stENTETECHAINE))
            ->nLongueur);
  }
  return vnAjouteTampon(pChaine, nTaille, pszNom, nOptions, pclErreur);
}

int32_t CArchiveFile::vnExtraitFichierMemoire(CXError* pclErreur, const wchar_t* pszNom, CSimpleBuffer* pclTampon) {
  if (m_pclArchive == nullptr) return nResultat(kCodeNonOuverte, pclErreur);
  if (pclTampon == nullptr) return nResultat(kCodeArgumentRefuse, pclErreur);
  return nResultat(m_pclArchive->nExtraitFichierMemoire(pszNom, *pclTampon, &nQuestionRefusee, nullptr, nullptr),
                   pclErreur);
}

int32_t CArchiveFile::vnChercheEntree(const wchar_t* pszNom, bool bExact, int32_t nPremier) {
  if (m_pclArchive == nullptr || pszNom == nullptr) return 0;
  const int32_t nFichiers = m_pclArchive->nNombreFichiers();
  const std::wstring sCherche = pszNom;
  for (int32_t i = nPremier > 0 ? nPremier : 1; i <= nFichiers; ++i) {
    const wchar_t* pszEntree = m_pclArchive->pszNomEntree(i - 1);
    if (bExact ? wcscasecmp(pszEntree, pszNom) == 0 : bContientSansCasse(pszEntree, sCherche)) return i;
  }
  return 0;
}

int32_t CArchiveFile::vnSupprimeTout(CXError* pclErreur) {
  if (m_pclArchive == nullptr) return nResultat(kCodeNonOuverte, pclErreur);
  int32_t nCode = m_pclArchive->nSupprimeTout();
  if (nCode == 0) nCode = m_pclArchive->nApresModification();
  return nResultat(nCode, pclErreur);
}

int32_t CArchiveFile::vnCree(CXError* pclErreur, const wchar_t* pszChemin, int32_t nOptions) {
  int32_t nCode = nNouvelObjet(nTypeArchiveFichier(pszChemin, nOptions, true));
  if (nCode == 0) nCode = m_pclArchive->nCree(pszChemin);
  if (nCode == 0) nCode = m_pclArchive->nOuvre(pszChemin, kOuvertureEcriture, 0);
  return nResultat(nCode, pclErreur);
}

int32_t CArchiveFile::vnOuvreDansFlux(CXError* pclErreur, void*, int32_t) {
  // Archives inside a caller's stream come with the disk-file streams.
  m_pclArchive.reset();
  return nResultat(kCodeNonSupporte, pclErreur);
}

int32_t CArchiveFile::vnCreeDansFlux(CXError* pclErreur, void* pFlux, int32_t nOptions) {
  return vnOuvreDansFlux(pclErreur, pFlux, nOptions);
}

int32_t CArchiveFile::vnLectureSeule() { return m_pclArchive != nullptr && m_pclArchive->bLectureSeule() ? 1 : 0; }

int64_t CArchiveFile::vllTailleEntree(int32_t nIndice) {
  return m_pclArchive != nullptr ? static_cast<int64_t>(m_pclArchive->nTailleEntree(nIndice)) : 0;
}

int32_t CArchiveFile::vnAjouteFichier(const wchar_t* pszFichier, const wchar_t* pszNom, int32_t nOptions,
                                      CXError* pclErreur) {
  if (m_pclArchive == nullptr) return nResultat(kCodeNonOuverte, pclErreur);
  return nResultat(m_pclArchive->nAjouteFichier(pszFichier, pszNom, nOptions, true, nullptr), pclErreur);
}

int32_t CArchiveFile::vnTypeArchive() { return m_pclArchive != nullptr ? m_pclArchive->nTypeArchive() : -1; }

int32_t CArchiveFile::vnAjouteTampon(const void* pDonnees, uint64_t nTaille, const wchar_t* pszNom, int32_t nOptions,
                                     CXError* pclErreur) {
  if (m_pclArchive == nullptr) return nResultat(kCodeNonOuverte, pclErreur);
  return nResultat(m_pclArchive->nAjouteBuffer(pDonnees, nTaille, pszNom, nOptions, true, nullptr), pclErreur);
}

void CArchiveFile::vChangeNomsUTF8(uint8_t bUTF8) {
  if (m_pclArchive != nullptr) m_pclArchive->vChangeNomsUTF8(bUTF8 != 0);
}

void CArchiveFile::vChangeMotDePasse(const wchar_t* pszMotDePasse) {
  if (m_pclArchive != nullptr) m_pclArchive->nChangeMotDePasse(pszMotDePasse);
}
