// The component's process-wide settings of libxml2.
//
// libxml2 2.9 keeps its node-deregistration hook and its error handler per
// thread: a thread sees the values that were the defaults when it first used
// the library. The defaults are set once per process (first start of the
// component) and every entry point that may free or build a tree also sets
// them on its own thread, so that a document freed on another thread than
// its loader's still tells its language objects. Nothing here is undone
// while the process lives: documents handed out may outlive the component's
// execution, and libxml2's global clean-up would pull their state away.
#pragma once

#include <cstdint>

// Encoding aliases, the node-deregistration hook and the silent error
// handler: process defaults (once) and the calling thread's values.
void InitialiseBibliothequeXML();
// The calling thread's values, set once per thread.
void AssureThreadXML();
// Handlers that drop libxml2's printf-style messages.
void IgnoreMessageXML(void* pContexte, const char* pszFormat, ...);

// A number that changes whenever a node of any tree may have been created,
// moved or freed: created and freed nodes through libxml2's hooks, moves
// through MarqueArbresModifies at the sites that unlink or replace nodes.
// Position caches compare it before trusting a remembered node.
uint64_t nGenerationArbresXML();
void MarqueArbresModifies();
