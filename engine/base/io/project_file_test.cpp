#include "engine/base/io/project_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/buffer/zv_buffer.h"
#include "base/error/xerror.h"

namespace {

constexpr uint32_t kType = 0x70010;

struct stPartie {
  uint8_t nDrapeau;
  uint32_t nTaille;
};

template <class T>
void Pousse(std::vector<uint8_t>& v, T t) {
  const auto* p = reinterpret_cast<const uint8_t*>(&t);
  v.insert(v.end(), p, p + sizeof t);
}

// One element: its header (the version block when the part count stands at
// 57), the part tables, then the data.
std::vector<uint8_t> Element(int64_t llLien, uint32_t nVersion, const std::vector<stPartie>& tabParties,
                             const std::vector<uint8_t>& tabDonnees, int64_t llDecalage = 57,
                             uint32_t nMinimumLecteur = 0x10000, int64_t llDecalageStocke = -1) {
  std::vector<uint8_t> v;
  Pousse(v, llLien);
  Pousse(v, uint32_t{0});  // H, set below
  Pousse(v, nVersion);
  Pousse(v, llDecalageStocke >= 0 ? llDecalageStocke : llDecalage);
  Pousse(v, int64_t{0});
  if (llDecalage >= 57) {
    Pousse(v, nMinimumLecteur);
    for (uint16_t n : {31, 7, 656, 0, 0}) Pousse(v, n);
    const char szBuild[11] = "BUILD-1234";
    v.insert(v.end(), szBuild, szBuild + 11);
  }
  v.resize(llDecalage, 0);
  Pousse(v, static_cast<uint32_t>(tabParties.size()));
  for (const stPartie& p : tabParties) {
    v.push_back(p.nDrapeau);
    Pousse(v, p.nTaille);
  }
  if (nVersion > 0x9FFFF) v.resize(v.size() + 8 * tabParties.size(), 0xAB);
  const uint32_t nH = static_cast<uint32_t>(v.size() - 8);
  std::memcpy(v.data() + 8, &nH, 4);
  v.insert(v.end(), tabDonnees.begin(), tabDonnees.end());
  return v;
}

std::vector<uint8_t> EnteteFichier() {
  std::vector<uint8_t> v = {'D', 'V', 'K', 0, 20, 0, 0, 0};
  Pousse(v, kType);
  v.insert(v.end(), {7, 0, 31, 0, 0, 0, 0, 0});
  Pousse(v, uint32_t{1});
  return v;
}

class ProjectFile : public ::testing::Test {
 protected:
  void SetUp() override {
    char sz[] = "/tmp/zvprjXXXXXX";
    const int fd = mkstemp(sz);
    ASSERT_GE(fd, 0);
    close(fd);
    m_s = sz;
    m_w = std::wstring(m_s.begin(), m_s.end());
  }
  void TearDown() override { unlink(m_s.c_str()); }
  void Ecrit(const std::vector<uint8_t>& v) {
    FILE* f = std::fopen(m_s.c_str(), "wb");
    std::fwrite(v.data(), 1, v.size(), f);
    std::fclose(f);
  }
  std::vector<uint8_t> Lit() {
    std::vector<uint8_t> v(4096);
    FILE* f = std::fopen(m_s.c_str(), "rb");
    v.resize(std::fread(v.data(), 1, v.size(), f));
    std::fclose(f);
    return v;
  }
  // Opens the file for the version; the message number thrown (its detail
  // in *psDetail), 0 when the open succeeded.
  uint32_t nOuvre(CEltProjetFile& f, uint32_t nVersion, std::wstring* psDetail = nullptr) {
    f.SetVersionDemandee(nVersion);
    try {
      f.bOuvreAvecEnteteSimple(m_w.c_str(), false, 0, 2, 0, 0);
    } catch (const CXError& e) {
      if (psDetail != nullptr) *psDetail = e.pszGetDetail();
      return e.nGetNbMessageRessource() > 0 ? e.dwGetMessageRessource(0) : 1;
    }
    return 0;
  }
  std::string m_s;
  std::wstring m_w;
};

TEST_F(ProjectFile, ANewFileHoldsOneEmptyElementThatReadsBack) {
  {
    CEltProjetFile f(kType);
    f.SetNombreParties(2);
    ASSERT_TRUE(f.bOuvreAvecEnteteSimple(m_w.c_str(), false, 2, 2, 576, 0));
    EXPECT_EQ(f.nGetTaillePartie(1), kPartieAbsente);
  }
  const std::vector<uint8_t> v = Lit();
  ASSERT_EQ(v.size(), 24u + 8 + 53 + 13 * 2);
  std::vector<uint8_t> vAttendu = EnteteFichier();
  Pousse(vAttendu, int64_t{0});
  Pousse(vAttendu, uint32_t{53 + 13 * 2});
  Pousse(vAttendu, uint32_t{0x001A0040});
  Pousse(vAttendu, int64_t{57});
  Pousse(vAttendu, int64_t{0});
  Pousse(vAttendu, uint32_t{0x001A0030});
  for (uint16_t n : {31, 7, 656, 0, 0}) Pousse(vAttendu, n);
  vAttendu.insert(vAttendu.end(), {'9', '0', 'A', '3', '1', '7', '0', '1', '2', ' ', 0});
  Pousse(vAttendu, uint32_t{2});
  vAttendu.resize(v.size(), 0);
  EXPECT_EQ(v, vAttendu);

  CEltProjetFile f(kType);
  ASSERT_EQ(nOuvre(f, 0), 0u);
  EXPECT_EQ(f.nGetNbVersions(), 1u);
  EXPECT_EQ(f.nGetNbPartiesLues(), 2u);
  EXPECT_EQ(f.nGetVersionElement(), 0x001A0040u);
  EXPECT_EQ(f.pGetVersionEcrivain()[2], 656);
  EXPECT_STREQ(f.pszGetIdentifiantEcrivain(), L"90A317012 ");
  EXPECT_EQ(f.nGetTaillePartie(0), 0u);
}

TEST_F(ProjectFile, VersionsAreCountedFromTheOldest) {
  std::vector<uint8_t> v = EnteteFichier();
  const std::vector<uint8_t> vNouveau = Element(0, 0x1A0040, {{0, 3}}, {'n', 'e', 'w'});
  Pousse(v, int64_t{0});
  v.resize(v.size() - 8);
  std::vector<uint8_t> vLie = vNouveau;
  const int64_t llLien = static_cast<int64_t>(vNouveau.size());
  std::memcpy(vLie.data(), &llLien, 8);
  v.insert(v.end(), vLie.begin(), vLie.end());
  const std::vector<uint8_t> vAncien = Element(0, 0x1A0040, {{0, 3}}, {'o', 'l', 'd'});
  v.insert(v.end(), vAncien.begin(), vAncien.end());
  Ecrit(v);

  const struct {
    uint32_t nVersion;
    const char* pszAttendu;
  } aCas[] = {{0, "new"}, {2, "new"}, {1, "old"}};
  for (const auto& c : aCas) {
    CEltProjetFile f(kType);
    ASSERT_EQ(nOuvre(f, c.nVersion), 0u) << c.nVersion;
    EXPECT_EQ(f.nGetNbVersions(), 2u);
    CZVBuffer b;
    ASSERT_TRUE(f.LitPartie(0, b, 0, nullptr, 0));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(b.pGetDonnees()), b.nGetTaille()), c.pszAttendu);
  }
  CEltProjetFile f(kType);
  std::wstring sDetail;
  EXPECT_EQ(nOuvre(f, 3, &sDetail), 28428u);
  EXPECT_NE(sDetail.find(L"Version demandee=<3>, version max=<2>"), std::wstring::npos) << sDetail;
}

