// Item types (the database's column types, codes 0 to 64) as the SQL
// component sees them: the item-type map with one information record per
// type, and the mappings between item types, value types of the language
// and the SQL type codes of data definitions.
//
// The map is built by the component's first initialisation and freed by its
// last termination; it is read-only in between, so any thread may read it.
#pragma once

#include <cstdint>

// The information record of one item type.
struct stINFOTYPERUBRIQUE {
  int32_t nType;          // item type code
  uint32_t nTaille;       // fixed storage size in bytes, 0 when variable
  int32_t nChiffres;      // digits of the integer part, 0 when not a number
  int32_t nDecimales;     // digits after the decimal point
  uint32_t nDrapeaux;     // kTypeNumerique, kTypeTexte...
  const wchar_t* pszNom;  // name written back as SQL, null when none
  uint16_t nTypeValeur;   // value type of the language
};

inline constexpr uint32_t kTypeNumerique = 0x1;
inline constexpr uint32_t kTypeTexte = 0x2;
inline constexpr uint32_t kTypeLongueurVariable = 0x4;

// The map from item type to its record. Lookups of a type the map lacks
// answer false.
class CMapTypeRubrique {
 public:
  CMapTypeRubrique();
  bool bInfo(int32_t nType, stINFOTYPERUBRIQUE& st) const;
  int32_t nGetNombre() const { return m_nNombre; }

 private:
  static constexpr int32_t kNbTypes = 65;
  const stINFOTYPERUBRIQUE* m_apInfos[kNbTypes] = {};
  int32_t m_nNombre = 0;
};

// The component-wide map: created by CreeMapTypeRubrique (a second call
// keeps the first map), destroyed by LibereMapTypeRubrique whatever it
// holds. Null outside.
void CreeMapTypeRubrique();
void LibereMapTypeRubrique();
const CMapTypeRubrique* pclGetMapTypeRubrique();
// The record of an item type from the component's map; false when the type
// is unknown or the map is not built.
bool bInfoTypeRubrique(int32_t nType, stINFOTYPERUBRIQUE& st);

// Item type of a value type of the language.
int32_t nTypeRubriqueDeTypeAny(uint16_t nTypeValeur);
// Value type of an item type (0 when it has none).
uint16_t nTypeValeurDeTypeRubrique(int32_t nType);
// The name an item type is written back with, or "" when it has none.
const wchar_t* pszNomTypeRubrique(int32_t nType);
// Longest text form of a value of the item type, -1 for variable lengths.
int32_t nLongueurTexteType(int32_t nType);
// Engine item type of an SQL type code of a data definition; -1 above 54.
int32_t nTypeRubriqueDeCodeSql(int32_t nCodeSql);
