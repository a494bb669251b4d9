#include "archive/binding/ostrl_zip.h"

#include "archive/binding/composante_zip.h"
#include "archive/formats/zv_tar.h"

namespace {

constexpr uint32_t kNbSeauxArchives = 43;

const wchar_t* pszNom(const wchar_t* psz) { return psz != nullptr ? psz : L""; }

}  // namespace

COstrlZip::COstrlZip() : m_archives(sizeof(CZVZipBase*), kNbSeauxArchives) {}

COstrlZip::~COstrlZip() {
  for (void* p = m_archives.pPremier(); p != nullptr; p = m_archives.pSuivant()) delete *static_cast<CZVZipBase**>(p);
}

int32_t COstrlZip::vnRelease() {
  const int32_t n = --m_nReferences;
  if (n == 0) delete this;
  return n;
}

CZVZipBase* COstrlZip::pclVerrouille(const wchar_t* pszArchive) {
  std::lock_guard verrou(m_mutex);
  CZVZipBase* pclArchive = nullptr;
  if (!m_archives.bCherche(pszNom(pszArchive), &pclArchive)) return nullptr;
  pclArchive->bVerrouille();
  return pclArchive;
}

int32_t COstrlZip::nAjouteArchive(const wchar_t* pszArchive, std::unique_ptr<CZVZipBase> pclArchive) {
  std::lock_guard verrou(m_mutex);
  if (m_archives.bCherche(pszNom(pszArchive), nullptr)) return kCodeNomUtilise;
  CZVZipBase* pcl = pclArchive.release();
  m_archives.vAffecte(pszNom(pszArchive), &pcl);
  return 0;
}

int32_t COstrlZip::nFerme(const wchar_t* pszArchive, CJaugeZip* pclJauge) {
  std::unique_ptr<CZVZipBase> pclArchive;
  int32_t nCode = 0;
  {
    std::lock_guard verrou(m_mutex);
    CZVZipBase* pcl = nullptr;
    if (!m_archives.bCherche(pszNom(pszArchive), &pcl)) return kCodeNonOuverte;
    // A call still working on the archive finishes before it goes; no new
    // call can find it once it leaves the table.
    pcl->bVerrouille();
    // A batch still open is an error of the program, reported; what it
    // added is written all the same when the archive goes.
    static constexpr uint8_t kRefuseEnLot = 1;
    nCode = pcl->nVerifieHorsLot(&kRefuseEnLot);
    // A compressed tar is written back at its close: a failure (the old
    // archive then stays whole) is the close's result.
    if (auto* pclTar = dynamic_cast<CZVTar*>(pcl); pclTar != nullptr) {
      if (const int32_t nTar = pclTar->nFerme(pclJauge); nCode == 0) nCode = nTar;
    }
    pcl->vDeverrouille();
    m_archives.pSupprimeCourant();
    pclArchive.reset(pcl);
  }
  return nCode;
}

bool COstrlZip::bEstOuverte(const wchar_t* pszArchive) {
  std::lock_guard verrou(m_mutex);
  return m_archives.bCherche(pszNom(pszArchive), nullptr);
}
