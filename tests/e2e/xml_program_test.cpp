// The XML component as a program drives it through the stand-in virtual
// machine: its description, documents loaded from text and files, walked
// through their collections, changed through their properties, queried
// with XPath, exported and saved.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "base/component/component_definition.h"
#include "base/component/yj_library.h"
#include "base/error/xerror.h"
#include "base/object/objet_collection.h"
#include "base/string/xystring.h"
#include "base/value/any.h"
#include "tests/support/serveur_http_essai.h"
#include "vm/execution_element.h"
#include "vm/http_service.h"
#include "vm/langage.h"
#include "xml/dom/gestionnaire_xml.h"
#include "xml/dom/interfaces_xml.h"
#include "xml/dom/parseur_sax.h"
#include "xml/dom/writer_push_xml.h"
#include "xml/xsd/interface_xsd.h"
#include "xml/yaml/contenu_yaml.h"
#include "xml/yaml/generateur_yaml.h"
#include "vm/zvvm.h"

namespace {

constexpr const char* kDocument = "+:004:10:XML:xmlDocument";
constexpr const char* kNoeud = "+:004:11:XML:xmlNoeud";
constexpr const char* kResultat = "+:004:23:XML:xpathRésultat";

class XmlProgramme : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string sErreur;
    m_p = zvvm::CComposante::pOuvre(zvvm::sDossierComposantes() + "/zvxml64.so", sErreur);
    ASSERT_NE(m_p, nullptr) << sErreur;
    ASSERT_TRUE(m_p->bDemarre(sErreur)) << sErreur;
    m_pst = m_p->pstGetDescription();
    ASSERT_NE(m_pst, nullptr);
    m_pclXML = static_cast<IYJLibrary*>(m_p->stGetExports().pfnQueryProxy(60));
    ASSERT_NE(m_pclXML, nullptr);
    m_pDocument = zvvm::pTypeComposante(m_pst, kDocument);
    m_pNoeud = zvvm::pTypeComposante(m_pst, kNoeud);
    m_pResultat = zvvm::pTypeComposante(m_pst, kResultat);
    ASSERT_TRUE(m_pDocument != nullptr && m_pNoeud != nullptr && m_pResultat != nullptr);
    m_sDossier = std::filesystem::temp_directory_path() / ("xml_programme_" + std::to_string(getpid()));
    std::filesystem::create_directories(m_sDossier);
  }
  void TearDown() override {
    if (m_pclXML != nullptr) m_pclXML->vnDetruit();
    if (m_p != nullptr) m_p->Termine();
    std::filesystem::remove_all(m_sDossier);
  }

  const stDESCFONCTION* pFonction(int32_t nNumero) const {
    for (int32_t i = 0; i < m_pst->nNbFonctions; ++i) {
      if (m_pst->pstFonctions[i].nNumero == nNumero) return &m_pst->pstFonctions[i];
    }
    return nullptr;
  }
  // The overload of the function with that many arguments and that form.
  const stSURCHARGE& Surcharge(int32_t nNumero, uint64_t nArguments, bool bMethode) {
    const stDESCFONCTION* pst = pFonction(nNumero);
    for (int s = 0; pst != nullptr && s < pst->nNbSurcharges; ++s) {
      const stSURCHARGE& st = pst->pstSurcharges[s];
      if ((st.nNbArguments & kNbArgumentsDeclares) == nArguments && ((st.nNbArguments & kFormeMethode) != 0) == bMethode) {
        return st;
      }
    }
    ADD_FAILURE() << "no overload of function " << nNumero;
    static const stSURCHARGE kVide{};
    return kVide;
  }
  CXError& Erreur() { return *m_pclXML->vpclGetErreur(); }

  // Function 44 on a text or a file path.
  IObjetComposante* pclCharge(const wchar_t* pszSource) {
    zvvm::CValeurTexte clSource(pszSource);
    void* apArguments[] = {clSource.pGet()};
    const zvvm::stRESULTAT r = zvvm::stAppelleStub(Surcharge(44, 1, false).pfnStub, m_pclXML, apArguments);
    return static_cast<IObjetComposante*>(r.pObjet);
  }
  // An element of a collection member by index or by key.
  IObjetComposante* pclElement(const void* pType, IObjetComposante* pclObjet, int64_t nMembre, int32_t nIndice) {
    IObjetCollection* pcl = zvvm::pclCollection(pType, pclObjet, nMembre);
    IObjetComposante* pclElement = nullptr;
    if (pcl != nullptr) pcl->vnElement(nIndice, &pclElement, &Erreur());
    if (pcl != nullptr) pcl->vLibere();
    return pclElement;
  }
  int32_t nNombre(const void* pType, IObjetComposante* pclObjet, int64_t nMembre) {
    IObjetCollection* pcl = zvvm::pclCollection(pType, pclObjet, nMembre);
    int32_t n = -1;
    if (pcl != nullptr) pcl->vnNombre(&n, &Erreur());
    if (pcl != nullptr) pcl->vLibere();
    return n;
  }
  std::wstring sTexte(const void* pType, IObjetComposante* pcl, int64_t nMembre) {
    return zvvm::stLitPropriete(pType, pcl, nMembre, &Erreur()).sTexte;
  }
  std::string sExporte(IObjetComposante* pclDocument, int32_t nOptions) {
    void* apArguments[] = {&nOptions};
    return zvvm::stAppelleMethode(Surcharge(30, 2, true), pclDocument, apArguments, &Erreur()).sOctets;
  }
  // A plain-form overload by its place among the function's overloads.
  zvvm::stRESULTAT Appelle(int32_t nNumero, int32_t nSurcharge, std::initializer_list<void*> listeArguments) {
    const stDESCFONCTION* pst = pFonction(nNumero);
    if (pst == nullptr || nSurcharge >= pst->nNbSurcharges) {
      ADD_FAILURE() << "no overload " << nSurcharge << " of function " << nNumero;
      return {};
    }
    std::vector<void*> apArguments(listeArguments);
    return zvvm::stAppelleStub(pst->pstSurcharges[nSurcharge].pfnStub, m_pclXML, apArguments.data());
  }
  static std::string sLit(const std::filesystem::path& s) {
    std::ifstream f(s, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
  }

  std::unique_ptr<zvvm::CComposante> m_p;
  const stINFOCOMPOSANTE* m_pst = nullptr;
  IYJLibrary* m_pclXML = nullptr;
  const void* m_pDocument = nullptr;
  const void* m_pNoeud = nullptr;
  const void* m_pResultat = nullptr;
  std::filesystem::path m_sDossier;
};

