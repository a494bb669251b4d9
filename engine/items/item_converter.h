// The converter object of the items of storage kinds 23 and 24: it turns a
// language value into what such an item stores. One converter serves every
// item description that names it, from any thread: its operations do not
// change it.
#pragma once

#include <cstdint>

class CAny;
class CXError;

class IConvertisseurRubrique {
 public:
  virtual ~IConvertisseurRubrique() = default;
  // Writes the stored form of the value into the nTaille bytes at
  // pDestination: a 32-bit or 64-bit number, or the item's bytes. Answers
  // false, with clErreur filled, when the value cannot be stored; the value
  // is then left as it was (messages name its type).
  virtual bool vbConvertit(CAny& clValeur, void* pDestination, uint32_t nTaille, CXError& clErreur) const = 0;
  // The converter's name, shown after the item's type name in messages.
  virtual const wchar_t* vpszGetNom() const = 0;
};
