#include <filesystem>

#include "archive/base/zvzip_base.h"
#include "archive/formats/zv_win_zip.h"
#include "archive/zip/zip_test_outils.h"
#include "base/array/simple_buffer.h"

using namespace zip_test;

namespace {

namespace fs = std::filesystem;

std::wstring W(const std::string& s) { return std::wstring(s.begin(), s.end()); }

constexpr int64_t kVolume = 307200;

// Counts the questions and answers them with a fixed value.
struct stRepondeur {
  int32_t nReponse = 0;
  int32_t nQuestions = 0;
  int32_t nDernierVolume = 0;
};
int32_t nRepond(int32_t, void* p) {
  auto* pst = static_cast<stQUESTIONVOLUME*>(p);
  auto* pclRepondeur = static_cast<stRepondeur*>(pst->pContexte);
  ++pclRepondeur->nQuestions;
  pclRepondeur->nDernierVolume = pst->nVolume;
  return pclRepondeur->nReponse;
}

class Volumes : public CDossierTest {
 protected:
  // An archive of incompressible entries over about 700 KB: three volumes
  // of the minimum size.
  void CreeArchive(const std::string& sNom) {
    CZVWinZip cl;
    ASSERT_EQ(cl.nCree(W(sChemin(sNom)).c_str()), 0);
    ASSERT_EQ(cl.nOuvre(W(sChemin(sNom)).c_str(), 1, 0), 0);
    for (int i = 0; i < 3; ++i) {
      m_contenus.push_back(sAleatoire(230000 + 1000 * i, 11 + i));
      const std::wstring sEntree = L"f" + std::to_wstring(i) + L".bin";
      ASSERT_EQ(cl.nAjouteBuffer(m_contenus.back().data(), m_contenus.back().size(), sEntree.c_str(), 0, true,
                                 nullptr),
                0);
    }
  }

  void VerifieEntrees(CZVWinZip& cl, pfnQUESTIONVOLUME pfn = nullptr, void* pDonnees = nullptr) {
    for (size_t i = 0; i < m_contenus.size(); ++i) {
      CSimpleBuffer clTampon;
      const std::wstring sEntree = L"f" + std::to_wstring(i) + L".bin";
      ASSERT_EQ(cl.nExtraitFichierMemoire(sEntree.c_str(), clTampon, pfn, pDonnees, nullptr), 0) << i;
      EXPECT_EQ(std::string(static_cast<const char*>(clTampon.pGetDonnees()), clTampon.nGetTaille()),
                m_contenus[i]);
    }
  }

