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

// Never destroyed: documents may be freed during static destruction.
stTABLE& Table() {
  static auto* p = new stTABLE;
  return *p;
}

}  // namespace

void SetBinaireNoeud(xmlNodePtr pNoeud, const CXYString<char>& sOctets) {
  if (pNoeud == nullptr) return;
  stTABLE& t = Table();
  std::lock_guard verrou(t.verrou);
  t.valeurs[pNoeud] = sOctets;
  t.nNombre.store(t.valeurs.size(), std::memory_order_release);
}

bool bGetBinaireNoeud(xmlNodePtr pNoeud, CXYString<char>& sOctets) {
  stTABLE& t = Table();
  if (t.nNombre.load(std::memory_order_acquire) == 0) return false;
  std::lock_guard verrou(t.verrou);
  auto it = t.valeurs.find(pNoeud);
  if (it == t.valeurs.end()) return false;
  sOctets = it->second;
  return true;
}

void SupprimeBinaireNoeud(xmlNodePtr pNoeud) {
  stTABLE& t = Table();
  if (t.nNombre.load(std::memory_order_acquire) == 0) return;
  CXYString<char> sLache;  // released after the lock
  std::lock_guard verrou(t.verrou);
  auto it = t.valeurs.find(pNoeud);
  if (it == t.valeurs.end()) return;
  sLache = std::move(it->second);
  t.valeurs.erase(it);
  t.nNombre.store(t.valeurs.size(), std::memory_order_release);
}

void CopieBinairesSousArbre(xmlNodePtr pCible, xmlNodePtr pSource) {
  stTABLE& t = Table();
  if (t.nNombre.load(std::memory_order_acquire) == 0 || pCible == nullptr || pSource == nullptr) return;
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
  stTABLE& t = Table();
  std::unordered_map<const xmlNode*, CXYString<char>> valeurs;
  std::lock_guard verrou(t.verrou);
  valeurs.swap(t.valeurs);
  t.nNombre.store(0, std::memory_order_release);
}
