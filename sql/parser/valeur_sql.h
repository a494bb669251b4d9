// The value that the SQL grammar's symbols carry. Fields are separate (not a
// union) so that a rule taking its first symbol's value by default never
// reads a token's integer as a node.
#pragma once

#include <cstdint>

class COpExpression;

struct stVALEURSQL {
  int64_t n;            // integers, token codes, flags; number kinds 0 and 1
  double r;             // number kind 2
  const wchar_t* psz;   // texts: names, strings, number texts of kind 3
  const wchar_t* psz2;  // the table part of a qualified column name
  void* p;              // auxiliary objects of the parser (literals, lists)
  COpExpression* pOp;   // expression nodes
  uint8_t nGenre;       // number kind: 0 int32, 1 int64, 2 double, 3 decimal
};
