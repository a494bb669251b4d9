// The HTTP object of the communication module (module 10, object 105
// "HTTP"), as the virtual machine hands it out, with the request
// description and the interruption hook that callers give it. Programs and
// components that fetch over HTTP share these declarations; the stand-in
// implements the object over libcurl and, being a test host, reaches
// loopback addresses only.
//
// Slot orders are a cross-library contract: append, never reorder.
#pragma once

#include <cstdint>
#include <string>

#include "base/component/vm_interfaces.h"

class CAny;
class CXError;

inline constexpr int32_t kModuleCommunication = 10;
inline constexpr int32_t kObjetHTTP = 105;

// Items of a response (IObjetHTTP::vbGetReponse).
inline constexpr int32_t kItemReponseCorps = 2;   // the body, 8-bit text (type 19)
inline constexpr int32_t kItemReponseStatut = 3;  // the status code, integer (type 8)

// Request kinds.
inline constexpr int32_t kRequeteHTTPPost = 2;
inline constexpr int32_t kRequeteHTTPGet = 3;

// Asked by the object while a request runs: the second slot answers true to
// abandon it.
class IInterruptionSocket {
 public:
  virtual int32_t vnGetVersion() = 0;  // 1
  virtual bool vbInterrompre() = 0;    // 2

 protected:
  ~IInterruptionSocket() = default;
};

// What one request is. Time-outs are milliseconds, -1 for the object's
// setting. The held interfaces (headers, call-back) are released with the
// description.
struct STParametreRequeteHTTP {
  int32_t nTypeRequete = kRequeteHTTPGet;
  std::wstring sURL;
  std::string sCorps;
  std::wstring sTypeContenu;
  std::wstring sUtilisateur;
  std::wstring sMotDePasse;
  int32_t nTimeOutConnexion = -1;
  int32_t nTimeOut = -1;
  IZVInterface* piEntetes = nullptr;
  IZVInterface* piRappel = nullptr;

  STParametreRequeteHTTP() = default;
  STParametreRequeteHTTP(const STParametreRequeteHTTP&) = delete;
  STParametreRequeteHTTP& operator=(const STParametreRequeteHTTP&) = delete;
  ~STParametreRequeteHTTP() {
    if (piEntetes != nullptr) piEntetes->vnRelease();
    if (piRappel != nullptr) piRappel->vnRelease();
  }
};

class IObjetHTTP : public IZVInterface {
 public:
  // A setting word of the caller (the update check gives 3); kept.
  virtual void vSetOption(int32_t nValeur) = 0;  // 3
  // Time-out of the whole request in milliseconds; -1 for none.
  virtual void vSetTimeOut(int32_t nMillisecondes) = 0;  // 4
  // The next responses' bodies go to this file (created or truncated) rather
  // than into memory; null or empty goes back to memory.
  virtual void vSetFichierSortie(const wchar_t* pszChemin) = 0;  // 5
  // Sends the request and waits for the whole response; false with the
  // last error set when no response came (refused address, network failure,
  // time-out, interruption, output file not writable).
  virtual bool vbEnvoieRequete(const STParametreRequeteHTTP& stRequete, IInterruptionSocket* piInterruption) = 0;  // 6
  // An item of the last response into the value; false when there is none.
  virtual bool vbGetReponse(int32_t nItem, CAny& clValeur) = 0;  // 7
  // The error of the last failed request (level 1 after a success).
  virtual const CXError& vclGetDerniereErreur() = 0;  // 8

 protected:
  ~IObjetHTTP() = default;
};
