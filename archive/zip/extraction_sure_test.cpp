#include "archive/zip/extraction_sure.h"

#include <unistd.h>

#include <filesystem>

#include "archive/zip/pages_code.h"
#include "archive/zip/zip_test_outils.h"

using namespace zip_test;
namespace fs = std::filesystem;

namespace {

TEST(CheminConfine, NamesAreMadeRelativeAndClimbingOutIsRefused) {
  struct stCas {
    std::wstring sNom;
    bool bAccepte;
    std::string sRelatif;
  };
  const std::vector<stCas> cas = {
      {L"a/b.txt", true, "a/b.txt"},         {L"/etc/x", true, "etc/x"},
      {L"C:\\Windows\\x", true, "Windows/x"}, {L".//a///b/./c", true, "a/b/c"},
      {L"dossier/", true, "dossier"},        {L"été/é", true, "\xC3\xA9t\xC3\xA9/\xC3\xA9"},
      {L"../x", false, ""},                  {L"a/../../x", false, ""},
      {L"..\\x", false, ""},                 {L"a/..", false, ""},
      {L"", false, ""},                      {L"/", false, ""},
      {std::wstring(L"a\0b", 3), false, ""},
  };
  for (const stCas& c : cas) {
    std::string sRelatif;
    EXPECT_EQ(bCheminConfine(c.sNom, sRelatif), c.bAccepte) << sVersUtf8(c.sNom);
    if (c.bAccepte) {
      EXPECT_EQ(sRelatif, c.sRelatif);
    }
  }
}

class ExtractionSure : public CDossierTest {};

TEST_F(ExtractionSure, SymbolicLinksBelowTheDestinationAreNeverFollowed) {
  const std::string sDestination = sChemin("dest");
  const std::string sDehors = sChemin("dehors");
  fs::create_directories(sDestination);
  fs::create_directories(sDehors);
  vEcritFichier(sDehors + "/cible", "intact");
  ASSERT_EQ(symlink(sDehors.c_str(), (sDestination + "/lien").c_str()), 0);
  ASSERT_EQ(symlink((sDehors + "/cible").c_str(), (sDestination + "/fichier").c_str()), 0);

  EXPECT_EQ(nOuvreSousDestination(sDestination, "lien/x", false), -1);
  EXPECT_EQ(nOuvreSousDestination(sDestination, "lien", true), -1);
  EXPECT_EQ(nOuvreSousDestination(sDestination, "fichier", false), -1);
  EXPECT_FALSE(fs::exists(sDehors + "/x"));
  EXPECT_EQ(sLitFichier(sDehors + "/cible"), "intact");

  // A link to nowhere and a file standing where a folder is wanted.
  ASSERT_EQ(symlink(sChemin("nulle-part").c_str(), (sDestination + "/pendant").c_str()), 0);
  vEcritFichier(sDestination + "/plat", "fichier");
  EXPECT_EQ(nOuvreSousDestination(sDestination, "pendant/x", false), -1);
  EXPECT_EQ(nOuvreSousDestination(sDestination, "plat/x", false), -1);
  EXPECT_FALSE(fs::exists(sChemin("nulle-part")));
  EXPECT_EQ(sLitFichier(sDestination + "/plat"), "fichier");

  // Folders made for one entry serve the next ones.
  for (const char* psz : {"nouveau/dossier/f", "nouveau/dossier/g"}) {
    const int n = nOuvreSousDestination(sDestination, psz, false);
    ASSERT_GE(n, 0) << psz;
    close(n);
    EXPECT_TRUE(fs::is_regular_file(sDestination + "/" + psz));
  }
  // A link deeper down, below folders that all exist.
  ASSERT_EQ(symlink(sDehors.c_str(), (sDestination + "/nouveau/dossier/lien").c_str()), 0);
  EXPECT_EQ(nOuvreSousDestination(sDestination, "nouveau/dossier/lien/y", false), -1);
  EXPECT_EQ(nOuvreSousDestination(sDestination, "nouveau/dossier/lien", true), -1);
  EXPECT_FALSE(fs::exists(sDehors + "/y"));
}

TEST_F(ExtractionSure, HostileEntryNamesStayInsideTheDestination) {
  const std::string sArchive = sChemin("hostile.zip");
  ASSERT_EQ(nEcritArchive(sArchive, {{L"../x", "evade"}, {L"/etc/x", "confine"}, {L"ok/y", "bien"}}), 0);
  const std::string sDestination = sChemin("d/dest");
  fs::create_directories(sDestination);
  stLecture lecture;
  ASSERT_EQ(lecture.nOuvre(sArchive), 0);
  std::vector<int> codes;
  for (int n = lecture.zip.nPremiereEntree(); n == kZipOk; n = lecture.zip.nEntreeSuivante())
    codes.push_back(nExtraitCourantSous(lecture.zip, sDestination));
  EXPECT_EQ(codes, (std::vector<int>{kExtraitEntree, kExtraitOk, kExtraitOk}));
  EXPECT_FALSE(fs::exists(sChemin("d/x")));
  EXPECT_EQ(sLitFichier(sDestination + "/etc/x"), "confine");
  EXPECT_EQ(sLitFichier(sDestination + "/ok/y"), "bien");
}

TEST_F(ExtractionSure, WrongPasswordIsToldBeforeTheFileIsCreated) {
  const std::string sArchive = sChemin("c.zip");
  stOptionsEcriture options;
  options.sMotDePasse = L"bon";
  ASSERT_EQ(nEcritArchive(sArchive, {{L"f", "secret"}}, options), 0);
  fs::create_directories(sChemin("dest"));
  stLecture lecture;
  ASSERT_EQ(lecture.nOuvre(sArchive), 0);
  lecture.zip.bChangeMotDePasse(L"mauvais");
  ASSERT_EQ(lecture.zip.nPremiereEntree(), 0);
  EXPECT_EQ(nExtraitCourantSous(lecture.zip, sChemin("dest")), kExtraitMotDePasse);
  EXPECT_FALSE(fs::exists(sChemin("dest/f")));
}

}  // namespace