TEST_F(XmlProgramme, Description) {
  const auto& st = m_p->stGetExports();
  const struct {
    int32_t nType;
    int64_t nValeur;
  } kCas[] = {{0, 18}, {1, 4}, {2, 275}, {3, 1}, {14, 87}, {18, 32}, {20, 31}, {22, 60}, {29, 10121}, {32, 2}};
  for (const auto& c : kCas) EXPECT_EQ(st.pfnInfo(c.nType, 0), c.nValeur) << "kind " << c.nType;
  EXPECT_EQ(m_pst->pstFonctions[57].nNumero, 61);
  EXPECT_EQ(pFonction(58), nullptr);
  EXPECT_EQ(Surcharge(49, 1, false).nNbArguments, 0x81u);
  EXPECT_STREQ(m_pst->ppszNomsTypes[28], "[:1:001E006F:Tableau (IYJTableau) de xmlSignatureInformationCléX509");
  EXPECT_EQ(m_pst->ppszNomsTypes[31], nullptr);
  // Element numbers follow each type's own: references, properties, members.
  const auto* pb = static_cast<const uint8_t*>(m_pNoeud);
  int64_t nPremiere;
  const uint8_t* pProprietes;
  std::memcpy(&pProprietes, pb + 144, sizeof pProprietes);
  std::memcpy(&nPremiere, pProprietes, sizeof nPremiere);
  EXPECT_EQ(nPremiere, 229);
}

TEST_F(XmlProgramme, ObjetsParNumero) {
  const auto& st = m_p->stGetExports();
  auto* pclAutre = static_cast<IYJLibrary*>(st.pfnQueryProxy(60));
  EXPECT_NE(pclAutre, m_pclXML);
  EXPECT_NE(pclAutre->vpclGetErreur(), m_pclXML->vpclGetErreur());
  pclAutre->vnDetruit();
  auto* pclGestionnaire = static_cast<IGestionnaireXML*>(st.pfnQueryProxy(10));
  ASSERT_NE(pclGestionnaire, nullptr);
  EXPECT_EQ(static_cast<IGestionnaireXML*>(st.pfnQueryProxy(10)), pclGestionnaire);
  EXPECT_EQ(pclGestionnaire->vnGetVersion(), 11);
  EXPECT_EQ(pclGestionnaire->vnGetNumeroModule(), 4);
  CXYString<char> sNom;
  pclGestionnaire->vNomXMLValide(L"a:b c", sNom, 2);
  EXPECT_STREQ(sNom.pGetTexte(), "a:b_c");
  pclGestionnaire->vnRelease();
  pclGestionnaire->vnRelease();
  EXPECT_EQ(st.pfnQueryProxy(1), nullptr);
  EXPECT_EQ(st.pfnQueryProxy(567), nullptr);
}

