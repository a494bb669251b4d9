#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "base/error/xerror.h"
#include "base/string/xystring.h"
#include "base/value/any.h"
#include "base/value/value_test_vm.h"
#include "engine/base/errors/engine_error.h"
#include "engine/base/json/json_document.h"
#include "engine/base/json/json_reader.h"
#include "engine/base/json/json_tree_writer_test.h"
#include "engine/base/json/json_writer.h"
#include "engine/base/json/pool_blocs.h"
#include "tests/support/test_corpus.h"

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

// Every input form writes every character, U+0000 included, and never
// writes bytes that are not UTF-8: surrogates and broken sequences become
// U+FFFD, which every reader takes.
TEST_F(JsonWriter, TextsAreWrittenWholeAsWellFormedUTF8) {
  const std::string kFFFD = "\xEF\xBF\xBD";
  const struct {
    std::wstring sW;  // written through the wide form, with its length
    std::string sAttendu;
  } aCasW[] = {
      {std::wstring(L"A\0B", 3), "\"A\\u0000B\""},
      {std::wstring(L"\0", 1), "\"\\u0000\""},
      {L"\xD800", "\"" + kFFFD + "\""},
      {L"a\xDFFFz", "\"a" + kFFFD + "z\""},
      {L"\xD83D\xDE00", "\"" + kFFFD + kFFFD + "\""},
  };
  for (const auto& c : aCasW) {
    EXPECT_EQ(sEcrit([&](CXYString<char>& s) {
                return AjouteChaineJSONW(s, c.sW.data(), static_cast<int32_t>(c.sW.size()));
              }),
              c.sAttendu);
  }
  // Without a length the text ends at its first U+0000.
  EXPECT_EQ(sEcrit([](CXYString<char>& s) { return AjouteChaineJSONW(s, L"A\0B"); }), "\"A\"");
  EXPECT_EQ(sEcrit([](CXYString<char>& s) { return AjouteChaineJSONAscii(s, std::wstring(L"\0\xDC00", 2).c_str(), 2); }),
            "\"\\u0000\\ufffd\"");

  const struct {
    std::string sUTF8;
    std::string sAttendu;
  } aCasUTF8[] = {
      {std::string("k\0x", 3), "\"k\\u0000x\""},
      {"\xED\xA0\x80", "\"" + kFFFD + "\""},                  // a surrogate's bytes
      {"a\xED\xBF\xBF" "b", "\"a" + kFFFD + "b\""},
      {"\xC0\x80", "\"" + kFFFD + "\""},                      // overlong: one sequence
      {"\xF4\x90\x80\x80", "\"" + kFFFD + "\""},              // beyond U+10FFFF
      {"\xFF" "a\x80", "\"" + kFFFD + "a" + kFFFD + "\""},    // stray bytes
      {"\xE2\x82", "\"" + kFFFD + kFFFD + "\""},              // cut off by the end
      {"\xE2\x82\xAC\xF0\x9F\x98\x80", "\"\xE2\x82\xAC\xF0\x9F\x98\x80\""},
  };
  for (const auto& c : aCasUTF8) {
    EXPECT_EQ(sEcrit([&](CXYString<char>& s) {
                return AjouteChaineJSONA(s, c.sUTF8.data(), 65001, static_cast<int32_t>(c.sUTF8.size()));
              }),
              c.sAttendu);
  }
  EXPECT_EQ(sEcrit([](CXYString<char>& s) { return AjouteChaineJSONA(s, std::string("\xE9\0\xE9", 3).c_str(), 1252, 3); }),
            "\"\xC3\xA9\\u0000\xC3\xA9\"");
  EXPECT_EQ(sEcrit([](CXYString<char>& s) { return AjouteChaineJSONA(s, std::string("a\0b", 3).c_str(), 28591, 3); }),
            "\"a\\u0000b\"");
}

// Counted texts of the language keep what follows a U+0000, so two keys that
// differ only there stay two keys.
TEST_F(JsonWriter, CountedTextValuesAreWrittenWhole) {
  CAny clW;
  clW.ChangeType(16);
  clW.Noyau().vSetChaineWTaille(L"k\0x", 3);
  EXPECT_EQ(sEcrit([&](CXYString<char>& s) { return AjouteValeurJSON(s, clW, 1252); }), "\"k\\u0000x\"");
  CAny clA;
  clA.ChangeType(19);
  clA.Noyau().vSetChaineATaille("k\0\xE9", 3);
  EXPECT_EQ(sEcrit([&](CXYString<char>& s) { return AjouteValeurJSON(s, clA, 1252); }), "\"k\\u0000\xC3\xA9\"");
}

