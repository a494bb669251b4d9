// XML to the machine's JSON value and back (functions 62 and 61) as a
// program calls them through the stand-in virtual machine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/component/component_definition.h"
#include "base/component/vm_interfaces.h"
#include "base/component/yj_library.h"
#include "base/error/xerror.h"
#include "base/value/any.h"
#include "vm/json_value.h"
#include "vm/langage.h"
#include "vm/zvvm.h"

namespace {

constexpr uint32_t kErreurTypeJSON = 40130;
constexpr uint32_t kErreurSansPremierFils = 40138;
constexpr int64_t kSourceNoeud = 231;
constexpr int64_t kModeComplet = 339;
constexpr int64_t kElementsItems = 340;

class XmlJson : public ::testing::Test {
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
    m_pNoeud = zvvm::pTypeComposante(m_pst, "+:004:11:XML:xmlNoeud");
    m_pConvertisseur = zvvm::pTypeComposante(m_pst, "+:004:29:XML:JSONXMLConvertisseur");
    ASSERT_TRUE(m_pDocument != nullptr && m_pNoeud != nullptr && m_pConvertisseur != nullptr);
    m_nValeursAvant = zvvm::nNbValeursJSONVivantes();
  }
  void TearDown() override {
    EXPECT_EQ(zvvm::nNbValeursJSONVivantes(), m_nValeursAvant);
    if (m_pclXML != nullptr) m_pclXML->vnDetruit();
    if (m_p != nullptr) m_p->Termine();
  }

  CXError& Erreur() { return *m_pclXML->vpclGetErreur(); }
  // A plain-form overload by its place among the function's overloads.
  zvvm::stRESULTAT Appelle(int32_t nNumero, int32_t nSurcharge, std::vector<void*> apArguments) {
    for (int32_t i = 0; i < m_pst->nNbFonctions; ++i) {
      const stDESCFONCTION& st = m_pst->pstFonctions[i];
      if (st.nNumero == nNumero && nSurcharge < st.nNbSurcharges) {
        return zvvm::stAppelleStub(st.pstSurcharges[nSurcharge].pfnStub, m_pclXML, apArguments.data());
      }
    }
    ADD_FAILURE() << "no overload " << nSurcharge << " of function " << nNumero;
    return {};
  }
  IObjetComposante* pclCharge(const std::wstring& sTexte) {
    zvvm::CValeurTexte clSource(sTexte.c_str());
    return static_cast<IObjetComposante*>(Appelle(44, 0, {clSource.pGet()}).pObjet);
  }
  // Function 62 on a document (with a converter or not); the value's text.
  std::string sVersJSON(IObjetComposante* pclDocument, IObjetComposante* pclConvertisseur, IZVInterface** ppiValeur) {
    const zvvm::stRESULTAT r = pclConvertisseur == nullptr ? Appelle(62, 2, {&pclDocument})
                                                           : Appelle(62, 3, {&pclDocument, &pclConvertisseur});
    *ppiValeur = static_cast<IZVInterface*>(r.pObjet);
    std::string s;
    if (*ppiValeur != nullptr) {
      EXPECT_TRUE(zvvm::bTexteJSON(*ppiValeur, s));
    }
    return s;
  }
  // Function 61 on a value of the machine: the new node's XML.
  std::wstring sVersXML(IZVInterface* piValeur, IObjetComposante* pclConvertisseur) {
    CAny clValeur;
    clValeur.ChangeType(111);
    clValeur.Noyau().vSetDonnee(piValeur);
    clValeur.Noyau().SetType(static_cast<uint16_t>(clValeur.Noyau().nGetType() & ~kDrapeauxNull));
    const zvvm::stRESULTAT r =
        pclConvertisseur == nullptr ? Appelle(61, 0, {&clValeur}) : Appelle(61, 1, {&clValeur, &pclConvertisseur});
    auto* pclNoeud = static_cast<IObjetComposante*>(r.pObjet);
    if (pclNoeud == nullptr) return L"(none)";
    const std::wstring sSource = zvvm::stLitPropriete(m_pNoeud, pclNoeud, kSourceNoeud, &Erreur()).sTexte;
    zvvm::DetruitObjet(m_pNoeud, pclNoeud);
    // Without the declaration and the layout (no text here has a line feed).
    std::wstring s;
    size_t i = sSource.find(L"?>");
    for (i = i == std::wstring::npos ? 0 : i + 2; i < sSource.size(); ++i) {
      if (sSource[i] != L'\n') {
        s += sSource[i];
        continue;
      }
      while (i + 1 < sSource.size() && sSource[i + 1] == L' ') ++i;
    }
    return s;
  }

  std::unique_ptr<zvvm::CComposante> m_p;
  const stINFOCOMPOSANTE* m_pst = nullptr;
  IYJLibrary* m_pclXML = nullptr;
  const void* m_pDocument = nullptr;
  const void* m_pNoeud = nullptr;
  const void* m_pConvertisseur = nullptr;
  int32_t m_nValeursAvant = 0;
};

