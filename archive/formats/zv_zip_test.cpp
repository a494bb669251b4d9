#include "archive/formats/zv_zip.h"

#include <filesystem>
#include <functional>
#include <vector>

#include "archive/formats/codes_archive.h"
#include "archive/formats/zv_win_zip.h"
#include "archive/zip/pages_code.h"
#include "archive/zip/zip_test_outils.h"
#include "base/array/simple_buffer.h"

using namespace zip_test;

namespace {

namespace fs = std::filesystem;

std::wstring W(const std::string& s) { return sDepuisUtf8(s.data(), s.size()); }

class ZVZip : public CDossierTest {
 protected:
  std::string sArchive() const { return sChemin("a.zvz"); }

  void Cree(CZVZip& cl) {
    ASSERT_EQ(cl.nCree(W(sArchive()).c_str()), 0);
    ASSERT_EQ(cl.nOuvre(W(sArchive()).c_str(), 1, 0), 0);
  }
  std::wstring Source(const std::string& sNom, const std::string& sDonnees) {
    vEcritFichier(sChemin(sNom), sDonnees);
    return W(sChemin(sNom));
  }
  std::string sMemoire(CZVZip& cl, const wchar_t* pszNom, int32_t nAttendu = 0) {
    CSimpleBuffer clTampon;
    EXPECT_EQ(cl.nExtraitFichierMemoire(pszNom, clTampon, nullptr, nullptr, nullptr), nAttendu) << sVersUtf8(pszNom);
    return std::string(static_cast<const char*>(clTampon.pGetDonnees()), clTampon.nGetTaille());
  }
};

TEST_F(ZVZip, ANewArchiveIsSixteenBytes) {
  CZVZip cl;
  ASSERT_EQ(cl.nCree(W(sArchive()).c_str()), 0);
  EXPECT_EQ(sLitFichier(sArchive()), std::string("ZVZIP10\0\0\0\0\0\4\0\0\0", 16));
  ASSERT_EQ(cl.nOuvre(W(sArchive()).c_str(), 0, 0), 0);
  EXPECT_EQ(cl.nNombreEntrees(), 0);
  EXPECT_EQ(cl.nTypeArchive(), kArchiveZVZip);
}

TEST_F(ZVZip, EntriesGoInAndComeBackOut) {
  const std::string sGros = sAleatoire(700000, 11);  // three chunks, stored blocks
  std::string sTexte;
  for (int i = 0; sTexte.size() < 300000; ++i) sTexte += "ligne de texte " + std::to_string(i % 97) + "\n";
  fs::create_directories(sChemin("src/dossier"));
  {
    CZVZip cl;
    Cree(cl);
    EXPECT_EQ(cl.nAjouteFichier(Source("src/gros.bin", sGros).c_str(), L"\\dir\\gros.bin", 0, true, nullptr), 0);
    EXPECT_EQ(cl.nAjouteFichier(Source("src/texte.txt", sTexte).c_str(), L"texte.txt", 0, true, nullptr), 0);
    EXPECT_EQ(cl.nAjouteFichier(Source("src/vide", "").c_str(), L"vide", 0, true, nullptr), 0);
    EXPECT_EQ(cl.nAjouteFichier(W(sChemin("src/dossier")).c_str(), L"dossier", 0, true, nullptr), 0);
    EXPECT_EQ(cl.nAjouteBuffer("en memoire", 10, L"m.txt", 0, true, nullptr), 0);
    EXPECT_EQ(cl.nAjouteBuffer("x", 1, L"M.TXT", 0, true, nullptr), kCodeExisteDeja);
    EXPECT_EQ(cl.nAjouteFichier(W(sArchive()).c_str(), L"soi", 0, true, nullptr), kCodeArchiveElleMeme);
    EXPECT_EQ(cl.nChangeNiveauCompression(5), kCodeSansNiveau);
  }
  // The text went in compressed.
  EXPECT_LT(fs::file_size(sArchive()), sGros.size() + sTexte.size() / 2);
  CZVZip cl;
  ASSERT_EQ(cl.nOuvre(W(sArchive()).c_str(), 0, 0), 0);
  EXPECT_EQ(cl.nNombreEntrees(), 5);
  EXPECT_EQ(cl.nNombreFichiers(), 4);
  EXPECT_TRUE(cl.bEntreeRepertoire(cl.nNombreEntrees() - 1));  // directories last
  EXPECT_EQ(sMemoire(cl, L"dir/gros.bin"), sGros);
  EXPECT_EQ(sMemoire(cl, L"TEXTE.txt"), sTexte);
  EXPECT_EQ(sMemoire(cl, L"vide"), "");
  EXPECT_EQ(sMemoire(cl, L"m.txt"), "en memoire");
  EXPECT_EQ(sMemoire(cl, L"absent", kCodeAbsent), "");
  const std::wstring sDestination = W(sChemin("sortie"));
  ASSERT_EQ(cl.nExtraitTout(sDestination.c_str(), nullptr, nullptr, 0, nullptr, 0, nullptr, nullptr), 0);
  EXPECT_EQ(sLitFichier(sChemin("sortie/dir/gros.bin")), sGros);
  EXPECT_EQ(sLitFichier(sChemin("sortie/texte.txt")), sTexte);
  EXPECT_TRUE(fs::is_regular_file(sChemin("sortie/vide")));
  EXPECT_TRUE(fs::is_directory(sChemin("sortie/dossier")));
  // Read-only: changes are refused.
  EXPECT_EQ(cl.nAjouteBuffer("x", 1, L"y", 0, true, nullptr), kCodeLectureSeule);
  // The zip reader never takes it for a zip archive.
  CZVWinZip clZip;
  EXPECT_EQ(clZip.nOuvre(W(sArchive()).c_str(), 0, 0), kCodeEndommage);
}

TEST_F(ZVZip, ProtectedEntriesNeedTheirPasswordAndOthersNone) {
  const std::string sDonnees = sAleatoire(300000, 5);
  {
    CZVZip cl;
    Cree(cl);
    ASSERT_EQ(cl.nAjouteBuffer("libre", 5, L"libre.txt", 0, true, nullptr), 0);
    ASSERT_EQ(cl.nChangeMotDePasse(L"s\u00e9same"), 0);
    ASSERT_EQ(cl.nAjouteBuffer(sDonnees.data(), sDonnees.size(), L"secret.bin", 0, true, nullptr), 0);
  }
  // Enciphered: the random bytes (stored blocks) are not in the file.
  EXPECT_EQ(sLitFichier(sArchive()).find(sDonnees.substr(1000, 64)), std::string::npos);
  CZVZip cl;
  ASSERT_EQ(cl.nOuvre(W(sArchive()).c_str(), 0, 0), 0);
  EXPECT_TRUE(cl.bEntreeCryptee(cl.nChercheEntree(L"secret.bin")));
  struct stCas {
    const wchar_t* pszMotDePasse;
    const wchar_t* pszNom;
    int32_t nCode;
  };
  const stCas cas[] = {{L"", L"secret.bin", kCodeMotDePasse},          {L"autre", L"secret.bin", kCodeMotDePasse},
                       {L"s\u00e9same", L"libre.txt", kCodeMotDePasse}, {L"s\u00e9same", L"secret.bin", 0},
                       {L"", L"libre.txt", 0}};
  for (const stCas& c : cas) {
    ASSERT_EQ(cl.nChangeMotDePasse(c.pszMotDePasse), 0);
    const std::string s = sMemoire(cl, c.pszNom, c.nCode);
    if (c.nCode == 0) {
      EXPECT_EQ(s, std::wstring(c.pszNom) == L"libre.txt" ? "libre" : sDonnees);
    }
  }
}

TEST_F(ZVZip, DeletingRenamingAndBatches) {
  CZVZip cl;
  Cree(cl);
  for (const wchar_t* psz : {L"a.txt", L"b.txt", L"c.txt", L"d.txt"}) {
    const std::string s = sVersUtf8(psz) + std::string(1000, 'x');
    ASSERT_EQ(cl.nAjouteBuffer(s.data(), s.size(), psz, 0, true, nullptr), 0);
  }
  EXPECT_EQ(cl.nSupprimeFichier(L"b.txt"), 0);
  EXPECT_EQ(cl.nSupprimeFichier(L"b.txt"), kCodeAbsent);
  EXPECT_EQ(cl.nSupprimeListe(L"absent\r\nautre", nullptr), kCodeReouverture);
  EXPECT_EQ(cl.nSupprimeListe(L"d.txt\r\na.txt\r\nabsent", nullptr), 0);
  EXPECT_EQ(cl.nRenommeEntree(1, L"nouveau/c.txt", true), 0);
  EXPECT_EQ(cl.nRenommeEntree(2, L"x", true), kCodeIndice);
  // A batch writes the catalogue once, at its end.
  ASSERT_EQ(cl.nDebutLot(), 0);
  ASSERT_EQ(cl.nAjouteBuffer("lot1", 4, L"lot1", 0, false, nullptr), 0);
  ASSERT_EQ(cl.nAjouteBuffer("lot2", 4, L"lot2", 0, false, nullptr), 0);
  ASSERT_EQ(cl.nFinLot(), 0);
  {
    CZVZip clRelu;
    ASSERT_EQ(clRelu.nOuvre(W(sArchive()).c_str(), 0, 0), 0);
    EXPECT_EQ(clRelu.nNombreEntrees(), 3);
    EXPECT_EQ(sMemoire(clRelu, L"nouveau/c.txt"), "c.txt" + std::string(1000, 'x'));
    EXPECT_EQ(sMemoire(clRelu, L"lot2"), "lot2");
  }
  EXPECT_EQ(cl.nSupprimeTout(), 0);
  EXPECT_EQ(cl.nNombreEntrees(), 0);
  EXPECT_EQ(fs::file_size(sArchive()), 16u);
}

TEST_F(ZVZip, ClosingInsideABatchKeepsWhatWasAdded) {
  {
    CZVZip cl;
    Cree(cl);
    ASSERT_EQ(cl.nDebutLot(), 0);
    ASSERT_EQ(cl.nAjouteBuffer("garde", 5, L"g", 0, false, nullptr), 0);
  }
  CZVZip cl;
  ASSERT_EQ(cl.nOuvre(W(sArchive()).c_str(), 0, 0), 0);
  EXPECT_EQ(sMemoire(cl, L"g"), "garde");
}

TEST_F(ZVZip, DamagedArchivesAreRefusedNotRead) {
  {
    CZVZip cl;
    Cree(cl);
    const std::string s = sAleatoire(5000, 3);
    ASSERT_EQ(cl.nAjouteBuffer(s.data(), s.size(), L"f.bin", 0, true, nullptr), 0);
  }
  const std::string sBon = sLitFichier(sArchive());
  struct stCas {
    const char* pszNom;
    void (*pfnAbime)(std::string&);
    int32_t nOuverture;
    int32_t nExtraction;
  };
  const stCas cas[] = {
      {"empty file", [](std::string& s) { s.clear(); }, kCodeEndommage, 0},
      {"signature", [](std::string& s) { s[2] = 'X'; }, kCodeEndommage, 0},
      {"later volume", [](std::string& s) { s[7] = static_cast<char>(0x81); }, kCodeIndice, 0},
      {"catalogue size before the start", [](std::string& s) { s[s.size() - 2] = 0x7F; }, kCodeEndommage, 0},
      {"catalogue size too small", [](std::string& s) { s.replace(s.size() - 4, 4, std::string("\3\0\0\0", 4)); },
       kCodeEndommage, 0},
      {"cut short", [](std::string& s) { s.erase(100, 50); }, kCodeEndommage, 0},
      {"block longer than the entry", [](std::string& s) { s[9] = static_cast<char>(0xFF); }, 0, kCodeEndommage},
      {"block of another kind", [](std::string& s) { s[8] = 9; }, 0, kCodeEndommage},
  };
  for (const stCas& c : cas) {
    SCOPED_TRACE(c.pszNom);
    std::string s = sBon;
    c.pfnAbime(s);
    vEcritFichier(sArchive(), s);
    CZVZip cl;
    ASSERT_EQ(cl.nOuvre(W(sArchive()).c_str(), 0, 0), c.nOuverture);
    if (c.nOuverture == 0) sMemoire(cl, L"f.bin", c.nExtraction);
  }
}

// The layout as a reader written from the format's tables sees it (not our
// code): header, catalogue records, blocks adding up to each stored size.
TEST_F(ZVZip, LayoutReadByAnIndependentReader) {
  constexpr const char* kPython = "/usr/bin/python3";
  if (!bOutil(kPython)) GTEST_SKIP() << kPython << " is missing (scripts/install-deps.sh installs it)";
  const std::string sAleas = sAleatoire(400000, 8);
  {
    CZVZip cl;
    Cree(cl);
    ASSERT_EQ(cl.nAjouteBuffer(sAleas.data(), sAleas.size(), L"aleas.bin", 0, true, nullptr), 0);
    ASSERT_EQ(cl.nAjouteBuffer(std::string(100000, 'z').data(), 100000, L"caf\u00e9/z.txt", 0, true, nullptr), 0);
    ASSERT_EQ(cl.nChangeMotDePasse(L"pw"), 0);
    ASSERT_EQ(cl.nAjouteBuffer("protected", 9, L"p", 0, true, nullptr), 0);
  }
  vEcritFichier(sChemin("lit.py"), R"(import struct, sys
d = open(sys.argv[1], 'rb').read()
assert d[:7] == b'ZVZIP10' and d[7] == 0
c = struct.unpack('<I', d[-4:])[0]
cat = d[len(d) - 4 - c:len(d) - 4]
n = struct.unpack('<I', cat[:4])[0]
i, pos = 4, 8
for _ in range(n):
    l, taille, stockee = struct.unpack('<III', cat[i:i + 12])
    nom = cat[i + 40:i + l - 19].decode('cp1252')
    assert cat[i + l - 19] == 0
    methode = cat[i + l - 17]
    donnees = d[pos:pos + stockee]
    j, total, kinds = 0, 0, set()
    while j < len(donnees):
        k = donnees[j]
        kinds.add(k)
        if k == 0:
            m = struct.unpack('<I', donnees[j + 1:j + 5])[0]
            total += m
            j += 5 + m
        else:
            cc, dd = struct.unpack('<II', donnees[j + 1:j + 9])
            total += dd
            j += 11 + cc
    assert j == len(donnees)
    print(nom, taille, stockee, total, sorted(kinds), methode)
    pos += stockee
    i += l
assert i == len(cat) and pos == len(d) - 4 - c
)");
  const std::string sLu = sSortie(std::string(kPython) + " " + sChemin("lit.py") + " " + sArchive() + " 2>&1");
  CZVZip cl;
  ASSERT_EQ(cl.nOuvre(W(sArchive()).c_str(), 0, 0), 0);
  auto nStockee = [&](const wchar_t* psz) { return std::to_string(cl.nTailleStockeeEntree(cl.nChercheEntree(psz))); };
  EXPECT_EQ(sLu, "aleas.bin 400000 " + nStockee(L"aleas.bin") + " 400000 [0] 0\n" +
                         "caf\xc3\xa9/z.txt 100000 " + nStockee(L"caf\u00e9/z.txt") + " 100000 [4] 0\n" +
                         "p 9 " + nStockee(L"p") + " 9 [0] 2\n");
}

}  // namespace