TEST_F(XmlProgramme, ChargeParcourtModifieInterrogeEtSauve) {
  IObjetComposante* pclDocument = pclCharge(L"<r xmlns:p='u'><a i='1'>x</a><a i='2'>y</a><p:b/></r>");
  ASSERT_NE(pclDocument, nullptr);
  EXPECT_FALSE(Erreur().bEstErreur());
  EXPECT_EQ(nNombre(m_pDocument, pclDocument, 222), 1);
  IObjetComposante* pclRacine = pclElement(m_pDocument, pclDocument, 222, 0);
  ASSERT_NE(pclRacine, nullptr);
  EXPECT_EQ(sTexte(m_pNoeud, pclRacine, 230), L"r");
  EXPECT_EQ(nNombre(m_pNoeud, pclRacine, 236), 3);
  IObjetComposante* pclA = pclElement(m_pNoeud, pclRacine, 236, 1);
  EXPECT_EQ(sTexte(m_pNoeud, pclA, 229), L"y");
  EXPECT_EQ(zvvm::stLitPropriete(m_pNoeud, pclA, 232, &Erreur()).nEntier, 1);

  // Value and name.
  zvvm::EcritValeur(m_pNoeud, pclA, 229, L"z<", &Erreur());
  zvvm::EcritTexte(m_pNoeud, pclA, 230, L"c d", &Erreur());
  EXPECT_EQ(sTexte(m_pNoeud, pclA, 230), L"c_d");

  // A child created through its key stays once written.
  IObjetCollection* pclFils = zvvm::pclCollection(m_pNoeud, pclRacine, 236);
  IObjetComposante* pclNouveau = nullptr;
  ASSERT_EQ(pclFils->vnElementCle(L"n", false, &pclNouveau, &Erreur()), kCollectionFait);
  zvvm::EcritValeur(m_pNoeud, pclNouveau, 229, L"5", &Erreur());
  zvvm::DetruitObjet(m_pNoeud, pclNouveau);
  // The first child goes.
  EXPECT_EQ(pclFils->vnSupprime(0, &Erreur()), kCollectionFait);
  pclFils->vLibere();
  EXPECT_EQ(sExporte(pclDocument, 2), "<r xmlns:p=\"u\"><c_d i=\"2\">z&lt;</c_d><p:b/><n>5</n></r>\n");

  // XPath: a count, nodes, attributes.
  const wchar_t* pszExpression = L"count(//*)";
  void* apArguments[] = {&pszExpression};
  zvvm::stRESULTAT r = zvvm::stAppelleMethode(Surcharge(33, 2, true), pclDocument, apArguments, &Erreur());
  auto* pclResultat = static_cast<IObjetComposante*>(r.pObjet);
  ASSERT_NE(pclResultat, nullptr);
  EXPECT_EQ(sTexte(m_pResultat, pclResultat, 307), L"4");
  EXPECT_EQ(zvvm::stLitPropriete(m_pResultat, pclResultat, 308, &Erreur()).nEntier, 1);
  zvvm::DetruitObjet(m_pResultat, pclResultat);
  pszExpression = L"/r/* | //@i";
  r = zvvm::stAppelleMethode(Surcharge(33, 2, true), pclDocument, apArguments, &Erreur());
  pclResultat = static_cast<IObjetComposante*>(r.pObjet);
  EXPECT_EQ(nNombre(m_pResultat, pclResultat, 309), 3);
  EXPECT_EQ(nNombre(m_pResultat, pclResultat, 310), 1);
  IObjetComposante* pclPremier = pclElement(m_pResultat, pclResultat, 309, 0);
  EXPECT_EQ(pclPremier, pclA);  // one object per node
  zvvm::DetruitObjet(m_pNoeud, pclPremier);
  zvvm::DetruitObjet(m_pResultat, pclResultat);

  // Saved to a file (45), loaded again from it (44).
  const std::wstring sChemin = (m_sDossier / "doc.xml").wstring();
  zvvm::CValeurTexte clChemin(sChemin.c_str());
  void* apSauve[] = {clChemin.pGet()};
  zvvm::stAppelleMethode(Surcharge(45, 2, true), pclDocument, apSauve, &Erreur());
  EXPECT_FALSE(Erreur().bEstErreur());
  EXPECT_EQ(sLit(m_sDossier / "doc.xml"), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + sExporte(pclDocument, 2));
  IObjetComposante* pclRelu = pclCharge(sChemin.c_str());
  EXPECT_EQ(sExporte(pclRelu, 0), sExporte(pclDocument, 0));
  zvvm::DetruitObjet(m_pDocument, pclRelu);

  zvvm::DetruitObjet(m_pNoeud, pclA);
  zvvm::DetruitObjet(m_pNoeud, pclRacine);
  zvvm::DetruitObjet(m_pDocument, pclDocument);
}

TEST_F(XmlProgramme, ErreursDesFonctionsEtDesTypes) {
  IObjetComposante* pclMauvais = pclCharge(L"<a><b></a>");
  EXPECT_EQ(Erreur().dwGetNumero(), 40057u);
  EXPECT_EQ(Erreur().nGetNiveau(), 2);
  zvvm::DetruitObjet(m_pDocument, pclMauvais);

  // A new document built in memory has no file to save to.
  IObjetComposante* pclNouveau = zvvm::pclCreeObjet(m_pDocument);
  ASSERT_NE(pclNouveau, nullptr);
  EXPECT_EQ(sTexte(m_pDocument, pclNouveau, 220), L"UTF-8");
  EXPECT_EQ(sTexte(m_pDocument, pclNouveau, 221), L"1.0");
  zvvm::stAppelleMethode(Surcharge(45, 1, true), pclNouveau, nullptr, &Erreur());
  EXPECT_EQ(Erreur().dwGetNumero(), 40059u);
  const wchar_t* pszExpression = L"//a[";
  void* apArguments[] = {&pszExpression};
  zvvm::stRESULTAT r = zvvm::stAppelleMethode(Surcharge(33, 2, true), pclNouveau, apArguments, &Erreur());
  EXPECT_EQ(Erreur().dwGetNumero(), 40108u);
  zvvm::DetruitObjet(m_pResultat, static_cast<IObjetComposante*>(r.pObjet));
  // A function whose layer is not there yet.
  const zvvm::stRESULTAT rAucun = zvvm::stAppelleStub(Surcharge(40, 1, false).pfnStub, m_pclXML, nullptr);
  EXPECT_FALSE(rAucun.bPresent);
  EXPECT_EQ(Erreur().dwGetNumero(), 40143u);
  zvvm::DetruitObjet(m_pDocument, pclNouveau);
}

