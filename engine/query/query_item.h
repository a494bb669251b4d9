// The identity of one item (column) of a query as the query's table of item
// values keys it: its name, its alias and the way its name is compared.
// Built with the query, then only read.
#pragma once

#include <cstdint>

struct stRUBRIQUEREQUETE {
  // Top bit ignored. 0: names compared exactly, then the aliases when this
  // item has one; 1: names compared without case and accents; any other
  // value: never equal to another item.
  static constexpr uint32_t kComparaisonExacte = 0;
  static constexpr uint32_t kComparaisonLinguistique = 1;

  const wchar_t* pszNom;    // null counts as empty
  const wchar_t* pszAlias;  // null when the item has none
  uint32_t nComparaison;
};
