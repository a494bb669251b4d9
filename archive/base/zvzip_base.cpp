#include "archive/base/zvzip_base.h"

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "archive/outils/liste_noms.h"
#include "archive/zip/pages_code.h"
#include "base/component/component_definition.h"
#include "base/component/component_records.h"
#include "base/error/xerror.h"

namespace {

constexpr uint32_t kInfoRar5 = 10998;

std::string sCheminSysteme(const wchar_t* pszChemin) { return sVersUtf8(pszChemin != nullptr ? pszChemin : L""); }

// The first seven bytes of a file; false when it cannot be read or is shorter.
bool bSeptPremiersOctets(const wchar_t* pszChemin, uint8_t (&ab)[7]) {
  CPosixFile clFichier;
  if (!clFichier.bOuvre(sCheminSysteme(pszChemin), kAccesLecture)) return false;
  size_t nLu = 0;
  return clFichier.bLit(ab, sizeof ab, nLu) && nLu == sizeof ab;
}

// The extension: from the last "." after the last separator.
const wchar_t* pszExtension(const wchar_t* pszChemin) {
  if (pszChemin == nullptr) return L"";
  const wchar_t* pszNom = pszChemin;
  for (const wchar_t* p = pszChemin; *p != 0; ++p) {
    if (*p == L'/' || *p == L'\\') pszNom = p + 1;
  }
  const wchar_t* pszPoint = std::wcsrchr(pszNom, L'.');
  return pszPoint != nullptr ? pszPoint : L"";
}

void AjouteTaille(std::wstring& s, uint64_t n) {
  if (n != 0) s += std::to_wstring(n);
}

void AjouteDate(std::wstring& s, const stDateArchive& st) {
  wchar_t sz[32];
  std::swprintf(sz, 32, L"%04i%02i%02i%02i%02i%02i", st.nAnnee, st.nMois, st.nJour, st.nHeure, st.nMinute,
                st.nSeconde);
  s += sz;
}

void AjouteNom(std::wstring& sListe, const std::wstring& sNom) {
  if (!sListe.empty()) sListe += kFinLigneListe;
  sListe += sNom;
}

}  // namespace

bool bCorrespondMasque(const wchar_t* pszNom, const wchar_t* pszMasque) {
  // Greedy match that backs up to the last "*" only: linear in practice,
  // never exponential.
  const wchar_t* pszEtoile = nullptr;
  const wchar_t* pszReprise = nullptr;
  while (*pszNom != 0) {
    if (*pszMasque == L'*') {
      pszEtoile = pszMasque++;
      pszReprise = pszNom;
    } else if (*pszMasque == L'?' || *pszMasque == *pszNom) {
      ++pszMasque;
      ++pszNom;
    } else if (pszEtoile != nullptr) {
      pszMasque = pszEtoile + 1;
      pszNom = ++pszReprise;
    } else {
      return false;
    }
  }
  while (*pszMasque == L'*') ++pszMasque;
  return *pszMasque == 0;
}

CZVZipBase::CZVZipBase() = default;
CZVZipBase::~CZVZipBase() = default;

int32_t CZVZipBase::nCreeDansFichier(CPosixFile&, int64_t) { return kCodeNonSupporte; }
int32_t CZVZipBase::nOuvreDansFichier(CPosixFile&, int32_t, int64_t) { return kCodeNonSupporte; }
int64_t CZVZipBase::nTailleCatalogue() { return m_clRepertoire.nTailleCatalogue(); }

int64_t CZVZipBase::nTailleFichierArchive() {
  struct stat st;
  if (::stat(sCheminSysteme(m_sChemin.c_str()).c_str(), &st) != 0) return -1;
  return st.st_size;
}

bool CZVZipBase::bFiltreDefini() { return !m_sFiltre.empty(); }

bool CZVZipBase::bVerifieFiltre(const wchar_t* pszNom) {
  return !bFiltreDefini() || bCorrespondMasque(pszNom != nullptr ? pszNom : L"", m_sFiltre.c_str());
}

