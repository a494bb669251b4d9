#include "engine/base/json/json_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/base/json/pool_blocs.h"
#include "tests/support/test_corpus.h"

namespace {

namespace fs = std::filesystem;

const fs::path kCorpus = CheminCorpus("json/test_parsing");
constexpr const char* kCorpusDescription = "the JSON parsing test suite's files (y_*, n_*, i_*.json)";

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::wstring Decode(const char* p, uint32_t n) {
  std::wstring s(n, L'\0');
  s.resize(DecodeChaineJSON(p, n, s.data()));
  return s;
}

// Printable ASCII stays, every other code point is written \u{HEX}.
std::string RenderText(const std::wstring& s) {
  std::string out = "\"";
  for (wchar_t c : s) {
    if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
      out += static_cast<char>(c);
    } else {
      char buffer[16];
      snprintf(buffer, sizeof buffer, "\\u{%X}", static_cast<unsigned>(c));
      out += buffer;
    }
  }
  return out + "\"";
}

// Reals are marked R and shown with 15 significant digits.
std::string Render(const uint8_t* pNoeud) {
  char buffer[40];
  uint32_t n;
  switch (JsonKind(pNoeud)) {
    case kJsonObject: {
      std::string out = "{";
      for (const uint8_t* p = JsonFirstChild(pNoeud); p != nullptr; p = JsonNext(p)) {
        const char* pCle = JsonMemberKey(p, n);
        out += (out.size() > 1 ? "," : "") + RenderText(Decode(pCle, n)) + ":" + Render(p);
      }
      return out + "}";
    }
    case kJsonArray: {
      std::string out = "[";
      uint64_t nElements = 0;
      for (const uint8_t* p = JsonFirstChild(pNoeud); p != nullptr; p = JsonNext(p), ++nElements) {
        out += (out.size() > 1 ? "," : "") + Render(p);
      }
      EXPECT_EQ(nElements, JsonArrayCount(pNoeud));
      return out + "]";
    }
    case kJsonNull:
      return "null";
    case kJsonString: {
      const char* p = JsonText(pNoeud, n);
      return RenderText(Decode(p, n));
    }
    case kJsonBoolean:
      return pNoeud[9] ? "true" : "false";
    case kJsonInt8:
      return std::to_string(JsonField<int8_t>(pNoeud, 9));
    case kJsonInt16:
      return std::to_string(JsonField<int16_t>(pNoeud, 9));
    case kJsonInt32:
      return std::to_string(JsonField<int32_t>(pNoeud, 9));
    case kJsonInt64:
      return std::to_string(JsonField<int64_t>(pNoeud, 9));
    case kJsonUInt8:
      return std::to_string(JsonField<uint8_t>(pNoeud, 9));
    case kJsonUInt16:
      return std::to_string(JsonField<uint16_t>(pNoeud, 9));
    case kJsonUInt32:
      return std::to_string(JsonField<uint32_t>(pNoeud, 9));
    case kJsonUInt64:
      return std::to_string(JsonField<uint64_t>(pNoeud, 9));
    case kJsonReal:
      snprintf(buffer, sizeof buffer, "R%.15g", JsonField<double>(pNoeud, 9));
      return buffer;
    default:
      ADD_FAILURE() << "unknown kind " << int{JsonKind(pNoeud)};
      return "?";
  }
}

// Parses with both sinks, which must agree; answers the rendered tree or
// "error <kind> <line>:<column>".
std::string Parse(const std::string& text) {
  CPoolBlocs pool;
  JsonSyntaxError error;
  const uint8_t* pRacine = pAnalyseJSON(text.c_str(), error, pool);
  JsonSyntaxError check;
  EXPECT_EQ(bCheckJsonText(text.c_str(), check), pRacine != nullptr) << text;
  EXPECT_EQ(check.nKind, error.nKind);
  EXPECT_EQ(check.nLine, error.nLine);
  EXPECT_EQ(check.nColumn, error.nColumn);
  if (pRacine != nullptr) return Render(pRacine);
  return "error " + std::to_string(error.nKind) + " " + std::to_string(error.nLine) + ":" +
         std::to_string(error.nColumn);
}

