// The stored form of item values, as records hold them, and language
// values: decoding the bytes of one element into a value of the item's
// language type, and the bytes that a value (already converted to that
// type) stores. The layout of every storage kind is in
// docs/item_values.md.
//
// Safe from any thread: the functions touch only what they are given.
#pragma once

#include <cstdint>
#include <string>

class CAny;
class CItem;

// The value of one element from its nTaille stored bytes.
void DecodeValeurStockee(const CItem& clItem, const uint8_t* pOctets, CAny& clValeur);
// The value of a memo item from the content of its memo value.
void DecodeValeurMemo(const CItem& clItem, const uint8_t* pOctets, size_t nOctets, CAny& clValeur);

// The bytes to store for a value of the item's language type: sOctets
// holds them (texts of 8-bit and UTF-16 items without terminator, binary
// items without their length word), nEncodage is what the record's typed
// write expects (0 for all but UTF-16 items written from UTF-16 units).
// A decimal is brought to the item's digits first; one that needs more
// digits raises 71002 through the caller. Answers false when the value
// cannot be stored in the item.
bool bEncodeValeur(const CItem& clItem, CAny& clValeur, std::string& sOctets, int32_t& nEncodage);
// The content of a memo value for a value of the item's language type.
bool bEncodeValeurMemo(const CItem& clItem, CAny& clValeur, std::string& sOctets);

// Decimals in records: the exchange form (18 bytes) when the item has no
// digits, else the value at the item's scale as a two's complement
// integer of the item's size, low byte first.
bool bDecimalVersStocke(const CItem& clItem, CAny& clDecimal, uint8_t* pDestination);
void DecimalDepuisStocke(const CItem& clItem, const uint8_t* pOctets, CAny& clDecimal);
