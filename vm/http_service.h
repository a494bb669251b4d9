// The HTTP object of the communication module (module 10, object 105
// "HTTP") in the slot layout the XML component calls: a request is sent as
// a location with further arguments, its results are read by index. The
// stand-in hands this layout to the XML component (module 4) and keeps
// IObjetHTTP (http_object.h) for the callers written against it; both run
// the same loopback-only transfer.
//
// Slot orders are a cross-library contract: append, never reorder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/component/vm_interfaces.h"

class CAny;
class CXError;

#define ZVVM_API __attribute__((visibility("default")))

// Results of the last reply (IServiceHTTP::vbGetResultat).
inline constexpr int32_t kResultatHTTPEntetes = 1;      // the header text, 8-bit text (type 19)
inline constexpr int32_t kResultatHTTPCorps = 2;        // the body, binary (type 28)
inline constexpr int32_t kResultatHTTPStatut = 3;       // the status code, integer (type 8)
inline constexpr int32_t kResultatHTTPTypeContenu = 7;  // the content type, wide text (type 16)

class IServiceHTTP : public IZVInterface {
 public:
  virtual int32_t vnGetVersion() = 0;  // 3
  virtual void vReserve4() = 0;
  virtual void vReserve5() = 0;
  virtual void vReserve6() = 0;
  virtual void vReserve7() = 0;
  // Sends a GET of the location and waits for the whole reply; false with
  // the last error set when no reply came. The value, the texts and the
  // number are the caller's request details (unused by the stand-in); the
  // user name and password may be null.
  virtual bool vbEnvoie(const wchar_t* pszLocation, int32_t nValeur, const wchar_t* pszTexte, int32_t nNombre,
                        const wchar_t* pszTexte2, const wchar_t* pszUtilisateur,
                        const wchar_t* pszMotDePasse) = 0;  // 8
  // A result of the last reply into the value; false when there is none.
  virtual bool vbGetResultat(int32_t nIndex, CAny& clValeur) = 0;  // 9
  // The error of the last failed send (level 1 after a success).
  virtual const CXError& vclGetDerniereErreur() = 0;  // 10
  virtual void vReserve11() = 0;
  virtual void vReserve12() = 0;
  virtual void vReserve13() = 0;
  virtual void vReserve14() = 0;
  virtual void vReserve15() = 0;
  virtual void vReserve16() = 0;
  // A request setting by its slot number and value, kept for the next sends.
  virtual void vReglage17(int32_t nValeur) = 0;  // 17
  virtual void vReserve18() = 0;
  virtual void vReserve19() = 0;
  virtual void vReserve20() = 0;
  virtual void vReserve21() = 0;
  virtual void vReserve22() = 0;
  virtual void vReserve23() = 0;
  virtual void vReglage24(int32_t nValeur) = 0;  // 24

 protected:
  ~IServiceHTTP() = default;
};

namespace zvvm {

// What one send was given, as the stand-in records it for the tests.
struct STEnvoiHTTP {
  std::wstring sLocation;
  std::vector<std::pair<int32_t, int32_t>> vecReglages;  // (slot, value) in the order given
};

// The sends of the process so far, oldest first; and forgetting them.
ZVVM_API std::vector<STEnvoiHTTP> vecEnvoisHTTP();
ZVVM_API void OublieEnvoisHTTP();

}  // namespace zvvm
