// The twelve spatial language types that the language binding keeps when it
// registers them with the virtual machine, by geometry kind 0 to 11: the
// geographic point, line string, polygon, multipoint, multi line string and
// multipolygon, then the planar ones in the same order.
//
// Written by the binding while the virtual machine resolves the types (on
// its thread, before any language code runs), only read afterwards.
#pragma once

#include <cstdint>

class ITypeLangageVM;

inline constexpr int32_t kNbTypesSpatiaux = 12;

struct stTYPESPATIAL {
  ITypeLangageVM* pType;  // null until registered
  const wchar_t* pszNom;  // the language type's name, static text
};

void EnregistreTypeSpatial(int32_t nGenre, ITypeLangageVM* pType, const wchar_t* pszNom);
// The registered type of a kind; {null, null} for a kind outside 0 to 11 or
// not registered.
stTYPESPATIAL stGetTypeSpatial(int32_t nGenre);
