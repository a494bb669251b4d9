#include "engine/files/table_kq.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "base/error/error_thrown_test.h"
#include "base/file/temp_dir_test.h"
#include "engine/access/data_access.h"
#include "engine/descriptions/table_desc.h"
#include "engine/files/data_file.h"
#include "engine/files/file_keys.h"
#include "engine/files/page_cache.h"
#include "engine/files/test_table_desc.h"
#include "engine/index/btree.h"
#include "engine/index/index_file.h"
#include "engine/items/item.h"
#include "engine/items/item_test_support.h"
#include "engine/records/record_kq.h"
#include "engine/tables/lock_stop.h"
#include "engine/tables/locks.h"

namespace {

class CAccesTable : public CDataAccess {
 public:
  const wchar_t* pszGetNom() const override { return L"CLIENT"; }
};

// A table with a text key allowing duplicates and a unique integer key.
CTableDesc* pDescription(const wchar_t* pszNom = L"CLIENT", int32_t nCryptage = 3) {
  CTableDesc* d = pDescriptionEssai(pszNom, {{L"NOM", 2, 20, CItem::kOptionCleDoublons},
                                             {L"AGE", 5, 4, CItem::kOptionCleUnique},
                                             {L"VILLE", 2, 12, 0}});
  d->m_nCryptageFic = d->m_nCryptageNdx = d->m_nCryptageMmo = nCryptage;
  return d;
}

class TableKQ : public ::testing::Test {
 protected:
  void SetUp() override { CreeCacheKQ(); }
  void TearDown() override {
    m_pAcces.reset();
    DetruitCacheKQ();
  }
  std::wstring Base(const char* psz = "client") const { return m_dossier.wSous(psz); }
  std::string Chemin(const char* psz) const { return m_dossier.sSous(psz); }

  // A table object over a new description (the table holds it).
  std::unique_ptr<CTableKQ> pTable(const char* pszBase = "client", CTableDesc* d = nullptr) {
    auto t = std::make_unique<CTableKQ>(Base(pszBase).c_str(), 1, 1031, 0);
    if (d == nullptr) d = pDescription();
    d->nAddRef();
    t->vAttacheDescription(m_pAcces.get(), d);
    d->nRelease();
    return t;
  }
  std::unique_ptr<CTableKQ> pCree(const char* pszBase = "client", const wchar_t* pszMotDePasse = nullptr,
                                  CTableDesc* d = nullptr) {
    auto t = pTable(pszBase, d);
    stParametresCreation st;
    st.pszMotDePasse = pszMotDePasse;
    t->vCree(m_pAcces.get(), st);
    return t;
  }
  static void Ajoute(CTableKQ& t, const char* pszNom, int32_t nAge) {
    std::unique_ptr<CRecordKQ> r(t.vpCreeEnregistrement());
    const CTableDesc& d = *t.pGetDescription();
    std::memcpy(r->vpGetAdresseEcriture(d.pGetRubrique(0)->nPosition), pszNom, std::strlen(pszNom));
    std::memcpy(r->vpGetAdresseEcriture(d.pGetRubrique(1)->nPosition), &nAge, 4);
    t.pGetFic()->AjouteEnregistrement(*r, 0);
    t.pGetNdx()->DebutAcces(0);
    for (uint32_t i = 0; i < 2; ++i) t.pGetArbre(i)->Ajoute(r->vpGetAdresseLecture(d.pGetCle(i)->nPosition), r->m_llNumero);
    t.pGetNdx()->FinAcces(0);
  }
  static bool bArbreVide(CTableKQ& t, uint32_t i) {
    int64_t n = -1;
    stPositionCleArbre st;
    t.pGetNdx()->DebutAcces(kAccesIndexLecture);
    const bool b = t.pGetArbre(i)->bLitExtremite(n, st, false);
    t.pGetNdx()->FinAcces(kAccesIndexLecture);
    return !b;
  }