TEST_F(XmlProgramme, EtatsDesNoeudsEtOptionsDExport) {
  IObjetComposante* pclDocument = pclCharge(L"<r>été \u4e2d</r>");
  IObjetComposante* pclRacine = pclElement(m_pDocument, pclDocument, 222, 0);
  EXPECT_EQ(sTexte(m_pNoeud, pclRacine, 229), L"été \u4e2d");
  // A child read by a missing key is provisional: gone again when released
  // unwritten, its exists property false, its namespace refused.
  IObjetCollection* pclFils = zvvm::pclCollection(m_pNoeud, pclRacine, 236);
  IObjetComposante* pclProvisoire = nullptr;
  ASSERT_EQ(pclFils->vnElementCle(L"p", false, &pclProvisoire, &Erreur()), kCollectionFait);
  EXPECT_EQ(zvvm::stLitPropriete(m_pNoeud, pclProvisoire, 235, &Erreur()).nEntier, 0);
  Erreur().Efface();
  zvvm::stLitPropriete(m_pNoeud, pclProvisoire, 233, &Erreur());
  EXPECT_EQ(Erreur().dwGetNumero(), 40031u);
  zvvm::DetruitObjet(m_pNoeud, pclProvisoire);
  EXPECT_EQ(sExporte(pclDocument, 2), "<r>\xC3\xA9t\xC3\xA9 \xE4\xB8\xAD</r>\n");
  // Asked not to create, a missing key gives nothing.
  EXPECT_EQ(pclFils->vnElementCle(L"q", true, &pclProvisoire, &Erreur()), kCollectionEchec);
  pclFils->vLibere();
  // Export options: 0x8 indents, 0x2 drops the declaration, 0x4 passes.
  EXPECT_EQ(sExporte(pclDocument, 0).rfind("<?xml version=\"1.0\"", 0), 0u);
  EXPECT_EQ(sExporte(pclDocument, 0x2 | 0x4), "<r>\xC3\xA9t\xC3\xA9 \xE4\xB8\xAD</r>\n");
  zvvm::DetruitObjet(m_pNoeud, pclRacine);
  zvvm::DetruitObjet(m_pDocument, pclDocument);
}

TEST_F(XmlProgramme, DocumentLibereSurUnAutreThread) {
  IObjetComposante* pclDocument = pclCharge(L"<r><a>x</a></r>");
  IObjetComposante* pclRacine = pclElement(m_pDocument, pclDocument, 222, 0);
  IObjetComposante* pclA = pclElement(m_pNoeud, pclRacine, 236, 0);
  // Another document assigned to it on another thread frees its tree.
  IObjetComposante* pclAutre = pclCharge(L"<autre/>");
  std::thread([&] { zvvm::bAffecteObjet(m_pDocument, pclDocument, pclAutre, nullptr); }).join();
  EXPECT_EQ(sTexte(m_pNoeud, pclA, 229), L"");
  EXPECT_EQ(Erreur().dwGetNumero(), 40061u);
  EXPECT_EQ(zvvm::stLitPropriete(m_pNoeud, pclA, 235, &Erreur()).nEntier, 0);
  for (auto* p : {pclA, pclRacine}) zvvm::DetruitObjet(m_pNoeud, p);
  for (auto* p : {pclAutre, pclDocument}) zvvm::DetruitObjet(m_pDocument, p);
}

