// The virtual machine's array of language objects, as a component receives
// it for an argument typed "array of <a type>": its element count and each
// element's object interface. The array keeps its elements: what it hands
// out carries no reference of the caller's. Used on the thread of the call.
#pragma once

#include <cstdint>

class IObjetComposante;

class IYJTableau {
 public:
  virtual int32_t vnNombre() = 0;
  // Element i (0-based): false when the array cannot give it; an element
  // that holds no object is given as null.
  virtual bool vbElement(int32_t nIndice, IObjetComposante** ppclElement) = 0;

 protected:
  ~IYJTableau() = default;
};
