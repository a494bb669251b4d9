// Zip archives inside a file the caller holds open, behind bytes of its own.
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "archive/formats/zv_win_zip.h"
#include "archive/zip/zip_test_outils.h"
#include "base/array/simple_buffer.h"

using namespace zip_test;

namespace {

constexpr int64_t kProgramme = 1000;

std::wstring W(const std::string& s) { return std::wstring(s.begin(), s.end()); }

uint32_t nLit32(const std::string& s, size_t n) {
  return static_cast<uint8_t>(s[n]) | static_cast<uint8_t>(s[n + 1]) << 8 | static_cast<uint8_t>(s[n + 2]) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(s[n + 3])) << 24;
}

// Descriptors of this process open on a path: tells who still holds the
// file (and that nobody closed it twice).
int nDescripteursSur(const std::string& sChemin) {
  const std::string sVrai = std::filesystem::canonical(sChemin).string();
  int n = 0;
  for (const auto& e : std::filesystem::directory_iterator("/proc/self/fd")) {
    char sz[PATH_MAX];
    const ssize_t nLu = ::readlink(e.path().c_str(), sz, sizeof sz - 1);
    if (nLu > 0 && std::string(sz, static_cast<size_t>(nLu)) == sVrai) ++n;
  }
  return n;
}

class ZVWinZipFlux : public CDossierTest {
 protected:
  void SetUp() override {
    CDossierTest::SetUp();
    m_sProgramme = sAleatoire(kProgramme, 11);
    vEcritFichier(sExe(), m_sProgramme);
  }
  std::string sExe() const { return sChemin("prog.exe"); }

  // The program followed by an archive of a few entries, written through a
  // file the caller opened.
  void CreeArchive() {
    CPosixFile clAppelant;
    ASSERT_TRUE(clAppelant.bOuvre(sExe(), kAccesLectureEcriture));
    CZVWinZip cl;
    ASSERT_EQ(cl.nCreeDansFichier(clAppelant, kProgramme), 0);
    ASSERT_EQ(cl.nOuvreDansFichier(clAppelant, 1, kProgramme), 0);
    vEcritFichier(sChemin("src/gros.bin"), m_sGros);
    ASSERT_EQ(cl.nAjouteFichier(W(sChemin("src/gros.bin")).c_str(), L"dir/gros.bin", 2, true, nullptr), 0);
    ASSERT_EQ(cl.nAjouteBuffer("en memoire", 10, L"m.txt", 0, true, nullptr), 0);
    ASSERT_EQ(cl.nAjouteFichier(W(sChemin("src")).c_str(), L"src", 2, true, nullptr), 0);
  }

  std::string sExtraitMemoire(CZVWinZip& cl, const wchar_t* pszNom) {
    CSimpleBuffer clTampon;
    EXPECT_EQ(cl.nExtraitFichierMemoire(pszNom, clTampon, nullptr, nullptr, nullptr), 0) << pszNom;
    return std::string(static_cast<const char*>(clTampon.pGetDonnees()), clTampon.nGetTaille());
  }

  std::string m_sProgramme;
  const std::string m_sGros = sAleatoire(600000, 7);
};

