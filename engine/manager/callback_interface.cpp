#include "engine/manager/callback_interface.h"

#include <atomic>

namespace {
std::atomic<IRappelMoteur*> gpInterfaceRappel{nullptr};
}  // namespace

IRappelMoteur* pGetInterfaceRappel() { return gpInterfaceRappel.load(std::memory_order_acquire); }

void SetInterfaceRappel(IRappelMoteur* pInterface) { gpInterfaceRappel.store(pInterface, std::memory_order_release); }
