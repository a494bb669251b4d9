#include "archive/base/zvzip_base.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "archive/base/archive_factice.h"
#include "base/component/slot_position.h"
#include "base/error/xerror.h"

namespace {

using Appels = std::vector<std::wstring>;

// The slot order is read by the language layer and other components: slot
// numbers here count from 0 with the two destructor entries first.
TEST(ZVZipBase, SlotOrderIsFixed) {
  auto slot = [](auto f) { return nSlot(f) - 1; };
  EXPECT_EQ(slot(&CZVZipBase::nCree), 2);
  EXPECT_EQ(slot(&CZVZipBase::nOuvreDansFichier), 5);
  EXPECT_EQ(slot(&CZVZipBase::nFinModification), 10);
  EXPECT_EQ(slot(&CZVZipBase::nRenommeEntree), 13);
  EXPECT_EQ(slot(&CZVZipBase::nAjouteFichier), 16);
  EXPECT_EQ(slot(&CZVZipBase::nSupprimeToutFiltre), 21);
  EXPECT_EQ(slot(&CZVZipBase::nExtraitFichierMemoireFiltre), 25);
  EXPECT_EQ(slot(&CZVZipBase::nNombreVolumes), 28);
  EXPECT_EQ(slot(&CZVZipBase::pszChangeFiltre), 32);
  EXPECT_EQ(slot(&CZVZipBase::nNombreFichiers), 34);
  EXPECT_EQ(slot(&CZVZipBase::stDateCreationEntree), 43);
  EXPECT_EQ(slot(&CZVZipBase::stDateModificationEntree), 45);
  EXPECT_EQ(slot(&CZVZipBase::nChercheEntree), 48);
  EXPECT_EQ(slot(&CZVZipBase::nCreeExecutable), 51);
  EXPECT_EQ(slot(&CZVZipBase::nSupprimeListe), 54);
  EXPECT_EQ(slot(&CZVZipBase::vChangeNomsUTF8), 62);
  EXPECT_EQ(slot(&CZVZipBase::nAjouteBufferFiltre), 66);
  EXPECT_EQ(slot(&CZVZipBase::nExtraitTout), 69);
  EXPECT_EQ(slot(&CZVZipBase::nExtraitListeSelonOptions), 75);
  EXPECT_EQ(slot(&CZVZipBase::nFinLot), 77);
}

TEST(ZVZipBase, StartsEmptyWritableAndWithoutFilter) {
  CArchiveFactice cl;
  EXPECT_FALSE(cl.bLectureSeule());
  EXPECT_FALSE(cl.bMultiVolume());
  EXPECT_FALSE(cl.bFiltreDefini());
  EXPECT_TRUE(cl.bVerifieFiltre(L"anything"));
  EXPECT_EQ(cl.nDerniereErreur(), 0);
  EXPECT_STREQ(cl.pszFichierErreur(), L"");
  EXPECT_EQ(cl.nCreeExecutable(L"x", nullptr, nullptr, 0), kCodeIndisponible);
  CPosixFile clFichier;
  EXPECT_EQ(cl.nOuvreDansFichier(clFichier, 0, 0), kCodeNonSupporte);
  EXPECT_EQ(cl.nChercheEntree(L"absent"), -1);
  EXPECT_STREQ(cl.pszNomEntree(3), L"");
}

TEST(ZVZipBase, MaskMatching) {
  struct stCas {
    const wchar_t* pszNom;
    const wchar_t* pszMasque;
    bool bAttendu;
  };
  const stCas cas[] = {{L"a.txt", L"*.txt", true},   {L"a.TXT", L"*.txt", false}, {L"dir/a.txt", L"*.txt", true},
                       {L"ab", L"a?", true},          {L"a", L"a?", false},       {L"", L"*", true},
                       {L"abcabd", L"*abd", true},    {L"abc", L"a*b*c*", true},  {L"abx", L"a*c", false},
                       {L"a.txt.bak", L"*.txt", false}};
  for (const stCas& c : cas) EXPECT_EQ(bCorrespondMasque(c.pszNom, c.pszMasque), c.bAttendu) << c.pszNom;
  // Long runs of stars against a long name end quickly.
  const std::wstring sNom(20000, L'a');
  EXPECT_FALSE(bCorrespondMasque(sNom.c_str(), L"*a*a*a*a*a*a*b"));
}

TEST(ZVZipBase, FilteredWrappersSkipNamesOutsideTheMask) {
  CArchiveFactice cl;
  std::wstring sAncien;
  EXPECT_STREQ(cl.pszChangeFiltre(sAncien, L"*.txt"), L"");
  EXPECT_EQ(cl.nAjouteFichierFiltre(L"a.bin", nullptr, 0, true, nullptr), 0);
  EXPECT_EQ(cl.nSupprimeFichierFiltre(L"b.bin"), 0);
  EXPECT_EQ(cl.nAjouteBufferFiltre(nullptr, 0, L"c.bin", 0, true, nullptr), 0);
  EXPECT_TRUE(cl.m_appels.empty());
  cl.nAjouteFichierFiltre(L"a.txt", nullptr, 0, true, nullptr);
  cl.nAjouteBufferFiltre(nullptr, 0, L"c.txt", 0, true, nullptr);
  EXPECT_EQ(cl.m_appels, (Appels{L"ajoute a.txt ecrit", L"tampon c.txt ecrit"}));
  EXPECT_STREQ(cl.pszChangeFiltre(sAncien, L""), L"*.txt");
  EXPECT_FALSE(cl.bFiltreDefini());
}

TEST(ZVZipBase, DeletionByMask) {
  CArchiveFactice cl;
  cl.Ajoute(L"a.txt", 1);
  cl.Ajoute(L"b.bin", 2);
  cl.Ajoute(L"c.txt", 3);
  EXPECT_EQ(cl.nSupprimeToutFiltre(), 0);  // no mask: everything
  EXPECT_EQ(cl.m_appels, (Appels{L"tout"}));

  std::wstring sAncien;
  cl.m_appels.clear();
  cl.pszChangeFiltre(sAncien, L"*.txt");
  cl.nSupprimeToutFiltre();
  EXPECT_EQ(cl.m_appels, (Appels{L"liste a.txt\r\nc.txt"}));

  cl.m_appels.clear();
  cl.pszChangeFiltre(sAncien, L"*.zip");
  EXPECT_EQ(cl.nSupprimeToutFiltre(), 0);
  EXPECT_TRUE(cl.m_appels.empty());

  cl.pszChangeFiltre(sAncien, L"*");
  cl.nSupprimeToutFiltre();
  EXPECT_EQ(cl.m_appels, (Appels{L"tout"}));

  cl.m_appels.clear();
  cl.pszChangeFiltre(sAncien, L"*.txt");
  EXPECT_EQ(cl.nSupprimeListeFiltre(L"x.bin\r\ny.bin", nullptr), 0);
  EXPECT_TRUE(cl.m_appels.empty());
  cl.nSupprimeListeFiltre(L"x.bin\r\ny.txt\r\nz.txt", nullptr);
  cl.nSupprimeListeFiltre(L"", nullptr);
  EXPECT_EQ(cl.m_appels, (Appels{L"liste y.txt\r\nz.txt", L"liste "}));
}

TEST(ZVZipBase, Batches) {
  CArchiveFactice cl;
  EXPECT_EQ(cl.nFinLot(), 0);
  EXPECT_TRUE(cl.m_appels.empty());

  cl.m_nResultatDebut = 4;
  EXPECT_EQ(cl.nDebutLot(), 4);  // the batch stays open all the same
  const uint8_t bRefuse = 1;
  EXPECT_EQ(cl.nVerifieHorsLot(&bRefuse), kCodeLotOuvert);
  EXPECT_EQ(cl.nDerniereErreur(), kCodeLotOuvert);
  const uint8_t bAccepte = 0;
  EXPECT_EQ(cl.nVerifieHorsLot(&bAccepte), 0);
  EXPECT_EQ(cl.nApresModificationHorsLot(), 0);
  cl.nAjouteFichierFiltre(L"a", nullptr, 0, true, nullptr);  // written with the batch, not at once
  EXPECT_EQ(cl.nFinLot(), 7);  // the hook's result, not the end of modification's
  EXPECT_EQ(cl.m_appels, (Appels{L"debut", L"ajoute a", L"apres", L"fin"}));
  EXPECT_EQ(cl.nVerifieHorsLot(&bRefuse), 0);
  EXPECT_EQ(cl.nApresModificationHorsLot(), 7);
}

TEST(ZVZipBase, EntryLine) {
  CArchiveFactice cl;
  cl.Ajoute(L"dir/a.txt", 10);
  cl.Ajoute(L"vide", 0, static_cast<int32_t>(0x80000000u), 1);
  std::wstring s = L"inchangé";
  EXPECT_EQ(cl.nLigneEntree(2, s), kCodeIndiceHorsCatalogue);
  EXPECT_EQ(s, L"inchangé");
  ASSERT_EQ(cl.nLigneEntree(0, s), 0);
  EXPECT_EQ(s, L"dir/a.txt\t10\t5\t20240229230509\t20240229230509\t20240229230509\t\tN");
  ASSERT_EQ(cl.nLigneEntree(1, s), 0);
  EXPECT_EQ(s, L"vide\t\t\t20240229230509\t20240229230509\t20240229230509\tH\t+");
  EXPECT_EQ(cl.nTailleTotale(), 10u);
}

class ContexteConseil : public IContexteAppelZip {
 public:
  bool vbAccepteConseil() override { return m_bAccepte; }
  void vSignaleConseil(uint32_t nErreur, int32_t nNombre, const wchar_t*) override {
    m_signalements.push_back({nErreur, nNombre});
  }
  bool m_bAccepte = true;
  std::vector<std::pair<uint32_t, int32_t>> m_signalements;
};

TEST(ZVZipBase, HintAfterTwentySingleOperationsOnce) {
  CArchiveFactice cl;
  ContexteConseil clContexte;
  cl.SetContexte(&clContexte);
  cl.SetDansBoucle(true);
  for (int i = 0; i < 25; ++i) cl.nExtraitFichier(L"a", L"/tmp", nullptr, nullptr, 0, 0, 0, nullptr);
  EXPECT_EQ(cl.nGetExtractionsUnitaires(), 0);  // the loops do not count
  cl.SetDansBoucle(false);
  for (int i = 0; i < 45; ++i) cl.nExtraitFichier(L"a", L"/tmp", nullptr, nullptr, 0, 0, 0, nullptr);
  ASSERT_EQ(clContexte.m_signalements.size(), 1u);
  EXPECT_EQ(clContexte.m_signalements[0], std::make_pair(kErreurExtractionsUnitaires, 20));

  // Additions written one at a time count too; those of a batch do not.
  CArchiveFactice clAjouts;
  ContexteConseil clContexteAjouts;
  clAjouts.SetContexte(&clContexteAjouts);
  clAjouts.nDebutLot();
  for (int i = 0; i < 25; ++i) clAjouts.nAjouteBufferFiltre("x", 1, L"m", 0, true, nullptr);
  clAjouts.nFinLot();
  for (int i = 0; i < 19; ++i) clAjouts.nAjouteFichierFiltre(L"f", L"f", 0, true, nullptr);
  EXPECT_TRUE(clContexteAjouts.m_signalements.empty());
  clAjouts.nAjouteBufferFiltre("x", 1, L"m", 0, true, nullptr);
  EXPECT_EQ(clContexteAjouts.m_signalements.size(), 1u);

  CArchiveFactice clDonne;
  clDonne.SetContexte(&clContexte);
  clDonne.SetConseilDonne(true);
  for (int i = 0; i < 21; ++i) clDonne.nExtraitFichier(L"a", L"/tmp", nullptr, nullptr, 0, 0, 0, nullptr);
  EXPECT_EQ(clContexte.m_signalements.size(), 1u);
}

class FichiersTemporaires : public ::testing::Test {
 protected:
  std::wstring sEcrit(const char* pszNom, const std::string& sOctets) {
    const std::string sChemin = ::testing::TempDir() + pszNom;
    FILE* f = std::fopen(sChemin.c_str(), "wb");
    std::fwrite(sOctets.data(), 1, sOctets.size(), f);
    std::fclose(f);
    return std::wstring(sChemin.begin(), sChemin.end());
  }
};

TEST_F(FichiersTemporaires, KindTests) {
  EXPECT_TRUE(CZVZipBase::bSignatureZVZip(sEcrit("own.bin", "ZVZIP10 and more").c_str()));
  EXPECT_FALSE(CZVZipBase::bSignatureZVZip(sEcrit("short.bin", "ZVZIP1").c_str()));
  EXPECT_TRUE(CZVZipBase::bSignatureRar(sEcrit("r4.bin", std::string("Rar!\x1a\x07\x00x", 8)).c_str(), nullptr));
  CXError clErreur(nullptr);
  EXPECT_FALSE(CZVZipBase::bSignatureRar(sEcrit("r5.bin", std::string("Rar!\x1a\x07\x01x", 8)).c_str(), &clErreur));
  EXPECT_EQ(clErreur.nGetNbMessageRessource(), 1);
  EXPECT_FALSE(CZVZipBase::bSignatureRar(L"/nonexistent/file", nullptr));
  EXPECT_TRUE(CZVZipBase::bEstTarGz(sEcrit("data.bin", "\x1f\x8b rest").c_str()));
  EXPECT_TRUE(CZVZipBase::bEstTarGz(L"/nonexistent/x.tgz"));
  EXPECT_FALSE(CZVZipBase::bEstTarGz(L"/nonexistent/x.GZ"));
  EXPECT_TRUE(CZVZipBase::bExtensionTar(L"a.b/c.tar"));
  EXPECT_FALSE(CZVZipBase::bExtensionTar(L"a.tar/c"));
}

}  // namespace
