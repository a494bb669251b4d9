#include "archive/catalogue/repertoire.h"
#include "base/digest/md5.h"


#include <cstring>

#include "archive/zip/zip_format.h"
#include "archive/zip/zip_test_outils.h"

using namespace zip_test;

namespace {

class Repertoire : public CDossierTest {
 protected:
  // The catalogue block as written, or the code of the failed write.
  std::string sBloc(const CRepertoire& rep, int* pnCode = nullptr) {
    CPosixFile f;
    EXPECT_TRUE(f.bOuvre(sChemin("bloc"), kAccesLectureEcriture, kCreationVide));
    const int nCode = rep.nEcritCatalogue(f);
    if (pnCode) *pnCode = nCode;
    return sLitFichier(sChemin("bloc"));
  }

  bool bRelit(const std::string& sOctets, CRepertoire& rep) {
    vEcritFichier(sChemin("lu"), sOctets);
    CPosixFile f;
    EXPECT_TRUE(f.bOuvre(sChemin("lu"), kAccesLecture));
    return rep.bLitCatalogue(f);
  }

  static stDateArchive stDate(uint16_t nAnnee, uint16_t nSeconde) { return {nAnnee, 3, 14, 15, 9, nSeconde, 250}; }
};

TEST_F(Repertoire, BlockLayoutAndSizes) {
  CRepertoire rep;
  EXPECT_EQ(rep.nTailleCatalogue(), 4);
  EXPECT_EQ(sBloc(rep), std::string(4, '\0'));
  rep.bAjouteEntreeMemoire(L"a.txt", 3, 5, 0, 0, nullptr);
  EXPECT_EQ(rep.nTailleCatalogue(), 68);
  const std::string s = sBloc(rep);
  ASSERT_EQ(s.size(), 68u);
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  EXPECT_EQ(nLit32(p), 1u);
  EXPECT_EQ(nLit32(p + 4), 64u);
  EXPECT_EQ(s.substr(44, 6), std::string("a.txt\0", 6));
}

TEST_F(Repertoire, RecordsRoundTripWithDatesSizesAndPasswordDigest) {
  CRepertoire rep;
  const stDateArchive c = stDate(2001, 10), m = stDate(2010, 20), a = stDate(2020, 30);
  rep.bAjouteEntreeValeurs(L"x", L"dossier/f.bin", 10, (uint64_t{1} << 32) + 7, 0x81A4, c, m, a, 1, L"clé", false);
  rep.bAjouteEntreeValeurs(L"d/", L"d/", 0, 0, 0x41ED, c, m, a, 0, nullptr, false);
  CRepertoire relu;
  ASSERT_TRUE(bRelit(sBloc(rep), relu));
  ASSERT_EQ(relu.nNombreEntrees(), 2);
  const CRepEntree& e = *relu.pEntree(0);
  EXPECT_EQ(e.m_sNom, L"dossier/f.bin");
  EXPECT_EQ(e.m_llTaille, 7u);  // the block keeps 32 bits
  EXPECT_EQ(e.m_llTailleStockee, 10u);
  EXPECT_EQ(e.m_stCreation, c);
  EXPECT_EQ(e.m_stModification, m);
  EXPECT_EQ(e.m_stAcces, a);
  EXPECT_EQ(e.m_nAttributs, 0x81A4);
  EXPECT_EQ(e.m_nMotDePasse, 1);
  EXPECT_EQ(e.m_nMethodeProtection, kProtectionEmpreinte);
  EXPECT_TRUE(e.bVerifieMotDePasse(L"clé"));
  EXPECT_FALSE(e.bVerifieMotDePasse(L"cle"));
  EXPECT_EQ(relu.nNombreFichiers(), 1);
}

TEST_F(Repertoire, DirectoriesCountsLookupAndOrder) {
  CRepertoire rep;
  for (const auto& [sNom, llStockee] : std::vector<std::pair<std::wstring, uint64_t>>{
           {L"D1/", 0}, {L"F1", 4}, {L"D2/", 0}, {L"F2", 0}, {L"dir/", 10}})
    rep.bAjouteEntreeMemoire(sNom, llStockee, llStockee, 0, 0, nullptr);
  EXPECT_EQ(rep.nNombreEntrees(), 5);
  EXPECT_EQ(rep.nNombreFichiers(), 3);  // "F2" has no "/", "dir/" has data
  EXPECT_EQ(rep.nPositionEntree(L"f1"), 1);
  EXPECT_FALSE(rep.bContientEntree(L"absent"));
  rep.vSupprimeEntree(4);
  rep.vClasseEntrees();
  std::vector<std::wstring> noms;
  for (int i = 0; i < rep.nNombreEntrees(); ++i) noms.push_back(rep.pEntree(i)->m_sNom);
  EXPECT_EQ(noms, (std::vector<std::wstring>{L"F1", L"F2", L"D2/", L"D1/"}));
  EXPECT_EQ(rep.nPositionEntree(L"d1/"), 3);
  EXPECT_EQ(rep.bRenommeEntree(9, L"x"), 0);
  EXPECT_EQ(rep.bRenommeEntree(0, L"G1"), 1);
  EXPECT_EQ(rep.nPositionEntree(L"g1"), 0);
  EXPECT_EQ(rep.nPositionEntree(L"F1"), -1);
}

TEST_F(Repertoire, NameOutsideTheCodePageIsNotWritten) {
  CRepertoire rep;
  rep.bAjouteEntreeMemoire(L"日本.txt", 1, 1, 0, 0, nullptr);
  int nCode = 0;
  sBloc(rep, &nCode);
  EXPECT_EQ(nCode, 1);
  CRepertoire point;
  point.bAjouteEntreeMemoire(L"pourquoi?.txt", 1, 1, 0, 0, nullptr);
  sBloc(point, &nCode);
  EXPECT_EQ(nCode, 0);
}

TEST_F(Repertoire, DamagedRecordsAreRefusedWithoutLargeAllocations) {
  CRepertoire rep;
  rep.bAjouteEntreeMemoire(L"nom", 1, 1, 0, 0, nullptr);
  const std::string sBon = sBloc(rep);
  auto sAvecLongueur = [&](uint32_t nLongueur, size_t nCoupe, const std::string& sAjout) {
    std::string s = sBon.substr(0, sBon.size() - nCoupe) + sAjout;
    std::string l;
    vAjoute32(l, nLongueur);
    s.replace(4, 4, l);
    return s;
  };
  struct stCas {
    const char* pszNom;
    std::string sOctets;
    bool bAccepte;
  };
  const std::vector<stCas> cas = {
      {"18 bytes after the name", sAvecLongueur(61, 1, ""), false},
      {"20 bytes after the name", sAvecLongueur(63, 0, "x"), false},
      {"length above the limit", sAvecLongueur(100000001, 0, ""), false},
      {"length past the end of the file", sAvecLongueur(90000000, 0, ""), false},
      {"length shorter than the fields", sAvecLongueur(12, 0, ""), false},
      {"count without records", std::string("\x02\0\0\0", 4) + sBon.substr(4), false},
      {"short count", std::string("\x01\0", 2), false},
  };
  for (const stCas& c : cas) {
    CRepertoire relu;
    relu.bAjouteEntreeMemoire(L"existant", 1, 1, 0, 0, nullptr);
    EXPECT_EQ(bRelit(c.sOctets, relu), c.bAccepte) << c.pszNom;
    EXPECT_EQ(relu.nNombreEntrees(), 1) << c.pszNom;
    EXPECT_EQ(relu.nPositionEntree(L"existant"), 0) << c.pszNom;
  }
  // Without any 0 byte the whole rest is the name.
  std::string sSansZero = sBon.substr(0, 4 + 40) + "nom_sans_fin";
  std::string l;
  vAjoute32(l, 40 + 12);
  sSansZero.replace(4, 4, l);
  CRepertoire relu;
  ASSERT_TRUE(bRelit(sSansZero, relu));
  EXPECT_EQ(relu.pEntree(0)->m_sNom, L"nom_sans_fin");
}

TEST_F(Repertoire, DigestOfRawCharactersIsAccepted) {
  CRepEntree e;
  const std::wstring sMotDePasse = L"mot";
  std::string sBrut;
  for (wchar_t c : sMotDePasse) vAjoute32(sBrut, static_cast<uint32_t>(c));
  CMD5 md5;
  md5.vAjouteDonnees(sBrut.data(), static_cast<uint32_t>(sBrut.size()));
  md5.vFinalise(e.m_abEmpreinte);
  EXPECT_TRUE(e.bVerifieMotDePasse(L"mot"));
  EXPECT_FALSE(e.bVerifieMotDePasse(L""));
  e.vChangeMotDePasse(0, kProtectionEmpreinte, L"mot");
  EXPECT_EQ(e.m_nMethodeProtection, 0);
}

TEST_F(Repertoire, EntriesFromDiskItems) {
  vEcritFichier(sChemin("f.txt"), "12345");
  CRepertoire rep;
  EXPECT_EQ(rep.bAjouteEntreeFichier(L"/chemin/absent", L"absent", 3, 0, nullptr), 1);
  EXPECT_TRUE(rep.pEntree(0)->m_stModification.bVide());
  CRepEntree e;
  const std::string sFichier = sChemin("f.txt");
  EXPECT_EQ(e.nInitFichier(std::wstring(sFichier.begin(), sFichier.end()), L"f.txt", 2, nullptr), 1);
  EXPECT_EQ(e.m_llTaille, 5u);
  EXPECT_EQ(e.m_nAttributs & 0xF000, 0x8000);
  EXPECT_FALSE(e.m_stModification.bVide());
  // An unset date is written and read back unset.
  CRepertoire relu;
  ASSERT_TRUE(bRelit(sBloc(rep), relu));
  EXPECT_TRUE(relu.pEntree(0)->m_stCreation.bVide());
}

}  // namespace
