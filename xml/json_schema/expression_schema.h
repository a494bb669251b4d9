// Regular expressions of schemas ("pattern", "patternProperties", the
// "regex" format): ECMA-262 syntax run by ICU's matcher over the UTF-8 text
// in place. ICU keeps its backtracking state on the heap, so long inputs
// cannot exhaust the thread's stack.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace zvschema {

class CExpressionSchema {
 public:
  // Null with a message when the expression does not compile.
  static std::unique_ptr<CExpressionSchema> pCompile(std::string_view expression, std::string& erreur);
  ~CExpressionSchema();
  CExpressionSchema(const CExpressionSchema&) = delete;
  CExpressionSchema& operator=(const CExpressionSchema&) = delete;

  // Whether the expression matches somewhere in the text; an evaluation the
  // matcher gives up on (its memory limit) sets bEchec.
  bool bTrouve(std::string_view texte, bool& bEchec) const;

 private:
  struct CEtat;
  explicit CExpressionSchema(std::unique_ptr<CEtat> pEtat);
  std::unique_ptr<CEtat> m_pEtat;
};

}  // namespace zvschema
