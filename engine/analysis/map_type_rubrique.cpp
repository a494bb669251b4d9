#include "engine/analysis/map_type_rubrique.h"

namespace {

CMapTypeRubrique* g_pclMap = nullptr;

}  // namespace

void CMapTypeRubrique::Cree() {
  if (g_pclMap == nullptr) g_pclMap = new CMapTypeRubrique;
}

void CMapTypeRubrique::Detruit() {
  delete g_pclMap;
  g_pclMap = nullptr;
}

CMapTypeRubrique* pclGetMapTypeRubrique() { return g_pclMap; }
