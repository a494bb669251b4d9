// Path and file helpers of the archive component: separators, the part of a
// path after its root, directory tests, the current directory, appending a
// file to another and splitting a path.
#pragma once

#include <cstdint>
#include <string>

class CXError;

// Every "/" becomes "\"; answers the text.
const wchar_t* pszVersAntislash(std::wstring& s);
void vVersAntislash(std::wstring& s);
// Every "\" becomes "/", then a "/" is appended to a non-empty text that
// does not end with one.
void vVersSlashFinal(std::wstring& s);
// Every "\" becomes "/", then one trailing "/" is removed.
void vVersSlashSansFinal(std::wstring& s);
// The path after its root: after a drive letter and colon, or after a
// network prefix and its share name (the rest starts at the separator that
// follows the share); otherwise the path itself; null for null.
const wchar_t* pRacine(const wchar_t* pszChemin);
// The path lies in the directory: it begins with it, ignoring case, and the
// next character is a separator.
bool bDansRepertoire(const wchar_t* pszRepertoire, const wchar_t* pszChemin);
// Unlinks the file ("\" turned into "/" first); true on success.
bool bEffaceFichier(const wchar_t* pszChemin);
// The current directory; with an error object a failure reports error 28307
// with the system error number.
bool bRepertoireCourant(std::wstring& sChemin, CXError* pclErreur);
// Copies llOctets bytes of the source file (the rest of it when negative),
// read from llOffset, into the target file, created or emptied; a target
// whose copy fails is deleted. Either path may use "\" separators.
bool bCopieFichierVers(const wchar_t* pszCible, const wchar_t* pszSource, int64_t llOffset, int64_t llOctets);
// Appends the source file to the end of the target; on a failed read or
// write the target is cut back to its former size and the answer is false.
bool bAjouteFichierA(const wchar_t* pszCible, const wchar_t* pszSource);

struct stPARTIESCHEMIN {
  std::wstring sRacine;      // drive or network share
  std::wstring sRepertoire;  // up to and with the last separator
  std::wstring sNom;         // base name
  std::wstring sExtension;   // from the last "." of the name
};
stPARTIESCHEMIN stDecoupeChemin(const wchar_t* pszChemin);
// The path without the extension of its file name.
std::wstring sSansExtension(const std::wstring& sChemin);
// Two paths naming the same existing file, whatever the links between.
bool bMemeFichier(const std::wstring& s1, const std::wstring& s2);