  DossierTemporaire m_dossier;
  std::unique_ptr<CAccesTable> m_pAcces = std::make_unique<CAccesTable>();
};

TEST_F(TableKQ, ATableWithKeysHasADataAndAnIndexFileAndReopensWithTheSameDescription) {
  {
    auto t = pCree();
    EXPECT_TRUE(t->vbEstOuvert());
    EXPECT_EQ(t->nGetModeOuverture(), 2);
    EXPECT_EQ(t->nGetNbArbres(), 2u);
    Ajoute(*t, "DUPONT", 40);
  }
  EXPECT_TRUE(std::filesystem::exists(Chemin("client.fic")));
  EXPECT_TRUE(std::filesystem::exists(Chemin("client.ndx")));
  EXPECT_FALSE(std::filesystem::exists(Chemin("client.mmo")));
  auto t = pTable();
  EXPECT_FALSE(t->vbEstOuvert());
  t->vOuvre(m_pAcces.get(), 0, nullptr, 0);
  EXPECT_EQ(t->nGetModeOuverture(), 0);
  EXPECT_EQ(t->nCompteEnregistrements(m_pAcces.get(), kEtatsActifs, true), 1);
  EXPECT_FALSE(bArbreVide(*t, 0));
  // Asked for writing, the files are opened again read-write.
  t->vOuvre(m_pAcces.get(), 2, nullptr, 0);
  EXPECT_EQ(t->nGetModeOuverture(), 2);
  t->FermeFichiers();
  EXPECT_EQ(t->nGetNbArbres(), 0u);

  // Another description under the same name: the stored one must match.
  auto* d = pDescription();
  d->pGetRubrique(2)->nTaille = 40;
  d->vCalculePositions();
  auto u = pTable("client", d);
  EXPECT_EQ(nErreurLevee([&] { u->vOuvre(m_pAcces.get(), 0, nullptr, 0); }), 72109u);
  EXPECT_FALSE(u->vbEstOuvert());
}

// Only the file system limits a path: a base path far beyond 260
// characters makes and opens its files.
TEST_F(TableKQ, LongPathsAreServed) {
  std::string sDossier = m_dossier.sSous("");
  for (int i = 0; i < 3; ++i) {
    sDossier += std::string(100, static_cast<char>('a' + i)) + "/";
    ASSERT_EQ(mkdir(sDossier.c_str(), 0700), 0);
  }
  const std::string sBase = sDossier.substr(m_dossier.sSous("").size()) + "client";
  ASSERT_GT(Base(sBase.c_str()).size(), 300u);
  pCree(sBase.c_str()).reset();
  EXPECT_TRUE(std::filesystem::exists(sDossier + "client.ndx"));
  auto t = pTable(sBase.c_str());
  t->vOuvre(m_pAcces.get(), 2, nullptr, 0);
  EXPECT_EQ(t->nGetNbArbres(), 2u);
  auto j = std::make_unique<CTableJNL>(Base("journal").c_str(), 1030, 0);
  EXPECT_EQ(j->nGetGenreTable(), 2);
  EXPECT_EQ(j->nGetCode(0, 1031, 0), 1030);
}

TEST_F(TableKQ, ATableWithoutKeysHasOnlyADataFile) {
  auto* d = new CTableDesc();
  CItem* p = pNouvelleRubrique(L"NOTE", 2, 10);
  d->vAjouteRubriqueCumul(p);
  p->nRelease();
  d->vCalculePositions();
  d->vSetNom(L"NOTES");
  d->pszSetExtension(L".DAT");
  auto t = pCree("notes", nullptr, d);
  EXPECT_EQ(t->pGetNdx(), nullptr);
  EXPECT_EQ(t->NomFichierDonnees(), Base("notes") + L".dat");
  EXPECT_TRUE(std::filesystem::exists(Chemin("notes.dat")));
  EXPECT_FALSE(std::filesystem::exists(Chemin("notes.ndx")));
}

TEST_F(TableKQ, EmptyingLeavesNoRecordAndEmptyTrees) {
  auto t = pCree();
  Ajoute(*t, "DUPONT", 40);
  Ajoute(*t, "MARTIN", 31);
  EXPECT_EQ(t->nCompteEnregistrements(m_pAcces.get(), kEtatsTous, false), 2);
  t->vVideFichier(m_pAcces.get());
  EXPECT_EQ(t->nCompteEnregistrements(m_pAcces.get(), kEtatsTous, true), 0);
  EXPECT_EQ(t->vnNombreEmplacements(), 0);
  EXPECT_TRUE(bArbreVide(*t, 0));
  EXPECT_TRUE(bArbreVide(*t, 1));
  Ajoute(*t, "DURAND", 22);
  t.reset();
  auto u = pTable();
  u->vOuvre(m_pAcces.get(), 2, nullptr, 0);
  EXPECT_EQ(u->nCompteEnregistrements(m_pAcces.get(), kEtatsActifs, true), 1);
  EXPECT_FALSE(bArbreVide(*u, 1));
}

TEST_F(TableKQ, EmptyingKeepsTheLockStateThatHeldBefore) {
  auto t = pCree();
  CLocks& clVerrous = t->pGetFic()->GetLocks();
  t->vVideFichier(m_pAcces.get());
  EXPECT_EQ(clVerrous.nGetBlocageFichier(nGetContexteOperation()), 0);
  t->vnBloqueTable(m_pAcces.get(), 2);
  t->vVideFichier(m_pAcces.get());
  EXPECT_EQ(clVerrous.nGetBlocageFichier(nGetContexteOperation()), 2);
  t->vDebloqueTable(m_pAcces.get());
  // A sealed table is never emptied.
  auto* d = pDescription(L"SCELLE");
  d->m_dwOptions |= 1u << 22;
  auto u = pCree("scelle", nullptr, d);
  Ajoute(*u, "DUPONT", 40);
  EXPECT_EQ(nErreurLevee([&] { u->vVideFichier(m_pAcces.get()); }), 74500u);
  EXPECT_EQ(u->nCompteEnregistrements(m_pAcces.get(), kEtatsActifs, true), 1);
}

TEST_F(TableKQ, AMissingIndexFileIsRefusedAndTheDataFileLeftClosed) {
  pCree().reset();
  ASSERT_EQ(unlink(Chemin("client.ndx").c_str()), 0);
  auto t = pTable();
  EXPECT_EQ(nErreurLevee([&] { t->vOuvre(m_pAcces.get(), 2, nullptr, 0); }), 71504u);
  EXPECT_FALSE(t->vbEstOuvert());
  EXPECT_FALSE(t->pGetFic()->vbEstOuvert());
}

TEST_F(TableKQ, AnIndexFileOfAnotherTableOrOfAnOlderCopyIsRefused) {
  pCree().reset();
  pCree("autre", nullptr, pDescription(L"AUTRE")).reset();
  std::filesystem::copy_file(Chemin("client.ndx"), Chemin("client.ndx.sauve"));
  std::filesystem::copy_file(Chemin("autre.ndx"), Chemin("client.ndx"),
                             std::filesystem::copy_options::overwrite_existing);
  auto t = pTable();
  EXPECT_EQ(nErreurLevee([&] { t->vOuvre(m_pAcces.get(), 2, nullptr, 0); }), 72105u);
  EXPECT_FALSE(t->vbEstOuvert());
  std::filesystem::rename(Chemin("client.ndx.sauve"), Chemin("client.ndx"));
  // The data file moves on to another structure version: the index kept
  // from before, with the same names, no longer belongs to it.
  {
    auto u = pTable();
    u->vOuvre(m_pAcces.get(), 2, nullptr, 0);
    std::filesystem::copy_file(Chemin("client.ndx"), Chemin("client.ndx.sauve"));
    u->pGetFic()->vSetVersionStructure(u->pGetFic()->vnGetVersionStructure() + 1);
    u->pGetFic()->ReecritEntete(nullptr);
  }
  std::filesystem::rename(Chemin("client.ndx.sauve"), Chemin("client.ndx"));
  auto v = pTable();
  EXPECT_EQ(nErreurLevee([&] { v->vOuvre(m_pAcces.get(), 2, nullptr, 0); }), 72105u);
  EXPECT_FALSE(v->vbEstOuvert());
}

TEST_F(TableKQ, AKeyRootBeforeTheFirstTreePositionIsDamage) {
  {
    auto t = pCree();
    t->pGetNdx()->DebutAcces(0);
    t->pGetNdx()->SetRacine(1, 0);
    t->pGetNdx()->EcritRacines();
    t->pGetNdx()->FinAcces(0);
  }
  auto t = pTable();
  EXPECT_EQ(nErreurLevee([&] { t->vOuvre(m_pAcces.get(), 2, nullptr, 0); }), 71502u);
  EXPECT_FALSE(t->vbEstOuvert());
}

TEST_F(TableKQ, APasswordIsCheckedTwiceThenRefused) {
  for (int32_t nCryptage : {3, 4}) {
    SCOPED_TRACE(nCryptage);
    const std::string sBase = "secret" + std::to_string(nCryptage);
    pCree(sBase.c_str(), L"motdepasse", pDescription(L"CLIENT", nCryptage)).reset();
    const auto Ouvre = [&](const wchar_t* psz, uint32_t nDrapeaux) {
      auto t = pTable(sBase.c_str(), pDescription(L"CLIENT", nCryptage));
      const uint32_t n = nErreurLevee([&] { t->vOuvre(m_pAcces.get(), 2, psz, nDrapeaux); });
      return std::make_pair(n, t->nGetNbEssaisOuverture());
    };
    EXPECT_EQ(Ouvre(L"mauvais", kOuvreVerifieMotDePasse), std::make_pair(70407u, 2));
    EXPECT_EQ(Ouvre(L"motdepasse", kOuvreVerifieMotDePasse), std::make_pair(0u, 1));
    // Stored folded to lower case: the second attempt opens it.
    EXPECT_EQ(Ouvre(L"MotDePasse", kOuvreVerifieMotDePasse).first, 0u);
    // A protected file is checked even when the caller did not ask.
    EXPECT_EQ(Ouvre(nullptr, 0).first, 70407u);
  }
}

std::string sContenu(const std::string& sChemin) {
  FILE* f = std::fopen(sChemin.c_str(), "rb");
  if (f == nullptr) return "<absent>";
  std::string s;
  char ab[4096];
  for (size_t n; (n = std::fread(ab, 1, sizeof ab, f)) > 0;) s.append(ab, n);
  std::fclose(f);
  return s;
}

void Ecrit(const std::string& sChemin, const std::string& s) {
  FILE* f = std::fopen(sChemin.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fwrite(s.data(), 1, s.size(), f);
  std::fclose(f);
}

TEST_F(TableKQ, TwoPathsExchangeTheirContents) {
  Ecrit(Chemin("a"), "AAA");
  Ecrit(Chemin("b"), "BB");
  EXPECT_TRUE(bEchangeFichiers(Base("a").c_str(), Base("b").c_str(), nullptr));
  EXPECT_EQ(sContenu(Chemin("a")), "BB");
  EXPECT_EQ(sContenu(Chemin("b")), "AAA");
  // A missing side: nothing changes.
  EXPECT_FALSE(bEchangeFichiers(Base("a").c_str(), Base("c").c_str(), nullptr));
  EXPECT_EQ(sContenu(Chemin("a")), "BB");
  EXPECT_EQ(sContenu(Chemin("c")), "<absent>");
}

TEST_F(TableKQ, ATableTakesTheFilesOfARebuiltCopyAndStaysOpen) {
  auto t = pCree();
  Ajoute(*t, "DUPONT", 40);
  {
    auto c = pCree("copie");
    Ajoute(*c, "MARTIN", 31);
    Ajoute(*c, "DURAND", 22);
  }
  const bool abDonneesIndex[kNbGenresFichiers] = {true, false, true, false, false, false};
  t->EchangeFichiers(m_pAcces.get(), (Base("copie") + L".fic").c_str(), abDonneesIndex, false);
  EXPECT_TRUE(t->vbEstOuvert());
  EXPECT_EQ(t->nCompteEnregistrements(m_pAcces.get(), kEtatsActifs, true), 2);
  EXPECT_EQ(t->nGetNbArbres(), 2u);

  // A full-text file the table lacks: taken from the copy when tolerated,
  // else the exchange fails there and the files exchanged before go back.
  Ecrit(Chemin("copie.ftx"), "FTX");
  const bool abAvecTexte[kNbGenresFichiers] = {true, false, true, true, false, false};
  const std::string sDonnees = sContenu(Chemin("client.fic"));
  try {
    t->EchangeFichiers(m_pAcces.get(), (Base("copie") + L".fic").c_str(), abAvecTexte, false);
    FAIL();
  } catch (const CXError& e) {
    EXPECT_NE(std::wstring(e.pszGetDetail()).find(L"=30.38"), std::wstring::npos) << e.pszGetDetail();
  }
  EXPECT_EQ(sContenu(Chemin("client.fic")), sDonnees);
  EXPECT_TRUE(t->vbEstOuvert());
  EXPECT_EQ(t->nCompteEnregistrements(m_pAcces.get(), kEtatsActifs, true), 2);
  t->EchangeFichiers(m_pAcces.get(), (Base("copie") + L".fic").c_str(), abAvecTexte, true);
  EXPECT_EQ(sContenu(Chemin("client.ftx")), "FTX");
  EXPECT_EQ(t->nCompteEnregistrements(m_pAcces.get(), kEtatsActifs, true), 1);
}

TEST_F(TableKQ, AnEmptyNewPasswordClearsEveryKey) {
  auto t = pCree("cle", L"secret");
  EXPECT_TRUE(t->pGetFic()->bMotDePasseDefini());
  t->AppliqueCleFichiers(m_pAcces.get(), L"");
  EXPECT_FALSE(t->pGetFic()->bMotDePasseDefini());
  const uint8_t aZeros[32] = {};
  EXPECT_EQ(std::memcmp(t->pGetFic()->pGetCle(), aZeros, 32), 0);
  EXPECT_EQ(std::memcmp(t->pGetNdx()->pGetCle(), aZeros, 32), 0);
  t->AppliqueCleFichiers(m_pAcces.get(), L"autre");
  EXPECT_NE(std::memcmp(t->pGetNdx()->pGetCle(), aZeros, 16), 0);
  EXPECT_EQ(std::memcmp(t->pGetNdx()->pGetCle(), t->pGetFic()->pGetCle(), 16), 0);
}

// Files protected with a wide password were once keyed on all its UTF-16
// units but the last: such a file still opens with the password.
TEST_F(TableKQ, AFileKeyedOnTheOldWideFormOpens) {
  const wchar_t* pszMotDePasse = L"\u5BC6\u7801";
  {
    auto t = pCree("ancien", L"provisoire", pDescription(L"CLIENT", 6));
    uint8_t ab[32];
    CalculeCleFichier(L"CLIENT", ab, pszMotDePasse, 6, false, eUnitesMotDePasse::SaufDerniere);
    t->pGetFic()->SetMotDePasse(ab, 32);
    t->pGetFic()->ReecritEntete(nullptr);
  }
  auto t = pTable("ancien", pDescription(L"CLIENT", 6));
  t->vOuvre(m_pAcces.get(), 2, pszMotDePasse, kOuvreVerifieMotDePasse);
  EXPECT_EQ(t->nGetNbEssaisOuverture(), 1);
  t->FermeFichiers();
  EXPECT_EQ(nErreurLevee([&] { t->vOuvre(m_pAcces.get(), 2, L"\u7801\u5BC6", kOuvreVerifieMotDePasse); }), 70407u);
}

}  // namespace
