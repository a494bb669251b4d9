// The description of one item (field) of a table: its type code and the
// storage kind that follows from it, size, array dimension, place in the
// record, key properties (kind, direction, text options, the components of
// a composite key), null support, default values and descriptive texts.
//
// Contract:
// - An item is made on the heap (new CItem, then CItemDecrit or the field
//   setters), filled by one thread, then shared. It dies through its
//   counts only: nAddRef/nRelease (engine holders) and
//   nAddRefExterne/nReleaseExterne (interface holders). Both counts live in
//   one atomic word, so that exactly one release, the one that brings both
//   to zero, deletes it, whatever the threads racing.
// - Once its table is open the item is locked (bEtat & kEtatVerrouille):
//   every setter that checks the lock fails with error 71005 and changes
//   nothing. Fields are plain reads for the record and key code; nobody
//   writes them after the item is shared.
// - The collator of a Unicode text item is made once, on first demand,
//   from the collator factory the engine installs (never by the engine
//   itself from the Unicode library), and is safe to use from any thread.
// - Setters report into the caller's error object (may be null) and answer
//   0 on failure; operations that raise throw the engine's error.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/base/keys/key_value_buffers.h"
#include "engine/items/shared_counts.h"

class CAny;
class CDataAccess;
class CItem;
class CTableDesc;
class CXError;
class IConvertisseurRubrique;

// Compares two texts of UTF-16 units by a language's collation.
class ICollateur {
 public:
  virtual ~ICollateur() = default;
  // Negative, 0 or positive; both texts hold at least nUnites units.
  virtual int32_t vnCompare(const void* pA, const void* pB, uint32_t nUnites) const = 0;
};

// Makes the collator of a collation name ("FR\tFR\t" …); installed once by
// the engine from the virtual machine's Unicode service. bOption80 is the
// item's text option 0x0080. Null when the name has no collation.
class IFabriqueCollateur {
 public:
  virtual ~IFabriqueCollateur() = default;
  virtual std::unique_ptr<ICollateur> vpCreeCollateur(const std::wstring& sNomCollation, bool bOption80) const = 0;
};
// The factory every item uses: the installed one, else the one over the
// virtual machine's Unicode service (whose collators are null without the
// service: items then compare their texts as bytes).
void InstalleFabriqueCollateur(const IFabriqueCollateur* pFabrique);
const IFabriqueCollateur* pGetFabriqueCollateur();

// One component of a key: the component item (no reference held), its key
// size (0: the component item's own) and its option word.
struct stCOMPOSANTE {
  const CItem* pRubrique = nullptr;
  uint16_t nOptions = 0;
  uint32_t nTailleCle = 0;
};

// A default value cell: a language value, or the text of an expression.
struct stCelluleDefaut;

// What a table description decides for the completion and the checks of
// its items: its null mode (0 none, 1, 2), whether it tolerates composite
// keys naming missing items, and whether it accepts secure passwords.
struct stREGLESTABLE {
  int32_t nModeNull = 0;
  bool bTolerant = false;
  bool bMotsDePasseAdmis = true;
};

// Receives the warnings of an item check (the error is not thrown).
class IRecepteurAvertissements {
 public:
  virtual ~IRecepteurAvertissements() = default;
  virtual void vAvertit(const CXError& clAvertissement) = 0;
};

// The arguments of CItem::CItemDecrit.
struct stDescriptionRubrique {
  const wchar_t* pszNom = nullptr;
  const wchar_t* pszFichier = nullptr;
  const wchar_t* pszRubriqueOrigine = nullptr;
  int32_t nReference = -1;
  int32_t nNumero = 0;
  int32_t nNumero2 = 0;
  int32_t nNumeroCle = -1;
  int32_t nNumeroIndex2064 = -1;
  int32_t nNumeroIndex2065 = -1;
  uint32_t nDimension = 1;
  uint32_t nTaille = 0;
  uint32_t nPosition = 0;
  int32_t nType = 0;
  const uint8_t* pGUID = nullptr;  // 16 bytes, or null for zero
  int32_t nModeNull = 0;
};

