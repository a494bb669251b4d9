#include "engine/binding/kq_stubs.h"

#include "base/component/component_library.h"

namespace {

constexpr uint32_t kTypeBooleen = 1;
constexpr uint32_t kTypeEntier = 8;
constexpr uint32_t kTypeEntier64 = 9;

}  // namespace

void PousseBooleen(stCONTEXTEAPPEL* pstContexte, bool b) {
  const int32_t n = b ? 1 : 0;
  StockeResultat(pstContexte, &n, kTypeBooleen);
}

void PousseEntier(stCONTEXTEAPPEL* pstContexte, int32_t n) { StockeResultat(pstContexte, &n, kTypeEntier); }

void PousseEntier64(stCONTEXTEAPPEL* pstContexte, int64_t n) { StockeResultat(pstContexte, &n, kTypeEntier64); }
