// Key values and value buffers: the bytes of a key (its encoded
// components) with a null mask of one bit per component, and the packed,
// owned form (mask bytes, then key bytes) kept for later comparison.
//
// The null mask: component n in byte n / 8 at bit 0x80 >> (n % 8); a set bit
// means the component holds a value. A value with 1 to 24 components keeps
// its mask inline (unless laid over packed bytes); 25 or more take a mask
// block. A value or buffer is used by one thread at a time. Allocation
// failures throw std::bad_alloc and leave the fields as they were; blocks
// are malloc'd and freed with free.
#pragma once

#include <cstdint>

// A key value. Two values compare over the shorter of their lengths, then
// the shorter first, so that the order is total and neither is read past
// its end.
struct stValeurCle {
  static constexpr uint8_t kPossedeDonnees = 0x01;
  static constexpr uint8_t kPossedeMasque = 0x02;
  static constexpr uint32_t kMasqueInterneMax = 24;

  const uint8_t* pOctets = nullptr;
  const uint8_t* pMasque = nullptr;  // null: no mask
  uint32_t nBitsMasque = 0;          // components the mask covers
  uint32_t nLongueur = 0;            // key bytes; 0xFFFFFFFF when empty
  uint8_t bPropriete = 0;
  uint8_t abMasque[3] = {};
};

// A packed, owned key value.
struct stTamponValeur {
  static constexpr uint8_t kPossedeDonnees = 0x01;

  uint8_t* pDonnees = nullptr;
  uint32_t nTaille = 0xFFFFFFFF;
  uint16_t nComposantes = 0;
  uint8_t bPropriete = 0;
};

inline uint32_t nOctetsMasque(uint32_t nComposantes) { return (nComposantes + 7) / 8; }

void vLibereValeurCle(stValeurCle& v);
void vReinitValeurCle(stValeurCle& v);
void vInitValeurCle(stValeurCle& v, const uint8_t* pOctets, uint32_t nTaille, uint16_t nComposantes);
void vAlloueValeurCle(stValeurCle& v, uint32_t nTaille, uint16_t nComposantes);
void vInitMasqueCle(stValeurCle& v, uint16_t nComposantes);
void vInitValeurCleDepuisTampon(stValeurCle& v, const stTamponValeur& t);
void vInitValeurCleDepuisBloc(stValeurCle& v, const uint8_t* pBloc, uint32_t nTotal, uint16_t nComposantes);
void vCopieValeurCle(stValeurCle& v, const stValeurCle& clSource, uint16_t nComposantes, bool bCompacte);
void vDupliqueValeurCle(stValeurCle& v, const stValeurCle& clSource, uint16_t nComposantes, bool bCompacte);
void vEcritDonneesCle(stValeurCle& v, const void* pSource, uint32_t nLongueur, uint32_t nDecalage);
void vVideDonneesCle(stValeurCle& v, uint32_t nLongueur);
void vRemplitMasqueCle(stValeurCle& v, bool bNull, uint32_t nLongueur);
void vSetBitComposanteCle(stValeurCle& v, uint32_t nComposante, bool bNull);
bool bComposanteNulleCle(const stValeurCle& v, uint32_t nComposante);
// Every bit from nPremier to the end of the last mask byte must be clear
// (a mask given from outside the engine); else error 75001.
void vVerifieBourrageMasqueCle(const stValeurCle& v, uint32_t nPremier);
// Masks first (over this value's mask bytes), then the first nLongueur key
// bytes; the sign of memcmp.
int32_t nCompareValeursCle(const stValeurCle& v, const stValeurCle& clAutre, uint32_t nLongueur);

void vLibereTamponValeur(stTamponValeur& t);
void vVideTamponValeur(stTamponValeur& t);
void vAlloueTamponValeur(stTamponValeur& t, uint32_t nTaille, uint16_t nComposantes);
void vRetailleTamponValeur(stTamponValeur& t, uint32_t nTaille);
void vTamponDepuisValeurCle(stTamponValeur& t, const stValeurCle& v);
void vCopieTamponValeur(stTamponValeur& t, const stTamponValeur& clAutre);
void vEcritTamponValeur(stTamponValeur& t, const uint8_t* pOctets, const uint8_t* pMasque);
void vDeplaceTamponValeur(stTamponValeur& t, stTamponValeur& clSource);
// The masks, then the key bytes over the shorter of the two: a key that is
// a prefix of the stored key compares equal.
int32_t nCompareTamponValeurCle(const stTamponValeur& t, const stValeurCle& v);
bool bEgalTamponValeur(const stTamponValeur& t, const stTamponValeur& clAutre);
