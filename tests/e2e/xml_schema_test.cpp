// The XML component's schemas as programs and other components reach them
// through the stand-in virtual machine: documents and nodes validated by
// functions 51 and 52, the manager's schema load, and the JSON Schema
// validator handed out by pQueryProxy 566.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "base/component/component_definition.h"
#include "base/component/yj_library.h"
#include "base/error/xerror.h"
#include "base/object/objet_collection.h"
#include "base/value/any.h"
#include "vm/langage.h"
#include "vm/zvvm.h"
#include "xml/dom/gestionnaire_xml.h"
#include "xml/json_schema/interface_json_schema.h"
#include "xml/xsd/interface_xsd.h"

namespace {

namespace fs = std::filesystem;

class XmlSchemas : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string sErreur;
    m_p = zvvm::CComposante::pOuvre(zvvm::sDossierComposantes() + "/zvxml64.so", sErreur);
    ASSERT_NE(m_p, nullptr) << sErreur;
    ASSERT_TRUE(m_p->bDemarre(sErreur)) << sErreur;
    m_pst = m_p->pstGetDescription();
    m_pclXML = static_cast<IYJLibrary*>(m_p->stGetExports().pfnQueryProxy(60));
    ASSERT_NE(m_pclXML, nullptr);
    m_pDocument = zvvm::pTypeComposante(m_pst, "+:004:10:XML:xmlDocument");
    m_sDossier = fs::temp_directory_path() / ("xml_schemas_" + std::to_string(getpid()));
    fs::create_directories(m_sDossier);
    std::ofstream(m_sDossier / "personne.xsd") << R"(<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema">
  <xs:element name="personne"><xs:complexType><xs:sequence>
    <xs:element name="age" type="xs:nonNegativeInteger"/></xs:sequence></xs:complexType></xs:element></xs:schema>)";
  }
  void TearDown() override {
    if (m_pclXML != nullptr) m_pclXML->vnDetruit();
    if (m_p != nullptr) m_p->Termine();
    fs::remove_all(m_sDossier);
  }
  const stSURCHARGE& Methode(int32_t nNumero, uint64_t nArguments) {
    for (int32_t i = 0; i < m_pst->nNbFonctions; ++i) {
      const stDESCFONCTION& f = m_pst->pstFonctions[i];
      for (int s = 0; f.nNumero == nNumero && s < f.nNbSurcharges; ++s) {
        const stSURCHARGE& st = f.pstSurcharges[s];
        if ((st.nNbArguments & kNbArgumentsDeclares) == nArguments && (st.nNbArguments & kFormeMethode) != 0) return st;
      }
    }
    ADD_FAILURE() << "no method overload of function " << nNumero;
    static const stSURCHARGE kVide{};
    return kVide;
  }
  CXError& Erreur() { return *m_pclXML->vpclGetErreur(); }
  // A document from a file through function 44.
  IObjetComposante* pclDocument(const std::string& sTexte) {
    const fs::path p = m_sDossier / ("doc" + std::to_string(++m_nFichiers) + ".xml");
    std::ofstream(p) << sTexte;
    zvvm::CValeurTexte clSource(p.wstring().c_str());
    void* apArguments[] = {clSource.pGet()};
    for (int32_t i = 0; i < m_pst->nNbFonctions; ++i) {
      const stDESCFONCTION& f = m_pst->pstFonctions[i];
      if (f.nNumero == 44) return static_cast<IObjetComposante*>(zvvm::stAppelleStub(f.pstSurcharges[0].pfnStub, m_pclXML, apArguments).pObjet);
    }
    return nullptr;
  }

  std::unique_ptr<zvvm::CComposante> m_p;
  const stINFOCOMPOSANTE* m_pst = nullptr;
  IYJLibrary* m_pclXML = nullptr;
  const void* m_pDocument = nullptr;
  fs::path m_sDossier;
  int m_nFichiers = 0;
};

