#include "engine/files/data_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "base/file/temp_dir_test.h"
#include "engine/base/io/zv_buffer_kq.h"
#include "engine/files/header_block.h"
#include "engine/files/test_description.h"
#include "engine/items/item.h"
#include "engine/records/end_of_file.h"

namespace {

uint32_t nErreur(const std::function<void()>& f) {
  try {
    f();
  } catch (const CXError& e) {
    return e.dwGetNumero();
  } catch (const CXException_EOF&) {
    return 1;
  }
  return 0;
}

std::string sAleatoire(size_t n, uint32_t nGraine) {
  std::mt19937 g(nGraine);
  std::string s(n, '\0');
  for (char& c : s) c = static_cast<char>(g());
  return s;
}

class DataFile : public ::testing::Test {
 public:
  void SetUp() override { ASSERT_FALSE(m_dossier.sChemin().empty()); }

  std::unique_ptr<CFileFic> Cree(CDescriptionEssai* pDesc, const char* pszMotDePasse = nullptr) {
    auto f = std::make_unique<CFileFic>(pDesc);
    if (pszMotDePasse != nullptr)
      f->SetMotDePasse(reinterpret_cast<const uint8_t*>(pszMotDePasse), static_cast<uint32_t>(strlen(pszMotDePasse)));
    f->Ouvre(Chemin().c_str(), L"", L"", false, 0, 0, 0, kAccesLectureEcriture, kVerrouAucun, kCreationVide, 0);
    return f;
  }
  std::unique_ptr<CFileFic> Ouvre(const char* pszMotDePasse = nullptr) {
    auto f = std::make_unique<CFileFic>(new CDescriptionEssai());
    if (pszMotDePasse != nullptr)
      f->SetMotDePasse(reinterpret_cast<const uint8_t*>(pszMotDePasse), static_cast<uint32_t>(strlen(pszMotDePasse)));
    f->Ouvre(Chemin().c_str(), L"", L"", false, 0, 0, 0, kAccesLectureEcriture, kVerrouAucun, kCreationExistant, 0);
    return f;
  }
  std::wstring Chemin() const { return m_dossier.wSous("client.fic"); }
  std::string Chemin8() const { return m_dossier.sSous("client.fic"); }

  static int64_t Ajoute(CFileFic& f, uint8_t nValeur) {
    std::unique_ptr<CRecordKQ> r(f.pclNouvelEnregistrement());
    std::memset(r->vpGetAdresseEcriture(0), nValeur, f.pclGetDescription()->vnTailleDonnees());
    f.AjouteEnregistrement(*r, 0);
    return r->m_llNumero;
  }
  static std::unique_ptr<CRecordKQ> Lit(CFileFic& f, int64_t n) {
    std::unique_ptr<CRecordKQ> r(f.pclNouvelEnregistrement());
    f.LitEnregistrementNumero(n, *r, 0, false);
    return r;
  }
  static void Supprime(CFileFic& f, int64_t n) { f.SupprimeEnregistrement(*Lit(f, n), true); }

  std::string Octets(int64_t llPosition, size_t n) {
    std::string s(n, '\0');
    const int fd = open(Chemin8().c_str(), O_RDONLY);
    s.resize(static_cast<size_t>(std::max<ssize_t>(pread(fd, s.data(), n, llPosition), 0)));
    close(fd);
    return s;
  }
  void Remplace(int64_t llPosition, const void* p, size_t n) {
    const int fd = open(Chemin8().c_str(), O_WRONLY);
    ASSERT_EQ(pwrite(fd, p, n, llPosition), static_cast<ssize_t>(n));
    close(fd);
  }

