#include "sql/types/type_rubrique.h"

#include <new>

namespace {

constexpr uint32_t N = kTypeNumerique;
constexpr uint32_t T = kTypeTexte;
constexpr uint32_t V = kTypeLongueurVariable;

// Every item type the engine knows; 1, 15, 16, 18-22, 31-33 and 49's
// neighbours without records are absent on purpose.
constexpr stINFOTYPERUBRIQUE kaInfos[] = {
    {2, 0, 0, 0, T | V, L"VARCHAR", 19},
    {3, 2, 5, 0, N, L"SMALLINT", 7},
    {4, 1, 3, 0, N, L"TINYINT", 6},
    {5, 4, 10, 0, N, L"INTEGER", 8},
    {6, 4, 32, 6, N, L"FLOAT", 11},
    {7, 8, 32, 6, N, L"DOUBLE PRECISION", 12},
    {8, 2, 5, 0, N, nullptr, 3},
    {9, 2, 5, 0, N, L"SMALLINT UNSIGNED", 3},
    {10, 6, 15, 0, N, nullptr, 9},
    {11, 4, 0, 0, 0, L"TIME", 129},
    {12, 1, 0, 0, T, L"CHARACTER", 17},
    {13, 8, 30, 2, N, nullptr, 12},
    {14, 8, 0, 0, 0, L"DATE", 128},
    {17, 10, 23, 6, N, L"MONEY", 10},
    {23, 0, 0, 0, V, nullptr, 28},
    {24, 8, 20, 0, N, nullptr, 9},
    {25, 8, 20, 0, N, L"BIGINT", 9},
    {26, 4, 10, 0, N, L"INTEGER UNSIGNED", 4},
    {27, 8, 20, 0, N, L"BIGINT UNSIGNED", 5},
    {28, 0, 0, 0, V, L"VARBINARY", 28},
    {29, 0, 0, 0, T | V, L"TEXT", 19},
    {30, 0, 0, 0, V, L"BLOB", 28},
    {34, 8, 0, 0, 0, L"DATETIME", 26},
    {35, 8, 0, 0, 0, nullptr, 27},
    {36, 1, 3, 0, N, L"TINYINT UNSIGNED", 2},
    {37, 1, 0, 0, 0, L"BOOLEAN", 1},
    {38, 4, 10, 0, N, nullptr, 8},
    {39, 0, 0, 0, T | V, L"NVARCHAR", 16},
    {40, 0, 0, 0, T | V, L"NTEXT", 16},
    {41, 16, 38, 0, N, L"NUMBER", 13},
    {42, 4, 0, 0, 0, nullptr, 135},
    {43, 8, 0, 0, 0, nullptr, 136},
    {44, 16, 0, 0, 0, L"UUID", 154},
    {45, 32, 0, 0, 0, L"UUID256", 155},
    {46, 16, 0, 0, 0, L"UUID AUTOGENERATE", 154},
    {47, 32, 0, 0, 0, L"UUID256 AUTOGENERATE", 155},
    {48, 0, 0, 0, T | V, L"JSON", 16},
    {49, 0, 0, 0, V, L"SECUREPASSWORD", 160},
    {50, 0, 0, 0, V, L"POINT", 111},
    {51, 0, 0, 0, V, L"POINT", 111},
    {52, 0, 0, 0, V, L"LINESTRING", 111},
    {53, 0, 0, 0, V, L"LINESTRING", 111},
    {54, 0, 0, 0, V, L"POLYGON", 111},
    {55, 0, 0, 0, V, L"POLYGON", 111},
    {56, 0, 0, 0, V, L"MULTIPOINT", 111},
    {57, 0, 0, 0, V, L"MULTIPOINT", 111},
    {58, 0, 0, 0, V, L"MULTILINESTRING", 111},
    {59, 0, 0, 0, V, L"MULTILINESTRING", 111},
    {60, 0, 0, 0, V, L"MULTIPOLYGON", 111},
    {61, 0, 0, 0, V, L"MULTIPOLYGON", 111},
    {62, 0, 0, 0, V, L"SHAPE", 111},
    {63, 0, 0, 0, V, L"VECTOR", 111},
    {64, 0, 0, 0, V, L"COLLECTION VECTOR", 111},
};

CMapTypeRubrique* g_pclMap = nullptr;

const stINFOTYPERUBRIQUE* pstInfo(int32_t nType) {
  for (const stINFOTYPERUBRIQUE& st : kaInfos) {
    if (st.nType == nType) return &st;
  }
  return nullptr;
}

}  // namespace

