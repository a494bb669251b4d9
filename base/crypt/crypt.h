// Interface of the symmetric ciphers: a 16-byte key, key derivation from
// texts, encryption and decryption of buffers in place. A cipher object is
// used by one thread at a time; only its reference count is atomic.
#pragma once

#include <cstdint>

#include "base/object/zv_unknown.h"

class CCrypt : public CZVUnknown {
 public:
  static constexpr uint32_t kTailleCle = 16;

  CCrypt() = default;
  ~CCrypt() override = default;

  // Copies min(nLongueur, 16) bytes into the key and zero-fills the rest
  // (a null key gives the zero key).
  virtual bool vbSetCle(const void* pCle, uint64_t nLongueur);
  virtual bool vSetCle128(const uint8_t* pCle);
  // Derives a key from an 8-bit text (null = empty) into pDestination.
  virtual void vSetCleChaineA(uint8_t* pDestination, const char* pszTexte);
  // Sets the object's own key from an 8-bit text.
  virtual bool vbDechiffre(const char* pszTexte) = 0;
  // Encrypt or decrypt nLongueur bytes in place with the 16-byte key pCle,
  // or with the object's key when pCle is null.
  virtual void vChiffreDonnees(void* pDonnees, uint64_t nLongueur, const uint8_t* pCle) = 0;
  virtual void vDechiffreDonnees(void* pDonnees, uint64_t nLongueur, const uint8_t* pCle) = 0;
  // Derives 16 key bytes from nLongueur bytes of text into pDestination.
  virtual void vInitialiseCle(uint8_t* pDestination, const void* pTexte, uint64_t nLongueur) = 0;
  // Room the encrypted form of n plain bytes takes, and the plain length n
  // encrypted bytes give back.
  virtual uint64_t vpPrepareChiffrement(uint64_t n) { return n; }
  virtual uint64_t vpPrepareDechiffrement(uint64_t n) { return n; }
  virtual const uint8_t* vpGetCle() const { return m_cle; }
  virtual uint32_t vnGetTailleCle() const { return kTailleCle; }
  // Ciphers with variable key sizes use the key length; this family does not.
  virtual void vChiffreAvecCle(void* pDonnees, uint64_t nLongueur, const uint8_t* pCle, uint32_t nLongueurCle);
  virtual void vDechiffreAvecCle(void* pDonnees, uint64_t nLongueur, const uint8_t* pCle, uint32_t nLongueurCle);

 protected:
  uint8_t m_cle[kTailleCle] = {};
};
