#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "archive/outils/boite_message.h"
#include "archive/outils/chemins.h"
#include "archive/outils/map_str_buffer.h"

namespace {

TEST(MapStrBuffer, AssignFindRemoveAndIterate) {
  CMapStrBuffer clTable(sizeof(int64_t), 43);
  int64_t n = 0;
  EXPECT_FALSE(clTable.bCherche(L"a", &n));
  for (int64_t i = 0; i < 100; ++i) {
    const std::wstring sCle = L"archive" + std::to_wstring(i);
    clTable.vAffecte(sCle.c_str(), &i);
  }
  EXPECT_EQ(clTable.nNombre(), 100);
  n = -1;
  ASSERT_TRUE(clTable.bCherche(L"archive57", &n));
  EXPECT_EQ(n, 57);
  const int64_t nNouveau = 570;
  clTable.vAffecte(L"archive57", &nNouveau);  // overwrites
  EXPECT_EQ(clTable.nNombre(), 100);
  ASSERT_TRUE(clTable.bCherche(L"archive57", &n));
  EXPECT_EQ(n, 570);
  n = 9;
  EXPECT_FALSE(clTable.bCherche(L"ARCHIVE57", &n));  // keys are case-sensitive
  EXPECT_EQ(n, 0);  // the out block is cleared
  clTable.bCherche(L"archive57", nullptr);
  clTable.pSupprimeCourant();
  EXPECT_FALSE(clTable.bCherche(L"archive57", &n));
  EXPECT_EQ(clTable.nNombre(), 99);

  int nVus = 0;
  for (void* p = clTable.pPremier(); p != nullptr; p = clTable.pSuivant()) ++nVus;
  EXPECT_EQ(nVus, 99);
  // Removing everything through the current entry.
  clTable.pPremier();
  while (clTable.nNombre() > 0) clTable.pSupprimeCourant();
  EXPECT_EQ(clTable.pPremier(), nullptr);
  EXPECT_EQ(clTable.pSupprimeCourant(), nullptr);
}

TEST(MapStrBuffer, HashIsTheSumOfTheCharacters) {
  CMapStrBuffer clTable(4, 43);
  EXPECT_EQ(clTable.nHashCle(L"ab"), (97u + 98u) % 43u);
  EXPECT_EQ(clTable.nHashCle(L""), 0u);
}

TEST(Chemins, Separators) {
  std::wstring s = L"a\\b\\";
  vVersSlashSansFinal(s);
  EXPECT_EQ(s, L"a/b");
  s = L"a\\b";
  vVersSlashFinal(s);
  EXPECT_EQ(s, L"a/b/");
  s = L"";
  vVersSlashFinal(s);
  EXPECT_EQ(s, L"");
  s = L"a/b/c";
  EXPECT_STREQ(pszVersAntislash(s), L"a\\b\\c");
}

TEST(Chemins, RootsAndDirectories) {
  EXPECT_STREQ(pRacine(L"//srv/share/dir/f"), L"/dir/f");
  EXPECT_STREQ(pRacine(L"\\\\srv\\share"), L"");
  EXPECT_STREQ(pRacine(L"C:x"), L"x");
  EXPECT_STREQ(pRacine(L"dir/f"), L"dir/f");
  EXPECT_EQ(pRacine(nullptr), nullptr);
  EXPECT_TRUE(bDansRepertoire(L"a/b", L"A/B/c"));
  EXPECT_FALSE(bDansRepertoire(L"a/b", L"a/bc"));
  EXPECT_FALSE(bDansRepertoire(L"a/b", L"a/b"));
  EXPECT_TRUE(bDansRepertoire(L"a/b", L"a/b\\c"));

  const stPARTIESCHEMIN st = stDecoupeChemin(L"C:/dir/sub/name.tar.gz");
  EXPECT_EQ(st.sRacine, L"C:");
  EXPECT_EQ(st.sRepertoire, L"/dir/sub/");
  EXPECT_EQ(st.sNom, L"name.tar");
  EXPECT_EQ(st.sExtension, L".gz");
  const stPARTIESCHEMIN stSansExtension = stDecoupeChemin(L"name");
  EXPECT_EQ(stSansExtension.sNom, L"name");
  EXPECT_EQ(stSansExtension.sExtension, L"");
}

std::wstring sLarge(const std::string& s) { return std::wstring(s.begin(), s.end()); }

std::string sLit(const std::string& sChemin) {
  std::ifstream f(sChemin, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

TEST(Chemins, AppendingAFileAndDeletingIt) {
  const std::string sCible = ::testing::TempDir() + "cible.bin";
  const std::string sSource = ::testing::TempDir() + "source.bin";
  std::ofstream(sCible, std::ios::binary) << "debut-";
  std::string sGros(65536 * 2 + 17, 'x');
  std::ofstream(sSource, std::ios::binary) << sGros;
  ASSERT_TRUE(bAjouteFichierA(sLarge(sCible).c_str(), sLarge(sSource).c_str()));
  EXPECT_EQ(sLit(sCible), "debut-" + sGros);
  EXPECT_FALSE(bAjouteFichierA(sLarge(sCible).c_str(), L"/nonexistent/source"));
  EXPECT_EQ(sLit(sCible).size(), 6 + sGros.size());

  std::wstring sAntislash = sLarge(sSource);
  EXPECT_TRUE(bEffaceFichier(sAntislash.c_str()));
  EXPECT_FALSE(bEffaceFichier(sAntislash.c_str()));
  std::wstring sCourant;
  EXPECT_TRUE(bRepertoireCourant(sCourant, nullptr));
  EXPECT_FALSE(sCourant.empty());
}

TEST(Chemins, CopyingAFileOrARangeOfIt) {
  const std::string sSource = ::testing::TempDir() + "copie_source.bin";
  const std::string sCible = ::testing::TempDir() + "copie_cible.bin";
  std::string sContenu;
  for (int i = 0; i < 200000; ++i) sContenu += static_cast<char>('a' + i % 26);
  std::ofstream(sSource, std::ios::binary) << sContenu;
  std::wstring sSourceAntislash = sLarge(sSource);
  for (wchar_t& c : sSourceAntislash) c = c == L'/' ? L'\\' : c;
  ASSERT_TRUE(bCopieFichierVers(sLarge(sCible).c_str(), sSourceAntislash.c_str(), 0, -1));
  EXPECT_EQ(sLit(sCible), sContenu);
  ASSERT_TRUE(bCopieFichierVers(sLarge(sCible).c_str(), sLarge(sSource).c_str(), 70000, 100));
  EXPECT_EQ(sLit(sCible), sContenu.substr(70000, 100));
  EXPECT_FALSE(bCopieFichierVers(sLarge(sCible).c_str(), L"/nonexistent/source", 0, -1));
  EXPECT_FALSE(bCopieFichierVers(L"/nonexistent/cible", sLarge(sSource).c_str(), 0, -1));
  bEffaceFichier(sLarge(sSource).c_str());
  bEffaceFichier(sLarge(sCible).c_str());
}

int32_t nRepond(const char* pszEntree, uint32_t nStyle, std::string* psSortie = nullptr) {
  std::string sEntree = pszEntree;
  FILE* pEntree = fmemopen(sEntree.data(), sEntree.size(), "r");
  char* pTampon = nullptr;
  size_t nTaille = 0;
  FILE* pSortie = open_memstream(&pTampon, &nTaille);
  const int32_t n = nMessageBoxFlux(pEntree, pSortie, L"Texte", L"Titre", nStyle, true);
  std::fclose(pEntree);
  std::fclose(pSortie);
  if (psSortie != nullptr) *psSortie = std::string(pTampon, nTaille);
  std::free(pTampon);
  return n;
}

TEST(BoiteMessage, ConsoleAnswers) {
  struct stCas {
    const char* pszEntree;
    int32_t nReponse;
  };
  const stCas cas[] = {{"yes\n", kReponseOui},      {"C\n", kReponseOK},   {"cancel\n", kReponseAnnuler},
                       {"\n\n  n\n", kReponseNon},  {"a", kReponseAbandonner}, {"ignore", kReponseIgnorer},
                       {"", kReponseOK},            {"r\n", kReponseReessayer}};
  for (const stCas& c : cas) EXPECT_EQ(nRepond(c.pszEntree, 4), c.nReponse) << c.pszEntree;
  std::string sSortie;
  nRepond("o\n", 49, &sSortie);
  EXPECT_EQ(sSortie,
            "Titre\nTexte\nEntrez votre choix (o = OK, c = CANCEL) pour continuer (exemple : o + ENTREE) : \n");
  nRepond("x\n", 2, &sSortie);
  EXPECT_NE(sSortie.find("(r = RETRY, a = ABORT, i = IGNORE)"), std::string::npos);
}

}  // namespace
