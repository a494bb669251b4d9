#include "archive/formats/zv_win_zip.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>

#include "archive/zip/zip_test_outils.h"
#include "base/array/simple_buffer.h"

using namespace zip_test;

namespace {

std::wstring W(const std::string& s) { return std::wstring(s.begin(), s.end()); }

class ZVWinZip : public CDossierTest {
 protected:
  std::wstring sArchive() const { return W(sChemin("a.zip")); }

  // A new archive, open for writing.
  void Cree(CZVWinZip& cl) {
    ASSERT_EQ(cl.nCree(sArchive().c_str()), 0);
    ASSERT_EQ(cl.nOuvre(sArchive().c_str(), 1, 0), 0);
  }

  std::wstring Source(const std::string& sNom, const std::string& sDonnees) {
    vEcritFichier(sChemin(sNom), sDonnees);
    return W(sChemin(sNom));
  }

  std::string sExtraitMemoire(CZVWinZip& cl, const wchar_t* pszNom, int32_t nAttendu = 0) {
    CSimpleBuffer clTampon;
    EXPECT_EQ(cl.nExtraitFichierMemoire(pszNom, clTampon, nullptr, nullptr, nullptr), nAttendu) << pszNom;
    return std::string(static_cast<const char*>(clTampon.pGetDonnees()), clTampon.nGetTaille());
  }
};

TEST_F(ZVWinZip, AddedEntriesSurviveReopeningAndReadBack) {
  const std::string sGros = sAleatoire(600000, 7);  // three chunks
  {
    CZVWinZip cl;
    Cree(cl);
    EXPECT_EQ(cl.nAjouteFichier(Source("src/gros.bin", sGros).c_str(), L"\\dir\\gros.bin", 2, true, nullptr), 0);
    EXPECT_EQ(cl.nAjouteFichier(Source("src/vide.txt", "").c_str(), L"vide.txt", 2, true, nullptr), 0);
    EXPECT_EQ(cl.nAjouteBuffer("en memoire", 10, L"m.txt", 0, true, nullptr), 0);
    EXPECT_EQ(cl.nAjouteFichier(W(sChemin("src")).c_str(), L"src", 2, true, nullptr), 0);
    EXPECT_EQ(cl.nNombreEntrees(), 4);
    EXPECT_EQ(cl.nNombreFichiers(), 3);
  }
  // Another tool reads what went in.
  if (bOutilRequis("unzip")) {
    EXPECT_EQ(nLance("unzip -tq " + sChemin("a.zip")), 0);
  }
  CZVWinZip cl;
  ASSERT_EQ(cl.nOuvre(sArchive().c_str(), 0, 0), 0);
  EXPECT_EQ(cl.nNombreEntrees(), 4);
  EXPECT_TRUE(cl.bLectureSeule());
  // The leading separator went; a name given with "\" finds "/".
  EXPECT_EQ(cl.nChercheEntree(L"dir\\gros.bin"), cl.nChercheEntree(L"dir/gros.bin"));
  EXPECT_GE(cl.nChercheEntree(L"dir/gros.bin"), 0);
  EXPECT_EQ(sExtraitMemoire(cl, L"dir/gros.bin"), sGros);
  EXPECT_EQ(sExtraitMemoire(cl, L"m.txt"), "en memoire");
  EXPECT_EQ(sExtraitMemoire(cl, L"vide.txt"), "");
  EXPECT_EQ(cl.nTailleEntree(cl.nChercheEntree(L"dir/gros.bin")), sGros.size());
  EXPECT_TRUE(cl.bEntreeRepertoire(cl.nNombreEntrees() - 1));  // directories come last
  EXPECT_EQ(cl.nAjouteBuffer("x", 1, L"y", 0, true, nullptr), kCodeLectureSeule);
}

TEST_F(ZVWinZip, RefusedChangesLeaveTheArchiveAsItWas) {
  CZVWinZip cl;
  EXPECT_EQ(cl.nAjouteBuffer("x", 1, L"x", 0, true, nullptr), kCodeFermee);
  Cree(cl);
  const std::wstring sSource = Source("s.txt", "contenu");
  ASSERT_EQ(cl.nAjouteFichier(sSource.c_str(), L"s.txt", 2, true, nullptr), 0);
  const std::string sAvant = sLitFichier(sChemin("a.zip"));
  struct stCas {
    const wchar_t* pszSource;
    const wchar_t* pszNom;
    int32_t nCode;
  };
  const std::wstring sAbsent = W(sChemin("absent"));
  const std::wstring sDetour = W(sChemin(".")) + L"/a.zip";
  const std::wstring sLuiMeme = sArchive();
  const stCas cas[] = {{sSource.c_str(), L"S.TXT", kCodeExisteDeja},
                       {sAbsent.c_str(), L"n", kCodeAbsent},
                       {L"", L"n", kCodeAbsent},
                       {sLuiMeme.c_str(), L"n", kCodeArchiveElleMeme},
                       {sDetour.c_str(), L"n", kCodeArchiveElleMeme}};
  for (const stCas& c : cas) {
    EXPECT_EQ(cl.nAjouteFichier(c.pszSource, c.pszNom, 2, true, nullptr), c.nCode) << c.pszNom;
    EXPECT_EQ(cl.nDerniereErreur(), c.nCode);
  }
  EXPECT_EQ(sLitFichier(sChemin("a.zip")), sAvant);
  EXPECT_EQ(cl.nNombreEntrees(), 1);
  EXPECT_EQ(cl.nChangeNiveauCompression(10), kCodeNiveau);
  EXPECT_EQ(cl.nNiveauCompression(), 6);
}

TEST_F(ZVWinZip, OpeningWhatIsNotAZip) {
  vEcritFichier(sChemin("propre.zvz"), std::string("ZVZIP10") + std::string(64, '\0'));
  CZVWinZip cl;
  EXPECT_EQ(cl.nOuvre(W(sChemin("propre.zvz")).c_str(), 1, 0), kCodeEndommage);
  EXPECT_EQ(cl.nOuvre(W(sChemin("absent.zip")).c_str(), 1, 0), kCodeAbsent);
  EXPECT_EQ(cl.nExtraitFichier(L"a", L"/tmp/x", nullptr, nullptr, 0, 0, 0, nullptr), kCodeFermee);
}

TEST_F(ZVWinZip, ExtractionToFilesWithDatesEmptyEntriesAndDirectories) {
  CZVWinZip cl;
  Cree(cl);
  // A known modification time (even seconds: the zip date keeps two).
  const std::wstring sA = Source("a.txt", "alpha");
  struct tm tm {};
  tm.tm_year = 120;
  tm.tm_mon = 4;
  tm.tm_mday = 6;
  tm.tm_hour = 7;
  tm.tm_min = 8;
  tm.tm_sec = 10;
  tm.tm_isdst = -1;
  const time_t llDate = std::mktime(&tm);
  const struct timespec ats[2] = {{llDate, 0}, {llDate, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, sChemin("a.txt").c_str(), ats, 0), 0);
  ASSERT_EQ(cl.nAjouteFichier(sA.c_str(), L"a.txt", 2, true, nullptr), 0);
  ASSERT_EQ(cl.nAjouteFichier(Source("v.txt", "").c_str(), L"v.txt", 2, true, nullptr), 0);
  ::mkdir(sChemin("rep").c_str(), 0777);
  ASSERT_EQ(cl.nAjouteFichier(W(sChemin("rep")).c_str(), L"rep", 2, true, nullptr), 0);
  const std::wstring sSortie = W(sChemin("sortie"));
  ::mkdir(sChemin("sortie").c_str(), 0777);
  EXPECT_EQ(cl.nExtraitFichier(L"a.txt", (sSortie + L"/a.txt").c_str(), nullptr, nullptr, 0, 0, 0, nullptr), 0);
  EXPECT_EQ(sLitFichier(sChemin("sortie/a.txt")), "alpha");
  struct stat stSortie {};
  ASSERT_EQ(::stat(sChemin("sortie/a.txt").c_str(), &stSortie), 0);
  EXPECT_EQ(stSortie.st_mtime, llDate);
  // An empty entry replaces what the destination held.
  vEcritFichier(sChemin("sortie/v.txt"), "ancien");
  EXPECT_EQ(cl.nExtraitFichier(L"v.txt", (sSortie + L"/v.txt").c_str(), nullptr, nullptr, 0, 0, 0, nullptr), 0);
  EXPECT_EQ(sLitFichier(sChemin("sortie/v.txt")), "");
  EXPECT_EQ(cl.nExtraitFichier(L"rep/", (sSortie + L"/r/s").c_str(), nullptr, nullptr, 0, 0, 0, nullptr), 0);
  struct stat st {};
  EXPECT_EQ(::stat(sChemin("sortie/r/s").c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_EQ(cl.nExtraitFichier(L"absent", (sSortie + L"/z").c_str(), nullptr, nullptr, 0, 0, 0, nullptr), kCodeAbsent);
  EXPECT_EQ(cl.nExtraitFichier(L"a.txt", (sSortie + L"/manque/a.txt").c_str(), nullptr, nullptr, 0, 0, 0, nullptr),
            kCodeCreation);
  EXPECT_EQ(std::string(cl.pszFichierErreur(), cl.pszFichierErreur() + 3), "/tm");
}

TEST_F(ZVWinZip, PasswordsAndWrongPasswordBeforeTheDestinationExists) {
  {
    CZVWinZip cl;
    Cree(cl);
    cl.nChangeMotDePasse(L"secret");
    ASSERT_EQ(cl.nAjouteBuffer("cache", 5, L"c.txt", 0, true, nullptr), 0);
    EXPECT_TRUE(cl.bEntreeCryptee(0));
    // Encrypted entries keep their name.
    EXPECT_EQ(cl.nRenommeEntree(1, L"d.txt", true), kCodeRenommageChiffre);
  }
  CZVWinZip cl;
  ASSERT_EQ(cl.nOuvre(sArchive().c_str(), 0, 0), 0);
  const std::wstring sDestination = W(sChemin("c.txt"));
  EXPECT_EQ(cl.nExtraitFichier(L"c.txt", sDestination.c_str(), nullptr, nullptr, 0, 0, 0, nullptr), kCodeMotDePasse);
  EXPECT_FALSE(std::filesystem::exists(sChemin("c.txt")));
  // The format checks one byte of a wrong password: one in 256 passes it and
  // fails on the CRC instead.
  int32_t nCode = 0;
  for (const wchar_t* psz : {L"faux", L"mauvais", L"autre", L"encore"}) {
    cl.nChangeMotDePasse(psz);
    nCode = cl.nExtraitFichier(L"c.txt", sDestination.c_str(), nullptr, nullptr, 0, 0, 0, nullptr);
    if (nCode == kCodeMotDePasse) break;
    EXPECT_EQ(nCode, kCodeLecture);
    std::filesystem::remove(sChemin("c.txt"));
  }
  EXPECT_EQ(nCode, kCodeMotDePasse);
  EXPECT_FALSE(std::filesystem::exists(sChemin("c.txt")));
  cl.nChangeMotDePasse(L"secret");
  EXPECT_EQ(sExtraitMemoire(cl, L"c.txt"), "cache");
}

TEST_F(ZVWinZip, DeleteRenameAndDeleteAll) {
  CZVWinZip cl;
  Cree(cl);
  for (const wchar_t* psz : {L"a.txt", L"b.txt", L"c.txt"}) {
    ASSERT_EQ(cl.nAjouteBuffer(psz, std::wcslen(psz) * sizeof(wchar_t), psz, 0, true, nullptr), 0);
  }
  EXPECT_EQ(cl.nSupprimeFichier(L"b.txt"), 0);
  EXPECT_EQ(cl.nSupprimeFichier(L"b.txt"), kCodeMoteur);
  EXPECT_EQ(cl.nRenommeEntree(2, L"dir\\z.txt", true), 0);
  EXPECT_EQ(cl.nRenommeEntree(1, L"dir/z.txt", true), kCodeExisteDeja);
  EXPECT_EQ(cl.nRenommeEntree(9, L"q", true), kCodeIndice);
  EXPECT_EQ(cl.nSupprimeListe(L"x\r\ny", nullptr), kCodeReouverture);
  {
    CZVWinZip clRelu;
    ASSERT_EQ(clRelu.nOuvre(sArchive().c_str(), 0, 0), 0);
    ASSERT_EQ(clRelu.nNombreEntrees(), 2);
    EXPECT_STREQ(clRelu.pszNomEntree(0), L"a.txt");
    EXPECT_STREQ(clRelu.pszNomEntree(1), L"dir/z.txt");
    EXPECT_EQ(sExtraitMemoire(clRelu, L"dir/z.txt"), std::string(reinterpret_cast<const char*>(L"c.txt"), 20));
  }
  EXPECT_EQ(cl.nSupprimeListe(L"a.txt\r\nabsent", nullptr), 0);
  EXPECT_EQ(cl.nNombreEntrees(), 1);
  EXPECT_EQ(cl.nSupprimeTout(), 0);
  EXPECT_EQ(cl.nNombreEntrees(), 0);
  EXPECT_EQ(cl.nAjouteBuffer("n", 1, L"n", 0, true, nullptr), 0);
  CZVWinZip clRelu;
  ASSERT_EQ(clRelu.nOuvre(sArchive().c_str(), 0, 0), 0);
  EXPECT_EQ(clRelu.nNombreEntrees(), 1);
}

TEST_F(ZVWinZip, BatchWritesTheDirectoryOnceAtTheEnd) {
  CZVWinZip cl;
  Cree(cl);
  ASSERT_EQ(cl.nDebutLot(), 0);
  for (const wchar_t* psz : {L"1", L"2", L"3"}) ASSERT_EQ(cl.nAjouteBufferFiltre("d", 1, psz, 0, true, nullptr), 0);
  ASSERT_EQ(cl.nFinLot(), 0);
  CZVWinZip clRelu;
  ASSERT_EQ(clRelu.nOuvre(sArchive().c_str(), 0, 0), 0);
  EXPECT_EQ(clRelu.nNombreEntrees(), 3);
}

TEST_F(ZVWinZip, ClosingInsideABatchKeepsWhatWasAdded) {
  {
    CZVWinZip cl;
    Cree(cl);
    ASSERT_EQ(cl.nDebutLot(), 0);
    ASSERT_EQ(cl.nAjouteBufferFiltre("d", 1, L"1", 0, true, nullptr), 0);
  }
  CZVWinZip clRelu;
  ASSERT_EQ(clRelu.nOuvre(sArchive().c_str(), 0, 0), 0);
  EXPECT_EQ(clRelu.nNombreEntrees(), 1);
}

TEST_F(ZVWinZip, ASizeTheStoredBytesCannotGiveIsRefusedBeforeAllocating) {
  ASSERT_EQ(nEcritArchive(sChemin("a.zip"), {{L"n.txt", std::string(5000, 'n')}}), 0);
  // The central header's original size (offset 24) becomes 3 GiB.
  std::string s = sLitFichier(sChemin("a.zip"));
  const size_t nCentral = s.rfind(std::string("PK\x01\x02", 4));
  ASSERT_NE(nCentral, std::string::npos);
  s[nCentral + 24 + 3] = static_cast<char>(0xC0);
  vEcritFichier(sChemin("a.zip"), s);
  CZVWinZip cl;
  ASSERT_EQ(cl.nOuvre(sArchive().c_str(), 0, 0), 0);
  sExtraitMemoire(cl, L"n.txt", kCodeEndommage);
}

}  // namespace