TEST_F(ZVWinZipFlux, AnArchiveBehindAProgramIsReadBackByUsAndByOtherTools) {
  CPosixFile clAppelant;
  ASSERT_TRUE(clAppelant.bOuvre(sExe(), kAccesLectureEcriture));
  {
    CZVWinZip cl;
    // Only the bytes behind the start offset are replaced.
    vEcritFichier(sExe(), m_sProgramme + "ancienne archive");
    ASSERT_EQ(cl.nCreeDansFichier(clAppelant, kProgramme), 0);
    EXPECT_TRUE(clAppelant.bEstOuvert());
    EXPECT_EQ(sLitFichier(sExe()).size(), static_cast<size_t>(kProgramme) + 22);
    ASSERT_EQ(cl.nOuvreDansFichier(clAppelant, 1, kProgramme), 0);
    EXPECT_FALSE(cl.bLectureSeule());
    EXPECT_EQ(cl.nNombreEntrees(), 0);
    vEcritFichier(sChemin("src/gros.bin"), m_sGros);
    ASSERT_EQ(cl.nAjouteFichier(W(sChemin("src/gros.bin")).c_str(), L"dir/gros.bin", 2, true, nullptr), 0);
    ASSERT_EQ(cl.nAjouteBuffer("en memoire", 10, L"m.txt", 0, true, nullptr), 0);
    // The file the archive lives in is not a source for itself.
    EXPECT_EQ(cl.nAjouteFichier(W(sExe()).c_str(), L"moi", 2, true, nullptr), kCodeArchiveElleMeme);
    EXPECT_EQ(cl.nNombreEntrees(), 2);
    ::mkdir(sChemin("sortie").c_str(), 0777);
    ASSERT_EQ(cl.nExtraitFichier(L"dir/gros.bin", W(sChemin("sortie/gros.bin")).c_str(), nullptr, nullptr, 0, 0, 0,
                                 nullptr),
              0);
    EXPECT_EQ(sLitFichier(sChemin("sortie/gros.bin")), m_sGros);
    EXPECT_EQ(nDescripteursSur(sExe()), 2);  // the caller's and the object's own
  }
  // The object let go of its descriptor and only of it: the caller's file
  // is still open and usable.
  EXPECT_EQ(nDescripteursSur(sExe()), 1);
  ASSERT_TRUE(clAppelant.bEstOuvert());
  std::string sDebut(kProgramme, '\0');
  size_t nLu = 0;
  ASSERT_TRUE(clAppelant.bPositionne(0));
  ASSERT_TRUE(clAppelant.bLit(sDebut.data(), sDebut.size(), nLu));
  EXPECT_EQ(sDebut, m_sProgramme);
  clAppelant.vFerme();
  EXPECT_EQ(nDescripteursSur(sExe()), 0);

  // Offsets inside the archive count from its start, behind the program.
  const std::string s = sLitFichier(sExe());
  ASSERT_EQ(s.substr(0, kProgramme), m_sProgramme);
  const size_t nFin = s.rfind(std::string("PK\x05\x06", 4));
  ASSERT_NE(nFin, std::string::npos);
  const uint32_t nOffsetRepertoire = nLit32(s, nFin + 16);
  EXPECT_EQ(nOffsetRepertoire + nLit32(s, nFin + 12) + kProgramme, nFin);
  EXPECT_EQ(nLit32(s, static_cast<size_t>(kProgramme + nOffsetRepertoire) + 42), 0u);  // first local header

  if (bOutilRequis("unzip")) {
    const std::string sTest = sSortie("unzip -t " + sExe() + " 2>&1");
    EXPECT_NE(sTest.find("No errors detected"), std::string::npos) << sTest;
    EXPECT_EQ(sSortie("unzip -p " + sExe() + " dir/gros.bin 2>/dev/null"), m_sGros);
  }
  // A plain open of the path finds the archive behind the program too.
  CZVWinZip cl;
  ASSERT_EQ(cl.nOuvre(W(sExe()).c_str(), 0, kProgramme), 0);
  EXPECT_EQ(cl.nNombreEntrees(), 2);
  EXPECT_EQ(sExtraitMemoire(cl, L"m.txt"), "en memoire");
}

TEST_F(ZVWinZipFlux, AFileNotOpenYetIsOpenedAsTheFlagsSay) {
  CreeArchive();
  struct stCas {
    int32_t nOptions;
    int nAcces;
    bool bLectureSeule;
  };
  for (const stCas& c : {stCas{0, kAccesLecture, true}, stCas{1, kAccesLectureEcriture, false}}) {
    // Opened once and closed: the file knows its path but is not open.
    CPosixFile clAppelant;
    ASSERT_TRUE(clAppelant.bOuvre(sExe(), kAccesLecture));
    clAppelant.vFerme();
    {
      CZVWinZip cl;
      ASSERT_EQ(cl.nOuvreDansFichier(clAppelant, c.nOptions, kProgramme), 0);
      EXPECT_TRUE(clAppelant.bEstOuvert());
      EXPECT_EQ(clAppelant.bEcritureAutorisee(), !c.bLectureSeule);
      EXPECT_EQ(cl.bLectureSeule(), c.bLectureSeule);
      EXPECT_EQ(cl.nNombreEntrees(), 3);
      EXPECT_EQ(sExtraitMemoire(cl, L"dir/gros.bin"), m_sGros);
    }
    EXPECT_TRUE(clAppelant.bEstOuvert());
  }
  // A caller's file opened for reading only takes no change.
  CPosixFile clLecture;
  ASSERT_TRUE(clLecture.bOuvre(sExe(), kAccesLecture));
  CZVWinZip cl;
  ASSERT_EQ(cl.nOuvreDansFichier(clLecture, 1, kProgramme), 0);
  EXPECT_TRUE(cl.bLectureSeule());
  EXPECT_EQ(cl.nAjouteBuffer("x", 1, L"x", 0, true, nullptr), kCodeLectureSeule);
}

