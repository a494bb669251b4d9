#include "xml/legacy/table_documents.h"

#include <cwctype>
#include <mutex>
#include <unordered_map>

#include "xml/legacy/contexte_xml.h"

namespace {

std::mutex g_mutex;

std::unordered_map<std::wstring, std::shared_ptr<CXMLDocContexte>>& Table() {
  // Never destroyed: contexts may be released by threads that outlive
  // static destruction.
  static auto* p = new std::unordered_map<std::wstring, std::shared_ptr<CXMLDocContexte>>;
  return *p;
}

std::wstring sCle(const std::wstring& sNom) {
  std::wstring s = sNom;
  for (wchar_t& c : s) c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
  return s;
}

}  // namespace

std::shared_ptr<CXMLDocContexte> pChercheContexte(const std::wstring& sNom) {
  std::lock_guard verrou(g_mutex);
  auto it = Table().find(sCle(sNom));
  return it != Table().end() ? it->second : nullptr;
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
  auto it = Table().find(sCle(sNom));
  if (it == Table().end()) return false;
  p = std::move(it->second);
  Table().erase(it);
  return true;
}

void SupprimeTousContextes() {
  std::unordered_map<std::wstring, std::shared_ptr<CXMLDocContexte>> table;
  {
    std::lock_guard verrou(g_mutex);
    table.swap(Table());
  }
}