TEST_F(XmlSchemas, XmlXsdFunctions51And52ValidateDocumentsAndNodes) {
  const std::string sIndication = R"( xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xsi:noNamespaceSchemaLocation="personne.xsd")";
  IObjetComposante* pclBon = pclDocument("<personne" + sIndication + "><age>42</age></personne>");
  IObjetComposante* pclMauvais = pclDocument("<personne" + sIndication + "><age>-1</age></personne>");
  IObjetComposante* pclSans = pclDocument("<personne><age>1</age></personne>");
  ASSERT_TRUE(pclBon != nullptr && pclMauvais != nullptr && pclSans != nullptr);
  // The schema the document names.
  EXPECT_EQ(zvvm::stAppelleMethode(Methode(51, 1), pclBon, nullptr, &Erreur()).nEntier, 1);
  EXPECT_EQ(zvvm::stAppelleMethode(Methode(51, 1), pclMauvais, nullptr, &Erreur()).nEntier, 0);
  EXPECT_EQ(Erreur().dwGetNumero(), 40103u);
  EXPECT_NE(std::wstring(Erreur().pszGetDetail()).find(L"-1"), std::wstring::npos);
  EXPECT_EQ(zvvm::stAppelleMethode(Methode(51, 1), pclSans, nullptr, &Erreur()).nEntier, 0);
  EXPECT_EQ(Erreur().dwGetNumero(), 40102u);
  // A schema given as a file or as its text.
  for (const std::wstring& s : {(m_sDossier / "personne.xsd").wstring(),
                                std::wstring(LR"(<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema"><xs:element name="personne"/></xs:schema>)")}) {
    zvvm::CValeurTexte clSchema(s.c_str());
    void* apArguments[] = {clSchema.pGet()};
    EXPECT_EQ(zvvm::stAppelleMethode(Methode(51, 2), pclSans, apArguments, &Erreur()).nEntier, 1);
    EXPECT_FALSE(Erreur().bEstErreur());
  }
  zvvm::CValeurTexte clCasse(L"<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema'><xs:element name='a' type='xs:inconnu'/></xs:schema>");
  void* apCasse[] = {clCasse.pGet()};
  EXPECT_EQ(zvvm::stAppelleMethode(Methode(51, 2), pclSans, apCasse, &Erreur()).nEntier, 0);
  EXPECT_EQ(Erreur().dwGetNumero(), 40058u);
  // A node: its element against the schema its document names.
  IObjetCollection* pcl = zvvm::pclCollection(m_pDocument, pclMauvais, 222);
  ASSERT_NE(pcl, nullptr);
  IObjetComposante* pclRacine = nullptr;
  pcl->vnElement(0, &pclRacine, &Erreur());
  pcl->vLibere();
  ASSERT_NE(pclRacine, nullptr);
  EXPECT_EQ(zvvm::stAppelleMethode(Methode(52, 1), pclRacine, nullptr, &Erreur()).nEntier, 0);
  EXPECT_EQ(Erreur().dwGetNumero(), 40103u);
  for (IObjetComposante* p : {pclRacine, pclBon, pclMauvais, pclSans}) p->vLibere();
}

TEST_F(XmlSchemas, XmlXsdManagerLoadsSchemas) {
  auto* pclGestionnaire = static_cast<IGestionnaireXML*>(m_p->stGetExports().pfnQueryProxy(10));
  ASSERT_NE(pclGestionnaire, nullptr);
  CAny clSource;
  clSource.ChangeType(16);
  const std::wstring sChemin = (m_sDossier / "personne.xsd").wstring();
  clSource.Noyau().vSetChaineW(sChemin.c_str());
  CXError& clErreur = Erreur();
  clErreur.Efface();
  void* p = pclGestionnaire->vpChargeSchema(&clSource, 2, nullptr, 0, &clErreur);
  ASSERT_NE(p, nullptr);
  EXPECT_FALSE(clErreur.bEstErreur());
  auto* pi = static_cast<IDocumentXSD*>(p);
  EXPECT_EQ(pi->vnGetVersion(), 4);
  ASSERT_NE(pi->vpGetElementGlobal(0), nullptr);
  EXPECT_EQ(pi->vpGetElementGlobal(1), nullptr);
  pi->vnRelease();
  clSource.Noyau().vSetChaineW(L"<pas un schema/>");
  EXPECT_EQ(pclGestionnaire->vpChargeSchema(&clSource, 1, nullptr, 0, &clErreur), nullptr);
  EXPECT_EQ(clErreur.nGetNiveau(), 2);
  EXPECT_EQ(pclGestionnaire->vpChargeSchemaImports(nullptr, 0, &clErreur), nullptr);
  pclGestionnaire->vnRelease();
}

TEST_F(XmlSchemas, XmlJsonSchemaValidatorByNumber) {
  auto* pi = static_cast<IValidateurJSONSchema*>(m_p->stGetExports().pfnQueryProxy(kProxyValidateurJSONSchema));
  ASSERT_NE(pi, nullptr);
  EXPECT_EQ(pi->vnGetVersion(), 1);
  CXError& clErreur = Erreur();
  clErreur.Efface();
  ASSERT_TRUE(pi->vbCompileSchema(R"({"type":"object","required":["nom"],"properties":{"âge":{"minimum":0}}})", nullptr, 0, &clErreur));
  EXPECT_EQ(pi->vnValideTexte(R"({"nom":"a","âge":3})", &clErreur), 0);
  EXPECT_EQ(pi->vnValideTexte(R"({"âge":-1})", &clErreur), 1);
  EXPECT_EQ(clErreur.dwGetNumero(), 40143u);
  EXPECT_EQ(clErreur.nGetNiveau(), 2);
  EXPECT_EQ(pi->vnGetNombreErreurs(), 2);
  CXYString<char> s;
  pi->vGetTexteErreurs(s);
  EXPECT_NE(std::string(s.pszGet()).find("/\xC3\xA2ge : minimum - "), std::string::npos) << s.pszGet();
  EXPECT_NE(std::wstring(clErreur.pszGetMessageSysteme()).find(L"/âge : minimum"), std::wstring::npos);
  EXPECT_FALSE(pi->vbCompileSchema("{", nullptr, 0, &clErreur));
  EXPECT_EQ(clErreur.dwGetNumero(), 40129u);
  EXPECT_EQ(pi->vnValideTexte("{}", nullptr), 2);
  pi->vDetruit();
}

}  // namespace