  DossierTemporaire m_dossier;
};

TEST_F(DataFile, CreateWriteReopenAndReadBack) {
  auto* d = new CDescriptionEssai(24, 3);
  d->m_sTexte = "description body";
  d->m_sNom1 = L"CLIENT";
  {
    auto f = Cree(d);
    for (uint8_t i = 1; i <= 3; ++i) EXPECT_EQ(Ajoute(*f, i), i);
    EXPECT_EQ(f->nGetTailleZoneDescription(), f->nGetTailleBlocDescription() + kMargeDescription);
    EXPECT_EQ(f->nGetTailleEnregistrement(), 24u + 8u + 1u);
  }
  auto f = Ouvre();
  auto* lue = static_cast<CDescriptionEssai*>(f->pclGetDescription());
  EXPECT_EQ(lue->m_sTexte, "description body");
  EXPECT_EQ(lue->m_nNullables, 3u);
  EXPECT_EQ(lue->m_sNom1, L"CLIENT");
  EXPECT_EQ(f->nGetVersion(), (9u << 16) | kFormatFic);
  EXPECT_EQ(f->nNbEnregistrementsActifs(true), 3);
  for (uint8_t i = 1; i <= 3; ++i) {
    auto r = Lit(*f, i);
    EXPECT_EQ(r->vpGetAdresseLecture(0)[23], i);
    EXPECT_EQ(r->vnGetNbModif(), 1);
    EXPECT_TRUE(r->vbActif());
  }
  EXPECT_EQ(nErreur([&] { Lit(*f, 4); }), 1u);
  EXPECT_EQ(nErreur([&] { Lit(*f, 0); }), 1u);
}

TEST_F(DataFile, DeletedSlotsAreReusedLastDeletedFirst) {
  auto f = Cree(new CDescriptionEssai());
  for (uint8_t i = 1; i <= 10; ++i) Ajoute(*f, i);
  for (int64_t n : {5, 9, 2}) Supprime(*f, n);
  EXPECT_EQ(f->GetCompteurs().llTeteSupprimes, 2);
  EXPECT_EQ(Lit(*f, 2)->llGetLien(), 9);
  EXPECT_EQ(Lit(*f, 9)->llGetLien(), 5);
  EXPECT_EQ(Lit(*f, 5)->llGetLien(), -1);
  EXPECT_EQ(f->nNbEnregistrementsSupprimes(true), 3);
  EXPECT_EQ(f->nNbEnregistrementsActifs(false), 7);
  for (int64_t n : {2, 9, 5}) {
    const uint16_t nAvant = Lit(*f, n)->vnGetNbModif();
    EXPECT_EQ(Ajoute(*f, 0x55), n);
    EXPECT_EQ(Lit(*f, n)->vnGetNbModif(), nAvant + 1);
  }
  EXPECT_EQ(f->GetCompteurs().llTeteSupprimes, -1);
  EXPECT_EQ(Ajoute(*f, 0x66), 11);
}

TEST_F(DataFile, WritingPastTheEndFillsTheGapWithDeletedRecords) {
  auto f = Cree(new CDescriptionEssai());
  for (uint8_t i = 1; i <= 6; ++i) Ajoute(*f, i);
  std::unique_ptr<CRecordKQ> r(f->pclNouvelEnregistrement());
  bool bCree = false;
  f->EcritAuNumero(10, *r, &bCree);
  EXPECT_TRUE(bCree);
  EXPECT_EQ(Lit(*f, 10)->vnGetNbModif(), 1);
  EXPECT_EQ(f->GetCompteurs().llTeteSupprimes, 7);
  EXPECT_EQ(Lit(*f, 7)->llGetLien(), 8);
  EXPECT_EQ(Lit(*f, 8)->llGetLien(), 9);
  EXPECT_EQ(Lit(*f, 9)->llGetLien(), -1);
  EXPECT_TRUE(Lit(*f, 8)->vbSupprime());
  EXPECT_EQ(f->nNbEnregistrementsSupprimes(true), 3);
  EXPECT_EQ(f->nNbEnregistrementsActifs(false), 7);
  f->EcritAuNumero(3, *r, &bCree);
  EXPECT_FALSE(bCree);
}

TEST_F(DataFile, IdentifierRangeAndReservations) {
  auto* d = new CDescriptionEssai();
  d->m_bPlage = true;
  auto f = Cree(d);
  f->EcritPlageIdentifiants(100, 200, nullptr);
  EXPECT_EQ(f->nIdentifiantSuivant(), 100);
  int64_t n = 100;
  while (n < 200) n = f->nIdentifiantSuivant();
  EXPECT_EQ(n, 200);
  EXPECT_EQ(nErreur([&] { f->nIdentifiantSuivant(); }), 70405u);

  int64_t a = 0, b = 0;
  f->ReserveIdentifiants(10, &a, &b);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 10);
  f->ReserveIdentifiants(10, &a, &b);
  EXPECT_EQ(a, 11);
  EXPECT_EQ(b, 20);
  // A counter that would overflow is refused rather than started again.
  const int64_t llPresque = INT64_MAX - 5;
  f->EcritPlageIdentifiants(100, 200, &llPresque);
  EXPECT_EQ(nErreur([&] { f->ReserveIdentifiants(10, &a, &b); }), 70405u);
  f.reset();
  // A range whose first value is not below its last is none.
  auto g = Ouvre();
  g->EcritPlageIdentifiants(10, 5, nullptr);
  g->GetPlageIdentifiants(&a, &b);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, INT64_MAX);
}

