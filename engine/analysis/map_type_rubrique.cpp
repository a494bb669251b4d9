#include "engine/analysis/map_type_rubrique.h"

#include <iterator>

namespace {

CMapTypeRubrique* g_pclMap = nullptr;

// One entry per item type with one: size, digits, decimals, name message,
// flags, language value type, item type. The twelve geometry kinds share
// their row but for the name.
constexpr CInfoType kastTypes[] = {
    {50, 0, 0, 28097, 0x2041, 18, 2},     {2, 4, 0, 28107, 0x4, 7, 3},         {1, 2, 0, 28050, 0x4, 6, 4},
    {4, 9, 0, 28051, 0x4, 8, 5},          {4, 5, 2, 28073, 0x2, 11, 6},        {8, 13, 2, 28074, 0x2, 12, 7},
    {2, 5, 0, 28047, 0x304, 3, 8},        {2, 4, 0, 28099, 0x1004, 3, 9},      {6, 0, 0, 28045, 0x1, 23, 10},
    {4, 0, 0, 28049, 0x41, 129, 11},      {1, 0, 0, 28109, 0x1, 17, 12},       {8, 10, 2, 28075, 0x2, 12, 13},
    {8, 0, 0, 28046, 0x1, 128, 14},       {4, 0, 0, 28108, 0x308, 19, 15},     {4, 0, 0, 28057, 0x308, 29, 16},
    {10, 17, 6, 28065, 0x802, 10, 17},    {4, 0, 0, 28058, 0x310, 29, 18},     {260, 0, 0, 28054, 0x2241, 23, 23},
    {8, 19, 0, 28053, 0x684, 9, 24},      {8, 19, 0, 28052, 0x4, 9, 25},       {4, 9, 0, 28100, 0x1004, 4, 26},
    {8, 19, 0, 28101, 0x1004, 5, 27},     {50, 0, 0, 28043, 0x2060, 28, 28},   {8, 0, 0, 28064, 0x208, 19, 29},
    {8, 0, 0, 28059, 0x310, 29, 30},      {4, 10, 0, 28048, 0x304, 8, 33},     {8, 0, 0, 28105, 0x84, 26, 34},
    {8, 0, 0, 28106, 0x84, 27, 35},       {1, 2, 0, 28098, 0x1004, 2, 36},     {1, 1, 0, 28110, 0x4, 1, 37},
    {4, 9, 0, 28404, 0x684, 8, 38},       {50, 0, 0, 25564, 0x6041, 110, 39},  {8, 0, 0, 25549, 0x4208, 16, 40},
    {16, 32, 6, 25550, 0x2, 13, 41},      {4, 0, 0, 25909, 0x8000, 135, 42},   {4, 0, 0, 25910, 0x8040, 136, 43},
    {16, 0, 0, 25972, 0x10000, 154, 44},  {32, 0, 0, 25973, 0x10000, 155, 45}, {16, 0, 0, 25974, 0x10600, 154, 46},
    {32, 0, 0, 25975, 0x10600, 155, 47},  {8, 0, 0, 25979, 0x200, 19, 48},     {68, 0, 0, 26016, 0x340, 160, 49},
    {8, 0, 0, 26035, 0x20200, 111, 50},   {8, 0, 0, 26036, 0x20200, 111, 51},  {8, 0, 0, 26037, 0x20200, 111, 52},
    {8, 0, 0, 26038, 0x20200, 111, 53},   {8, 0, 0, 26039, 0x20200, 111, 54},  {8, 0, 0, 26040, 0x20200, 111, 55},
    {8, 0, 0, 26041, 0x20200, 111, 56},   {8, 0, 0, 26042, 0x20200, 111, 57},  {8, 0, 0, 26043, 0x20200, 111, 58},
    {8, 0, 0, 26044, 0x20200, 111, 59},   {8, 0, 0, 26045, 0x20200, 111, 60},  {8, 0, 0, 26046, 0x20200, 111, 61},
    {8, 0, 0, 26047, 0x20300, 111, 62},   {8, 0, 0, 26067, 0x40280, 111, 63},  {8, 0, 0, 26068, 0x40280, 111, 64},
};

}  // namespace

CMapTypeRubrique::CMapTypeRubrique() {
  for (const CInfoType& st : kastTypes) m_apclTypes[st.nTypeRubrique] = &st;
  m_bConstruite = true;
}

void CMapTypeRubrique::Cree() {
  if (g_pclMap == nullptr) g_pclMap = new CMapTypeRubrique;
}

void CMapTypeRubrique::Detruit() {
  delete g_pclMap;
  g_pclMap = nullptr;
}

bool CMapTypeRubrique::bEstCree() { return g_pclMap != nullptr && g_pclMap->m_bConstruite; }

const CInfoType* CMapTypeRubrique::pclGet(int32_t nTypeRubrique) const {
  return nTypeRubrique >= 0 && nTypeRubrique < kNbTypes ? m_apclTypes[nTypeRubrique] : nullptr;
}

CMapTypeRubrique* pclGetMapTypeRubrique() { return g_pclMap; }

bool bGetInfoType(int32_t nTypeRubrique, CInfoType& stInfo) {
  const CInfoType* pcl = g_pclMap != nullptr ? g_pclMap->pclGet(nTypeRubrique) : nullptr;
  stInfo = pcl != nullptr ? *pcl : CInfoType{};
  return pcl != nullptr;
}
