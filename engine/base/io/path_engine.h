// The engine's own operations on path buffers and its splitting of a path
// into directory, name and extension.
#pragma once

#include "base/file/path_buffer.h"

// The inline text becomes empty and the long text is released.
void VideTamponChemin(CTamponChemin& st);
// The target takes the source's inline text and shares its long text.
void CopieTamponChemin(CTamponChemin& stCible, const CTamponChemin& stSource);
// A non-empty path that does not end with '/' or '\' gets a final '/'.
void AjouteSeparateurFinalTamponChemin(CTamponChemin& st);
const wchar_t* pszNomFichierTamponChemin(const CTamponChemin& st);
// directory + '/' (unless it ends with one) + name + '.' extension; each
// part optional.
void ConstruitTamponChemin(CTamponChemin& st, const wchar_t* pszRepertoire, const wchar_t* pszNom,
                           const wchar_t* pszExtension);

inline constexpr int32_t kTailleSortieSepareChemin = 261;
// Each output is optional and holds kTailleSortieSepareChemin characters.
// The directory keeps its final separator, the extension its dot; a path
// longer than 260 characters gives three empty outputs.
void vSepareCheminNomExtension(const wchar_t* pszChemin, wchar_t* pszRepertoire, wchar_t* pszNom,
                               wchar_t* pszExtension);
