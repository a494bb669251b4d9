#include "base/file/path.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "base/file/path_buffer.h"

namespace {

// Runs the body in another current directory and home, then restores both.
class CheminTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char sz[4096];
    ASSERT_NE(getcwd(sz, sizeof(sz)), nullptr);
    m_sAvant = sz;
    const char* pszMaison = std::getenv("HOME");
    m_sMaison = pszMaison != nullptr ? pszMaison : "";
    ASSERT_EQ(chdir("/tmp"), 0);
    setenv("HOME", "/home/u", 1);
  }
  void TearDown() override {
    ASSERT_EQ(chdir(m_sAvant.c_str()), 0);
    setenv("HOME", m_sMaison.c_str(), 1);
  }
  std::string m_sAvant;
  std::string m_sMaison;
};

std::wstring sComplet(const wchar_t* psz) {
  wchar_t sz[600];
  const int32_t n = nCheminComplet(psz, 600, sz);
  return n > 0 && n < 600 ? std::wstring(sz, static_cast<size_t>(n)) : L"<" + std::to_wstring(n) + L">";
}

TEST_F(CheminTest, FullPathExpandsHomeAndNormalises) {
  struct Cas {
    const wchar_t* pszChemin;
    const wchar_t* pszAttendu;
  } const aCas[] = {
      {L"~/x", L"/home/u/x"},       {L"./a/../b", L"/tmp/b"},         {L"/../x", L"/x"},
      {L"a\\b", L"/tmp/a/b"},       {L"/a/b/../c", L"/a/c"},          {L"/a/./b/./c", L"/a/b/c"},
      {L"/a/./../b", L"/b"},        {L"/a/b/../../../c", L"/c"},
  };
  for (const Cas& c : aCas) EXPECT_EQ(sComplet(c.pszChemin), c.pszAttendu) << c.pszChemin;
  EXPECT_EQ(sComplet(L""), L"<0>");
  wchar_t sz[5] = {L'z', 0};
  EXPECT_EQ(nCheminComplet(L"/abcdef", 5, sz), 8);
  EXPECT_EQ(sz[0], L'z');
}

TEST(Chemin, NamePartsAndBuiltPaths) {
  EXPECT_STREQ(pszNomFichierDansChemin(L"C:dir\\x.txt"), L"x.txt");
  EXPECT_STREQ(pszNomFichierDansChemin(L"x"), L"x");
  EXPECT_STREQ(pszExtensionDansChemin(L"/a.b/c"), L"");
  EXPECT_STREQ(pszExtensionDansChemin(L"/a.b/c.tar.gz"), L".gz");
  wchar_t sz[261];
  ConstruitCheminFichier(sz, L"/d", L"n", L"ext");
  EXPECT_STREQ(sz, L"/d/n.ext");
  ConstruitCheminFichier(sz, L"/d/", L"n", L".e");
  EXPECT_STREQ(sz, L"/d/n.e");
  ConstruitCheminFichier(sz, std::wstring(255, L'a').c_str(), L"nom", L"e");
  EXPECT_STREQ(sz, L"");
  EXPECT_TRUE(bMemeChemin(L"a\\b  ", L"a/b"));
  EXPECT_FALSE(bMemeChemin(L"a/B", L"a/b"));
}

std::wstring sTexte(const CTamponChemin& st) { return pszTexteTamponChemin(st); }

TEST(TamponChemin, InlineUpTo260CharactersLongBeyond) {
  CTamponChemin st;
  InitTamponChemin(st, std::wstring(260, L'a').c_str());
  EXPECT_EQ(st.sLong.pGetTexte(), nullptr);
  InitTamponChemin(st, std::wstring(261, L'a').c_str());
  EXPECT_NE(st.sLong.pGetTexte(), nullptr);
  EXPECT_EQ(st.szTexte[0], 0);
  EXPECT_EQ(nLongueurTamponChemin(st), 261);
  // Growing past the inline limit moves the text into the long form.
  InitTamponChemin(st, std::wstring(250, L'b').c_str());
  AjouteTamponChemin(st, std::wstring(20, L'c').c_str(), -1);
  EXPECT_EQ(sTexte(st), std::wstring(250, L'b') + L"/" + std::wstring(20, L'c'));
}

