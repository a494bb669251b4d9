// What an expression node asks of the statement that owns it: the error
// collection of the resolution, the type hint that passes the left side's
// type to the right side of a comparison, and a few statement answers.
#pragma once

#include <cstdint>

class CGestionErreur;

// The type hint: the item type expected for the next operand and four
// words of detail.
struct stINDICETYPE {
  uint32_t anMots[5];
  void Vide() {
    for (uint32_t& n : anMots) n = 0;
  }
};

class ICommandeForOp {
 public:
  // Null when the statement collects no errors.
  virtual CGestionErreur* vpclGetErreurs() = 0;
  virtual stINDICETYPE& vGetIndiceType() = 0;
  // A lenient statement may be resolved without full type information.
  virtual bool vbPermissive() = 0;
  // True when wide texts are written without their L prefix.
  virtual bool vbSansPrefixeLarge() = 0;
  // The user name of the statement's connection, null when none.
  virtual const wchar_t* vpszGetUtilisateur() = 0;

 protected:
  ~ICommandeForOp() = default;
};
