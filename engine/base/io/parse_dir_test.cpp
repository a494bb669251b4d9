#include "engine/base/io/parse_dir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "base/error/xerror.h"


namespace {

std::wstring W(const std::string& s) { return std::wstring(s.begin(), s.end()); }
std::string A(const std::wstring& s) { return std::string(s.begin(), s.end()); }

class Parcours : public ::testing::Test {
 protected:
  void Fichier(const std::string& s) { std::ofstream(sRacine + s) << "x"; }
  void Dossier(const std::string& s) { mkdir((sRacine + s).c_str(), 0755); }

  std::vector<std::string> Tout(CParseDir& p, const std::wstring& sRacineW, const wchar_t* pszMotif, bool bRecursif,
                                bool bDossiers = false) {
    std::vector<std::string> v;
    wchar_t sz[4096];
    for (bool b = p.bDebutParcours(sRacineW.c_str(), pszMotif, bRecursif, sz, 4096, bDossiers); b;
         b = p.bParcoursSuivant(sz, 4096)) {
      v.push_back(A(sz));
    }
    EXPECT_STREQ(sz, L"");
    return v;
  }

  // The tree's root, with its final separator; removed with the fixture.
  std::string sRacine = [] {
    char sz[] = "/tmp/zv_parcours_XXXXXX";
    return std::string(mkdtemp(sz)) + "/";
  }();