// The fields of an item, read freely once the item is shared; copied as a
// whole by an item's copy.
struct stChampsRubrique {
  int32_t nType = 0;
  int32_t nStockage = -1;
  uint16_t wTypeValeur = 0;
  uint32_t nDimension = 1;
  uint32_t nTaille = 0;
  uint32_t nTailleCleCache = 0;  // 0: not computed
  uint32_t nTailleMasqueNull = 0;
  uint32_t nPosition = 0;
  int32_t nPositionMemo = 0;
  int32_t nNumero = 0;
  int32_t nNumero2 = 0;
  int32_t nReference = -1;
  uint16_t wOptions = 0;
  uint16_t wOptions2 = 0x2000;
  uint32_t dwProprietes = 0x80000000;
  int32_t nNumeroCle = -1;
  int32_t nNumeroIndex2064 = -1;
  int32_t nNumeroIndex2065 = -1;
  uint8_t bEtat = 0;
  uint8_t bStockage = 0;
  bool bJournal = false;
  int32_t nOptionTroisEtats = 0;
  int32_t nParametre1 = -1;  // decimal: integer digits
  int32_t nParametre2 = -1;  // decimal: decimal digits
  int32_t nParametre3 = 0;
  uint8_t guidRubrique[16] = {};
  std::wstring pszNom;
  std::wstring pszNomNormalise;
  std::wstring pszNomComplet;
  std::wstring pszInfo1, pszInfo2, pszInfo3, pszInfo4, pszInfo5;
  std::wstring pszFichierOrigine;
  std::wstring pszRubriqueOrigine;
  std::wstring pszExpression;
  std::wstring pszExpression2;
  std::wstring pszCollationDecrite;
  std::wstring pszNomCollation;
  std::vector<stCOMPOSANTE> tabComposantes;
  std::vector<std::wstring> tabNomsComposantes;
  CItem* pRubriqueComposee = nullptr;
  // The converter of storage kinds 23 and 24 (not owned).
  const IConvertisseurRubrique* pConvertisseur = nullptr;

};

class CItem : public stChampsRubrique {
 public:
  // wOptions and component option words.
  static constexpr uint16_t kOptionTriRapide = 0x0001;
  static constexpr uint16_t kOptionBinaire = 0x0002;
  static constexpr uint16_t kOption20 = 0x0020;
  static constexpr uint16_t kOption40 = 0x0040;
  static constexpr uint16_t kOption80 = 0x0080;
  static constexpr uint16_t kOptionIndex2065 = 0x0100;
  static constexpr uint16_t kOptionIndex2064 = 0x0200;
  static constexpr uint16_t kOptionDecroissant = 0x0400;
  static constexpr uint16_t kOptionCroissant = 0x0800;
  static constexpr uint16_t kOptionComposite = 0x1000;
  static constexpr uint16_t kOptionCle2062 = 0x2000;
  static constexpr uint16_t kOptionCleDoublons = 0x4000;
  static constexpr uint16_t kOptionCleUnique = 0x8000;
  // dwProprietes.
  static constexpr uint32_t kProprieteVecteur = 0x00100000;
  static constexpr uint32_t kProprieteNullMode2 = 0x00200000;
  static constexpr uint32_t kProprieteNull = 0x00800000;
  static constexpr uint32_t kProprieteInterne = 0x01000000;
  static constexpr uint32_t kProprieteNullInterdit = 0x10000000;
  static constexpr uint32_t kProprieteSousElements = 0x40000000;
  static constexpr uint32_t kProprieteDefaut = 0x80000000;
  // bEtat.
  static constexpr uint8_t kEtatVerrouille = 0x01;
  static constexpr uint8_t kEtatDefautNull = 0x04;
  static constexpr uint8_t kEtatExpressionLarge = 0x08;
  static constexpr uint8_t kEtatStocke10 = 0x10;
  static constexpr uint8_t kEtatStocke20 = 0x20;
  // bStockage.
  static constexpr uint8_t kStockagePositionne = 0x01;

