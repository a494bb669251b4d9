#include "engine/base/io/file_operations.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <set>
#include <string>

#include "base/component/component_definition.h"
#include "base/error/xerror.h"
#include "base/file/disk_file.h"
#include "base/file/path.h"
#include "base/string/xystring.h"
#include "engine/base/io/file_search.h"
#include "base/file/temp_dir_test.h"

namespace {

class OperationsTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(m_dossier.sChemin().empty()); }
  std::wstring sChemin(const char* pszNom) const { return m_dossier.wSous(pszNom); }
  void Ecrit(const char* pszNom, const std::string& s) const {
    ASSERT_TRUE(bEcritFichierComplet(s.data(), static_cast<uint32_t>(s.size()), sChemin(pszNom).c_str(), nullptr));
  }
  std::string sLit(const char* pszNom) const {
    CXYString<char> s;
    if (!bLitFichierComplet(s, sChemin(pszNom).c_str(), nullptr)) return "<absent>";
    return s.bVide() ? std::string() : std::string(s.pGetTexte(), static_cast<size_t>(s.nLongueur()));
  }
  DossierTemporaire m_dossier;
  CXError m_clErreur{&gstInfoModule};
};

TEST_F(OperationsTest, RenameRefusesAnExistingDestinationReplaceDoesNot) {
  Ecrit("a", "AAA");
  Ecrit("b", "BBB");
  EXPECT_FALSE(bRenommeFichier(sChemin("b").c_str(), sChemin("a").c_str(), &m_clErreur));
  EXPECT_EQ(m_clErreur.nGetErreurSysteme(), EEXIST);
  EXPECT_EQ(m_clErreur.dwGetMessageRessource(0), 28124u);
  uint64_t n = 0;
  ASSERT_TRUE(m_clErreur.bGetInfo(2, &n));
  EXPECT_EQ(std::wstring(reinterpret_cast<const wchar_t*>(n)), sChemin("b"));
  EXPECT_TRUE(bRemplaceFichier(sChemin("b").c_str(), sChemin("a").c_str(), &m_clErreur));
  EXPECT_EQ(sLit("b"), "AAA");
  EXPECT_EQ(sLit("a"), "<absent>");
  EXPECT_TRUE(bRenommeFichier(sChemin("c").c_str(), sChemin("b").c_str(), &m_clErreur));
  EXPECT_EQ(sLit("c"), "AAA");
}

TEST_F(OperationsTest, CopyRefusesTheSameFile) {
  const std::string sGros(3 * 1024 * 1024 + 17, 'q');
  Ecrit("src", sGros);
  int32_t nErrno = -1;
  EXPECT_TRUE(bCopieFichier(sChemin("dst").c_str(), sChemin("src").c_str(), &nErrno, &m_clErreur));
  EXPECT_EQ(sLit("dst"), sGros);
  EXPECT_FALSE(bCopieFichier(sChemin("src").c_str(), sChemin("src").c_str(), &nErrno, &m_clErreur));
  EXPECT_EQ(m_clErreur.dwGetMessageRessource(0), 28125u);
  ASSERT_EQ(symlink(m_dossier.sSous("src").c_str(), m_dossier.sSous("lien").c_str()), 0);
  EXPECT_FALSE(bCopieFichier(sChemin("lien").c_str(), sChemin("src").c_str(), &nErrno, &m_clErreur));
  EXPECT_EQ(sLit("src"), sGros);
  EXPECT_FALSE(bCopieFichier(sChemin("x").c_str(), sChemin("absent").c_str(), &nErrno, &m_clErreur));
  EXPECT_EQ(nErrno, ENOENT);
}

