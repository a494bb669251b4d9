#include "archive/outils/fichiers_cache.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/error/xerror.h"
#include "base/file/temp_dir_test.h"

namespace {

using Octets = std::vector<uint8_t>;

// Holds one reference to a stream and releases it.
template <class T>
struct Ref {
  T* p;
  template <class... A>
  explicit Ref(A... a) : p(new T(a...)) {
    p->nAddRef();
  }
  ~Ref() { p->vnRelease(); }
  T* operator->() const { return p; }
  T& operator*() const { return *p; }
};

class FichiersCache : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(m_dossier.sChemin().empty());
    for (uint32_t i = 0; i < kTaille; ++i) m_contenu.push_back(static_cast<uint8_t>(i * 131 + i / 256));
    std::ofstream(m_dossier.sSous("f"), std::ios::binary)
        .write(reinterpret_cast<const char*>(m_contenu.data()), static_cast<std::streamsize>(m_contenu.size()));
  }
  std::wstring sChemin() const { return m_dossier.wSous("f"); }
  Octets Disque() const {
    std::ifstream f(m_dossier.sSous("f"), std::ios::binary);
    return Octets(std::istreambuf_iterator<char>(f), {});
  }
  Octets Attendu(uint64_t nDebut, uint64_t n) const {
    return Octets(m_contenu.begin() + nDebut, m_contenu.begin() + nDebut + n);
  }

  static constexpr uint32_t kTaille = 100000;
  static constexpr uint32_t kCapacite = 4096;
  DossierTemporaire m_dossier;
  Octets m_contenu;
};

TEST_F(FichiersCache, LectureEnAvantParLaFenetre) {
  Ref<zip::CDiskFileCache> cache(kCapacite);
  ASSERT_TRUE(cache->vbOuvre(sChemin().c_str(), kAccesLectureEcriture, kVerrouAucun, kCreationExistant, 0, nullptr));
  Octets lu(300);
  for (uint64_t nPosition = 0; nPosition + lu.size() <= kTaille; nPosition += lu.size()) {
    uint32_t n = 0;
    ASSERT_TRUE(cache->vbLit(lu.data(), static_cast<uint32_t>(lu.size()), &n));
    ASSERT_EQ(n, lu.size());
    ASSERT_TRUE(lu == Attendu(nPosition, lu.size())) << nPosition;
    ASSERT_EQ(cache->vllGetPosition(), static_cast<int64_t>(nPosition + lu.size()));
    // A refill starts at the requested position.
    ASSERT_LE(cache->GetFenetre().llDebut, static_cast<int64_t>(nPosition));
    ASSERT_GT(cache->GetFenetre().llDebut + kCapacite, nPosition + lu.size() - 1);
  }
  // The descriptor follows the position before a transfer that uses it.
  const uint8_t ab[2] = {'x', 'y'};
  const int64_t llApres = cache->vllGetPosition();
  ASSERT_TRUE(cache->vbEcrit(ab, 2, nullptr));
  EXPECT_EQ(Disque()[llApres], 'x');
  EXPECT_EQ(cache->vllGetTaille(), kTaille);
}

TEST_F(FichiersCache, LectureEnArriereDepuisLaFin) {
  Ref<zip::CDiskFileCache> cache(kCapacite);
  ASSERT_TRUE(cache->vbOuvre(sChemin().c_str(), kAccesLecture, kVerrouAucun, kCreationExistant, 0, nullptr));
  cache->SetAvant(false);
  Octets lu(46);
  int nRemplissages = 0;
  for (int64_t nPosition = kTaille - 46; nPosition >= 0; nPosition -= 46 * 7) {
    const FenetreLecture avant = cache->GetFenetre();
    ASSERT_TRUE(cache->vbLitA(nPosition, lu.data(), 46, nullptr));
    ASSERT_TRUE(lu == Attendu(nPosition, 46)) << nPosition;
    const FenetreLecture& f = cache->GetFenetre();
    ASSERT_TRUE(f.bContient(nPosition, 46));
    if (f.llDebut == avant.llDebut && f.nLongueur == avant.nLongueur) continue;
    // A refill ends at the end of the request, or starts at 0.
    ++nRemplissages;
    ASSERT_TRUE(f.llDebut == 0 || f.llDebut + f.nLongueur == nPosition + 46) << nPosition;
  }
  // One refill per window's worth of the file.
  EXPECT_LE(nRemplissages, static_cast<int>(kTaille / (kCapacite - 46 * 7)) + 2);
}

