#include "vm/execution_element.h"

#include <atomic>

#include "base/component/vm_execution_element.h"

namespace zvvm {
namespace {

std::atomic<int32_t> g_nModeChaines{3};
std::atomic<int32_t> g_nJeuCaracteres{0};

class CElementExecution final : public IElementExecutionVM {
 public:
  int32_t vnGetModeChaines() override { return g_nModeChaines.load(); }
  int32_t vnGetJeuCaracteres() override {
    const int32_t n = g_nJeuCaracteres.load();
    return n == 127 ? 0 : n;
  }
};

CElementExecution g_element;

}  // namespace

IElementExecutionVM* pclElementExecution() { return &g_element; }
void SetModeChaines(int32_t nMode) { g_nModeChaines.store(nMode); }
void SetJeuCaracteres(int32_t nJeu) { g_nJeuCaracteres.store(nJeu); }

}  // namespace zvvm
