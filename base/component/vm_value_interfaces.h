// Objects of the virtual machine that language values hold: decimals (type
// code 13) and the objects of type code 160. The language type registry
// (IRegistreTypesVM) makes and frees them; both sides compile this header.
#pragma once

#include <cstddef>
#include <cstdint>

// Size of a decimal's exchange form (EcritForme / LitForme).
inline constexpr size_t kTailleFormeDecimal = 18;
inline constexpr size_t kTailleFormeTriableDecimal = 32;

class IDecimalVM {
 public:
  // The digits' storage and its size in bytes (hashed as the value's data).
  virtual const void* pGetDonnees() = 0;    // 1
  virtual int32_t nGetTailleDonnees() = 0;  // 2
  virtual void EcritForme(void* pForme) = 0;        // 3: writes kTailleFormeDecimal bytes
  virtual void LitForme(const void* pForme) = 0;    // 4
  virtual void CopieDepuis(IDecimalVM* pAutre) = 0;  // 5
  virtual int32_t bEstNegatif() = 0;                // 6
  // The smallest and the largest value a decimal can hold.
  virtual void MetMinimum() = 0;  // 7
  virtual void MetMaximum() = 0;  // 8
  // In-place operations of the mathematics functions. Rounding to n places
  // takes halves away from zero; the directed rounding goes down (1, toward
  // minus infinity) or up (2, toward plus infinity). The integer part is
  // rounded toward minus infinity and the fractional part is that of the
  // absolute value, as for reals.
  virtual void ValeurAbsolue() = 0;                              // 9
  virtual void Arrondit(int32_t nPlaces) = 0;                    // 10
  virtual void PartieEntiere() = 0;                              // 11
  virtual void PartieDecimale() = 0;                             // 12
  virtual void ArrondiSens(int32_t nPlaces, int32_t nSens) = 0;  // 13
  // The number of significant digits the value keeps through arithmetic.
  virtual void SetPrecision(int32_t nChiffres, int32_t nZero) = 0;  // 14
  // The value's sortable form: kTailleFormeTriableDecimal bytes whose
  // memcmp order is the order of the values, whatever their scales.
  virtual void EcritFormeTriable(void* pForme) = 0;  // 15
  // Brings the value to a precision (total digits) and a scale (digits
  // after the point), halves rounded away from zero; 0, or 106 with the
  // value unchanged when it needs more digits than the precision allows.
  virtual int32_t nReechelonne(int32_t nPrecision, int32_t nEchelle) = 0;  // 16

 protected:
  ~IDecimalVM() = default;
};

class IObjetMDPS {
 public:
  virtual int32_t vnAddRef() = 0;   // 1
  virtual int32_t vnRelease() = 0;  // 2: the last release destroys the object
  virtual void CopieDepuis(IObjetMDPS* pAutre) = 0;  // 3
  // Writes the content into a new counted byte buffer whose text pointer
  // goes to *ppBuffer (the caller releases it); a code over 99 on failure.
  virtual int32_t nSauveDansBuffer(void** ppBuffer) = 0;  // 4
  // Restores the content from a counted byte buffer (its text pointer).
  virtual int32_t nChargeDepuisBuffer(const void* pBuffer, int32_t nZero) = 0;  // 5

 protected:
  ~IObjetMDPS() = default;
};
