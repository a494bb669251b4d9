// Operations that keep the slot positions of an interface shared with the
// virtual machine or another component. Each answers a fixed value; a class
// that gives the slot a meaning declares it by name instead.
#pragma once

#include <cstdint>

#define ZV_SLOT_VALEUR(n, valeur) \
  virtual int64_t vnReserve##n() { return valeur; }
#define ZV_SLOT_ZERO(n) ZV_SLOT_VALEUR(n, 0)
#define ZV_SLOT_VIDE(n) \
  virtual void vReserve##n() {}
// Ten slots answering 0, from d0 to d9 (d = the tens digit).
#define ZV_SLOTS_ZERO_10(d)                                                                      \
  ZV_SLOT_ZERO(d##0) ZV_SLOT_ZERO(d##1) ZV_SLOT_ZERO(d##2) ZV_SLOT_ZERO(d##3) ZV_SLOT_ZERO(d##4) \
  ZV_SLOT_ZERO(d##5) ZV_SLOT_ZERO(d##6) ZV_SLOT_ZERO(d##7) ZV_SLOT_ZERO(d##8) ZV_SLOT_ZERO(d##9)
