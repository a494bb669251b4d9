#include "engine/base/io/path_engine.h"

#include <gtest/gtest.h>

#include <string>

#include "base/string/lien_vm_test.h"

namespace {

std::wstring sTexte(const CTamponChemin& st) { return pszTexteTamponChemin(st); }

TEST(PathEngine, BuildAPath) {
  const struct {
    const wchar_t* pszRepertoire;
    const wchar_t* pszNom;
    const wchar_t* pszExtension;
    const wchar_t* pszAttendu;
  } aCas[] = {
      {L"/tmp", L"/x", L"dat", L"/tmp/x.dat"}, {L"", L"x", L".dat", L"x.dat"},   {L"/tmp/", L"x", nullptr, L"/tmp/x"},
      {nullptr, L"/x", L"", L"/x"},              {L"c:\\d\\", L"x", L"e", L"c:\\d\\x.e"},
  };
  for (const auto& c : aCas) {
    CTamponChemin st;
    InitTamponChemin(st, L"old contents");
    ConstruitTamponChemin(st, c.pszRepertoire, c.pszNom, c.pszExtension);
    EXPECT_EQ(sTexte(st), c.pszAttendu);
  }
}

TEST(PathEngine, AppendCopyAndEmpty) {
  ASSERT_NO_FATAL_FAILURE(LieMachineVirtuelle());
  CTamponChemin st;
  InitTamponChemin(st, L"/a/b");
  AjouteTexteTamponChemin(st, pszTexteTamponChemin(st) + 2, -1);  // a text inside the buffer
  EXPECT_EQ(sTexte(st), L"/a/b/b");
  AjouteSeparateurFinalTamponChemin(st);
  AjouteSeparateurFinalTamponChemin(st);
  EXPECT_EQ(sTexte(st), L"/a/b/b/");
  // Long paths live in the string: the copy shares it.
  const std::wstring sLong(300, L'x');
  AjouteTexteTamponChemin(st, sLong.c_str(), -1);
  CTamponChemin stCopie;
  CopieTamponChemin(stCopie, st);
  EXPECT_EQ(sTexte(stCopie), sTexte(st));
  EXPECT_EQ(pszTexteTamponChemin(stCopie), pszTexteTamponChemin(st));
  EXPECT_STREQ(pszNomFichierTamponChemin(stCopie), sLong.c_str());
  CopieTamponChemin(stCopie, stCopie);
  EXPECT_EQ(nLongueurTamponChemin(stCopie), 7 + 300);
  VideTamponChemin(st);
  EXPECT_EQ(sTexte(st), L"");
  EXPECT_EQ(nLongueurTamponChemin(stCopie), 7 + 300);
}

TEST(PathEngine, SplitAPath) {
  const struct {
    const wchar_t* pszChemin;
    const wchar_t *pszRepertoire, *pszNom, *pszExtension;
  } aCas[] = {
      {L"C:\\dir\\file.tar.gz", L"C:/dir/", L"file.tar", L".gz"},
      {L"name", L"", L"name", L""},
      {L"/x", L"/", L"x", L""},
      {L"d.v/file", L"d.v/", L"file", L""},
      {L".profile", L"", L"", L".profile"},
  };
  for (const auto& c : aCas) {
    wchar_t szR[kTailleSortieSepareChemin], szN[kTailleSortieSepareChemin], szE[kTailleSortieSepareChemin];
    vSepareCheminNomExtension(c.pszChemin, szR, szN, szE);
    EXPECT_STREQ(szR, c.pszRepertoire) << c.pszChemin;
    EXPECT_STREQ(szN, c.pszNom) << c.pszChemin;
    EXPECT_STREQ(szE, c.pszExtension) << c.pszChemin;
  }
  const std::wstring sTropLong(261, L'a');
  wchar_t szN[kTailleSortieSepareChemin] = L"x";
  vSepareCheminNomExtension(sTropLong.c_str(), nullptr, szN, nullptr);
  EXPECT_STREQ(szN, L"");
}

}  // namespace
