// Archives written here read by zip tools that no one here wrote, and the
// other way round.
#include <cstring>
#include <filesystem>
#include <map>

#include "archive/zip/extraction_sure.h"
#include "archive/zip/pages_code.h"
#include "archive/zip/zip_test_outils.h"

using namespace zip_test;
namespace fs = std::filesystem;

namespace {

class ZipInterop : public CDossierTest {
 protected:
  void SetUp() override {
    CDossierTest::SetUp();
    for (const char* psz : {"zip", "unzip", "bsdtar", "/usr/bin/python3"})
      if (!bOutil(psz)) GTEST_SKIP() << psz << " is missing (scripts/install-deps.sh installs it)";
  }

  // A short print of a content, so that a failure does not dump megabytes.
  static std::string sEmpreinte(const std::string& s) {
    return std::to_string(s.size()) + ":" + std::to_string(std::hash<std::string>{}(s));
  }

  // Every file under a folder with its content's print, by relative path.
  static std::map<std::string, std::string> Arbre(const std::string& sDossier) {
    std::map<std::string, std::string> arbre;
    for (const auto& e : fs::recursive_directory_iterator(sDossier)) {
      const std::string sRelatif = fs::relative(e.path(), sDossier).string();
      arbre[sRelatif + (e.is_directory() ? "/" : "")] = sEmpreinte(e.is_directory() ? "" : sLitFichier(e.path().string()));
    }
    return arbre;
  }

  static std::map<std::string, std::string> Attendu(const std::vector<stContenu>& contenu) {
    std::map<std::string, std::string> arbre;
    for (const stContenu& c : contenu) arbre[sVersUtf8(c.sNom) + (c.bRepertoire ? "/" : "")] = sEmpreinte(c.sDonnees);
    return arbre;
  }

  // Extracts every entry of an archive with the engine into a folder.
  static void vExtraitTout(const std::string& sArchive, const std::string& sDossier, const std::wstring& sMotDePasse = L"") {
    stLecture lecture;
    ASSERT_EQ(lecture.nOuvre(sArchive), 0);
    lecture.zip.bChangeMotDePasse(sMotDePasse.c_str());
    fs::create_directories(sDossier);
    for (int n = lecture.zip.nPremiereEntree(); n == kZipOk; n = lecture.zip.nEntreeSuivante())
      ASSERT_EQ(nExtraitCourantSous(lecture.zip, sDossier), kExtraitOk) << sVersUtf8(lecture.zip.pEntreeCourante()->sNom);
  }