// A record another process is writing: its state says so and that process
// holds its lock. The reader waits 20 times 100 ms, then gives up.
TEST_F(DataFile, ARecordBeingWrittenByAnotherProcessMakesTheReaderWaitThenFail) {
  auto f = Cree(new CDescriptionEssai());
  Ajoute(*f, 1);
  Ajoute(*f, 2);
  const int64_t llPosition = f->nPositionEnregistrement(2);
  const uint32_t nTaille = f->nGetTailleEnregistrement();
  int tube[2];
  ASSERT_EQ(pipe(tube), 0);
  const pid_t pid = fork();
  if (pid == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    const int fd = open(Chemin8().c_str(), O_RDWR);
    struct flock verrou {};
    verrou.l_type = F_WRLCK;
    verrou.l_whence = SEEK_SET;
    verrou.l_start = llPosition;
    verrou.l_len = nTaille;
    if (fd < 0 || fcntl(fd, F_OFD_SETLK, &verrou) != 0) _exit(1);
    uint8_t nEtat = 0x20;
    if (pwrite(fd, &nEtat, 1, llPosition) != 1) _exit(2);
    (void)!write(tube[1], "x", 1);
    pause();
    _exit(0);
  }
  char c;
  ASSERT_EQ(read(tube[0], &c, 1), 1);
  const auto t0 = std::chrono::steady_clock::now();
  EXPECT_EQ(nErreur([&] { Lit(*f, 2); }), 72502u);
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0);
  EXPECT_GE(ms.count(), 1900);
  EXPECT_LT(ms.count(), 4000);
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  // Its writer gone, the record reads at once.
  const auto t1 = std::chrono::steady_clock::now();
  EXPECT_TRUE(Lit(*f, 2)->vbMarque20());
  EXPECT_LT(std::chrono::steady_clock::now() - t1, std::chrono::milliseconds(500));
  close(tube[0]);
  close(tube[1]);
}

TEST_F(DataFile, HeaderRewriteWithinTheSlackKeepsRecordsInPlace) {
  auto* d = new CDescriptionEssai();
  auto f = Cree(d);
  for (uint8_t i = 1; i <= 5; ++i) Ajoute(*f, i);
  const int64_t llAvant = f->llGetPositionEnregistrement1();
  const std::string sRecords = Octets(llAvant, 5 * f->nGetTailleEnregistrement());
  d->m_sTexte = sAleatoire(600, 1);
  const std::string sTexte = d->m_sTexte;
  f->ReecritEntete(nullptr);
  EXPECT_EQ(f->llGetPositionEnregistrement1(), llAvant);
  EXPECT_EQ(Octets(llAvant, sRecords.size()), sRecords);
  f.reset();
  auto g = Ouvre();
  EXPECT_EQ(static_cast<CDescriptionEssai*>(g->pclGetDescription())->m_sTexte, sTexte);
  EXPECT_EQ(Lit(*g, 5)->vpGetAdresseLecture(0)[0], 5);
}

