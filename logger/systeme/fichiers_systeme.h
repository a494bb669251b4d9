// File operations of the update installation: moves over an existing file
// and removal of a whole tree.
#pragma once

#include <string>

class CXError;

// Deletes the destination, then moves the source to its name; false with
// the error (message 28124 and the system error) when the move fails.
bool bRemplaceFichier(const std::wstring& sDestination, const std::wstring& sSource, CXError* pclErreur);
// Deletes everything below the directory, depth first, links not followed,
// then the directory; false at the first failure (message 28127).
bool bSupprimeRepertoireComplet(const std::wstring& sRepertoire, CXError* pclErreur);
