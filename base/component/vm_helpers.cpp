#include "base/component/vm_helpers.h"

#include <dlfcn.h>

#include <cstring>

const char* const kapszHelpersCalcul[kNbHelpersCalcul] = {
    "bCanCompareEx",        "wAjouteEx",           "wSoustraitEx",          "wMultiplieEx",
    "wDiviseEx",            "wModuloEx",           "nComparaisonEx",        "nEgaliteEx",
    "nSuperieurEx",         "nInferieurEx",        "nPresqueEgalEx",        "nSoupleEgalEx",
    "nCommenceParEx",       "nCommenceParSoupleEx", "nCommenceParTresSoupleEx", "nContientEx",
    "nContientSoupleEx",    "nContientTresSoupleEx", "nTermineParEx",       "nTermineParSoupleEx",
    "nTermineParTresSoupleEx", "nETLogiqueEx",     "nOULogiqueEx",          "nNONLogiqueEx",
    "nNegationEx",          "nAdditionEx",         "nSoustractionEx",       "nMultiplicationEx",
    "nDivisionEx",          "nModuloEx"};

namespace {

stHELPERSVM g_stHelpers{};
void* g_hLibrairieVM = nullptr;

// The virtual machine accepts a >= 2 and b <= 2 only.
bool bVersionsAcceptees(int32_t a, int32_t b) { return a >= 2 && b <= 2; }

void* pCalcul(const char* pszNom) {
  for (int i = 0; i < kNbHelpersCalcul; ++i) {
    if (std::strcmp(kapszHelpersCalcul[i], pszNom) == 0) return g_stHelpers.apCalcul[i];
  }
  return nullptr;
}

}  // namespace

const stHELPERSVM& stGetHelpersVM() { return g_stHelpers; }
void* hGetLibrairieVMConversions() { return g_hLibrairieVM; }

pfnOPERATION pfnGetOperation(const char* pszNom) { return reinterpret_cast<pfnOPERATION>(pCalcul(pszNom)); }
pfnTEST pfnGetTest(const char* pszNom) { return reinterpret_cast<pfnTEST>(pCalcul(pszNom)); }

namespace zvcomposante {

int64_t bLieConversions(void* hLibrairieVM, int32_t a, int32_t b) {
  if (!bVersionsAcceptees(a, b)) return 0;
  g_hLibrairieVM = hLibrairieVM;
  // Each pointer is set as soon as its name is found; the first missing
  // name ends the binding.
  void* p = dlsym(hLibrairieVM, "nConversionDepassementExt");
  if (p == nullptr) return 0;
  g_stHelpers.pfnConversion = reinterpret_cast<pfnCONVERSION>(p);
  p = dlsym(hLibrairieVM, "FinConversion");
  if (p == nullptr) return 0;
  g_stHelpers.pfnFinConversion = reinterpret_cast<pfnFINCONVERSION>(p);
  return 1;
}

int64_t bLieCalculs(void* hLibrairieVM, int32_t a, int32_t b) {
  if (!bVersionsAcceptees(a, b)) return 0;
  for (int i = 0; i < kNbHelpersCalcul; ++i) {
    void* p = dlsym(hLibrairieVM, kapszHelpersCalcul[i]);
    if (p == nullptr) return 0;
    g_stHelpers.apCalcul[i] = p;
  }
  return 1;
}

}  // namespace zvcomposante