TEST_F(XmlJson, DocumentVersJSONEtRetour) {
  const struct {
    const wchar_t* pszXML;
    bool bComplet;
    const char* pszJSON;
    const wchar_t* pszRetour;
  } kCas[] = {
      {L"<r><a>1</a><b>x</b><b>y</b><c/></r>", false, R"({"a":1,"b":["x","y"],"c":null})",
       L"<document><a>1</a><b><item>x</item><item>y</item></b><c/></document>"},
      {L"<r>true</r>", false, "true", L"<document>true</document>"},
      {L"<r><n>-12</n><z>007</z><g>12345678901234567890</g><f>1.5</f></r>", false,
       R"({"n":-12,"z":"007","g":"12345678901234567890","f":"1.5"})",
       L"<document><n>-12</n><z>007</z><g>12345678901234567890</g><f>1.5</f></document>"},
      {L"<r><item>1</item><item>2</item></r>", false, "[1,2]", L"<document><item>1</item><item>2</item></document>"},
      {L"<r><t>a\"b\\ \u00e9\u4e2d</t></r>", false, "{\"t\":\"a\\\"b\\\\ \xC3\xA9\xE4\xB8\xAD\"}",
       L"<document><t>a\"b\\ \u00e9\u4e2d</t></document>"},
      {L"<r id=\"5\">abc</r>", false, R"("abc")", L"<document>abc</document>"},
      {L"<r id=\"5\">abc</r>", true, R"({"@id":"5","#texte":"abc"})", L"<document id=\"5\">abc</document>"},
  };
  for (const auto& c : kCas) {
    SCOPED_TRACE(testing::Message() << c.pszJSON);
    IObjetComposante* pclDocument = pclCharge(c.pszXML);
    ASSERT_NE(pclDocument, nullptr);
    IObjetComposante* pclConvertisseur = nullptr;
    if (c.bComplet) {
      pclConvertisseur = zvvm::pclCreeObjet(m_pConvertisseur);
      zvvm::EcritEntier(m_pConvertisseur, pclConvertisseur, kModeComplet, 1, &Erreur());
    }
    IZVInterface* piValeur = nullptr;
    EXPECT_EQ(sVersJSON(pclDocument, pclConvertisseur, &piValeur), c.pszJSON);
    EXPECT_EQ(Erreur().dwGetNumero(), 0u);
    ASSERT_NE(piValeur, nullptr);
    EXPECT_EQ(sVersXML(piValeur, pclConvertisseur), c.pszRetour);
    EXPECT_EQ(Erreur().dwGetNumero(), 0u);
    piValeur->vnRelease();
    if (pclConvertisseur != nullptr) zvvm::DetruitObjet(m_pConvertisseur, pclConvertisseur);
    zvvm::DetruitObjet(m_pDocument, pclDocument);
  }
}

TEST_F(XmlJson, NoeudVersJSONAvecRepetitions) {
  IObjetComposante* pclDocument = pclCharge(L"<r><a><x>1</x></a><a><x>2</x></a></r>");
  IObjetComposante* pclConvertisseur = zvvm::pclCreeObjet(m_pConvertisseur);
  zvvm::EcritEntier(m_pConvertisseur, pclConvertisseur, kElementsItems, 0, &Erreur());
  IZVInterface* piValeur = nullptr;
  EXPECT_EQ(sVersJSON(pclDocument, pclConvertisseur, &piValeur), R"({"a":[{"x":1},{"x":2}]})");
  // Repeated elements instead of item elements on the way back.
  EXPECT_EQ(sVersXML(piValeur, pclConvertisseur), L"<document><a><x>1</x></a><a><x>2</x></a></document>");
  piValeur->vnRelease();
  zvvm::DetruitObjet(m_pConvertisseur, pclConvertisseur);
  zvvm::DetruitObjet(m_pDocument, pclDocument);
}

TEST_F(XmlJson, Erreurs) {
  // A value that is not the machine's JSON: no node, 40130.
  zvvm::CValeurTexte clTexte(L"{}");
  EXPECT_EQ(Appelle(61, 0, {clTexte.pGet()}).pObjet, nullptr);
  EXPECT_EQ(Erreur().dwGetNumero(), kErreurTypeJSON);
  // A document without root element: 40138, no value.
  IObjetComposante* pclVide = zvvm::pclCreeObjet(m_pDocument);
  IZVInterface* piValeur = nullptr;
  EXPECT_EQ(sVersJSON(pclVide, nullptr, &piValeur), "");
  EXPECT_EQ(piValeur, nullptr);
  EXPECT_EQ(Erreur().dwGetNumero(), kErreurSansPremierFils);
  zvvm::DetruitObjet(m_pDocument, pclVide);
  // A value freshly made by the machine is unassigned: it converts to an
  // empty root.
  IZVInterface* piNouvelle = zvvm::piCreeValeurJSON();
  EXPECT_EQ(sVersXML(piNouvelle, nullptr), L"<document/>");
  piNouvelle->vnRelease();
}

}  // namespace
