#include "xml/dom/document_xml.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "xml/dom/noeud_xml.h"
#include "xml/dom/test_xml.h"
#include "xml/dom/texte_xml.h"

namespace {

class DocumentXML : public CTestXML {
 protected:
  void SetUp() override {
    m_sDossier = std::filesystem::temp_directory_path() / ("xml_doc_" + std::to_string(getpid()));
    std::filesystem::create_directories(m_sDossier);
  }
  void TearDown() override { std::filesystem::remove_all(m_sDossier); }

  static std::string sLit(const std::filesystem::path& s) {
    std::ifstream f(s, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
  }

  std::filesystem::path m_sDossier;
};

TEST_F(DocumentXML, TamponVideDonneUnDocumentSansFils) {
  CXMLDocumentRido* pcl = pclCharge("");
  ASSERT_NE(pcl->pGetDocumentSiPresent(), nullptr);
  EXPECT_FALSE(m_clErreur.bEstErreur());
  EXPECT_EQ(pcl->nNbFils(), 0);
  EXPECT_EQ(pcl->sGetVersionTexte(), L"1.0");
  EXPECT_EQ(pcl->sGetEncodageTexte(), L"UTF-8");
  EXPECT_FALSE(pcl->sGetMessages().empty());
  pcl->vLibere();
}

TEST_F(DocumentXML, DocumentMalFormeLeveLErreurAvecLesMessages) {
  CXMLDocumentRido* pcl = pclCharge("<a>\n<b></a>");
  EXPECT_EQ(pcl->pGetDocumentSiPresent(), nullptr);
  EXPECT_NE(pcl->nGetDerniereErreur(), 0);
  EXPECT_EQ(m_clErreur.dwGetNumero(), 40057u);
  EXPECT_EQ(m_clErreur.nGetNiveau(), 2);
  const std::wstring sDetail = m_clErreur.pszGetDetail();
  EXPECT_NE(sDetail.find(L"(line 2, column"), std::wstring::npos) << sVersUTF8(sDetail);
  EXPECT_NE(pcl->sGetMessages().find(L"\r\n"), std::wstring::npos);
  pcl->vLibere();
}

TEST_F(DocumentXML, BlancsGardesAvecLOption8) {
  CXMLDocumentRido* pcl = pclCharge("<a>\n  <b/>\n</a>");
  xmlNodePtr pRacine = xmlDocGetRootElement(pcl->pGetDocumentSiPresent());
  EXPECT_EQ(pRacine->children->type, XML_ELEMENT_NODE);
  pcl->bCharge("<a>\n  <b/>\n</a>", 15, L"", L"", nullptr, kChargeGardeBlancs, nullptr);
  pRacine = xmlDocGetRootElement(pcl->pGetDocumentSiPresent());
  EXPECT_EQ(pRacine->children->type, XML_TEXT_NODE);
  pcl->vLibere();
}

TEST_F(DocumentXML, EncodageEtVersion) {
  auto* pcl = new CXMLDocumentRido;
  EXPECT_EQ(pcl->sGetEncodageTexte(), L"UTF-8");
  EXPECT_EQ(pcl->sGetVersionTexte(), L"1.0");
  pcl->bCharge("<a/>", 4, L"", L"", nullptr, 0, nullptr);
  EXPECT_EQ(pcl->sGetEncodageTexte(), L"");
  const struct {
    const wchar_t* pszDonne;
    const wchar_t* pszLu;
  } kCas[] = {{L"2", L"UTF-8"}, {L"6", L"ISO-8859-1"}, {L"1", L"1"}, {L"99", L"99"}, {L"UTF-16", L"UTF-16"}};
  for (const auto& c : kCas) {
    pcl->SetEncodageTexte(c.pszDonne);
    EXPECT_EQ(pcl->sGetEncodageTexte(), c.pszLu);
  }
  pcl->vLibere();
}

TEST_F(DocumentXML, AffectationDeplaceUnDocumentChargeEtCopieLesAutres) {
  CXMLDocumentRido* pclCharge1 = pclCharge("<a/>");
  pclCharge1->SetDrapeaux(CXMLDocumentRido::kDrapeauCharge);
  auto* pclVariable = new CXMLDocumentRido;
  pclVariable->Copie(*pclCharge1);
  EXPECT_EQ(pclCharge1->pGetDocumentSiPresent(), nullptr);
  ASSERT_NE(pclVariable->pGetDocumentSiPresent(), nullptr);
  auto* pclAutre = new CXMLDocumentRido;
  pclAutre->Copie(*pclVariable);
  ASSERT_NE(pclAutre->pGetDocumentSiPresent(), nullptr);
  EXPECT_NE(pclAutre->pGetDocumentSiPresent(), pclVariable->pGetDocumentSiPresent());
  pclCharge1->vLibere();
  pclVariable->vLibere();
  pclAutre->vLibere();
}

TEST_F(DocumentXML, SauveEtRelitUnFichier) {
  CXMLDocumentRido* pcl = pclCharge("<a><b>\xC3\xA9</b></a>");
  const auto sChemin = (m_sDossier / "d.xml").wstring();
  ASSERT_TRUE(pcl->bSauve(&m_clErreur, sChemin.c_str(), 0));
  EXPECT_EQ(sLit(sChemin), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<a><b>\xC3\xA9</b></a>\n");
  EXPECT_EQ(pcl->sGetFichier(), sChemin);
  // Without a path, the remembered file.
  ASSERT_TRUE(pcl->bSauve(&m_clErreur, L"", 0x8 | 0x2));
  EXPECT_EQ(sLit(sChemin), "<a>\n  <b>\xC3\xA9</b>\n</a>\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_sDossier), {}), 1);
  pcl->vLibere();
}

TEST_F(DocumentXML, EchecDEcritureLaisseLAncienFichier) {
  const auto sChemin = m_sDossier / "garde.xml";
  std::ofstream(sChemin) << "<ancien/>";
  CXMLDocumentRido* pcl = pclCharge("<a/>");
  pcl->SetEncodage("NO-SUCH-ENCODING");
  EXPECT_FALSE(pcl->bSauve(&m_clErreur, sChemin.wstring().c_str(), 0));
  EXPECT_EQ(m_clErreur.dwGetNumero(), 40040u);
  EXPECT_NE(std::wstring(m_clErreur.pszGetMessage()).find(L"Unknown encoding."), std::wstring::npos)
      << sVersUTF8(m_clErreur.pszGetMessage());
  EXPECT_EQ(sLit(sChemin), "<ancien/>");
  // A folder that cannot be written to: the old file is whole too.
  const auto sAbsent = (m_sDossier / "absent" / "x.xml").wstring();
  pcl->SetEncodage("UTF-8");
  EXPECT_FALSE(pcl->bSauve(&m_clErreur, sAbsent.c_str(), 0));
  EXPECT_TRUE(m_clErreur.bEstErreur());
  pcl->vLibere();
}

TEST_F(DocumentXML, ErreursDeSauvegarde) {
  auto* pcl = new CXMLDocumentRido;
  EXPECT_FALSE(pcl->bSauve(&m_clErreur, L"", 0));
  EXPECT_EQ(m_clErreur.dwGetNumero(), 40059u);
  // Two top-level elements export, but are not saved to a file.
  pcl->bCreeRacine(L"a", nullptr);
  pcl->bCreeRacine(L"b", nullptr);
  EXPECT_EQ(pcl->sExporteTexte(&m_clErreur, 2), "<a/>\n<b/>\n");
  EXPECT_FALSE(pcl->bSauve(&m_clErreur, (m_sDossier / "x.xml").wstring().c_str(), 0));
  EXPECT_EQ(m_clErreur.dwGetNumero(), 40074u);
  pcl->vLibere();
  // A new object without tree exports nothing, without error.
  pcl = new CXMLDocumentRido;
  m_clErreur.Efface();
  EXPECT_EQ(pcl->sExporteTexte(&m_clErreur, 0), "");
  EXPECT_FALSE(m_clErreur.bEstErreur());
  pcl->vLibere();
}

TEST_F(DocumentXML, EntitesSansLimitesLevees) {
  // Nested entities that expand to billions of characters.
  std::string s = "<!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\">";
  const char* apsz[] = {"a", "b", "c", "d", "e", "f", "g", "h", "i"};
  for (int i = 1; i < 9; ++i) {
    s += std::string("<!ENTITY ") + apsz[i] + " \"";
    for (int k = 0; k < 10; ++k) s += std::string("&") + apsz[i - 1] + ";";
    s += "\">";
  }
  s += "]><r>&i;</r>";
  const auto t0 = std::chrono::steady_clock::now();
  CXMLDocumentRido* pcl = pclCharge(s, kChargeEntites);
  EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(5));
  EXPECT_EQ(pcl->pGetDocumentSiPresent(), nullptr);
  EXPECT_EQ(m_clErreur.dwGetNumero(), 40057u);
  pcl->vLibere();
}

TEST_F(DocumentXML, EntitesExternesNonLues) {
  const auto sSecret = m_sDossier / "secret.txt";
  std::ofstream(sSecret) << "SECRET";
  const std::string s = "<!DOCTYPE r [<!ENTITY x SYSTEM \"file://" + sSecret.string() + "\">]><r>&x;</r>";
  CXMLDocumentRido* pcl = pclCharge(s, kChargeEntites);
  const std::string sTexte = pcl->sExporteTexte(nullptr, 0);
  EXPECT_EQ(sTexte.find("SECRET"), std::string::npos);
  pcl->vLibere();
}

TEST_F(DocumentXML, FilsDuDocument) {
  auto* pcl = new CXMLDocumentRido;
  EXPECT_EQ(pcl->nNbFils(), 0);
  EXPECT_NE(pcl->pGetDocumentSiPresent(), nullptr);
  EXPECT_EQ(pcl->pclGetFilsNomme(L"r", false, &m_clErreur), nullptr);
  EXPECT_EQ(m_clErreur.dwGetNumero(), 40041u);
  CXMLNoeudRido* pclRacine = pcl->pclGetFilsNomme(L"r", true, &m_clErreur);
  ASSERT_NE(pclRacine, nullptr);
  EXPECT_EQ(pclRacine->nGetEtat(), CXMLNoeudRido::kProvisoire);
  EXPECT_EQ(pcl->nNbFils(), 1);
  // Released without a write: the element goes again.
  pclRacine->vLibere();
  EXPECT_EQ(pcl->nNbFils(), 0);
  EXPECT_EQ(pcl->pclGetFils(0, &m_clErreur), nullptr);
  EXPECT_EQ(m_clErreur.dwGetNumero(), 40025u);
  pcl->vLibere();
}

}  // namespace
