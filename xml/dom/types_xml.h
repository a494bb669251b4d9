// Type handles of the component's language types, kept when the virtual
// machine hands them to the types' descriptors; the objects answer them as
// their language type.
#pragma once

#include <cstdint>

class ITypeLangageVM;

// Positions of the types in the description's type table.
inline constexpr int32_t kTypeDocumentXML = 10;
inline constexpr int32_t kTypeNoeudXML = 11;
inline constexpr int32_t kTypeAttributXML = 12;
inline constexpr int32_t kTypeNamespaceXML = 13;
inline constexpr int32_t kTypeResultatXPath = 23;
inline constexpr int32_t kNbTypesXML = 32;

// Stores the handle of type n and answers where it is kept.
void** ppStockeTypeXML(int32_t nType, void* hType);
ITypeLangageVM* pclGetTypeXML(int32_t nType);
