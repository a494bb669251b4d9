#include "xml/json/analyse_json.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "base/string/xystring.h"
#include "base/value/value_test_vm.h"
#include "xml/base/script_python.h"
#include "xml/json/ecrit_json.h"

namespace {

struct CElement {
  CElementJSON* p;
  explicit CElement(const std::string& s) : p(pclAnalyseJSON(s.c_str())) {}
  ~CElement() {
    if (p != nullptr) p->Release();
  }
};

// The compact UTF-8 text of the tree, or "<invalid>" / "<unwritable>".
std::string sReecrit(const std::string& sTexte, const COptionsJSON& st = {false, true, 2}) {
  CElement cl(sTexte);
  if (cl.p == nullptr) return "<invalid>";
  CXYString<char> s;
  if (!bEcritElementJSON(*cl.p, st, s)) return "<unwritable>";
  return std::string(s.pszGet(), static_cast<size_t>(s.nLongueur()));
}

int32_t nCode(const std::string& sTexte) {
  CElement cl(sTexte);
  if (cl.p == nullptr || cl.p->vpclGetValeur() == nullptr) return -1;
  return cl.p->vpclGetValeur()->nGetCode();
}

TEST(XmlJsonAnalyse, PermissiveAndStrictRules) {
  struct stCAS {
    const char* pszTexte;
    const char* pszAttendu;
  };
  const stCAS astCas[] = {
      {"{'a':'b\"c'}", "{\"a\":\"b\\\"c\"}"},
      {"{\"a\":\"b'c\"}", "{\"a\":\"b'c\"}"},
      {"{\"a\":1,}", "{\"a\":1}"},
      {"[1,2,]", "[1,2]"},
      {"{,}", "<invalid>"},
      {"[,]", "<invalid>"},
      {"[1,,2]", "<invalid>"},
      {"012", "<invalid>"},
      {"+1", "<invalid>"},
      {".5", "<invalid>"},
      {"1.", "<invalid>"},
      {"1e", "<invalid>"},
      {"NaN", "<invalid>"},
      {"Infinity", "<invalid>"},
      {"True", "<invalid>"},
      {"0x10", "<invalid>"},
      {"-0", "0"},
      {"0.5", "0.5"},
      {"1E+2", "100.0"},
      {"-1.5e-3", "-0.0015"},
      // Comments: a final line comment needs no line feed; a block comment
      // ends at its first "*/", across lines.
      {"1 // end", "1"},
      {"/* a */ 1 /* b */", "1"},
      {"[1, /* x\n y */ 2]", "[1,2]"},
      {"/* a */", "<invalid>"},
      {"1 /* open", "1"},
      {"", "<invalid>"},
      {"  \n ", "<invalid>"},
      {"\"a\tb\nc\"", "\"a\\tb\\nc\""},
      {"\"\\u00e9\"", "\"\xC3\xA9\""},
      {"\"\\uD83D\\uDE00\"", "\"\xF0\x9F\x98\x80\""},
      {"\"\\u12G4\"", "<invalid>"},
      {"\"\\x\"", "<invalid>"},
      {"\"open", "<invalid>"},
      {"\xEF\xBB\xBF{}", "<invalid>"},
      {"{\"a\":1,\"a\":2}", "{\"a\":1,\"a\":2}"},
      {"\"2024-03-05\"", "\"2024-03-05\""},
      {"1 2", "<invalid>"},
      {"{1:2}", "<invalid>"},
      {"[true,false,null]", "[true,false,null]"},
      {"1e400", "<invalid>"},
  };
  for (const stCAS& st : astCas) EXPECT_EQ(sReecrit(st.pszTexte), st.pszAttendu) << st.pszTexte;
}

TEST(XmlJsonAnalyse, NumbersAreTypedByLength) {
  LieValeursVM();
  struct stCAS {
    const char* pszTexte;
    int32_t nCode;
  };
  const stCAS astCas[] = {{"123456789", 8},           {"-12345678", 8},  {"1234567890", 9},
                          {"9223372036854775807", 9}, {"1.5", 12}, {"12345678901.5", 10}, {"-1234567890.123456", 10}, {"12345678901.1234567", 12},       {"1e3", 12},
                          {"\"x\"", 16},              {"9999999999999999999", 13},              {"true", 1},       {"null", 8}};
  for (const stCAS& st : astCas) EXPECT_EQ(nCode(st.pszTexte), st.nCode) << st.pszTexte;
}

TEST(XmlJsonAnalyse, NestingIsBoundedByTheStack) {
  EXPECT_EQ(sReecrit(std::string(3000, '[') + std::string(3000, ']')).size(), 6000u);
  // The whole stack is usable: the parse keeps its nesting off the machine stack.
  CElement clProfond(std::string(kPileMaxJSON, '[') + std::string(kPileMaxJSON, ']'));
  EXPECT_NE(clProfond.p, nullptr);
  EXPECT_EQ(sReecrit(std::string(kPileMaxJSON + 1, '[') + std::string(kPileMaxJSON + 1, ']')), "<invalid>");
  std::string s;
  for (int i = 0; i < 3400; ++i) s += "{\"a\":";
  EXPECT_EQ(sReecrit(s + "1" + std::string(3400, '}')), "<invalid>");
}

// Strict JSON read by the component and written back compact must give
// Python's value for every case; texts Python rejects the component rejects.
TEST(XmlJsonAnalyse, SameValuesAsPython) {
  LieValeursVM();  // integers beyond 64 bits are the machine's decimals
  if (access(kPythonTests, X_OK) != 0) GTEST_SKIP() << "python3 is not installed";
  const std::vector<std::string> asCas = {
      "{}", "[]", "0", "-0", "1", "-2147483648", "2147483647", "4294967296", "9223372036854775807",
      "-9223372036854775808", "9223372036854775808", "9999999999999999999", "18446744073709551616",
      "-12345678901234567890123", "123.456", "1e-7", "5e-324", "1.7976931348623157e308", "0.1", "-1.5e-3",
      "\"\\ud83d\\ude00\"", "\"\\u0001\\u001f\\u007f\"", "\"\\\"\\\\\\/\\b\\f\\n\\r\\t\"", "\"\xC3\xA9t\xC3\xA9\"",
      "{\"a\":[1,{\"b\":null}],\"c\":\"d\"}", "[true,false,null,[],{}]", "\"\\uffff\"",
      "{\"\":\"\",\"a b\":1}", "[1e2, 1E-2, 0.000001, 123456789012.5]", "-123456789012.000001", "99999999999.999999"};
  std::vector<std::string> asLignes;
  for (const std::string& s : asCas) asLignes.push_back(s + '\x1e' + sReecrit(s) + '\x1e' + sReecrit(s, {}));
  const std::string sScript =
      "import json,sys\n"
      "for l in open(sys.argv[1],encoding='utf-8'):\n"
      "  a,b,c=l.rstrip('\\n').split('\\x1e')\n"
      "  try:\n"
      "    ok=json.loads(a)==json.loads(b)==json.loads(c) and type(json.loads(a))==type(json.loads(b))\n"
      "  except ValueError: ok=False\n"
      "  if not ok: print('mismatch',repr(a),repr(b),repr(c))\n";
  const std::string sSortie = sLanceScriptPython(sScript, asLignes);
  EXPECT_EQ(sSortie, "");
}

}  // namespace
