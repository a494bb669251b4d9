// Record seals and stack records of a native table.
//
// A sealed table keeps in each record, in the hidden item "___INTERNAL___",
// a keyed digest of the record's contents: a record changed outside the
// engine no longer matches it. The seal is an HMAC-SHA-256 whose 48-byte
// key is 32 bytes of the engine's seal setting (built-in bytes by default;
// every installation that reads the same files must use the same bytes)
// followed by the first 16
// bytes of the data file's record key. Its message is the record number
// (64-bit little-endian), then the record's data bytes before the seal
// item and after it. The item's stored value is a 2-byte prefix followed by
// the 32 bytes of the seal.
//
// CRecordKQStack is a record with automatic storage for long scans: its
// reference count stays at 1 while it lives, so references other code
// takes and gives back during the scan never free it.
#pragma once

#include <cstdint>

#include "engine/records/record_kq.h"

class CItem;

inline constexpr const wchar_t* kNomRubriqueSceau = L"___INTERNAL___";
inline constexpr uint32_t kTailleSceau = 32;
inline constexpr uint32_t kPrefixeSceau = 2;

// The engine's part of the seal key. An installation may set its own 32
// bytes before tables are opened; null puts back the built-in bytes.
void SetCleSceauMoteur(const uint8_t* pCle);
void GetCleSceauMoteur(uint8_t abCle[kTailleSceau]);

class CRecordKQStack : public CRecordKQ {
 public:
  CRecordKQStack(uint32_t nTailleDonnees, uint32_t nNbNullables);
  ~CRecordKQStack() override;
  CRecordKQStack(const CRecordKQStack&) = delete;
  CRecordKQStack& operator=(const CRecordKQStack&) = delete;
  int32_t vnRelease() override;
};

// The seal of record llNumero, with the seal item at nDecalage (data
// offset) over nTailleRubrique bytes; abCle the data file's record key.
void CalculeSceau(const CRecordKQ& clRecord, int64_t llNumero, uint32_t nDecalage, uint32_t nTailleRubrique,
                  const uint8_t* pCleFichier, uint8_t abSceau[kTailleSceau]);
// Computes the seal and stores it in the item (prefix, then the seal).
void ScelleEnregistrement(CRecordKQ& clRecord, int64_t llNumero, const CItem& clSceau, const uint8_t* pCleFichier);
// Whether the seal stored in the item is the record's.
bool bSceauValide(const CRecordKQ& clRecord, int64_t llNumero, const CItem& clSceau, const uint8_t* pCleFichier);
