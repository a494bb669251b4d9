// CItemData: the field value object, one per item of a data access. It
// binds an item description to the data access whose current record holds
// the value, and everything reads, writes, converts and tests that value
// through it: as stored bytes, as a language value, or as text. It also
// keeps what belongs to one item of one access: a value holder per array
// element handed to the language, the item's management settings and the
// item's memo index among the access's memo items.
//
// Contract:
// - Counted twice, atomically: attachments (the access and the queries
//   that expose the object attach it; the last detach releases everything
//   the object holds) and references (the last one destroys it).
// - Everything else runs under the caller's locks (the context mutex and
//   the data access lock); an object is used by one thread at a time.
// - Memo items are served by CItemDataMemo. An object whose description
//   changes between a memo and a plain storage kind switches between the
//   two behaviours in place: every field keeps its value (see
//   vChangeDescription).
// - Checked operations (those taking an error object) never throw: an
//   engine error is copied into the caller's error object, any other
//   failure becomes error 72326; they answer false. On success they clear
//   the caller's error object and answer true. The others raise.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "base/value/any.h"

class CDataAccess;
class CItem;
class CZVBuffer;
class CItemManagment;
class CRecord;
class CXError;

// A value holder handed to the language for one array element.
struct stPorteurValeur {
  int32_t nRef = 1;
  CAny clValeur;
};

// What a value receiver of another component takes (the stored bytes with
// their description, or a language value).
class IRecepteurValeur {
 public:
  virtual ~IRecepteurValeur() = default;
  virtual bool vbRecoitOctets(const void* pOctets, bool bNull, uint16_t nTypeValeur, bool bNullAutorise,
                              uint32_t dwOptions, uint64_t nTaille) = 0;
  virtual bool vbRecoitValeur(const CAny& clValeur) = 0;
};

// What a value source of another component gives: whether its value is
// null, and its value as stored bytes into a destination.
class ISourceValeur {
 public:
  virtual ~ISourceValeur() = default;
  virtual bool vbEstNull() = 0;
  virtual bool vbCopieOctets(void* pDestination, uint16_t nTypeValeur, uint32_t dwOptions, uint64_t nTaille) = 0;
};

class CItemData {
 public:
  // State word bits.
  static constexpr uint16_t kEtatDetache = 0x001;
  static constexpr uint16_t kEtatUtilisable = 0x002;
  static constexpr uint16_t kEtatLuEcrit = 0x004;
  static constexpr uint16_t kEtatCleParcours = 0x008;
  static constexpr uint16_t kEtatRecherche10 = 0x010;
  static constexpr uint16_t kEtatRecherche20 = 0x020;
  static constexpr uint16_t kEtatCalculRequete = 0x040;
  static constexpr uint16_t kEtatVisible = 0x080;
  static constexpr uint16_t kEtatMarque = 0x100;

  // Bound to the access (not counted) and the item (one internal
  // reference); state 0x082, counts 0, a null holder per element.
  CItemData(CDataAccess* pclAcces, CItem* pclItem, void* pUtilisateur = nullptr);
  virtual ~CItemData();
  CItemData(const CItemData&) = delete;
  CItemData& operator=(const CItemData&) = delete;

  // --- Counting.
  void Attache();
  int32_t nDetache();
  int32_t vnAddRef() { return m_nRef.fetch_add(1) + 1; }
  int32_t vnRelease();
  int32_t nGetAttache() const { return m_nAttache.load(); }
  // Releases the holders, the management settings and the item; twice is
  // the same as once.
  void vDetache();

  // --- The item and the access.
  CItem* pGetItem() const { return m_pclItem; }
  // The item with one external reference for the caller; null detached.
  CItem* vpGetItem();
  CDataAccess* vpGetAcces() const { return m_pclAcces; }
  CDataAccess* pGetAccesVisible() const { return m_pclAccesVisible; }
  void SetAccesVisible(CDataAccess* pcl) { m_pclAccesVisible = pcl; }
  const wchar_t* vpszGetNom() const;
  void* pGetUtilisateur() const { return m_pUtilisateur; }
  // Whether the object currently behaves as a memo item.
  bool bClasseMemo() const { return m_bClasseMemo; }

  // --- Getters: 0 (or false) while not attached.
  uint16_t vnGetTypeValeur() const;
  uint32_t vnGetTaille() const;
  uint32_t vnGetDimension() const;
  bool vbEstUtilisable() const;
  bool vbEstCle() const;
  bool vbEstCleComposee() const;
  int32_t vnGetType() const;
  int32_t vnGetGenreCle() const;
  bool vbOption200() const;
  bool vbEstMemo() const;
  int32_t vnGetNumero2() const;
  bool vbModifiable() const;
  bool vbNullAutorise() const;
  // Usable length of an element (index -1: the whole array); the index is
  // checked as for properties.
  int64_t vnGetLongueurUtile(int64_t nIndice, CXError* pclErreur);

