// The services of the communication module (module 10) that the stand-in
// virtual machine hands out itself: the HTTP object (105, "HTTP") and the
// cipher-library interface (1010, "InterfaceOpenSSL").
#pragma once

#include <cstdint>
#include <string>

class IObjetHTTP;
class IServiceHTTP;
class IInterfaceOpenSSL;
class IZVInterface;

namespace zvvm {

// The service of a number and name of module 10 (the service root's
// lookup by name): the cipher-library interface, which lives as long as the
// process; null for any other pair.
void* pServiceCommunication(int32_t nService, const wchar_t* pszNom);
// A new object of a number and name of module 10 (the service root's object
// creation), holding one reference for the caller: the HTTP object; null
// for any other pair. The XML component (the requesting module 4) gets the
// HTTP object in its own slot layout (http_service.h).
IZVInterface* pclObjetCommunication(int32_t nObjet, const wchar_t* pszNom, int32_t nModuleDemandeur);

IObjetHTTP* pclCreeObjetHTTP();
IServiceHTTP* pclCreeServiceHTTP();
IInterfaceOpenSSL* pclGetInterfaceOpenSSL();

// UTF-8 form of a wide text, and back (invalid sequences become U+FFFD).
std::string sUtf8(const std::wstring& s);
std::wstring sDepuisUtf8(const std::string& s);

}  // namespace zvvm
