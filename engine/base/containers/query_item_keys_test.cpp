#include "engine/base/containers/query_item_keys.h"

#include <gtest/gtest.h>

#include "base/string/lien_vm_test.h"
#include "engine/query/query_item.h"

namespace {

uint64_t nCle(const stRUBRIQUEREQUETE& st) { return reinterpret_cast<uint64_t>(&st); }

TEST(QueryItemKeys, EqualityAsTheFirstItemSays) {
  ASSERT_NO_FATAL_FAILURE(LieMachineVirtuelle());
  const struct {
    stRUBRIQUEREQUETE a;
    stRUBRIQUEREQUETE b;
    int nAttendu;
  } aCas[] = {
      {{L"Nom", nullptr, 0}, {L"Nom", L"N", 0}, 0},       // no alias on the first: names decide
      {{L"Nom", L"N", 0}, {L"Nom", L"N", 0}, 0},
      {{L"Nom", L"N", 0}, {L"Nom", L"M", 0}, 1},
      {{L"Nom", L"N", 0}, {L"Nom", nullptr, 0}, 1},
      {{L"Nom", nullptr, 0}, {L"NOM", nullptr, 0}, 1},    // exact
      {{L"Nom", nullptr, 1}, {L"NÓM", nullptr, 0}, 0},    // without case and accents
      {{L"Nom", nullptr, 0x80000001}, {L"nom", nullptr, 0}, 0},  // top bit ignored
      {{L"Nom", nullptr, 2}, {L"Nom", nullptr, 2}, 1},
      {{nullptr, nullptr, 0}, {L"", nullptr, 0}, 0},
  };
  for (const auto& c : aCas) {
    EXPECT_EQ(nCompareRubriqueRequete(nCle(c.a), nCle(c.b)), c.nAttendu) << c.a.pszNom << " " << c.b.pszNom;
  }
}

TEST(QueryItemKeys, HashOfTheFoldedName) {
  ASSERT_NO_FATAL_FAILURE(LieMachineVirtuelle());
  const stRUBRIQUEREQUETE a{L"Prix", nullptr, 0};
  const stRUBRIQUEREQUETE b{L"PRÍX", L"P", 1};
  const stRUBRIQUEREQUETE inverse{L"xirp", nullptr, 0};  // a sum: the order does not count
  const stRUBRIQUEREQUETE autre{L"Prax", nullptr, 0};
  const stRUBRIQUEREQUETE vide{nullptr, nullptr, 0};
  EXPECT_EQ(nHacheRubriqueRequete(nCle(a)), nHacheRubriqueRequete(nCle(b)));
  EXPECT_EQ(nHacheRubriqueRequete(nCle(a)), nHacheRubriqueRequete(nCle(inverse)));
  EXPECT_NE(nHacheRubriqueRequete(nCle(a)), nHacheRubriqueRequete(nCle(autre)));
  EXPECT_EQ(nHacheRubriqueRequete(nCle(vide)), 0u);
}

}  // namespace
