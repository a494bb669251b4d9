// The collection protocol of language objects: what the virtual machine
// calls on the interface a collection member hands out, to count, index,
// look up by key, add and delete the elements of a collection.
//
// Every operation answers a status: 0 done, 0x80000001 failed or not found,
// 0x80000003 not offered by this collection. Elements are handed out as
// their IObjetComposante interface with one reference for the caller.
// A collection adds and releases references on its own count (which may be
// its owner's); it is used on the thread of the language call.
#pragma once

#include <cstdint>

#include "base/object/objet_composante.h"

class CXError;

inline constexpr int32_t kCollectionFait = 0;
inline constexpr int32_t kCollectionEchec = static_cast<int32_t>(0x80000001);
inline constexpr int32_t kCollectionNonOfferte = static_cast<int32_t>(0x80000003);

// Kinds of collections as the language sees them.
inline constexpr int32_t kGenreCollectionSimple = 1;
inline constexpr int32_t kGenreCollectionCle = 6;

class IObjetCollection : public IInterfaceObjetBase {
 public:
  virtual int32_t vnGetGenreCollection() { return kGenreCollectionSimple; }  // 7
  virtual int32_t vnNombre(int32_t* pnNombre, CXError* pclErreur) = 0;        // 8
  // The element at a 0-based index.
  virtual int32_t vnElement(int32_t nIndice, IObjetComposante** ppclElement, CXError* pclErreur) = 0;  // 9
  // The element of a text key; a missing one is created unless bSansCreation.
  virtual int32_t vnElementCle(const wchar_t*, bool, IObjetComposante** ppclElement, CXError*) {  // 10
    *ppclElement = nullptr;
    return kCollectionNonOfferte;
  }
  virtual int32_t vnAjoute(IObjetComposante*, CXError*) { return kCollectionNonOfferte; }  // 11
  virtual int32_t vnSupprime(int32_t, CXError*) { return kCollectionNonOfferte; }         // 12
  virtual int32_t vnSupprimeTout(CXError*) { return kCollectionNonOfferte; }              // 13

 protected:
  ~IObjetCollection() = default;
};
