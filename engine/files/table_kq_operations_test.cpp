// The record operations of a native table, without the virtual machine:
// the table object, its files and a thin data access. A model of the
// records (std::map) says what every key must read back.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "base/error/error_thrown_test.h"
#include "base/file/temp_dir_test.h"
#include "engine/access/data_access.h"
#include "engine/descriptions/table_desc.h"
#include "engine/files/data_file.h"
#include "engine/files/page_cache.h"
#include "engine/files/table_kq.h"
#include "engine/files/table_kq_keys.h"
#include "engine/files/test_table_desc.h"
#include "engine/index/btree.h"
#include "engine/index/index_file.h"
#include "engine/items/item.h"
#include "engine/records/end_of_file.h"
#include "engine/records/record_kq.h"
#include "engine/tables/lock_stop.h"
#include "engine/tables/locks.h"

namespace {

class CAccesEssai : public CDataAccess {
 public:
  const wchar_t* pszGetNom() const override { return L"PERSONNE"; }
};

// Items: ID automatic identifier, NOM text key with duplicates, AGE unique
// integer key, VILLE and NOTE without index.
enum { kId, kNom, kAge, kVille, kNote };
constexpr uint32_t kCleNom = 0;
constexpr uint32_t kCleAge = 1;
constexpr uint64_t kUneTentative = 0x20000000;

CTableDesc* pDescription() {
  return pDescriptionEssai(L"PERSONNE", {{L"ID", 24, 8, 0},
                                         {L"NOM", 2, 12, CItem::kOptionCleDoublons},
                                         {L"AGE", 5, 4, CItem::kOptionCleUnique},
                                         {L"VILLE", 2, 10, 0},
                                         {L"NOTE", 5, 4, 0}});
}

struct stPersonne {
  std::string sNom;
  int32_t nAge = 0;
  std::string sVille;
};

class TableKQOperations : public ::testing::Test {
 protected:
  void SetUp() override {
    CreeCacheKQ();
    ASSERT_FALSE(m_dossier.sChemin().empty());
    m_t = pTable();
    stParametresCreation st;
    m_t->vCree(&m_clAcces, st);
  }
  void TearDown() override {
    m_t.reset();
    DetruitCacheKQ();
  }
  std::unique_ptr<CTableKQ> pTable() {
    auto t = std::make_unique<CTableKQ>(m_dossier.wSous("personne").c_str(), 1, 1031, 0);
    CTableDesc* d = pDescription();
    d->nAddRef();
    t->vAttacheDescription(&m_clAcces, d);
    d->nRelease();
    return t;
  }
  const CItem& Rubrique(int n) const { return *m_t->pGetDescription()->pGetRubrique(static_cast<uint32_t>(n)); }
  std::unique_ptr<CRecordKQ> Nouveau(const stPersonne& p) {
    std::unique_ptr<CRecordKQ> r(m_t->vpCreeEnregistrement());
    Remplit(*r, p);
    return r;
  }
  void Remplit(CRecordKQ& r, const stPersonne& p) const {
    auto Texte = [&](int n, const std::string& s) {
      uint8_t* q = r.vpGetAdresseEcriture(Rubrique(n).nPosition);
      std::memset(q, 0, Rubrique(n).nTaille);
      std::memcpy(q, s.data(), std::min<size_t>(s.size(), Rubrique(n).nTaille - 1));
    };
    Texte(kNom, p.sNom);
    Texte(kVille, p.sVille);
    std::memcpy(r.vpGetAdresseEcriture(Rubrique(kAge).nPosition), &p.nAge, 4);
  }
  stPersonne Lue(const CRecordKQ& r) const {
    stPersonne p;
    p.sNom = reinterpret_cast<const char*>(r.vpGetAdresseLecture(Rubrique(kNom).nPosition));
    p.sVille = reinterpret_cast<const char*>(r.vpGetAdresseLecture(Rubrique(kVille).nPosition));
    std::memcpy(&p.nAge, r.vpGetAdresseLecture(Rubrique(kAge).nPosition), 4);
    return p;
  }
  int64_t Identifiant(const CRecordKQ& r) const {
    int64_t ll = 0;
    std::memcpy(&ll, r.vpGetAdresseLecture(Rubrique(kId).nPosition), 8);
    return ll;
  }
  int64_t Ajoute(const stPersonne& p, uint64_t nOptions = 0) {
    auto r = Nouveau(p);
    m_t->vAjoute(&m_clAcces, *r, nOptions);
    m_mModele[r->m_llNumero] = p;
    return r->m_llNumero;
  }
  void Modifie(int64_t n, const stPersonne& p, uint64_t nOptions = 0) {
    auto r = Nouveau(p);
    m_t->vModifie(&m_clAcces, n, *r, nOptions);
    m_mModele[n] = p;
  }
  void Supprime(int64_t n) {
    m_t->vSupprime(&m_clAcces, n, 0);
    m_mModele.erase(n);
  }
  // Record numbers along a key, read record by record through the table.
  std::vector<int64_t> Parcours(uint32_t nCle, bool bArriere) {
    std::vector<int64_t> v;
    stPositionCleArbre st;
    std::unique_ptr<CRecordKQ> r(m_t->vpCreeEnregistrement());
    try {
      for (int32_t nSens = bArriere ? 1 : 0;; nSens = bArriere ? 3 : 2) {
        m_t->vLitSuivantCle(&m_clAcces, nCle, st, nSens, 1, *r);
        EXPECT_EQ(Lue(*r).nAge, m_mModele[r->m_llNumero].nAge);
        v.push_back(r->m_llNumero);
      }
    } catch (const CXException_EOF&) {
    }
    return v;
  }
  // What the model says the key reads: by name, equal names by the bytes
  // of their record numbers as the entries store them (little-endian); or
  // by age.
  std::vector<int64_t> Attendu(uint32_t nCle, bool bArriere) const {
    std::vector<std::pair<std::pair<std::string, int64_t>, int64_t>> v;
    for (const auto& [n, p] : m_mModele) {
      const int64_t llOrdre = nCle == kCleNom ? static_cast<int64_t>(__builtin_bswap32(static_cast<uint32_t>(n)))
                                              : int64_t{p.nAge};
      v.push_back({{nCle == kCleNom ? p.sNom : std::string(), llOrdre}, n});
    }
    std::sort(v.begin(), v.end());
    std::vector<int64_t> r;
    for (const auto& e : v) r.push_back(e.second);
    if (bArriere) std::reverse(r.begin(), r.end());
    return r;
  }
  // Every key reads the model both ways; every tree is sound; the data
  // file counts what the model holds.
  void VerifieCoherence() {
    for (uint32_t nCle : {kCleNom, kCleAge}) {
      EXPECT_EQ(Parcours(nCle, false), Attendu(nCle, false)) << "key " << nCle;
      EXPECT_EQ(Parcours(nCle, true), Attendu(nCle, true)) << "key " << nCle;
      m_t->pGetNdx()->DebutAcces(kAccesIndexLecture);
      EXPECT_EQ(nErreurLevee([&] { m_t->pGetArbre(nCle)->Verifie(); }), 0u);
      m_t->pGetNdx()->FinAcces(kAccesIndexLecture);
    }
    EXPECT_EQ(m_t->vllNombreEnregistrements(&m_clAcces, kEtatsActifs, 0), static_cast<int64_t>(m_mModele.size()));
  }