  CItem();
  virtual ~CItem();
  // A copy: every field, the default cells and the collator (shared); the
  // copy has no holders and is unlocked.
  CItem(const CItem& clAutre);
  CItem& operator=(const CItem&) = delete;

  // Construction from a full description (the item is new or reinitialised).
  void CItemDecrit(const stDescriptionRubrique& st);
  // Back to the state of a new item, the lock kept.
  void Reinitialise();
  // The engine utility object's construction: the same.
  void Initialise() { Reinitialise(); }

  // --- Lifetime: one atomic word holds both counts.
  int32_t nAddRef();
  int32_t nRelease();
  int32_t nAddRefExterne();
  int32_t nReleaseExterne();
  int32_t nGetRefInterne() const;
  int32_t nGetRefExterne() const;

  // --- Type.
  // Sets the type code and what follows from it (storage kind, value type,
  // stored size from nTailleDeclaree, key size of a decimal).
  void SetType(int32_t nNouveauType);
  // External code: 72302 beyond the codes; locked: 71005.
  int32_t vbSetType(int32_t nCodeExterne, CXError* pclErreur);
  int32_t vnGetTypeExterne() const;
  bool vbEstMemo() const { return bStockageMemo(nStockage); }
  bool vbEstNumerique() const;
  // Bytes of one element without terminator or length prefix.
  uint32_t vnGetTailleUtile() const;
  uint32_t vnGetTailleTotale() const { return nDimension * nTaille; }
  // Byte offset of element n, 64-bit so that no dimension wraps it.
  uint64_t vnPositionElement(uint32_t n) const { return uint64_t{nPosition} + uint64_t{n} * nTaille; }

  // --- Setters that check the lock.
  int32_t vbSetNom(const wchar_t* pszNouveauNom, CXError* pclErreur);
  int32_t vbSetDimension(int64_t nNouvelle, CXError* pclErreur);
  int32_t vbSetTaille(int64_t nNouvelle, CXError* pclErreur);
  int32_t vbSetInfo1(const wchar_t* psz, CXError* pclErreur);
  int32_t vbSetInfo2(const wchar_t* psz, CXError* pclErreur);
  int32_t vbSetGUIDTexte(const wchar_t* psz, CXError* pclErreur);
  int32_t vbSetNullInterdit(int32_t bInterdit);
  void Verrouille(bool bVerrou);
  bool bVerrouille() const { return (bEtat & kEtatVerrouille) != 0; }

  // --- Null support.
  void SetModeNull(int32_t nMode);
  int32_t nModeNull() const;
  bool vbSupporteNull() const { return (dwProprietes & (kProprieteNull | kProprieteNullMode2)) != 0; }
  bool bAvecMasqueNull() const { return vbSupporteNull(); }
  bool vbNullPermis() const { return (dwProprietes & kProprieteNullInterdit) == 0; }
  bool bNullAutorise() const;

