// The language's DSV-format object: the seven delimiters with which a
// geometry is written in DSV form, each an 8-bit text. An object is used by
// one thread at a time; only its reference count changes atomically.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/object/objet_composante.h"
#include "base/string/xystring.h"

class CDsvFormatRIDO : public CObjetComposante {
 public:
  // Coordinate separator, point start, point end, point separator, list
  // start, list end, list separator.
  static constexpr size_t kNombreSeparateurs = 7;

  // The defaults: ", ", "(", ")", ", ", "(", ")", ", ". Throws
  // std::bad_alloc without memory.
  CDsvFormatRIDO();

  int32_t vnGetClasse() override;
  void* vpGetObjet() override { return this; }
  // Null until the engine registers the language type of the format.
  ITypeLangageVM* vpGetTypeLangage() override { return nullptr; }
  // The delimiters are copied by the language type's copy hook, not here.
  void vCopie(stCONTEXTECREATION*, void*, IObjetComposante*) override {}
  const CXYString<char>& sGetSeparateur(size_t i) const { return m_asSeparateurs[i]; }

 private:
  CXYString<char> m_asSeparateurs[kNombreSeparateurs];
};

// The language's factory of DSV-format objects: a new object with the
// defaults, holding its caller's reference.
CDsvFormatRIDO* pclCreeFormatDsv();
