// Services the stand-in virtual machine answers by number, module and name
// (slot 7 of the service root) for the host's own modules: the main service,
// the project service and the server manager of module 0, the transaction
// service of module 14. Each answer is a counting stand-in: tests read how
// often each name was asked for and given back.
#pragma once

#include <cstdint>
#include <optional>

class CXError;

namespace zvvm {

// The answer for a service of the host's own modules; no value when the
// module is a component's, which the service root then loads and asks.
std::optional<void*> pServiceHote(int32_t nService, int32_t nModule, const wchar_t* pszNom);

}  // namespace zvvm