TEST_F(OperationsTest, InformationOfFilesAndPaths) {
  Ecrit(".cache", "12345");
  uint32_t nAttributs = 0;
  int64_t llTaille = 0;
  stDATESFICHIER st{};
  ASSERT_TRUE(bLitInfoFichier(&nAttributs, &llTaille, &st, sChemin(".cache").c_str(), nullptr, &m_clErreur));
  EXPECT_EQ(llTaille, 5);
  EXPECT_NE(nAttributs & kAttributCache, 0u);
  EXPECT_NE(nAttributs & S_IFREG, 0u);
  EXPECT_GT(st.nModification, 116444736000000000ull);
  EXPECT_TRUE(bSetDatesChemin(sChemin(".cache").c_str(), 116444736000000000ull + 10000000ull * 86400,
                              116444736000000000ull + 10000000ull * 86400 * 2));
  ASSERT_TRUE(bLitInfoFichier(nullptr, nullptr, &st, sChemin(".cache").c_str(), nullptr, nullptr));
  EXPECT_EQ(st.nModification, 116444736000000000ull + 10000000ull * 86400 * 2);
  EXPECT_EQ(llTailleFichier(sChemin(".cache").c_str(), &m_clErreur), 5);
  EXPECT_EQ(llTailleFichier(sChemin("").c_str(), &m_clErreur), -1);  // a directory
  EXPECT_EQ(llTailleFichier(sChemin("absent").c_str(), &m_clErreur), -1);
  EXPECT_FALSE(m_clErreur.bEstErreur());
  int32_t nErrno = 0;
  EXPECT_FALSE(bLitInfoFichier(&nAttributs, nullptr, nullptr, sChemin("absent").c_str(), &nErrno, &m_clErreur));
  EXPECT_EQ(nErrno, ENOENT);
  EXPECT_EQ(m_clErreur.dwGetMessageRessource(0), 28130u);
  uint64_t nTotal = 0, nLibre = 0;
  EXPECT_TRUE(bGetEspaceDisque(sChemin("").c_str(), &nTotal, &nLibre, &m_clErreur));
  EXPECT_GE(nTotal, nLibre);
  EXPECT_FALSE(bGetEspaceLibre(sChemin("absent/x").c_str(), &nLibre, &m_clErreur));
  EXPECT_EQ(m_clErreur.dwGetMessageRessource(0), 28138u);
  wchar_t sz[10];
  int32_t nLongueur = 0;
  EXPECT_FALSE(bGetCheminComplet(sz, 10, L"/abcdefghijkl", &nLongueur, &m_clErreur));
  EXPECT_EQ(nLongueur, 14);
  EXPECT_TRUE(bGetCheminComplet(sz, 10, L"/a/../b", &nLongueur, &m_clErreur));
  EXPECT_EQ(nLongueur, 3);
  EXPECT_STREQ(sz, L"/b");
}

TEST_F(OperationsTest, TemporaryFilesAreUniqueAndExist) {
  wchar_t sz1[261], sz2[261];
  const std::wstring sRep = sChemin("");
  ASSERT_TRUE(bCreeFichierTemporaireDans(sz1, sRep.c_str(), L"tmp", &m_clErreur));
  ASSERT_TRUE(bCreeFichierTemporaireDans(sz2, sRep.substr(0, sRep.size() - 1).c_str(), L"tmp", &m_clErreur));
  EXPECT_STRNE(sz1, sz2);
  EXPECT_TRUE(bEstFichier(sz1));
  EXPECT_EQ(std::wstring(sz1).rfind(sRep + L"tmp", 0), 0u);
  EXPECT_FALSE(bCreeFichierTemporaireDans(sz1, sChemin("absent").c_str(), L"p", &m_clErreur));
  EXPECT_EQ(m_clErreur.dwGetMessageRessource(0), 28134u);
  ASSERT_TRUE(bCreeFichierTemporaire(sz1, L"zv", &m_clErreur));
  EXPECT_TRUE(bSupprimeFichier(sz1, nullptr));
}

