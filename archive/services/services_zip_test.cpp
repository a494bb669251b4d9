#include "archive/services/services_zip.h"
#include "archive/services/interface_compression.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "archive/base/archive_factice.h"
#include "archive/formats/rar4_fabrique_test.h"
#include "base/array/simple_buffer.h"
#include "base/component/slot_position.h"
#include "base/error/xerror.h"
#include "base/string/xystring.h"

namespace {

TEST(ServicesZip, SlotOrdersAreFixed) {
  auto slot = [](auto f) { return nSlot(f) - 1; };
  EXPECT_EQ(slot(&IMainZip::vnAddRef), 6);
  EXPECT_EQ(slot(&IMainZip::vpclNouveauProxyZLib), 8);
  EXPECT_EQ(slot(&IMainZip::vpNouvelleCompression), 10);
  EXPECT_EQ(slot(&IProxyZLib::vnAddRef), 1);
  EXPECT_EQ(slot(&IProxyZLib::vnUncompress), 3);
  EXPECT_EQ(slot(&IProxyZLib::vnDeflateBound), 9);
  EXPECT_EQ(slot(&IProxyZLib::vnInflateInit2), 12);
  EXPECT_EQ(slot(&IArchiveFile::vnRelease), 7);
  EXPECT_EQ(slot(&IArchiveFile::vnCreeDefaut), 8);
  EXPECT_EQ(slot(&IArchiveFile::vnChercheEntree), 18);
  EXPECT_EQ(slot(&IArchiveFile::vnCreeDansFlux), 23);
  EXPECT_EQ(slot(&IArchiveFile::vnTypeArchive), 27);
  EXPECT_EQ(slot(&IArchiveFile::vChangeMotDePasse), 30);
}

TEST(ServicesZip, ServiceObjectHandsOutCountedObjects) {
  IMainZip* pcl = new CMainZip;
  EXPECT_EQ(pcl->vnGetVersion(), 2);
  EXPECT_EQ(pcl->vnGetSousVersion(), 1);
  EXPECT_EQ(pcl->vnGetNumeroModule(), 42);
  IProxyZLib* pclProxy = pcl->vpclNouveauProxyZLib();
  EXPECT_EQ(pclProxy->vnGetVersion(), 2);
  EXPECT_EQ(pclProxy->vnAddRef(), 2);
  EXPECT_EQ(pclProxy->vnRelease(), 1);
  EXPECT_EQ(pclProxy->vnRelease(), 0);
  IArchiveFile* pclArchive = pcl->vpclNouvelleArchive();
  EXPECT_EQ(pclArchive->vnGetVersion(), 9);
  EXPECT_EQ(pclArchive->vnRelease(), 0);
  auto* pclCompression = static_cast<IInterfaceCompression*>(pcl->vpNouvelleCompression());
  ASSERT_NE(pclCompression, nullptr);
  EXPECT_EQ(pclCompression->vnEstValide(), 1);
  EXPECT_EQ(pclCompression->vnRelease(), 0);
  EXPECT_EQ(pcl->vnRelease(), 0);
}

TEST(ServicesZip, ProxyBehavesAsTheCompressionLibrary) {
  IProxyZLib* pcl = CMainZip().vpclNouveauProxyZLib();
  std::string sSource;
  for (int i = 0; i < 2000; ++i) sSource += "archive " + std::to_string(i % 37);
  z_stream stD{};
  ASSERT_EQ(pcl->vnDeflateInit2(&stD, 6, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY, ZLIB_VERSION, sizeof stD), Z_OK);
  std::vector<Bytef> compresse(pcl->vnDeflateBound(&stD, sSource.size()));
  stD.next_in = reinterpret_cast<Bytef*>(sSource.data());
  stD.avail_in = static_cast<uInt>(sSource.size());
  stD.next_out = compresse.data();
  stD.avail_out = static_cast<uInt>(compresse.size());
  ASSERT_EQ(pcl->vnDeflate(&stD, Z_FINISH), Z_STREAM_END);
  compresse.resize(stD.total_out);
  EXPECT_EQ(pcl->vnDeflateEnd(&stD), Z_OK);

  z_stream stI{};
  ASSERT_EQ(pcl->vnInflateInit2(&stI, -15, ZLIB_VERSION, sizeof stI), Z_OK);
  std::string sResultat(sSource.size(), '\0');
  stI.next_in = compresse.data();
  stI.avail_in = static_cast<uInt>(compresse.size());
  stI.next_out = reinterpret_cast<Bytef*>(sResultat.data());
  stI.avail_out = static_cast<uInt>(sResultat.size());
  EXPECT_EQ(pcl->vnInflate(&stI, Z_FINISH), Z_STREAM_END);
  EXPECT_EQ(pcl->vnInflateEnd(&stI), Z_OK);
  EXPECT_EQ(sResultat, sSource);
  // A wrong stream size is refused, as by the library itself.
  z_stream stX{};
  EXPECT_EQ(pcl->vnInflateInit2(&stX, -15, ZLIB_VERSION, 3), Z_VERSION_ERROR);
  pcl->vnRelease();
}

TEST(ServicesZip, ArchiveFileWithoutArchive) {
  CArchiveFile* pcl = new CArchiveFile;
  CXError clErreur(nullptr);
  EXPECT_EQ(pcl->vnNombreEntrees(), 0);
  EXPECT_EQ(pcl->vpszNomEntree(0), nullptr);
  EXPECT_EQ(pcl->vnTypeArchive(), -1);
  EXPECT_EQ(pcl->vnLectureSeule(), 0);
  EXPECT_EQ(pcl->vllTailleEntree(0), 0);
  EXPECT_EQ(pcl->vnChercheEntree(L"a", true, 0), 0);
  int32_t i = 0;
  EXPECT_EQ(pcl->vpszEntreeSuivante(nullptr, &i), nullptr);
  EXPECT_EQ(pcl->vnSupprimeTout(&clErreur), 0);
  EXPECT_EQ(clErreur.dwGetNumero(), 420141u);
  EXPECT_EQ(pcl->vnAjouteTampon("x", 1, L"x", 0, nullptr), 0);
  // RAR archives are read only (31); tar kinds are not served (26).
  EXPECT_EQ(pcl->vnCree(&clErreur, L"/tmp/x.rar", 2048), 0);
  EXPECT_EQ(clErreur.dwGetNumero(), 420156u);
  EXPECT_EQ(pcl->vnCree(&clErreur, L"/tmp/x.tar.gz", 0), 0);
  EXPECT_EQ(clErreur.dwGetNumero(), 420145u);
  // Zip and own-format archives are.
  char sz[] = "/tmp/zvservXXXXXX";
  ASSERT_NE(mkdtemp(sz), nullptr);
  const std::string sPropre = std::string(sz) + "/x.zvz";
  const std::wstring wPropre(sPropre.begin(), sPropre.end());
  EXPECT_EQ(pcl->vnCree(&clErreur, wPropre.c_str(), 0), 1);
  EXPECT_EQ(pcl->vnTypeArchive(), 0);
  const std::string sZip = std::string(sz) + "/x.zip";
  const std::wstring wZip(sZip.begin(), sZip.end());
  EXPECT_EQ(pcl->vnCree(&clErreur, wZip.c_str(), 0), 1);
  EXPECT_EQ(pcl->vnTypeArchive(), 1);
  EXPECT_EQ(pcl->vnAjouteTampon("x", 1, L"x", 0, &clErreur), 1);
  EXPECT_EQ(pcl->vnNombreEntrees(), 1);
  pcl->vFerme();
  std::remove(sZip.c_str());
  ::rmdir(sz);
  pcl->vChangeMotDePasse(L"p");
  pcl->vChangeNomsUTF8(1);
  pcl->vnRelease();
}

class ArchiveFile : public ::testing::Test {
 protected:
  void SetUp() override {
    auto p = std::make_unique<CArchiveFactice>();
    m_pclArchive = p.get();
    p->Ajoute(L"Docs/", 0);
    p->Ajoute(L"Docs/Lettre.txt", 10);
    p->Ajoute(L"docs/sub/note.TXT", 20);
    p->Ajoute(L"readme", 30);
    m_pcl->Adopte(std::move(p));
  }
  void TearDown() override { m_pcl->vnRelease(); }