// The older interface: a document opened under a name, walked, searched,
// queried, edited and written through the name.
TEST_F(XmlProgramme, DocumentNommeParcouruModifieEtEcrit) {
  const wchar_t* pszNom = L"Doc";
  const wchar_t* pszAutre = L"DOC";
  zvvm::CValeurTexte clSource(L"<r a='1'><x>t</x><y/></r>");
  EXPECT_EQ(Appelle(1, 0, {&pszNom, clSource.pGet()}).nEntier, 1);
  EXPECT_EQ(Appelle(1, 0, {&pszAutre, clSource.pGet()}).nEntier, 0);
  EXPECT_EQ(Erreur().dwGetNumero(), 40001u);
  EXPECT_EQ(Appelle(3, 0, {&pszNom}).sTexte, L"r");
  EXPECT_EQ(Appelle(10, 0, {&pszNom}).nEntier, 1);
  EXPECT_EQ(Appelle(3, 0, {&pszNom}).sTexte, L"a");
  EXPECT_EQ(Appelle(16, 0, {&pszNom}).nEntier, 2);
  EXPECT_EQ(Appelle(7, 0, {&pszNom}).nEntier, 1);
  EXPECT_EQ(Appelle(29, 0, {&pszNom}).sTexte, L"t");
  zvvm::CValeurTexte clValeur(L"u<");
  EXPECT_EQ(Appelle(21, 0, {&pszNom, clValeur.pGet()}).nEntier, 1);
  zvvm::CValeurTexte clAttribut(L"k");
  EXPECT_EQ(Appelle(24, 1, {&pszNom, clAttribut.pGet(), clValeur.pGet()}).nEntier, 1);
  zvvm::CValeurTexte clMauvais(L"a b");
  EXPECT_EQ(Appelle(22, 0, {&pszNom, clMauvais.pGet()}).nEntier, 0);
  EXPECT_EQ(Erreur().dwGetNumero(), 40008u);
  // XPath: a number read back through function 34.
  zvvm::CValeurTexte clXPath(L"count(//*)");
  EXPECT_EQ(Appelle(33, 0, {&pszNom, clXPath.pGet()}).nEntier, 1);
  EXPECT_EQ(Appelle(9, 0, {&pszNom}).nEntier, 1);
  const zvvm::stRESULTAT r = Appelle(34, 0, {&pszNom});
  EXPECT_EQ(r.nTypeValeur, 12);
  EXPECT_EQ(r.rReel, 3.0);
  // Write and read at paths; the position does not move.
  EXPECT_EQ(Appelle(14, 0, {&pszNom}).nEntier, 1);
  zvvm::CValeurTexte clChemin(L"z/w");
  EXPECT_EQ(Appelle(39, 0, {&pszNom, clChemin.pGet(), clValeur.pGet()}).nEntier, 1);
  EXPECT_EQ(Appelle(38, 0, {&pszNom, clChemin.pGet()}).sTexte, L"u<");
  EXPECT_EQ(Appelle(3, 0, {&pszNom}).sTexte, L"r");
  int32_t nOptions = 2;
  const zvvm::stRESULTAT rTexte = Appelle(30, 1, {&pszNom, &nOptions});
  EXPECT_EQ(rTexte.nTypeValeur, 28);
  EXPECT_EQ(rTexte.sOctets,
            "<r a=\"1\"><x k=\"u&lt;\">u&lt;</x><y/><z><w>u&lt;</w></z></r>\n");
  // A saved position comes back after moves.
  EXPECT_EQ(Appelle(31, 0, {&pszNom}).nEntier, 0);
  EXPECT_EQ(Appelle(8, 0, {&pszNom}).nEntier, 1);
  int32_t nNumero = 0;
  EXPECT_EQ(Appelle(32, 0, {&pszNom, &nNumero}).nEntier, 1);
  EXPECT_EQ(Appelle(3, 0, {&pszNom}).sTexte, L"r");
  EXPECT_EQ(Appelle(32, 0, {&pszNom, &nNumero}).nEntier, 0);
  EXPECT_EQ(Erreur().dwGetNumero(), 40007u);
  // A copy of the current element under a new name.
  const wchar_t* pszCopie = L"copie";
  EXPECT_EQ(Appelle(27, 0, {&pszNom, &pszCopie}).nEntier, 1);
  EXPECT_EQ(Appelle(3, 0, {&pszCopie}).sTexte, L"r");
  EXPECT_EQ(Appelle(2, 0, {&pszCopie}).nEntier, 1);
  EXPECT_EQ(Appelle(2, 0, {&pszNom}).nEntier, 1);
  EXPECT_EQ(Appelle(2, 0, {&pszNom}).nEntier, 0);
  EXPECT_EQ(Appelle(16, 0, {&pszNom}).nEntier, -1);
  EXPECT_EQ(Erreur().dwGetNumero(), 40003u);
  EXPECT_EQ(Appelle(9, 0, {&pszNom}).nEntier, 1);
}

TEST_F(XmlProgramme, FonctionsDeTexte) {
  const wchar_t* pszTexte = L"<a>x</a><ab>y</ab><a>z</a>";
  const wchar_t* pszBalise = L"a";
  int32_t nOccurrence = 2;
  EXPECT_EQ(Appelle(17, 1, {&pszTexte, &pszBalise, &nOccurrence}).sTexte, L"z");
  nOccurrence = 0;
  EXPECT_EQ(Appelle(17, 1, {&pszTexte, &pszBalise, &nOccurrence}).sTexte, L"");
  EXPECT_EQ(Erreur().dwGetNumero(), 40005u);
  const wchar_t* pszSpeciaux = L"<\"&'>";
  const std::wstring sEchappe = Appelle(20, 0, {&pszSpeciaux}).sTexte;
  EXPECT_EQ(sEchappe, L"&lt;&quot;&amp;&apos;&gt;");
  const wchar_t* psz = sEchappe.c_str();
  EXPECT_EQ(Appelle(19, 0, {&psz}).sTexte, pszSpeciaux);
}

// A program with 8-bit strings gets the document's declared encoding.
TEST_F(XmlProgramme, DocumentNommeEnModeHuitBits) {
  zvvm::SetModeChaines(1);
  const wchar_t* pszNom = L"latin";
  CAny clSource;
  const std::string sTexte = "<?xml version='1.0' encoding='ISO-8859-1'?><r>\xE9</r>";
  clSource.ChangeType(19);
  clSource.Noyau().vSetChaineATaille(sTexte.data(), static_cast<int32_t>(sTexte.size()));
  EXPECT_EQ(Appelle(1, 0, {&pszNom, &clSource}).nEntier, 1);
  const zvvm::stRESULTAT r = Appelle(29, 0, {&pszNom});
  EXPECT_EQ(r.nTypeCode, 19u);
  EXPECT_EQ(r.sOctets, "\xE9");
  // An 8-bit value is read in the document's encoding too.
  CAny clValeur;
  clValeur.ChangeType(19);
  clValeur.Noyau().vSetChaineATaille("\xE8", 1);
  EXPECT_EQ(Appelle(21, 0, {&pszNom, &clValeur}).nEntier, 1);
  int32_t nOptions = 2;
  int32_t nCodage = 2;
  const zvvm::stRESULTAT rTexte = Appelle(30, 2, {&pszNom, &nOptions, &nCodage});
  EXPECT_EQ(rTexte.nTypeValeur, 19);
  EXPECT_EQ(rTexte.sOctets, "<r>\xC3\xA8</r>\n");
  EXPECT_EQ(Appelle(2, 0, {&pszNom}).nEntier, 1);
  zvvm::SetModeChaines(3);
}

