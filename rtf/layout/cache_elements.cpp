#include "rtf/layout/cache_elements.h"

#include <mutex>

namespace {

std::recursive_mutex& Verrou() {
  static std::recursive_mutex m;
  return m;
}

CElementParseurCache* g_pCache = nullptr;

}  // namespace

size_t CElementParseurCache::stHache::operator()(const std::wstring& s) const {
  uint32_t h = 5381;
  for (wchar_t c : s) h = h * 33 + static_cast<uint32_t>(c);
  return h;
}

std::wstring CElementParseurCache::sCle(const wchar_t* pszTexte, int32_t nLargeur) {
  return L"{" + std::to_wstring(nLargeur / 2 * 2) + L"}" + (pszTexte != nullptr ? pszTexte : L"");
}

CElementParseurCache* CElementParseurCache::pclGet() {
  std::lock_guard verrou(Verrou());
  if (g_pCache == nullptr) g_pCache = new CElementParseurCache;
  return g_pCache;
}

void CElementParseurCache::Detruit() {
  std::vector<CEltCacheRef*> tab;
  {
    std::lock_guard verrou(Verrou());
    if (g_pCache == nullptr) return;
    tab.swap(g_pCache->m_tabRecents);
    delete g_pCache;
    g_pCache = nullptr;
  }
  for (CEltCacheRef* p : tab) p->nRelease();
}

CElementParseurCache::~CElementParseurCache() {
  for (auto& [sCle, tab] : m_table) {
    for (CEltCacheInterne& e : tab) DetruitEntree(e);
  }
}

void CElementParseurCache::DetruitEntree(CEltCacheInterne& e) {
  if (e.pDestination != nullptr) e.pDestination->Release();
  e.pDestination = nullptr;
  for (IElementParseur* p : e.tabElements) p->Release();
  e.tabElements.clear();
  if (e.pRef != nullptr) e.pRef->m_sCle.clear();
  e.pRef = nullptr;
}

void CElementParseurCache::stEntree::Libere() {
  for (IElementParseur* p : tabElements) p->Release();
  tabElements.clear();
  if (pRef != nullptr) pRef->nRelease();
  pRef = nullptr;
}

CElementParseurCache::CEltCacheRef* CElementParseurCache::pclGetReference(const std::wstring& sCle,
                                                                          std::vector<CEltCacheInterne>& tab,
                                                                          size_t i) {
  CEltCacheInterne& e = tab[i];
  if (e.pRef != nullptr) {
    e.pRef->nAddRef();
  } else {
    e.pRef = new CEltCacheRef(sCle, static_cast<int32_t>(i));
  }
  return e.pRef;
}

CElementParseurCache::stEntree CElementParseurCache::Copie(const std::wstring& sCle,
                                                           std::vector<CEltCacheInterne>& tab, size_t i) {
  stEntree r;
  r.tabElements = tab[i].tabElements;
  for (IElementParseur* p : r.tabElements) p->AddRef();
  r.nValeur = tab[i].nValeur;
  r.pRef = pclGetReference(sCle, tab, i);
  return r;
}

CElementParseurCache::stEntree CElementParseurCache::pclCherche(const wchar_t* pszTexte, int32_t nLargeur,
                                                               IDestinationParseur* pDestination) {
  std::lock_guard verrou(Verrou());
  const std::wstring s = sCle(pszTexte, nLargeur);
  const auto it = m_table.find(s);
  if (it == m_table.end()) return {};
  auto& tab = it->second;
  for (size_t i = 0; i < tab.size(); ++i) {
    const bool b = pDestination != nullptr ? tab[i].pDestination != nullptr && tab[i].pDestination->bEquivalent(pDestination)
                                           : tab[i].pDestination == nullptr;
    if (b) return Copie(s, tab, i);
  }
  return {};
}

CElementParseurCache::stEntree CElementParseurCache::pclAjoute(std::vector<IElementParseur*>& tabElements,
                                                              int32_t nValeur, const wchar_t* pszTexte,
                                                              int32_t nLargeur, IDestinationParseur* pDestination) {
  CEltCacheRef* pSorti = nullptr;
  stEntree r;
  {
    std::lock_guard verrou(Verrou());
    const std::wstring s = sCle(pszTexte, nLargeur);
    auto& tab = m_table[s];
    if (pDestination == nullptr) {
      for (size_t i = 0; i < tab.size(); ++i) {
        if (tab[i].pDestination == nullptr) return Copie(s, tab, i);
      }
    }
    CEltCacheInterne e;
    e.pDestination = pDestination;
    if (pDestination != nullptr) pDestination->AddRef();
    e.tabElements.swap(tabElements);
    e.nValeur = nValeur;
    tab.push_back(std::move(e));
    const size_t i = tab.size() - 1;
    m_tabRecents.push_back(pclGetReference(s, tab, i));
    if (m_tabRecents.size() > kRecents) {
      pSorti = m_tabRecents.front();
      m_tabRecents.erase(m_tabRecents.begin());
    }
    r = Copie(s, tab, i);
  }
  if (pSorti != nullptr) pSorti->nRelease();
  return r;
}

void CElementParseurCache::Retire(CEltCacheRef* pRef) {
  const auto it = m_table.find(pRef->m_sCle);
  if (it == m_table.end()) return;
  auto& tab = it->second;
  const auto i = static_cast<size_t>(pRef->m_nIndice);
  if (i >= tab.size()) return;
  tab[i].pRef = nullptr;
  DetruitEntree(tab[i]);
  tab.erase(tab.begin() + static_cast<std::ptrdiff_t>(i));
  for (size_t j = i; j < tab.size(); ++j) {
    if (tab[j].pRef != nullptr) tab[j].pRef->m_nIndice = static_cast<int32_t>(j);
  }
  // A key without entries goes too.
  if (tab.empty()) m_table.erase(it);
}

CElementParseurCache::CEltCacheRef::~CEltCacheRef() {
  std::lock_guard verrou(Verrou());
  if (!m_sCle.empty() && g_pCache != nullptr) g_pCache->Retire(this);
}

size_t CElementParseurCache::nNbCles() const {
  std::lock_guard verrou(Verrou());
  return m_table.size();
}

size_t CElementParseurCache::nNbEntrees(const wchar_t* pszTexte, int32_t nLargeur) const {
  std::lock_guard verrou(Verrou());
  const auto it = m_table.find(sCle(pszTexte, nLargeur));
  return it == m_table.end() ? 0 : it->second.size();
}
