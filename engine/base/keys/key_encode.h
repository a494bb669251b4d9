// The sortable form of one key component: the bytes an index compares with
// memcmp so that their order is the order of the item's values. Every key
// builder encodes through here, whatever the item's storage kind. Safe from
// any thread.
#pragma once

#include <cstdint>

// Key option bits the encoder reads: Unicode texts by the collation weight
// table, or by their units big-endian.
inline constexpr uint16_t kCleUnicodeLinguistique = 0x0001;
inline constexpr uint16_t kCleUnicodeBinaire = 0x0002;
// Folding of texts by the Unicode service: accents, symbols, and case
// (case only together with an order bit).
inline constexpr uint16_t kCleSansAccents = 0x0020;
inline constexpr uint16_t kCleSansSymboles = 0x0040;
inline constexpr uint16_t kCleSansCasse = 0x0080;
// Source form bit: the Unicode source holds 32-bit characters.
inline constexpr uint32_t kSourceCaracteres32 = 0x10;

// Writes the key of the item value pSource (nLongueur bytes, as stored in
// the record) of type code nType into pDest, at most nLargeur bytes; answers
// the bytes written (0 when the type has no key form, or the source is too
// short for its fixed form). Bytes of the width past those written are the
// caller's. nCollation is the character set of an 8-bit text item (0:
// none), whose locale maps and orders the text.
uint32_t nEncodeComposanteCle(uint8_t* pDest, uint32_t nLargeur, const void* pSource, uint32_t nLongueur,
                              uint16_t nType, uint16_t nOptions, int32_t nCollation, uint32_t nFormeSource);
// 8-bit texts (types 1, 12, 27) and Unicode texts (types 20, 21).
uint32_t nEncodeTexteCle(uint8_t* pDest, uint32_t nLargeur, const uint8_t* pSource, uint32_t nLongueur,
                         uint16_t nOptions = 0, int32_t nCollation = 0);
uint32_t nEncodeTexteUnicodeCle(uint8_t* pDest, uint32_t nLargeur, const void* pSource, uint32_t nLongueur,
                                uint16_t nOptions, uint32_t nFormeSource);
// A descending component stores the complement of its ascending key, so
// that trees compare every key ascending.
void ComplementeCle(uint8_t* p, uint32_t n);

// The inverse of the encoder for the forms that keep the value: writes the
// value bytes (as stored in a record) of the nLongueur key bytes of type
// nType into pValeur, and answers their count; 0 for forms that do not
// decode (collated texts, decimals, types without a key form). Type 17
// gives its 16-bit length followed by the bytes.
uint32_t nDecodeComposanteCle(uint8_t* pValeur, uint32_t nPlace, const uint8_t* pCle, uint32_t nLongueur,
                              uint16_t nType);
