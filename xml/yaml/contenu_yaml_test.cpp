#include "xml/yaml/contenu_yaml.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "base/component/component_definition.h"
#include "base/error/xerror.h"
#include "base/value/value_test_vm.h"
#include "xml/base/script_python.h"
#include "xml/json/contenu_json.h"

namespace {

template <class T>
struct CRef {
  T* p;
  explicit CRef(T* q) : p(q) {}
  ~CRef() {
    if (p != nullptr) p->Release();
  }
  T* operator->() const { return p; }
};

IElementYAML* pclLit(const std::string& s, CXError* pclErreur = nullptr) {
  return piGetFactoryYAML()->vpclAnalyse(s.c_str(), pclErreur);
}

std::string sPres(IPresentationYAML* pi) {
  if (pi == nullptr) return "<null>";
  CRef<IPresentationYAML> cl(pi);
  const CXYString<wchar_t> s = pi->vcszGetPresentation();
  if (s.pGetTexte() == nullptr) return "<vide>";
  return std::string(sUTF8DepuisChaineW(s).pszGet());
}

// Writes the tree as JSON through the component's direct writer, so that
// its values can be set beside another reader's.
class CVersJSON final : public IVisiteurYAML {
 public:
  CVersJSON() { m_cl.vSetCompact(); }
  int32_t vnGetVersion() override { return 1; }
  int32_t vnVisiteValeur(const CAny& cl) override {
    if (!m_cl.vbEcritValeur(cl)) m_bErreur = true;
    return 1;
  }
  int32_t vnVisiteObjet(IObjetYAML* pi) override {
    const int32_t n = m_cl.vnDebutObjet();
    pi->vbParcourtMembres(this);
    m_cl.vFinObjet(n);
    return 1;
  }
  int32_t vnVisiteMembre(CNomStandard& clNom, IElementYAML* pi) override {
    m_cl.vEcritNomW(clNom.pszGetNom());
    pi->vbVisite(this);
    return 1;
  }
  int32_t vnVisiteTableau(ITableauYAML* pi) override {
    const int32_t n = m_cl.vnDebutTableau();
    pi->vbParcourtElements(this);
    m_cl.vFinTableau(n);
    return 1;
  }
  int32_t vnVisiteElement(IElementYAML* pi) override {
    m_cl.vSeparateur();
    pi->vbVisite(this);
    return 1;
  }
  std::string sResultat() {
    if (m_bErreur) return "<unwritable>";
    const CXYString<char> s = m_cl.vGetResultat();
    return std::string(s.pszGet(), static_cast<size_t>(s.nLongueur()));
  }