  DossierTemporaire m_dossier;
  CAccesEssai m_clAcces;
  std::unique_ptr<CTableKQ> m_t;
  std::map<int64_t, stPersonne> m_mModele;
};

std::string sNomAleatoire(std::mt19937& g) {
  std::string s(1 + g() % 4, 'A');
  for (char& c : s) c = static_cast<char>('A' + g() % 4);
  return s;
}

TEST_F(TableKQOperations, RandomAddsChangesAndDeletesReadInKeyOrderBothWays) {
  std::mt19937 g(7);
  std::vector<int32_t> tabAges(20000);
  for (size_t i = 0; i < tabAges.size(); ++i) tabAges[i] = static_cast<int32_t>(i) - 5000;
  std::shuffle(tabAges.begin(), tabAges.end(), g);
  size_t nAge = 0;
  for (int i = 0; i < 10000; ++i) ASSERT_EQ(Ajoute({sNomAleatoire(g), tabAges[nAge++], "X"}), i + 1);
  VerifieCoherence();
  // Key changes re-sort: a new name, a new age, or both.
  for (int i = 0; i < 500; ++i) {
    const int64_t n = 1 + g() % 10000;
    stPersonne p = m_mModele[n];
    if (i % 3 != 1) p.sNom = sNomAleatoire(g);
    if (i % 3 != 0) p.nAge = tabAges[nAge++];
    Modifie(n, p);
  }
  for (int i = 0; i < 800; ++i) {
    const auto it = std::next(m_mModele.begin(), static_cast<long>(g() % m_mModele.size()));
    Supprime(it->first);
  }
  VerifieCoherence();
  EXPECT_EQ(m_t->vllNombreEnregistrements(&m_clAcces, kEtatsSupprimes, 0), 800);
}

TEST_F(TableKQOperations, ExactAndPartialSearchesFindTheFirstInKeyOrder) {
  const struct {
    const char* psz;
    int32_t nAge;
  } a[] = {{"BOB", 30}, {"ANNE", 41}, {"BOBBY", 12}, {"BO", 50}, {"BOB", 7}, {"CLARA", 22}};
  for (const auto& p : a) Ajoute({p.psz, p.nAge, "PARIS"});
  const struct {
    const char* pszValeur;
    bool bPartielle;
    bool bAvant;
    int64_t nAttendu;  // -1: not found
  } cas[] = {
      {"BOB", false, true, 1},   {"BOB", false, false, 5},  {"BOB", true, true, 1},  {"BOB", true, false, 3},
      {"BO", true, true, 4},     {"BOBB", true, true, 3},   {"BOBB", false, true, -1}, {"ZOE", true, true, -1},
      {"A", true, true, 2},      {"CLARA", false, false, 6},
  };
  std::unique_ptr<CRecordKQ> r(m_t->vpCreeEnregistrement());
  for (const auto& c : cas) {
    const uint64_t nOptions = 0x1 | (c.bAvant ? 0x2 : 0) | (c.bPartielle ? 0x1000 : 0);
    r->m_llNumero = -1;
    const bool b = m_t->bLitRecherche(&m_clAcces, Rubrique(kNom), reinterpret_cast<const uint8_t*>(c.pszValeur),
                                      static_cast<uint32_t>(std::strlen(c.pszValeur)), nOptions, *r);
    EXPECT_EQ(b, c.nAttendu != -1) << c.pszValeur << " " << c.bPartielle << c.bAvant;
    if (b) {
      EXPECT_EQ(r->m_llNumero, c.nAttendu) << c.pszValeur << " " << c.bPartielle << c.bAvant;
    }
  }
  // The unique key by value.
  const int32_t nAge = 12;
  ASSERT_TRUE(m_t->bLitRecherche(&m_clAcces, Rubrique(kAge), reinterpret_cast<const uint8_t*>(&nAge), 4, 0x3, *r));
  EXPECT_EQ(Lue(*r).sNom, "BOBBY");
  bool bUn = false;
  EXPECT_FALSE(m_t->vbCompteOccurrences(kCleNom, reinterpret_cast<const uint8_t*>("BOB"), 3, 3, -1, &bUn));
  EXPECT_TRUE(bUn);
  EXPECT_TRUE(m_t->vbCompteOccurrences(kCleNom, reinterpret_cast<const uint8_t*>("BOB"), 3, 2, 2, &bUn));
}

// An item without index is searched record by record; a search that finds
// nothing answers not found (the access stays on the last record seen).
TEST_F(TableKQOperations, ASearchOnAnItemWithoutIndexThatFindsNothingAnswersNotFound) {
  Ajoute({"A", 1, "LYON"});
  Ajoute({"B", 2, "PARIS"});
  Ajoute({"C", 3, "NICE"});
  std::unique_ptr<CRecordKQ> r(m_t->vpCreeEnregistrement());
  auto Cherche = [&](const char* psz, uint64_t nOptions) {
    return m_t->bLitRecherche(&m_clAcces, Rubrique(kVille), reinterpret_cast<const uint8_t*>(psz),
                              static_cast<uint32_t>(std::strlen(psz)), nOptions, *r);
  };
  EXPECT_TRUE(Cherche("PARIS", 0x3));
  EXPECT_EQ(r->m_llNumero, 2);
  EXPECT_FALSE(Cherche("ROME", 0x3));
  EXPECT_EQ(r->m_llNumero, 3);
  EXPECT_FALSE(Cherche("ROME", 0x1));
  EXPECT_EQ(r->m_llNumero, 1);
  EXPECT_TRUE(Cherche("PA", 0x1 | 0x1000));
  EXPECT_EQ(nErreurLevee([&] { Cherche("PARIS", 0x2); }), 71027u);
}

TEST_F(TableKQOperations, DuplicatesAreRefusedAndEveryIndexStaysInLine) {
  const int64_t a = Ajoute({"ANNE", 40, "X"});
  const int64_t b = Ajoute({"BOB", 50, "X"});
  auto r = Nouveau({"CLARA", 40, "X"});
  EXPECT_EQ(nErreurLevee([&] { m_t->vAjoute(&m_clAcces, *r, 0); }), 70907u);
  auto s = Nouveau({"ZED", 40, "X"});
  EXPECT_EQ(nErreurLevee([&] { m_t->vModifie(&m_clAcces, b, *s, 0); }), 70914u);
  // The values given are kept for the caller after the failure.
  EXPECT_EQ(Lue(*s).sNom, "ZED");
  VerifieCoherence();
  EXPECT_EQ(m_t->vllNombreEnregistrements(&m_clAcces, kEtatsTous, 0), 2);
  // Changing other items keeps the unique value of the record itself.
  Modifie(a, {"ANNA", 40, "Y"});
  // Without the unique check the table takes it.
  auto t = Nouveau({"DAN", 50, "X"});
  m_t->vAjoute(&m_clAcces, *t, 0x8000);
  m_mModele[t->m_llNumero] = {"DAN", 50, "X"};
  EXPECT_EQ(Parcours(kCleNom, false), Attendu(kCleNom, false));
}

TEST_F(TableKQOperations, FreedSlotsAreReusedHeadFirstAndIdentifiersFollow) {
  std::vector<int64_t> v;
  for (int i = 0; i < 6; ++i) v.push_back(Ajoute({"N", 100 + i, "X"}));
  std::unique_ptr<CRecordKQ> r(m_t->vpCreeEnregistrement());
  m_t->vLitNumero(&m_clAcces, 6, *r, 0);
  EXPECT_EQ(Identifiant(*r), 6);
  Supprime(5);
  Supprime(2);
  Supprime(4);
  EXPECT_EQ(Ajoute({"N", 1, "X"}), 4);
  EXPECT_EQ(Ajoute({"N", 2, "X"}), 2);
  EXPECT_EQ(Ajoute({"N", 3, "X"}), 5);
  EXPECT_EQ(Ajoute({"N", 4, "X"}), 7);
  m_t->vLitNumero(&m_clAcces, 5, *r, 0);
  EXPECT_EQ(Identifiant(*r), 9);
  // A modification keeps the identifier; 0x200 gives a new one.
  Modifie(5, {"M", 3, "X"});
  m_t->vLitNumero(&m_clAcces, 5, *r, 0);
  EXPECT_EQ(Identifiant(*r), 9);
  Modifie(5, {"M", 3, "X"}, 0x200);
  m_t->vLitNumero(&m_clAcces, 5, *r, 0);
  EXPECT_EQ(Identifiant(*r), 11);
  VerifieCoherence();
}

TEST_F(TableKQOperations, CrossingOutWritingAtANumberAndDeletedRecords) {
  for (int i = 0; i < 3; ++i) Ajoute({"N", i, "X"});
  m_t->vRaye(&m_clAcces, 2, 0);
  EXPECT_EQ(m_t->vnEtatEnregistrement(&m_clAcces, 2), 2);
  m_mModele.erase(2);
  EXPECT_EQ(Parcours(kCleAge, false), Attendu(kCleAge, false));
  Supprime(3);
  EXPECT_EQ(nErreurLevee([&] { m_t->vRaye(&m_clAcces, 3, 0); }), 70402u);
  m_t->vLibereRayes(&m_clAcces);
  EXPECT_EQ(m_t->vllNombreEnregistrements(&m_clAcces, kEtatsSupprimes, 0), 2);
  // Writing beyond the end fills the gap with deleted records and leaves
  // the keys alone.
  auto r = Nouveau({"W", 99, "X"});
  m_t->vEcrit(&m_clAcces, 8, *r, 0);
  EXPECT_EQ(m_t->vnNombreEmplacements(), 8);
  EXPECT_EQ(m_t->vnEtatEnregistrement(&m_clAcces, 6), 4);
  EXPECT_EQ(m_t->vllNombreEnregistrements(&m_clAcces, kEtatsSupprimes, 0), 6);
  EXPECT_EQ(Parcours(kCleAge, false), Attendu(kCleAge, false));
  EXPECT_THROW(m_t->vnEtatEnregistrement(&m_clAcces, 9), CXException_EOF);
}

// Per mille of a record among the slots, and along a key.
TEST_F(TableKQOperations, PerMillePositions) {
  stPositionCleArbre st;
  EXPECT_EQ(m_t->vnPositionPourMille(-1, st, 1, 0), -1);
  for (int i = 0; i < 1000; ++i) Ajoute({"N", i, "X"});
  const struct {
    int64_t n;
    int32_t nAttendu;
  } cas[] = {{1, 1}, {500, 500}, {999, 999}, {1000, 1000}};
  for (const auto& c : cas) EXPECT_EQ(m_t->vnPositionPourMille(-1, st, c.n, 0), c.nAttendu) << c.n;
  std::unique_ptr<CRecordKQ> r(m_t->vpCreeEnregistrement());
  EXPECT_EQ(m_t->vPositionnePourMille(&m_clAcces, -1, st, 1000, 0, *r), 1000);
  EXPECT_THROW(m_t->vPositionnePourMille(&m_clAcces, -1, st, 0, 0, *r), CXException_EOF);
  const int64_t n = m_t->vPositionnePourMille(&m_clAcces, static_cast<int32_t>(kCleAge), st, 500, 0, *r);
  EXPECT_NEAR(static_cast<double>(Lue(*r).nAge), 500.0, 20.0);
  EXPECT_NEAR(m_t->vnPositionPourMille(static_cast<int32_t>(kCleAge), st, n, 0), 500, 20);
}

TEST_F(TableKQOperations, ReopenedTheDataAndTheIndexAgree) {
  std::mt19937 g(3);
  for (int i = 0; i < 300; ++i) Ajoute({sNomAleatoire(g), i * 7, "X"});
  for (int i = 0; i < 40; ++i) Supprime(1 + i * 5);
  m_t.reset();
  m_t = pTable();
  m_t->vOuvre(&m_clAcces, 2, nullptr, 0);
  VerifieCoherence();
  // Every entry of every tree is an active record with that key.
  const std::vector<CBTree*> tabArbres{m_t->pGetArbre(kCleNom), m_t->pGetArbre(kCleAge)};
  const CClesTableKQ clCles(*m_t->pGetDescription(), tabArbres);
  std::unique_ptr<CRecordKQ> r(m_t->vpCreeEnregistrement());
  std::vector<uint8_t> vCle;
  for (uint32_t nCle : {kCleNom, kCleAge}) {
    int64_t nEntrees = 0;
    stPositionCleArbre st;
    int64_t n = -1;
    for (bool b = m_t->vParcourtCle(&n, nCle, st, 0, 1, false, nullptr); b;
         b = m_t->vParcourtCle(&n, nCle, st, 2, 1, false, nullptr)) {
      ++nEntrees;
      m_t->vLitNumero(&m_clAcces, n, *r, 0);
      ASSERT_TRUE(r->vbActif()) << n;
      clCles.ConstruitCle(nCle, *r, vCle);
      ASSERT_GE(st.tabEntree.size(), vCle.size());
      EXPECT_TRUE(std::equal(vCle.begin(), vCle.end(), st.tabEntree.begin())) << n;
    }
    EXPECT_EQ(nEntrees, m_t->vllNombreEnregistrements(&m_clAcces, kEtatsActifs, 0));
  }
}

// Contexts of one process meet in the lock table: a record another context
// holds is refused with 71313 and is written once it lets go.
TEST_F(TableKQOperations, TwoContextsOfOneProcessConflictThroughTheLockTable) {
  const int64_t n = Ajoute({"A", 1, "X"});
  {
    CPorteeArretVerrous c1(nullptr, 1);
    EXPECT_EQ(m_t->vnBloqueEnregistrement(&m_clAcces, n, kNiveauEcriture), 1);
  }
  {
    CPorteeArretVerrous c2(nullptr, 2);
    auto r = Nouveau({"B", 2, "X"});
    // Lock conflicts are tried again as long as the record retry count
    // allows; one attempt here.
    EXPECT_EQ(nErreurLevee([&] { m_t->vModifie(&m_clAcces, n, *r, kUneTentative); }), 71313u);
    EXPECT_EQ(nErreurLevee([&] { m_t->vSupprime(&m_clAcces, n, kUneTentative); }), 71313u);
    // A stop of the context ends the retries at once.
    std::atomic<bool> bArret{true};
    CPorteeArretVerrous clArret(&bArret, 2);
    const auto t0 = std::chrono::steady_clock::now();
    EXPECT_EQ(nErreurLevee([&] { m_t->vSupprime(&m_clAcces, n, 0); }), 71313u);
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(200));
    std::unique_ptr<CRecordKQ> l(m_t->vpCreeEnregistrement());
    EXPECT_EQ(nErreurLevee([&] { m_t->vLitNumero(&m_clAcces, n, *l, 0); }), 0u);
  }
  {
    CPorteeArretVerrous c1(nullptr, 1);
    // Its own write keeps the lock it holds.
    Modifie(n, {"C", 3, "X"});
    EXPECT_EQ(m_t->pGetFic()->nEtatVerrou(n, 0), kNiveauEcriture);
    m_t->vDebloqueContexte(1);
  }
  CPorteeArretVerrous c2(nullptr, 2);
  Modifie(n, {"D", 4, "X"}, 0x10);
  EXPECT_EQ(m_t->pGetFic()->nEtatVerrou(n, 0), kNiveauEcriture);
  m_t->vDebloqueAcces(&m_clAcces, kLibereTout);
  EXPECT_EQ(m_t->pGetFic()->nEtatVerrou(n, 0), 1);
  VerifieCoherence();
}