TEST_F(ZVWinZipFlux, FailedOpensLeaveTheCallersFileAsItWas) {
  CreeArchive();
  const std::string sAvant = sLitFichier(sExe());
  const int64_t llTaille = static_cast<int64_t>(sAvant.size());
  CZVWinZip cl;
  // A file that cannot be opened: 1.
  CPosixFile clSansChemin;
  EXPECT_EQ(cl.nOuvreDansFichier(clSansChemin, 0, 0), kCodeAbsent);
  CPosixFile clAbsent;
  vEcritFichier(sChemin("absent.exe"), "");
  ASSERT_TRUE(clAbsent.bOuvre(sChemin("absent.exe"), kAccesLecture));
  clAbsent.vFerme();
  std::filesystem::remove(sChemin("absent.exe"));
  EXPECT_EQ(cl.nOuvreDansFichier(clAbsent, 0, 0), kCodeAbsent);
  EXPECT_EQ(cl.nDerniereErreur(), kCodeAbsent);
  // An offset the archive cannot start at: 3, whether this call opened the
  // file (closed again) or the caller did (left open).
  for (const int64_t llDebut : {int64_t{-1}, llTaille + 1, llTaille - 10}) {
    CPosixFile clFerme;
    ASSERT_TRUE(clFerme.bOuvre(sExe(), kAccesLecture));
    clFerme.vFerme();
    EXPECT_EQ(cl.nOuvreDansFichier(clFerme, 0, llDebut), kCodeEndommage) << llDebut;
    EXPECT_FALSE(clFerme.bEstOuvert());
    CPosixFile clOuvert;
    ASSERT_TRUE(clOuvert.bOuvre(sExe(), kAccesLecture));
    EXPECT_EQ(cl.nOuvreDansFichier(clOuvert, 0, llDebut), kCodeEndommage) << llDebut;
    EXPECT_TRUE(clOuvert.bEstOuvert());
    EXPECT_EQ(nDescripteursSur(sExe()), 1);
  }
  EXPECT_EQ(cl.nAjouteBuffer("x", 1, L"x", 0, true, nullptr), kCodeFermee);
  // Not a zip behind the offset either.
  CPosixFile clProgramme;
  vEcritFichier(sChemin("seul.exe"), m_sProgramme);
  ASSERT_TRUE(clProgramme.bOuvre(sChemin("seul.exe"), kAccesLecture));
  EXPECT_EQ(cl.nOuvreDansFichier(clProgramme, 0, 0), kCodeEndommage);
  EXPECT_EQ(sLitFichier(sExe()), sAvant);
}

TEST_F(ZVWinZipFlux, CreatingInAFileNotOpenClosesItAgain) {
  CPosixFile clAppelant;
  ASSERT_TRUE(clAppelant.bOuvre(sExe(), kAccesLecture));
  clAppelant.vFerme();
  CZVWinZip cl;
  // Bytes in front of the archive must be there.
  EXPECT_EQ(cl.nCreeDansFichier(clAppelant, kProgramme + 1), kCodeCreation);
  EXPECT_EQ(cl.nCreeDansFichier(clAppelant, -1), kCodeCreation);
  EXPECT_EQ(sLitFichier(sExe()), m_sProgramme);
  ASSERT_EQ(cl.nCreeDansFichier(clAppelant, kProgramme), 0);
  EXPECT_FALSE(clAppelant.bEstOuvert());
  EXPECT_EQ(nDescripteursSur(sExe()), 0);
  EXPECT_EQ(sLitFichier(sExe()).substr(0, kProgramme), m_sProgramme);
  ASSERT_EQ(cl.nOuvre(W(sExe()).c_str(), 0, kProgramme), 0);
  EXPECT_EQ(cl.nNombreEntrees(), 0);
  // A missing file is created; with no bytes in front the archive is the
  // whole file.
  CPosixFile clNeuf;
  ASSERT_TRUE(clNeuf.bOuvre(sChemin("neuf.zip"), kAccesLectureEcriture, kCreationSiAbsent));
  clNeuf.vFerme();
  std::filesystem::remove(sChemin("neuf.zip"));
  ASSERT_EQ(cl.nCreeDansFichier(clNeuf, 0), 0);
  EXPECT_EQ(sLitFichier(sChemin("neuf.zip")).size(), 22u);
}

