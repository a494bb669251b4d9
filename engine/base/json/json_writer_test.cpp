#include <gtest/gtest.h>

#include <string>

#include "base/error/xerror.h"
#include "base/string/xystring.h"
#include "base/value/any.h"
#include "base/value/value_test_vm.h"
#include "engine/base/errors/engine_error.h"
#include "engine/base/json/json_document.h"
#include "engine/base/json/json_reader.h"
#include "engine/base/json/json_writer.h"
#include "engine/base/json/pool_blocs.h"

namespace {

class JsonWriter : public ValeursVM {};

std::string sTexte(const CXYString<char>& s) { return std::string(s.pGetTexte() ? s.pGetTexte() : "", s.nLongueur()); }

template <class F>
std::string sEcrit(F f) {
  CXYString<char> s;
  EXPECT_EQ(f(s), 0);
  return sTexte(s);
}

TEST_F(JsonWriter, StringLiterals) {
  const struct {
    const wchar_t* pszW;
    std::string sAttendu;
  } aCasW[] = {
      {L"", "\"\""},
      {L"a/b\"c", "\"a\\/b\\\"c\""},
      {L"\x1F\x7F\t\b\f\n\r\\", "\"\\u001f\x7F\\t\\b\\f\\n\\r\\\\\""},
      {L"\u00E9\U0001F600", "\"\xC3\xA9\xF0\x9F\x98\x80\""},
      {L"\x110000", "\"\""},
  };
  for (const auto& c : aCasW) {
    EXPECT_EQ(sEcrit([&](CXYString<char>& s) { return AjouteChaineJSONW(s, c.pszW); }), c.sAttendu);
  }
  EXPECT_EQ(sEcrit([](CXYString<char>& s) { return AjouteChaineJSON1252(s, "\x80\x81\xE9"); }),
            "\"\xE2\x82\xAC\xC2\x81\xC3\xA9\"");
  EXPECT_EQ(sEcrit([](CXYString<char>& s) { return AjouteChaineJSONUTF8(s, "\xC3\xA9/"); }), "\"\xC3\xA9\\/\"");
  EXPECT_EQ(sEcrit([](CXYString<char>& s) { return AjouteChaineJSONA(s, "\xE9t\xE9", 1252); }),
            sEcrit([](CXYString<char>& s) { return AjouteChaineJSONA(s, "\xC3\xA9t\xC3\xA9", 65001); }));
  EXPECT_EQ(sEcrit([](CXYString<char>& s) { return AjouteChaineJSONAscii(s, L"\u00E9\U0001F600/"); }),
            "\"\\u00e9\\ud83d\\ude00\\/\"");
  // Appending keeps what the output held.
  CXYString<char> s("[1,");
  EXPECT_EQ(AjouteChaineJSONW(s, L"x"), 0);
  EXPECT_EQ(sTexte(s), "[1,\"x\"");
}

TEST_F(JsonWriter, TypedValues) {
  CAny clNull;
  clNull.ChangeType(8);
  clNull.SetNull(true);
  EXPECT_EQ(sEcrit([&](CXYString<char>& s) { return AjouteValeurJSON(s, clNull, 1252); }), "null");
  CAny clBooleen;
  clBooleen.ChangeType(1);
  clBooleen.Noyau().Ecrit<int32_t>(1);
  EXPECT_EQ(sEcrit([&](CXYString<char>& s) { return AjouteValeurJSON(s, clBooleen, 1252); }), "true");
  clBooleen.Noyau().Ecrit<int32_t>(0);
  EXPECT_EQ(sEcrit([&](CXYString<char>& s) { return AjouteValeurJSON(s, clBooleen, 1252); }), "false");
  CAny clEntier;
  clEntier.ChangeType(8);
  clEntier.Noyau().Ecrit<int32_t>(-42);
  EXPECT_EQ(sEcrit([&](CXYString<char>& s) { return AjouteValeurJSON(s, clEntier, 1252); }), "-42");
  CAny clTexte;
  clTexte.ChangeType(19);
  clTexte.Noyau().vSetChaineA("\xE9");
  EXPECT_EQ(sEcrit([&](CXYString<char>& s) { return AjouteValeurJSON(s, clTexte, 1252); }), "\"\xC3\xA9\"");
}

TEST_F(JsonWriter, WrittenTextReadsBackToTheSameValues) {
  const wchar_t* apszTextes[] = {L"", L"plain", L"q\"uo/te\\", L"\x01\x1F\t\n", L"\u00E9\u20AC\uFFFD", L"\U0001F600\U0010FFFF"};
  CXYString<char> s("[");
  for (const wchar_t* psz : apszTextes) {
    if (s.nLongueur() > 1) s += ",";
    ASSERT_EQ(AjouteChaineJSONW(s, psz), 0);
  }
  CAny clEntier;
  clEntier.ChangeType(9);
  clEntier.Noyau().Ecrit<int64_t>(-1234567890123LL);
  s += ",";
  ASSERT_EQ(AjouteValeurJSON(s, clEntier, 1252), 0);
  s += "]";

  CPoolBlocs pool;
  CXError clErreur(&gstInfoModule);
  const uint8_t* pRacine = pAnalyseJSON(s.pszGet(), clErreur, pool);
  ASSERT_NE(pRacine, nullptr) << sTexte(s);
  const uint8_t* pNoeud = JsonFirstChild(pRacine);
  for (const wchar_t* psz : apszTextes) {
    ASSERT_NE(pNoeud, nullptr);
    ASSERT_EQ(JsonKind(pNoeud), kJsonString);
    EXPECT_EQ(std::wstring(sTexteNoeudJSON(pNoeud).pszGet()), psz);
    pNoeud = JsonNext(pNoeud);
  }
  ASSERT_NE(pNoeud, nullptr);
  EXPECT_EQ(JsonKind(pNoeud), kJsonInt64);
  EXPECT_EQ(JsonField<int64_t>(pNoeud, 9), -1234567890123LL);
}

TEST_F(JsonWriter, SyntaxErrorsAreReportedOnTheErrorObject) {
  CPoolBlocs pool;
  CXError clErreur(&gstInfoModule);
  EXPECT_EQ(pAnalyseJSON("{\"a\" 1}", clErreur, pool), nullptr);
  EXPECT_EQ(clErreur.nGetNiveau(), 2);
  ASSERT_EQ(clErreur.nGetNbMessageRessource(), 2);
  EXPECT_EQ(clErreur.dwGetMessageRessource(0), 9811u);
  EXPECT_EQ(clErreur.dwGetMessageRessource(1), kMessagePositionJSON);
  EXPECT_NE(std::wstring(clErreur.pszGetMessage()).find(L"column 6"), std::wstring::npos) << clErreur.pszGetMessage();
}

TEST_F(JsonWriter, ATokenBeyondTheSizeLimitIsRefusedWhole) {
  // A string just under the limit: the literal cannot fit, nothing of it is
  // written and 108 is answered.
  CXYString<char> s;
  ASSERT_EQ(s.nSetTaille(static_cast<int32_t>(kTailleMaxChaine - 3)), 0);
  const int32_t nAvant = s.nLongueur();
  EXPECT_EQ(AjouteChaineJSONW(s, L"abcdef"), 108);
  EXPECT_EQ(s.nLongueur(), nAvant);
  EXPECT_EQ(AjouteChaineJSONW(s, L""), 0);  // two quotes still fit
}

TEST_F(JsonWriter, DocumentBuilder) {
  CDocumentJSON doc;
  doc.Initialise();
  EXPECT_EQ(sTexte(doc.sTermine()), "{}");
  EXPECT_EQ(sTexte(doc.sTermine()), "{}");

  CDocumentJSON rapport;
  rapport.Initialise();
  rapport.OuvreObjet();
  rapport.AjouteCleTableau(L"modif");
  for (int i = 0; i < 2; ++i) {
    rapport.AjouteSeparateur();
    rapport.OuvreObjet();
    rapport.AjouteCle(L"item");
    rapport.AjouteChaine(i == 0 ? L"\u00E9" : L"b");
    rapport.AjouteCle(L"compat");
    rapport.AjouteChaine(L"1");
    rapport.FermeObjet();
  }
  rapport.FermeTableau();
  EXPECT_EQ(sTexte(rapport.sTermine()),
            "{\"modif\":[{\"item\":\"\\u00e9\",\"compat\":\"1\"},{\"item\":\"b\",\"compat\":\"1\"}]}");
}

}  // namespace
