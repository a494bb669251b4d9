// The zip archive object against archives and readers of other tools:
// codes of the engine as the archive reports them, names outside the 8-bit
// page, attributes as Unix readers show them, directories and methods of
// other writers.
#include <sys/stat.h>

#include <filesystem>

#include "archive/formats/zv_win_zip.h"
#include "archive/zip/zip_test_outils.h"
#include "archive/zip/pages_code.h"
#include "base/array/simple_buffer.h"

using namespace zip_test;

namespace {

namespace fs = std::filesystem;

constexpr const char* kPython = "/usr/bin/python3";

std::wstring W(const std::string& s) { return sDepuisUtf8(s.data(), s.size()); }

TEST(CodesMoteur, EveryEngineCodeHasItsOwnArchiveCode) {
  struct stCas {
    int nMoteur;
    int32_t nArchive;
  };
  const stCas cas[] = {
      {kZipOk, 0},
      {kZipMauvaiseArchive, kCodeEndommage},
      {kZipPasDEntree, kCodeMoteur},
      {kZipErreurES, kCodeMoteur},
      {kZipFinListe, kCodeMoteur},
      {kZipMemoire, kCodeMemoire},
      {kZipMemoireNom, kCodeMemoire},
      {kZipErreurCrc, kCodeLecture},
      {kZipMauvaisMotDePasse, kCodeMotDePasse},
      {kZipMethodeNonGeree, kCodeMethodeNonGeree},
      {kZipMultiDisque, kCodeMultiVolume},
      {kZipRenommageZip64, kCodeZip64Requis},
      // Codes the engine never gives are unexpected, never another meaning.
      {1, kCodeInattendu},
      {7, kCodeInattendu},
      {107, kCodeInattendu},
      {1000, kCodeInattendu},
      {-1, kCodeInattendu},
  };
  for (const stCas& c : cas) EXPECT_EQ(nCodeDeMoteur(c.nMoteur), c.nArchive) << c.nMoteur;
}

class ZipAutresOutils : public CDossierTest {
 protected:
  void SetUp() override {
    CDossierTest::SetUp();
    for (const char* psz : {kPython, "unzip", "zipinfo"}) {
      if (!bOutil(psz)) GTEST_SKIP() << psz << " is missing (scripts/install-deps.sh installs it)";
    }
  }
  std::string sPython(const std::string& sScript, const std::string& sArgument) {
    const std::string sFichier = sChemin("script.py");
    vEcritFichier(sFichier, sScript);
    return sSortie(std::string(kPython) + " " + sFichier + " " + sArgument + " 2>&1");
  }
};

TEST_F(ZipAutresOutils, NameOutsideTheCodePageIsStoredInUtf8ForThatEntryOnly) {
  const std::wstring sArchive = W(sChemin("noms.zip"));
  const std::wstring sUnicode = L"caf\u00e9/\u65e5\u672c.txt";
  vEcritFichier(sChemin("src.txt"), "contenu");
  {
    CZVWinZip cl;
    ASSERT_EQ(cl.nCree(sArchive.c_str()), 0);
    ASSERT_EQ(cl.nOuvre(sArchive.c_str(), 1, 0), 0);
    ASSERT_EQ(cl.nAjouteFichier(W(sChemin("src.txt")).c_str(), sUnicode.c_str(), 0, true, nullptr), 0);
    ASSERT_EQ(cl.nAjouteFichier(W(sChemin("src.txt")).c_str(), L"caf\u00e9.txt", 0, true, nullptr), 0);
    // A rename to such a name takes the flag too.
    ASSERT_EQ(cl.nRenommeEntree(2, L"\u0394elta.txt", true), 0);
  }
  CZVWinZip cl;
  ASSERT_EQ(cl.nOuvre(sArchive.c_str(), 0, 0), 0);
  EXPECT_GE(cl.nChercheEntree(sUnicode.c_str()), 0);
  EXPECT_GE(cl.nChercheEntree(L"\u0394elta.txt"), 0);
  const std::string sNoms = sPython(
      "import zipfile,sys\n"
      "for i in zipfile.ZipFile(sys.argv[1]).infolist(): print(i.filename, i.flag_bits & 0x800)\n",
      sVersUtf8(sArchive));
  EXPECT_EQ(sNoms, "caf\xc3\xa9/\xe6\x97\xa5\xe6\x9c\xac.txt 2048\n\xce\x94" "elta.txt 2048\n") << sNoms;
  EXPECT_EQ(nLance("unzip -tq " + sVersUtf8(sArchive)), 0);

  // Names the page holds keep the 8-bit form and no flag.
  const std::wstring sArchive2 = W(sChemin("oem.zip"));
  {
    CZVWinZip cl2;
    ASSERT_EQ(cl2.nCree(sArchive2.c_str()), 0);
    ASSERT_EQ(cl2.nOuvre(sArchive2.c_str(), 1, 0), 0);
    ASSERT_EQ(cl2.nAjouteFichier(W(sChemin("src.txt")).c_str(), L"caf\u00e9.txt", 0, true, nullptr), 0);
  }
  EXPECT_EQ(sPython("import zipfile,sys\n"
                    "for i in zipfile.ZipFile(sys.argv[1]).infolist(): print(i.filename, i.flag_bits & 0x800)\n",
                    sVersUtf8(sArchive2)),
            "caf\xc3\xa9.txt 0\n");
}

TEST_F(ZipAutresOutils, AttributesCarryTheUnixModeHighAndMsDosBitsLow) {
  fs::create_directories(sChemin("src/dossier"));
  vEcritFichier(sChemin("src/f.txt"), "f");
  vEcritFichier(sChemin("src/lecture.txt"), "r");
  ::chmod(sChemin("src/f.txt").c_str(), 0644);
  ::chmod(sChemin("src/lecture.txt").c_str(), 0444);
  ::chmod(sChemin("src/dossier").c_str(), 0755);
  const std::wstring sArchive = W(sChemin("attr.zip"));
  {
    CZVWinZip cl;
    ASSERT_EQ(cl.nCree(sArchive.c_str()), 0);
    ASSERT_EQ(cl.nOuvre(sArchive.c_str(), 1, 0), 0);
    ASSERT_EQ(cl.nAjouteFichier(W(sChemin("src/f.txt")).c_str(), L"f.txt", 0, true, nullptr), 0);
    ASSERT_EQ(cl.nAjouteFichier(W(sChemin("src/lecture.txt")).c_str(), L"lecture.txt", 0, true, nullptr), 0);
    ASSERT_EQ(cl.nAjouteFichier(W(sChemin("src/dossier")).c_str(), L"dossier", 0, true, nullptr), 0);
    ASSERT_EQ(cl.nAjouteBuffer("m", 1, L"m.txt", 0, true, nullptr), 0);
  }
  EXPECT_EQ(sPython("import zipfile,sys\n"
                    "for i in zipfile.ZipFile(sys.argv[1]).infolist():"
                    " print(i.filename, i.create_system, oct(i.external_attr >> 16), hex(i.external_attr & 0xFFFF))\n",
                    sVersUtf8(sArchive)),
            "f.txt 3 0o100644 0x20\n"
            "lecture.txt 3 0o100444 0x21\n"
            "dossier/ 3 0o40755 0x10\n"
            "m.txt 3 0o100666 0x20\n");
  // zipinfo's own reading of the low byte, one line per entry.
  EXPECT_EQ(sSortie("zipinfo -v " + sVersUtf8(sArchive) + " | grep 'MS-DOS file attributes' | tr -s ' ' | sed 's/^ //'"),
            "MS-DOS file attributes (20 hex): arc \n"
            "MS-DOS file attributes (21 hex): rdo arc \n"
            "MS-DOS file attributes (10 hex): dir \n"
            "MS-DOS file attributes (20 hex): arc \n");
  // Our own words come back as they went in.
  CZVWinZip cl;
  ASSERT_EQ(cl.nOuvre(sArchive.c_str(), 0, 0), 0);
  EXPECT_EQ(cl.nAttributsEntree(cl.nChercheEntree(L"f.txt")), 0100644);
  EXPECT_TRUE(cl.bEntreeRepertoire(cl.nChercheEntree(L"dossier/")));
}

TEST_F(ZipAutresOutils, DirectoriesAndMethodsOfOtherWriters) {
  const std::string sArchive = sChemin("python.zip");
  const std::string sScript =
      "import zipfile,sys\n"
      "with zipfile.ZipFile(sys.argv[1], 'w') as z:\n"
      "  z.writestr(zipfile.ZipInfo('vide/'), '')\n"
      "  z.writestr(zipfile.ZipInfo('a/b/'), '')\n"
      "  z.writestr('plat.txt', 'plat')\n"
      "  z.writestr('b.txt', 'bzip2 ' * 100, compress_type=zipfile.ZIP_BZIP2)\n"
      "  z.writestr('l.txt', 'lzma ' * 100, compress_type=zipfile.ZIP_LZMA)\n";
  ASSERT_EQ(sPython(sScript, sArchive), "");
  CZVWinZip cl;
  ASSERT_EQ(cl.nOuvre(W(sArchive).c_str(), 0, 0), 0);
  EXPECT_TRUE(cl.bEntreeRepertoire(cl.nChercheEntree(L"vide/")));
  const std::wstring sSortieDossier = W(sChemin("sortie"));
  for (const wchar_t* psz : {L"vide/", L"a/b/", L"plat.txt"}) {
    EXPECT_EQ(cl.nExtraitDansRepertoire(psz, sSortieDossier.c_str(), 0, nullptr, nullptr, nullptr), 0) << psz;
  }
  EXPECT_TRUE(fs::is_directory(sChemin("sortie/vide")));
  EXPECT_TRUE(fs::is_directory(sChemin("sortie/a/b")));
  EXPECT_EQ(sLitFichier(sChemin("sortie/plat.txt")), "plat");
  for (const wchar_t* psz : {L"b.txt", L"l.txt"}) {
    EXPECT_EQ(cl.nExtraitDansRepertoire(psz, sSortieDossier.c_str(), 0, nullptr, nullptr, nullptr),
              kCodeMethodeNonGeree)
        << psz;
    CSimpleBuffer clTampon;
    EXPECT_EQ(cl.nExtraitFichierMemoire(psz, clTampon, nullptr, nullptr, nullptr), kCodeMethodeNonGeree);
  }

  // bsdtar writes directories its own way; they come out as unzip makes them.
  if (!bOutil("bsdtar")) GTEST_SKIP() << "bsdtar is missing (scripts/install-deps.sh installs it)";
  fs::create_directories(sChemin("arbre/vide"));
  fs::create_directories(sChemin("arbre/x/y"));
  vEcritFichier(sChemin("arbre/x/f.txt"), "f");
  ASSERT_EQ(nLance("cd " + sChemin("arbre") + " && bsdtar --format zip -cf ../bsd.zip vide x"), 0);
  CZVWinZip clBsd;
  ASSERT_EQ(clBsd.nOuvre(W(sChemin("bsd.zip")).c_str(), 0, 0), 0);
  const std::wstring sBsd = W(sChemin("bsd"));
  ASSERT_EQ(clBsd.nExtraitTout(sBsd.c_str(), nullptr, nullptr, 0, nullptr, 0, nullptr, nullptr), 0);
  ASSERT_EQ(nLance("unzip -q " + sChemin("bsd.zip") + " -d " + sChemin("bsd_unzip")), 0);
  for (const char* psz : {"vide", "x", "x/y"}) {
    EXPECT_TRUE(fs::is_directory(sChemin("bsd/") + psz)) << psz;
    EXPECT_TRUE(fs::is_directory(sChemin("bsd_unzip/") + psz)) << psz;
  }
  EXPECT_EQ(sLitFichier(sChemin("bsd/x/f.txt")), "f");
}

}  // namespace