  // --- State.
  uint16_t wGetEtat() const { return m_wEtat; }
  uint16_t vSetMarque(bool bMarque);
  void SetEtatCleParcours(bool bCle, uint16_t wOptionsRecherche);
  uint32_t nGetIndiceMemo() const { return m_nIndiceMemo; }
  void vSetIndiceMemo(uint32_t n) { m_nIndiceMemo = n; }

  // --- Management settings (each setter answers the old value).
  CItemManagment* pGetGestion() const { return m_pclGestion; }
  uint32_t nGetGestionEspace() const;
  uint32_t nSetGestionEspace(uint32_t n);
  uint32_t nGetModeGestion() const;
  uint32_t nSetModeGestion(uint32_t n);
  // Replaces the settings (one reference taken) and answers the old ones,
  // whose reference goes to the caller.
  CItemManagment* pSetGestion(CItemManagment* pclGestion);

  // --- Index checks: a valid 1-based index becomes 0-based in place, -1
  // stays; false with the error filled otherwise.
  bool bVerifieIndiceLecture(int64_t& nIndice, CXError* pclErreur) const;
  bool bVerifieIndiceEcriture(int64_t& nIndice, bool bForce, CXError* pclErreur) const;
  bool bVerifieIndicePropriete(int64_t& nIndice, int32_t nCode, CXError* pclErreur) const;

  // --- Properties 92 (null state) and 132 (null possible), 1-based index.
  bool vbSetPropriete(int64_t nIndice, int32_t nCode, const CAny& clValeur, CXError* pclErreur);
  bool vbGetPropriete(int64_t nIndice, int32_t nCode, CAny& clValeur, CXError* pclErreur);

  // --- Value holders (index -1 means 0).
  stPorteurValeur* vpGetValeurElement(int64_t nIndice);
  void vnLitValeurElement(int64_t nIndice);
  void vnRafraichitValeurElement(int64_t nIndice);
  size_t nGetNbPorteurs() const { return m_tabValeurs.size(); }

  // --- Reading (item_data_read.cpp). Indexes are 0-based here, -1 the
  // whole array or the only element.
  void vLitValeur(CAny& clValeur, CRecord* pclEnregistrement, int64_t nIndice, uint32_t dwOptions);
  void vLitValeurCourante(CAny& clValeur, int64_t nIndice, uint32_t dwOptions) {
    vLitValeur(clValeur, nullptr, nIndice, dwOptions);
  }
  // Checked reads, 1-based index: null items read as empty values, or
  // marked 0x400 with bMarqueNull.
  bool vbLitValeurEx(CAny& clValeur, int64_t nIndice, bool bMarqueNull, CXError* pclErreur);
  bool vbLitValeur(CAny& clValeur, int64_t nIndice, CXError* pclErreur) {
    return vbLitValeurEx(clValeur, nIndice, false, pclErreur);
  }
  bool vbLitValeurNull(CAny& clValeur, int64_t nIndice, CXError* pclErreur) {
    return vbLitValeurEx(clValeur, nIndice, true, pclErreur);
  }
  bool vbLitValeurGardee(CAny& clValeur, CRecord* pclEnregistrement, int64_t nIndice, CXError* pclErreur);
  // The stored bytes of an element (or all for -1) into a buffer of
  // *pnLongueur bytes; the count copied is written back. A read without a
  // capacity is refused.
  bool vbLitOctets(void* pBuffer, uint32_t* pnLongueur, int64_t nIndice, CXError* pclErreur);
  bool vbEcritVers(IRecepteurValeur& clRecepteur, int64_t nIndice, CXError* pclErreur);
  // Whether the item has a value in the record (null: the current one).
  bool bNonNull(const CRecord* pclEnregistrement = nullptr) const;
  // The text form of arrays: elements joined by the separator, every
  // element keeping its place (1-based index, or -1).
  void LitValeurTexte(CAny& clValeur, int64_t nIndice, const wchar_t* pszSeparateur);
  std::wstring JoinElements(const wchar_t* pszSeparateur, CRecord* pclEnregistrement);
  // Trailing-space handling of 8-bit texts by the space-management mode.
  void AppliqueGestionEspace(CAny& clValeur) const;

  // Copies this item's stored value and null state from one record to
  // another (computed items and composite keys hold none).
  void CopieValeurEnregistrement(const CRecord& clDe, CRecord& clVers);

