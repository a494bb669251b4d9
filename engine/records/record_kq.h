// CRecordKQ: the record of a native table, one contiguous buffer that is
// also the record's image in the data file (docs/data_file_format.md):
//   0      state bits (0x80 deleted, 0x40 crossed out, 0x20 kept out of the
//          deleted list, 0x10 keys entered)
//   1-2    modification counter, 3-6 time of the last write, 7 zero
//   8      null bitmap, one bit per nullable item, most significant first,
//          1 = has a value
//   then   the item data, at least 8 bytes (a deleted record keeps the
//          number of the next deleted record in its first 8)
// The file operations read and write exactly these bytes through the data
// file's I/O buffer, which enciphers them (16 more bytes for AES kinds).
//
// Contract: as CRecord; one thread at a time, atomic reference count.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/records/record.h"

inline constexpr uint32_t kTailleEnteteEnregistrement = 8;
inline constexpr uint8_t kEtatBitSupprime = 0x80;
inline constexpr uint8_t kEtatBitRaye = 0x40;
inline constexpr uint8_t kEtatBitHorsListe = 0x20;
inline constexpr uint8_t kEtatBitCles = 0x10;

class CRecordKQ : public CRecord {
 public:
  CRecordKQ() = default;
  CRecordKQ(uint32_t nTailleDonnees, uint32_t nNbNullables, uint32_t nNbValeursCalculees = 0,
            uint32_t nNbBoites = 0);
  ~CRecordKQ() override;

  // Frees any buffer and allocates a fresh one: header zero, every bitmap
  // bit set, data zero.
  void InitBuffer();

  bool vbActif() const override { return (m_pEntete[0] & (kEtatBitSupprime | kEtatBitRaye)) == 0; }
  uint32_t vnGetTailleDisque() const override;
  uint32_t vnGetTaille() const override { return m_nTailleEntete + m_nTailleDonnees; }
  uint32_t vnGetTailleMemoire() const override;
  uint16_t vnGetNbModif() const override;
  uint32_t vnGetDateModif() const override;
  void vSetNbModifEtDate(uint16_t n) override;
  void vIncrementeNbModif() override;
  void vCopieNbModifEtDate(const CRecord& clAutre) override;
  void vSetNbModif(uint16_t n) override;
  void vSetDateModif(uint32_t n) override;
  const uint8_t* vpGetMasqueNull() const override { return m_pEntete + kTailleEnteteEnregistrement; }
  uint32_t vnGetTailleMasqueNull() const override { return m_nTailleEntete - kTailleEnteteEnregistrement; }
  bool vbSupprime() const override { return (m_pEntete[0] & kEtatBitSupprime) != 0; }
  bool vbRaye() const override { return (m_pEntete[0] & kEtatBitRaye) != 0; }
  bool vbMarque10() const override { return (m_pEntete[0] & kEtatBitCles) != 0; }
  bool vbMarque20() const override { return (m_pEntete[0] & kEtatBitHorsListe) != 0; }
  void vSetActif() override { m_pEntete[0] = static_cast<uint8_t>(m_pEntete[0] & ~(kEtatBitSupprime | kEtatBitRaye)); }
  void vSetSupprime() override { m_pEntete[0] |= kEtatBitSupprime; }
  void vSetRaye() override { m_pEntete[0] |= kEtatBitRaye; }
  void vSetMarque10() override { m_pEntete[0] |= kEtatBitCles; }
  void vRAZMarque10() override { m_pEntete[0] = static_cast<uint8_t>(m_pEntete[0] & ~kEtatBitCles); }
  void vRAZMarque20() override { m_pEntete[0] = static_cast<uint8_t>(m_pEntete[0] & ~kEtatBitHorsListe); }
  void vGetEntete(const uint8_t** ppEntete, uint32_t* pnTaille) const override {
    *ppEntete = m_pEntete;
    *pnTaille = kTailleEnteteEnregistrement;
  }
  void vSetEntete(const void* pOctets, uint32_t nOctets) override;
  bool vbEgal(const CRecord& clAutre, bool bCompareNulls) const override;
  bool vbMasqueNullEgal(const CRecord& clAutre) const override;
  uint8_t* vpGetAdresseEcriture(uint32_t nDecalage) override { return m_pEntete + m_nTailleEntete + nDecalage; }
  const uint8_t* vpGetAdresseLecture(uint32_t nDecalage) const override {
    return m_pEntete + m_nTailleEntete + nDecalage;
  }
  void vInvalideValeursCalculees() override;
  void vInvalideBoites() override;

