#include "xml/json_schema/expression_schema.h"

#include <unicode/regex.h>
#include <unicode/utext.h>

namespace zvschema {

namespace {

// The backtracking memory one match may use.
constexpr int32_t kLimitePile = 512 * 1024 * 1024;

// ECMA-262's \d and \w are ASCII-only where ICU's are Unicode-wide.
std::string VersSyntaxeICU(std::string_view s) {
  std::string r;
  r.reserve(s.size());
  bool bClasse = false;
  for (size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '\\' && i + 1 < s.size()) {
      const char n = s[++i];
      if (n == 'd') {
        r.append(bClasse ? "0-9" : "[0-9]");
      } else if (n == 'w') {
        r.append(bClasse ? "a-zA-Z0-9_" : "[a-zA-Z0-9_]");
      } else if (n == 'D' && !bClasse) {
        r.append("[^0-9]");
      } else if (n == 'Z' || n == 'A' || n == 'z') {
        // Anchors of other dialects, errors in ECMA-262's Unicode mode.
        return {};
      } else if (n == 'W' && !bClasse) {
        r.append("[^a-zA-Z0-9_]");
      } else {
        r.push_back(c);
        r.push_back(n);
      }
      continue;
    }
    if (c == '[' && !bClasse) {
      bClasse = true;
    } else if (c == ']' && bClasse) {
      bClasse = false;
    }
    r.push_back(c);
  }
  return r;
}

}  // namespace

struct CExpressionSchema::CEtat {
  std::unique_ptr<icu::RegexPattern> pModele;
  std::unique_ptr<icu::RegexMatcher> pMatcher;
};

CExpressionSchema::CExpressionSchema(std::unique_ptr<CEtat> pEtat) : m_pEtat(std::move(pEtat)) {}
CExpressionSchema::~CExpressionSchema() = default;

std::unique_ptr<CExpressionSchema> CExpressionSchema::pCompile(std::string_view expression, std::string& erreur) {
  const std::string s = VersSyntaxeICU(expression);
  if (s.empty() && !expression.empty()) {
    erreur = "invalid regular expression \"" + std::string(expression) + "\"";
    return nullptr;
  }
  UErrorCode e = U_ZERO_ERROR;
  UParseError p{};
  auto pEtat = std::make_unique<CEtat>();
  pEtat->pModele.reset(icu::RegexPattern::compile(icu::UnicodeString::fromUTF8(s), 0, p, e));
  if (U_SUCCESS(e)) pEtat->pMatcher.reset(pEtat->pModele->matcher(e));
  if (U_FAILURE(e) || !pEtat->pMatcher) {
    erreur = "invalid regular expression \"" + std::string(expression) + "\": " + u_errorName(e);
    return nullptr;
  }
  pEtat->pMatcher->setStackLimit(kLimitePile, e);
  return std::unique_ptr<CExpressionSchema>(new CExpressionSchema(std::move(pEtat)));
}

bool CExpressionSchema::bTrouve(std::string_view texte, bool& bEchec) const {
  UErrorCode e = U_ZERO_ERROR;
  UText* pTexte = utext_openUTF8(nullptr, texte.data(), static_cast<int64_t>(texte.size()), &e);
  if (U_FAILURE(e)) {
    bEchec = true;
    return false;
  }
  icu::RegexMatcher& m = *m_pEtat->pMatcher;
  m.reset(pTexte);
  const bool b = m.find(0, e);
  // The matcher must not keep the text, which goes now.
  m.reset(icu::UnicodeString());
  utext_close(pTexte);
  if (U_FAILURE(e)) {
    bEchec = true;
    return false;
  }
  return b;
}

}  // namespace zvschema
