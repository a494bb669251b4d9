// A document loaded from a source of any kind (a value holding the content,
// a file, an address): what the language's loading function and the XML
// service for other components share.
#pragma once

#include <cstdint>

class CAny;
class CXError;
class CXMLDocumentRido;

// Reads the source (kind as CContenuInitialise takes it) and loads its bytes
// into the document with the load options; the program's wide text, or
// 32-bit text given as bytes, is read as such and declares no encoding. A
// failure leaves the error object set at level 2.
bool bChargeDocumentSource(CXMLDocumentRido& clDocument, const CAny& clSource, int32_t nGenre, uint32_t nOptions,
                           CXError* pclErreur);