// A part is stored in the coded form of the reading buffer's modes and comes
// back clear on the first read.
TEST_F(ProjectFile, APartIsDecodedWithTheBuffersModes) {
  const std::string sClair(2000, 'z');
  CZVBuffer bCode;
  bCode.SetModeCompression(1);
  ASSERT_TRUE(bCode.bEcrit(sClair.data(), sClair.size()));
  bCode.Encode();
  const std::vector<uint8_t> vCode(bCode.pGetDonnees(), bCode.pGetDonnees() + bCode.nGetTaille());
  ASSERT_LT(vCode.size(), sClair.size());
  std::vector<uint8_t> v = EnteteFichier();
  const std::vector<uint8_t> vElement =
      Element(0, 0x1A0040, {{0, static_cast<uint32_t>(vCode.size())}}, vCode);
  v.insert(v.end(), vElement.begin(), vElement.end());
  Ecrit(v);

  CEltProjetFile f(kType);
  ASSERT_EQ(nOuvre(f, 0), 0u);
  CZVBuffer b;
  b.SetModeCompression(1);
  ASSERT_TRUE(f.LitPartie(0, b, 0, nullptr, 0));
  EXPECT_TRUE(b.bEstCode());
  std::string sRelu(sClair.size(), '\0');
  ASSERT_TRUE(b.bLit(sRelu.data(), sRelu.size()));
  EXPECT_EQ(sRelu, sClair);
}