  // --- Keys (item_keys.cpp).
  bool vbEstCle() const { return wOptions >= kOptionComposite; }
  bool vbCleComposee() const { return (wOptions & kOptionComposite) != 0; }
  bool bComposite() const { return vbCleComposee(); }
  bool vbCleUnique() const { return (wOptions & kOptionCleUnique) != 0; }
  bool vbCle() const { return (wOptions & (kOptionCleUnique | kOptionCleDoublons)) != 0; }
  bool vbCle2062() const { return (wOptions & kOptionCle2062) != 0; }
  bool vbIndex2064() const { return (wOptions & kOptionIndex2064) != 0; }
  bool vbIndex2065() const { return (wOptions & kOptionIndex2065) != 0; }
  bool vbEstIndexe() const { return vbIndex2064() || vbEstCle(); }
  // An item with an attached (calculation) text takes no room in the record
  // unless one of its storage bits says it is stored.
  bool bSansPlace() const { return !pszExpression.empty() && (bEtat & (kEtatStocke10 | kEtatStocke20)) == 0; }
  bool bOccupePlace() const { return !vbCleComposee() && !bSansPlace(); }
  bool bDecroissant() const { return (wOptions & kOptionDecroissant) != 0; }
  size_t nNbComposantes() const { return tabComposantes.size(); }
  void vSetComposanteCle(size_t n, const CItem* pComposante, uint16_t nOptionsComposante);
  const CItem* vpGetComposante(int64_t n) const;  // 1-based; null out of range
  uint16_t vnGetOptionsComposante(size_t n) const;
  uint32_t vnTailleCleComposante0(size_t n);
  uint32_t vnTailleCleComposante(size_t n) { return n == 0 ? 0 : vnTailleCleComposante0(n - 1); }
  void vSetTailleCleComposante(uint32_t nTailleComposante, size_t n);
  int32_t vbSetNomsComposantes(const wchar_t* pszTexte, CXError* pclErreur);
  int32_t vbSetNomComposante(const wchar_t* pszTexte, int64_t n, CXError* pclErreur);
  void LibereNomsComposantes();
  void SetRubriqueComposee(CItem* pComposee);
  int32_t vbSetCleUnique(int32_t bDrapeau, CXError* pclErreur);
  int32_t vbSetCleAvecDoublons(int32_t bDrapeau, CXError* pclErreur);
  int32_t vbSetCle2062(int32_t bDrapeau, CXError* pclErreur);
  int32_t vbSetGenreCle(int32_t nConstante, CXError* pclErreur);
  void vSetIndex2064(bool b);
  void vSetIndex2065(bool b);
  int32_t vbSetSensTri(int32_t bCroissant, int64_t nIndice, CXError* pclErreur);
  int32_t vbSetOptionTri80(int32_t b, int64_t nIndice, CXError* pclErreur);
  int32_t vbSetOptionTri40(int32_t b, int64_t nIndice, CXError* pclErreur);
  int32_t vbSetOptionTri20(int32_t b, int64_t nIndice, CXError* pclErreur);
  int32_t vbSetSensTriConstante(int32_t nConstante, int64_t nIndice, CXError* pclErreur);
  // Index -1: the item; 1-based component (composite) or element.
  bool vbOptionCroissant(int64_t nIndice, CXError* pclErreur) const;
  bool vbOptionDecroissant(int64_t nIndice, CXError* pclErreur) const;
  bool vbOption80(int64_t nIndice, CXError* pclErreur) const;
  bool vbOption40(int64_t nIndice, CXError* pclErreur) const;
  bool vbOption20(int64_t nIndice, CXError* pclErreur) const;
  int32_t vbSetModeTexte(int32_t nConstante, CXError* pclErreur);
  int32_t vnGetModeTexte() const { return (wOptions2 & 0x4000) != 0 ? 0x817 : 0x816; }
  void AppliqueCollation();
  void vSetCollation(const wchar_t* pszCollation);
  bool vbComparaisonLinguistique() const;
  bool bCompositeAvecTexteUnicode() const;
  bool bCompositeAvecMemo() const;
  // Key size (cached) and null-mask size.
  uint32_t nTailleCle();
  uint32_t vnTailleCle() { return nTailleCle(); }
  uint32_t vnTailleCleAvecMasque() { return nTailleCle() + nTailleMasqueNull; }
  uint32_t vnTailleMasqueNullCle();
  void vSetTailleCle(uint32_t n);
  bool CalculeTailleComposee();