TEST(TamponChemin, AppendInsertsOneSeparator) {
  struct Cas {
    const wchar_t* pszChemin;
    const wchar_t* pszAjout;
    const wchar_t* pszAttendu;
  } const aCas[] = {{L"/usr", L"lib", L"/usr/lib"}, {L"/usr/", L"lib", L"/usr/lib"},
                    {L"", L"lib", L"lib"},         {L"/usr", L"/lib", L"/usr/lib"}};
  for (const Cas& c : aCas) {
    CTamponChemin st;
    InitTamponChemin(st, c.pszChemin);
    AjouteTamponChemin(st, c.pszAjout, -1);
    EXPECT_EQ(sTexte(st), c.pszAttendu);
  }
  CTamponChemin st;
  InitTamponChemin(st, L"/a/b");
  AjouteTamponChemin(st, pszTexteTamponChemin(st) + 3, -1);
  EXPECT_EQ(sTexte(st), L"/a/b/b");
}

TEST(TamponChemin, ChangesTheExtension) {
  struct Cas {
    const wchar_t* pszChemin;
    const wchar_t* pszExtension;
    const wchar_t* pszAttendu;
  } const aCas[] = {{L"x.txt", L"doc", L"x.doc"}, {L"x.txt", L".doc", L"x.doc"}, {L"x", L"doc", L"x.doc"},
                    {L"x.txt", L"", L"x"},        {L"x.txt", nullptr, L"x"},     {L"dir.d/x", L"c", L"dir.d/x.c"}};
  for (const Cas& c : aCas) {
    CTamponChemin st;
    InitTamponChemin(st, c.pszChemin);
    ChangeExtensionTamponChemin(st, c.pszExtension);
    EXPECT_EQ(sTexte(st), c.pszAttendu) << c.pszChemin;
  }
}

TEST(TamponChemin, GoesUpAndResolvesRelativePaths) {
  struct Cas {
    const wchar_t* pszChemin;
    bool bAttendu;
    const wchar_t* pszAttendu;
  } const aCas[] = {{L"/a/b/", true, L"/a/"}, {L"C:", false, L""}, {L"/", false, L""}, {L"\\\\x", false, L""}};
  for (const Cas& c : aCas) {
    CTamponChemin st;
    InitTamponChemin(st, c.pszChemin);
    EXPECT_EQ(bRemonteRepertoireTamponChemin(st), c.bAttendu) << c.pszChemin;
    EXPECT_EQ(sTexte(st), c.pszAttendu) << c.pszChemin;
  }
  struct CasRelatif {
    const wchar_t* pszChemin;
    const wchar_t* pszBase;
    const wchar_t* pszAttendu;
  } const aRelatifs[] = {{L"../../x", L"/a/b/c", L"/a/x"}, {L"./y", L"/a", L"/a/y"},
                         {L".", L"/base", L"/base"},       {L"/z", L"/a", L"/z"}, {L"q\\r", L"/a", L"/a/q/r"}};
  for (const CasRelatif& c : aRelatifs) {
    CTamponChemin st;
    InitTamponChemin(st, c.pszChemin);
    ResoutRelatifTamponChemin(st, c.pszBase);
    EXPECT_EQ(sTexte(st), c.pszAttendu) << c.pszChemin;
  }
  CTamponChemin st;
  InitTamponChemin(st, L"/d/f.txt");
  GardeNomFichierTamponChemin(st);
  EXPECT_EQ(sTexte(st), L"f.txt");
}

TEST(TamponChemin, NormalisesIntoTheLongFormWhenNeeded) {
  CTamponChemin st;
  const std::wstring sLong = L"/" + std::wstring(299, L'n');
  EXPECT_EQ(nNormaliseTamponChemin(st, sLong.c_str(), false), 300);
  EXPECT_NE(st.sLong.pGetTexte(), nullptr);
  EXPECT_EQ(sTexte(st), sLong);
  EXPECT_TRUE(bAffecteTamponCheminNormalise(st, L"/a/../b", true));
  EXPECT_EQ(sTexte(st), L"/b");
  EXPECT_FALSE(bAffecteTamponCheminNormalise(st, L"", true));
  EXPECT_EQ(sTexte(st), L"/b");
}

}  // namespace