int32_t CZVZipBase::nAjouteFichierFiltre(const wchar_t* pszFichier, const wchar_t* pszChemin, int32_t nOptions,
                                         bool bEcritTout, CJaugeZip* pclJauge) {
  if (!bVerifieFiltre(pszFichier)) return 0;
  const bool bEcritMaintenant = bEcritTout && !m_bLot;
  if (bEcritMaintenant) vCompteExtractionUnitaire();
  return nAjouteFichier(pszFichier, pszChemin, nOptions, bEcritMaintenant, pclJauge);
}

int32_t CZVZipBase::nSupprimeFichierFiltre(const wchar_t* pszNom) {
  return bVerifieFiltre(pszNom) ? nSupprimeFichier(pszNom) : 0;
}

int32_t CZVZipBase::nSupprimeToutFiltre() {
  if (!bFiltreDefini()) return nSupprimeTout();
  std::wstring sListe;
  bool bTous = true;
  const int32_t n = nNombreEntrees();
  for (int32_t i = 0; i < n; ++i) {
    const wchar_t* pszNom = pszNomEntree(i);
    if (bVerifieFiltre(pszNom)) {
      AjouteNom(sListe, pszNom);
    } else {
      bTous = false;
    }
  }
  if (sListe.empty()) return 0;
  return bTous ? nSupprimeTout() : nSupprimeListe(sListe.c_str(), nullptr);
}

int32_t CZVZipBase::nExtraitFichierFiltre(const wchar_t* pszNom, const wchar_t* pszDestination,
                                          pfnQUESTIONVOLUME pfnQuestion, void* pDonnees, int64_t llValeur,
                                          int32_t nPourcentage, uint32_t nDrapeaux, CJaugeZip* pclJauge) {
  if (!bVerifieFiltre(pszNom)) return 0;
  return nExtraitFichier(pszNom, pszDestination, pfnQuestion, pDonnees, llValeur, nPourcentage, nDrapeaux, pclJauge);
}

int32_t CZVZipBase::nExtraitFichierMemoireFiltre(const wchar_t* pszNom, CSimpleBuffer& clTampon,
                                                 pfnQUESTIONVOLUME pfnQuestion, void* pDonnees, CJaugeZip* pclJauge) {
  if (!bVerifieFiltre(pszNom)) return 0;
  return nExtraitFichierMemoire(pszNom, clTampon, pfnQuestion, pDonnees, pclJauge);
}

int32_t CZVZipBase::nNombreVolumesArchive() { return m_nVolumes; }
bool CZVZipBase::bMultiVolume() { return m_bMultiVolume != 0; }
const wchar_t* CZVZipBase::pszFiltre() { return m_sFiltre.c_str(); }

const wchar_t* CZVZipBase::pszChangeFiltre(std::wstring& sAncien, const wchar_t* pszMasque) {
  sAncien = m_sFiltre;
  m_sFiltre = pszMasque != nullptr ? pszMasque : L"";
  return sAncien.c_str();
}

int32_t CZVZipBase::nNombreFichiers() { return m_clRepertoire.nNombreFichiers(); }
int32_t CZVZipBase::nTypeArchive() { return m_nType; }
void CZVZipBase::vClasseEntrees() { m_clRepertoire.vClasseEntrees(); }
int32_t CZVZipBase::nNombreEntrees() { return m_clRepertoire.nNombreEntrees(); }

const wchar_t* CZVZipBase::pszNomEntree(int32_t nIndice) {
  const CRepEntree* p = m_clRepertoire.pEntree(nIndice);
  return p != nullptr ? p->m_sNom.c_str() : L"";
}

bool CZVZipBase::bEntreeRepertoire(int32_t nIndice) {
  const CRepEntree* p = m_clRepertoire.pEntree(nIndice);
  return p != nullptr && p->bEstRepertoire();
}

bool CZVZipBase::bEntreeSelectionnee(int32_t nIndice) {
  return !bEntreeRepertoire(nIndice) && bVerifieFiltre(pszNomEntree(nIndice));
}

uint64_t CZVZipBase::nTailleEntree(int32_t nIndice) {
  const CRepEntree* p = m_clRepertoire.pEntree(nIndice);
  return p != nullptr ? p->m_llTaille : 0;
}

