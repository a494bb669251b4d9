// The entries a program that loads the virtual machine itself (the log
// program) looks up: the interface version, the library's initialisation
// and termination, and the two settings entries it calls.
#include <atomic>
#include <cstdint>

#include "vm/zvvm.h"

namespace {

constexpr int64_t kVersionInterfaceVM = 31;
std::atomic<int32_t> g_nInitialisations{0};

}  // namespace

extern "C" ZVVM_API int64_t CheckVersion() { return kVersionInterfaceVM; }

extern "C" ZVVM_API int64_t bExternalInitLibrary(void* hLibrairie) {
  if (hLibrairie == nullptr) return 0;
  ++g_nInitialisations;
  return 1;
}

extern "C" ZVVM_API void ExternalTermLibrary() {
  if (g_nInitialisations > 0) --g_nInitialisations;
}

// The folder of the component libraries; the stand-in answers its own.
extern "C" ZVVM_API const wchar_t* YJ_CheminDLL_W(const wchar_t*) { return L""; }

// Settings of the running machine; the stand-in keeps none.
extern "C" ZVVM_API int64_t YJ_SetParam(int32_t, int64_t) { return 1; }