TEST_F(ProjectFile, AChainThatLoopsOrLeavesTheFileIsReported) {
  const std::vector<uint8_t> vElement = Element(0, 0x1A0040, {}, {});
  const int64_t llTaille = static_cast<int64_t>(vElement.size());
  // Two elements linked to each other; a link out of the file; a link back
  // into the file header.
  for (const auto& tabLiens : std::vector<std::vector<int64_t>>{{llTaille, -llTaille}, {1 << 20}, {-20}}) {
    std::vector<uint8_t> v = EnteteFichier();
    for (int64_t llLien : tabLiens) {
      std::vector<uint8_t> e = vElement;
      std::memcpy(e.data(), &llLien, 8);
      v.insert(v.end(), e.begin(), e.end());
    }
    Ecrit(v);
    CEltProjetFile f(kType);
    EXPECT_EQ(nOuvre(f, 0), 28240u) << tabLiens[0];
    EXPECT_FALSE(f.vbEstOuvert());
  }
}

TEST_F(ProjectFile, DamagedElementHeadersAreReported) {
  const struct {
    const char* pszCas;
    std::vector<uint8_t> vElement;
  } aCas[] = {
      {"part count beyond the file", [] {
         std::vector<uint8_t> e = Element(0, 0x1A0040, {}, {});
         const uint32_t n = 0x7FFFFFFF;
         std::memcpy(e.data() + 57, &n, 4);
         return e;
       }()},
      {"tables beyond the header size", [] {
         std::vector<uint8_t> e = Element(0, 0x1A0040, {{0, 1}, {0, 1}}, {1, 2});
         const uint32_t nH = 53;
         std::memcpy(e.data() + 8, &nH, 4);
         return e;
       }()},
      {"header size beyond the file", [] {
         std::vector<uint8_t> e = Element(0, 0x1A0040, {}, {});
         const uint32_t nH = 0xFFFFFF00;
         std::memcpy(e.data() + 8, &nH, 4);
         return e;
       }()},
      {"minimum reader above the supported version", Element(0, 0x1A0040, {}, {}, 57, 0x1B0000)},
      {"version below 1.0", Element(0, 0x8000, {}, {}, 57, 0)},
      {"cut short", [] {
         std::vector<uint8_t> e = Element(0, 0x1A0040, {}, {});
         e.resize(40);
         return e;
       }()},
  };
  for (const auto& c : aCas) {
    std::vector<uint8_t> v = EnteteFichier();
    v.insert(v.end(), c.vElement.begin(), c.vElement.end());
    Ecrit(v);
    CEltProjetFile f(kType);
    f.SetVersionsElement(0x1A0040, 0x1A0030);
    // The file's header says 31.7: the message that names the minor version.
    EXPECT_EQ(nOuvre(f, 0), 25959u) << c.pszCas;
  }
  // The analysis file supports element versions up to 2.x only.
  std::vector<uint8_t> v = EnteteFichier();
  v[8] = 0x04;
  const std::vector<uint8_t> e = Element(0, 0x30001, {}, {}, 57, 0);
  v.insert(v.end(), e.begin(), e.end());
  Ecrit(v);
  CZVDProjetFile f;
  std::wstring sDetail;
  EXPECT_EQ(nOuvre(f, 0, &sDetail), 25959u);
  EXPECT_NE(sDetail.find(L"majeure attendu=<2>, Version entete majeure lu=<3>"), std::wstring::npos) << sDetail;
}

