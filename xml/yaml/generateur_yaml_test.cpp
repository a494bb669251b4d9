#include "xml/yaml/generateur_yaml.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "base/datetime/date_time.h"
#include "base/value/value_test_vm.h"
#include "xml/base/script_python.h"
#include "xml/yaml/contenu_yaml.h"

namespace {

// A writer of the factory, released at the end of the test.
class XmlYamlEcriture : public ValeursVM {
 protected:
  void SetUp() override {
    ValeursVM::SetUp();
    m_pi = piGetFactoryYAML()->vpclCreeGenerateur();
    ASSERT_NE(m_pi, nullptr);
  }
  void TearDown() override {
    if (m_pi != nullptr) m_pi->Release();
  }
  std::string sTexte() {
    const CXYString<char> s = m_pi->vsGetTexte();
    return s.pGetTexte() != nullptr ? std::string(s.pGetTexte(), static_cast<size_t>(s.nGetLongueurOctets())) : "<null>";
  }
  void Membre(const wchar_t* pszNom, const CAny& clValeur) {
    m_pi->vnEcritNomMembre(pszNom);
    m_pi->vbEcritValeur(clValeur);
  }
  IGenerateurYAML* m_pi = nullptr;
};

CAny clBooleen(bool b) { return clDe<int32_t>(1, b ? 1 : 0); }

CAny clDateHeure(int nAnnee, int nMois, int nJour, uint32_t nTemps) {
  CDateTimeBase st;
  st.m_nAnnee = static_cast<uint16_t>(nAnnee);
  st.m_nMois = static_cast<uint8_t>(nMois);
  st.m_nJour = static_cast<uint8_t>(nJour);
  st.m_nTemps = nTemps;
  return clDe(26, st);
}

TEST_F(XmlYamlEcriture, ScalarsOfEveryType) {
  EXPECT_EQ(m_pi->vnGetVersion(), 3);
  EXPECT_EQ(sTexte(), "<null>");
  EXPECT_EQ(m_pi->vpclGetErreur(), nullptr);
  CAny clNull;
  clNull.ChangeType(19);
  clNull.SetNull(true);
  m_pi->vnDebutObjet();
  Membre(L"a", clBooleen(true));
  Membre(L"b", clDe<int32_t>(8, 5));
  Membre(L"date", clTexte(L"20240517", 24));
  Membre(L"heure", clTexte(L"102030250", 25));
  Membre(L"dh", clDateHeure(2024, 5, 17, 37230250));
  Membre(L"duree", clDe<int64_t>(27, -5000));
  Membre(L"s", clTexte(L"123"));
  Membre(L"n", clTexte(L"null"));
  Membre(L"o", clTexte(L"yes"));
  Membre(L"t", clTexte(L"texte é"));
  Membre(L"vide", clNull);
  m_pi->vFinObjet();
  EXPECT_EQ(sTexte(),
            "a: true\nb: 5\ndate: !!timestamp 2024-05-17\nheure: 10:20:30.250\n"
            "dh: !!timestamp 2024-05-17T10:20:30.250\nduree: -5000\ns: \"123\"\nn: \"null\"\no: \"yes\"\n"
            "t: texte é\nvide: ~");
}

TEST_F(XmlYamlEcriture, PresentationsAnchorsAndBrokenStructure) {
  IPresentationYAML* piPresentation = piGetFactoryYAML()->vpclCreePresentation();
  piPresentation->vSetPresentation(L"premier");
  m_pi->vnDebutObjet();
  m_pi->vEcritPresentation(piPresentation, false);
  m_pi->vnEcritNomMembre(L"k");
  m_pi->vEcritAncre(L"r");
  m_pi->vnDebutTableau();
  m_pi->vbEcritValeur(clDe<int32_t>(8, 1));
  m_pi->vFinTableau();
  m_pi->vnEcritNomMembre(L"l");
  m_pi->vEcritAlias(L"r");
  m_pi->vFinObjet();
  piPresentation->Release();
  EXPECT_EQ(sTexte(), "# premier\nk: &r\n  - 1\nl: *r");
  const std::string sAvant = sTexte();
  m_pi->vFinObjet();  // nothing open: the writer stops, the text stays
  m_pi->vbEcritValeur(clDe<int32_t>(8, 2));
  EXPECT_EQ(sTexte(), sAvant);
}

// What the writer produces reads back as the same values in Python's YAML
// reader: strings that look like other types stay strings, binaries,
// timestamps and signed durations keep their values.
TEST_F(XmlYamlEcriture, PythonReadsTheSameValues) {
  if (access(kPythonTests, X_OK) != 0) GTEST_SKIP() << "python3 is not installed";
  if (std::system("/usr/bin/python3 -c 'import yaml' 2>/dev/null") != 0) GTEST_SKIP() << "python3-yaml is not installed";
  CAny clBinaire;
  clBinaire.ChangeType(28);
  clBinaire.Noyau().vSetDonneeTaille("\x00\xff\x80z", 4);
  m_pi->vnDebutObjet();
  for (const wchar_t* psz : {L"123", L"1.10", L"true", L"null", L"~", L"on", L"2024-05-17", L"a: b", L" lead", L"x\ny"}) {
    Membre(psz, clTexte(psz));
  }
  Membre(L"bin", clBinaire);
  Membre(L"date", clTexte(L"20240517", 24));
  Membre(L"dh", clDateHeure(2024, 5, 17, 37230250));
  Membre(L"duree", clDe<int64_t>(27, -5000));
  Membre(L"i", clDe<int32_t>(8, -7));
  m_pi->vFinObjet();
  const std::string sScript =
      "import sys,yaml,datetime\n"
      "d=yaml.safe_load(open(sys.argv[1],encoding='utf-8').read())\n"
      "for k in ['123','1.10','true','null','~','on','2024-05-17','a: b',' lead','x\\ny']:\n"
      "  if d.get(k)!=k: print('string',repr(k),repr(d.get(k)))\n"
      "exp={'bin':b'\\x00\\xff\\x80z','date':datetime.date(2024,5,17),\n"
      "     'dh':datetime.datetime(2024,5,17,10,20,30,250000),'duree':-5000,'i':-7}\n"
      "for k,v in exp.items():\n"
      "  if d.get(k)!=v or type(d.get(k))!=type(v): print('value',k,repr(d.get(k)))\n";
  EXPECT_EQ(sLanceScriptPython(sScript, {sTexte()}), "") << sTexte();
}

}  // namespace

namespace {

TEST(XmlYamlTexte, WideTextFromACodePage) {
  EXPECT_STREQ(sDepuisTexte("caf\xE9", 1252).pszGet(), L"caf\u00e9");
  EXPECT_STREQ(sDepuisTexte("caf\xC3\xA9", 65001).pszGet(), L"caf\u00e9");
  EXPECT_EQ(sDepuisTexte("", 1252).pGetTexte(), nullptr);
  EXPECT_EQ(sDepuisTexte(nullptr, 1252).pGetTexte(), nullptr);
}

}  // namespace
