// The description of a semantic (vector) index of a table, reduced for now
// to what identifies it: its name (none until given) and its 16-byte
// identifier. Built by one thread, then only read.
#pragma once

#include <cstdint>

#include "base/string/xystring.h"

class CIndexSemanticDesc {
 public:
  // Brings a new description to its empty state: no name, identifier zero.
  void Initialise();

  CXYString<wchar_t> sNom;
  uint8_t abIdentifiant[16] = {};
};
