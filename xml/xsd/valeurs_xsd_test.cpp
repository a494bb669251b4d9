#include "xml/xsd/valeurs_xsd.h"

#include <gtest/gtest.h>

#include "base/component/component_definition.h"
#include "base/error/xerror.h"
#include "base/string/xystring.h"
#include "base/value/any.h"
#include "base/value/value_test_vm.h"

namespace {

class XmlXsdValeurs : public ValeursVM {
 protected:
  CXError m_clErreur{&gstInfoModule};
};

CAny Entier(int32_t n) {
  CAny cl;
  cl.ChangeType(8);
  cl.Noyau().vSetDonneeTaille(&n, sizeof n);
  return cl;
}

std::string Texte(CAny& cl) {
  CXYString<wchar_t> w;
  EXPECT_LE(cl.nGetChaine(w, nullptr), 99);
  const CXYString<char> a = sUTF8DepuisChaineW(w);
  return a.pszGet() != nullptr ? std::string(a.pszGet(), static_cast<size_t>(a.nLongueur())) : std::string();
}

struct CCas {
  int32_t nCode;
  const char* pszEntree;
  uint8_t nTypeLangage;
  const char* pszValeur;  // the value's own text, null when not checked
  const char* pszSortie;  // text written back from the value
};

// Every built-in type with a language counterpart: text, value, text
// (ENTITY and NOTATION values need declarations in a document).
const CCas kCas[] = {
    {1, " a  b ", 16, " a  b ", " a  b "},
    {2, "a b", 16, "a b", "a b"},
    {3, "1.50", 13, nullptr, "1.5"},
    {3, "-0.05", 13, nullptr, "-0.05"},
    {4, "13:05:07.25", 25, "130507250", "13:05:07.250"},
    {4, "13:05:07.9996", 25, "130508000", "13:05:08.000"},
    {4, "23:59:59.9999Z", 25, "000000000", "00:00:00.000"},
    {8, "2024", 8, "2024", nullptr},
    {9, "2024-02", 16, "2024-02", "2024-02"},
    {10, "2024-01-31", 24, "20240131", "2024-01-31"},
    {11, "2024-02-29T13:05:07.25+02:00", 26, nullptr, "2024-02-29T13:05:07.250"},
    {11, "2024-12-31T23:59:59.9995", 26, nullptr, "2025-01-01T00:00:00.000"},
    {12, "P1Y2M3DT4H5M6.5S", 27, nullptr, "P1Y2M3DT4H5M6.5S"},
    {12, "-P1D", 27, "-86400000", "-P0Y0M1DT0H0M0S"},
    {13, "1.5", 11, nullptr, nullptr},
    {14, "-2.25E3", 12, nullptr, nullptr},
    {15, "true", 1, nullptr, "true"},
    {15, "0", 1, nullptr, "false"},
    {16, "jeton", 16, "jeton", "jeton"},
    {17, "fr-FR", 16, "fr-FR", "fr-FR"},
    {18, "a.b", 16, "a.b", "a.b"},
    {20, "x:y", 16, "x:y", "x:y"},
    {22, "nom", 16, "nom", "nom"},
    {23, "id1", 16, "id1", "id1"},
    {24, "id1", 16, "id1", "id1"},
    {29, "http://exemple.test/a b", 16, nullptr, nullptr},
    {30, "+0042", 8, "42", "42"},
    {30, "12345678901", 9, "12345678901", "12345678901"},
    {31, "-3", 8, "-3", "-3"},
    {32, "-1", 8, "-1", "-1"},
    {33, "0", 8, "0", "0"},
    {34, "7", 8, "7", "7"},
    {35, "-2147483648", 8, "-2147483648", "-2147483648"},
    {36, "4294967295", 4, "4294967295", "4294967295"},
    {37, "-9223372036854775808", 9, "-9223372036854775808", "-9223372036854775808"},
    {38, "18446744073709551615", 5, "18446744073709551615", "18446744073709551615"},
    {39, "-32768", 7, "-32768", "-32768"},
    {40, "65535", 3, "65535", "65535"},
    {41, "-128", 6, "-128", "-128"},
    {42, "255", 2, "255", "255"},
    {43, "0aFF", 28, nullptr, "0AFF"},
    {44, "AAH/", 28, nullptr, "AAH/"},
    {45, "<x/>", 16, "<x/>", "<x/>"},
    {46, "libre", 16, "libre", "libre"},
};

TEST_F(XmlXsdValeurs, EveryBuiltInTypeFromTextToValueAndBack) {
  for (const CCas& c : kCas) {
    SCOPED_TRACE(std::to_string(c.nCode) + " " + c.pszEntree);
    CAny cl;
    ASSERT_TRUE(zvxsd::bTexteVersValeurSimple(c.nCode, c.pszEntree, nullptr, cl, &m_clErreur));
    EXPECT_EQ(cl.nGetCode(), c.nTypeLangage);
    if (c.nCode <= 44) {
      EXPECT_EQ(zvxsd::nTypeLangage(c.nCode), c.nCode == 30 ? 8 : c.nTypeLangage);
    }
    if (c.pszValeur != nullptr) {
      EXPECT_EQ(Texte(cl), c.pszValeur);
    }
    std::string s;
    ASSERT_TRUE(zvxsd::bValeurVersTexteSimple(c.nCode, cl, nullptr, s, &m_clErreur));
    if (c.pszSortie != nullptr) {
      EXPECT_EQ(s, c.pszSortie);
    }
    EXPECT_TRUE(zvxsd::bTexteValidePredefini(c.nCode, s.c_str(), nullptr)) << s;
  }
  EXPECT_FALSE(m_clErreur.bEstErreur());
}

TEST_F(XmlXsdValeurs, DecimalsKeepTheirWrittenFraction) {
  for (const auto& [pszEntree, pszDecimal] : {std::pair{"1.50", "1.50"}, {"7", "7.0"}, {"-0.05", "-0.05"}, {"0", "0.0"}, {"+000.000", "0.0"}}) {
    CAny cl;
    ASSERT_TRUE(zvxsd::bTexteVersValeurSimple(3, pszEntree, nullptr, cl, nullptr));
    ASSERT_EQ(cl.nGetCode(), 13);
    CAny clAttendu;
    clAttendu.ChangeType(16);
    clAttendu.Noyau().vSetChaineA(pszDecimal);
    ASSERT_LE(clAttendu.nConvertit(13, nullptr, 0), 99);
    int32_t n = 1;
    ASSERT_LE(cl.nEgalite(clAttendu, n, 0), 99);
    EXPECT_EQ(n, 1) << pszEntree;
  }
}

TEST_F(XmlXsdValeurs, DurationsAndDatesWrittenFromLanguageValues) {
  CAny cl;
  cl.ChangeType(27);
  const int64_t n400 = 400LL * 86400000;
  cl.Noyau().vSetDonneeTaille(&n400, sizeof n400);
  std::string s;
  ASSERT_TRUE(zvxsd::bValeurVersTexteSimple(12, cl, nullptr, s, nullptr));
  EXPECT_EQ(s, "P1Y1M10DT0H0M0S");
  const int64_t nNegatif = -(86400000LL + 3600000 + 60000 + 1000);
  cl.Noyau().vSetDonneeTaille(&nNegatif, sizeof nNegatif);
  ASSERT_TRUE(zvxsd::bValeurVersTexteSimple(12, cl, nullptr, s, nullptr));
  EXPECT_EQ(s, "-P0Y0M1DT1H1M1S");
  // Eight digits for a date are a date; a date already written is sent as it is.
  CAny clTexte;
  clTexte.ChangeType(16);
  clTexte.Noyau().vSetChaineW(L"20240131");
  ASSERT_TRUE(zvxsd::bValeurVersTexteSimple(10, clTexte, nullptr, s, nullptr));
  EXPECT_EQ(s, "2024-01-31");
  clTexte.Noyau().vSetChaineW(L"2024-01-31");
  ASSERT_TRUE(zvxsd::bValeurVersTexteSimple(10, clTexte, nullptr, s, nullptr));
  EXPECT_EQ(s, "2024-01-31");
  // An integer for a duration is milliseconds.
  CAny clEntier = Entier(1500);
  ASSERT_TRUE(zvxsd::bValeurVersTexteSimple(12, clEntier, nullptr, s, nullptr));
  EXPECT_EQ(s, "P0Y0M0DT0H0M1.5S");
}

TEST_F(XmlXsdValeurs, InvalidTextsAndTypesWithoutCounterpart) {
  CAny cl;
  EXPECT_FALSE(zvxsd::bTexteVersValeurSimple(35, "abc", nullptr, cl, &m_clErreur));
  EXPECT_EQ(m_clErreur.dwGetNumero(), zvxsd::kErreurTexteInvalide);
  EXPECT_EQ(cl.nGetCode(), 16);
  EXPECT_EQ(Texte(cl), "abc");
  CXError clErreur{&gstInfoModule};
  EXPECT_FALSE(zvxsd::bTexteVersValeurSimple(7, "--02-29", nullptr, cl, &clErreur));
  EXPECT_EQ(clErreur.dwGetNumero(), zvxsd::kErreurSansEquivalent);
  EXPECT_EQ(Texte(cl), "--02-29");
  EXPECT_EQ(zvxsd::nTypeLangage(0), 0);
  EXPECT_EQ(zvxsd::nTypeLangage(45), 0);
  // A value whose text breaks the type.
  CAny clGrand = Entier(300);
  std::string s;
  CXError clTrop{&gstInfoModule};
  EXPECT_FALSE(zvxsd::bValeurVersTexteSimple(42, clGrand, nullptr, s, &clTrop));
  EXPECT_EQ(clTrop.dwGetNumero(), zvxsd::kErreurTexteInvalide);
  // Bytes have no text for a date.
  CAny clOctets;
  clOctets.ChangeType(28);
  clOctets.Noyau().vSetDonneeTaille("ab", 2);
  CXError clSans{&gstInfoModule};
  EXPECT_FALSE(zvxsd::bValeurVersTexteSimple(10, clOctets, nullptr, s, &clSans));
  EXPECT_EQ(clSans.dwGetNumero(), zvxsd::kErreurValeurSansTexte);
}

}  // namespace