  // --- Writing (item_data_write.cpp).
  void EcritValeur(const CAny& clValeur, CRecord* pclEnregistrement, int64_t nIndice, uint32_t dwOptions);
  void vEcritValeurCourante(const CAny& clValeur, int64_t nIndice, uint32_t dwOptions) {
    EcritValeur(clValeur, nullptr, nIndice, dwOptions);
  }
  bool vbEcritValeurGardee(CRecord* pclEnregistrement, const CAny& clValeur, int64_t nIndice, uint32_t dwOptions,
                           CXError* pclErreur);
  bool vbEcritValeurEx(const CAny& clValeur, int64_t nIndice, bool bForce, CXError* pclErreur);
  bool vbEcritValeur(const CAny& clValeur, int64_t nIndice, CXError* pclErreur) {
    return vbEcritValeurEx(clValeur, nIndice, false, pclErreur);
  }
  bool vbEcritValeurControlee(const CAny& clValeur, int64_t nIndice, CXError* pclErreur);
  bool vbEcritOctets(const void* pOctets, int64_t nLongueur, int64_t nIndice, CXError* pclErreur);
  void vEcritOctetsEnregistrement(CRecord& clEnregistrement, int32_t nOptionEcriture, const void* pOctets,
                                  uint32_t nLongueur, int64_t nIndice);
  bool vbLitDepuis(ISourceValeur* pclSource, int64_t nIndice, CXError* pclErreur);
  void EcritValeurTexte(const CAny& clValeur, int64_t nIndice, const wchar_t* pszSeparateur);
  void EcritElementsDepuisTexte(const std::wstring& sTexte, const wchar_t* pszSeparateur);
  // Whether null may be written (raising 71047 / 71039 unless told not
  // to with a negative argument).
  bool bNullPossible(int32_t nLeve) const;

  // --- State form: tag 16, the caller's options word, then bits 0x008,
  // 0x010, 0x040 and 0x080 as 32-bit words; with options bit 8 the key
  // position's form follows (one byte 0: none). Reading starts after the
  // tag, which the caller has read.
  static constexpr uint8_t kTagEtat = 16;
  bool vbEcritEtat(CZVBuffer& clBuffer, uint32_t dwOptions) const;
  bool vbLitEtat(CZVBuffer& clBuffer);

  // --- Description changes.
  // Takes the new description: equivalent descriptions are only swapped;
  // otherwise the object switches between memo and plain behaviour when
  // exactly one of the storage kinds is a memo kind, and the holders follow
  // the new dimension.
  void vChangeDescription(CItem* pclNouveau);
  void SetDescription(CItem* pclNouveau);
  // Whether two descriptions hold values that do not convert into each
  // other's keys.
  static bool bDescriptionsIncompatibles(const CItem& clAncien, const CItem& clNouveau);

 protected:
  bool m_bClasseMemo = false;

 private:
  CRecord* pEnregistrementCourant() const;
  CRecord* pEnregistrement(CRecord* pclEnregistrement) const {
    return pclEnregistrement != nullptr ? pclEnregistrement : pEnregistrementCourant();
  }
  void SetNonNull(CRecord& clEnregistrement, bool bNonNull) const;
  bool bCalculeALecture() const;
  bool bAccesSupporteNull() const;
  void LectureDiffereeEnAttente();
  void LitStocke(CAny& clValeur, CRecord& clEnregistrement, int64_t nIndice, uint32_t dwOptions) const;
  void EcritElementConverti(CAny& clValeur, CRecord& clEnregistrement, int64_t nIndice, uint32_t dwOptions);
  void EcritMemo(const CAny& clValeur, CRecord& clEnregistrement);
  void MarqueModifie(CRecord& clEnregistrement) const;
  // Raises 71036 / 71013 / 71007 / 71056 / 71010 for the text forms; the
  // index becomes 0-based or stays -1.
  void VerifieIndiceTexte(int64_t& nIndice, bool bTableauAdmis, bool bCalculRefuse) const;
  [[noreturn]] void LeveErreurConversion(const CAny& clValeur) const;
  void RedimensionnePorteurs(size_t n);
  void LiberePorteurs();

  CDataAccess* m_pclAcces = nullptr;
  CDataAccess* m_pclAccesVisible = nullptr;
  CItem* m_pclItem = nullptr;
  std::vector<stPorteurValeur*> m_tabValeurs;
  CItemManagment* m_pclGestion = nullptr;
  uint32_t m_nIndiceMemo = 0xFFFFFFFFu;
  std::atomic<int32_t> m_nAttache{0};
  std::atomic<int32_t> m_nRef{0};
  uint16_t m_wEtat = kEtatVisible | kEtatUtilisable;
  void* m_pUtilisateur = nullptr;
};

// The field value object of a memo item: its value lives in the record's
// memo value, not in the record's bytes.
class CItemDataMemo : public CItemData {
 public:
  CItemDataMemo(CDataAccess* pclAcces, CItem* pclItem, void* pUtilisateur = nullptr)
      : CItemData(pclAcces, pclItem, pUtilisateur) {
    m_bClasseMemo = true;
  }
};
