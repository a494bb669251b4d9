#include "archive/formats/zv_rar.h"

#include <filesystem>

#include "archive/base/zvzip_base.h"
#include "archive/formats/rar4_blocs.h"
#include "archive/formats/rar4_fabrique_test.h"
#include "archive/zip/zip_test_outils.h"
#include "base/array/simple_buffer.h"

using namespace zip_test;

namespace {

namespace fs = std::filesystem;

std::wstring W(const std::string& s) { return std::wstring(s.begin(), s.end()); }

// Counts the questions and answers them with a fixed value.
struct stRepondeur {
  int32_t nReponse = 0;
  int32_t nQuestions = 0;
  std::function<void()> fAvant;
};
int32_t nRepond(int32_t, void* p) {
  auto* pclRepondeur = static_cast<stRepondeur*>(static_cast<stQUESTIONVOLUME*>(p)->pContexte);
  ++pclRepondeur->nQuestions;
  if (pclRepondeur->fAvant) pclRepondeur->fAvant();
  return pclRepondeur->nReponse;
}

std::string sTampon(CSimpleBuffer& cl) {
  return std::string(static_cast<const char*>(cl.pGetDonnees()), cl.nGetTaille());
}

class Rar : public CDossierTest {
 protected:
  void SetUp() override {
    CDossierTest::SetUp();
    m_fichiers = {{"lisez-moi.txt", "bonjour\n"},
                  {"doc", "", true},
                  {"doc\\gros.bin", sAleatoire(70000, 5)},
                  {"caf\xE9.txt", "caf\xC3\xA9"},
                  {"vide.txt", ""}};
  }
  // The volumes written under the names given.
  void Ecrit(const std::vector<std::string>& noms, const std::vector<std::string>& volumes) {
    ASSERT_EQ(noms.size(), volumes.size());
    for (size_t i = 0; i < noms.size(); ++i) vEcritFichier(sChemin(noms[i]), volumes[i]);
  }
  // Another reader, written from the same layout by others, reads every
  // entry with its CRC checked.
  void VerifieParPython(const std::string& sArchive) {
    const std::string sCommande = sCommandePython(sArchive);
    if (!sCommande.empty()) {
      EXPECT_EQ(nLance(sCommande), 0) << sSortie(sCommande + " 2>&1");
    }
  }
  std::string sCommandePython(const std::string& sArchive) {
    if (nLance("/usr/bin/python3 -c 'import rarfile'") != 0) {
      ADD_FAILURE() << "python3-rarfile is missing (scripts/install-deps.sh installs it)";
      return "";
    }
    const std::string sScript =
        "import rarfile,sys\n"
        "r=rarfile.RarFile(sys.argv[1])\n"
        "for i in r.infolist():\n"
        "  d=r.read(i) if not i.isdir() else b''\n"
        "  print(i.filename, len(d), i.CRC)\n";
    vEcritFichier(sChemin("lit.py"), sScript);
    return "/usr/bin/python3 " + sChemin("lit.py") + " " + sArchive;
  }
  std::vector<rar_test::stFichier> m_fichiers;
};

TEST_F(Rar, ListsAndExtractsOneToMemoryAndEveryEntry) {
  Ecrit({"a.rar"}, rar_test::Volumes(m_fichiers));
  VerifieParPython(sChemin("a.rar"));
  CZVRar cl;
  ASSERT_EQ(cl.nOuvre(W(sChemin("a.rar")).c_str(), 0, 0), 0);
  EXPECT_EQ(cl.nTypeArchive(), kArchiveRar);
  ASSERT_EQ(cl.nNombreEntrees(), 5);
  EXPECT_STREQ(cl.pszNomEntree(1), L"doc/");
  EXPECT_TRUE(cl.bEntreeRepertoire(1));
  EXPECT_STREQ(cl.pszNomEntree(2), L"doc/gros.bin");
  EXPECT_STREQ(cl.pszNomEntree(3), L"caf\u00E9.txt");
  EXPECT_EQ(cl.nTailleEntree(2), 70000u);
  EXPECT_EQ(cl.stDateModificationEntree(0).nAnnee, 2025);
  EXPECT_EQ(cl.nNombreVolumesArchive(), 1);
  EXPECT_FALSE(cl.bMultiVolume());

  // Names are matched without regard to case.
  CSimpleBuffer clTampon;
  ASSERT_EQ(cl.nExtraitFichierMemoire(L"DOC/GROS.BIN", clTampon, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(sTampon(clTampon), m_fichiers[2].sContenu);
  ASSERT_EQ(cl.nExtraitFichierMemoire(L"vide.txt", clTampon, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(clTampon.nGetTaille(), 0u);
  const std::wstring sUn = W(sChemin("un.txt"));
  ASSERT_EQ(cl.nExtraitFichier(L"lisez-moi.txt", sUn.c_str(), nullptr, nullptr, 0, 0, 0, nullptr), 0);
  EXPECT_EQ(sLitFichier(sChemin("un.txt")), "bonjour\n");
  // A name the archive does not hold writes nothing and says so.
  EXPECT_EQ(cl.nExtraitFichier(L"absent", W(sChemin("x")).c_str(), nullptr, nullptr, 0, 0, 0, nullptr), 1);
  EXPECT_FALSE(fs::exists(sChemin("x")));

  ASSERT_EQ(cl.nExtraitTout(W(sChemin("tout")).c_str(), nullptr, nullptr, 0, nullptr, 0, nullptr, nullptr), 0);
  EXPECT_EQ(sLitFichier(sChemin("tout/doc/gros.bin")), m_fichiers[2].sContenu);
  EXPECT_EQ(sLitFichier(sChemin("tout/caf\xC3\xA9.txt")), "caf\xC3\xA9");
  EXPECT_TRUE(fs::is_directory(sChemin("tout/doc")));
  EXPECT_TRUE(fs::exists(sChemin("tout/vide.txt")));
}

TEST_F(Rar, AFlippedByteFailsItsCheckAndLeavesNothingBehind) {
  std::string s = rar_test::Volumes(m_fichiers)[0];
  const size_t n = s.find("bonjour");
  ASSERT_NE(n, std::string::npos);
  s[n] = 'B';
  Ecrit({"a.rar"}, {s});
  // The other reader finds the fault too.
  const std::string sCommande = sCommandePython(sChemin("a.rar"));
  if (!sCommande.empty()) {
    EXPECT_NE(nLance(sCommande), 0);
  }
  CZVRar cl;
  ASSERT_EQ(cl.nOuvre(W(sChemin("a.rar")).c_str(), 0, 0), 0);
  const std::wstring sUn = W(sChemin("un.txt"));
  EXPECT_EQ(cl.nExtraitFichier(L"lisez-moi.txt", sUn.c_str(), nullptr, nullptr, 0, 0, 0, nullptr), 3);
  EXPECT_FALSE(fs::exists(sChemin("un.txt")));
  CSimpleBuffer clTampon;
  EXPECT_EQ(cl.nExtraitFichierMemoire(L"lisez-moi.txt", clTampon, nullptr, nullptr, nullptr), 3);
  // The other entries still come out.
  ASSERT_EQ(cl.nExtraitFichierMemoire(L"doc/gros.bin", clTampon, nullptr, nullptr, nullptr), 0);
}

TEST_F(Rar, ProtectedEntriesAreRefusedEvenWithAPassword) {
  m_fichiers.push_back({"secret.txt", std::string(32, 'x'), false, true});
  Ecrit({"a.rar"}, rar_test::Volumes(m_fichiers));
  CZVRar cl;
  ASSERT_EQ(cl.nOuvre(W(sChemin("a.rar")).c_str(), 0, 0), 0);
  EXPECT_TRUE(cl.bEntreeCryptee(5));
  CSimpleBuffer clTampon;
  EXPECT_EQ(cl.nExtraitFichierMemoire(L"secret.txt", clTampon, nullptr, nullptr, nullptr), 5);
  ASSERT_EQ(cl.nChangeMotDePasse(L"mot"), 0);
  EXPECT_EQ(cl.nExtraitFichier(L"secret.txt", W(sChemin("s")).c_str(), nullptr, nullptr, 0, 0, 0, nullptr), 5);
  EXPECT_FALSE(fs::exists(sChemin("s")));
  EXPECT_EQ(cl.nExtraitFichierMemoire(L"lisez-moi.txt", clTampon, nullptr, nullptr, nullptr), 0);
}

TEST_F(Rar, EveryChangeIsRefusedAndTheFileStaysAsItWas) {
  Ecrit({"a.rar"}, rar_test::Volumes(m_fichiers));
  const std::string sAvant = sLitFichier(sChemin("a.rar"));
  CZVRar cl;
  ASSERT_EQ(cl.nOuvre(W(sChemin("a.rar")).c_str(), 0, 0), 0);
  vEcritFichier(sChemin("f.txt"), "f");
  const std::wstring sF = W(sChemin("f.txt"));
  EXPECT_EQ(cl.nCree(sF.c_str()), 31);
  EXPECT_EQ(cl.nAjouteFichier(sF.c_str(), L"f.txt", 0, true, nullptr), 31);
  EXPECT_EQ(cl.nAjouteBuffer("x", 1, L"x", 0, true, nullptr), 31);
  EXPECT_EQ(cl.nSupprimeFichier(L"vide.txt"), 31);
  EXPECT_EQ(cl.nSupprimeTout(), 31);
  EXPECT_EQ(cl.nRenommeEntree(1, L"autre", true), 31);
  EXPECT_EQ(cl.nChangeNiveauCompression(3), 31);
  EXPECT_EQ(cl.nNombreVolumes(400000, 0), -1);
  EXPECT_EQ(cl.nDerniereErreur(), 31);
  EXPECT_EQ(cl.nEcritVolume(W(sChemin("v.rar")).c_str(), 400000, 0, 0), 31);
  EXPECT_EQ(cl.nDebutModification(), 31);
  EXPECT_EQ(sLitFichier(sChemin("a.rar")), sAvant);
  EXPECT_EQ(cl.nNombreEntrees(), 5);
}

TEST_F(Rar, VolumesOfBothNamingsAreCountedReadAndAskedFor) {
  m_fichiers.push_back({"fin.bin", sAleatoire(50000, 9)});
  struct stCas {
    bool bNumerote;
    std::vector<std::string> noms;
  };
  for (const stCas& c : {stCas{false, {"v.rar", "v.r00", "v.r01", "v.r02"}},
                         stCas{true, {"w.part1.rar", "w.part2.rar", "w.part3.rar", "w.part4.rar"}}}) {
    SCOPED_TRACE(c.noms[0]);
    const std::vector<std::string> volumes = rar_test::Volumes(m_fichiers, 40000, c.bNumerote);
    ASSERT_EQ(volumes.size(), c.noms.size());
    Ecrit(c.noms, volumes);
    VerifieParPython(sChemin(c.noms[0]));
    CZVRar cl;
    ASSERT_EQ(cl.nOuvre(W(sChemin(c.noms[0])).c_str(), 0, 0), 0);
    EXPECT_EQ(cl.nNombreVolumesArchive(), 4);
    EXPECT_TRUE(cl.bMultiVolume());
    ASSERT_EQ(cl.nNombreEntrees(), 6);
    EXPECT_EQ(cl.nTailleStockeeEntree(5), 50000u);

    // A volume gone: given up (4), then put back by the answer: the same bytes.
    fs::rename(sChemin(c.noms[3]), sChemin("ailleurs"));
    stRepondeur repondeur;
    CSimpleBuffer clTampon;
    EXPECT_EQ(cl.nExtraitFichierMemoire(L"fin.bin", clTampon, &nRepond, &repondeur, nullptr), 4);
    EXPECT_EQ(repondeur.nQuestions, 1);
    repondeur.nReponse = 1;
    repondeur.fAvant = [&] { fs::rename(sChemin("ailleurs"), sChemin(c.noms[3])); };
    ASSERT_EQ(cl.nExtraitFichierMemoire(L"fin.bin", clTampon, &nRepond, &repondeur, nullptr), 0);
    EXPECT_EQ(repondeur.nQuestions, 2);
    EXPECT_EQ(sTampon(clTampon), m_fichiers.back().sContenu);
    const std::string sDossier = sChemin("x" + c.noms[0]);
    ASSERT_EQ(cl.nExtraitTout(W(sDossier).c_str(), nullptr, nullptr, 0, nullptr, 0, nullptr, nullptr), 0);
    EXPECT_EQ(sLitFichier(sDossier + "/doc/gros.bin"), m_fichiers[2].sContenu);
    EXPECT_EQ(sLitFichier(sDossier + "/fin.bin"), m_fichiers.back().sContenu);
  }
}

TEST_F(Rar, DamagedHeadersAreRefusedWithoutHarm) {
  const std::string sBon = rar_test::Volumes(m_fichiers)[0];
  std::string sCrc = sBon;
  sCrc[7 + 13 + 10] ^= 1;  // inside the first file block's header
  // The first file block's name length far past its header, the header's
  // CRC made right again.
  const size_t nEntete = 7 + 25 + m_fichiers[0].sNom.size();
  std::string sEntete = sBon.substr(7 + 13 + 2, nEntete - 2);
  sEntete[24] = '\xFF';
  const std::string sNomLong = sBon.substr(0, 7 + 13) + rar_test::sBloc(sEntete) + sBon.substr(7 + 13 + nEntete);
  struct stCas {
    const char* pszNom;
    std::string sOctets;
    int32_t nCode;
  };
  const std::vector<stCas> cas = {
      {"empty", "", 3},
      {"marker only", rar_test::sMarqueur(), 0},
      {"cut in a header", sBon.substr(0, 7 + 13 + 15), 3},
      {"cut in the data", sBon.substr(0, sBon.find("bonjour") + 3), 3},
      {"header CRC", sCrc, 3},
      {"name length", sNomLong, 3},
      {"fifth generation", std::string("Rar!\x1A\x07\x01\x00", 8), 3},
      {"enciphered headers", rar_test::sMarqueur() + rar_test::sBlocArchive(0x0080) + rar_test::sBlocFin(false), 5},
  };
  for (const stCas& c : cas) {
    SCOPED_TRACE(c.pszNom);
    vEcritFichier(sChemin("d.rar"), c.sOctets);
    CZVRar cl;
    EXPECT_EQ(cl.nOuvre(W(sChemin("d.rar")).c_str(), 0, 0), c.nCode);
  }
  CZVRar cl;
  EXPECT_EQ(cl.nOuvre(W(sChemin("absent.rar")).c_str(), 0, 0), 2);
}

TEST(Rar4, NextVolumeNames) {
  EXPECT_EQ(CCatalogueRar4::sVolumeSuivant("/d/a.rar", false), "/d/a.r00");
  EXPECT_EQ(CCatalogueRar4::sVolumeSuivant("/d/a.r00", false), "/d/a.r01");
  EXPECT_EQ(CCatalogueRar4::sVolumeSuivant("/d/a.r99", false), "/d/a.s00");
  EXPECT_EQ(CCatalogueRar4::sVolumeSuivant("/d/A.RAR", false), "/d/A.R00");
  EXPECT_EQ(CCatalogueRar4::sVolumeSuivant("/d/a.part1.rar", true), "/d/a.part2.rar");
  EXPECT_EQ(CCatalogueRar4::sVolumeSuivant("/d/a.part09.rar", true), "/d/a.part10.rar");
  EXPECT_EQ(CCatalogueRar4::sVolumeSuivant("/d/a.part9.rar", true), "/d/a.part10.rar");
}

TEST(Rar4, WideNamesFromTheirPackedDifferences) {
  // High byte 0x04; flags 01 01 00 10: two Cyrillic letters, "a", then a
  // whole 16-bit character.
  const unsigned char aCourt[] = "??a?";
  const unsigned char aCode[] = {0x04, 0x52, 0x10, 0x11, 'a', 0xAC, 0x20};
  EXPECT_EQ(sNomLargeRar4(aCourt, 4, aCode, sizeof aCode), L"\u0410\u0411a\u20AC");
  // A run copied from the 8-bit name.
  const unsigned char aRun[] = {0x00, 0xC0, 0x02};
  EXPECT_EQ(sNomLargeRar4(reinterpret_cast<const unsigned char*>("abcd"), 4, aRun, sizeof aRun), L"abcd");
}

}  // namespace