CMapTypeRubrique::CMapTypeRubrique() {
  for (const stINFOTYPERUBRIQUE& st : kaInfos) {
    m_apInfos[st.nType] = &st;
    ++m_nNombre;
  }
}

bool CMapTypeRubrique::bInfo(int32_t nType, stINFOTYPERUBRIQUE& st) const {
  if (nType < 0 || nType >= kNbTypes || m_apInfos[nType] == nullptr) return false;
  st = *m_apInfos[nType];
  return true;
}

void CreeMapTypeRubrique() {
  if (g_pclMap == nullptr) g_pclMap = new CMapTypeRubrique;
}

void LibereMapTypeRubrique() {
  delete g_pclMap;
  g_pclMap = nullptr;
}

const CMapTypeRubrique* pclGetMapTypeRubrique() { return g_pclMap; }

bool bInfoTypeRubrique(int32_t nType, stINFOTYPERUBRIQUE& st) {
  return g_pclMap != nullptr && g_pclMap->bInfo(nType, st);
}

int32_t nTypeRubriqueDeTypeAny(uint16_t nTypeValeur) {
  switch (nTypeValeur & 0xFF) {
    case 0: return 0;
    case 1: return 37;
    case 2: return 36;
    case 3: return 9;
    case 4: return 26;
    case 5: return 27;
    case 6: return 4;
    case 7: return 3;
    case 9: return 25;
    case 10: return 17;
    case 11: return 6;
    case 12: return 7;
    case 13: return 41;
    case 16: case 75: case 76: case 77: case 78: case 79: case 110: return 39;
    case 17: return 12;
    case 18: case 19: case 21: case 22: case 23: return 2;
    case 24: case 128: return 14;
    case 25: case 129: return 11;
    case 26: return 34;
    case 27: return 35;
    case 28: return 28;
    case 29: return 30;
    case 135: return 42;
    case 136: return 43;
    case 154: return 44;
    case 155: return 45;
    case 160: return 49;
    default: return 5;
  }
}

uint16_t nTypeValeurDeTypeRubrique(int32_t nType) {
  const stINFOTYPERUBRIQUE* p = pstInfo(nType);
  return p != nullptr ? p->nTypeValeur : 0;
}

const wchar_t* pszNomTypeRubrique(int32_t nType) {
  const stINFOTYPERUBRIQUE* p = pstInfo(nType);
  return p != nullptr && p->pszNom != nullptr ? p->pszNom : L"";
}

int32_t nLongueurTexteType(int32_t nType) {
  switch (nType) {
    case 3: return 6;
    case 4: return 4;
    case 5: return 11;
    case 6: return 40;
    case 7: return 50;
    case 8: case 9: return 5;
    case 10: return 6;
    case 11: return 9;
    case 12: return 1;
    case 13: return 50;
    case 14: return 8;
    case 17: return 26;
    case 24: case 25: case 27: return 20;
    case 26: return 10;
    case 33: return 10;
    case 34: return 17;
    case 35: return 20;
    case 36: return 3;
    case 37: return 1;
    case 38: return 10;
    case 41: return 18;
    case 44: case 46: return 36;
    case 45: case 47: return 64;
    default: return -1;
  }
}

int32_t nTypeRubriqueDeCodeSql(int32_t nCodeSql) {
  static constexpr int8_t kaTypes[] = {0,  24, 2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 36, 13, 14, 29, 16, 17, 30,
                                       25, 27, 23, 26, 28, 34, 35, 12, 37, 38, 39, 40, 41, 42, 43, 44, 46, 45, 47,
                                       48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64};
  if (nCodeSql < 0 || nCodeSql >= static_cast<int32_t>(sizeof kaTypes)) return -1;
  return kaTypes[nCodeSql];
}
