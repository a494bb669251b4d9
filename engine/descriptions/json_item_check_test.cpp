#include "engine/descriptions/json_item_check.h"

#include <gtest/gtest.h>

#include <string>

#include "base/error/xerror.h"
#include "engine/base/json/json_reader.h"

namespace {

struct stCas {
  std::string sTexte;
  bool bModeValeur;
  int32_t nCode;  // -1: accepted
  uint32_t nColonne = 0;
};

TEST(JsonItemCheck, Cases) {
  const std::string s199 = std::string(199, '[') + std::string(199, ']');
  const std::string s200 = std::string(200, '[') + std::string(200, ']');
  const stCas aCas[] = {
      {"[1, 2,]", true, 2},
      {"{\"a\": 1,}", true, 9},
      {s199, true, -1},
      {s200, true, 16},
      {"'seul'", true, -1},
      {"'seul'", false, 17},
      {"[1] reste", false, -1},
      {"[1] reste", true, 1},
      {"1e308", true, -1},
      {"1e309", true, 15},
      // Judged by magnitude, not by the spelling of the exponent.
      {"1.5e309", true, 15},
      {"0.1e310", true, 15},
      {"17976931348623157e292", true, -1},
      {"// note\n[1 /* x */]", true, -1},
      {"\"\xC3\xA9t\xC3\xA9\"", true, -1},
      {"\"\xF0\x9F\x98\x80\"", true, -1},
      // Overlong, 5 and 6 bytes, a surrogate, past U+10FFFF, a lone
      // continuation byte.
      {"\"\xC0\xAF\"", true, 6, 2},
      {"\"\xE0\x80\xAF\"", true, 6, 2},
      {"\"a\xF8\x88\x80\x80\x80\"", true, 6, 3},
      {"\"\xFC\x84\x80\x80\x80\x80\"", true, 6},
      {"\"\xED\xA0\x80\"", true, 6},
      {"\"\xF4\x90\x80\x80\"", true, 6},
      {"\"\x80\"", true, 6},
      {"[\"\\ud800\"]", true, 3},
      {"[01]", true, 18},
      {"", true, 0},
  };
  for (const stCas& c : aCas) {
    SCOPED_TRACE(c.sTexte.substr(0, 40));
    JsonSyntaxError st;
    const bool b = bVerifieSyntaxeJSON(c.sTexte.c_str(), c.bModeValeur, st);
    EXPECT_EQ(b, c.nCode < 0);
    if (c.nCode >= 0) {
      EXPECT_EQ(st.nKind, c.nCode);
    }
    if (c.nColonne != 0) {
      EXPECT_EQ(st.nColumn, c.nColonne);
    }
  }
}

TEST(JsonItemCheck, AnInvalidItemRaises71064WithTheCheckersError) {
  try {
    VerifieRubriqueJSON("[1,]", L"CLIENT", L"DETAIL");
    FAIL();
  } catch (const CXError& e) {
    EXPECT_EQ(e.dwGetNumero(), 71064u);
    uint64_t n = 0;
    ASSERT_TRUE(e.bGetInfo(7, &n));
    EXPECT_STREQ(reinterpret_cast<const wchar_t*>(n), L"DETAIL");
    EXPECT_EQ(e.nGetNbErreursLiees(), 1);
  }
  VerifieRubriqueJSON("{'a': [true, null]}", L"CLIENT", L"DETAIL");
}

}  // namespace
