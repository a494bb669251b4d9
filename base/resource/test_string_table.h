// Test support: a module's string table built at run time from texts, with
// the same packing and lookup as the generated tables.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "base/resource/packed_text_packer.h"
#include "base/resource/resource_table.h"

class CTableChainesTest {
 public:
  struct stTexte {
    uint32_t nNumero;
    const char* pszTexte;  // UTF-8
    int32_t nType = 0;
  };

  // Numbers must be given in ascending order.
  explicit CTableChainesTest(std::initializer_list<stTexte> textes) {
    for (const stTexte& t : textes) {
      const auto compacte = CompacteOctets(reinterpret_cast<const uint8_t*>(t.pszTexte), std::strlen(t.pszTexte));
      const auto n = static_cast<uint32_t>(m_bloc.size());
      m_bloc.insert(m_bloc.end(), {0, 0, 0, 0, static_cast<uint8_t>(t.nType),
                                   static_cast<uint8_t>(compacte.size() & 0xFF),
                                   static_cast<uint8_t>(compacte.size() >> 8)});
      m_bloc.insert(m_bloc.end(), compacte.begin(), compacte.end());
      m_lignes.push_back({t.nNumero, {n, n, n, n, n, n}});
    }
    m_table = {m_lignes.data(), m_lignes.size(), {m_bloc.data(), m_bloc.data(), m_bloc.data()},
               {m_bloc.size(), m_bloc.size(), m_bloc.size()}};
  }

  bool bCherche(stCHAINERESSOURCE* pst) const { return bChercheChaineTable(m_table, pst); }

 private:
  std::vector<uint8_t> m_bloc;
  std::vector<stLIGNECHAINE> m_lignes;
  stTABLECHAINES m_table{};
};