  CArchiveFile* m_pcl = new CArchiveFile;
  CArchiveFactice* m_pclArchive = nullptr;
};

TEST_F(ArchiveFile, EntriesOfADirectoryIgnoreCaseAndSeparators) {
  EXPECT_EQ(m_pcl->vnNombreEntreesRepertoire(L"docs"), 3);
  EXPECT_EQ(m_pcl->vnNombreEntreesRepertoire(L"docs/"), 3);
  EXPECT_EQ(m_pcl->vnNombreEntreesRepertoire(L"DOCS\\"), 3);
  EXPECT_EQ(m_pcl->vnNombreEntreesRepertoire(L"docs\\sub"), 1);
  EXPECT_EQ(m_pcl->vnNombreEntreesRepertoire(L"doc"), 0);
}

TEST_F(ArchiveFile, FindingEntries) {
  EXPECT_EQ(m_pcl->vnChercheEntree(L"lettre", false, 0), 2);
  EXPECT_EQ(m_pcl->vnChercheEntree(L"lettre", true, 0), 0);
  EXPECT_EQ(m_pcl->vnChercheEntree(L"DOCS/LETTRE.TXT", true, 1), 2);
  EXPECT_EQ(m_pcl->vnChercheEntree(L"docs", false, 3), 3);
  // The search covers the first indexes up to the number of files.
  EXPECT_EQ(m_pcl->vnChercheEntree(L"readme", true, 0), 0);
  EXPECT_EQ(m_pcl->vnChercheEntree(L"docs", false, 9), 0);
}

TEST_F(ArchiveFile, EnumeratingEntries) {
  std::vector<std::wstring> noms;
  int32_t i = 0;
  int64_t llTaille = -1;
  while (const wchar_t* psz = m_pcl->vpszEntreeSuivanteTaille(nullptr, &i, &llTaille)) noms.push_back(psz);
  EXPECT_EQ(noms, (std::vector<std::wstring>{L"Docs/", L"Docs/Lettre.txt", L"docs/sub/note.TXT", L"readme"}));
  EXPECT_EQ(llTaille, 30);
  EXPECT_EQ(m_pcl->vpszEntreeSuivante(nullptr, &i), nullptr);

  i = 0;
  noms.clear();
  while (const wchar_t* psz = m_pcl->vpszEntreeSuivante(L"DOCS\\sub", &i)) noms.push_back(psz);
  EXPECT_EQ(noms, (std::vector<std::wstring>{L"docs/sub/note.TXT"}));
}

TEST_F(ArchiveFile, ChangesGoToTheArchive) {
  CXError clErreur(nullptr);
  EXPECT_EQ(m_pcl->vnSupprimeTout(&clErreur), 0);  // the hook after the change answers 7 here
  EXPECT_EQ(m_pclArchive->m_appels, (std::vector<std::wstring>{L"tout", L"apres"}));
  CXYString<char> s("contenu");
  EXPECT_EQ(m_pcl->vnAjouteChaine(s.pGetTexte(), 0, L"entree", nullptr), 1);
  EXPECT_EQ(m_pclArchive->m_appels.back(), L"tampon entree ecrit");
  EXPECT_EQ(m_pcl->vnTypeArchive(), 1);
  m_pcl->vFerme();
  EXPECT_EQ(m_pcl->vnTypeArchive(), -1);
}

TEST(ServicesZip, FormatChoice) {
  const std::string sZip = ::testing::TempDir() + "vide.dat";
  FILE* f = std::fopen(sZip.c_str(), "wb");
  const char kFin[22] = {'P', 'K', 5, 6};
  std::fwrite(kFin, 1, sizeof kFin, f);
  std::fclose(f);
  const std::wstring sZipW(sZip.begin(), sZip.end());
  struct stCas {
    const wchar_t* pszChemin;
    int32_t nOptions;
    bool bContenu;
    int32_t nType;
  };
  const stCas cas[] = {{L"/none/a.zvz", 0x200, true, 1},  {L"/none/a.zip", 0x100, true, 0},
                       {L"/none/a.zip", 0x800, true, 3},  {L"/none/a.ZIP", 0, true, 1},
                       {L"/none/a.Rar", 0, false, 3},     {L"/none/a.tgz", 0, true, 6},
                       {L"/none/a.tar", 0, true, 5},      {L"/none/a", 0, true, 0},
                       {sZipW.c_str(), 0, true, 1},       {sZipW.c_str(), 0, false, 0}};
  for (const stCas& c : cas) {
    EXPECT_EQ(nTypeArchiveFichier(c.pszChemin, c.nOptions, c.bContenu), c.nType) << c.pszChemin << " " << c.nOptions;
  }
}

}  // namespace