uint64_t CZVZipBase::nTailleStockeeEntree(int32_t nIndice) {
  const CRepEntree* p = m_clRepertoire.pEntree(nIndice);
  return p != nullptr ? p->m_llTailleStockee : 0;
}

stDateArchive CZVZipBase::stDateCreationEntree(int32_t nIndice) {
  const CRepEntree* p = m_clRepertoire.pEntree(nIndice);
  return p != nullptr ? p->m_stCreation : stDateArchive{};
}

stDateArchive CZVZipBase::stDateAccesEntree(int32_t nIndice) {
  const CRepEntree* p = m_clRepertoire.pEntree(nIndice);
  return p != nullptr ? p->m_stAcces : stDateArchive{};
}

stDateArchive CZVZipBase::stDateModificationEntree(int32_t nIndice) {
  const CRepEntree* p = m_clRepertoire.pEntree(nIndice);
  return p != nullptr ? p->m_stModification : stDateArchive{};
}

int32_t CZVZipBase::nAttributsEntree(int32_t nIndice) {
  const CRepEntree* p = m_clRepertoire.pEntree(nIndice);
  return p != nullptr ? p->m_nAttributs : 0;
}

bool CZVZipBase::bEntreeCryptee(int32_t nIndice) {
  const CRepEntree* p = m_clRepertoire.pEntree(nIndice);
  return p != nullptr && p->m_nMotDePasse != 0;
}

int32_t CZVZipBase::nChercheEntree(const wchar_t* pszNom) {
  return m_clRepertoire.nPositionEntree(pszNom != nullptr ? pszNom : L"");
}

int32_t CZVZipBase::nDerniereErreur() { return m_nDerniereErreur; }
const wchar_t* CZVZipBase::pszFichierErreur() { return m_sFichierErreur.c_str(); }

int32_t CZVZipBase::nCreeExecutable(const wchar_t*, const void*, const wchar_t* const*, int32_t) {
  return kCodeIndisponible;
}

bool CZVZipBase::bLectureSeule() { return m_bEcriture == 0; }

bool CZVZipBase::bEstFichierArchive(const wchar_t* pszFichier) {
  // Both full paths, separators normalised, compared exactly.
  auto complet = [](const wchar_t* psz) {
    std::string s = sCheminSysteme(psz);
    for (char& c : s) {
      if (c == '\\') c = '/';
    }
    char* pszReel = ::realpath(s.c_str(), nullptr);
    if (pszReel != nullptr) {
      s = pszReel;
      std::free(pszReel);
    }
    return s;
  };
  return pszFichier != nullptr && complet(pszFichier) == complet(m_sChemin.c_str());
}

int32_t CZVZipBase::nSupprimeListeFiltre(const wchar_t* pszListe, CJaugeZip* pclJauge) {
  if (!bFiltreDefini() || pszListe == nullptr || *pszListe == 0) return nSupprimeListe(pszListe, pclJauge);
  std::wstring sRetenus;
  PourChaqueNom(pszListe, [&](const std::wstring& sNom) {
    if (bVerifieFiltre(sNom.c_str())) AjouteNom(sRetenus, sNom);
  });
  return sRetenus.empty() ? 0 : nSupprimeListe(sRetenus.c_str(), pclJauge);
}

void CZVZipBase::vChangeReserve(int32_t nReserve) { m_nReserve = nReserve; }
int64_t CZVZipBase::nTailleArchive() { return nTailleFichierArchive(); }

int32_t CZVZipBase::nAjouteBufferFiltre(const void* pDonnees, uint64_t nTaille, const wchar_t* pszNom,
                                        int32_t nOptions, bool bEcritTout, CJaugeZip* pclJauge) {
  if (!bVerifieFiltre(pszNom)) return 0;
  const bool bEcritMaintenant = bEcritTout && !m_bLot;
  if (bEcritMaintenant) vCompteExtractionUnitaire();
  return nAjouteBuffer(pDonnees, nTaille, pszNom, nOptions, bEcritMaintenant, pclJauge);
}

int32_t CZVZipBase::nApresModification() { return 0; }
int32_t CZVZipBase::nApresModificationHorsLot() { return m_bLot ? 0 : nApresModification(); }

int32_t CZVZipBase::nDebutLot() {
  m_bLot = 1;
  return nDebutModification();
}

