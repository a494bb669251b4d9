#include "xml/dom/types_xml.h"

namespace {
void* g_ahTypes[kNbTypesXML] = {};
}  // namespace

void** ppStockeTypeXML(int32_t nType, void* hType) {
  if (nType < 0 || nType >= kNbTypesXML) return nullptr;
  g_ahTypes[nType] = hType;
  return &g_ahTypes[nType];
}

ITypeLangageVM* pclGetTypeXML(int32_t nType) {
  return nType >= 0 && nType < kNbTypesXML ? static_cast<ITypeLangageVM*>(g_ahTypes[nType]) : nullptr;
}
