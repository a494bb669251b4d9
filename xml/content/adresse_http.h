// Fetching an address through the communication component's HTTP object,
// which the virtual machine hands out per request (module 10, object 105).
// Only a 2xx reply is content: any other status is a failure, as is a
// missing object.
#pragma once

#include <string>

class CXError;

struct STLectureHTTP {
  const wchar_t* pszUtilisateur = nullptr;
  const wchar_t* pszMotDePasse = nullptr;
  // The settings the parser's input hooks give every request (and 3 for a
  // plain http address).
  bool bReglagesEntree = false;
  // Only this status is content when not 0; else any 2xx.
  int32_t nStatutExige = 0;
};

// The reply body of a GET of the location into the bytes; false with the
// error object set (the HTTP object's error, else 40023).
bool bLitAdresseHTTP(const std::wstring& sLocation, const STLectureHTTP& st, std::string& sOctets, CXError& clErreur);
