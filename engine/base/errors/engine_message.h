// Errors that the engine reports by message resource rather than by an
// error number of its table (file system and system failures).
#pragma once

#include <cstdint>

class CXError;

// Level 3, the engine's module, and the message with its printf arguments.
void RemplitMessageKQ(CXError& clErreur, uint32_t nMessage, ...);
// The same on a fresh engine error, thrown.
[[noreturn]] void vLeveMessageKQ(uint32_t nMessage, ...);
