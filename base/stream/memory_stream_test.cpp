#include "base/stream/memory_stream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/component/component_records.h"

stINFOMODULE gstInfoModule = {.nModule = 97, .pszNomFichier = L"stream_tests"};

namespace {

// An open stream over a copy of the given bytes (owned, so it can grow).
struct FluxMemoire {
  CMemoryStream* p = new CMemoryStream;
  explicit FluxMemoire(const void* pDonnees = nullptr, size_t n = 0) {
    p->nAddRef();
    EXPECT_TRUE(p->vbOuvre(L"m", kAccesLectureEcriture, kVerrouAucun, kCreationVide, 0, nullptr));
    if (n > 0) {
      EXPECT_TRUE(p->vbEcrit(pDonnees, static_cast<uint32_t>(n), nullptr));
    }
    p->vbPositionne(0, kOrigineDebut);
  }
  explicit FluxMemoire(const std::wstring& s) : FluxMemoire(s.data(), s.size() * sizeof(wchar_t)) {}
  ~FluxMemoire() { p->vnRelease(); }
  CMemoryStream* operator->() { return p; }
};

TEST(MemoryStream, ReadsPastTheEndOnlyWithACount) {
  FluxMemoire f("0123456789", 10);
  ASSERT_TRUE(f->vbPositionne(6, kOrigineDebut));
  char a[10] = {};
  EXPECT_FALSE(f->vbLit(a, 10, nullptr));
  EXPECT_EQ(f->vllGetPosition(), 6);
  uint32_t n = 0;
  EXPECT_TRUE(f->vbLit(a, 10, &n));
  EXPECT_EQ(n, 4u);
  EXPECT_EQ(std::string(a, 4), "6789");
  EXPECT_EQ(f->vllGetPosition(), 10);
}

TEST(MemoryStream, PositionsFromEveryOrigin) {
  FluxMemoire f("0123456789", 10);
  struct Cas {
    int64_t llOffset;
    int32_t nOrigine;
    bool bOk;
    int64_t llPosition;
  } const aCas[] = {{3, kOrigineFin, true, 7},   {-3, kOrigineFin, true, 7}, {2, kOrigineCourant, true, 9},
                    {11, kOrigineDebut, false, 9}, {-1, kOrigineDebut, false, 9}, {4, 9, true, 0}};
  for (const Cas& c : aCas) {
    EXPECT_EQ(f->vbPositionne(c.llOffset, c.nOrigine), c.bOk) << c.llOffset << "," << c.nOrigine;
    EXPECT_EQ(f->vllGetPosition(), c.llPosition) << c.llOffset << "," << c.nOrigine;
  }
  f->SetExtensionParPosition(true);
  EXPECT_TRUE(f->vbPositionne(20, kOrigineDebut));
  EXPECT_EQ(f->vllGetTaille(), 20);
}

TEST(MemoryStream, AttachedBlockNeverGrows) {
  char aBloc[8] = {};
  auto* p = new CMemoryStream;
  p->nAddRef();
  ASSERT_TRUE(p->vbAttacheTampon(aBloc, sizeof(aBloc)));
  EXPECT_FALSE(p->vbOuvre(nullptr, 3, kVerrouAucun, kCreationExistant, 0, nullptr));
  ASSERT_TRUE(p->vbOuvre(nullptr, kAccesEcriture, kVerrouAucun, kCreationExistant, 0, nullptr));
  ASSERT_TRUE(p->vbPositionne(5, kOrigineDebut));
  EXPECT_FALSE(p->vbEcrit("abcdef", 6, nullptr));
  EXPECT_EQ(p->vllGetPosition(), 5);
  uint32_t n = 0;
  EXPECT_TRUE(p->vbEcrit("abcdef", 6, &n));
  EXPECT_EQ(n, 3u);
  EXPECT_EQ(std::string(aBloc + 5, 3), "abc");
  char c;
  EXPECT_FALSE(p->vbLit(&c, 1, &n));  // write only
  EXPECT_EQ(p->vnGetAcces(), kAccesEcriture);
  p->vFerme();
  EXPECT_FALSE(p->vbEcrit("x", 1, nullptr));
  p->vnRelease();
}

TEST(MemoryStream, ResizeKeepsThePositionAndRefusesBadModes) {
  FluxMemoire f("0123456789", 10);
  ASSERT_TRUE(f->vbPositionne(4, kOrigineDebut));
  EXPECT_TRUE(f->vbSetTaille(100, 1));
  EXPECT_EQ(f->vllGetTaille(), 110);
  EXPECT_EQ(f->vllGetPosition(), 4);
  EXPECT_FALSE(f->vbSetTaille(1, 2));
  EXPECT_FALSE(f->vbSetTaille(-200, 1));
  EXPECT_EQ(f->vllGetTaille(), 110);
}

TEST(MemoryStream, LineReaderSplitsOnEveryLineEnd) {
  struct Cas {
    std::wstring sDonnees;
    uint32_t dwOptions;
    std::vector<std::wstring> asLignes;
  } const aCas[] = {
      {L"ab\r\ncd", 0, {L"ab", L"cd"}},
      {L"a\rb\r\n", kLigneCRLFSeul, {L"a\rb"}},
      {L"a\nb\rc", 0, {L"a", L"b", L"c"}},
      {L"x\r", 0, {L"x"}},
      // A CR closing a full block meets its LF at the start of the next one.
      {std::wstring(79, 'a') + L"\r\nz", 0, {std::wstring(79, 'a'), L"z"}},
      {std::wstring(79, 'a') + L"\r\nz", kLigneCRLFSeul, {std::wstring(79, 'a'), L"z"}},
      // A last line without line end whose length fills whole blocks.
      {std::wstring(160, 'q'), 0, {std::wstring(160, 'q')}},
      {std::wstring(80, 'q') + L"\r", 0, {std::wstring(80, 'q')}},
  };
  for (const Cas& c : aCas) {
    FluxMemoire f(c.sDonnees);
    wchar_t sz[300];
    for (const std::wstring& s : c.asLignes) {
      int32_t bTronque = 7;
      ASSERT_TRUE(f->vbLitLigneW(sz, 300, &bTronque, c.dwOptions)) << c.sDonnees.size();
      EXPECT_EQ(std::wstring(sz), s);
      EXPECT_EQ(bTronque, 0);
    }
    EXPECT_FALSE(f->vbLitLigneW(sz, 300, nullptr, c.dwOptions)) << c.sDonnees.size();
  }
}

TEST(MemoryStream, LongLineIsTruncatedAndContinued) {
  std::string s;
  for (int i = 0; i < 100; ++i) s += static_cast<char>('A' + i % 26);
  s += "\nfin";
  FluxMemoire f(s.data(), s.size());
  char sz[10];
  int32_t bTronque = 0;
  ASSERT_TRUE(f->vbLitLigneA(sz, 10, &bTronque, 0));
  EXPECT_STREQ(sz, "ABCDEFGHI");
  EXPECT_EQ(bTronque, 1);
  EXPECT_EQ(f->vllGetPosition(), 9);
  char szLong[200];
  ASSERT_TRUE(f->vbLitLigneA(szLong, 200, &bTronque, 0));
  EXPECT_EQ(std::string(szLong), s.substr(9, 91));
  ASSERT_TRUE(f->vbLitLigneA(szLong, 200, &bTronque, 0));
  EXPECT_STREQ(szLong, "fin");
}

TEST(MemoryStream, FormattedWritesAreNotCut) {
  FluxMemoire f;
  const std::string sLong(3000, 'x');
  ASSERT_TRUE(f->vbEcritFormateA("%s|%d", sLong.c_str(), 42));
  EXPECT_EQ(f->vllGetTaille(), 3003);
  ASSERT_TRUE(f->vbEcritFormateW(L"%s", std::wstring(2000, L'é').c_str()));
  EXPECT_EQ(f->vllGetTaille(), 3003 + 2000 * 4);
  ASSERT_TRUE(f->vbEcritFormateA("%s", ""));
  EXPECT_EQ(f->vllGetTaille(), 3003 + 2000 * 4);
}

TEST(MemoryStream, CopyStopsAtTheEndAndGivesBackTheExcess) {
  std::string s(1300, 0);
  for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<char>(i * 7);
  FluxMemoire src(s.data(), s.size());
  FluxMemoire dst;
  ASSERT_TRUE(src->vbPositionne(100, kOrigineDebut));
  ASSERT_TRUE(src->vbCopieVers(dst.p, 700));
  EXPECT_EQ(src->vllGetPosition(), 800);
  ASSERT_TRUE(src->vbCopieVers(dst.p, -1));
  ASSERT_EQ(dst->vllGetTaille(), 1200);
  EXPECT_EQ(std::memcmp(dst->vpGetTampon(), s.data() + 100, 1200), 0);
}

class Fournisseur : public IFournisseurBloc {
 public:
  bool bAlloue(uint64_t n) override {
    m_s.resize(n);
    return true;
  }
  void* pGetDonnees() override { return m_s.data(); }
  uint64_t nGetTaille() override { return m_s.size(); }
  std::string m_s;
};

TEST(MemoryStream, InterfaceMappingCopiesAndRestoresThePosition) {
  // CIStreamBuffer maps in place; the interface's body (reached here through
  // the base class) reads the zone into the provider's block.
  const CXYString<char> sOctets("abcdefghij");
  auto* p = new CIStreamBuffer(sOctets);
  p->nAddRef();
  ASSERT_TRUE(p->vbOuvre(nullptr, kAccesLecture, kVerrouAucun, kCreationExistant, 0, nullptr));
  ASSERT_TRUE(p->vbPositionne(1, kOrigineDebut));
  Fournisseur f;
  const stZONE st = p->IXStream::vMappeZone(3, 4, &f);
  ASSERT_NE(st.pDonnees, nullptr);
  EXPECT_EQ(std::string(static_cast<const char*>(st.pDonnees), 4), "defg");
  EXPECT_EQ(p->vllGetPosition(), 1);
  f.m_s.clear();
  EXPECT_EQ(p->IXStream::vMappeZone(8, 4, &f).pDonnees, nullptr);  // only 2 bytes there
  EXPECT_TRUE(f.m_s.empty());                                      // and nothing allocated for them
  const stZONE stDirect = p->vMappeZone(3, 4, nullptr);
  EXPECT_EQ(stDirect.pDonnees, sOctets.pGetTexte() + 3);
  p->vnRelease();
}

TEST(IStreamBuffer, WritingLeavesOtherHoldersAlone) {
  const CXYString<char> sOctets("abcdef");
  auto* p = new CIStreamBuffer(sOctets);
  p->nAddRef();
  ASSERT_TRUE(p->vbOuvre(nullptr, kAccesLectureEcriture, kVerrouAucun, kCreationExistant, 0, nullptr));
  ASSERT_TRUE(p->vbEcrit("XY", 2, nullptr));
  EXPECT_STREQ(sOctets.pszGet(), "abcdef");
  EXPECT_STREQ(p->sGetOctets().pszGet(), "XYcdef");
  ASSERT_TRUE(p->vbOuvre(nullptr, kAccesEcriture, kVerrouAucun, kCreationVide, 0, nullptr));
  ASSERT_TRUE(p->vbEcrit("hello", 5, nullptr));
  EXPECT_EQ(std::string(p->sGetOctets().pGetTexte(), 5), "hello");
  p->vnRelease();
}

}  // namespace