 private:
  CGenerateurDirectJSON m_cl{nullptr};
  bool m_bErreur = false;
};

std::string sJSON(const std::string& sYAML) {
  CRef<IElementYAML> cl(pclLit(sYAML));
  if (cl.p == nullptr) return "<invalid>";
  CVersJSON clVisiteur;
  cl->vbVisite(&clVisiteur);
  return clVisiteur.sResultat();
}

struct stTYPE {
  const char* pszTexte;
  int32_t nCode;  // -1: no value (a collection)
  bool bNull;
  const char* pszJSON;
};

TEST(XmlYamlTypage, ScalarsTakeTheTypeOfTheirForm) {
  LieValeursVM();
  const stTYPE astCas[] = {
      {"~", 19, true, "null"},  // the reader makes a null node of it
      {"null", 19, true, "null"},
      {"NULL", 19, true, "null"},
      {"nULL", 16, false, "\"nULL\""},
      {"'true'", 16, false, "\"true\""},  // quoted scalars stay strings
      {"\"1.10\"", 16, false, "\"1.10\""},
      {"True", 1, false, "true"},
      {"yes", 16, false, "\"yes\""},
      {"123456789", 8, false, "123456789"},
      {"-12345678", 8, false, "-12345678"},
      {"1234567890", 9, false, "1234567890"},
      {"-123456789", 9, false, "-123456789"},
      {"9223372036854775807", 9, false, "9223372036854775807"},
      {"9999999999999999999", 13, false, "9999999999999999999"},
      {"1234567890123456789012345", 13, false, "1234567890123456789012345"},
      {"01", 16, false, "\"01\""},
      {"+1", 16, false, "\"+1\""},
      {".5", 16, false, "\".5\""},
      {"1.", 16, false, "\"1.\""},
      {"0x1F", 16, false, "\"0x1F\""},
      {".inf", 16, false, "\".inf\""},
      {"1.5", 12, false, "1.5"},
      {"12345678.125", 10, false, "12345678.125"},
      {"12345678.1234567", 12, false, "12345678.1234567"},
      {"1e3", 12, false, "1000.0"},
      {"-2.5E-3", 12, false, "-0.0025"},
      {"2024-05-17", 24, false, nullptr},
      {"0000-00-00", 24, false, nullptr},
      {"10:20:30.123", 25, false, nullptr},
      {"10:20:30", 25, false, nullptr},
      {"10:20:30.5", 16, false, "\"10:20:30.5\""},
      {"2024-05-17t10:20:30", 16, false, "\"2024-05-17t10:20:30\""},
      {"2024-05-17T10:20:30Z", 16, false, "\"2024-05-17T10:20:30Z\""},
      {"!!binary SGVsbG8=", 28, false, "\"SGVsbG8=\""},
      {"!!binary 1234", 8, false, "1234"},
      {"!!str 123", 16, false, "\"123\""},
      {"''", 16, false, "\"\""},
      {"{a: 1}", -1, false, "{\"a\":1}"},
      {"[1, [2]]", -1, false, "[1,[2]]"},
      {"", 19, true, "null"},
      {"a: 1\n---\nb: 2\n", -1, false, "{\"a\":1}"},
  };
  for (const stTYPE& st : astCas) {
    CRef<IElementYAML> cl(pclLit(st.pszTexte));
    ASSERT_NE(cl.p, nullptr) << st.pszTexte;
    CAny v;
    cl->vGetValeur(v);
    if (st.nCode < 0) {
      EXPECT_EQ(v.nGetType(), 0) << st.pszTexte;
    } else {
      EXPECT_EQ(v.nGetCode(), st.nCode) << st.pszTexte;
      EXPECT_EQ(v.bNull(), st.bNull) << st.pszTexte;
    }
    if (st.pszJSON != nullptr) {
      EXPECT_EQ(sJSON(st.pszTexte), st.pszJSON) << st.pszTexte;
    }
  }
}

std::wstring sChaineW(const std::string& sYAML) {
  CRef<IElementYAML> cl(pclLit(sYAML));
  CAny v;
  cl->vGetValeur(v);
  const wchar_t* psz = nullptr;
  if (v.Noyau().vnGetChaineW(psz) > 99 || psz == nullptr) return L"<none>";
  return psz;
}

TEST(XmlYamlTypage, DatesAndTimesKeepTheirDigits) {
  EXPECT_EQ(sChaineW("2024-05-17"), L"20240517");
  EXPECT_EQ(sChaineW("0000-00-00"), L"");
  EXPECT_EQ(sChaineW("10:20:30.123"), L"102030123");
  EXPECT_EQ(sChaineW("10:20:30"), L"102030000");
  EXPECT_EQ(sChaineW("2024-13-45"), L"20241345");
}

TEST(XmlYamlTypage, BinaryTagDecodesBase64) {
  CRef<IElementYAML> cl(pclLit("!!binary SGVsbG8="));
  CAny v;
  cl->vGetValeur(v);
  const void* p = nullptr;
  size_t n = 0;
  ASSERT_LE(v.Noyau().vnGetAdresseDonnee(p), 99);
  ASSERT_LE(v.Noyau().vnGetTailleDonnee(n), 99);
  EXPECT_EQ(std::string(static_cast<const char*>(p), n), "Hello");
  // Lines of a block, and texts that are not Base64 (empty bytes).
  const std::pair<const char*, const char*> aCas[] = {
      {"!!binary |\n  SGVs\n  bG8=\n", "Hello"}, {"!!binary \"\xC3\xA9t\xC3\xA9\"", ""}, {"!!binary SGV*", ""}};
  for (const auto& [pszTexte, pszOctets] : aCas) {
    CRef<IElementYAML> clCas(pclLit(pszTexte));
    ASSERT_NE(clCas.p, nullptr) << pszTexte;
    CAny w;
    clCas->vGetValeur(w);
    EXPECT_EQ(w.nGetCode(), 28) << pszTexte;
    const void* q = nullptr;
    size_t m = 0;
    w.Noyau().vnGetAdresseDonnee(q);
    w.Noyau().vnGetTailleDonnee(m);
    EXPECT_EQ(std::string(q != nullptr ? static_cast<const char*>(q) : "", m), pszOctets) << pszTexte;
  }
}

TEST(XmlYamlModele, WalksMapsAndSequences) {
  CRef<IElementYAML> cl(pclLit("a: [x, y]\nb: {c: 1}\n'': z\nd:\n"));
  ASSERT_NE(cl.p, nullptr);
  CRef<IObjetYAML> clObjet(cl->vpclGetObjet());
  ASSERT_NE(clObjet.p, nullptr);
  EXPECT_EQ(cl->vpclGetTableau(), nullptr);
  EXPECT_EQ(clObjet->vnGetNombreMembres(), 4);
  EXPECT_STREQ(clObjet->vpszGetNomMembre(1), "b");
  EXPECT_STREQ(clObjet->vpszGetNomMembre(2), "");
  EXPECT_EQ(clObjet->vpszGetNomMembre(4), nullptr);
  EXPECT_EQ(clObjet->vpszGetNomMembre(-1), nullptr);
  CNomStandardStatique clNom(L"a");
  CRef<IElementYAML> clA(clObjet->vpclChercheMembre(clNom));
  ASSERT_NE(clA.p, nullptr);
  EXPECT_EQ(clA->vpclGetObjet(), nullptr);
  CRef<ITableauYAML> clTableau(clA->vpclGetTableau());
  ASSERT_NE(clTableau.p, nullptr);
  EXPECT_EQ(clTableau->vnGetNombreElements(), 2);
  EXPECT_EQ(clTableau->vpclGetElement(-1), nullptr);
  EXPECT_EQ(clTableau->vpclGetElement(2), nullptr);
  CRef<IElementYAML> clY(clTableau->vpclGetElement(1));
  CAny v;
  clY->vGetValeur(v);
  EXPECT_EQ(v.nGetCode(), 16);
  EXPECT_EQ(clY->vpclGetPresentationAvant(), nullptr);
  CNomStandardStatique clAbsent(L"A");
  EXPECT_EQ(clObjet->vpclChercheMembre(clAbsent), nullptr);
  CNomStandardStatique clD(L"d");
  CRef<IElementYAML> clNull(clObjet->vpclChercheMembre(clD));
  CAny vNull;
  clNull->vGetValeur(vNull);
  EXPECT_TRUE(vNull.bNull());
  // Elements outlive the document they came from.
  cl.p->Release();
  cl.p = nullptr;
  EXPECT_EQ(sJSON("a: [x, y]"), "{\"a\":[\"x\",\"y\"]}");
  CAny w;
  clY->vGetValeur(w);
  EXPECT_EQ(w.nGetCode(), 16);
}

TEST(XmlYamlModele, AnchorsTagsAndUserPointersAreShared) {
  CRef<IElementYAML> cl(pclLit("base: &b {x: 1}\nautre: *b\ns: !perso &t v\n"));
  ASSERT_NE(cl.p, nullptr);
  CRef<IObjetYAML> clObjet(cl->vpclGetObjet());
  CNomStandardStatique clBase(L"base"), clAutre(L"autre"), clS(L"s");
  CRef<IElementYAML> clB(clObjet->vpclChercheMembre(clBase));
  CRef<IElementYAML> clA(clObjet->vpclChercheMembre(clAutre));
  CRef<IElementYAML> clSc(clObjet->vpclChercheMembre(clS));
  EXPECT_EQ(std::string(sUTF8DepuisChaineW(clB->vsGetAncre()).pszGet()), "b");
  EXPECT_EQ(std::string(sUTF8DepuisChaineW(clSc->vsGetAncre()).pszGet()), "");  // scalars keep none
  EXPECT_EQ(std::string(sUTF8DepuisChaineW(clSc->vsGetTag()).pszGet()), "!perso");
  int n = 0;
  clA->vSetDonneeUtilisateur(&n);
  EXPECT_EQ(clB->vpGetDonneeUtilisateur(), &n);
  EXPECT_EQ(cl->vpGetDonneeUtilisateur(), nullptr);
}

TEST(XmlYamlModele, CommentsAndBlankLinesSurroundTheirNodes) {
  const std::string sTexte =
      "# un\n# deux\n\nclef: valeur # fin\nautre:   # apres clef\n  # dessus\n  v2\nliste:\n  # item\n  - a\n"
      "texte: |\n  # pas un commentaire\n  ligne\ncite: \"a # b\"\n# dernier\n";
  CRef<IElementYAML> cl(pclLit(sTexte));
  ASSERT_NE(cl.p, nullptr);
  CRef<IObjetYAML> clObjet(cl->vpclGetObjet());
  ASSERT_NE(clObjet.p, nullptr) << sJSON(sTexte);
  CNomStandardStatique clClef(L"clef"), clAutre(L"autre"), clListe(L"liste"), clTexte(L"texte"), clCite(L"cite");
  CRef<IElementYAML> clC(clObjet->vpclChercheMembre(clClef));
  EXPECT_EQ(sPres(clC->vpclGetPresentationAvant()), "un\r\ndeux\r\n");
  EXPECT_EQ(sPres(clC->vpclGetPresentationAvant()), "<vide>");  // moved out the first time
  EXPECT_EQ(sPres(clC->vpclGetPresentationApres()), "fin");
  EXPECT_EQ(sPres(clC->vpclGetPresentationMembre()), "<null>");
  CRef<IElementYAML> clA(clObjet->vpclChercheMembre(clAutre));
  EXPECT_EQ(sPres(clA->vpclGetPresentationMembre()), "apres clef\r\ndessus");
  CRef<IElementYAML> clL(clObjet->vpclChercheMembre(clListe));
  CRef<ITableauYAML> clTableau(clL->vpclGetTableau());
  CRef<IElementYAML> clItem(clTableau->vpclGetElement(0));
  EXPECT_EQ(sPres(clItem->vpclGetPresentationAvant()), "<null>");
  EXPECT_EQ(sPres(clItem->vpclGetPresentationMembre()), "item");
  CRef<IElementYAML> clT(clObjet->vpclChercheMembre(clTexte));
  CAny v;
  clT->vGetValeur(v);
  const wchar_t* psz = nullptr;
  ASSERT_LE(v.Noyau().vnGetChaineW(psz), 99);
  EXPECT_STREQ(psz, L"# pas un commentaire\nligne\n");
  EXPECT_EQ(sPres(clT->vpclGetPresentationApres()), "<null>");
  CRef<IElementYAML> clCi(clObjet->vpclChercheMembre(clCite));
  EXPECT_EQ(sPres(clCi->vpclGetPresentationApres()), "<null>");
  EXPECT_EQ(sPres(cl->vpclGetPresentationApres()), "dernier");
  EXPECT_EQ(sPres(cl->vpclGetPresentationMembre()), "<null>");
}

TEST(XmlYamlModele, AnAliasInsideItsOwnAnchorIsRead) {
  CRef<IElementYAML> cl(pclLit("# c\nr: &a [*a, 1] # t\n"));
  ASSERT_NE(cl.p, nullptr);
  CRef<IObjetYAML> clObjet(cl->vpclGetObjet());
  CNomStandardStatique clR(L"r");
  CRef<IElementYAML> clMembre(clObjet->vpclChercheMembre(clR));
  CRef<ITableauYAML> clTableau(clMembre->vpclGetTableau());
  CRef<IElementYAML> clPremier(clTableau->vpclGetElement(0));
  CRef<ITableauYAML> clMeme(clPremier->vpclGetTableau());
  ASSERT_NE(clMeme.p, nullptr);
  EXPECT_EQ(clMeme->vnGetNombreElements(), 2);
  EXPECT_EQ(sPres(clMembre->vpclGetPresentationAvant()), "c");
}

TEST(XmlYamlModele, PresentationsMadeByTheCaller) {
  CRef<IPresentationYAML> cl(piGetFactoryYAML()->vpclCreePresentation());
  EXPECT_EQ(cl->vcszGetPresentation().pGetTexte(), nullptr);
  cl->vSetPresentation(L"l\u00e9 1\r\nl2");
  EXPECT_STREQ(cl->vcszGetPresentation().pszGet(), L"l\u00e9 1\r\nl2");
  cl->vSetPresentation(nullptr);
  EXPECT_STREQ(cl->vcszGetPresentation().pszGet(), L"");
}

TEST(XmlYamlAnalyse, SyntaxErrorsGive40140WithThePosition) {
  CXError clErreur{&gstInfoModule};
  EXPECT_EQ(pclLit("a: [1, 2\nb: 3\n", &clErreur), nullptr);
  EXPECT_EQ(clErreur.dwGetNumero(), kErreurAnalyseYAML);
  EXPECT_NE(std::wstring(clErreur.pszGetMessage()).find(L"(line 1, column "), std::wstring::npos) << clErreur.pszGetMessage();
  EXPECT_EQ(pclLit("a: b: c", nullptr), nullptr);
}

// Each text read by the component and written as JSON must give the value
// that Python's YAML reader gives, except for the texts marked as read
// differently (YAML 1.1 forms that this reader keeps as strings).
TEST(XmlYamlAnalyse, SameValuesAsPython) {
  LieValeursVM();
  if (access(kPythonTests, X_OK) != 0) GTEST_SKIP() << "python3 is not installed";
  if (std::system("/usr/bin/python3 -c 'import yaml' 2>/dev/null") != 0) GTEST_SKIP() << "python3-yaml is not installed";
  struct stCAS {
    const char* pszTexte;
    bool bDiffere;
  };
  const stCAS astCas[] = {
      {"a: 1\nb: [x, -2, 3.5]\n", false},
      {"2147483647", false},
      {"-2147483648", false},
      {"9223372036854775807", false},
      {"-9223372036854775808", false},
      {"9223372036854775808", false},
      {"9999999999999999999", false},
      {"18446744073709551616", false},
      {"-12345678901234567890123", false},
      {"123.456", false},
      {"12345678.125", false},
      {"1.5e-7", false},
      {"\"\\U0001F600 \\u00e9\"", false},
      {"\"\\x01\\t\\x7f\"", false},
      {"'it''s'", false},
      {"\"1.10\"", false},
      {"\"123\"", false},
      {"'true'", false},
      {"!!binary SGVsbG8=", false},
      {"2024-05-17", false},
      {"{a: ~}", false},
      {"[true, false, null, Null, TRUE]", false},
      {"k: |\n  deux\n  lignes\n", false},
      {"ref: &r [1]\nautre: *r\n", false},
      {"yes", true},
      {"on", true},
      {"1e3", true},
      {"10:20:30", true},
      {"017", true},
      {".inf", true},
      {"~", false},
  };
  std::vector<std::string> asLignes;
  for (const stCAS& st : astCas) {
    std::string s = st.pszTexte;
    for (size_t i = 0; (i = s.find('\n', i)) != std::string::npos; i += 2) s.replace(i, 1, "\\n");
    asLignes.push_back(s + '\x1e' + sJSON(st.pszTexte) + '\x1e' + (st.bDiffere ? "1" : "0"));
  }
  const std::string sScript =
      "import json,sys,yaml,base64,datetime\n"
      "def n(v):\n"
      "  if isinstance(v,bytes): return base64.b64encode(v).decode()\n"
      "  if isinstance(v,datetime.date): return v.isoformat()\n"
      "  if isinstance(v,dict): return {k:n(x) for k,x in v.items()}\n"
      "  if isinstance(v,list): return [n(x) for x in v]\n"
      "  return v\n"
      "for l in open(sys.argv[1],encoding='utf-8'):\n"
      "  a,b,d=l.rstrip('\\n').split('\\x1e')\n"
      "  a=a.replace('\\\\n','\\n')\n"
      "  try:\n"
      "    p=n(yaml.safe_load(a)); c=json.loads(b)\n"
      "    ok=p==c and type(p)==type(c)\n"
      "  except ValueError: ok=False\n"
      "  if ok!=(d=='0'): print('mismatch' if d=='0' else 'expected to differ',repr(a),repr(b),repr(p))\n";
  const std::string sSortie = sLanceScriptPython(sScript, asLignes);
  EXPECT_EQ(sSortie, "");
}

}  // namespace