  // A new record of the same sizes: option 2 copies number and position,
  // option 4 the item data, options 1 or 8 the values; header and bitmap
  // always. Reference count 0.
  virtual CRecordKQ* vpDuplique(uint32_t nOptions) const;
  // Same data size required (72133 otherwise).
  virtual void vCopieDepuis(const CRecordKQ& clAutre, uint32_t nOptions);

  // The bit of a nullable item: 1 has a value.
  bool bBitNonNull(uint32_t nIndiceNull) const;
  void SetBitNonNull(uint32_t nIndiceNull, bool bNonNull);

  void HorodateModif();
  void IncrementeEtHorodate();
  // The other's 8 header bytes, and its list link when it is deleted.
  void CopieEnteteEtLien(const CRecordKQ& clAutre);
  int64_t llGetLien() const;
  void SetLien(int64_t llSuivant);

  // File I/O. The null-support flag: a table without null support reads
  // every bitmap bit as set.
  void ChargeDepuisMemoire(int64_t llPosition, const void* pSource, bool bAutoriseNull);
  // Throws CXException_EOF when the file holds fewer bytes than the record.
  void LitDepuisFichier(int64_t llPosition, bool bAutoriseNull);
  void LitDepuisFichierAcces(int64_t llPosition, bool bAutoriseNull);
  void LitEnteteDepuisFichier(int64_t llPosition, bool bAutoriseNull);
  // Header and bitmap only; the whole record when the I/O buffer does not
  // keep them in clear (a partial enciphered write would ruin the record).
  void EcritEntete();
  void Ecrit();
  void EcritSupprime();
  void EcritRaye(bool bRaye, bool bComplet);
  void MarqueReindexEtEcrit();
  bool bEtatCoherent() const;
  // Repairs the state of the record at that position for a scan of the
  // file; *pllTete is the deleted list's head, updated when the record
  // joins it.
  void RepareEtat(int64_t llPosition, int64_t* pllTete, bool bEfface, bool bGardeContenu, bool bAutoriseNull);

  // Computed values (blocks from the C allocator, owned by the record), by
  // the index the description gave the item; a stale entry must be
  // computed again. The array grows to hold the index.
  void* pGetValeurCalculee(int32_t nIndice) const;
  bool bValeurCalculeePerimee(int32_t nIndice) const;
  // Takes the block (freeing the one it replaces) and clears the stale mark.
  void SetValeurCalculee(int32_t nIndice, void* pValeur);
  void InvalideValeurCalculee(int32_t nIndice);

  uint32_t nGetTailleEntete() const { return m_nTailleEntete; }
  uint32_t nGetTailleDonnees() const { return m_nTailleDonnees; }
  uint32_t nGetNbNullables() const { return m_nNbNullables; }
  const uint8_t* pGetBuffer() const { return m_pEntete; }
  uint8_t* pGetBuffer() { return m_pEntete; }

 protected:
  // Header and bitmap stay clear in the I/O buffer.
  bool bEnteteEnClair() const;
  void Lit(int64_t llPosition, uint32_t nOctetsDisque, uint32_t nOctetsCopies, bool bFinFichier, bool bAutoriseNull);
  void EcritDebut(uint32_t nOctets);

  struct stValeurCalculee {
    void* pValeur = nullptr;
    uint8_t nDrapeaux = 1;  // bit 0: stale
  };
  std::vector<stValeurCalculee> m_vValeursCalculees;
  uint8_t* m_pEntete = nullptr;
  uint32_t m_nTailleEntete = kTailleEnteteEnregistrement;
  uint32_t m_nNbNullables = 0;
  uint32_t m_nNbValeursCalculees = 0;
  uint32_t m_nNbBoites = 0;
};

// A native record on a buffer that belongs to its caller.
class CRecordKQBorrow : public CRecordKQ {
 public:
  CRecordKQBorrow(uint32_t nTailleDonnees, uint32_t nNbNullables);
  ~CRecordKQBorrow() override { m_pEntete = nullptr; }
  void SetBuffer(uint8_t* pBuffer) { m_pEntete = pBuffer; }
};