TEST_F(DataFile, HeaderRewriteBeyondTheSlackMovesRecordsPastANewSlack) {
  auto* d = new CDescriptionEssai();
  auto f = Cree(d);
  for (int i = 1; i <= 300; ++i) Ajoute(*f, static_cast<uint8_t>(i));
  d->m_sTexte = sAleatoire(5000, 2);
  f->ReecritEntete(nullptr);
  const int64_t N = kPositionBlocDescription + f->nGetTailleBlocDescription() + kTailleCompteurs +
                    f->nGetTailleEnregistrement();
  EXPECT_EQ(f->llGetPositionEnregistrement1(), N + kMargeDescription);
  for (int i = 1; i <= 300; ++i) ASSERT_EQ(Lit(*f, i)->vpGetAdresseLecture(0)[7], static_cast<uint8_t>(i));
  f.reset();
  auto g = Ouvre();
  EXPECT_EQ(g->nNbEnregistrementsActifs(true), 300);
  EXPECT_EQ(Lit(*g, 300)->vpGetAdresseLecture(0)[0], static_cast<uint8_t>(300));
}

// A rewrite cut short by the death of its process is finished by the next
// open: no record is lost and the new description is in force.
class DataFileCrash : public DataFile, public ::testing::WithParamInterface<int64_t> {};

TEST_P(DataFileCrash, ARewriteCutShortIsFinishedAtTheNextOpen) {
  auto* d = new CDescriptionEssai();
  {
    auto f = Cree(d);
    for (int i = 1; i <= 400; ++i) Ajoute(*f, static_cast<uint8_t>(i));
  }
  const pid_t pid = fork();
  if (pid == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    static int64_t gnArret;
    gnArret = GetParam();
    CFileFic::SetSuiviReecriture([](int64_t n) {
      if (n == gnArret) kill(getpid(), SIGKILL);
    });
    auto* e = new CDescriptionEssai();
    auto f = std::make_unique<CFileFic>(e);
    f->Ouvre(Chemin().c_str(), L"", L"", false, 0, 0, 0, kAccesLectureEcriture, kVerrouAucun, kCreationExistant, 0);
    auto* lue = static_cast<CDescriptionEssai*>(f->pclGetDescription());
    lue->m_sTexte = sAleatoire(9000, 3);
    f->ReecritEntete(nullptr);
    _exit(0);
  }
  int nStatut = 0;
  ASSERT_EQ(waitpid(pid, &nStatut, 0), pid);
  ASSERT_TRUE(WIFSIGNALED(nStatut)) << "the child was not cut short";
  EXPECT_EQ(access(Chemin8().append(".rw~").c_str(), F_OK), 0);
  auto g = Ouvre();
  EXPECT_NE(access(Chemin8().append(".rw~").c_str(), F_OK), 0);
  EXPECT_EQ(static_cast<CDescriptionEssai*>(g->pclGetDescription())->m_sTexte, sAleatoire(9000, 3));
  EXPECT_EQ(g->nNbEnregistrementsActifs(true), 400);
  for (int i = 1; i <= 400; ++i) ASSERT_EQ(Lit(*g, i)->vpGetAdresseLecture(0)[3], static_cast<uint8_t>(i)) << i;
}

// 0: recovery file written, nothing moved; 1: one chunk moved.
INSTANTIATE_TEST_SUITE_P(CutPoints, DataFileCrash, ::testing::Values(0, 1));

struct stDegat {
  const char* pszNom;
  std::function<void(DataFile&, CFileFic&)> fAbime;
  uint32_t nErreur;
};

class DataFileDamage : public DataFile {
 public:
  // Rewrites the size block with other values, enciphered as a writer
  // would.
  void RemplaceTailles(uint32_t nIndice, uint32_t nValeur) {
    const std::string s = Octets(kPositionBlocTailles, 24);
    CZVBufferKQ b(1, 0, 0, 100, nullptr);
    CleBlocEntete(b, kPositionBlocTailles);
    b.SetDonneesCodees(s.data(), 24);
    uint32_t a[6];
    b.LitExact(a, sizeof a);
    a[nIndice] = nValeur;
    CZVBufferKQ c(1, 0, 0, 100, nullptr);
    CleBlocEntete(c, kPositionBlocTailles);
    c.Ecrit(a, sizeof a);
    c.Encode();
    Remplace(kPositionBlocTailles, c.pGetDonnees(), 24);
  }
};