int32_t CZVZipBase::nFinLot() {
  if (!m_bLot) return 0;
  m_bLot = 0;
  const int32_t nResultat = nApresModification();
  nFinModification();
  return nResultat;
}

bool CZVZipBase::bVerrouille() {
  m_mutex.lock();
  return true;
}

void CZVZipBase::vDeverrouille() { m_mutex.unlock(); }

int32_t CZVZipBase::nVerifieHorsLot(const uint8_t* pbRefuse) {
  if (m_bLot && pbRefuse != nullptr && *pbRefuse != 0) return nErreur(kCodeLotOuvert);
  return 0;
}

void CZVZipBase::vCompteExtractionUnitaire() {
  if (m_bDansBoucle) return;
  ++m_nExtractionsUnitaires;
  if (m_bConseilDonne || m_nExtractionsUnitaires != kSeuilExtractionsUnitaires || m_pclContexte == nullptr) return;
  if (m_pclContexte->vbAccepteConseil()) {
    m_pclContexte->vSignaleConseil(kErreurExtractionsUnitaires, kSeuilExtractionsUnitaires, m_sChemin.c_str());
  }
}

int32_t CZVZipBase::nLigneEntree(int32_t nIndice, std::wstring& sLigne) {
  if (nIndice < 0 || nIndice >= nNombreFichiers()) return kCodeIndiceHorsCatalogue;
  std::wstring s = pszNomEntree(nIndice);
  s += L'\t';
  AjouteTaille(s, nTailleEntree(nIndice));
  s += L'\t';
  AjouteTaille(s, nTailleStockeeEntree(nIndice));
  s += L'\t';
  AjouteDate(s, stDateCreationEntree(nIndice));
  s += L'\t';
  AjouteDate(s, stDateModificationEntree(nIndice));
  s += L'\t';
  AjouteDate(s, stDateAccesEntree(nIndice));
  s += L'\t';
  if (nAttributsEntree(nIndice) < 0) s += L'H';
  s += L'\t';
  s += bEntreeCryptee(nIndice) ? L'+' : L'N';
  sLigne = std::move(s);
  return 0;
}

uint64_t CZVZipBase::nTailleTotale() {
  uint64_t n = 0;
  const int32_t nFichiers = nNombreFichiers();
  for (int32_t i = 0; i < nFichiers; ++i) n += nTailleEntree(i);
  return n;
}

bool CZVZipBase::bSignatureZVZip(const wchar_t* pszChemin) {
  uint8_t ab[7];
  return bSeptPremiersOctets(pszChemin, ab) && std::memcmp(ab, "ZVZIP10", 7) == 0;
}

bool CZVZipBase::bSignatureRar(const wchar_t* pszChemin, CXError* pclErreur) {
  static constexpr uint8_t kRar4[7] = {0x52, 0x61, 0x72, 0x21, 0x1A, 0x07, 0x00};
  static constexpr uint8_t kRar5[7] = {0x52, 0x61, 0x72, 0x21, 0x1A, 0x07, 0x01};
  uint8_t ab[7];
  if (!bSeptPremiersOctets(pszChemin, ab)) return false;
  if (std::memcmp(ab, kRar5, 7) == 0 && pclErreur != nullptr) pclErreur->AjouteMessageRessource(&gstInfoModule, kInfoRar5, pszChemin);
  return std::memcmp(ab, kRar4, 7) == 0;
}

bool CZVZipBase::bEstTarGz(const wchar_t* pszChemin) {
  uint8_t ab[2];
  CPosixFile clFichier;
  size_t nLu = 0;
  if (clFichier.bOuvre(sCheminSysteme(pszChemin), kAccesLecture) && clFichier.bLit(ab, 2, nLu) && nLu == 2 &&
      ab[0] == 0x1F && ab[1] == 0x8B) {
    return true;
  }
  const wchar_t* pszExt = pszExtension(pszChemin);
  return std::wcscmp(pszExt, L".gz") == 0 || std::wcscmp(pszExt, L".tgz") == 0;
}

bool CZVZipBase::bExtensionTar(const wchar_t* pszChemin) { return std::wcscmp(pszExtension(pszChemin), L".tar") == 0; }
