// The report of the differences between two table descriptions, written as
// a JSON document: {"modif":[{"item":…,"key":…,"v1":…,"v2":…,"compat":…},…]}.
// The table-description comparison, the table manager and the index layers
// add to one report from one thread.
#pragma once

#include <cstdint>

class CDocumentJSON;

// Appends one difference: the item's name, the text of the engine's message
// nMessage (the empty text when it has none), the two value texts (null
// written as empty) and "compat", "1" when b is not 0x80000 and the low
// byte of c is not 0, else "0". Opens the document and its "modif" array
// with the first difference. Answers 0, or the document's failure code
// (108: the report would pass the string size limit).
int32_t AjouteModificationJSON(CDocumentJSON& clRapport, const wchar_t* pszRubrique, uint32_t nMessage,
                               const wchar_t* pszValeur1, const wchar_t* pszValeur2, uint32_t b, uint32_t c);
// Closes the "modif" array when a difference opened it; answers like above.
int32_t TermineModificationsJSON(CDocumentJSON& clRapport);