TEST_F(FichiersCache, GrandeLectureDirecteEtFinDeFichier) {
  Ref<zip::CDiskFileCache> cache(kCapacite);
  ASSERT_TRUE(cache->vbOuvre(sChemin().c_str(), kAccesLecture, kVerrouAucun, kCreationExistant, 0, nullptr));
  Octets grand(kCapacite * 3);
  ASSERT_TRUE(cache->vbLitA(1000, grand.data(), static_cast<uint32_t>(grand.size()), nullptr));
  EXPECT_TRUE(grand == Attendu(1000, grand.size()));
  EXPECT_EQ(cache->GetFenetre().nLongueur, 0u);

  // Past the end: a counted read gives what is there, an exact one fails
  // with the disk file's diagnosis.
  Octets lu(100);
  uint32_t n = 0;
  ASSERT_TRUE(cache->vbLitA(kTaille - 40, lu.data(), 100, &n));
  EXPECT_EQ(n, 40u);
  EXPECT_EQ(cache->vllGetPosition(), kTaille);
  EXPECT_FALSE(cache->vbLitA(kTaille - 40, lu.data(), 100, nullptr));
  EXPECT_TRUE(cache->vpclGetErreur()->bEstErreur());
  EXPECT_TRUE(Octets(lu.begin(), lu.begin() + 40) == Attendu(kTaille - 40, 40));
}

TEST_F(FichiersCache, EcritureEtTroncatureGardentLaFenetreJuste) {
  Ref<zip::CDiskFileCache> cache(kCapacite);
  ASSERT_TRUE(cache->vbOuvre(sChemin().c_str(), kAccesLectureEcriture, kVerrouAucun, kCreationExistant, 0, nullptr));
  Octets lu(64);
  ASSERT_TRUE(cache->vbLitA(5000, lu.data(), 64, nullptr));
  // Writes overlapping the window's start, its middle and its end.
  const Octets nouveau(100, 0xEE);
  for (const int64_t llA : {int64_t{4950}, int64_t{6000}, int64_t{5000 + kCapacite - 30}}) {
    ASSERT_TRUE(cache->vbEcritA(llA, nouveau.data(), 100, nullptr));
    std::copy(nouveau.begin(), nouveau.end(), m_contenu.begin() + llA);
  }
  for (int64_t llA = 5000; llA + 64 <= 5000 + kCapacite; llA += 64) {
    ASSERT_TRUE(cache->vbLitA(llA, lu.data(), 64, nullptr));
    ASSERT_TRUE(lu == Attendu(llA, 64)) << llA;
  }
  EXPECT_TRUE(Disque() == m_contenu);

  // Cut inside the window: it ends at the new end.
  ASSERT_TRUE(cache->vbSetTaille(6000, 0));
  EXPECT_EQ(cache->GetFenetre().llDebut + cache->GetFenetre().nLongueur, 6000);
  uint32_t n = 0;
  ASSERT_TRUE(cache->vbLitA(5990, lu.data(), 64, &n));
  EXPECT_EQ(n, 10u);
  // Cut before it: emptied and moved to the new end.
  ASSERT_TRUE(cache->vbSetTaille(100, 0));
  EXPECT_EQ(cache->GetFenetre().llDebut, 100);
  EXPECT_EQ(cache->GetFenetre().nLongueur, 0u);
  EXPECT_EQ(cache->vllGetTaille(), 100);
}

TEST_F(FichiersCache, ReplissageQuiEchoue) {
  Ref<zip::CDiskFileCache> cache(kCapacite);
  // Opened for writing only: the read behind a refill fails.
  ASSERT_TRUE(cache->vbOuvre(sChemin().c_str(), kAccesEcriture, kVerrouAucun, kCreationExistant, 0, nullptr));
  ASSERT_TRUE(cache->vbPositionne(10, kOrigineDebut));
  uint8_t ab[8];
  uint32_t n = 0;
  EXPECT_FALSE(cache->vbLit(ab, sizeof ab, &n));
  EXPECT_TRUE(cache->vpclGetErreur()->bEstErreur());
  EXPECT_EQ(cache->vllGetPosition(), 10);
  EXPECT_EQ(cache->GetFenetre().nLongueur, 0u);
  const uint8_t abEcrit[2] = {1, 2};
  ASSERT_TRUE(cache->vbEcrit(abEcrit, 2, nullptr));
  EXPECT_EQ(Disque()[10], 1);
}

