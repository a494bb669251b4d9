// The interfaces of the drawing component's line, corner and colour objects,
// reduced to the operations that the frame object uses; the other slots keep
// the positions.
#pragma once

#include <cstdint>

#include "base/object/objet_composante.h"

class ICouleurDessin : public IInterfaceObjetBase {
 public:
  ZV_SLOT_ZERO(7)
  ZV_SLOT_ZERO(8)
  ZV_SLOT_ZERO(9)
  ZV_SLOTS_ZERO_10(1)
  ZV_SLOT_ZERO(20)
  ZV_SLOT_ZERO(21)
  ZV_SLOT_ZERO(22)
  virtual uint32_t vnGetValeur(void* a, void* b) = 0;               // 23
  virtual void vSetValeur(void* a, void* b, uint32_t nCouleur) = 0;  // 24

 protected:
  ~ICouleurDessin() = default;
};

// What lines and corners share: slot 7 answers the object's state, which
// slot 25 of another object of the same kind copies.
class IObjetDessin : public IInterfaceObjetBase {
 public:
  virtual void* vpGetEtat() = 0;  // 7
  ZV_SLOT_ZERO(8)

 protected:
  ~IObjetDessin() = default;
};

class ILigneDessin : public IObjetDessin {
 public:
  virtual int32_t vnGetEntier(void* a, void* b) = 0;             // 9
  virtual void vSetEntier(void* a, void* b, int32_t n) = 0;      // 10
  virtual double vrGetReel(void* a, void* b) = 0;                // 11
  virtual void vSetReel(void* a, void* b, double r) = 0;         // 12
  virtual ICouleurDessin* vpGetCouleur() = 0;                    // 13 (no reference added)
  ZV_SLOT_ZERO(14)
  virtual void vAttacheProprietaire(IObjetComposante* pclProprietaire) = 0;  // 15
  ZV_SLOT_ZERO(16)
  ZV_SLOT_ZERO(17)
  ZV_SLOT_ZERO(18)
  ZV_SLOT_ZERO(19)
  ZV_SLOT_ZERO(20)
  ZV_SLOT_ZERO(21)
  ZV_SLOT_ZERO(22)
  ZV_SLOT_ZERO(23)
  ZV_SLOT_ZERO(24)
  virtual void vCopieEtat(void* pEtat) = 0;  // 25

 protected:
  ~ILigneDessin() = default;
};

class ICoinDessin : public IObjetDessin {
 public:
  virtual double vrGetReel1() = 0;          // 9
  virtual void vSetReel1(double r) = 0;     // 10
  virtual double vrGetReel2() = 0;          // 11
  virtual void vSetReel2(double r) = 0;     // 12
  ZV_SLOT_ZERO(13)
  virtual void vAttacheProprietaire(IObjetComposante* pclProprietaire) = 0;  // 14
  ZV_SLOT_ZERO(15)
  ZV_SLOT_ZERO(16)
  ZV_SLOT_ZERO(17)
  ZV_SLOT_ZERO(18)
  ZV_SLOT_ZERO(19)
  ZV_SLOT_ZERO(20)
  ZV_SLOT_ZERO(21)
  ZV_SLOT_ZERO(22)
  ZV_SLOT_ZERO(23)
  ZV_SLOT_ZERO(24)
  virtual void vCopieEtat(void* pEtat) = 0;  // 25

 protected:
  ~ICoinDessin() = default;
};