TEST_F(ZVWinZipFlux, ChangesAndDeleteAllKeepTheBytesInFront) {
  CreeArchive();
  CPosixFile clAppelant;
  ASSERT_TRUE(clAppelant.bOuvre(sExe(), kAccesLectureEcriture));
  CZVWinZip cl;
  ASSERT_EQ(cl.nOuvreDansFichier(clAppelant, 1, kProgramme), 0);
  EXPECT_EQ(cl.nSupprimeFichier(L"m.txt"), 0);
  EXPECT_EQ(cl.nRenommeEntree(cl.nChercheEntree(L"dir/gros.bin") + 1, L"g.bin", true), 0);
  ASSERT_EQ(cl.nDebutLot(), 0);
  ASSERT_EQ(cl.nAjouteBufferFiltre("lot", 3, L"lot.txt", 0, true, nullptr), 0);
  ASSERT_EQ(cl.nFinLot(), 0);
  {
    CZVWinZip clRelu;
    ASSERT_EQ(clRelu.nOuvre(W(sExe()).c_str(), 0, 0), 0);
    EXPECT_EQ(clRelu.nNombreFichiers(), 2);
    EXPECT_EQ(sExtraitMemoire(clRelu, L"g.bin"), m_sGros);
    EXPECT_EQ(sExtraitMemoire(clRelu, L"lot.txt"), "lot");
  }
  // Emptying the archive keeps the program and the file it lives in.
  EXPECT_EQ(cl.nSupprimeTout(), 0);
  EXPECT_EQ(cl.nNombreEntrees(), 0);
  const std::string s = sLitFichier(sExe());
  EXPECT_EQ(s.size(), static_cast<size_t>(kProgramme) + 22);
  EXPECT_EQ(s.substr(0, kProgramme), m_sProgramme);
  EXPECT_EQ(cl.nAjouteBuffer("n", 1, L"n", 0, true, nullptr), 0);
  EXPECT_EQ(sExtraitMemoire(cl, L"n"), "n");
}

TEST_F(ZVWinZipFlux, OpeningByPathDropsTheForeignStream) {
  CreeArchive();
  const std::string sAvant = sLitFichier(sExe());
  CPosixFile clAppelant;
  ASSERT_TRUE(clAppelant.bOuvre(sExe(), kAccesLectureEcriture));
  CZVWinZip cl;
  ASSERT_EQ(cl.nOuvreDansFichier(clAppelant, 1, kProgramme), 0);
  EXPECT_EQ(nDescripteursSur(sExe()), 2);
  ASSERT_EQ(nEcritArchive(sChemin("autre.zip"), {{L"b.txt", "b"}}), 0);
  ASSERT_EQ(cl.nOuvre(W(sChemin("autre.zip")).c_str(), 1, 0), 0);
  EXPECT_EQ(nDescripteursSur(sExe()), 1);
  EXPECT_TRUE(clAppelant.bEstOuvert());
  ASSERT_EQ(cl.nAjouteBuffer("c", 1, L"c.txt", 0, true, nullptr), 0);
  EXPECT_EQ(cl.nNombreEntrees(), 2);
  EXPECT_EQ(sLitFichier(sExe()), sAvant);
  // Creating by path does not write into the caller's file either.
  ASSERT_EQ(cl.nOuvreDansFichier(clAppelant, 1, kProgramme), 0);
  ASSERT_EQ(cl.nCree(W(sChemin("trois.zip")).c_str()), 0);
  EXPECT_EQ(nDescripteursSur(sExe()), 1);
  EXPECT_EQ(sLitFichier(sExe()), sAvant);
  EXPECT_EQ(sLitFichier(sChemin("trois.zip")).size(), 22u);
}

}  // namespace
