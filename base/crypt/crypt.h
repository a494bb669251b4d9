// Root of the symmetric ciphers: a 16-byte key, key derivation from text and
// in-place encryption of buffers. A cipher object is used by one thread at a
// time; only the reference count is atomic.
//
// Encryption and decryption answer false when they refuse to run (no key
// set, input too short for the cipher's format) and leave the buffer as it
// was.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/object/zv_unknown.h"

class CCrypt : public CZVUnknown {
 public:
  static constexpr uint32_t kTailleCle = 16;

  CCrypt() = default;

  // Copies min(length, 16) bytes into the key, zeros after them (a null key
  // gives the zero key).
  virtual bool vbSetCle(const void* pCle, uint32_t nTaille);
  virtual bool vSetCle128(const uint8_t* pCle);
  // Derives 16 key bytes from an 8-bit text (null = empty) into pDestination.
  virtual void vSetCleChaineA(uint8_t* pDestination, const char* pszTexte);
  // Sets the object's own key from an 8-bit text.
  virtual bool vbDechiffre(const char* pszTexte) = 0;
  // pCle: a 16-byte key for this call, or null for the object's key.
  virtual bool vChiffreDonnees(uint8_t* pDonnees, size_t nTaille, const uint8_t* pCle) = 0;
  virtual bool vDechiffreDonnees(uint8_t* pDonnees, size_t nTaille, const uint8_t* pCle) = 0;
  virtual void vInitialiseCle(uint8_t* pDestination, const uint8_t* pOctets, size_t nTaille) = 0;
  // Size of the encrypted form of n plain bytes, and of the plain bytes that
  // n encrypted bytes give back.
  virtual size_t vpPrepareChiffrement(size_t n) { return n; }
  virtual size_t vpPrepareDechiffrement(size_t n) { return n; }
  virtual const uint8_t* vpGetCle() { return m_abCle; }
  virtual uint32_t vnGetTailleCle() { return kTailleCle; }
  // For ciphers with several key sizes. The others take a 16-byte key for
  // the call; a shorter one is followed by zeros rather than by whatever
  // lies after it.
  virtual bool vChiffreAvecCle(uint8_t* pDonnees, size_t nTaille, const uint8_t* pCle, uint32_t nTailleCle);
  virtual bool vDechiffreAvecCle(uint8_t* pDonnees, size_t nTaille, const uint8_t* pCle, uint32_t nTailleCle);

 protected:
  uint8_t m_abCle[kTailleCle]{};
};