TEST_F(DataFileDamage, DamagedHeadersAreRefusedWithTheirErrorNumber) {
  const stDegat cas[] = {
      {"signature", [](DataFile& t, CFileFic&) { t.Remplace(1, "X", 1); }, 70606},
      {"file type", [](DataFile& t, CFileFic&) { uint32_t n = 0x70002; t.Remplace(8, &n, 4); }, 70606},
      {"description byte",
       [](DataFile& t, CFileFic& f) {
         std::string s = t.Octets(kPositionBlocDescription, f.nGetTailleBlocDescription());
         s[s.size() / 2] = static_cast<char>(s[s.size() / 2] ^ 0x40);
         t.Remplace(kPositionBlocDescription, s.data(), s.size());
       },
       70404},
      {"level 4", [](DataFile& t, CFileFic&) { static_cast<DataFileDamage&>(t).RemplaceTailles(0, (4u << 16) | 35); }, 70414},
      {"format 2", [](DataFile& t, CFileFic&) { static_cast<DataFileDamage&>(t).RemplaceTailles(0, (9u << 16) | 2); }, 70414},
      {"level 32", [](DataFile& t, CFileFic&) { static_cast<DataFileDamage&>(t).RemplaceTailles(0, (32u << 16) | 35); }, 70401},
      {"area past the end", [](DataFile& t, CFileFic&) { static_cast<DataFileDamage&>(t).RemplaceTailles(4, 1u << 30); }, 70418},
      {"block larger than its area", [](DataFile& t, CFileFic& f) { static_cast<DataFileDamage&>(t).RemplaceTailles(5, f.nGetTailleZoneDescription() + 1); }, 70418},
      {"cut in the description", [](DataFile& t, CFileFic&) { (void)!truncate(t.Chemin8().c_str(), 120); }, 70418},
      {"cut in the binary header", [](DataFile& t, CFileFic&) { (void)!truncate(t.Chemin8().c_str(), 10); }, 70606},
      {"cut in the engine header", [](DataFile& t, CFileFic&) { (void)!truncate(t.Chemin8().c_str(), 50); }, 70606},
  };
  for (const stDegat& c : cas) {
    SCOPED_TRACE(c.pszNom);
    {
      auto f = Cree(new CDescriptionEssai());
      Ajoute(*f, 1);
      f->vFerme();
      c.fAbime(*this, *f);
    }
    EXPECT_EQ(nErreur([&] { Ouvre(); }), c.nErreur);
  }
}

TEST_F(DataFileDamage, ADamagedDeletedListIsAnErrorAndNoLiveRecordIsOverwritten) {
  auto f = Cree(new CDescriptionEssai());
  for (uint8_t i = 1; i <= 6; ++i) Ajoute(*f, i);
  Supprime(*f, 2);
  Supprime(*f, 4);
  // Make the list cyclic: 4 -> 2 -> 4.
  {
    auto r = Lit(*f, 2);
    r->SetLien(4);
    r->Ecrit();
  }
  EXPECT_EQ(nErreur([&] { f->RetireDeListeSupprimes(6); }), 70413u);
  // A live record at the list's head.
  f->SetCompteurs(4, 0, 2);
  CFileFic::stCompteurs st = f->GetCompteurs();
  (void)st;
  {
    std::unique_ptr<CRecordKQ> r(f->pclNouvelEnregistrement());
    r->m_llNumero = 3;
    bool bCree = false;
    f->EcritAuNumero(3, *r, &bCree);
  }
  // Point the head at record 3 (active) through the counter block.
  uint8_t ab[kTailleCompteurs];
  const int64_t llCompteurs = kPositionBlocDescription + f->nGetTailleZoneDescription();
  const std::string s = Octets(llCompteurs, kTailleCompteurs);
  std::memcpy(ab, s.data(), kTailleCompteurs);
  const int64_t llTete = 3;
  std::memcpy(ab + 36, &llTete, 8);
  Remplace(llCompteurs, ab, kTailleCompteurs);
  EXPECT_EQ(nErreur([&] { Ajoute(*f, 0x77); }), 70413u);
  EXPECT_EQ(Lit(*f, 3)->vpGetAdresseLecture(0)[0], 3);
  // A head outside the file.
  const int64_t llLoin = 1000;
  std::memcpy(ab + 36, &llLoin, 8);
  Remplace(llCompteurs, ab, kTailleCompteurs);
  EXPECT_EQ(nErreur([&] { Ajoute(*f, 0x77); }), 70413u);
}

