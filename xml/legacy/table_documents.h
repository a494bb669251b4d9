// The process-wide table of the documents a program opened under a name.
// Names are compared without regard to case ("Doc" and "DOC" are one
// document). A context handed out stays alive while the caller holds it,
// even when another thread closes the document meanwhile.
#pragma once

#include <memory>
#include <string>

class CXMLDocContexte;

// The context of the name, or null.
std::shared_ptr<CXMLDocContexte> pChercheContexte(const std::wstring& sNom);
// A new empty context under the name; null when the name is taken.
std::shared_ptr<CXMLDocContexte> pCreeContexte(const std::wstring& sNom);
// Removes the name; true when it was there.
bool bSupprimeContexte(const std::wstring& sNom);
// Removes every name (end of the component's execution).
void SupprimeTousContextes();
