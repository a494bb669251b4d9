#include "xml/content/fichier_import.h"

#include <gtest/gtest.h>

#include <string>

#include "base/value/value_test_vm.h"
#include "xml/dom/document_xml.h"
#include "xml/dom/entrees_xml.h"
#include "xml/dom/test_xml.h"

namespace {

// One entry record of the given version.
void EcritEntree(CZVBuffer& b, uint32_t nVersion, const wchar_t* pszChemin, const std::string& sContenu) {
  const uint64_t nDebut = b.nDebutBloc();
  b.EcritEnteteVersion(nVersion, 0);
  b.EcritChaineMarquee(pszChemin, false);
  b.bEcritValeur(static_cast<uint32_t>(sContenu.size()));
  b.bEcrit(sContenu.data(), sContenu.size());
  if (nVersion >= 1) b.bEcritValeur(uint32_t{77});
  if (nVersion >= 2) {
    b.EcritChaineMarquee(L"ignored", false);
    b.bEcritValeur(uint32_t{0});
  }
  if (nVersion >= 3) {
    b.EcritChaineUTF8(L"premier");
    b.EcritChaineUTF8(L"second");
  }
  b.nFinBloc(nDebut);
}

// A bundle: the owner, then its imports.
void EcritListe(CZVBuffer& b, const wchar_t* pszProprietaire, std::initializer_list<std::pair<const wchar_t*, std::string>> l,
                uint32_t nNombre) {
  const uint64_t nDebut = b.nDebutBloc();
  b.EcritEnteteVersion(1, 0);
  EcritEntree(b, 3, pszProprietaire, "<owner/>");
  b.bEcritValeur(nNombre);
  for (const auto& [psz, s] : l) EcritEntree(b, 0, psz, s);
  b.bEcritValeur(uint32_t{0});
  b.nFinBloc(nDebut);
}

class FichierImport : public ValeursVM {};

TEST_F(FichierImport, EntriesOfEachVersion) {
  CZVBuffer b;
  EcritEntree(b, 0, L"a.xsd", "<a/>");
  EcritEntree(b, 3, L"b.xsd", "<b/>");
  b.PositionneDebut(0);
  CFichierImport cl0, cl3;
  ASSERT_TRUE(cl0.bLit(b));
  ASSERT_TRUE(cl3.bLit(b));
  EXPECT_STREQ(cl0.sGetChemin().pszGet(), L"a.xsd");
  EXPECT_EQ(cl0.Contenu().nGetTaille(), 4u);
  EXPECT_EQ(cl0.nGetValeur(), 0u);
  EXPECT_EQ(cl0.sGetTexte1().pGetTexte(), nullptr);
  EXPECT_EQ(cl3.nGetValeur(), 77u);
  EXPECT_STREQ(cl3.sGetTexte1().pszGet(), L"premier");
  EXPECT_STREQ(cl3.sGetTexte2().pszGet(), L"second");
}

TEST_F(FichierImport, DamagedListsStopWithoutReadingPastTheRecord) {
  CZVBuffer b;
  EcritListe(b, L"main.xsd", {{L"C:///dir/x.xsd", "<x/>"}, {L"y.xsd", "<y/>"}, {L"z.xsd", "<z/>"}}, 3);
  // The third entry's content count is made to run past its block.
  const std::string s(reinterpret_cast<const char*>(b.pGetDonnees()), b.nGetTaille());
  const size_t nZ = s.rfind("<z/>");
  std::string sAbime = s;
  const uint32_t nEnorme = 0x7FFFFFF0;
  sAbime.replace(nZ - 4, 4, reinterpret_cast<const char*>(&nEnorme), 4);
  CZVBuffer bAbime(sAbime.data(), sAbime.size());
  CFichierImport cl;
  EXPECT_FALSE(cl.bLitListe(bAbime));
  EXPECT_EQ(cl.nGetNbImports(), 2u);
  // A count of entries the record cannot hold is refused before any loop.
  CZVBuffer bCompte;
  EcritListe(bCompte, L"main.xsd", {{L"y.xsd", "<y/>"}}, 0xFFFFFFFF);
  bCompte.PositionneDebut(0);
  EXPECT_FALSE(cl.bLitListe(bCompte));
  EXPECT_EQ(cl.nGetNbImports(), 0u);
  b.PositionneDebut(0);
  ASSERT_TRUE(cl.bLitListe(b));
  ASSERT_EQ(cl.nGetNbImports(), 3u);
  EXPECT_EQ(CFichierImport::pclCherche(&cl, L"C:/dir/x.xsd"), cl.pclGetImport(0));
  EXPECT_EQ(CFichierImport::pclCherche(&cl, L"  Y.XSD "), cl.pclGetImport(1));
  EXPECT_EQ(CFichierImport::pclCherche(&cl, L""), nullptr);
  EXPECT_EQ(CFichierImport::pclCherche(&cl, nullptr), nullptr);
}

// A document whose DTD is a relative file of the bundle loads from the
// bundle while it is current on this thread, and not otherwise.
TEST_F(FichierImport, LoadsReadTheCurrentBundleFirst) {
  InitialiseBibliothequeXML();
  CZVBuffer b;
  EcritListe(b, L"C:\\bundles\\main.xml", {{L"defs/d.dtd", "<!ENTITY e 'from the bundle'>"}}, 1);
  b.PositionneDebut(0);
  CFichierImport clBundle;
  ASSERT_TRUE(clBundle.bLitListe(b));
  const std::string sDocument = "<!DOCTYPE r SYSTEM 'defs/d.dtd'><r>&e;</r>";
  CXError clErreur(nullptr);
  auto* pcl = new CXMLDocumentRido;
  // Without the bundle the file is not found: the entity stays unknown.
  if (pcl->bCharge(sDocument.data(), sDocument.size(), L"", L"", nullptr, kChargeDTD | kChargeEntites, nullptr)) {
    xmlChar* pszSans = xmlNodeGetContent(xmlDocGetRootElement(pcl->pGetDocumentSiPresent()));
    EXPECT_STRNE(reinterpret_cast<char*>(pszSans), "from the bundle");
    xmlFree(pszSans);
  }
  {
    CBundleCourant clCourant(&clBundle);
    ASSERT_TRUE(pcl->bCharge(sDocument.data(), sDocument.size(), L"", L"", nullptr, kChargeDTD | kChargeEntites, nullptr));
    EXPECT_EQ(pclFichierBundle("C:/bundles/main.xml"), &clBundle);  // its own location, slashes either way
    EXPECT_EQ(pclFichierBundle("defs%2Fd.dtd"), clBundle.pclGetImport(0));
  }
  xmlNodePtr pRacine = xmlDocGetRootElement(pcl->pGetDocumentSiPresent());
  xmlChar* psz = xmlNodeGetContent(pRacine);
  EXPECT_STREQ(reinterpret_cast<char*>(psz), "from the bundle");
  xmlFree(psz);
  EXPECT_EQ(pclFichierBundle("defs/d.dtd"), nullptr);
  pcl->vLibere();
}

}  // namespace