  // --- Collated comparisons (read by the key comparators).
  // The collator, made once on first demand; null for items that compare
  // their texts as bytes or without an installed factory.
  const ICollateur* pGetCollateur() const;
  // Gives the item a collator of the caller's (before it is shared).
  void vSetCollateur(std::shared_ptr<const ICollateur> pCollateur);
  // Forgets the collator, made again on next demand (before sharing).
  void LibereCollateur();
  // A text item compared by collation.
  bool bTexteNormalise() const { return bTexteCollationne(nStockage, wOptions) && pGetCollateur() != nullptr; }
  bool bComposanteNormalisee(size_t i) const;
  // The item is a collated text item or has a collated text component.
  bool bCompositeAvecTexteNormalise() const;
  // Bytes that component i takes in the key, null or not.
  uint32_t nTailleComposante(size_t i) const;
  uint32_t nTailleMasqueNullCle() const;
  static bool bTexteCollationne(int32_t nStockageTexte, uint32_t nOptionsTexte) {
    return (nStockageTexte == 20 || nStockageTexte == 21) && (nOptionsTexte & 3) == 0;
  }
  static bool bStockageMemo(int32_t n) {
    return n == 12 || n == 13 || n == 21 || n == 27 || n == 29 || n == 30 || n == 31;
  }
  // Whether its storage kind takes the one-character texts that stand for
  // the smallest and the largest value.
  bool bAccepteBornes() const;

  // --- Key values (item_key_build.cpp).
  // Fill options of pConstruitCleValeur.
  static constexpr uint32_t kRemplitComposante = 2;
  static constexpr uint32_t kRemplitCle = 4;
  // Width of component i in a raw composite value (8-bit text without its
  // terminator, Unicode text without its last unit, binary with its
  // length).
  static uint32_t nLargeurBrute(const CItem& clComposante);
  // The raw value of a composite key from values of its leading components
  // (mask when null is supported, then fixed widths, the last one at its
  // length): 71033 for more values than components; a value that does not
  // fit its component raises 71002. bBlancs pads 8-bit texts with blanks.
  void ConstruitCleComposee(const CAny* const* apValeurs, size_t nValeurs, std::vector<uint8_t>& vResultat,
                            bool bBlancs) const;
  // The key of a search value: pValeur holds nLongueur bytes of the item's
  // value (a raw composite value without its mask for a composite key;
  // pMasque its null mask, or null when every component holds a value).
  // Each component is encoded by the one key encoder, complemented when
  // descending; nRemplissage takes kRemplitComposante and kRemplitCle. The
  // key's bytes go to v (allocated, with its mask when null is supported).
  void pConstruitCleValeur(stValeurCle& v, const uint8_t* pValeur, uint32_t nLongueur, const uint8_t* pMasque,
                           uint32_t nRemplissage, uint32_t nFormeSource);
  // The length in bytes of a value of the item at pDonnees (nLongueur < 0:
  // measured from the stored value), bounded by its usable bytes; option
  // 0x20 reads Unicode texts as 16-bit units (else as wide characters),
  // 0x10 bounds a given Unicode length by 2 × size − 4.
  uint32_t nLongueurValeur(const void* pDonnees, int64_t nLongueur, uint32_t nOptionsLongueur) const;
  // The key length of a value of a type and size.
  static uint32_t nTailleCleType(int32_t nTypeRubrique, uint32_t nTailleValeur);
  // The value bytes of a key built from a value of the item (components
  // that decode; collated texts do not).
  void vDecodeCle(std::vector<uint8_t>& vValeur, const uint8_t* pCle, uint32_t nLongueur);

  // --- The raw key value of a searched value (item_key_value.cpp).
  // Converts a language value into this item's raw key value in v (owned
  // bytes, one null bit per component when the item supports null). With
  // bSansConvertisseur, values of type-object items are taken as they are;
  // bBlancs pads 8-bit texts with blanks. Raises 71001 / 71049 for a value
  // of the wrong kind for a binary item / a composite key, 71002 for a
  // value the item cannot take.
  void ConvertitValeurCle(stValeurCle& v, const CAny& clValeur, const CDataAccess* pclAcces,
                          bool bSansConvertisseur, bool bBlancs = false) const;

