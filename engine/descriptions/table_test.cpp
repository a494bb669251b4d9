#include "engine/descriptions/table.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <thread>

#include "base/error/xerror.h"
#include "engine/descriptions/table_desc.h"
#include "engine/descriptions/table_disk.h"
#include "engine/items/item.h"
#include "engine/items/item_test_support.h"
#include "engine/records/memo_value.h"
#include "engine/records/record_kq.h"

namespace {

class CTableEssai : public CTable {
 public:
  explicit CTableEssai(bool* pbDetruite = nullptr) : CTable(L"/donnees/clients", 1), m_pbDetruite(pbDetruite) {}
  ~CTableEssai() override {
    if (m_pbDetruite != nullptr) *m_pbDetruite = true;
  }
  bool* m_pbDetruite;
};

// Whether another thread takes and leaves the lock (it waits for it).
bool bAutreThreadPrend(CTable& t) {
  bool bPris = false;
  std::thread([&] {
    t.nEntreVerrou();
    bPris = true;
    t.vSortVerrou();
  }).join();
  return bPris;
}

TEST(Table, TheNestedLockIsReleasedOnlyAtTheLastLeave) {
  CTableEssai t;
  EXPECT_EQ(t.nEntreVerrou(), 1);
  EXPECT_EQ(t.nEntreVerrou(), 2);
  EXPECT_EQ(t.nEntreVerrou(), 3);
  std::atomic<bool> bPris{false};
  std::thread th([&] {
    t.nEntreVerrou();
    bPris = true;
    t.vSortVerrou();
  });
  t.vSortVerrou();
  t.vSortVerrou();
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  EXPECT_FALSE(bPris);
  t.vSortVerrou();
  th.join();
  EXPECT_TRUE(bPris);
}

TEST(Table, AFullReleaseLetsAnotherThreadInAndTheDepthComesBack) {
  CTableEssai t;
  for (int i = 0; i < 3; ++i) t.nEntreVerrou();
  // A thread that does not hold the lock gets 0 and changes nothing.
  int32_t nAutre = -1;
  std::thread([&] { nAutre = t.nLibereVerrouComplet(); }).join();
  EXPECT_EQ(nAutre, 0);
  EXPECT_EQ(t.nGetProfondeurVerrou(), 3);
  const int32_t n = t.nLibereVerrouComplet();
  EXPECT_EQ(n, 3);
  EXPECT_TRUE(bAutreThreadPrend(t));
  t.vRestaureVerrou(n);
  EXPECT_EQ(t.nGetProfondeurVerrou(), 3);
  for (int i = 0; i < 3; ++i) t.vSortVerrou();
  EXPECT_EQ(t.nLibereVerrouComplet(), 0);
}

TEST(Table, CountsAndTheLastRelease) {
  bool bDetruite = false;
  auto* t = new CTableEssai(&bDetruite);
  t->AjouteReference(0);
  t->AjouteReference(kTableSansUtilisateur);
  EXPECT_EQ(t->nGetUtilisateurs(), 1);
  EXPECT_EQ(t->nRelease(kTableSansUtilisateur), 1);
  EXPECT_EQ(t->nGetUtilisateurs(), 1);
  EXPECT_FALSE(bDetruite);
  EXPECT_EQ(t->nRelease(0), 0);
  EXPECT_TRUE(bDetruite);
}

TEST(Table, NamesOfSharedTablesAndCompletedPaths) {
  EXPECT_EQ(pszCleTable(L"a", L"b", L"data/clients.fic"), std::wstring(L"a\x0001" L"b\x0001.\\data\\clients.fic"));
  EXPECT_EQ(pszCleTable(L"a", L"b", L"./c"), std::wstring(L"a\x0001" L"b\x0001.\\c"));
  CTableDesc d;
  EXPECT_EQ(pszCompleteExtension(d, L"/x/clients"), L"/x/clients.fic");
  EXPECT_EQ(pszCompleteExtension(d, L"/x.y/clients.dat"), L"/x.y/clients.dat");
  EXPECT_EQ(pszCompleteExtension(d, L"/x.y/clients"), L"/x.y/clients.fic");
  // No length limit on names: only the file system refuses a path.
  const std::wstring sLong = L"/tmp/" + std::wstring(400, L'n');
  CTable t(sLong.c_str(), 1);
  EXPECT_EQ(t.sGetNom(), sLong);
  EXPECT_EQ(t.sGetRepertoire(), L"/tmp/");
  EXPECT_EQ(t.sGetNomFichier(), std::wstring(400, L'n'));
}

TEST(Table, DirectoriesAreMadeAbsolute) {
  CTable t(L"donnees/clients", 1);
  std::wstring s;
  ASSERT_TRUE(t.bGetRepertoire(s, nullptr));
  EXPECT_EQ(s.front(), L'/');
  EXPECT_NE(s.find(L"donnees"), std::wstring::npos);
  ASSERT_TRUE(t.bGetRepertoireAnnexe(s, nullptr));
  EXPECT_EQ(s.front(), L'/');
  EXPECT_EQ(t.pGetCopieEnregistrementDefaut(), nullptr);
}

TEST(Table, MemoValuesByStorageType) {
  const struct {
    int32_t nStockage;
    int32_t nTypeMemo;  // 0: none
  } aCas[] = {{12, 12}, {21, 12}, {27, 12}, {29, 12}, {13, 13}, {30, 30}, {31, 31}, {2, 0}, {28, 0}};
  for (const auto& c : aCas) {
    CItem* p = pNouvelleRubrique(L"M", 2, 8);
    p->nStockage = c.nStockage;
    CMemo* m = pCreeMemo(*p);
    EXPECT_EQ(m != nullptr ? m->nTypeMemo : 0, c.nTypeMemo) << c.nStockage;
    if (m != nullptr) {
      m->nAddRef();
      m->vnRelease();
    }
    p->nRelease();
  }
}

TEST(TableDisk, TheOpenModeCodeIsExchanged) {
  CTableDisk t(L"t", 1, 1030, 0);
  EXPECT_EQ(t.nGetCode(0, 1031, 5), 1030);
  EXPECT_EQ(t.nGetModeVerrou(), 1031);
  EXPECT_EQ(t.nGetValeur2(), 5);
}

class Conflit : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* d = new CTableDesc();
    for (const wchar_t* psz : {L"NOM", L"VILLE"}) {
      CItem* p = pNouvelleRubrique(psz, 2, 8);
      d->vAjouteRubriqueCumul(p);
      p->nRelease();
    }
    CItem* m = pNouvelleRubrique(L"NOTE", 2, 8);
    m->nStockage = 12;  // a text memo
    d->vAjouteRubriqueCumul(m);
    m->nRelease();
    d->vCalculePositions();
    d->nAddRef();
    m_table.vAttacheDescription(nullptr, d);
    d->nRelease();
  }
  std::unique_ptr<CRecordKQ> Record(const char* pszNom, const char* pszVille, const char* pszNote = "") {
    auto r = std::make_unique<CRecordKQ>(24, 0);
    std::strncpy(reinterpret_cast<char*>(r->vpGetAdresseEcriture(0)), pszNom, 8);
    std::strncpy(reinterpret_cast<char*>(r->vpGetAdresseEcriture(8)), pszVille, 8);
    std::strncpy(reinterpret_cast<char*>(r->vpGetAdresseEcriture(16)), pszNote, 8);
    return r;
  }
  CTableDisk m_table{L"clients", 1, 1031, 0};
};

