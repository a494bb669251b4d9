#include "archive/binding/ostrl_zip.h"

namespace {

std::wstring sNom(const wchar_t* psz) { return psz != nullptr ? psz : L""; }

}  // namespace

int32_t COstrlZip::vnRelease() {
  const int32_t n = --m_nReferences;
  if (n == 0) delete this;
  return n;
}

CZVZipBase* COstrlZip::pclVerrouille(const wchar_t* pszNom) {
  std::lock_guard verrou(m_mutex);
  auto it = m_archives.find(sNom(pszNom));
  if (it == m_archives.end()) return nullptr;
  it->second->bVerrouille();
  return it->second.get();
}

int32_t COstrlZip::nAjouteArchive(const wchar_t* pszNom, std::unique_ptr<CZVZipBase> pclArchive) {
  std::lock_guard verrou(m_mutex);
  if (!m_archives.try_emplace(sNom(pszNom), std::move(pclArchive)).second) return kCodeNomUtilise;
  return 0;
}

int32_t COstrlZip::nFerme(const wchar_t* pszNom) {
  std::unique_ptr<CZVZipBase> pclArchive;
  {
    std::lock_guard verrou(m_mutex);
    auto it = m_archives.find(sNom(pszNom));
    if (it == m_archives.end()) return kCodeNonOuverte;
    // A call still working on the archive finishes before it goes.
    it->second->bVerrouille();
    it->second->vDeverrouille();
    pclArchive = std::move(it->second);
    m_archives.erase(it);
  }
  return 0;
}

bool COstrlZip::bEstOuverte(const wchar_t* pszNom) {
  std::lock_guard verrou(m_mutex);
  return m_archives.count(sNom(pszNom)) != 0;
}