  // --- Completion and checks in a table description (item_completion.cpp).
  // Completes the item when its description is finalised: null support,
  // key kind and direction, composite key components and size, decimal
  // digits, time sizes, stored size, default cells. Raises the first error.
  void CompleteDansTable(const CTableDesc& clDesc, bool bComposite, const stREGLESTABLE& stRegles = {});
  // Checks the item; raises the first error found; a Unicode text item
  // without a collation warns the sink (73716).
  void ValideDescription(IRecepteurAvertissements* pclRecepteur, const stREGLESTABLE& stRegles = {}) const;
  // Removes an item from this composite key; true when it was a component.
  bool bRetireComposante(const CItem* pclComposante);
  // A new identifier when the item has none; true when one was made.
  bool bGenereGUIDSiVide();
  // Bytes a component takes in a composite key (its terminator excluded).
  static uint32_t nLargeurComposante(const CItem& clComposante);

  // --- Default values and generated identifiers (item_defaults.cpp).
  // Index -1 is element 0 of a non-array; 1..dimension otherwise.
  const CAny* vpGetValeurDefaut(int64_t nIndice, CXError* pclErreur) const;
  const CAny* vpGetValeurDefautN(size_t n) const;
  int32_t vbSetValeurDefautValeur(const CAny& clValeur, int64_t nIndice, CXError* pclErreur);
  int32_t vbSetValeurDefautTexte(const wchar_t* pszTexte, int64_t nIndice, CXError* pclErreur);
  bool vbValeurDefautEstTexte(size_t n) const;
  bool vbGetValeurDefautTexte(size_t n, std::wstring& sTexte, bool& bLarge) const;
  size_t nNbValeursDefautTexte() const;
  void vSetValeurDefaut(const CAny& clValeur, size_t n);
  void CopieValeursDefaut(const CItem& clAutre);
  bool vbValeurDefautNulle() const { return nStockage == 28 || (bEtat & kEtatDefautNull) != 0; }
  int32_t vbSetExpression(const wchar_t* pszTexte, CXError* pclErreur);
  bool vbAExpression() const { return !pszExpression.empty(); }
  bool vbAExpression2() const { return !pszExpression2.empty(); }
  size_t nNbCellulesDefaut() const;
  // Writes a new identifier of type 46 (a version-4 UUID) or 47 (32
  // random bytes) into the nTaille bytes at pDestination.
  void GenereIdentifiant(uint8_t* pDestination) const;

 private:
  // Fails with 71005 when locked.
  bool bVerifieVerrou(CXError* pclErreur) const;
  // Index of a component setter: -1 stays; 1..65535 becomes 0-based (the
  // arrays grown to it); anything else 71012.
  bool vbValideIndiceComposante(int64_t& nIndice, CXError* pclErreur);
  // Copies wOptions into component 0 of a simple key.
  void SynchroniseComposante0();
  int32_t nSetGenreCle(uint16_t nBit, int32_t bDrapeau, CXError* pclErreur);
  int32_t nSetOptionTri(uint16_t nBit, bool b, int64_t nIndice, CXError* pclErreur);
  bool bOptionIndice(uint16_t nBit, int64_t nIndice, CXError* pclErreur) const;
  // Cell n of index nIndice (-1, 1..dimension), or an error.
  bool bIndiceElement(int64_t nIndice, size_t& n, CXError* pclErreur) const;
  void RedimensionneCellules(size_t n);

  CCompteursPartages m_clCompteurs;  // first: internal, second: external
  std::vector<stCelluleDefaut> tabValeursDefaut;
  // The collator: made under the mutex by the first reader, published
  // through the atomic pointer; owned.
  mutable std::mutex m_mutexCollateur;
  mutable std::atomic<const ICollateur*> m_pCollateur{nullptr};
  mutable std::shared_ptr<const ICollateur> m_pCollateurDetenu;
  mutable std::atomic<bool> m_bCollateurCherche{false};
};
