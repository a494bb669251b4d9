#include "archive/binding/volumes_zip.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "archive/binding/composante_zip.h"
#include "archive/formats/zv_win_zip.h"
#include "archive/zip/zip_test_outils.h"
#include "base/array/simple_buffer.h"
#include "base/component/vm_interfaces.h"
#include "base/error/xerror.h"

using namespace zip_test;

namespace {

namespace fs = std::filesystem;

std::wstring W(const std::string& s) { return std::wstring(s.begin(), s.end()); }

constexpr int64_t kVolume = 307200;

// The component with a zip archive of three incompressible entries (three
// volumes of the minimum size) open under the name "z".
class VolumesComposante : public CDossierTest {
 protected:
  void SetUp() override {
    CDossierTest::SetUp();
    {
      CZVWinZip cl;
      ASSERT_EQ(cl.nCree(W(sChemin("a.zip")).c_str()), 0);
      ASSERT_EQ(cl.nOuvre(W(sChemin("a.zip")).c_str(), 1, 0), 0);
      for (int i = 0; i < 3; ++i) {
        m_contenus.push_back(sAleatoire(230000, 21 + i));
        const std::wstring sNom = L"f" + std::to_wstring(i);
        ASSERT_EQ(cl.nAjouteBuffer(m_contenus[i].data(), m_contenus[i].size(), sNom.c_str(), 0, true, nullptr), 0);
      }
    }
    m_pcl = std::make_unique<CComposanteZip>();
    ASSERT_TRUE(m_pcl->vbInitialise());
    ASSERT_EQ(m_pcl->nOuvre(L"z", W(sChemin("a.zip")).c_str(), 1), 0);
  }
  void TearDown() override {
    m_pcl.reset();
    CDossierTest::TearDown();
  }

  // The entries of the archive file read back.
  void Verifie(const std::string& sArchive, bool bMultiVolume) {
    CZVWinZip cl;
    ASSERT_EQ(cl.nOuvre(W(sChemin(sArchive)).c_str(), 0, 0), 0);
    EXPECT_EQ(cl.bMultiVolume(), bMultiVolume);
    for (size_t i = 0; i < m_contenus.size(); ++i) {
      CSimpleBuffer clTampon;
      ASSERT_EQ(cl.nExtraitFichierMemoire((L"f" + std::to_wstring(i)).c_str(), clTampon, nullptr, nullptr, nullptr), 0);
      EXPECT_EQ(std::string(static_cast<const char*>(clTampon.pGetDonnees()), clTampon.nGetTaille()), m_contenus[i]);
    }
  }

