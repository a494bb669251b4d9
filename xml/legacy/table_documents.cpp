#include "xml/legacy/table_documents.h"

#include <cwctype>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "xml/legacy/contexte_xml.h"

namespace {

std::mutex g_mutex;

using TableContextes = std::unordered_map<std::wstring, std::shared_ptr<CXMLDocContexte>>;

// Under g_mutex. Made by the first document opened under a name and freed
// when the program's execution ends, so that nothing is left behind when
// the library is unloaded.
std::unique_ptr<TableContextes> g_pTable;

TableContextes& Table() {
  if (g_pTable == nullptr) g_pTable = std::make_unique<TableContextes>();
  return *g_pTable;
}

std::wstring sCle(const std::wstring& sNom) {
  std::wstring s = sNom;
  for (wchar_t& c : s) c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
  return s;
}

}  // namespace

std::shared_ptr<CXMLDocContexte> pChercheContexte(const std::wstring& sNom) {
  std::lock_guard verrou(g_mutex);
  if (g_pTable == nullptr) return nullptr;
  auto it = g_pTable->find(sCle(sNom));
  return it != g_pTable->end() ? it->second : nullptr;
}

std::shared_ptr<CXMLDocContexte> pCreeContexte(const std::wstring& sNom) {
  std::lock_guard verrou(g_mutex);
  auto [it, bNouveau] = Table().try_emplace(sCle(sNom));
  if (!bNouveau) return nullptr;
  it->second = std::make_shared<CXMLDocContexte>(sNom);
  return it->second;
}

bool bSupprimeContexte(const std::wstring& sNom) {
  std::shared_ptr<CXMLDocContexte> p;
  std::lock_guard verrou(g_mutex);
  if (g_pTable == nullptr) return false;
  auto it = g_pTable->find(sCle(sNom));
  if (it == g_pTable->end()) return false;
  p = std::move(it->second);
  g_pTable->erase(it);
  return true;
}

void SupprimeTousContextes() {
  // The contexts are released after the lock: closing one may take it.
  std::unique_ptr<TableContextes> pTable;
  {
    std::lock_guard verrou(g_mutex);
    pTable.swap(g_pTable);
  }
}
