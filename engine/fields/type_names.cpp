#include "engine/fields/type_names.h"

#include "engine/fields/item.h"
#include "engine/fields/item_converter.h"

namespace {

struct stNOMTYPE {
  uint8_t nCode;
  const wchar_t* pszNom;
};

constexpr stNOMTYPE kastNoms[] = {
    {1, L"boolean"},
    {2, L"unsigned 1-byte integer"},
    {3, L"unsigned 2-byte integer"},
    {4, L"unsigned 4-byte integer"},
    {5, L"unsigned 8-byte integer"},
    {6, L"1-byte integer"},
    {7, L"2-byte integer"},
    {8, L"4-byte integer"},
    {9, L"8-byte integer"},
    {10, L"currency"},
    {11, L"4-byte real"},
    {12, L"real"},
    {13, L"numeric"},
    {14, L"system integer"},
    {15, L"8-byte integer"},
    {16, L"Unicode string"},
    {17, L"character"},
    {18, L"ANSI string"},
    {19, L"ANSI string"},
    {24, L"date"},
    {25, L"time"},
    {26, L"date-time"},
    {27, L"duration"},
    {28, L"buffer"},
    {29, L"buffer"},
    {81, L"character"},
    {110, L"Unicode string"},
    {111, L"object"},
    {128, L"date"},
    {129, L"time"},
    {148, L"Unicode string"},
    {149, L"Unicode string"},
};

}  // namespace

std::wstring sNomTypeGenerique(uint8_t nCode) {
  for (const stNOMTYPE& st : kastNoms) {
    if (st.nCode == nCode) return st.pszNom;
  }
  return L"type " + std::to_wstring(nCode);
}

std::wstring sNomTypeRubrique(const CItem& clRubrique) {
  std::wstring s = sNomTypeGenerique(static_cast<uint8_t>(clRubrique.nTypeLangage));
  if (clRubrique.pConvertisseur != nullptr) {
    s += L' ';
    s += clRubrique.pConvertisseur->vpszGetNom();
  }
  return s;
}
