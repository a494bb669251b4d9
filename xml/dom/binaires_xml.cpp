#include "xml/dom/binaires_xml.h"

#include <atomic>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

struct stTABLE {
  std::recursive_mutex verrou;
  std::unordered_map<const xmlNode*, CXYString<char>> valeurs;
  // Read without the lock by the hook: nothing to do while it is 0.
  std::atomic<size_t> nNombre{0};
};

// Made by the first value set and freed at the library's last termination,
// so that nothing is left behind when the library is unloaded. Reading,
// copying and removing never make it: the release hook runs for every freed
// node, also after the last termination.
std::atomic<stTABLE*> g_pTable{nullptr};
std::mutex g_mutexCreation;

stTABLE* pTable() { return g_pTable.load(std::memory_order_acquire); }

stTABLE& TableCreee() {
  if (stTABLE* p = pTable()) return *p;
  std::lock_guard verrou(g_mutexCreation);
  if (stTABLE* p = pTable()) return *p;
  auto* p = new stTABLE;
  g_pTable.store(p, std::memory_order_release);
  return *p;
}

}  // namespace

void SetBinaireNoeud(xmlNodePtr pNoeud, const CXYString<char>& sOctets) {
  if (pNoeud == nullptr) return;
  stTABLE& t = TableCreee();
  std::lock_guard verrou(t.verrou);
  t.valeurs[pNoeud] = sOctets;
  t.nNombre.store(t.valeurs.size(), std::memory_order_release);
}

bool bGetBinaireNoeud(xmlNodePtr pNoeud, CXYString<char>& sOctets) {
  stTABLE* p = pTable();
  if (p == nullptr || p->nNombre.load(std::memory_order_acquire) == 0) return false;
  stTABLE& t = *p;
  std::lock_guard verrou(t.verrou);
  auto it = t.valeurs.find(pNoeud);
  if (it == t.valeurs.end()) return false;
  sOctets = it->second;
  return true;
}

void SupprimeBinaireNoeud(xmlNodePtr pNoeud) {
  stTABLE* p = pTable();
  if (p == nullptr || p->nNombre.load(std::memory_order_acquire) == 0) return;
  stTABLE& t = *p;
  CXYString<char> sLache;  // released after the lock
  std::lock_guard verrou(t.verrou);
  auto it = t.valeurs.find(pNoeud);
  if (it == t.valeurs.end()) return;
  sLache = std::move(it->second);
  t.valeurs.erase(it);
  t.nNombre.store(t.valeurs.size(), std::memory_order_release);
}

void CopieBinairesSousArbre(xmlNodePtr pCible, xmlNodePtr pSource) {
  stTABLE* p = pTable();
  if (p == nullptr || p->nNombre.load(std::memory_order_acquire) == 0 || pCible == nullptr || pSource == nullptr) return;
  stTABLE& t = *p;
  std::lock_guard verrou(t.verrou);
  // Pairs still to visit; the walk needs no recursion.
  std::vector<std::pair<xmlNodePtr, xmlNodePtr>> aPile{{pCible, pSource}};
  while (!aPile.empty()) {
    auto [pC, pS] = aPile.back();
    aPile.pop_back();
    auto it = t.valeurs.find(pS);
    if (it != t.valeurs.end()) t.valeurs[pC] = it->second;
    if (pC->type == XML_ATTRIBUTE_NODE || pS->type == XML_ATTRIBUTE_NODE) continue;
    for (xmlNodePtr c = pC->children, s = pS->children; c != nullptr && s != nullptr; c = c->next, s = s->next) {
      aPile.emplace_back(c, s);
    }
  }
  t.nNombre.store(t.valeurs.size(), std::memory_order_release);
}

void VideBinairesNoeuds() {
  std::lock_guard verrou(g_mutexCreation);
  delete g_pTable.exchange(nullptr, std::memory_order_acq_rel);
}