// Numbers are written by the writer: the shortest text that reads back to the
// same value, and never a text that is not JSON.
TEST_F(JsonWriter, NumbersAreJsonOrRefused) {
  const auto sNombre = [](uint16_t nType, auto t) {
    CAny cl;
    cl.ChangeType(nType);
    cl.Noyau().Ecrit(t);
    return sEcrit([&](CXYString<char>& s) { return AjouteValeurJSON(s, cl, 65001); });
  };
  EXPECT_EQ(sNombre(9, INT64_MIN), "-9223372036854775808");
  EXPECT_EQ(sNombre(5, UINT64_MAX), "18446744073709551615");
  EXPECT_EQ(sNombre(6, int8_t{-128}), "-128");
  EXPECT_EQ(sNombre(3, uint16_t{65535}), "65535");
  EXPECT_EQ(sNombre(12, 0.1), "0.1");
  EXPECT_EQ(sNombre(12, 1.7976931348623157e308), "1.7976931348623157e+308");
  EXPECT_EQ(sNombre(12, 5e-324), "5e-324");
  EXPECT_EQ(sNombre(12, -2.5), "-2.5");

  for (const double d : {HUGE_VAL, -HUGE_VAL, std::nan("")}) {
    CAny cl;
    cl.ChangeType(12);
    cl.Noyau().Ecrit(d);
    CXYString<char> s("[");
    EXPECT_EQ(AjouteValeurJSON(s, cl, 65001), 104) << d;
    EXPECT_EQ(sTexte(s), "[");
    CAny clFloat;
    clFloat.ChangeType(11);
    clFloat.Noyau().Ecrit(static_cast<float>(d));
    EXPECT_EQ(AjouteValeurJSON(s, clFloat, 65001), 104) << d;
    EXPECT_EQ(sTexte(s), "[");
  }
}

// Reads the text and writes its tree back: the written text, or "error
// <kind>" when the text is refused.
std::string sReecrit(const std::string& sTexteJSON) {
  CPoolBlocs pool;
  JsonSyntaxError erreur;
  const uint8_t* pRacine = pAnalyseJSON(sTexteJSON.c_str(), erreur, pool);
  if (pRacine == nullptr) return "error " + std::to_string(erreur.nKind);
  CXYString<char> s;
  CEcrivainArbreJSON ecrivain;
  EXPECT_EQ(ecrivain.nEcrit(s, pRacine), 0) << sTexteJSON;
  return sTexte(s);
}

// What was written is strict JSON in UTF-8, and reading and writing it again
// gives the same bytes: the same strings, keys and numbers.
void VerifieRelecture(const std::string& sEcrit, const std::string& sNom) {
  EXPECT_TRUE(nlohmann::json::accept(sEcrit)) << sNom << ": " << sEcrit;
  EXPECT_EQ(sReecrit(sEcrit), sEcrit) << sNom;
}

// The cases that made the writer's output not JSON, from the text read to
// the text written, and back.
TEST_F(JsonWriter, ReadTextsAreWrittenBackAsJson) {
  const std::string kFFFD = "\xEF\xBF\xBD";
  const struct {
    std::string sLu;
    std::string sEcrit;
  } aCas[] = {
      {R"(["A\u0000B"])", R"(["A\u0000B"])"},
      {R"({"k\u0000x":1,"k":2})", R"({"k\u0000x":1,"k":2})"},
      {R"({"\u0000":"\u0000\u0000"})", R"({"\u0000":"\u0000\u0000"})"},
      {"[1234e306]", "error 15"},
      {"[1e309]", "error 15"},
      {"[-1e309]", "error 15"},
      {"[1" + std::string(400, '0') + "]", "error 15"},
      {"[1.7976931348623157e308,-1.8e307,0.1,1e-320]", "[1.7976931348623157e+308,-1.8e+307,0.1,1e-320]"},
      {"[\"\xED\xA0\x80\"]", "[\"" + kFFFD + "\"]"},
      {"{\"a\xED\xBF\xBF\":\"\xED\xB0\x80z\"}", "{\"a" + kFFFD + "\":\"" + kFFFD + "z\"}"},
      {R"(["\udc00"])", "[\"" + kFFFD + "\"]"},
      {R"(["\ud83d\ude00"])", "[\"\xF0\x9F\x98\x80\"]"},
  };
  for (const auto& c : aCas) {
    const std::string sEcrit = sReecrit(c.sLu);
    EXPECT_EQ(sEcrit, c.sEcrit) << c.sLu;
    if (!sEcrit.starts_with("error ")) VerifieRelecture(sEcrit, c.sLu);
  }
}

// Every file the conformance suite says must be accepted keeps its value
// when written and read again; a strict reader agrees on that value.
TEST_F(JsonWriter, AcceptedCorpusFilesKeepTheirValuesWhenWritten) {
  const std::filesystem::path corpus = CheminCorpus("json/test_parsing");
  ZV_SKIP_WITHOUT_CORPUS(corpus, "the JSON parsing test suite's files (y_*, n_*, i_*.json)");
  int nFichiers = 0;
  for (const auto& entree : std::filesystem::directory_iterator(corpus)) {
    const std::string sNom = entree.path().filename().string();
    if (!sNom.starts_with("y_")) continue;
    std::ifstream in(entree.path(), std::ios::binary);
    const std::string sOriginal{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::string sEcrit = sReecrit(sOriginal);
    ASSERT_FALSE(sEcrit.starts_with("error ")) << sNom;
    VerifieRelecture(sEcrit, sNom);
    EXPECT_EQ(nlohmann::json::parse(sEcrit), nlohmann::json::parse(sOriginal)) << sNom << ": " << sEcrit;
    ++nFichiers;
  }
  EXPECT_GT(nFichiers, 90);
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
