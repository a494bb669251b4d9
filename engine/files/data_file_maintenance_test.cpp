// Whole-file maintenance of the data file: recount, list check, crossed-out
// records, nearest active record.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <vector>

#include "base/error/error_thrown_test.h"
#include "base/file/temp_dir_test.h"
#include "engine/files/data_file.h"
#include "engine/files/test_description.h"
#include "engine/records/record_kq.h"

namespace {

class DataFileMaintenance : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(m_dossier.sChemin().empty());
    m_f = std::make_unique<CFileFic>(new CDescriptionEssai());
    m_f->Ouvre(m_dossier.wSous("t.fic").c_str(), L"", L"", false, 0, 0, 0, kAccesLectureEcriture, kVerrouAucun,
               kCreationVide, 0);
  }
  int64_t Ajoute(uint8_t n) {
    std::unique_ptr<CRecordKQ> r(m_f->pclNouvelEnregistrement());
    std::memset(r->vpGetAdresseEcriture(0), n, m_f->pclGetDescription()->vnTailleDonnees());
    m_f->AjouteEnregistrement(*r, 0);
    return r->m_llNumero;
  }
  std::unique_ptr<CRecordKQ> Lit(int64_t n) {
    std::unique_ptr<CRecordKQ> r(m_f->pclNouvelEnregistrement());
    m_f->LitEnregistrementNumero(n, *r, 0, false);
    return r;
  }
  std::vector<int64_t> Liste() {
    std::vector<int64_t> v;
    for (int64_t n = m_f->GetCompteurs().llTeteSupprimes; n != -1 && v.size() < 100; n = Lit(n)->llGetLien())
      v.push_back(n);
    return v;
  }
  void Raye(int64_t n) { m_f->RayeEnregistrement(*Lit(n)); }
  void Supprime(int64_t n) { m_f->SupprimeEnregistrement(*Lit(n), true); }
  // Counters set wrong, as a crash between a record and its counters
  // leaves them.
  void Fausse() { m_f->SetCompteurs(99, 7, 5); }

  DossierTemporaire m_dossier;
  std::unique_ptr<CFileFic> m_f;
};

TEST_F(DataFileMaintenance, RecountRebuildsCountsAndAnAscendingList) {
  for (uint8_t i = 1; i <= 8; ++i) Ajoute(i);
  Supprime(5);
  Supprime(2);
  Supprime(7);
  Raye(3);
  EXPECT_EQ(Liste(), (std::vector<int64_t>{7, 2, 5}));
  Fausse();
  uint32_t nDrapeaux = kRecompteSansEcritureEnCours;
  int nVus = 0;
  m_f->RecalculeCompteurs(nullptr, nDrapeaux, [&](CRecordKQ&) { ++nVus; });
  EXPECT_EQ(nDrapeaux, kRecompteSansEcritureEnCours);
  EXPECT_EQ(m_f->nNbEnregistrementsActifs(true), 4);
  EXPECT_EQ(m_f->nNbEnregistrementsRayes(false), 1);
  EXPECT_EQ(m_f->nNbEnregistrementsSupprimes(false), 3);
  EXPECT_EQ(nVus, 5);
  EXPECT_EQ(Liste(), (std::vector<int64_t>{2, 5, 7}));
  // Additions take the rebuilt list from its head.
  EXPECT_EQ(Ajoute(9), 2);
  EXPECT_EQ(Ajoute(9), 5);
}

TEST_F(DataFileMaintenance, RecountCutsAPartialRecordAndOptionallyTheUnusedEnd) {
  for (uint8_t i = 1; i <= 6; ++i) Ajoute(i);
  Supprime(6);
  Supprime(5);
  Supprime(2);
  const int64_t llFin = m_f->vllGetTaille();
  const int fd = open(m_dossier.sSous("t.fic").c_str(), O_WRONLY);
  ASSERT_EQ(ftruncate(fd, llFin + 7), 0);
  close(fd);
  uint32_t nDrapeaux = 0;
  m_f->RecalculeCompteurs(nullptr, nDrapeaux);
  EXPECT_EQ(m_f->vllGetTaille(), llFin);
  EXPECT_EQ(Liste(), (std::vector<int64_t>{2, 5, 6}));
  nDrapeaux = kRecompteCoupeFin;
  m_f->RecalculeCompteurs(nullptr, nDrapeaux);
  EXPECT_EQ(m_f->nNbEmplacements(), 4);
  EXPECT_EQ(Liste(), (std::vector<int64_t>{2}));
  EXPECT_EQ(m_f->nNbEnregistrementsSupprimes(true), 1);
}

TEST_F(DataFileMaintenance, ARecordBeingWrittenIsReportedAndNotListed) {
  for (uint8_t i = 1; i <= 3; ++i) Ajoute(i);
  auto r = Lit(2);
  r->pGetBuffer()[0] |= 0xA0;  // deleted while a transaction writes it
  r->Ecrit();
  uint32_t nDrapeaux = kRecompteSansEcritureEnCours;
  m_f->RecalculeCompteurs(nullptr, nDrapeaux);
  EXPECT_EQ(nDrapeaux, 0u);
  EXPECT_TRUE(Liste().empty());
  EXPECT_EQ(m_f->nNbEnregistrementsActifs(false), 2);
}

TEST_F(DataFileMaintenance, ListCheckFindsListsThatLeaveTheFileOrLoop) {
  for (uint8_t i = 1; i <= 4; ++i) Ajoute(i);
  Supprime(3);
  Supprime(1);
  EXPECT_EQ(nErreurLevee([&] { m_f->VerifieListeSupprimes(); }), 0u);
  struct Cas {
    const char* pszNom;
    int64_t llLien;
  };
  for (const Cas& c : {Cas{"outside the file", 40}, Cas{"negative", -7}, Cas{"loop", 1}}) {
    auto r = Lit(3);
    r->SetLien(c.llLien);
    r->Ecrit();
    EXPECT_EQ(nErreurLevee([&] { m_f->VerifieListeSupprimes(); }), 70413u) << c.pszNom;
  }
}

TEST_F(DataFileMaintenance, CrossedOutRecordsBecomeDeleted) {
  for (uint8_t i = 1; i <= 5; ++i) Ajoute(i);
  Raye(2);
  Raye(4);
  m_f->SupprimeRayes();
  EXPECT_EQ(m_f->nNbEnregistrementsRayes(true), 0);
  EXPECT_EQ(m_f->nNbEnregistrementsSupprimes(false), 2);
  EXPECT_EQ(Liste(), (std::vector<int64_t>{4, 2}));
  EXPECT_TRUE(Lit(4)->vbSupprime());
}

TEST_F(DataFileMaintenance, NearestActiveRecord) {
  EXPECT_EQ(m_f->nEnregistrementActifProche(3), -1);
  for (uint8_t i = 1; i <= 6; ++i) Ajoute(i);
  Supprime(3);
  Supprime(5);
  Supprime(6);
  const struct {
    int64_t n, nAttendu;
  } cas[] = {{3, 4}, {5, 4}, {99, 4}, {0, 1}, {1, 1}};
  for (const auto& c : cas) EXPECT_EQ(m_f->nEnregistrementActifProche(c.n), c.nAttendu) << c.n;
}

}  // namespace
