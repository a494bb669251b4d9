// Fuzz entry of the SQL scanner, parser and writer: arbitrary bytes read as
// a request text are parsed (statements, a condition or an expression); a
// tree that was built is written back and the writing parsed again. Nothing
// may crash, leak or read outside the text; lexical and building errors end
// as the component's error.
#include <cstddef>
#include <cstdint>
#include <new>
#include <string>

#include "base/text/utf.h"
#include "sql/errors/gestion_erreur.h"
#include "sql/expr/op_expression.h"
#include "sql/expr/texte_sql.h"
#include "sql/parser/parser_sql.h"

namespace {

// The tree a text parses into, written back; empty when nothing was built.
std::wstring sAnalyseEtEcrit(const std::wstring& s, int32_t nForme) {
  CSqlErreur e(nForme == 0 ? 0 : CSqlErreur::kStricte);
  CParserSql cl(s.c_str(), nForme == 0, 2, false, e, nForme, 0);
  try {
    if (cl.vnAnalyse() != 0) return {};
  } catch (const _CXErrorModule28&) {
    return {};
  }
  COpExpression* p = cl.pclGetExpressionEvaluable() != nullptr ? cl.pclGetExpressionEvaluable()
                                                               : cl.pclGetExpressionFiltre();
  if (p == nullptr) return {};
  CTexteSql t;
  p->vbEcritSQL(t, 0, 0, nullptr);
  return t.pszGet();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pDonnees, size_t nTaille) {
  const std::string sOctets(reinterpret_cast<const char*>(pDonnees), nTaille);
  const int32_t n = nTailleUTF32DepuisUTF8(sOctets.c_str(), static_cast<int32_t>(sOctets.size()));
  std::wstring s(static_cast<size_t>(n > 0 ? n : 0), L'\0');
  if (n > 0) nUTF8VersUTF32(s.data(), n, sOctets.c_str(), static_cast<int32_t>(sOctets.size()));
  s = s.c_str();  // the text ends at its first zero, as a caller's text does
  for (int32_t nForme : {0, 1}) {
    const std::wstring sEcrit = sAnalyseEtEcrit(s, nForme);
    if (!sEcrit.empty()) sAnalyseEtEcrit(sEcrit, nForme);
  }
  return 0;
}