// Two programs change one record, each its own item, a hundred times each,
// reading it, changing it and writing it back: the one that writes second
// gets 70408 with the record as stored, reads again and tries again; no
// change is lost.
TEST_F(TableKQOperations, TwoProcessesWritingOneRecordLoseNoUpdate) {
  const int64_t n = Ajoute({"A", 1, "0"});
  constexpr int kFois = 100;
  // Increments one item of record n kFois times; answers the conflicts met.
  auto Incremente = [&](CTableKQ& t, bool bNote) {
    int nConflits = 0;
    for (int i = 0; i < kFois;) {
      std::unique_ptr<CRecordKQ> pLu(t.vpCreeEnregistrement());
      t.vLitNumero(&m_clAcces, n, *pLu, 0);
      std::unique_ptr<CRecordKQ> pNouveau(pLu->vpDuplique(4));
      if (bNote) {
        int32_t nNote = 0;
        std::memcpy(&nNote, pLu->vpGetAdresseLecture(Rubrique(kNote).nPosition), 4);
        ++nNote;
        std::memcpy(pNouveau->vpGetAdresseEcriture(Rubrique(kNote).nPosition), &nNote, 4);
      } else {
        stPersonne p = Lue(*pLu);
        p.sVille = std::to_string(std::stoi(p.sVille) + 1);
        Remplit(*pNouveau, p);
      }
      // Time for the other program to write in between.
      std::this_thread::sleep_for(std::chrono::microseconds(300));
      const uint32_t nErreur = nErreurLevee([&] { t.vModifie(&m_clAcces, n, *pNouveau, 0, pLu.get()); });
      if (nErreur == 70408) {
        ++nConflits;
        continue;
      }
      if (nErreur != 0) return -static_cast<int>(nErreur);
      ++i;
    }
    return nConflits;
  };
  int anPret[2], anConflits[2];
  ASSERT_EQ(pipe(anPret), 0);
  ASSERT_EQ(pipe(anConflits), 0);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    int nConflitsFils = -1;
    try {
      // Its own open of the files: locks are per open file.
      auto t = pTable();
      t->vOuvre(&m_clAcces, 2, nullptr, 0);
      (void)!write(anPret[1], "x", 1);
      nConflitsFils = Incremente(*t, false);
    } catch (...) {
    }
    (void)!write(anConflits[1], &nConflitsFils, sizeof nConflitsFils);
    _exit(0);
  }
  char c = 0;
  ASSERT_EQ(read(anPret[0], &c, 1), 1);
  const int nConflits = Incremente(*m_t, true);
  int nConflitsFils = -1;
  ASSERT_EQ(read(anConflits[0], &nConflitsFils, sizeof nConflitsFils), static_cast<ssize_t>(sizeof nConflitsFils));
  waitpid(pid, nullptr, 0);
  for (int f : {anPret[0], anPret[1], anConflits[0], anConflits[1]}) close(f);
  ASSERT_GE(nConflits, 0);
  ASSERT_GE(nConflitsFils, 0);
  // The two programs did meet.
  EXPECT_GT(nConflits + nConflitsFils, 0);
  std::unique_ptr<CRecordKQ> r(m_t->vpCreeEnregistrement());
  m_t->vLitNumero(&m_clAcces, n, *r, 0);
  int32_t nNote = 0;
  std::memcpy(&nNote, r->vpGetAdresseLecture(Rubrique(kNote).nPosition), 4);
  EXPECT_EQ(nNote, kFois);
  EXPECT_EQ(Lue(*r).sVille, std::to_string(kFois));
}