TEST_F(OperationsTest, SearchFiltersByPatternAndAttributes) {
  Ecrit("a.fic", "1");
  Ecrit("a.FIC", "2");
  Ecrit("bb.fic", "3");
  Ecrit(".c.fic", "4");
  ASSERT_TRUE(bCreeRepertoireComplet(sChemin("d.fic").c_str(), nullptr));
  stRECHERCHEFICHIER st;
  std::set<std::wstring> asNoms;
  const std::wstring sMotif = sChemin("*.fic");
  for (bool b = bRechercheFichierDebut(sMotif.c_str(), &st, 0, kAttributCache | S_IFDIR, &m_clErreur); b;
       b = bRechercheFichierSuivant(&st, &m_clErreur)) {
    asNoms.insert(st.szNom);
  }
  EXPECT_EQ(asNoms, (std::set<std::wstring>{L"a.fic", L"bb.fic"}));
  EXPECT_TRUE(bRechercheFichierDebut(sChemin("?.fic").c_str(), &st, S_IFDIR, 0, &m_clErreur));
  EXPECT_STREQ(st.szNom, L"d.fic");
  EXPECT_TRUE(bRechercheFichierFin(&st, &m_clErreur));
  EXPECT_FALSE(bRechercheFichierDebut(sChemin("absent/*").c_str(), &st, 0, 0, &m_clErreur));
  EXPECT_FALSE(m_clErreur.bEstErreur());
}

TEST(Motif, Wildcards) {
  struct Cas {
    const wchar_t* pszNom;
    const wchar_t* pszMotif;
    bool b;
  } const aCas[] = {{L"a.fic", L"*.fic", true},  {L"a.FIC", L"*.fic", false}, {L"", L"*", true},
                    {L"abc", L"a?c", true},      {L"ac", L"a?c", false},      {L"aXbXc", L"a*b*c", true},
                    {L"abcb", L"*b", true},      {L"abcd", L"*b", false},     {L"x", L"", false}};
  for (const Cas& c : aCas) EXPECT_EQ(bCorrespondMotif(c.pszNom, c.pszMotif), c.b) << c.pszNom << " " << c.pszMotif;
}

TEST(Chemins, ResolutionAndSeparators) {
  wchar_t sz[4098];
  struct Cas {
    const wchar_t* pszChemin;
    const wchar_t* pszBase;
    int32_t nMode;
    const wchar_t* pszAttendu;
  } const aCas[] = {{L"../x", L"/a/b", 2, L"/a/x"},  {L"./y", L"/a/", 0, L"/a/y"}, {L".", L"/a", 0, L"/a"},
                    {L"x", L"/a", 0, L"x"},           {L"x", L"/a", 1, L"/a/x"},   {L"/x", L"/a", 1, L"/x"},
                    {L"../../x", L"/a/b", 2, L"/x"}};
  for (const Cas& c : aCas) {
    ASSERT_TRUE(bResoutChemin(sz, c.pszChemin, c.pszBase, c.nMode)) << c.pszChemin;
    EXPECT_STREQ(sz, c.pszAttendu);
  }
  EXPECT_FALSE(bResoutChemin(sz, (L"../" + std::wstring(300, L'x')).c_str(), L"/a/b", 2));
  EXPECT_FALSE(bNomFichierValide(L"a\tb"));
  EXPECT_FALSE(bNomFichierValide(L"a:b"));
  EXPECT_TRUE(bNomFichierValide(L"été.fic"));
  wchar_t szChemin[32] = L"d\\x.y\\f.txt";
  SupprimeExtension(szChemin);
  EXPECT_STREQ(szChemin, L"d/x.y/f");
  AjouteSeparateurFin(szChemin, 32);
  EXPECT_STREQ(szChemin, L"d/x.y/f/");
  std::wcscpy(szChemin, L"/a\\//");
  SupprimeSeparateurFin(szChemin);
  EXPECT_STREQ(szChemin, L"/a");
  CXYString<wchar_t> s(L"a\\b\\");
  const CXYString<wchar_t> sPartage = s;
  NormaliseSeparateursSansFin(s);
  EXPECT_STREQ(s.pszGet(), L"a/b");
  EXPECT_STREQ(sPartage.pszGet(), L"a\\b\\");
  EXPECT_TRUE(bMemeFichier(L"", L""));
  EXPECT_FALSE(bMemeFichier(L"", L"/tmp"));
  EXPECT_TRUE(bMemeFichier(L"/tmp/", L"/tmp/../tmp"));
  EXPECT_TRUE(bMemeCheminComplet(L"/x/y/ ", false, L"\\x\\y", false));
}

}  // namespace