TEST_F(Conflit, OnlyItemsChangedByBothAreListed) {
  // Written back as read: no conflict whatever the file holds.
  EXPECT_EQ(m_table.pszListeRubriquesConflit(nullptr, *Record("A", "X"), *Record("A", "X"), *Record("B", "Y")), L"");
  // The caller changed both; the file changed NOM to what the caller wants.
  EXPECT_EQ(m_table.pszListeRubriquesConflit(nullptr, *Record("A", "X"), *Record("B", "Z"), *Record("B", "Y")),
            L"VILLE");
  EXPECT_EQ(m_table.pszListeRubriquesConflit(nullptr, *Record("A", "X"), *Record("C", "Z"), *Record("B", "Y")),
            L"NOM\r\nVILLE");
  // A memo item is never listed.
  EXPECT_EQ(m_table.pszListeRubriquesConflit(nullptr, *Record("A", "X", "1"), *Record("A", "X", "2"),
                                             *Record("A", "X", "3")),
            L"");
}

TEST_F(Conflit, TheConflictErrorHandsBackWhatTheFileHolds) {
  auto aEcrire = Record("C", "Z");
  auto stocke = Record("B", "Y");
  stocke->m_llNumero = 12;
  try {
    m_table.vLeveErreurConflit(L"NOM", nullptr, *aEcrire, *stocke);
    FAIL();
  } catch (const CXError& e) {
    EXPECT_EQ(e.dwGetNumero(), 70408u);
    uint64_t n = 0;
    ASSERT_TRUE(e.bGetInfo(7, &n));
    EXPECT_STREQ(reinterpret_cast<const wchar_t*>(n), L"NOM");
  }
  EXPECT_EQ(aEcrire->m_llNumero, 12);
  EXPECT_STREQ(reinterpret_cast<const char*>(aEcrire->vpGetAdresseLecture(0)), "B");
}

}  // namespace