  std::vector<stContenu> Contenu() const {
    return {{L"vide.txt", ""},
            {L"texte.txt", "Bonjour\nle monde\n"},
            {L"dossier", "", true},
            {L"dossier/binaire.bin", sAleatoire(300000, 7)},
            {L"dossier/répété.txt", std::string(200000, 'z')},
            {L"日本語", "", true},
            {L"日本語/名前.txt", "unicode"},
            {L"vide", "", true}};
  }
};

TEST_F(ZipInterop, EngineArchivesPassOtherToolsAndExtractIdentical) {
  const std::vector<stContenu> contenu = Contenu();
  const std::string sArchive = sChemin("a.zip");
  ASSERT_EQ(nEcritArchive(sArchive, contenu), 0);
  EXPECT_EQ(nLance("unzip -t " + sArchive), 0);
  EXPECT_EQ(sSortie("/usr/bin/python3 -c \"import zipfile,sys; print(zipfile.ZipFile(sys.argv[1]).testzip())\" " + sArchive),
            "None\n");
  const auto attendu = Attendu(contenu);
  ASSERT_EQ(nLance("unzip -q " + sArchive + " -d " + sChemin("unzip")), 0);
  EXPECT_EQ(Arbre(sChemin("unzip")), attendu);
  fs::create_directories(sChemin("bsdtar"));
  ASSERT_EQ(nLance("bsdtar -xf " + sArchive + " -C " + sChemin("bsdtar")), 0);
  EXPECT_EQ(Arbre(sChemin("bsdtar")), attendu);
  ASSERT_EQ(nLance("/usr/bin/python3 -c \"import zipfile,sys; zipfile.ZipFile(sys.argv[1]).extractall(sys.argv[2])\" " + sArchive +
                   " " + sChemin("python")),
            0);
  EXPECT_EQ(Arbre(sChemin("python")), attendu);
  // Files come out readable: the mode is where Unix readers look for it.
  EXPECT_TRUE(fs::status(sChemin("unzip/texte.txt")).permissions() != fs::perms::none);
}

TEST_F(ZipInterop, CodePage437NamesReadByPython) {
  const std::string sArchive = sChemin("oem.zip");
  stOptionsEcriture options;
  options.bUtf8 = false;
  ASSERT_EQ(nEcritArchive(sArchive, {{L"café.txt", "x"}}, options), 0);
  EXPECT_EQ(sSortie("/usr/bin/python3 -c \"import zipfile,sys; print(zipfile.ZipFile(sys.argv[1]).namelist()[0])\" " + sArchive),
            "café.txt\n");
}

TEST_F(ZipInterop, EncryptedEntriesOpenWithThePassword) {
  const std::string sArchive = sChemin("chiffre.zip");
  stOptionsEcriture options;
  options.sMotDePasse = L"s3cret";
  const std::vector<stContenu> contenu = {{L"a.txt", "secret text\n"}, {L"b.bin", sAleatoire(100000, 3)}};
  ASSERT_EQ(nEcritArchive(sArchive, contenu, options), 0);
  EXPECT_EQ(nLance("unzip -P s3cret -t " + sArchive), 0);
  EXPECT_NE(nLance("unzip -P wrong -t " + sArchive), 0);
  ASSERT_EQ(nLance("unzip -q -P s3cret " + sArchive + " -d " + sChemin("x")), 0);
  EXPECT_EQ(Arbre(sChemin("x")), Attendu(contenu));
  EXPECT_EQ(sSortie("/usr/bin/python3 -c \"import zipfile,sys; z=zipfile.ZipFile(sys.argv[1]); z.setpassword(b's3cret');"
                    " print(z.testzip())\" " +
                    sArchive),
            "None\n");
}

TEST_F(ZipInterop, ArchivesOfTheZipToolAreReadIdentical) {
  const std::string sSource = sChemin("src");
  vEcritFichier(sSource + "/vide.txt", "");
  vEcritFichier(sSource + "/texte.txt", std::string(50000, 'a') + "fin\n");
  vEcritFichier(sSource + "/sous/binaire.bin", sAleatoire(200000, 11));
  fs::create_directories(sSource + "/sous/vide");
  const auto attendu = Arbre(sSource);
  struct stCas {
    const char* pszNom;
    std::string sCommande;
    std::wstring sMotDePasse;
  };
  const std::vector<stCas> cas = {
      {"stored", "zip -q -r -0", L""},
      {"deflated", "zip -q -r -9", L""},
      {"encrypted", "zip -q -r -P pw", L"pw"},
      {"stored_encrypted", "zip -q -r -0 -P pw", L"pw"},
      {"zip64", "zip -q -r -fz", L""},
  };
  for (const stCas& c : cas) {
    SCOPED_TRACE(c.pszNom);
    const std::string sArchive = sChemin(std::string(c.pszNom) + ".zip");
    ASSERT_EQ(nLance("cd " + sSource + " && " + c.sCommande + " " + sArchive + " ."), 0);
    const std::string sCible = sChemin(std::string("out_") + c.pszNom);
    vExtraitTout(sArchive, sCible, c.sMotDePasse);
    EXPECT_EQ(Arbre(sCible), attendu);
  }
}

TEST_F(ZipInterop, StreamedArchiveWithDataDescriptorsIsRead) {
  const std::string sDonnees = sAleatoire(100000, 5) + std::string(100000, 'q');
  vEcritFichier(sChemin("entree.bin"), sDonnees);
  const std::string sArchive = sChemin("flux.zip");
  // zip writes to a pipe, so it cannot go back to its headers.
  ASSERT_EQ(nLance("(cat " + sChemin("entree.bin") + " | zip -q - - | cat > " + sArchive + ")"), 0);
  stLecture lecture;
  ASSERT_EQ(lecture.nOuvre(sArchive), 0);
  ASSERT_EQ(lecture.zip.nNombreEntrees(), 1);
  ASSERT_EQ(lecture.zip.nPremiereEntree(), 0);
  EXPECT_NE(lecture.zip.pEntreeCourante()->nFlags & kFlagDescripteur, 0);
  std::string sLu;
  ASSERT_EQ(nLitCourante(lecture.zip, sLu), 0);
  EXPECT_EQ(sLu, sDonnees);
}

TEST_F(ZipInterop, MoreThan65535EntriesBothWays) {
  constexpr int kNombre = 70000;
  const std::string sArchive = sChemin("nombreux.zip");
  {
    CPosixFile fichier;
    ASSERT_TRUE(fichier.bOuvre(sArchive, kAccesLectureEcriture, kCreationVide));
    CWinZip zip;
    zip.vChangeFlux(&fichier);
    ASSERT_EQ(zip.nOuvre(sArchive, true), 0);
    // No zip64 option: the count alone calls for the zip64 end records.
    for (int i = 0; i < kNombre; ++i) {
      ASSERT_EQ(zip.nDebutAjout("", L"f" + std::to_wstring(i), 1), 0) << i;
      ASSERT_TRUE(zip.bEcritDonnees("x", 1));
      ASSERT_EQ(zip.nFermeEntree(false, true), 0);
    }
    ASSERT_EQ(zip.nEcritRepertoire(false, false), 0);
  }
  EXPECT_EQ(sSortie("/usr/bin/python3 -c \"import zipfile,sys; z=zipfile.ZipFile(sys.argv[1]); print(len(z.namelist()),"
                    " z.testzip())\" " +
                    sArchive),
            "70000 None\n");
  EXPECT_EQ(nLance("unzip -tq " + sArchive), 0);

  const std::string sEtranger = sChemin("python.zip");
  ASSERT_EQ(nLance("/usr/bin/python3 -c \"import zipfile,sys\nwith zipfile.ZipFile(sys.argv[1],'w') as z:\n for i in range(70000):"
                   " z.writestr('e%d' % i, str(i))\" " +
                   sEtranger),
            0);
  stLecture lecture;
  ASSERT_EQ(lecture.nOuvre(sEtranger), 0);
  ASSERT_EQ(lecture.zip.nNombreEntrees(), 70000);
  ASSERT_EQ(lecture.zip.nChercheNom(L"E69999", false), 0);
  std::string sLu;
  ASSERT_EQ(nLitCourante(lecture.zip, sLu), 0);
  EXPECT_EQ(sLu, "69999");
}

// A zero-filled entry of more than 4 GiB, streamed in: minutes of work, so
// it is kept out of the default run (see zv_add_unit_tests); run it with
// build/bin/archive_zip_tests --gtest_filter='*.ByHand*'.
TEST_F(ZipInterop, ByHandEntryOver4GiBStreamed) {
  constexpr uint64_t kTaille = (uint64_t{1} << 32) + 12345;
  const std::string sArchive = sChemin("gros.zip");
  {
    CPosixFile fichier;
    ASSERT_TRUE(fichier.bOuvre(sArchive, kAccesLectureEcriture, kCreationVide));
    CWinZip zip;
    zip.vChangeFlux(&fichier);
    ASSERT_EQ(zip.nOuvre(sArchive, true), 0);
    zip.vChangeNiveau(1);
    ASSERT_EQ(zip.nDebutAjout("", L"zeros.bin", kTaille), 0);
    const std::string sBloc(1 << 20, '\0');
    for (uint64_t llFait = 0; llFait < kTaille;) {
      const size_t n = static_cast<size_t>(std::min<uint64_t>(sBloc.size(), kTaille - llFait));
      ASSERT_TRUE(zip.bEcritDonnees(sBloc.data(), n));
      llFait += n;
    }
    ASSERT_EQ(zip.nDebutAjout("", L"petit.txt", 3), 0);
    ASSERT_TRUE(zip.bEcritDonnees("abc", 3));
    ASSERT_EQ(zip.nEcritRepertoire(false, false), 0);
  }
  EXPECT_EQ(nLance("unzip -tq " + sArchive), 0);
  EXPECT_EQ(sSortie("/usr/bin/python3 -c \"import zipfile,sys; z=zipfile.ZipFile(sys.argv[1]); i=z.getinfo('zeros.bin');"
                    " print(i.file_size, z.read('petit.txt'))\" " +
                    sArchive),
            std::to_string(kTaille) + " b'abc'\n");
  stLecture lecture;
  ASSERT_EQ(lecture.nOuvre(sArchive), 0);
  ASSERT_EQ(lecture.zip.nChercheNom(L"zeros.bin", true), 0);
  ASSERT_EQ(lecture.zip.nOuvreEntree(), 0);
  std::string tampon(1 << 20, '\1');
  const std::string sZeros(tampon.size(), '\0');
  uint64_t llLu = 0;
  size_t n = 0;
  while (lecture.zip.bLitDonnees(tampon.data(), tampon.size(), n) && n > 0) {
    ASSERT_EQ(std::memcmp(tampon.data(), sZeros.data(), n), 0);
    llLu += n;
  }
  EXPECT_EQ(llLu, kTaille);
  EXPECT_EQ(lecture.zip.nFermeEntree(true, false), 0);
}

}  // namespace