TEST_F(FichiersCache, DescripteurEmprunteEtRendu) {
  Ref<CDiskFile> fichier;
  ASSERT_TRUE(fichier->vbOuvre(sChemin().c_str(), kAccesLectureEcriture, kVerrouAucun, kCreationExistant, 0, nullptr));
  ASSERT_TRUE(fichier->vbPositionne(500, kOrigineDebut));
  {
    Ref<zip::CDiskFileCache> cache(kCapacite);
    ASSERT_TRUE(cache->PrendDescripteur(*fichier));
    EXPECT_EQ(cache->vllGetPosition(), 500);
    EXPECT_STREQ(cache->vpszGetNom(), fichier->vpszGetNom());
    Octets lu(10);
    ASSERT_TRUE(cache->vbLit(lu.data(), 10, nullptr));
    EXPECT_TRUE(lu == Attendu(500, 10));
    ASSERT_TRUE(cache->RendDescripteur(*fichier));
    EXPECT_FALSE(cache->vbEstOuvert());
    EXPECT_EQ(fichier->vllGetPosition(), 510);
    // Destroyed while holding a borrowed descriptor: it is left open.
    ASSERT_TRUE(cache->PrendDescripteur(*fichier));
  }
  Octets lu(10);
  ASSERT_TRUE(fichier->vbLitA(510, lu.data(), 10, nullptr));
  EXPECT_TRUE(lu == Attendu(510, 10));
}

TEST_F(FichiersCache, TransmissionDuCacheDEcriture) {
  Ref<CDiskFile> fichier;
  ASSERT_TRUE(fichier->vbOuvre(sChemin().c_str(), kAccesLectureEcriture, kVerrouAucun, kCreationVide, 0, nullptr));
  ASSERT_TRUE(fichier->vbEcrit("tete", 4, nullptr));
  Ref<zip::CDiskFileCacheWrite> cache(65536u);
  ASSERT_TRUE(cache->PrendDescripteur(*fichier));
  Octets attendu = {'t', 'e', 't', 'e'};
  for (int i = 0; i < 1000; ++i) {
    const std::string s = "entree " + std::to_string(i) + "\n";
    ASSERT_TRUE(cache->vbEcrit(s.data(), static_cast<uint32_t>(s.size()), nullptr));
    attendu.insert(attendu.end(), s.begin(), s.end());
  }
  ASSERT_TRUE(zip::bTransmetFichier(*cache, fichier.p));
  EXPECT_FALSE(cache->vbEstOuvert());
  EXPECT_EQ(fichier->vllGetPosition(), static_cast<int64_t>(attendu.size()));
  ASSERT_TRUE(fichier->vbEcrit("fin", 3, nullptr));
  attendu.insert(attendu.end(), {'f', 'i', 'n'});
  EXPECT_TRUE(Disque() == attendu);

  // Without a stream to hand the file to, the bytes are still written; a
  // cache destroyed while it holds the descriptor writes them and leaves
  // the file open.
  {
    Ref<zip::CDiskFileCacheWrite> autre(65536u);
    ASSERT_TRUE(autre->PrendDescripteur(*fichier));
    ASSERT_TRUE(autre->vbEcrit("+", 1, nullptr));
    EXPECT_TRUE(zip::bTransmetFichier(*autre, nullptr));
  }
  {
    Ref<zip::CDiskFileCacheWrite> autre(65536u);
    ASSERT_TRUE(autre->PrendDescripteur(*fichier));
    ASSERT_TRUE(autre->vbEcrit("-", 1, nullptr));
  }
  attendu.insert(attendu.end(), {'+', '-'});
  EXPECT_TRUE(Disque() == attendu);
  EXPECT_TRUE(fichier->vbEstOuvert());
  EXPECT_TRUE(fichier->vbPositionne(0, kOrigineFin));
}

TEST_F(FichiersCache, TransmissionQuiEchoue) {
  Ref<CDiskFile> fichier;
  ASSERT_TRUE(fichier->vbOuvre(sChemin().c_str(), kAccesLecture, kVerrouAucun, kCreationExistant, 0, nullptr));
  Ref<zip::CDiskFileCacheWrite> cache(65536u);
  ASSERT_TRUE(cache->PrendDescripteur(*fichier));
  ASSERT_TRUE(cache->vbEcrit("abc", 3, nullptr));
  // The write is refused: false, and the descriptor is still the file's.
  EXPECT_FALSE(zip::bTransmetFichier(*cache, fichier.p));
  EXPECT_TRUE(cache->vpclGetErreur()->bEstErreur());
  EXPECT_FALSE(cache->vbEstOuvert());
  Octets lu(3);
  ASSERT_TRUE(fichier->vbLitA(0, lu.data(), 3, nullptr));
  EXPECT_TRUE(lu == Attendu(0, 3));

  // The bytes refused are not written to the next file the cache serves.
  Ref<CDiskFile> autre;
  const std::wstring sAutre = m_dossier.wSous("autre");
  ASSERT_TRUE(autre->vbOuvre(sAutre.c_str(), kAccesLectureEcriture, kVerrouAucun, kCreationVide, 0, nullptr));
  ASSERT_TRUE(cache->PrendDescripteur(*autre));
  ASSERT_TRUE(cache->vbEcrit("xy", 2, nullptr));
  ASSERT_TRUE(zip::bTransmetFichier(*cache, autre.p));
  EXPECT_EQ(autre->vllGetTaille(), 2);
}

}  // namespace