// In mode 1030 the table's user holds its files as a whole: another program
// can neither read nor write them, nor take them in mode 1030 itself, until
// the mode goes back to 1031.
TEST_F(TableKQOperations, Mode1030KeepsAnotherProcessOut) {
  const int64_t n = Ajoute({"A", 1, "X"});
  EXPECT_EQ(m_t->vnChangeModeBlocage(&m_clAcces, kModeVerrouFichier, kVarianteVerrou1020), kModeVerrouEnregistrement);
  // The holder itself works as before.
  Modifie(n, {"B", 2, "Y"});
  Ajoute({"C", 3, "Z"});
  int anFils[2], anSuite[2];
  ASSERT_EQ(pipe(anFils), 0);
  ASSERT_EQ(pipe(anSuite), 0);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    uint32_t anErreurs[4] = {1, 1, 1, 1};
    try {
      auto t = pTable();
      t->vOuvre(&m_clAcces, 2, nullptr, 0);
      t->pGetFic()->GetLocks().SetNbEssais(1);
      std::unique_ptr<CRecordKQ> r(t->vpCreeEnregistrement());
      anErreurs[0] = nErreurLevee([&] { t->vLitNumero(&m_clAcces, n, *r, 0); });
      Remplit(*r, {"D", 4, "W"});
      anErreurs[1] = nErreurLevee([&] { t->vAjoute(&m_clAcces, *r, kUneTentative); });
      anErreurs[2] = nErreurLevee([&] { t->vnChangeModeBlocage(&m_clAcces, kModeVerrouFichier, 0); });
      (void)!write(anFils[1], anErreurs, 3 * sizeof(uint32_t));
      char c = 0;
      (void)!read(anSuite[0], &c, 1);
      // Back in mode 1031, the holder let go.
      anErreurs[3] = nErreurLevee([&] { t->vAjoute(&m_clAcces, *r, kUneTentative); });
    } catch (...) {
    }
    (void)!write(anFils[1], &anErreurs[3], sizeof(uint32_t));
    _exit(0);
  }
  uint32_t anErreurs[4] = {};
  ASSERT_EQ(read(anFils[0], anErreurs, 3 * sizeof(uint32_t)), static_cast<ssize_t>(3 * sizeof(uint32_t)));
  EXPECT_EQ(anErreurs[0], 71311u);
  EXPECT_EQ(anErreurs[1], 71311u);
  EXPECT_EQ(anErreurs[2], 71304u);
  m_t->vnChangeModeBlocage(&m_clAcces, kModeVerrouEnregistrement, kVarianteVerrou1020);
  (void)!write(anSuite[1], "x", 1);
  ASSERT_EQ(read(anFils[0], &anErreurs[3], sizeof(uint32_t)), static_cast<ssize_t>(sizeof(uint32_t)));
  EXPECT_EQ(anErreurs[3], 0u);
  waitpid(pid, nullptr, 0);
  for (int f : {anFils[0], anFils[1], anSuite[0], anSuite[1]}) close(f);
  EXPECT_EQ(m_t->vllNombreEnregistrements(&m_clAcces, kEtatsActifs, 0), 3);
}

}  // namespace