namespace {

// Answers the volume question from a list (1 retry, 0 give up), after
// calling a hook that may put the volume back.
struct stQuestions {
  std::vector<int32_t> reponses;
  std::function<void()> avant;
  int nAppels = 0;
};

int32_t nQuestion(int32_t, void* p) {
  auto* pst = static_cast<stQuestions*>(static_cast<stQUESTIONVOLUME*>(p)->pContexte);
  ++pst->nAppels;
  if (pst->avant) pst->avant();
  if (pst->reponses.empty()) return 0;
  const int32_t n = pst->reponses.front();
  pst->reponses.erase(pst->reponses.begin());
  return n;
}

TEST_F(ZVZip, SplitIntoVolumesReadAcrossThemAndJoined) {
  constexpr int64_t kVolume = 307200;
  constexpr int64_t kReserve = 5000;
  std::vector<std::string> contenus = {sAleatoire(400000, 1), sAleatoire(250000, 2), "petit"};
  {
    CZVZip cl;
    Cree(cl);
    for (size_t i = 0; i < contenus.size(); ++i) {
      const std::wstring sNom = L"f" + std::to_wstring(i);
      ASSERT_EQ(cl.nAjouteBuffer(contenus[i].data(), contenus[i].size(), sNom.c_str(), 0, true, nullptr), 0);
    }
    const int32_t nVolumes = cl.nNombreVolumes(kVolume, kReserve);
    ASSERT_EQ(nVolumes, 3);
    EXPECT_EQ(cl.nNombreVolumes(kVolume - 1, 0), -1);
    EXPECT_EQ(cl.nDerniereErreur(), kCodeTailleVolume);
    EXPECT_EQ(cl.nEcritVolume(W(sChemin("v/s.zvz")).c_str(), kVolume, 3, kReserve), kCodeIndice);
    EXPECT_EQ(cl.nEcritVolume(W(sArchive()).c_str(), kVolume, 0, kReserve), kCodeCreation);
    // A reserve the first volume cannot keep.
    EXPECT_EQ(cl.nEcritVolume(W(sChemin("v/s.zvz")).c_str(), kVolume, 0, kVolume), kCodeTailleVolume);
    ASSERT_EQ(cl.nEcritVolumes(W(sChemin("v/s.zvz")).c_str(), L"", kVolume, false, kReserve, nullptr, nullptr,
                               nullptr),
              0);
  }
  EXPECT_EQ(static_cast<int64_t>(fs::file_size(sChemin("v/s.zvz"))), kVolume - kReserve);
  EXPECT_EQ(static_cast<int64_t>(fs::file_size(sChemin("v/s.001"))), kVolume);
  EXPECT_TRUE(fs::exists(sChemin("v/s.002")));
  const std::string sPremier = sLitFichier(sChemin("v/s.zvz"));
  EXPECT_EQ(sPremier.substr(0, 9), std::string("ZVZIP10\x80\x03", 9));
  EXPECT_EQ(sLitFichier(sChemin("v/s.002")).substr(0, 8), std::string("ZVZIP10\x82", 8));

  // A later volume is not an archive of its own.
  CZVZip clSuivant;
  EXPECT_EQ(clSuivant.nOuvre(W(sChemin("v/s.001")).c_str(), 0, 0), kCodeIndice);

  CZVZip cl;
  ASSERT_EQ(cl.nOuvre(W(sChemin("v/s.zvz")).c_str(), 0, 0), 0);
  EXPECT_TRUE(cl.bMultiVolume());
  EXPECT_EQ(cl.nNombreVolumesArchive(), 3);
  EXPECT_EQ(cl.nAjouteBuffer("x", 1, L"x", 0, true, nullptr), kCodeMultiVolume);
  for (size_t i = 0; i < contenus.size(); ++i) {
    EXPECT_EQ(sMemoire(cl, (L"f" + std::to_wstring(i)).c_str()), contenus[i]) << i;
  }
  // A missing volume is asked for: given up, 4; put back, read whole.
  fs::rename(sChemin("v/s.002"), sChemin("v/cache"));
  {
    stQuestions questions{{0}, nullptr};
    CSimpleBuffer clTampon;
    EXPECT_EQ(cl.nExtraitFichierMemoire(L"f1", clTampon, &nQuestion, &questions, nullptr), kCodeAbandon);
    EXPECT_EQ(questions.nAppels, 1);
  }
  {
    stQuestions questions{{1}, [&] { fs::rename(sChemin("v/cache"), sChemin("v/s.002")); }};
    CSimpleBuffer clTampon;
    ASSERT_EQ(cl.nExtraitFichierMemoire(L"f1", clTampon, &nQuestion, &questions, nullptr), 0);
    EXPECT_EQ(std::string(static_cast<const char*>(clTampon.pGetDonnees()), clTampon.nGetTaille()), contenus[1]);
  }
  // Joined: one file again, volume byte 0.
  ASSERT_EQ(cl.nRegroupeVolumes(W(sChemin("joint.zvz")).c_str(), nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(sLitFichier(sChemin("joint.zvz")).substr(0, 8), std::string("ZVZIP10\0", 8));
  CZVZip clJoint;
  ASSERT_EQ(clJoint.nOuvre(W(sChemin("joint.zvz")).c_str(), 0, 0), 0);
  EXPECT_FALSE(clJoint.bMultiVolume());
  for (size_t i = 0; i < contenus.size(); ++i) {
    EXPECT_EQ(sMemoire(clJoint, (L"f" + std::to_wstring(i)).c_str()), contenus[i]) << i;
  }
  EXPECT_EQ(clJoint.nRegroupeVolumes(W(sChemin("j2.zvz")).c_str(), nullptr, nullptr, nullptr), kCodeNonMultiVolume);
  // Volumes in the wrong places stop the join.
  fs::rename(sChemin("v/s.001"), sChemin("v/tmp"));
  fs::rename(sChemin("v/s.002"), sChemin("v/s.001"));
  fs::rename(sChemin("v/tmp"), sChemin("v/s.002"));
  EXPECT_EQ(cl.nRegroupeVolumes(W(sChemin("j3.zvz")).c_str(), nullptr, nullptr, nullptr), kCodeAbandon);
}

}  // namespace
