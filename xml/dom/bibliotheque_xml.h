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

// Encoding aliases, the node-deregistration hook and the silent error
// handler: process defaults (once) and the calling thread's values.
void InitialiseBibliothequeXML();
// The calling thread's values, set once per thread.
void AssureThreadXML();
// Handlers that drop libxml2's printf-style messages.
void IgnoreMessageXML(void* pContexte, const char* pszFormat, ...);