  ~Parcours() override { (void)std::system(("rm -rf '" + sRacine + "'").c_str()); }
};

TEST_F(Parcours, DepthFirstOrder) {
  Dossier("a");
  Dossier("a/b");
  Dossier("c");
  Fichier("r.zvd");
  Fichier("a/a.zvd");
  Fichier("a/b/b.zvd");
  Fichier("c/c.zvd");
  Fichier("c/other.txt");
  CParseDir p;
  std::vector<std::string> v = Tout(p, W(sRacine), L"*.zvd", true);
  ASSERT_EQ(v.size(), 4u);
  const auto nPos = [&](const std::string& s) { return std::find(v.begin(), v.end(), sRacine + s) - v.begin(); };
  EXPECT_EQ(nPos("r.zvd"), 0);
  EXPECT_LT(nPos("a/a.zvd"), nPos("a/b/b.zvd"));
  // a/b lies wholly before or wholly after c, by the listing order of a and c.
  EXPECT_TRUE(nPos("a/b/b.zvd") < nPos("c/c.zvd") || nPos("c/c.zvd") < nPos("a/a.zvd"));
  EXPECT_EQ(Tout(p, W(sRacine), L"*.zvd", false), std::vector<std::string>{sRacine + "r.zvd"});
  // With or without the final separator, the same paths.
  std::string sSans = sRacine;
  sSans.pop_back();
  std::vector<std::string> w = Tout(p, W(sSans), L"*.zvd", true);
  EXPECT_EQ(w, v);
}

TEST_F(Parcours, DirectoriesOnlyWhenAsked) {
  Dossier("x.zvd");
  Fichier("x.zvd/in.zvd");
  CParseDir p;
  EXPECT_EQ(Tout(p, W(sRacine), L"*.zvd", false), std::vector<std::string>{});
  EXPECT_EQ(Tout(p, W(sRacine), L"*.zvd", false, true), std::vector<std::string>{sRacine + "x.zvd"});
  EXPECT_EQ(Tout(p, W(sRacine), L"*.zvd", true), std::vector<std::string>{sRacine + "x.zvd/in.zvd"});
}

TEST_F(Parcours, CapacityMissingRootAndCurrentDirectory) {
  Fichier("long_name.zvd");
  CParseDir p;
  wchar_t sz[10];
  ASSERT_TRUE(p.bDebutParcours(W(sRacine).c_str(), L"*.zvd", false, sz, 10, false));
  EXPECT_EQ(std::wstring(sz), W(sRacine).substr(0, 9));
  EXPECT_FALSE(p.bDebutParcours(W(sRacine + "missing").c_str(), L"*", true, sz, 10, false));
  EXPECT_STREQ(sz, L"");

  char szCourant[4096];
  ASSERT_NE(getcwd(szCourant, sizeof szCourant), nullptr);
  ASSERT_EQ(chdir(sRacine.c_str()), 0);
  std::vector<std::string> v = Tout(p, L"", L"*.zvd", false);
  ASSERT_EQ(chdir(szCourant), 0);
  EXPECT_EQ(v, std::vector<std::string>{"long_name.zvd"});
}

TEST_F(Parcours, CallbackSeesEveryDirectoryEntered) {
  Dossier("a");
  Dossier("a/b");
  std::vector<std::string> vVus;
  CParseDir p;
  p.SetRappelRepertoire([](const wchar_t* psz, void* pDonnees) {
    static_cast<std::vector<std::string>*>(pDonnees)->push_back(A(psz));
  }, &vVus);
  Tout(p, W(sRacine), L"*", true);
  std::string sSans = sRacine;
  sSans.pop_back();
  EXPECT_EQ(vVus, (std::vector<std::string>{sSans, sRacine + "a", sRacine + "a/b"}));
}

TEST_F(Parcours, SymbolicLinkLoopsEndAndLinksOutAreNotFollowed) {
  Dossier("d");
  Fichier("d/f.zvd");
  ASSERT_EQ(symlink(sRacine.c_str(), (sRacine + "d/loop").c_str()), 0);
  ASSERT_EQ(symlink("/usr", (sRacine + "out").c_str()), 0);
  CParseDir p;
  EXPECT_EQ(Tout(p, W(sRacine), L"*.zvd", true), std::vector<std::string>{sRacine + "d/f.zvd"});
}

TEST_F(Parcours, GeneratedTreeVisitedOnceAcrossCallsAndWalkers) {
  std::mt19937 gen(12345);
  std::set<std::string> attendus;
  std::vector<std::string> vDossiers{""};
  for (int i = 0; i < 60; ++i) {
    const std::string sParent = vDossiers[gen() % vDossiers.size()];
    const std::string sNom = sParent + "d" + std::to_string(i) + "/";
    Dossier(sNom);
    vDossiers.push_back(sNom);
  }
  for (int i = 0; i < 400; ++i) {
    const std::string sNom = vDossiers[gen() % vDossiers.size()] + "f" + std::to_string(i) + (i % 3 ? ".zvd" : ".x");
    Fichier(sNom);
    if (i % 3) attendus.insert(sRacine + sNom);
  }
  // Two walks interleaved, each resumed call by call, as session contexts do.
  CParseDir a;
  CParseDir b;
  std::multiset<std::string> vusA;
  std::multiset<std::string> vusB;
  wchar_t sz[4096];
  bool bA = a.bDebutParcours(W(sRacine).c_str(), L"*.zvd", true, sz, 4096, false);
  if (bA) vusA.insert(A(sz));
  bool bB = b.bDebutParcours(W(sRacine).c_str(), L"*.zvd", true, sz, 4096, false);
  if (bB) vusB.insert(A(sz));
  while (bA || bB) {
    if (bA && (bA = a.bParcoursSuivant(sz, 4096))) vusA.insert(A(sz));
    if (bB && (bB = b.bParcoursSuivant(sz, 4096))) vusB.insert(A(sz));
  }
  EXPECT_EQ(std::set<std::string>(vusA.begin(), vusA.end()), attendus);
  EXPECT_EQ(vusA.size(), attendus.size());
  EXPECT_EQ(vusB, vusA);
}

TEST_F(Parcours, PathsLongerThan260CharactersAreNotCut) {
  std::string sDossier;
  for (int i = 0; i < 8; ++i) {
    sDossier += std::string(40, static_cast<char>('a' + i)) + "/";
    Dossier(sDossier);
  }
  Fichier(sDossier + "deep.zvd");
  CParseDir p;
  EXPECT_EQ(Tout(p, W(sRacine), L"*.zvd", true), std::vector<std::string>{sRacine + sDossier + "deep.zvd"});
}

TEST_F(Parcours, EndingEarlyAndStartingAgain) {
  Dossier("a");
  Fichier("a/1");
  Fichier("a/2");
  CParseDir p;
  wchar_t sz[4096];
  ASSERT_TRUE(p.bDebutParcours(W(sRacine).c_str(), L"*", true, sz, 4096, false));
  p.FinParcours();
  EXPECT_FALSE(p.bParcoursSuivant(sz, 4096));
  EXPECT_EQ(Tout(p, W(sRacine), L"?", true).size(), 2u);
}

TEST_F(Parcours, UnreadableDirectoryThrowsTheEngineError) {
  Fichier("plain");
  CParseDir p;
  wchar_t sz[64];
  try {
    p.bDebutParcours(W(sRacine + "plain").c_str(), L"*", true, sz, 64, false);
    FAIL() << "no error";
  } catch (const CXError& cl) {
    ASSERT_EQ(cl.nGetNbMessageRessource(), 1);
    EXPECT_EQ(cl.dwGetMessageRessource(0), 28135u);
    EXPECT_NE(std::wstring(cl.pszGetDetail()).find(L"=46.1"), std::wstring::npos);
  }
}

TEST(FileSearch, PatternMatching) {
  struct Cas {
    const wchar_t* pszNom;
    const wchar_t* pszMotif;
    bool bAttendu;
  };
  const Cas aCas[] = {{L"a.fic", L"*.fic", true}, {L"a.FIC", L"*.fic", false}, {L"abc", L"a?c", true},
                      {L"ac", L"a?c", false},     {L"", L"*", true},            {L"abcbc", L"*bc", true},
                      {L"abcbd", L"*bc", false},  {L"x", L"", false},           {L"aXbXc", L"a*b*c", true}};
  for (const Cas& c : aCas) EXPECT_EQ(bCorrespondMotif(c.pszNom, c.pszMotif), c.bAttendu) << c.pszNom << c.pszMotif;
}

}  // namespace
