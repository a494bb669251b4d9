#include "archive/zip/win_zip.h"

#include <libdeflate.h>

#include <algorithm>
#include <cstring>

#include "archive/zip/pages_code.h"
#include "archive/zip/zip_test_outils.h"

using namespace zip_test;

namespace {

// Byte surgery on small archives written here (no comment, no zip64).
uint32_t nOffsetRepertoire(const std::string& s) {
  return nLit32(reinterpret_cast<const unsigned char*>(s.data()) + s.size() - kTailleFin + 16);
}
void vPose16(std::string& s, size_t i, uint16_t n) {
  s[i] = static_cast<char>(n & 0xFF);
  s[i + 1] = static_cast<char>(n >> 8);
}
void vPose32(std::string& s, size_t i, uint32_t n) {
  vPose16(s, i, n & 0xFFFF);
  vPose16(s, i + 2, n >> 16);
}

class WinZip : public CDossierTest {
 protected:
  std::string sArchive() const { return sChemin("t.zip"); }

  std::vector<stContenu> Quatre() const {
    return {{L"a.txt", "premier"}, {L"b.bin", sAleatoire(40000, 1)}, {L"c.txt", std::string(30000, 'c')},
            {L"d.txt", "dernier"}};
  }

  // Names and contents read back through the engine.
  std::vector<std::pair<std::wstring, std::string>> Relit(const std::wstring& sMotDePasse = L"") {
    stLecture lecture;
    EXPECT_EQ(lecture.nOuvre(sArchive()), 0);
    lecture.zip.bChangeMotDePasse(sMotDePasse.c_str());
    std::vector<std::pair<std::wstring, std::string>> r;
    for (int n = lecture.zip.nPremiereEntree(); n == kZipOk; n = lecture.zip.nEntreeSuivante()) {
      std::string s;
      EXPECT_EQ(nLitCourante(lecture.zip, s), 0);
      r.emplace_back(lecture.zip.pEntreeCourante()->sNom, s);
    }
    return r;
  }

