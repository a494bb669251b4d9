// CRecord: the base of every record. It carries what all records share: the
// record number, the position in the data file, the data size, borrowed
// references to the data file and to the I/O buffer through which the
// record is read and written, and one value slot per memo item. Values
// that live inside the record are stored in the buffer of a subclass
// (CRecordKQ); memo values are objects held by the slots.
//
// Contract: no lock of its own; a record is used under the lock of its
// context or data access. Only reference counts (the record's and its
// values') change atomically. The data file and I/O buffer are borrowed,
// never released by the record.
#pragma once

#include <cstdint>
#include <vector>

#include "base/object/zv_unknown.h"

class CItem;
class CMemo;
class CXFile;
class CZVBufferKQ;

// State codes of a record.
inline constexpr int32_t kEtatActif = 1;
inline constexpr int32_t kEtatRaye = 2;
inline constexpr int32_t kEtatSupprime = 4;

// Flag bits of a value slot.
inline constexpr uint8_t kValeurChargee = 0x80;
inline constexpr uint8_t kValeurModifiee = 0x40;

// Creates the memo value of an item for a record (the data access does).
class ICreateurValeurMemo {
 public:
  virtual ~ICreateurValeurMemo() = default;
  // A new value (reference count 0), or null for an item kind without one.
  virtual CMemo* vpCreeValeurMemo(const CItem& clRubrique) = 0;
};

class CRecord : public CZVUnknown {
 public:
  struct stValeur {
    CMemo* pValeur = nullptr;
    uint8_t nOptions = 0;
  };

  explicit CRecord(uint32_t nTailleDonnees = 0) : m_nTailleDonnees(nTailleDonnees) {}
  ~CRecord() override;

  virtual int64_t vllGetNumeroEnregistrement() const { return m_llNumero; }
  virtual bool vbActif() const = 0;
  virtual bool vbGenerique() const { return false; }
  virtual uint32_t vnGetTailleDisque() const { return m_nTailleDonnees; }
  virtual uint32_t vnGetTaille() const { return m_nTailleDonnees; }
  virtual uint32_t vnGetTailleMemoire() const = 0;
  virtual uint16_t vnGetNbModif() const { return 0; }
  virtual uint32_t vnGetDateModif() const { return 0; }
  virtual void vSetNbModifEtDate(uint16_t) {}
  virtual void vIncrementeNbModif() {}
  virtual void vCopieNbModifEtDate(const CRecord&) {}
  virtual void vSetNbModif(uint16_t) {}
  virtual void vSetDateModif(uint32_t) {}
  virtual const uint8_t* vpGetMasqueNull() const = 0;
  virtual uint32_t vnGetTailleMasqueNull() const = 0;
  virtual bool vbSupprime() const = 0;
  virtual bool vbRaye() const = 0;
  virtual bool vbMarque10() const = 0;
  virtual void vSetActif() = 0;
  virtual void vSetSupprime() = 0;
  virtual void vSetRaye() = 0;
  virtual bool vbMarque20() const = 0;
  virtual void vSetMarque10() = 0;
  virtual void vRAZMarque10() = 0;
  virtual void vGetEntete(const uint8_t** ppEntete, uint32_t* pnTaille) const {
    *ppEntete = nullptr;
    *pnTaille = 0;
  }
  virtual void vSetEntete(const void*, uint32_t) {}
  virtual void vRAZMarque20() {}
  virtual bool vbEgal(const CRecord& clAutre, bool bCompareNulls) const = 0;
  virtual bool vbMasqueNullEgal(const CRecord& clAutre) const = 0;
  virtual uint8_t* vpGetAdresseEcriture(uint32_t nDecalage) = 0;
  virtual const uint8_t* vpGetAdresseLecture(uint32_t nDecalage) const = 0;
  virtual void vInvalideValeursCalculees() {}
  virtual void vInvalideBoites() {}

  // Value slots.
  uint32_t nGetNbValeurs() const { return static_cast<uint32_t>(m_vValeurs.size()); }
  // The slot's value (no reference added), created through the creator when
  // asked and absent. Null for an index beyond the slots without creation.
  CMemo* pGetValeurRubrique(ICreateurValeurMemo* pclCreateur, const CItem* pclRubrique, uint32_t nIndice,
                            bool bCree);
  uint8_t nGetOptionsValeur(uint32_t nIndice) const {
    return nIndice < m_vValeurs.size() ? m_vValeurs[nIndice].nOptions : 0;
  }
  virtual void vLibereValeurRubrique(uint32_t nIndice, bool bEffaceChargee);
  void LibereValeursRubriques(bool bEffaceChargee);
  void DeplaceValeurRubrique(CRecord& clAutre, uint32_t a, uint32_t b);
  void SetValeurChargee(uint32_t nIndice) { Valeur(nIndice).nOptions |= kValeurChargee; }
  void SetValeurModifiee(uint32_t nIndice) { Valeur(nIndice).nOptions |= kValeurModifiee; }
  void SetOptionsValeur(uint32_t nIndice, uint8_t nOptions) { Valeur(nIndice).nOptions = nOptions; }
  // Options 1 or 8 copy the values; with bit 8 the copies have no content.
  void CopieValeursRubriques(const CRecord& clAutre, uint32_t nOptions);

  void SetEtatEnregistrement(int32_t nCode);

  // Item values inside the record buffer (record_items.cpp). Element i of
  // an item lies at its position + i × its size.
  // Writes one element from a source of nLongueur bytes: texts of kind 1
  // and 20 are cut to fit and terminated (nLongueur 0: the source is
  // terminated; nEncodage 1: UTF-16, else wide text), kind 17 is a length
  // word and the bytes, any other kind takes min(nLongueur, size) bytes and
  // zeros after them (no source: zeros). Never reads past the source.
  void EcritRubrique(const CItem& clRubrique, int32_t nEncodage, const void* pSource, uint32_t nLongueur,
                     uint32_t nElement);
  // All elements, raw, without touching the null marks.
  virtual void vEcritOctetsRubrique(const CItem& clRubrique, const void* pOctets);
  // One element (or all for -1) to the destination; answers the count.
  virtual uint32_t vnLitOctetsRubrique(const CItem& clRubrique, void* pDestination, uint32_t* pnLongueur,
                                       int32_t nElement) const;
  // As vnLitOctetsRubrique, kind 17 with its length word.
  uint32_t LitOctetsRubriqueAvecLongueur(void* pDestination, const CItem& clRubrique, int32_t nElement) const;
  const uint8_t* pGetAdresseElement(const CItem& clRubrique, uint32_t nElement) const;
  // Element 0 filled with one bits (raw kinds of at most 8 bytes).
  virtual void vSetRubriqueUns(const CItem& clRubrique);

  int64_t m_llNumero = -1;
  int64_t m_llPosition = -1;
  CXFile* m_pclFichier = nullptr;
  CZVBufferKQ* m_pclBufferIO = nullptr;

 protected:
  // Slot i, the array grown to hold it.
  stValeur& Valeur(uint32_t nIndice);

  std::vector<stValeur> m_vValeurs;
  uint32_t m_nTailleDonnees;
};

// 1 active, else 4 deleted, else 2 crossed out.
int32_t nEtatEnregistrement(const CRecord& clRecord);
