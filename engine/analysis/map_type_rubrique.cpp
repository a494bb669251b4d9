#include "engine/analysis/map_type_rubrique.h"

namespace {

CMapTypeRubrique* g_pclMap = nullptr;

}  // namespace

void CreeMapTypeRubrique() {
  if (g_pclMap == nullptr) g_pclMap = new CMapTypeRubrique;
}

void DetruitMapTypeRubrique() {
  delete g_pclMap;
  g_pclMap = nullptr;
}

CMapTypeRubrique* pclGetMapTypeRubrique() { return g_pclMap; }