// The converter's settings: defaults, writing, and copying by assignment.
TEST_F(XmlProgramme, ConvertisseurJSONXML) {
  const void* pType = zvvm::pTypeComposante(m_pst, "+:004:29:XML:JSONXMLConvertisseur");
  ASSERT_NE(pType, nullptr);
  IObjetComposante* pcl = zvvm::pclCreeObjet(pType);
  ASSERT_NE(pcl, nullptr);
  EXPECT_EQ(sTexte(pType, pcl, 336), L"#texte");
  EXPECT_EQ(sTexte(pType, pcl, 342), L"document");
  EXPECT_EQ(zvvm::stLitPropriete(pType, pcl, 338, &Erreur()).nEntier, 1);
  EXPECT_EQ(zvvm::stLitPropriete(pType, pcl, 339, &Erreur()).nEntier, 0);
  zvvm::EcritTexte(pType, pcl, 342, L"racine", &Erreur());
  zvvm::EcritEntier(pType, pcl, 339, 1, &Erreur());
  IObjetComposante* pclCopie = zvvm::pclCreeObjet(pType);
  ASSERT_TRUE(zvvm::bAffecteObjet(pType, pclCopie, pcl, &Erreur()));
  EXPECT_EQ(sTexte(pType, pclCopie, 342), L"racine");
  EXPECT_EQ(zvvm::stLitPropriete(pType, pclCopie, 339, &Erreur()).nEntier, 1);
  zvvm::DetruitObjet(pType, pclCopie);
  zvvm::DetruitObjet(pType, pcl);
}

// The homonyms (240) and the namespace declarations (238) of a node.
TEST_F(XmlProgramme, HomonymesEtDeclarations) {
  IObjetComposante* pclDocument = pclCharge(L"<r xmlns:p='u'><a>1</a><b/><a>2</a></r>");
  IObjetComposante* pclRacine = pclElement(m_pDocument, pclDocument, 222, 0);
  ASSERT_NE(pclRacine, nullptr);
  EXPECT_EQ(nNombre(m_pNoeud, pclRacine, 238), 1);
  IObjetComposante* pclA = pclElement(m_pNoeud, pclRacine, 236, 0);
  EXPECT_EQ(nNombre(m_pNoeud, pclA, 240), 2);
  EXPECT_EQ(zvvm::stLitPropriete(m_pNoeud, pclA, 234, &Erreur()).nEntier, 2);
  IObjetComposante* pclSecond = pclElement(m_pNoeud, pclA, 240, 1);
  EXPECT_EQ(sTexte(m_pNoeud, pclSecond, 229), L"2");
  zvvm::DetruitObjet(m_pNoeud, pclSecond);
  // Past the last: a new homonym, kept once written.
  IObjetComposante* pclTroisieme = pclElement(m_pNoeud, pclA, 240, 2);
  ASSERT_NE(pclTroisieme, nullptr);
  zvvm::EcritValeur(m_pNoeud, pclTroisieme, 229, L"3", &Erreur());
  zvvm::DetruitObjet(m_pNoeud, pclTroisieme);
  EXPECT_EQ(sExporte(pclDocument, 2), "<r xmlns:p=\"u\"><a>1</a><b/><a>2</a><a>3</a></r>\n");
  zvvm::DetruitObjet(m_pNoeud, pclA);
  zvvm::DetruitObjet(m_pNoeud, pclRacine);
  zvvm::DetruitObjet(m_pDocument, pclDocument);
}

}  // namespace

// Another component's road: documents from the XML service, read and changed
// through IDocumentXML and INoeudXML only.
TEST_F(XmlProgramme, DocumentsDuServicePourLesAutresComposantes) {
  auto* pclGestionnaire = static_cast<IGestionnaireXML*>(m_p->stGetExports().pfnQueryProxy(10));
  ASSERT_NE(pclGestionnaire, nullptr);
  CXError& clErreur = Erreur();
  const std::string sTexte = "<r><a k='1'>x</a><b/></r>";
  auto* piDocument = static_cast<IDocumentXML*>(
      pclGestionnaire->vpAnalyseDocument(sTexte.data(), static_cast<int32_t>(sTexte.size()), 0, &clErreur));
  ASSERT_NE(piDocument, nullptr);
  EXPECT_EQ(piDocument->vnGetVersionXML(), 9);
  INoeudXML* piRacine = piDocument->vpGetFils(0);
  ASSERT_NE(piRacine, nullptr);
  INoeudXML* piA = piRacine->pclGetFilsNomme("a", 0);
  ASSERT_NE(piA, nullptr);
  EXPECT_STREQ(piA->pszGetTexteAttribut("k"), "1");
  EXPECT_STREQ(piA->pszGetPremierTexte(), "x");
  EXPECT_TRUE(piA->bSetAttribut("k", "2"));
  piA->vLibere();
  piRacine->vLibere();
  std::string sSortie;
  struct CSortie final : IContenuXMLSortie {
    std::string& s;
    explicit CSortie(std::string& r) : s(r) {}
    bool vbEcritContenu(const void* p, size_t n, CXError*) override {
      s.append(static_cast<const char*>(p), n);
      return true;
    }
  } clSortie(sSortie);
  ASSERT_TRUE(piDocument->vbSauveVers(clSortie, 2, &clErreur));
  EXPECT_EQ(sSortie, "<r><a k=\"2\">x</a><b/></r>\n");
  piDocument->vLibere();

  clErreur.Efface();
  EXPECT_EQ(pclGestionnaire->vpAnalyseDocument("<r>", 3, 0, &clErreur), nullptr);
  EXPECT_EQ(clErreur.dwGetNumero(), 40057u);
  CAny clSource;
  clSource.ChangeType(16);
  clSource.Noyau().vSetChaineW(L"<v>é</v>");
  auto* piCharge = static_cast<IDocumentXML*>(pclGestionnaire->vpChargeDocument(&clSource, 1, nullptr, 0, &clErreur));
  ASSERT_NE(piCharge, nullptr);
  INoeudXML* piV = piCharge->vpGetFils(0);
  EXPECT_STREQ(piV->pszGetPremierTexte(), "\xC3\xA9");
  piV->vLibere();
  piCharge->vLibere();
  auto* piNouveau = static_cast<IDocumentXML*>(pclGestionnaire->vpNouveauDocument());
  ASSERT_NE(piNouveau, nullptr);
  EXPECT_STREQ(piNouveau->vpszGetEncodage(), "UTF-8");
  piNouveau->vLibere();
  pclGestionnaire->vnRelease();
}