  std::unique_ptr<CComposanteZip> m_pcl;
  std::vector<std::string> m_contenus;
};

TEST_F(VolumesComposante, ErrorCodes) {
  struct stCas {
    std::wstring sCible;
    int64_t llTaille;
    int32_t nCode;
  } cas[] = {
      {W(sChemin("v/s.zip")), int64_t{1} << 32, 108},  // beyond what the records hold
      {L"", kVolume, 1},                               // no destination
      {W(sChemin("v/s.zip")), kVolume - 1, 103},       // below the minimum
  };
  for (const stCas& c : cas) {
    EXPECT_EQ(m_pcl->nDecoupeVolumes(L"z", c.sCible.c_str(), c.llTaille, nullptr, false, 0, nullptr), c.nCode);
    m_pcl->vpclGetErreur()->Efface();
  }
  EXPECT_EQ(m_pcl->nNbVolumeTaille(L"z", kVolume), 3);
  EXPECT_EQ(m_pcl->nNbVolumeTaille(L"z", kVolume - 1), 0);
  EXPECT_EQ(m_pcl->vpclGetErreur()->dwGetNumero(), 420116u);
  m_pcl->vpclGetErreur()->Efface();
  EXPECT_EQ(m_pcl->nNbVolumeTaille(L"z", int64_t{1} << 32), 0);
  EXPECT_EQ(m_pcl->vpclGetErreur()->dwGetNumero(), 420151u);
  // A single-file archive has no volumes to join.
  EXPECT_EQ(m_pcl->nRegroupeVolumes(L"z", W(sChemin("j.zip")).c_str(), nullptr, nullptr), 100);
  EXPECT_EQ(m_pcl->nDecoupeVolumes(L"autre", W(sChemin("v/s.zip")).c_str(), kVolume, nullptr, true, 0, nullptr),
            105);
  EXPECT_FALSE(fs::exists(sChemin("v")));
}

TEST_F(VolumesComposante, SplitElsewhereThenJoin) {
  // Without an extension the destination gets the zip one.
  ASSERT_EQ(m_pcl->nDecoupeVolumes(L"z", W(sChemin("v/s")).c_str(), kVolume, nullptr, false, 0, nullptr), 0);
  for (const char* psz : {"v/s.z01", "v/s.z02", "v/s.zip"}) EXPECT_TRUE(fs::exists(sChemin(psz))) << psz;
  EXPECT_TRUE(m_pcl->bEstOuverte(L"z"));
  ASSERT_EQ(m_pcl->nOuvre(L"s", W(sChemin("v/s.zip")).c_str(), 1), 0);
  EXPECT_TRUE(m_pcl->bEstMultiVolume(L"s"));
  EXPECT_EQ(m_pcl->nNbVolumeArchive(L"s"), 3);
  ASSERT_EQ(m_pcl->nRegroupeVolumes(L"s", W(sChemin("j.zip")).c_str(), nullptr, nullptr), 0);
  Verifie("j.zip", false);
}

// A gauge of the program: the positions it is moved to.
class CJaugeVolumes final : public IJaugeExec {
 public:
  void vSetIntervalle(int32_t, int32_t nMax) override { nMaximum = nMax; }
  void vSetPosition(int32_t n) override { positions.push_back(n); }
  void vFerme() override {}
  int32_t nMaximum = -1;
  std::vector<int32_t> positions;
};

TEST_F(VolumesComposante, SplitWithAReserveCountsTheVolumeItNeedsAndReportsEachVolume) {
  // 690 kB in volumes of 300 kB: three volumes, four when the last one
  // keeps 250,000 bytes free.
  constexpr int64_t kReserve = 250000;
  CJaugeVolumes clJauge;
  ASSERT_EQ(m_pcl->nDecoupeVolumes(L"z", W(sChemin("v/s.zip")).c_str(), kVolume, nullptr, false, kReserve, &clJauge),
            0);
  for (const char* psz : {"v/s.z01", "v/s.z02", "v/s.z03", "v/s.zip"}) EXPECT_TRUE(fs::exists(sChemin(psz))) << psz;
  EXPECT_FALSE(fs::exists(sChemin("v/s.z04")));
  EXPECT_LE(static_cast<int64_t>(fs::file_size(sChemin("v/s.zip"))), kVolume - kReserve);
  // One step per volume, to the end of the gauge.
  ASSERT_FALSE(clJauge.positions.empty());
  EXPECT_EQ(clJauge.positions.back(), clJauge.nMaximum);
  std::vector<int32_t> distinctes = clJauge.positions;
  distinctes.erase(std::unique(distinctes.begin(), distinctes.end()), distinctes.end());
  EXPECT_EQ(distinctes.size(), 5u);  // the start, then one per volume
  Verifie("v/s.zip", true);
  ASSERT_EQ(m_pcl->nOuvre(L"s", W(sChemin("v/s.zip")).c_str(), 0), 0);
  EXPECT_EQ(m_pcl->nNbVolumeArchive(L"s"), 4);
  if (bOutilRequis("zip") && bOutilRequis("unzip")) {
    ASSERT_EQ(nLance("zip -q -s 0 " + sChemin("v/s.zip") + " --out " + sChemin("joint.zip")), 0);
    EXPECT_EQ(nLance("unzip -tq " + sChemin("joint.zip")), 0);
    Verifie("joint.zip", false);
  }
}

TEST_F(VolumesComposante, SplitAndRebuildOverTheArchivesOwnFile) {
  // The close flag takes the archive out of the table.
  ASSERT_EQ(m_pcl->nDecoupeVolumes(L"z", W(sChemin("a.zip")).c_str(), kVolume, nullptr, true, 0, nullptr), 0);
  EXPECT_FALSE(m_pcl->bEstOuverte(L"z"));
  EXPECT_TRUE(fs::exists(sChemin("a.z02")));
  Verifie("a.zip", true);

  ASSERT_EQ(m_pcl->nOuvre(L"z", W(sChemin("a.zip")).c_str(), 1), 0);
  ASSERT_EQ(m_pcl->nRegroupeVolumes(L"z", W(sChemin("a.zip")).c_str(), nullptr, nullptr), 0);
  EXPECT_TRUE(m_pcl->bEstOuverte(L"z"));
  EXPECT_FALSE(m_pcl->bEstMultiVolume(L"z"));
  EXPECT_FALSE(fs::exists(sChemin("a.z01")));
  EXPECT_FALSE(fs::exists(sChemin("a.z02")));
  Verifie("a.zip", false);

  // Without the close flag the archive stays open, as the volumes it is now.
  ASSERT_EQ(m_pcl->nDecoupeVolumes(L"z", W(sChemin("a.zip")).c_str(), kVolume, nullptr, false, 0, nullptr), 0);
  EXPECT_TRUE(m_pcl->bEstMultiVolume(L"z"));
  EXPECT_EQ(m_pcl->nNbVolumeArchive(L"z"), 3);
}

}  // namespace