  static std::vector<std::pair<std::wstring, std::string>> Paires(const std::vector<stContenu>& c) {
    std::vector<std::pair<std::wstring, std::string>> r;
    for (const stContenu& e : c) r.emplace_back(e.sNom, e.sDonnees);
    return r;
  }
};

TEST_F(WinZip, RoundTripAtEveryLevelAndSizeEstimate) {
  for (int nNiveau : {0, 1, 6, 9}) {
    SCOPED_TRACE(nNiveau);
    stOptionsEcriture options;
    options.nNiveau = nNiveau;
    options.sMotDePasse = nNiveau == 9 ? L"pw" : L"";
    ASSERT_EQ(nEcritArchive(sArchive(), Quatre(), options), 0);
    EXPECT_EQ(Relit(options.sMotDePasse), Paires(Quatre()));
    stLecture lecture;
    ASSERT_EQ(lecture.nOuvre(sArchive()), 0);
    EXPECT_EQ(lecture.zip.llTailleEstimee(), static_cast<int64_t>(sLitFichier(sArchive()).size()));
    EXPECT_EQ(lecture.zip.Entree(0).nFlags & 6, nFlagsNiveau(nNiveau));
  }
}

TEST_F(WinZip, EncryptedEntryHasFlagsAndDescriptorWithoutSignature) {
  stOptionsEcriture options;
  options.sMotDePasse = L"motdepasse";
  ASSERT_EQ(nEcritArchive(sArchive(), {{L"s.txt", "secret"}}, options), 0);
  const std::string s = sLitFichier(sArchive());
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  EXPECT_EQ(nLit16(p + 6), kFlagChiffre | kFlagDescripteur | kFlagUtf8 | nFlagsNiveau(6));
  const uint32_t nStockee = nLit32(p + nOffsetRepertoire(s) + 20);
  const size_t nFinDonnees = kTailleEnteteLocale + 5 + nStockee;
  // The descriptor: CRC and both sizes, then the directory starts.
  EXPECT_EQ(nLit32(p + nFinDonnees), nLit32(p + nOffsetRepertoire(s) + 16));
  EXPECT_EQ(nLit32(p + nFinDonnees + 4), nStockee);
  EXPECT_EQ(nLit32(p + nFinDonnees + 8), 6u);
  EXPECT_EQ(nFinDonnees + kTailleDescripteur, nOffsetRepertoire(s));

  stLecture lecture;
  ASSERT_EQ(lecture.nOuvre(sArchive()), 0);
  lecture.zip.bChangeMotDePasse(L"faux");
  ASSERT_EQ(lecture.zip.nPremiereEntree(), 0);
  EXPECT_EQ(lecture.zip.nOuvreEntree(), kZipMauvaisMotDePasse);
  lecture.zip.bChangeMotDePasse(L"motdepasse");
  std::string sLu;
  EXPECT_EQ(nLitCourante(lecture.zip, sLu), 0);
  EXPECT_EQ(sLu, "secret");
}

TEST_F(WinZip, NamesAreStoredWithSlashesAndInTheirCodePage) {
  stOptionsEcriture options;
  options.bUtf8 = false;
  ASSERT_EQ(nEcritArchive(sArchive(), {{L"dos\\sous\\f.txt", "1"}, {L"prix€é.txt", "2"}}, options), 0);
  const std::string s = sLitFichier(sArchive());
  EXPECT_NE(s.find("dos/sous/f.txt"), std::string::npos);
  EXPECT_NE(s.find("prix\x80\x82.txt"), std::string::npos);
  stLecture lecture;
  ASSERT_EQ(lecture.nOuvre(sArchive()), 0);
  EXPECT_EQ(lecture.zip.Entree(0).sNom, L"dos/sous/f.txt");
  EXPECT_EQ(lecture.zip.nChercheNom(L"DOS\\SOUS\\F.TXT", false), 0);
  EXPECT_STREQ(lecture.zip.pszNomCourant(), L"dos\\sous\\f.txt");
  EXPECT_EQ(lecture.zip.Entree(1).sNom, L"prixÇé.txt");
}

TEST_F(WinZip, CaseSensitiveSearchTellsApartNamesDifferingInCase) {
  ASSERT_EQ(nEcritArchive(sArchive(), {{L"Nom.txt", "1"}, {L"nom.txt", "2"}}), 0);
  stLecture lecture;
  ASSERT_EQ(lecture.nOuvre(sArchive()), 0);
  ASSERT_EQ(lecture.zip.nChercheNom(L"nom.txt", true), 0);
  EXPECT_EQ(lecture.zip.nIndiceCourant(), 1);
  ASSERT_EQ(lecture.zip.nChercheNom(L"NOM.TXT", false), 0);
  EXPECT_EQ(lecture.zip.nChercheNom(L"NOM.TXT", true), kZipErreurES);
  EXPECT_EQ(lecture.zip.nChercheNom(L"absent", false), kZipErreurES);
}

TEST_F(WinZip, EndRecordIsFoundBehindTrailingBytesAndLeadingBytes) {
  ASSERT_EQ(nEcritArchive(sArchive(), Quatre()), 0);
  const std::string sBon = sLitFichier(sArchive());
  struct stCas {
    const char* pszNom;
    std::string sContenu;
    int nAttendu;
  };
  // A signature inside the comment too close to the end to be a record.
  std::string sCommentaire = sBon;
  vPose16(sCommentaire, sCommentaire.size() - 2, 14);
  sCommentaire += std::string("abcdPK\x05\x06", 8) + "123456";
  const std::vector<stCas> cas = {
      {"garbage 65513", sBon + std::string(65513, 'g'), 0},
      {"garbage 65514", sBon + std::string(65514, 'g'), kZipMauvaiseArchive},
      {"own format", "ZVZIP10" + sBon, kZipMauvaiseArchive},
      {"program in front", std::string(5000, 'x') + sBon, 0},
      {"signature in comment", sCommentaire, 0},
      {"empty", "", kZipMauvaiseArchive},
  };
  for (const stCas& c : cas) {
    SCOPED_TRACE(c.pszNom);
    vEcritFichier(sArchive(), c.sContenu);
    stLecture lecture;
    ASSERT_EQ(lecture.nOuvre(sArchive()), c.nAttendu);
    if (c.nAttendu == 0) {
      std::string s;
      ASSERT_EQ(lecture.zip.nChercheNom(L"c.txt", true), 0);
      EXPECT_EQ(nLitCourante(lecture.zip, s), 0);
      EXPECT_EQ(s, std::string(30000, 'c'));
    }
  }
}

TEST_F(WinZip, DamagedArchivesGiveCodesNotCrashes) {
  ASSERT_EQ(nEcritArchive(sArchive(), Quatre()), 0);
  const std::string sBon = sLitFichier(sArchive());
  const size_t nRep = nOffsetRepertoire(sBon);
  const size_t nFin = sBon.size() - kTailleFin;
  struct stCas {
    const char* pszNom;
    void (*pfnAbime)(std::string&, size_t nRep, size_t nFin);
    int nOuverture;
    int nEntree;  // opening entry "a.txt" (the first one)
  };
  const std::vector<stCas> cas = {
      {"directory cut short", [](std::string& s, size_t r, size_t) { s.erase(r + 60, s.size() - kTailleFin - r - 60); },
       kZipMauvaiseArchive, 0},
      {"count beyond the directory", [](std::string& s, size_t, size_t f) { vPose16(s, f + 10, 0xFFFE); vPose16(s, f + 8, 0xFFFE); },
       kZipMauvaiseArchive, 0},
      {"directory offset past the end", [](std::string& s, size_t, size_t f) { vPose32(s, f + 16, 0x7FFFFFF0); },
       kZipMauvaiseArchive, 0},
      {"directory size past the end", [](std::string& s, size_t, size_t f) { vPose32(s, f + 12, 0x7FFFFFF0); },
       kZipMauvaiseArchive, 0},
      {"name length overruns the directory", [](std::string& s, size_t r, size_t) { vPose16(s, r + 28, 0xFFFF); },
       kZipMauvaiseArchive, 0},
      {"bad central signature", [](std::string& s, size_t r, size_t) { s[r + 2] = 9; }, kZipMauvaiseArchive, 0},
      {"local offset past the end", [](std::string& s, size_t r, size_t) { vPose32(s, r + 42, 0x7FFFFFF0); }, 0,
       kZipMauvaiseArchive},
      {"local method differs", [](std::string& s, size_t, size_t) { vPose16(s, 8, 0); }, 0, kZipMauvaiseArchive},
      {"local name differs", [](std::string& s, size_t, size_t) { s[30] = 'z'; }, 0, kZipMauvaiseArchive},
      {"local signature", [](std::string& s, size_t, size_t) { s[3] = 9; }, 0, kZipMauvaiseArchive},
      {"stored size past the end", [](std::string& s, size_t r, size_t) { vPose32(s, r + 20, 0x7FFFFFF0); vPose32(s, 18, 0x7FFFFFF0); },
       0, kZipMauvaiseArchive},
      {"method not read here", [](std::string& s, size_t r, size_t) { vPose16(s, r + 10, 12); vPose16(s, 8, 12); }, 0,
       kZipMethodeNonGeree},
      {"zip64 locator past the end",
       [](std::string& s, size_t, size_t f) {
         std::string l;
         vAjoute32(l, kSignatureLocalisateur64);
         vAjoute32(l, 0);
         vAjoute64(l, 0x7FFFFFFFFFFF0000ull);
         vAjoute32(l, 1);
         s.insert(f, l);
       },
       kZipMauvaiseArchive, 0},
  };
  for (const stCas& c : cas) {
    SCOPED_TRACE(c.pszNom);
    std::string s = sBon;
    c.pfnAbime(s, nRep, nFin);
    vEcritFichier(sArchive(), s);
    stLecture lecture;
    ASSERT_EQ(lecture.nOuvre(sArchive()), c.nOuverture);
    if (c.nOuverture != 0) {
      EXPECT_EQ(lecture.zip.nNombreEntrees(), 0);
      continue;
    }
    ASSERT_EQ(lecture.zip.nPremiereEntree(), 0);
    EXPECT_EQ(lecture.zip.nOuvreEntree(), c.nEntree);
    // The other entries stay readable.
    std::string sLu;
    ASSERT_EQ(lecture.zip.nChercheNom(L"d.txt", true), 0);
    EXPECT_EQ(nLitCourante(lecture.zip, sLu), 0);
  }
}

TEST_F(WinZip, CrcMismatchIsReportedOnlyAtTheEnd) {
  stOptionsEcriture options;
  options.nNiveau = 0;  // stored deflate blocks: a flipped byte stays a valid stream
  ASSERT_EQ(nEcritArchive(sArchive(), {{L"f.txt", std::string(1000, 'a')}}, options), 0);
  std::string s = sLitFichier(sArchive());
  s[kTailleEnteteLocale + 5 + 100] ^= 1;
  vEcritFichier(sArchive(), s);
  stLecture lecture;
  ASSERT_EQ(lecture.nOuvre(sArchive()), 0);
  ASSERT_EQ(lecture.zip.nPremiereEntree(), 0);
  std::string sLu;
  EXPECT_EQ(nLitCourante(lecture.zip, sLu), kZipErreurCrc);
  ASSERT_EQ(lecture.zip.nOuvreEntree(), 0);
  char tampon[10];
  size_t n = 0;
  ASSERT_TRUE(lecture.zip.bLitDonnees(tampon, sizeof tampon, n));
  EXPECT_EQ(lecture.zip.nFermeEntree(true, false), 0);
}

TEST_F(WinZip, DataThatDoesNotInflateToTheAnnouncedSizeFailsAsTheStreamDoes) {
  const std::string sTexte = std::string(20000, 'x') + sAleatoire(30000, 3);
  ASSERT_EQ(nEcritArchive(sArchive(), {{L"f.txt", sTexte}}), 0);
  const std::string sBon = sLitFichier(sArchive());
  const size_t nRep = nOffsetRepertoire(sBon);
  struct stCas {
    uint32_t nAnnonce;
    int nCode;
  };
  // Shorter: the announced bytes come, then the CRC fails; longer: the data
  // ends before them.
  for (const stCas& c : {stCas{40000, kZipErreurCrc}, stCas{60000, kZipErreurES}}) {
    std::string s = sBon;
    vPose32(s, 22, c.nAnnonce);
    vPose32(s, nRep + 24, c.nAnnonce);
    vEcritFichier(sArchive(), s);
    stLecture lecture;
    ASSERT_EQ(lecture.nOuvre(sArchive()), 0);
    ASSERT_EQ(lecture.zip.nPremiereEntree(), 0);
    std::string sLu;
    EXPECT_EQ(nLitCourante(lecture.zip, sLu), c.nCode) << c.nAnnonce;
    EXPECT_EQ(sLu, sTexte.substr(0, std::min<size_t>(c.nAnnonce, sTexte.size())));
  }
}

TEST_F(WinZip, TruncatedDataFailsTheRead) {
  ASSERT_EQ(nEcritArchive(sArchive(), {{L"f.bin", sAleatoire(100000, 9)}}), 0);
  std::string s = sLitFichier(sArchive());
  // Keep the directory, drop most of the data: offsets now disagree.
  const size_t nRep = nOffsetRepertoire(s);
  std::string sCourt = s.substr(0, 5000) + s.substr(nRep);
  vPose32(sCourt, sCourt.size() - kTailleFin + 16, 5000);
  vEcritFichier(sArchive(), sCourt);
  stLecture lecture;
  ASSERT_EQ(lecture.nOuvre(sArchive()), 0);
  ASSERT_EQ(lecture.zip.nPremiereEntree(), 0);
  EXPECT_EQ(lecture.zip.nOuvreEntree(), kZipMauvaiseArchive);
}

TEST_F(WinZip, DeleteAndRenameMoveTheDataAndKeepTheArchiveValid) {
  ASSERT_EQ(nEcritArchive(sArchive(), Quatre()), 0);
  auto attendu = Paires(Quatre());
  {
    stLecture lecture;
    ASSERT_EQ(lecture.nOuvre(sArchive(), true), 0);
    EXPECT_TRUE(lecture.zip.bSupprime(L"B.BIN"));
    EXPECT_FALSE(lecture.zip.bSupprime(L"absent"));
  }
  attendu.erase(attendu.begin() + 1);
  EXPECT_EQ(Relit(), attendu);
  {
    stLecture lecture;
    ASSERT_EQ(lecture.nOuvre(sArchive(), true), 0);
    const int64_t llAvant = lecture.zip.Entree(2).llOffsetLocal;
    EXPECT_TRUE(lecture.zip.bSupprime(L"d.txt"));
    // The last entry goes by cutting the file at its local header.
    EXPECT_EQ(nOffsetRepertoire(sLitFichier(sArchive())), static_cast<uint32_t>(llAvant));
    EXPECT_EQ(lecture.zip.nRenomme(L"a.txt", L"a.txt"), 0);
    EXPECT_EQ(lecture.zip.nRenomme(L"a.txt", L"un\\nom\\bien plus long.txt"), 0);
    EXPECT_EQ(lecture.zip.nRenomme(L"absent", L"x"), kZipErreurES);
    EXPECT_EQ(lecture.zip.nRenomme(L"c.txt", L"c"), 0);
  }
  attendu.pop_back();
  attendu[0].first = L"un/nom/bien plus long.txt";
  attendu[1].first = L"c";
  EXPECT_EQ(Relit(), attendu);
  if (bOutilRequis("unzip")) {
    EXPECT_EQ(nLance("unzip -tq " + sArchive()), 0);
  }
}

TEST_F(WinZip, AbandonedEntryLeavesNoTrace) {
  CPosixFile fichier;
  ASSERT_TRUE(fichier.bOuvre(sArchive(), kAccesLectureEcriture, kCreationVide));
  CWinZip zip;
  zip.vChangeFlux(&fichier);
  ASSERT_EQ(zip.nOuvre(sArchive(), true), 0);
  ASSERT_EQ(zip.nDebutAjout("", L"garde.txt", 4), 0);
  ASSERT_TRUE(zip.bEcritDonnees("oui!", 4));
  ASSERT_EQ(zip.nDebutAjout("", L"abandon.bin", 100000), 0);
  const std::string sAleas = sAleatoire(100000, 4);
  ASSERT_TRUE(zip.bEcritDonnees(sAleas.data(), sAleas.size()));
  ASSERT_EQ(zip.nFermeEntree(false, false), 0);
  EXPECT_EQ(zip.nNombreEntrees(), 1);
  fichier.vFerme();
  EXPECT_EQ(Relit(), (std::vector<std::pair<std::wstring, std::string>>{{L"garde.txt", "oui!"}}));
}

TEST_F(WinZip, EveryEntryIsDeflatedAfreshWhateverCameBefore) {
  // Raw deflate of the whole data in one call: by the whole-buffer
  // compressor for an entry announced small, by a fresh zlib stream for one
  // announced too large for it.
  auto sEntier = [](const std::string& s, int nNiveau) {
    libdeflate_compressor* p = libdeflate_alloc_compressor(nNiveau);
    std::string sSortie(libdeflate_deflate_compress_bound(p, s.size()), '\0');
    sSortie.resize(libdeflate_deflate_compress(p, s.data(), s.size(), sSortie.data(), sSortie.size()));
    libdeflate_free_compressor(p);
    return sSortie;
  };
  auto sFlux = [](const std::string& s, int nNiveau) {
    z_stream z{};
    EXPECT_EQ(deflateInit2(&z, nNiveau, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
    std::string sSortie(deflateBound(&z, s.size()), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(s.data()));
    z.avail_in = static_cast<uInt>(s.size());
    z.next_out = reinterpret_cast<Bytef*>(sSortie.data());
    z.avail_out = static_cast<uInt>(sSortie.size());
    EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    sSortie.resize(z.total_out);
    deflateEnd(&z);
    return sSortie;
  };
  const std::string sTexte = sAleatoire(3000, 5) + std::string(50000, 't') + sAleatoire(3000, 6);
  struct stAjout {
    std::wstring sNom;
    int nNiveau;
    std::string sDonnees;
    bool bGarde;
    bool bFlux;
  };
  // Level changes, a repeated content and an abandoned entry in between,
  // both ways.
  const std::vector<stAjout> ajouts = {
      {L"a", 9, sTexte, true, false},      {L"b", 9, "court", true, false}, {L"x", 9, sAleatoire(70000, 7), false, false},
      {L"c", 1, sTexte, true, false},      {L"d", 1, sTexte, true, false},  {L"e", 6, sTexte, true, false},
      {L"f", 9, sTexte, true, true},       {L"g", 9, "court", true, true},  {L"y", 9, sAleatoire(70000, 8), false, true},
      {L"h", 1, sTexte, true, true},       {L"i", 6, sTexte, true, true},   {L"j", 6, sTexte, true, false}};
  CPosixFile fichier;
  ASSERT_TRUE(fichier.bOuvre(sArchive(), kAccesLectureEcriture, kCreationVide));
  CWinZip zip;
  zip.vChangeFlux(&fichier);
  ASSERT_EQ(zip.nOuvre(sArchive(), true), 0);
  for (const stAjout& a : ajouts) {
    zip.vChangeNiveau(a.nNiveau);
    const uint64_t llAnnonce = a.bFlux ? CDeflateEntier::kTailleMax + 1 : a.sDonnees.size();
    ASSERT_EQ(zip.nDebutAjout("", a.sNom, llAnnonce), 0);
    ASSERT_TRUE(zip.bEcritDonnees(a.sDonnees.data(), a.sDonnees.size()));
    ASSERT_EQ(zip.nFermeEntree(false, a.bGarde), 0);
  }
  ASSERT_EQ(zip.nEcritRepertoire(false, false), 0);
  fichier.vFerme();

  const std::string sOctets = sLitFichier(sArchive());
  stLecture lecture;
  ASSERT_EQ(lecture.nOuvre(sArchive()), 0);
  ASSERT_EQ(lecture.zip.nNombreEntrees(), 10);
  int i = 0;
  for (const stAjout& a : ajouts) {
    if (!a.bGarde) continue;
    SCOPED_TRACE(sVersUtf8(a.sNom));
    const stFICZIP& e = lecture.zip.Entree(i++);
    const auto* pLocal = reinterpret_cast<const unsigned char*>(sOctets.data()) + e.llOffsetLocal;
    const size_t nDonnees =
        static_cast<size_t>(e.llOffsetLocal) + kTailleEnteteLocale + nLit16(pLocal + 26) + nLit16(pLocal + 28);
    EXPECT_EQ(sOctets.substr(nDonnees, e.llTailleStockee),
              a.bFlux ? sFlux(a.sDonnees, a.nNiveau) : sEntier(a.sDonnees, a.nNiveau));
    std::string sLu;
    ASSERT_EQ(lecture.zip.nChercheNom(a.sNom, true), 0);
    ASSERT_EQ(nLitCourante(lecture.zip, sLu), 0);
    EXPECT_EQ(sLu, a.sDonnees);
  }
}

TEST_F(WinZip, AppendWithTheSavedDirectory) {
  if (!bOutil("zip") || !bOutil("unzip")) GTEST_SKIP() << "zip or unzip is missing (scripts/install-deps.sh installs them)";
  vEcritFichier(sChemin("src/ancien.txt"), "ancien contenu");
  ASSERT_EQ(nLance("cd " + sChemin("src") + " && zip -q " + sArchive() + " ancien.txt"), 0);
  {
    stLecture lecture;
    ASSERT_EQ(lecture.nOuvre(sArchive(), true), 0);
    ASSERT_EQ(lecture.zip.nMemoriseRepertoire(false, true), 0);
    ASSERT_EQ(lecture.zip.nDebutAjout(sChemin("src/ancien.txt"), L"nouveau.txt", 7), 0);
    ASSERT_TRUE(lecture.zip.bEcritDonnees("nouveau", 7));
    ASSERT_EQ(lecture.zip.nFermeEntree(false, true), 0);
    ASSERT_EQ(lecture.zip.nEcritRepertoire(false, true), 0);
  }
  EXPECT_EQ(nLance("unzip -tq " + sArchive()), 0);
  EXPECT_EQ(Relit(), (std::vector<std::pair<std::wstring, std::string>>{{L"ancien.txt", "ancien contenu"},
                                                                         {L"nouveau.txt", "nouveau"}}));
}

TEST_F(WinZip, ForeignHostAttributesSurviveARewrite) {
  ASSERT_EQ(nEcritArchive(sArchive(), {{L"f.txt", "x"}}), 0);
  std::string s = sLitFichier(sArchive());
  const size_t nRep = nOffsetRepertoire(s);
  s[nRep + 5] = 0;               // made on a non-Unix host
  vPose32(s, nRep + 38, 0x20);   // the archive bit of that host
  vEcritFichier(sArchive(), s);
  {
    stLecture lecture;
    ASSERT_EQ(lecture.nOuvre(sArchive(), true), 0);
    EXPECT_EQ(lecture.zip.Entree(0).nAttributs, 0x20u + 0x1B6);
    ASSERT_EQ(lecture.zip.nEcritRepertoire(false, false), 0);
  }
  s = sLitFichier(sArchive());
  EXPECT_EQ(static_cast<unsigned char>(s[nOffsetRepertoire(s) + 5]), 3);
  stLecture lecture;
  ASSERT_EQ(lecture.nOuvre(sArchive()), 0);
  EXPECT_EQ(lecture.zip.Entree(0).nAttributs, 0x20u + 0x1B6);
}

TEST_F(WinZip, OpeningResetsTheSettingsAndPasswordsAreChecked) {
  ASSERT_EQ(nEcritArchive(sArchive(), {{L"f.txt", "x"}}), 0);
  stLecture lecture;
  ASSERT_TRUE(lecture.fichier.bOuvre(sArchive(), kAccesLecture));
  lecture.zip.vChangeFlux(&lecture.fichier);
  lecture.zip.vChangeNiveau(9);
  lecture.zip.vChangeZip64(true);
  EXPECT_TRUE(lecture.zip.bChangeMotDePasse(L"pw"));
  ASSERT_EQ(lecture.zip.nOuvre(sArchive(), false), 0);
  EXPECT_EQ(lecture.zip.nNiveau(), 6);
  EXPECT_FALSE(lecture.zip.bZip64());
  EXPECT_STREQ(lecture.zip.pszMotDePasse(), L"");
  const wchar_t szMauvais[] = {L'a', static_cast<wchar_t>(-5), 0};
  EXPECT_FALSE(lecture.zip.bChangeMotDePasse(szMauvais));
  EXPECT_STREQ(lecture.zip.pszMotDePasse(), L"");
}

TEST_F(WinZip, ArchiveSpanningDisksIsNotChanged) {
  ASSERT_EQ(nEcritArchive(sArchive(), Quatre()), 0);
  std::string s = sLitFichier(sArchive());
  vPose16(s, s.size() - kTailleFin + 4, 1);  // this is disk 1
  vPose16(s, s.size() - kTailleFin + 6, 1);  // and holds the directory
  vEcritFichier(sArchive(), s);
  stLecture lecture;
  ASSERT_EQ(lecture.nOuvre(sArchive(), true), 0);
  EXPECT_TRUE(lecture.zip.bMultiDisque());
  EXPECT_EQ(lecture.zip.nDebutAjout("", L"x", 1), kZipMultiDisque);
  EXPECT_EQ(lecture.zip.nAjouteRepertoire("", L"d"), kZipMultiDisque);
  EXPECT_FALSE(lecture.zip.bSupprime(L"a.txt"));
  EXPECT_EQ(lecture.zip.nRenomme(L"a.txt", L"b"), kZipMultiDisque);
  EXPECT_EQ(lecture.zip.nEcritRepertoire(false, false), kZipMultiDisque);
  EXPECT_EQ(sLitFichier(sArchive()), s);
  EXPECT_STREQ(lecture.zip.pszExtensionVolumeEntree(0), L".z01");
}

TEST_F(WinZip, VolumeBookkeeping) {
  ASSERT_EQ(nEcritArchive(sArchive(), Quatre()), 0);
  stLecture lecture;
  ASSERT_EQ(lecture.nOuvre(sArchive()), 0);
  EXPECT_STREQ(lecture.zip.pszExtensionVolumeEntree(0), L".zip");
  EXPECT_STREQ(lecture.zip.pszExtensionVolumeEntree(2), L".z03");
  const int64_t llTaille = static_cast<int64_t>(sLitFichier(sArchive()).size());
  lecture.zip.vRepartitVolumes(30000, 3, 0, llTaille);
  // Volume 1 holds [0, 29996) behind its 4-byte marker, volume 2 up to the
  // start of the last one, which never starts before volume 2.
  const int64_t llDernier = std::max<int64_t>(llTaille - 30000, 29996);
  int64_t llDebutPlage = 0, llFinPlage = 0;
  ASSERT_TRUE(lecture.zip.bPlageVolume(0, llDebutPlage, llFinPlage));
  EXPECT_EQ(llDebutPlage, llDernier);
  ASSERT_TRUE(lecture.zip.bPlageVolume(2, llDebutPlage, llFinPlage));
  EXPECT_EQ(llDebutPlage, 29996);
  EXPECT_EQ(llFinPlage, llDernier);
  EXPECT_FALSE(lecture.zip.bPlageVolume(3, llDebutPlage, llFinPlage));
  for (int i = 0; i < lecture.zip.nNombreEntrees(); ++i) {
    const stFICZIP& e = lecture.zip.Entree(i);
    const int64_t llDebut = e.llOffsetLocal < 29996 ? 0 : e.llOffsetLocal < llDernier ? 29996 : llDernier;
    EXPECT_EQ(e.llOffsetRebase, e.llOffsetLocal - llDebut + (llDebut == 0 ? 4 : 0)) << i;
  }
}

}  // namespace