// The YAML factory (565) as other libraries reach it: a text read, then the
// same data written back through its writer.
TEST_F(XmlProgramme, YamlParLaFabrique) {
  auto* piFabrique = static_cast<IFactoryYAML*>(m_p->stGetExports().pfnQueryProxy(565));
  ASSERT_NE(piFabrique, nullptr);
  IElementYAML* piRacine = piFabrique->vpclAnalyse("# tête\nnom: zvxml\nversion: 3\n", nullptr);
  ASSERT_NE(piRacine, nullptr);
  IObjetYAML* piObjet = piRacine->vpclGetObjet();
  ASSERT_NE(piObjet, nullptr);
  ASSERT_EQ(piObjet->vnGetNombreMembres(), 2);
  IGenerateurYAML* piEcrit = piFabrique->vpclCreeGenerateur();
  ASSERT_NE(piEcrit, nullptr);
  piEcrit->vnDebutObjet();
  for (int64_t i = 0; i < piObjet->vnGetNombreMembres(); ++i) {
    const char* pszNom = piObjet->vpszGetNomMembre(i);
    const std::wstring sNom(pszNom, pszNom + std::strlen(pszNom));  // ASCII names
    CNomStandardStatique clNom(sNom.c_str());
    IElementYAML* piMembre = piObjet->vpclChercheMembre(clNom);
    ASSERT_NE(piMembre, nullptr);
    CAny clValeur;
    piMembre->vGetValeur(clValeur);
    if (IPresentationYAML* piAvant = piMembre->vpclGetPresentationAvant()) {
      piEcrit->vEcritPresentation(piAvant, false);
      piAvant->Release();
    }
    piEcrit->vnEcritNomMembre(sNom.c_str());
    piEcrit->vbEcritValeur(clValeur);
    piMembre->Release();
  }
  piEcrit->vFinObjet();
  const CXYString<char> s = piEcrit->vsGetTexte();
  EXPECT_STREQ(s.pszGet(), "# tête\nnom: zvxml\nversion: 3");
  piEcrit->Release();
  piObjet->Release();
  piRacine->Release();
}

// The push writer (20) and the event parser (19) of the XML service: what
// one writes, the other reads back.
TEST_F(XmlProgramme, WriterPushEtEvenementsDuService) {
  auto* pclGestionnaire = static_cast<IGestionnaireXML*>(m_p->stGetExports().pfnQueryProxy(10));
  ASSERT_NE(pclGestionnaire, nullptr);
  struct CSortie final : ISortieWriterPushXML {
    std::string s;
    int32_t vnEcrit(const char* p, int32_t n) override {
      s.append(p, static_cast<size_t>(n));
      return n;
    }
  } clSortie;
  auto* piWriter = static_cast<IWriterPushXML*>(pclGestionnaire->vpNouveauWriterPush(&clSortie));
  ASSERT_NE(piWriter, nullptr);
  CXError& clErreur = Erreur();
  ASSERT_TRUE(piWriter->vbEcritDebutDocument("UTF-8", &clErreur, "1.0", 0));
  ASSERT_TRUE(piWriter->vbEcritDebutElement("liste", &clErreur, "p", "urn:p"));
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(piWriter->vbEcritDebutElement("x", &clErreur, nullptr, nullptr));
    ASSERT_TRUE(piWriter->vbEcritAttribut("n", std::to_string(i).c_str(), &clErreur, nullptr, nullptr));
    ASSERT_TRUE(piWriter->vbEcritTexte(L"a<b", &clErreur));
    ASSERT_TRUE(piWriter->vbEcritFinElement(nullptr, &clErreur));
  }
  ASSERT_TRUE(piWriter->vbEcritFinDocument(&clErreur));
  piWriter->Release();
  struct CCompte final : IRecepteurSAX {
    int nElements = 0, nAttributs = 0, nNamespaces = 0;
    std::string sTexte;
    void vDebutElement(const char*, const char*, const char*, int32_t, const char**) override { ++nElements; }
    void vFinElement(const char*, const char*, const char*) override {}
    void vNamespace(const char*, const char*) override { ++nNamespaces; }
    void vAttribut(const char*, const char*, const char*, const char*) override { ++nAttributs; }
    void vTexte(const char* p, int32_t n) override { sTexte.append(p, static_cast<size_t>(n)); }
    void vErreur(const wchar_t*) override {}
    void vAvertissement(const wchar_t*) override {}
  } clCompte;
  EXPECT_EQ(pclGestionnaire->vnAnalyseSAX(clSortie.s.data(), static_cast<int32_t>(clSortie.s.size()), &clCompte, 0,
                                          &clErreur),
            1);
  EXPECT_EQ(clCompte.nElements, 4);
  EXPECT_EQ(clCompte.nAttributs, 3);
  EXPECT_EQ(clCompte.nNamespaces, 1);
  EXPECT_EQ(clCompte.sTexte, "a<ba<ba<b");
  EXPECT_EQ(pclGestionnaire->vnAnalyseSAX("<a>", 3, nullptr, 0, &clErreur), 0);
  pclGestionnaire->vnRelease();
}