  std::vector<std::string> m_contenus;
};

TEST_F(Volumes, SplitVolumesReadJoinAndPassAnotherTool) {
  CreeArchive("a.zip");
  {
    CZVWinZip cl;
    ASSERT_EQ(cl.nOuvre(W(sChemin("a.zip")).c_str(), 1, 0), 0);
    const int32_t n = cl.nNombreVolumes(kVolume, 0);
    ASSERT_EQ(n, 3);
    const std::wstring sCible = W(sChemin("sortie/split.zip"));
    for (int32_t v = n - 1; v >= 0; --v) ASSERT_EQ(cl.nEcritVolume(sCible.c_str(), kVolume, v, 0), 0) << v;
    EXPECT_EQ(cl.nEcritVolume(sCible.c_str(), kVolume, n, 0), kCodeIndice);
  }
  for (const char* psz : {"sortie/split.z01", "sortie/split.z02", "sortie/split.zip"}) {
    EXPECT_LE(fs::file_size(sChemin(psz)), static_cast<uintmax_t>(kVolume)) << psz;
  }
  EXPECT_EQ(sLitFichier(sChemin("sortie/split.z01")).substr(0, 4), std::string("PK\x07\x08", 4));

  // Read in place, every entry, including those on the other volumes.
  CZVWinZip clSplit;
  ASSERT_EQ(clSplit.nOuvre(W(sChemin("sortie/split.zip")).c_str(), 0, 0), 0);
  EXPECT_TRUE(clSplit.bMultiVolume());
  EXPECT_EQ(clSplit.nNombreVolumesArchive(), 3);
  VerifieEntrees(clSplit);
  // To a file as well.
  ASSERT_EQ(clSplit.nExtraitFichier(L"f0.bin", W(sChemin("f0.out")).c_str(), nullptr, nullptr, 0, 0, 0, nullptr), 0);
  EXPECT_EQ(sLitFichier(sChemin("f0.out")), m_contenus[0]);

  // Joined again: the same entries in one file.
  ASSERT_EQ(clSplit.nRegroupeVolumes(W(sChemin("joint.zip")).c_str(), nullptr, nullptr, nullptr), 0);
  CZVWinZip clJoint;
  ASSERT_EQ(clJoint.nOuvre(W(sChemin("joint.zip")).c_str(), 0, 0), 0);
  EXPECT_FALSE(clJoint.bMultiVolume());
  VerifieEntrees(clJoint);

  if (bOutilRequis("zip") && bOutilRequis("unzip")) {
    EXPECT_EQ(nLance("unzip -tq " + sChemin("joint.zip")), 0);
    ASSERT_EQ(nLance("zip -q -s 0 " + sChemin("sortie/split.zip") + " --out " + sChemin("autre.zip")), 0);
    EXPECT_EQ(nLance("unzip -tq " + sChemin("autre.zip")), 0);
  }
}

TEST_F(Volumes, ArchiveSplitByAnotherToolIsReadAndJoinedByteIdentical) {
  if (!bOutil("zip")) GTEST_SKIP() << "zip is missing (scripts/install-deps.sh installs it)";
  fs::create_directories(sChemin("src"));
  m_contenus = {sAleatoire(90000, 3), sAleatoire(120000, 4), std::string(50000, 'z')};
  for (size_t i = 0; i < m_contenus.size(); ++i) {
    vEcritFichier(sChemin("src/f" + std::to_string(i) + ".bin"), m_contenus[i]);
  }
  ASSERT_EQ(nLance("cd " + sChemin("src") + " && zip -q -s 64k ../parts.zip f0.bin f1.bin f2.bin"), 0);
  ASSERT_TRUE(fs::exists(sChemin("parts.z03")));  // entries run across volumes

  CZVWinZip cl;
  ASSERT_EQ(cl.nOuvre(W(sChemin("parts.zip")).c_str(), 0, 0), 0);
  ASSERT_TRUE(cl.bMultiVolume());
  EXPECT_EQ(cl.nNombreVolumesArchive(), 4);
  VerifieEntrees(cl);
  // The joined archive holds the volumes' bytes behind one another, the
  // marker and the directory aside.
  ASSERT_EQ(cl.nRegroupeVolumes(W(sChemin("joint.zip")).c_str(), nullptr, nullptr, nullptr), 0);
  const std::string sJoint = sLitFichier(sChemin("joint.zip"));
  const std::string sVolumes = (sLitFichier(sChemin("parts.z01")) + sLitFichier(sChemin("parts.z02")) +
                                sLitFichier(sChemin("parts.z03")) + sLitFichier(sChemin("parts.zip")))
                                   .substr(4);
  const size_t nFin = sJoint.rfind(std::string("PK\x05\x06", 4));
  ASSERT_NE(nFin, std::string::npos);
  size_t nDonnees = 0;  // the directory's offset in the end record
  for (int i = 3; i >= 0; --i) nDonnees = nDonnees << 8 | static_cast<unsigned char>(sJoint[nFin + 16 + i]);
  ASSERT_LE(nDonnees, sVolumes.size());
  EXPECT_TRUE(sJoint.compare(0, nDonnees, sVolumes, 0, nDonnees) == 0);
  if (bOutilRequis("unzip")) {
    EXPECT_EQ(nLance("unzip -tq " + sChemin("joint.zip")), 0);
  }
  CZVWinZip clJoint;
  ASSERT_EQ(clJoint.nOuvre(W(sChemin("joint.zip")).c_str(), 0, 0), 0);
  VerifieEntrees(clJoint);
}

TEST_F(Volumes, DirectoryStartingOnAnEarlierVolumeIsGatheredAcrossVolumes) {
  if (!bOutil("zip")) GTEST_SKIP() << "zip is missing (scripts/install-deps.sh installs it)";
  // Many entries with long names: their directory alone fills several
  // volumes of the smallest size, so it starts well before the last one.
  fs::create_directories(sChemin("src"));
  constexpr int kFichiers = 2500;
  const std::string sLong(60, 'n');
  for (int i = 0; i < kFichiers; ++i) {
    vEcritFichier(sChemin("src/" + sLong + std::to_string(i)), "contenu " + std::to_string(i));
  }
  ASSERT_EQ(nLance("cd " + sChemin("src") + " && zip -q -s 64k -r ../dir.zip ."), 0);
  const std::string sZip = sLitFichier(sChemin("dir.zip"));
  const size_t nFin = sZip.rfind(std::string("PK\x05\x06", 4));
  ASSERT_NE(nFin, std::string::npos);
  const int nDisqueRepertoire = static_cast<unsigned char>(sZip[nFin + 6]) | static_cast<unsigned char>(sZip[nFin + 7]) << 8;
  const int nDisque = static_cast<unsigned char>(sZip[nFin + 4]) | static_cast<unsigned char>(sZip[nFin + 5]) << 8;
  ASSERT_LT(nDisqueRepertoire + 1, nDisque) << "the directory must span volumes for this test";

  CZVWinZip cl;
  ASSERT_EQ(cl.nOuvre(W(sChemin("dir.zip")).c_str(), 0, 0), 0);
  EXPECT_TRUE(cl.bMultiVolume());
  ASSERT_EQ(cl.nNombreEntrees(), kFichiers);
  for (int i : {0, kFichiers / 2, kFichiers - 1}) {
    CSimpleBuffer clTampon;
    const std::wstring sEntree = W(sLong + std::to_string(i));
    ASSERT_EQ(cl.nExtraitFichierMemoire(sEntree.c_str(), clTampon, nullptr, nullptr, nullptr), 0) << i;
    EXPECT_EQ(std::string(static_cast<const char*>(clTampon.pGetDonnees()), clTampon.nGetTaille()),
              "contenu " + std::to_string(i));
  }
  ASSERT_EQ(cl.nRegroupeVolumes(W(sChemin("joint.zip")).c_str(), nullptr, nullptr, nullptr), 0);
  if (bOutilRequis("unzip")) {
    EXPECT_EQ(nLance("unzip -tq " + sChemin("joint.zip")), 0);
  }

  // A volume of the directory missing: the archive does not open.
  char szVolume[16];
  std::snprintf(szVolume, sizeof szVolume, "dir.z%02d", nDisqueRepertoire + 2);
  fs::rename(sChemin(szVolume), sChemin("ailleurs"));
  CZVWinZip clManque;
  EXPECT_NE(clManque.nOuvre(W(sChemin("dir.zip")).c_str(), 0, 0), 0);
}

TEST_F(Volumes, ErrorCodes) {
  CreeArchive("a.zip");
  {
    // One small entry only.
    CZVWinZip cl;
    ASSERT_EQ(cl.nCree(W(sChemin("petite.zip")).c_str()), 0);
    ASSERT_EQ(cl.nOuvre(W(sChemin("petite.zip")).c_str(), 1, 0), 0);
    ASSERT_EQ(cl.nAjouteBuffer("x", 1, L"x", 0, true, nullptr), 0);
  }
  CZVWinZip cl;
  ASSERT_EQ(cl.nOuvre(W(sChemin("a.zip")).c_str(), 1, 0), 0);
  CZVWinZip clPetite;
  ASSERT_EQ(clPetite.nOuvre(W(sChemin("petite.zip")).c_str(), 1, 0), 0);
  CZVWinZip clFermee;
  const std::wstring sCible = W(sChemin("v/x.zip"));
  struct stCas {
    CZVWinZip* pcl;
    std::wstring sCible;
    int64_t llTaille;
    int32_t nVolume;
    int32_t nCode;
  } cas[] = {
      {&cl, sCible, kVolume - 1, 0, 103},                    // below the minimum size
      {&cl, W(sChemin("a.zip")), kVolume, 0, 2},             // the archive itself
      {&cl, W(sChemin("a.ZIP.zip")), kVolume, 0, 0},         // only its name looks alike
      {&cl, sCible, kVolume, 3, 6},                          // beyond the count
      {&cl, sCible, kVolume, -1, 6},                         //
      {&clPetite, sCible, kVolume, 0, 22},                   // fits in one volume
      {&cl, W(sChemin("v/")), kVolume, 0, 1},                // no file name
      {&clFermee, sCible, kVolume, 0, 1000},                 // not open
  };
  for (const stCas& c : cas) {
    EXPECT_EQ(c.pcl->nEcritVolume(c.sCible.c_str(), c.llTaille, c.nVolume, 0), c.nCode) << c.sCible.size();
  }
  EXPECT_FALSE(fs::exists(sChemin("v/x.zip")));
  EXPECT_EQ(cl.nNombreVolumes(kVolume - 1, 0), -1);
  EXPECT_EQ(cl.nDerniereErreur(), 103);
  // A single-file archive has nothing to join.
  EXPECT_EQ(cl.nRegroupeVolumes(W(sChemin("j.zip")).c_str(), nullptr, nullptr, nullptr), 100);

  // Split, then a volume goes missing: the question is asked until it
  // gives up (4), for reading as for joining.
  for (int32_t v = 2; v >= 0; --v) ASSERT_EQ(cl.nEcritVolume(sCible.c_str(), kVolume, v, 0), 0);
  fs::rename(sChemin("v/x.z02"), sChemin("ailleurs.z02"));
  CZVWinZip clSplit;
  ASSERT_EQ(clSplit.nOuvre(sCible.c_str(), 0, 0), 0);
  stRepondeur repondeur;
  EXPECT_EQ(clSplit.nRegroupeVolumes(W(sChemin("j.zip")).c_str(), &nRepond, &repondeur, nullptr), 4);
  EXPECT_EQ(repondeur.nQuestions, 1);
  EXPECT_EQ(repondeur.nDernierVolume, 3);  // disk 1, shown as the third
  EXPECT_EQ(clSplit.nRegroupeVolumes(sCible.c_str(), &nRepond, &repondeur, nullptr), 2);
  CSimpleBuffer clTampon;
  int32_t nAbandons = 0;
  for (const wchar_t* psz : {L"f0.bin", L"f1.bin", L"f2.bin"}) {
    const int32_t nCode = clSplit.nExtraitFichierMemoire(psz, clTampon, &nRepond, &repondeur, nullptr);
    EXPECT_TRUE(nCode == 0 || nCode == 4) << nCode;
    nAbandons += nCode == 4;
  }
  EXPECT_GE(nAbandons, 1);
  EXPECT_EQ(clSplit.nEcritVolume(W(sChemin("w.zip")).c_str(), kVolume, 0, 0), kCodeMultiVolume);
}

}  // namespace
