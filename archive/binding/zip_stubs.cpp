#include "archive/binding/zip_stubs.h"

#include "archive/binding/composante_zip.h"
#include "base/component/component_definition.h"
#include "base/component/component_library.h"
#include "base/component/component_records.h"
#include "base/component/vm_interfaces.h"
#include "base/error/xerror.h"

namespace {

constexpr uint32_t kTypeBooleen = 1;
constexpr uint32_t kTypeEntier = 8;
constexpr uint32_t kTypeEntier64 = 9;
constexpr uint32_t kTypeTampon = 28;
constexpr uint32_t kErreurIndisponible = 420105;
constexpr uint32_t kErreurCopieArchive = 420157;

void* g_ahTypes[3] = {};

void SignaleIndisponible(CXError* pclErreur) {
  if (pclErreur != nullptr) pclErreur->nSetErreur(&gstInfoModule, kErreurIndisponible);
}

}  // namespace

void PousseEntier(stCONTEXTEAPPEL* pstContexte, int32_t n) { StockeResultat(pstContexte, &n, kTypeEntier); }
void PousseEntier64(stCONTEXTEAPPEL* pstContexte, int64_t n) { StockeResultat(pstContexte, &n, kTypeEntier64); }

void PousseBooleen(stCONTEXTEAPPEL* pstContexte, bool b) {
  const int32_t n = b ? 1 : 0;
  StockeResultat(pstContexte, &n, kTypeBooleen);
}

void PousseTexte(stCONTEXTEAPPEL* pstContexte, const CXYString<wchar_t>& s) {
  const wchar_t* pszTexte = s.pGetTexte();
  StockeResultat(pstContexte, &pszTexte, kTypeCodeChaine);
}

void PousseValeur(stCONTEXTEAPPEL* pstContexte, const stVALEURZIP& st) {
  if (!st.bTampon) {
    PousseEntier(pstContexte, st.nCode);
    return;
  }
  const char* pTampon = st.sTampon.pGetTexte();
  StockeResultat(pstContexte, &pTampon, kTypeTampon);
}

int64_t nStubMethodeZip(void*, void**, stCONTEXTEAPPEL*, CXError* pclErreur) {
  SignaleIndisponible(pclErreur);
  return 0;
}

int64_t nLitProprieteZip(void*, stCONTEXTEAPPEL*, CXError* pclErreur) {
  SignaleIndisponible(pclErreur);
  return 0;
}

int64_t nEcritProprieteZip(void*, const void*, stCONTEXTEAPPEL*, CXError* pclErreur) {
  SignaleIndisponible(pclErreur);
  return 0;
}

void* pAccedeCollectionZip(void*) { return nullptr; }
void* pCreeObjetZip() { return nullptr; }

bool bCopieArchiveZip(void*, const void*, CXError* pclErreur) {
  if (pclErreur != nullptr) pclErreur->nSetErreur(&gstInfoModule, kErreurCopieArchive);
  return false;
}

bool bCopieObjetZip(void*, const void*, CXError* pclErreur) {
  SignaleIndisponible(pclErreur);
  return false;
}

void** ppStockeType0(void* hType) {
  g_ahTypes[0] = hType;
  return &g_ahTypes[0];
}

void** ppStockeType1(void* hType) {
  g_ahTypes[1] = hType;
  return &g_ahTypes[1];
}

void** ppStockeType2(void* hType) {
  g_ahTypes[2] = hType;
  return &g_ahTypes[2];
}

int64_t nZeroZip() { return 0; }
void VideObjetZip(void*) {}
