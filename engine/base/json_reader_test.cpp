#include "engine/base/json_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/base/pool_blocs.h"

namespace {

namespace fs = std::filesystem;

const fs::path kCorpus = fs::path(ZV_SOURCE_DIR) / ".." / "shared" / "testdata" / "json" / "test_parsing";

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
  ASSERT_TRUE(fs::is_directory(kCorpus)) << "conformance corpus missing: " << kCorpus;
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
    {"object_long_strings", R"({"x":[{"id":"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"}],"id":"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"})"},
    {"object_simple", R"({"a":[]})"},
    {"object_string_unicode", R"({"title":"\u{41F}\u{43E}\u{43B}\u{442}\u{43E}\u{440}\u{430} \u{417}\u{435}\u{43C}\u{43B}\u{435}\u{43A}\u{43E}\u{43F}\u{430}"})"},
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
  ASSERT_TRUE(fs::is_directory(kCorpus)) << "conformance corpus missing: " << kCorpus;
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
  ASSERT_TRUE(fs::is_directory(kCorpus)) << "conformance corpus missing: " << kCorpus;
  const auto files = CorpusFiles('i');
  ASSERT_GT(files.size(), 20u);
  for (const auto& path : files) Parse(ReadFile(path));
}