std::vector<fs::path> CorpusFiles(char cPrefix) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(kCorpus)) {
    if (entry.path().filename().string().starts_with(std::string(1, cPrefix) + "_")) files.push_back(entry.path());
  }
  return files;
}

}  // namespace

TEST(JsonConformance, AcceptedFilesGiveTheirValues) {
  ZV_SKIP_WITHOUT_CORPUS(kCorpus, kCorpusDescription);
  // Each file's value, strings as code points, numbers by their parsed value.
  const std::map<std::string, std::string> expected = {
      {"array_arraysWithSpaces", R"([[]])"},
      {"array_empty-string", R"([""])"},
      {"array_empty", R"([])"},
      {"array_ending_with_newline", R"(["a"])"},
      {"array_false", R"([false])"},
      {"array_heterogeneous", R"([null,1,"1",{}])"},
      {"array_null", R"([null])"},
      {"array_with_1_and_newline", R"([1])"},
      {"array_with_leading_space", R"([1])"},
      {"array_with_several_null", R"([1,null,null,null,2])"},
      {"array_with_trailing_space", R"([2])"},
      {"number", R"([R1.23e+67])"},
      {"number_0e+1", R"([R0])"},
      {"number_0e1", R"([R0])"},
      {"number_after_space", R"([4])"},
      {"number_double_close_to_zero", R"([R-1e-78])"},
      {"number_int_with_exp", R"([R200])"},
      {"number_minus_zero", R"([0])"},
      {"number_negative_int", R"([-123])"},
      {"number_negative_one", R"([-1])"},
      {"number_negative_zero", R"([0])"},
      {"number_real_capital_e", R"([R1e+22])"},
      {"number_real_capital_e_neg_exp", R"([R0.01])"},
      {"number_real_capital_e_pos_exp", R"([R100])"},
      {"number_real_exponent", R"([R1.23e+47])"},
      {"number_real_fraction_exponent", R"([R1.23456e+80])"},
      {"number_real_neg_exp", R"([R0.01])"},
      {"number_real_pos_exponent", R"([R100])"},
      {"number_simple_int", R"([123])"},
      {"number_simple_real", R"([R123.456789])"},
      {"object", R"({"asd":"sdf","dfg":"fgh"})"},
      {"object_basic", R"({"asd":"sdf"})"},
      {"object_duplicated_key", R"({"a":"b","a":"c"})"},
      {"object_duplicated_key_and_value", R"({"a":"b","a":"b"})"},
      {"object_empty", R"({})"},
      {"object_empty_key", R"({"":0})"},
      {"object_escaped_null_in_key", R"({"foo\u{0}bar":42})"},
      {"object_extreme_numbers", R"({"min":R-1e+28,"max":R1e+28})"},
      {"object_long_strings",
       R"({"x":[{"id":"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"}],"id":"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"})"},
      {"object_simple", R"({"a":[]})"},
      {"object_string_unicode",
       R"({"title":"\u{41F}\u{43E}\u{43B}\u{442}\u{43E}\u{440}\u{430} \u{417}\u{435}\u{43C}\u{43B}\u{435}\u{43A}\u{43E}\u{43F}\u{430}"})"},
      {"object_with_newlines", R"({"a":"b"})"},
      {"string_1_2_3_bytes_UTF-8_sequences", R"(["`\u{12A}\u{12AB}"])"},
      {"string_accepted_surrogate_pair", R"(["\u{10437}"])"},
      {"string_accepted_surrogate_pairs", R"(["\u{1F639}\u{1F48D}"])"},
      {"string_allowed_escapes", R"(["\u{22}\u{5C}/\u{8}\u{C}\u{A}\u{D}\u{9}"])"},
      {"string_backslash_and_u_escaped_zero", R"(["\u{5C}u0000"])"},
      {"string_backslash_doublequotes", R"(["\u{22}"])"},
      {"string_comments", R"(["a/*b*/c/*d//e"])"},
      {"string_double_escape_a", R"(["\u{5C}a"])"},
      {"string_double_escape_n", R"(["\u{5C}n"])"},
      {"string_escaped_control_character", R"(["\u{12}"])"},
      {"string_escaped_noncharacter", R"(["\u{FFFF}"])"},
      {"string_in_array", R"(["asd"])"},
      {"string_in_array_with_leading_space", R"(["asd"])"},
      {"string_last_surrogates_1_and_2", R"(["\u{10FFFF}"])"},
      {"string_nbsp_uescaped", R"(["new\u{A0}line"])"},
      {"string_nonCharacterInUTF-8_U+10FFFF", R"(["\u{10FFFF}"])"},
      {"string_nonCharacterInUTF-8_U+FFFF", R"(["\u{FFFF}"])"},
      {"string_null_escape", R"(["\u{0}"])"},
      {"string_one-byte-utf-8", R"([","])"},
      {"string_pi", R"(["\u{3C0}"])"},
      {"string_reservedCharacterInUTF-8_U+1BFFF", R"(["\u{1BFFF}"])"},
      {"string_simple_ascii", R"(["asd "])"},
      {"string_space", R"(" ")"},
      {"string_surrogates_U+1D11E_MUSICAL_SYMBOL_G_CLEF", R"(["\u{1D11E}"])"},
      {"string_three-byte-utf-8", R"(["\u{821}"])"},
      {"string_two-byte-utf-8", R"(["\u{123}"])"},
      {"string_u+2028_line_sep", R"(["\u{2028}"])"},
      {"string_u+2029_par_sep", R"(["\u{2029}"])"},
      {"string_uEscape", R"(["a\u{30AF}\u{30EA}\u{30B9}"])"},
      {"string_uescaped_newline", R"(["new\u{A}line"])"},
      {"string_unescaped_char_delete", R"(["\u{7F}"])"},
      {"string_unicode", R"(["\u{A66D}"])"},
      {"string_unicodeEscapedBackslash", R"(["\u{5C}"])"},
      {"string_unicode_2", R"(["\u{2342}\u{3234}\u{2342}"])"},
      {"string_unicode_U+10FFFE_nonchar", R"(["\u{10FFFE}"])"},
      {"string_unicode_U+1FFFE_nonchar", R"(["\u{1FFFE}"])"},
      {"string_unicode_U+200B_ZERO_WIDTH_SPACE", R"(["\u{200B}"])"},
      {"string_unicode_U+2064_invisible_plus", R"(["\u{2064}"])"},
      {"string_unicode_U+FDD0_nonchar", R"(["\u{FDD0}"])"},
      {"string_unicode_U+FFFE_nonchar", R"(["\u{FFFE}"])"},
      {"string_unicode_escaped_double_quote", R"(["\u{22}"])"},
      {"string_utf8", R"(["\u{20AC}\u{1D11E}"])"},
      {"string_with_del_character", R"(["a\u{7F}a"])"},
      {"structure_lonely_false", R"(false)"},
      {"structure_lonely_int", R"(42)"},
      {"structure_lonely_negative_real", R"(R-0.1)"},
      {"structure_lonely_null", R"(null)"},
      {"structure_lonely_string", R"("asd")"},
      {"structure_lonely_true", R"(true)"},
      {"structure_string_empty", R"("")"},
      {"structure_trailing_newline", R"(["a"])"},
      {"structure_true_in_array", R"([true])"},
      {"structure_whitespace_array", R"([])"},
  };
  const auto files = CorpusFiles('y');
  ASSERT_EQ(files.size(), expected.size());
  for (const auto& path : files) {
    const std::string name = path.stem().string().substr(2);
    ASSERT_TRUE(expected.contains(name)) << name;
    EXPECT_EQ(Parse(ReadFile(path)), expected.at(name)) << name;
  }
}

TEST(JsonConformance, RejectedFilesFailExceptWhereTheGrammarIsWider) {
  ZV_SKIP_WITHOUT_CORPUS(kCorpus, kCorpusDescription);
  // The reader's grammar is wider than strict JSON in these.
  const std::set<std::string> accepted = {
      "object_single_quote",            // member names may be in single quotes
      "string_single_quote",            // strings may be in single quotes
      "structure_object_with_comment",  // block comments stand between tokens
      "object_trailing_comment",        // ... after the value too
      "multidigit_number_then_00",      // the text ends at its first NUL byte
  };
  const auto files = CorpusFiles('n');
  ASSERT_GT(files.size(), 150u);
  for (const auto& path : files) {
    const std::string name = path.stem().string().substr(2);
    const std::string result = Parse(ReadFile(path));
    EXPECT_EQ(!result.starts_with("error "), accepted.contains(name)) << name << ": " << result;
  }
}

TEST(JsonConformance, ImplementationDefinedFilesNeverCrash) {
  ZV_SKIP_WITHOUT_CORPUS(kCorpus, kCorpusDescription);
  const auto files = CorpusFiles('i');
  ASSERT_GT(files.size(), 20u);
  for (const auto& path : files) Parse(ReadFile(path));
}

TEST(JsonReader, ErrorsGiveTheirKindLineAndColumn) {
  const std::string k199(199, '['), k200(200, '[');
  const struct {
    std::string text;
    std::string result;
  } cases[] = {
      {"", "error 0 1:1"},
      {" /* a\n b */ \n// c\n", "error 0 4:1"},
      {"true1", "error 1 1:5"},
      {"[1] x", "error 1 1:5"},
      {"tru", "error 2 1:4"},
      {"[nul1]", "error 2 1:5"},
      {"/x", "error 2 1:2"},
      {"1 // end", "error 2 1:9"},
      {"1 /* end", "error 2 1:9"},
      {"[1,]", "error 2 1:4"},
      {"-", "error 2 1:2"},
      {".5", "error 2 1:1"},
      {"+1", "error 2 1:1"},
      {R"("\ud83d")", "error 3 1:8"},
      {R"("\ud83dx")", "error 3 1:8"},
      {R"("\ud83d\n")", "error 3 1:9"},
      {R"("\ud83d\u0041")", "error 3 1:10"},
      {R"("\x")", "error 4 1:3"},
      {"\"abc", "error 5 1:5"},
      {"\"\x80\"", "error 6 1:2"},
      {"\"\xC3(\"", "error 6 1:4"},
      {"\"a\tb\"", "error 7 1:3"},
      {R"({"a":1 "b":2})", "error 8 1:8"},
      {R"({"a":1,})", "error 9 1:8"},
      {"{1:2}", "error 9 1:2"},
      {R"({"a" 1})", "error 10 1:6"},
      {"[1 2]", "error 11 1:4"},
      {"1.", "error 12 1:3"},
      {"1.e1", "error 12 1:3"},
      {"1e+", "error 13 1:4"},
      {"1E", "error 13 1:3"},
      {R"("\u12g4")", "error 14 1:6"},
      {R"("\ud83d\u12")", "error 14 1:12"},
      {"1e309", "error 15 1:6"},
      // A value beyond the largest double fails the same way, whatever its
      // exponent says.
      {"[1234e306]", "error 15 1:10"},
      {"[-1.8e308]", "error 15 1:10"},
      {"[1.7976931348623157e308]", "[R1.79769313486232e+308]"},
      {"0.001e312", "error 15 1:10"},
      {k200, "error 16 1:200"},
      {"01", "error 18 1:2"},
      {"-00", "error 18 1:3"},
      // Columns count characters, not bytes; lines count line feeds.
      {"[\"\xC3\xA9\" x]", "error 11 1:6"},
      {"/* a\n b */\n [1 2]", "error 11 3:5"},
      {"[1,\r\n 2\n x]", "error 11 3:2"},
      // What the grammar accepts beyond strict JSON.
      {"{'a':'x'}", R"({"a":"x"})"},
      {R"(["it\'s"])", R"(["it's"])"},
      {"[1, // one\n 2 /* two */]", "[1,2]"},
      {"['\"', \"'\"]", R"(["\u{22}","'"])"},
      {"1 // end\n", "1"},
      {k199 + std::string(199, ']'), std::string(199, '[') + std::string(199, ']')},
      {R"("\ude00")", R"("\u{DE00}")"},
      {"\"\xF8\x88\x80\x80\x80\"", R"("\u{200000}")"},
  };
  for (const auto& c : cases) EXPECT_EQ(Parse(c.text), c.result) << c.text;
}

TEST(JsonReader, NumbersTakeTheNarrowestKind) {
  const struct {
    const char* text;
    uint8_t kind;
    std::string value;
  } cases[] = {
      {"42", kJsonUInt8, "42"},
      {"255", kJsonUInt8, "255"},
      {"256", kJsonUInt16, "256"},
      {"65536", kJsonUInt32, "65536"},
      {"70000", kJsonUInt32, "70000"},
      {"4294967296", kJsonUInt64, "4294967296"},
      {"18446744073709551615", kJsonUInt64, "18446744073709551615"},
      {"18446744073709551616", kJsonReal, "R1.84467440737096e+19"},
      {"-0", kJsonInt8, "0"},
      {"-1", kJsonInt8, "-1"},
      {"-128", kJsonInt8, "-128"},
      {"-129", kJsonInt16, "-129"},
      {"-200", kJsonInt16, "-200"},
      {"-32769", kJsonInt32, "-32769"},
      {"-2147483648", kJsonInt32, "-2147483648"},
      {"-2147483649", kJsonInt64, "-2147483649"},
      {"-9223372036854775808", kJsonInt64, "-9223372036854775808"},
      {"-9223372036854775809", kJsonReal, "R-9.22337203685478e+18"},
      {"-0.0", kJsonReal, "R-0"},
      {"1.5e3", kJsonReal, "R1500"},
      {"1e-400", kJsonReal, "R0"},
      {"-2.5E-3", kJsonReal, "R-0.0025"},
      {"123.456e78", kJsonReal, "R1.23456e+80"},
      {"1e308", kJsonReal, "R1e+308"},
  };
  for (const auto& c : cases) {
    CPoolBlocs pool;
    JsonSyntaxError error;
    const uint8_t* pRacine = pAnalyseJSON(c.text, error, pool);
    ASSERT_NE(pRacine, nullptr) << c.text;
    EXPECT_EQ(JsonKind(pRacine), c.kind) << c.text;
    EXPECT_EQ(Render(pRacine), c.value) << c.text;
    if (c.kind == kJsonReal) {
      uint32_t n;
      EXPECT_EQ(JsonText(pRacine, n), c.text);
      EXPECT_EQ(n, strlen(c.text));
    }
  }
}

TEST(JsonReader, RealsOutsideTheQuickScalingRangeAreReadExactly) {
  const std::string zeros(400, '0');
  const struct {
    std::string text;
    std::string result;
  } cases[] = {
      // Digits alone can overflow too.
      {"1" + zeros, "error 15 1:402"},
      // The mantissa overflows before the fraction scales it back.
      {"1." + zeros, "R1"},
      {"-1." + zeros + "5e2", "R-100"},
      {"1" + zeros + "e-400", "R1"},
      // Results below the smallest normal double keep their value.
      {"1e-310", "R9.99999999999997e-311"},
      {"-2.5e-320", "R-2.49997216795671e-320"},
      // Exponents far beyond 32 bits saturate instead of wrapping.
      {"1e99999999999999999999999999", "error 15 1:29"},
      {"1e4294967297", "error 15 1:13"},
      {"1e-99999999999999999999999999", "R0"},
      {"0." + zeros + "1e401", "R1"},
  };
  for (const auto& c : cases) EXPECT_EQ(Parse(c.text), c.result) << c.text.substr(0, 40);
}

// Every real is the double nearest to its text, as the C library reads it:
// a neighbouring double would not survive being written and read again.
TEST(JsonReader, RealsAreCorrectlyRounded) {
  for (const char* psz : {"1.23e47", "-1.8e307", "0.1", "123.456789", "9007199254740993.0", "1e23", "8.41e21",
                          "2.2250738585072014e-308", "4.9e-324", "1.7976931348623157e308", "0.30000000000000004",
                          "123456789012345678901234567890e-10", "3.14159265358979323846264338327950288"}) {
    CPoolBlocs pool;
    JsonSyntaxError error;
    const uint8_t* pRacine = pAnalyseJSON(psz, error, pool);
    ASSERT_NE(pRacine, nullptr) << psz;
    ASSERT_EQ(JsonKind(pRacine), kJsonReal) << psz;
    EXPECT_EQ(JsonField<double>(pRacine, 9), std::strtod(psz, nullptr)) << psz;
  }
}

TEST(JsonReader, NodesArePackedByteExactly) {
  const char* pszTexte = R"([1,true,null,"ab",-300,1.5,[],{}])";
  CPoolBlocs pool;
  JsonSyntaxError error;
  const uint8_t* pRacine = pAnalyseJSON(pszTexte, error, pool);
  ASSERT_NE(pRacine, nullptr);
  EXPECT_EQ(JsonArrayCount(pRacine), 8u);
  // The array node, then each element right after the one before.
  const size_t sizes[] = {25, 10, 10, 9, 21, 11, 29, 25};
  const uint8_t* pAttendu = pRacine;
  size_t i = 0;
  for (const uint8_t* p = JsonFirstChild(pRacine); p != nullptr; p = JsonNext(p), ++i) {
    pAttendu += sizes[i];
    EXPECT_EQ(p, pAttendu) << i;
  }
  EXPECT_EQ(i, 8u);
  uint32_t n;
  const uint8_t* pChaine = JsonNext(JsonNext(JsonNext(JsonFirstChild(pRacine))));
  EXPECT_EQ(JsonText(pChaine, n), pszTexte + 14);
  EXPECT_EQ(n, 2u);

  // Members carry their 12-byte key prefix right before the value node.
  const char* pszObjet = R"({"a":1,'bc':"x"})";
  const uint8_t* pObjet = pAnalyseJSON(pszObjet, error, pool);
  ASSERT_NE(pObjet, nullptr);
  const uint8_t* pA = JsonFirstChild(pObjet);
  EXPECT_EQ(pA, pObjet + 17 + 12);
  EXPECT_EQ(JsonNext(pA), pA + 10 + 12);
  EXPECT_EQ(JsonMemberKey(JsonNext(pA), n), pszObjet + 8);
  EXPECT_EQ(n, 2u);
  EXPECT_EQ(JsonNext(JsonNext(pA)), nullptr);
}

TEST(JsonReader, LargeTreesSpanManyBlocks) {
  std::string text = "[";
  for (int i = 0; i < 5000; ++i) text += (i ? ",{\"k\":" : "{\"k\":") + std::to_string(i * 1000) + ",\"s\":\"v\"}";
  text += "]";
  CPoolBlocs pool;
  JsonSyntaxError error;
  const uint8_t* pRacine = pAnalyseJSON(text.c_str(), error, pool);
  ASSERT_NE(pRacine, nullptr);
  EXPECT_EQ(JsonArrayCount(pRacine), 5000u);
  int i = 0;
  for (const uint8_t* p = JsonFirstChild(pRacine); p != nullptr; p = JsonNext(p), ++i) {
    const uint8_t* pK = pMembreJSON(p, "k");
    ASSERT_NE(pK, nullptr);
    EXPECT_EQ(Render(pK), std::to_string(i * 1000));
  }
  EXPECT_EQ(i, 5000);
}

TEST(JsonReader, MembersAreFoundByDecodedName) {
  CPoolBlocs pool;
  JsonSyntaxError error;
  const uint8_t* pObjet =
      pAnalyseJSON(R"({"a":1,"a":2,"\u0061b":3,"\u00e9\ud83d\ude00":4,"x\/y":5,"":6})", error, pool);
  ASSERT_NE(pObjet, nullptr);
  EXPECT_EQ(pMembreJSON(pObjet, "a"), JsonFirstChild(pObjet));
  EXPECT_EQ(Render(pMembreJSON(pObjet, "ab")), "3");
  EXPECT_EQ(Render(pMembreJSON(pObjet, "\xC3\xA9\xF0\x9F\x98\x80")), "4");
  EXPECT_EQ(Render(pMembreJSON(pObjet, "x/y")), "5");
  EXPECT_EQ(Render(pMembreJSON(pObjet, "")), "6");
  EXPECT_EQ(pMembreJSON(pObjet, "b"), nullptr);
  EXPECT_EQ(pMembreJSON(pObjet, "abc"), nullptr);
  EXPECT_EQ(pMembreJSON(pAnalyseJSON("{}", error, pool), "a"), nullptr);
}

TEST(JsonStrings, DecodeAndCompareEscapedSlices) {
  const struct {
    std::string slice;
    std::wstring decoded;
  } cases[] = {
      {R"(\"\'\/\\\b\f\n\r\t)", L"\"'/\\\b\f\n\r\t"},
      {R"(\ud83d\ude00)", L"\U0001F600"},
      {"\xF0\x9F\x98\x80", L"\U0001F600"},
      {R"(\ude00x)", std::wstring{wchar_t{0xDE00}, L'x'}},
      {R"(\ud83dx)", std::wstring{wchar_t{0xD83D}, L'x'}},
      {"\xC3\xA9t\xC3\xA9", L"\u00E9t\u00E9"},
      {"\x80\x61", L"?a"},
      {"a\xE2\x82", L"a?"},
      {"a\\u00", L"a?"},
      {"a\\", L"a?"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Decode(c.slice.data(), static_cast<uint32_t>(c.slice.size())), c.decoded) << c.slice;
  }

  const struct {
    const char* slice;
    const char* name;
    bool equal;
  } comparisons[] = {
      {"", "", true},
      {"", "a", false},
      {"a", "", false},
      {"ab", "a", false},
      {"a", "ab", false},
      {R"(\u0061)", "a", true},
      {R"(\/)", "/", true},
      {R"(a\)", "a", false},
      {R"(\u00e9)", "\xC3\xA9", true},
      {R"(\u00e9)", "\xC3", false},
      {R"(\ud83d\ude00)", "\xF0\x9F\x98\x80", true},
      {"\xC3\xA9", "\xC3\xA9", true},
      {R"(\n)", "\n", true},
      {R"(\u0000)", "", false},
  };
  for (const auto& c : comparisons) {
    EXPECT_EQ(bEgalNomJSON(c.slice, static_cast<uint32_t>(strlen(c.slice)), c.name), c.equal)
        << c.slice << " / " << c.name;
  }

  EXPECT_EQ(nLitHexa4("00aF"), 0xAFu);
  EXPECT_EQ(nLitHexa4("12g4"), 0x1204u);
}

TEST(JsonReader, ErrorsCarryTheirMessageNumbers) {
  const std::pair<const char*, uint32_t> cases[] = {
      {"", 9802},         {"1 2", 9803},      {"x", 9804},        {R"("\ud800")", 9805}, {R"("\q")", 9806},
      {"\"", 9807},       {"\"\xBF\"", 9808}, {"\"\x01\"", 9823}, {R"({"a":1])", 9809},  {"{,}", 9810},
      {R"({"a"})", 9811}, {"[1}", 9812},      {"1.x", 9813},      {"1ex", 9814},         {R"("\u")", 9815},
      {"1e400", 9816},    {"00", 9822},
  };
  for (const auto& [text, message] : cases) {
    CPoolBlocs pool;
    JsonSyntaxError error;
    EXPECT_EQ(pAnalyseJSON(text, error, pool), nullptr) << text;
    EXPECT_EQ(error.nMessage, message) << text;
  }
  JsonSyntaxError error;
  SignaleErreurJSON(error, 19, 4, 7);
  EXPECT_EQ(error.nMessage, 0u);
  EXPECT_EQ(error.nLine, 4u);
  EXPECT_EQ(error.nColumn, 7u);
}
