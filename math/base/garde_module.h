// The guards of the library's start and end: the first initialisation
// remembers the library handle and marks the module started; the
// termination, only when marked, clears the mark and destroys the
// component's execution object. Both are idempotent and never fail.
#pragma once

bool bInitialiseModule(void* hLibrairie);
bool TermineModule();
// The handle of the first initialisation (null when not started).
void* hGetLibrairieModule();
