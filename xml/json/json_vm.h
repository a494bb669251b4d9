// The virtual machine's own JSON value (language type "+:000:16:VM:JSON")
// as the component reaches it: a value made by the host's factory, its
// root element (the elements answer IElementJSON) and, on every element, a
// builder handed out by the element's last operation. Slot order is a
// cross-library contract.
#pragma once

#include <cstdint>

#include "base/component/vm_interfaces.h"
#include "xml/json/element_json.h"

class CAny;
class CXError;

// What the machine's elements hand out from their last operation.
class IConstructeurJSONVM {
 public:
  virtual void vReserve1() = 0;
  virtual void vReserve2() = 0;
  virtual void vReserve3() = 0;
  virtual void vReserve4() = 0;
  virtual void vReserve5() = 0;
  virtual void vReserve6() = 0;
  virtual void vReserve7() = 0;
  // What these answer is borrowed: it lives as long as the element.
  // The new member's element.
  virtual IElementJSON* vpiAjouteMembre(const wchar_t* pszNom) = 0;  // 8
  // The new item's element.
  virtual IElementJSON* vpiAjouteElement() = 0;  // 9
  // The element made an object: empty, or a copy of the given object.
  virtual IObjetJSON* vpiChangeEnObjet(IObjetJSON* piCopie) = 0;  // 10
  // The element made an array: empty, or a copy of the given array.
  virtual ITableauJSON* vpiChangeEnTableau(ITableauJSON* piCopie) = 0;  // 11

 protected:
  ~IConstructeurJSONVM() = default;
};

// A JSON value of the machine: reference-counted; a language value holds
// it as an object (type code 111).
class IValeurJSONVM : public IZVInterface {
 public:
  virtual IElementJSON* vpiGetRacine() = 0;  // 3, borrowed

 protected:
  ~IValeurJSONVM() = default;
};

// The host's factory of JSON values, a service of the machine (module 0)
// reached through the service root by number and name.
class IFabriqueJSONVM {
 public:
  // A new empty value with one reference for the caller; null with the
  // host's error in the error object.
  virtual IValeurJSONVM* vpiCreeValeur(CXError* pclErreur) = 0;

 protected:
  ~IFabriqueJSONVM() = default;
};

inline constexpr int32_t kServiceJSONVM = 16;
inline constexpr const wchar_t* kNomServiceJSONVM = L"JSON";
inline constexpr uint16_t kCodeObjetLangage = 111;

// Component side. A new value of the machine (null with an error when the
// host has none); the component's element copied into a machine element
// through its builder; the machine's value held by a language value, and a
// language value holding one.
IValeurJSONVM* piCreeValeurJSONVM(CXError* pclErreur);
bool bCopieVersJSONVM(CElementJSON& clSource, IElementJSON& iCible);
IValeurJSONVM* piValeurJSONVM(const CAny* pclValeur);
void MetValeurJSONVM(CAny& clValeur, IValeurJSONVM* piValeur);