namespace {

void EcritFichier(const std::filesystem::path& s, const std::string& sContenu) { std::ofstream(s, std::ios::binary) << sContenu; }

}  // namespace

// Documents from loopback addresses: the service's slot 8 and function 44
// read the reply body, any status outside 2xx fails; addresses that the
// parser opens (a schema's imports) go through the input hooks, which read
// "%20" as a space and set 3 for plain http only.
TEST_F(XmlProgramme, DocumentsParHTTP) {
  essai::CServeurHTTP clServeur(m_sDossier);
  if (!clServeur.bPret()) GTEST_SKIP() << "no loopback HTTP server (" << essai::kPythonServeur << " -m http.server)";
  EcritFichier(m_sDossier / "d.xml", "<r>ok</r>");
  EcritFichier(m_sDossier / "a b.xml", "<r>espace</r>");
  EcritFichier(m_sDossier / "b c.xsd",
               "<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema' targetNamespace='urn:b'>"
               "<xs:element name='b' type='xs:string'/></xs:schema>");
  const std::string sBase = clServeur.sURL();
  const std::wstring wBase(sBase.begin(), sBase.end());
  auto* pclGestionnaire = static_cast<IGestionnaireXML*>(m_p->stGetExports().pfnQueryProxy(10));
  ASSERT_NE(pclGestionnaire, nullptr);
  CXError& clErreur = Erreur();
  const struct {
    const wchar_t* pszChemin;
    const char* pszTexte;  // null: the load fails
  } aCas[] = {{L"d.xml", "ok"}, {L"a%20b.xml", "espace"}, {L"absent.xml", nullptr}};
  for (const auto& stCas : aCas) {
    SCOPED_TRACE(std::string(stCas.pszChemin, stCas.pszChemin + std::wcslen(stCas.pszChemin)));
    CAny clSource;
    clSource.ChangeType(16);
    clSource.Noyau().vSetChaineW((wBase + stCas.pszChemin).c_str());
    clErreur.Efface();
    auto* pi = static_cast<IDocumentXML*>(pclGestionnaire->vpChargeDocument(&clSource, 0, nullptr, 0, &clErreur));
    if (stCas.pszTexte == nullptr) {
      // The status fails the read, not the error page's content.
      EXPECT_EQ(pi, nullptr);
      EXPECT_EQ(clErreur.dwGetNumero(), 40023u);
      continue;
    }
    ASSERT_NE(pi, nullptr);
    INoeudXML* piRacine = pi->vpGetFils(0);
    ASSERT_NE(piRacine, nullptr);
    EXPECT_STREQ(piRacine->pszGetPremierTexte(), stCas.pszTexte);
    piRacine->vLibere();
    pi->vLibere();
  }
  IObjetComposante* pclDocument = pclCharge((wBase + L"d.xml").c_str());
  ASSERT_NE(pclDocument, nullptr);
  EXPECT_EQ(sExporte(pclDocument, 2), "<r>ok</r>\n");
  zvvm::DetruitObjet(m_pDocument, pclDocument);

  zvvm::OublieEnvoisHTTP();
  const std::wstring sSchema =
      L"<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema' targetNamespace='urn:a'>"
      L"<xs:import namespace='urn:b' schemaLocation='" + wBase + L"b%20c.xsd'/>"
      L"<xs:import namespace='urn:c' schemaLocation='https" + wBase.substr(4) + L"c.xsd'/>"
      L"<xs:element name='a' type='xs:string'/></xs:schema>";
  CAny clSchema;
  clSchema.ChangeType(16);
  clSchema.Noyau().vSetChaineW(sSchema.c_str());
  clErreur.Efface();
  auto* piSchema = static_cast<IDocumentXSD*>(pclGestionnaire->vpChargeSchema(&clSchema, 1, nullptr, 0, &clErreur));
  if (piSchema != nullptr) piSchema->vnRelease();
  using Reglages = std::vector<std::pair<int32_t, int32_t>>;
  const std::vector<zvvm::STEnvoiHTTP> vecEnvois = zvvm::vecEnvoisHTTP();
  ASSERT_EQ(vecEnvois.size(), 2u);
  EXPECT_EQ(vecEnvois[0].sLocation, wBase + L"b c.xsd");
  EXPECT_EQ(vecEnvois[0].vecReglages, (Reglages{{24, 3}, {17, 55}}));
  EXPECT_EQ(vecEnvois[1].sLocation, L"https" + wBase.substr(4) + L"c.xsd");
  EXPECT_EQ(vecEnvois[1].vecReglages, (Reglages{{17, 55}}));
  pclGestionnaire->vnRelease();
}
