// Base of the engine objects that other parts reach by a 32-bit identifier
// registered in the engine manager: the identifier is taken on first use and
// given back by the destructor.
#pragma once

#include <cstdint>

class CObjectWithId {
 public:
  explicit CObjectWithId(int32_t nType) : m_nType(nType) {}
  CObjectWithId(const CObjectWithId&) = delete;
  CObjectWithId& operator=(const CObjectWithId&) = delete;
  virtual ~CObjectWithId();

  // The identifier, registered on first use; 0 without an engine manager.
  uint32_t nGetId();

 private:
  int32_t m_nType;
  uint32_t m_nId = 0;
};
