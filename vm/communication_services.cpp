#include "vm/communication_services.h"

#include <cwchar>

#include "base/text/utf.h"
#include "vm/http_object.h"
#include "vm/http_service.h"
#include "vm/openssl_interface.h"

namespace zvvm {
namespace {

constexpr int32_t kModuleDemandeurXML = 4;

}  // namespace

void* pServiceCommunication(int32_t nService, const wchar_t* pszNom) {
  if (nService == kServiceOpenSSL && pszNom != nullptr && std::wcscmp(pszNom, L"InterfaceOpenSSL") == 0) {
    return pclGetInterfaceOpenSSL();
  }
  return nullptr;
}

IZVInterface* pclObjetCommunication(int32_t nObjet, const wchar_t* pszNom, int32_t nModuleDemandeur) {
  if (nObjet == kObjetHTTP && pszNom != nullptr && std::wcscmp(pszNom, L"HTTP") == 0) {
    if (nModuleDemandeur == kModuleDemandeurXML) return pclCreeServiceHTTP();
    return pclCreeObjetHTTP();
  }
  return nullptr;
}

std::string sUtf8(const std::wstring& s) {
  const auto n = static_cast<int32_t>(s.size());
  std::string sSortie(static_cast<size_t>(nTailleUTF8(s.c_str(), n)), '\0');
  sSortie.resize(static_cast<size_t>(nUTF32VersUTF8(sSortie.data(), static_cast<int32_t>(sSortie.size()), s.c_str(), n)));
  return sSortie;
}

std::wstring sDepuisUtf8(const std::string& s) {
  const auto n = static_cast<int32_t>(s.size());
  std::wstring sSortie(static_cast<size_t>(nTailleUTF32DepuisUTF8(s.c_str(), n)), L'\0');
  sSortie.resize(static_cast<size_t>(nUTF8VersUTF32(sSortie.data(), static_cast<int32_t>(sSortie.size()), s.c_str(), n)));
  return sSortie;
}

}  // namespace zvvm