TEST_F(DataFile, TheKeyCheckIsAlwaysTheVerifierNeverTheKey) {
  for (int32_t nCryptage : {1, 5}) {
    SCOPED_TRACE(nCryptage);
    auto* d = new CDescriptionEssai();
    d->m_nCryptage = nCryptage;
    d->m_bControle = false;
    {
      auto f = Cree(d, "secret");
      Ajoute(*f, 0x42);
      EXPECT_NE(std::memcmp(f->GetMateriauCle().abControle, f->pGetCle(), 16), 0);
    }
    auto f = Ouvre("secret");
    uint8_t abBon[32] = {'s', 'e', 'c', 'r', 'e', 't'};
    uint8_t abMauvais[32] = {'s', 'e', 'c', 'r', 'e', 'T'};
    EXPECT_TRUE(f->bVerifieMotDePasse(abBon));
    EXPECT_FALSE(f->bVerifieMotDePasse(abMauvais));
    EXPECT_EQ(Lit(*f, 1)->vpGetAdresseLecture(0)[5], 0x42);
  }
  // An AES file cannot be created without a password.
  auto* d = new CDescriptionEssai();
  d->m_nCryptage = 6;
  EXPECT_EQ(nErreur([&] { Cree(d); }), 70417u);
}

// Changing a slot's counter and time rewrites only what the cipher allows:
// the item data of an AES record survives its header change.
TEST_F(DataFile, SlotCounterAndTimeAreExchangedWithoutHarmingTheData) {
  for (int32_t nCryptage : {0, 4}) {
    SCOPED_TRACE(nCryptage);
    auto* d = new CDescriptionEssai();
    d->m_nCryptage = nCryptage;
    auto f = Cree(d, "pw");
    Ajoute(*f, 0x31);
    uint16_t nCompteur = 77;
    uint32_t nDate = 1234;
    uint8_t nEtat = 0xFF;
    f->EchangeEnteteEnregistrement(1, &nCompteur, &nDate, &nEtat, 2);
    EXPECT_EQ(nCompteur, 1);
    EXPECT_EQ(nEtat, 0);
    auto r = Lit(*f, 1);
    EXPECT_EQ(r->vnGetNbModif(), 77);
    EXPECT_EQ(r->vnGetDateModif(), 1234u);
    EXPECT_EQ(r->vpGetAdresseLecture(0)[10], 0x31);
  }
}

TEST_F(DataFile, AutomaticIdentifiersGoIntoTheirItem) {
  auto f = Cree(new CDescriptionEssai());
  auto* pItem = new CItem;
  pItem->nAddRef();
  pItem->nType = 24;
  pItem->nStockage = 4;
  pItem->nTaille = 8;
  pItem->nPosition = 8;
  std::unique_ptr<CRecordKQ> r(f->pclNouvelEnregistrement());
  f->MajDernierIdentifiant(41);
  f->AffecteIdentifiant(*pItem, *r);
  int64_t ll = 0;
  std::memcpy(&ll, r->vpGetAdresseLecture(8), 8);
  EXPECT_EQ(ll, 42);
  ll = 1000;
  std::memcpy(r->vpGetAdresseEcriture(8), &ll, 8);
  f->MajDernierIdentifiant(*pItem, *r);
  EXPECT_EQ(f->nGetDernierIdentifiant(), 1000);
  pItem->nRelease();
}

TEST_F(DataFile, EmptyingKeepsTheHeaderAndRecordZero) {
  auto f = Cree(new CDescriptionEssai());
  for (uint8_t i = 1; i <= 4; ++i) Ajoute(*f, i);
  Supprime(*f, 2);
  f->vVide();
  EXPECT_EQ(f->vllGetTaille(), f->llGetPositionEnregistrement1());
  EXPECT_EQ(f->nNbEnregistrementsActifs(true), 0);
  EXPECT_EQ(f->GetCompteurs().llTeteSupprimes, -1);
  EXPECT_EQ(Ajoute(*f, 9), 1);
}

}  // namespace