TEST_F(ProjectFile, OldElementVersionsReadTheirOwnLayout) {
  // Major version 1: the part count stands at 32 whatever is stored; 0x20000
  // has no version block.
  for (uint32_t nVersion : {0x10000u, 0x20000u}) {
    std::vector<uint8_t> v = EnteteFichier();
    const std::vector<uint8_t> e = Element(0, nVersion, {{0, 2}}, {'o', 'k'}, 32, 0, nVersion == 0x10000u ? 999 : -1);
    v.insert(v.end(), e.begin(), e.end());
    Ecrit(v);
    CEltProjetFile f(kType);
    ASSERT_EQ(nOuvre(f, 0), 0u) << nVersion;
    EXPECT_STREQ(f.pszGetIdentifiantEcrivain(), L"");
    EXPECT_EQ(f.nGetTaillePartie(0), 2u);
  }
}

TEST_F(ProjectFile, PartsAndSubParts) {
  std::vector<uint8_t> vRepertoire;
  Pousse(vRepertoire, uint32_t{0});
  Pousse(vRepertoire, uint16_t{3});
  for (auto [nId, nTaille] : {std::pair{3, 1}, {5, 2}, {5, 3}}) {
    Pousse(vRepertoire, static_cast<uint16_t>(nId));
    Pousse(vRepertoire, static_cast<uint32_t>(nTaille));
  }
  std::vector<uint8_t> vDonnees = {'a', 'b', 'c'};
  vDonnees.insert(vDonnees.end(), vRepertoire.begin(), vRepertoire.end());
  vDonnees.insert(vDonnees.end(), {'x', 'y', 'y', 'z', 'z', 'z'});
  const uint32_t nTailleRepertoire = static_cast<uint32_t>(vRepertoire.size() + 6);
  std::vector<uint8_t> v = EnteteFichier();
  const std::vector<uint8_t> e = Element(
      0, 0x1A0040, {{0, 3}, {0, kPartieAbsente}, {kPartieAvecSousParties, nTailleRepertoire}, {0, 50}}, vDonnees);
  v.insert(v.end(), e.begin(), e.end());
  Ecrit(v);
  CEltProjetFile f(kType);
  ASSERT_EQ(nOuvre(f, 0), 0u);

  CZVBuffer b;
  b.SetDonnees("keep", 4);
  EXPECT_TRUE(f.LitPartie(1, b, 0, nullptr, 0));  // absent: nothing read
  EXPECT_EQ(b.nGetTaille(), 4u);

  const struct {
    int32_t nSelecteur;
    int32_t nSecours;
    const char* pszAttendu;
  } aCas[] = {{5, 0, "yy"}, {-3, 0, "yy"}, {9, 3, "x"}, {9, 0, "x"}, {3, 0, "x"}, {0, 0, "abc"}};
  for (const auto& c : aCas) {
    const uint32_t nPartie = c.nSelecteur == 0 ? 0 : 2;
    ASSERT_TRUE(f.LitPartie(nPartie, b, c.nSelecteur, nullptr, c.nSecours)) << c.nSelecteur;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(b.pGetDonnees()), b.nGetTaille()), c.pszAttendu)
        << c.nSelecteur;
  }
  uint16_t nId = 0;
  uint32_t nTaille = 0;
  f.PlacePartie(2, 0, nullptr, &nTaille, &nId, 0);  // no identifier 0: the first
  EXPECT_EQ(nId, 3);
  // The last part says 50 bytes, the file holds none of them.
  try {
    f.LitPartie(3, b, 0, nullptr, 0);
    FAIL();
  } catch (const CXError& err) {
    EXPECT_EQ(err.dwGetMessageRessource(0), 28239u);
  }
}

TEST_F(ProjectFile, AnAnalysisFileExpectsItsType) {
  {
    CEltProjetFile f(kType);
    ASSERT_TRUE(f.bOuvreAvecEnteteSimple(m_w.c_str(), false, 2, 2, 576, 0));
  }
  CZVDProjetFile f;
  EXPECT_EQ(nOuvre(f, 0), 28259u);
}

}  // namespace