namespace {

TEST(ServicesZip, AValidFirstTarHeaderDecidesBeforeTheZipProbe) {
  char ac[] = "/tmp/tarzipXXXXXX";
  ASSERT_NE(::mkdtemp(ac), nullptr);
  const std::string d = ac;
  // A GNU tar whose last member is a zip archive (records of one block): a
  // zip reader finds that zip's end records near the tar's end.
  ASSERT_EQ(std::system(("cd " + d + " && echo a > a.txt && /usr/bin/python3 -c \"import zipfile;"
                         "zipfile.ZipFile('m.zip','w').writestr('z','z')\" && tar --format=gnu -b 1 -cf t.bin a.txt m.zip").c_str()),
            0);
  const std::wstring w(d.begin(), d.end());
  EXPECT_EQ(nTypeArchiveFichier((w + L"/t.bin").c_str(), 0, true), kArchiveTar);
  EXPECT_EQ(nTypeArchiveFichier((w + L"/m.zip").c_str(), 0, true), kArchiveZip);
  std::system(("rm -rf " + d).c_str());
}

}  // namespace

namespace {

TEST(ServicesZip, ArchiveFileReadsARarArchive) {
  char ac[] = "/tmp/rarserviceXXXXXX";
  ASSERT_NE(::mkdtemp(ac), nullptr);
  const std::string d = ac;
  const std::string sRar = rar_test::Volumes({{"a.txt", "alpha"}, {"d\\b.txt", "beta"}})[0];
  {
    FILE* f = std::fopen((d + "/r.rar").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(sRar.data(), 1, sRar.size(), f);
    std::fclose(f);
  }
  const std::string sChemin = d + "/r.rar";
  const std::wstring w(sChemin.begin(), sChemin.end());
  CArchiveFile* pcl = new CArchiveFile;
  CXError clErreur(nullptr);
  ASSERT_EQ(pcl->vnOuvre(&clErreur, w.c_str(), 0, 0), 1);
  EXPECT_EQ(pcl->vnTypeArchive(), kArchiveRar);
  EXPECT_EQ(pcl->vnLectureSeule(), 1);
  ASSERT_EQ(pcl->vnNombreEntrees(), 2);
  EXPECT_STREQ(pcl->vpszNomEntree(1), L"d/b.txt");
  CSimpleBuffer clTampon;
  ASSERT_EQ(pcl->vnExtraitFichierMemoire(&clErreur, L"d/b.txt", &clTampon), 1);
  EXPECT_EQ(std::string(static_cast<const char*>(clTampon.pGetDonnees()), clTampon.nGetTaille()), "beta");
  EXPECT_EQ(pcl->vnAjouteTampon("x", 1, L"x", 0, &clErreur), 0);
  EXPECT_EQ(clErreur.dwGetNumero(), 420156u);
  pcl->vnRelease();
  std::system(("rm -rf " + d).c_str());
}

}  // namespace
