#include "xml/content/contenu_initialise.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "base/value/any.h"
#include "xml/component/xml_stubs.h"
#include "xml/dom/texte_xml.h"

namespace fs = std::filesystem;

namespace {

CAny clTexte(const std::wstring& s) {
  CAny cl;
  cl.ChangeType(16);
  cl.Noyau().vSetChaineW(s.c_str());
  return cl;
}

std::string sOctets(const CAny& cl) {
  const void* p = nullptr;
  size_t n = 0;
  const_cast<CAny&>(cl).Noyau().vnGetAdresseDonnee(p);
  const_cast<CAny&>(cl).Noyau().vnGetTailleDonneeSansZero(n);
  return p != nullptr ? std::string(static_cast<const char*>(p), n) : std::string();
}

class ContenuInitialise : public ::testing::Test {
 protected:
  void SetUp() override {
    m_sDossier = fs::temp_directory_path() / ("xml_contenu_" + std::to_string(getpid()));
    fs::create_directories(m_sDossier);
  }
  void TearDown() override { fs::remove_all(m_sDossier); }
  fs::path m_sDossier;
  CContenuInitialise m_cl;
};

TEST_F(ContenuInitialise, DetectionDuGenre) {
  // A path of 259 characters names a file; one of 260 is content.
  const std::string sDebut = (m_sDossier / "").string();
  const fs::path sCourt = sDebut + std::string(259 - sDebut.size(), 'a');
  const fs::path sLong = sDebut + std::string(260 - sDebut.size(), 'b');
  std::ofstream(sCourt) << "<x/>";
  std::ofstream(sLong) << "<x/>";
  const struct {
    std::wstring sSource;
    int32_t nGenre;
  } kCas[] = {
      {L"HTTPS://exemple.test/x", kSourceURL}, {L"http://x", kSourceURL},   {L"ftp://x", kSourceValeur},
      {sDepuisUTF8(sCourt.c_str()), kSourceFichier}, {sDepuisUTF8(sLong.c_str()), kSourceValeur},
      {sDepuisUTF8(m_sDossier.c_str()), kSourceValeur}, {L"<a/>", kSourceValeur},
  };
  for (const auto& c : kCas) {
    EXPECT_EQ(m_cl.nGetTypeSource(clTexte(c.sSource), kSourceAuto), c.nGenre) << sVersUTF8(c.sSource);
  }
  EXPECT_EQ(m_cl.nGetTypeSource(clTexte(L"x"), 7), -1);
  EXPECT_EQ(m_cl.Erreur().dwGetNumero(), 40022u);
}

TEST_F(ContenuInitialise, ValeursEtFichiers) {
  CAny clSortie;
  ASSERT_TRUE(m_cl.bLitContenuSansProjet(clTexte(L"<a/>"), kSourceAuto, clSortie));
  EXPECT_EQ(clSortie.nGetCode(), 16);
  CAny clNombre;
  const int32_t nDouze = 12;
  clNombre.ChangeType(8);
  clNombre.Noyau().vSetDonnee(&nDouze);
  ASSERT_TRUE(m_cl.bLitContenuSansProjet(clNombre, kSourceValeur, clSortie));
  // Its text is the virtual machine's conversion: only the type is ours.
  EXPECT_EQ(clSortie.nGetCode(), 19);
  std::ofstream(m_sDossier / "vide.xml");
  ASSERT_TRUE(m_cl.bLitContenuSansProjet(clTexte(sDepuisUTF8((m_sDossier / "vide.xml").c_str())), kSourceAuto,
                                         clSortie));
  EXPECT_EQ(clSortie.nGetCode(), 28);
  EXPECT_EQ(sOctets(clSortie), "");
  std::ofstream(m_sDossier / "d.xml") << "<d>\xC3\xA9</d>";
  ASSERT_TRUE(m_cl.bLitContenuSansProjet(clTexte(sDepuisUTF8((m_sDossier / "d.xml").c_str())), kSourceFichier,
                                         clSortie));
  EXPECT_EQ(sOctets(clSortie), "<d>\xC3\xA9</d>");
  EXPECT_FALSE(m_cl.bLitContenuSansProjet(clTexte(L"/absent/x.xml"), kSourceFichier, clSortie));
  EXPECT_EQ(m_cl.Erreur().nGetNiveau(), 2);
  // An error already held is kept; a fresh one is set.
  m_cl.Erreur().Efface();
  EXPECT_FALSE(m_cl.bLitContenuSansProjet(clTexte(L"https://exemple.test/"), kSourceAuto, clSortie));
  EXPECT_EQ(m_cl.Erreur().dwGetNumero(), 40023u);
}

}  // namespace
