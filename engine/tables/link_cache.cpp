#include "engine/tables/link_cache.h"

#include <memory>

#include "engine/base/errors/engine_error.h"
#include "engine/tables/logical_name.h"

namespace {

constexpr uint32_t kSource = 10;
constexpr uint32_t kErreurDoublonLien = 71205;

}  // namespace

CLinkCache::~CLinkCache() { LibereTout(); }

CLink* CLinkCache::pTrouve(const wchar_t* pszNom) const {
  const auto it = m_liens.find(sNomLogique(pszNom));
  return it != m_liens.end() ? it->second : nullptr;
}

void CLinkCache::Remplace(CLink*& pclLien, CLink* pclNouveau) {
  if (pclLien == pclNouveau) {
    // The holder keeps its reference; the one taken for it goes.
    if (pclNouveau != nullptr) pclNouveau->nRelease();
    return;
  }
  if (pclLien != nullptr) pclLien->nRelease();
  pclLien = pclNouveau;
}

bool CLinkCache::bContientLien(const wchar_t* pszNom) const {
  std::lock_guard verrou(m_mtxLien);
  return pTrouve(pszNom) != nullptr;
}

void CLinkCache::ChercheLien(const wchar_t* pszNom, CLink*& pclLien) const {
  std::lock_guard verrou(m_mtxLien);
  CLink* pcl = pTrouve(pszNom);
  if (pcl != nullptr) pcl->nAddRef();
  Remplace(pclLien, pcl);
}

void CLinkCache::GetOuCreeLien(const stLIENANALYSE& stLien, CLink*& pclLien) {
  std::lock_guard verrou(m_mtxLien);
  if (CLink* pcl = pTrouve(stLien.pszNom); pcl != nullptr) {
    pcl->nAddRef();
    Remplace(pclLien, pcl);
    return;
  }
  // Built and entered before the holder changes: a failure leaves both as
  // they were.
  std::unique_ptr<CLink, void (*)(CLink*)> pclNouveau(CLink::CLinkAnalyse(stLien),
                                                      [](CLink* p) { p->nRelease(); });
  m_liens.emplace(sNomLogique(pclNouveau->pszGetNom()), pclNouveau.get());
  pclNouveau->nAddRef();
  Remplace(pclLien, pclNouveau.release());
}

void CLinkCache::AjouteLien(CLink* pclLien) {
  if (pclLien == nullptr) return;
  std::lock_guard verrou(m_mtxLien);
  m_liens.emplace(sNomLogique(pclLien->pszGetNom()), pclLien);
  pclLien->nAddRef();
}

void CLinkCache::VerifieDoublon(const CLink& clLien) const {
  std::lock_guard verrou(m_mtxLien);
  const std::wstring sTable = sNomLogique(clLien.pszGetTableLiee());
  const std::wstring sRubrique = sNomLogique(clLien.pszGetRubriqueLiee());
  for (const auto& [sNom, pcl] : m_liens) {
    if (sNomLogique(pcl->pszGetTableLiee()) == sTable && sNomLogique(pcl->pszGetRubriqueLiee()) == sRubrique) {
      auto psz = [](const wchar_t* p) { return p != nullptr ? p : L""; };
      vLeveErreurKQ(kSource, 182, kErreurDoublonLien, psz(clLien.pszGetTableLiee()), psz(clLien.pszGetRubriqueLiee()),
                    psz(clLien.pszGetNom()), psz(pcl->pszGetNom()));
    }
  }
}

void CLinkCache::LibereTout() {
  std::unordered_multimap<std::wstring, CLink*> liens;
  {
    std::lock_guard verrou(m_mtxLien);
    liens.swap(m_liens);
  }
  for (auto& [sNom, pcl] : liens) pcl->nRelease();
}

void CLinkCache::CopieLiensDepuis(const CLinkCache& clAutre) {
  for (const auto& [sNom, pcl] : clAutre.m_liens) AjouteLien(pcl);
}

size_t CLinkCache::nGetNbLiens() const {
  std::lock_guard verrou(m_mtxLien);
  return m_liens.size();
}
