// CDataAccess: the one object through which the engine reads, positions,
// writes and describes the records of a table, a query, a view or a
// snapshot. Every kind of access derives from it; it owns the common state
// (names, table description, one field value object per item, the browsing
// key, the state word, the lock) and the operations that need only that
// state. What touches a physical table, a query or a server belongs to the
// kinds.
//
// Contract:
// - Two counts, both atomic. The use count (nAddRef / nRelease) is what
//   users hold; its last release hands the access to its table manager
//   once (IRemiseDataAccess), which closes it by kind and drops its life
//   reference. The life count (nAddRefVie / nReleaseVie) is what the table
//   manager and its lists hold; its last release destroys the access. An
//   access no manager took drops its own life reference at the last use
//   release, and is destroyed there when it has none.
// - The access mutex is recursive and made with the access. It is taken
//   only while the access is thread-safe (state bit 0x0400, set when a
//   snapshot thread starts filling it); then every locked operation of
//   every kind serialises on it, and a thread holds it exactly once however
//   deep the nesting. The depth is touched only with the mutex held.
// - Everything else follows the context's one-thread rule: the context
//   mutex, then the access lock, then the table's own lock.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/access/data_access_interfaces.h"
#include "engine/records/record.h"

class CAny;
class CContext;
class CDataAccess;
class CDataAccessParameters;
class CItem;
class CItemData;
class CTableDesc;
class CXError;
class IZVInterface;

// Bits of the state word of an access.
inline constexpr uint32_t kEtatAccesMarque = 0x0001;
inline constexpr uint32_t kEtatAccesFiltreActif = 0x0002;
inline constexpr uint32_t kEtatAccesHorsFichier = 0x0004;  // the last move left the table
inline constexpr uint32_t kEtatAccesTrouve = 0x0008;       // the last search found
inline constexpr uint32_t kEtatAcces0010 = 0x0010;
inline constexpr uint32_t kEtatAccesHorsSauve = 0x0020;
inline constexpr uint32_t kEtatAccesTrouveSauve = 0x0040;
inline constexpr uint32_t kEtatAccesFermeture = 0x0200;
inline constexpr uint32_t kEtatAccesThreadSafe = 0x0400;
inline constexpr uint32_t kEtatAccesReparation = 0x0800;   // its files need repairing
inline constexpr uint32_t kEtatAcces1000 = 0x1000;
inline constexpr uint32_t kEtatAccesLiensInactifs = 0x4000;
inline constexpr uint32_t kEtatAcces40000 = 0x40000;

// Sort directions of the browsing key.
inline constexpr int32_t kSensCroissant = 1010;
inline constexpr int32_t kSensDecroissant = 1011;

// The name of the sequential-scan pseudo item, which no item can carry.
inline constexpr wchar_t kNomParcoursSequentiel[] = L"\u2013\u2014sequential scan\u2014\u2013\u200A\u200B";

// What the table manager does with an access whose last user let go: close
// it by kind and drop its life reference.
class IRemiseDataAccess {
 public:
  virtual ~IRemiseDataAccess() = default;
  virtual void vLibereDataAccess(CDataAccess* pclAcces) = 0;
};

// The writer of plan descriptions (the query engine's): child nodes by name
// with text attributes.
class IEcrivainPlan {
 public:
  virtual ~IEcrivainPlan() = default;
  // A new child of the node (null: the root); answers the child.
  virtual void* vpAjouteNoeud(void* pNoeud, const wchar_t* pszNom) = 0;
  virtual void vSetAttribut(void* pNoeud, const wchar_t* pszNom, const wchar_t* pszValeur) = 0;
};

// The security-policy object of a context: whether it is enabled, and the
// reports it receives (it decides what to do with them).
class IPolitiqueSecurite {
 public:
  virtual ~IPolitiqueSecurite() = default;
  virtual bool vbActive() = 0;
  virtual void vRapporte(const CXError& clRapport) = 0;
};

// A password handed to an open: a text and whether one was given.
struct stMOTDEPASSE {
  std::wstring sTexte;
  bool bDonne = false;
};

class CDataAccess : public IDataAccessForTable, public IDataAccessForLink, public ICreateurValeurMemo {
 public:
  // The form the duplicates start from: no name, life count 1.
  CDataAccess();
  // A named access: state "out", not "found", direction 1010, counts 0;
  // options bit 2 sets state bit 0x40000. One reference on the parameters.
  CDataAccess(const wchar_t* pszNom, CDataAccessParameters* pclParametres, CContext* pclContexte, uint32_t dwOptions);
  ~CDataAccess() override;
  CDataAccess(const CDataAccess&) = delete;
  CDataAccess& operator=(const CDataAccess&) = delete;

  // --- Counts.
  int32_t nAddRef() override { return m_nUtilisation.fetch_add(1) + 1; }
  int32_t nRelease() override;
  int32_t nAddRefVie() { return m_nVie.fetch_add(1) + 1; }
  int32_t nReleaseVie();
  int32_t nGetUtilisation() const { return m_nUtilisation.load(); }
  int32_t nGetVie() const { return m_nVie.load(); }
  void SetRemise(IRemiseDataAccess* pclRemise) { m_pclRemise = pclRemise; }

  // --- Lock: no effect unless the access is thread-safe (bit 0x0400).
  void nVerrouille();
  void nDeverrouille();
  int32_t nGetProfondeurVerrou() const { return m_nProfondeurVerrou; }
  // Makes the access thread-safe from now on (the snapshot thread does).
  void SetThreadSafe() { m_dwEtat.fetch_or(kEtatAccesThreadSafe); }

  // --- Names.
  const wchar_t* pszGetNom() const override { return m_sNom.c_str(); }
  const wchar_t* pszGetNomNormalise() const override { return m_sNomNormalise.c_str(); }
  const wchar_t* pszGetAlias() const { return m_sAlias.c_str(); }
  const wchar_t* pszGetAliasNormalise() const { return m_sAliasNormalise.c_str(); }
  void vSetAlias(const wchar_t* pszAlias);
  const wchar_t* pszGetNomCourt() const { return m_szNomCourt; }
  void SetNomCourt(const wchar_t* psz);

  // --- Kind.
  int32_t vnGetGenre() const override { return 0; }
  virtual int32_t vnGetTypeTable() const { return 1; }
  CContext* pGetContexte() const { return m_pclContexte; }
  CDataAccessParameters* pGetParametres() const { return m_pclParametres; }

  // --- State word.
  uint32_t dwGetEtatAcces() const { return m_dwEtat.load(); }
  bool bEnDehors() const { return (dwGetEtatAcces() & kEtatAccesHorsFichier) != 0; }
  bool bTrouve() const { return (dwGetEtatAcces() & kEtatAccesTrouve) != 0; }
  void vSetEnDehors(bool b) { ChangeEtat(kEtatAccesHorsFichier, b); }
  void vSetTrouve(bool b) { ChangeEtat(kEtatAccesTrouve, b); }
  bool bFiltreActif() const { return (dwGetEtatAcces() & kEtatAccesFiltreActif) != 0; }
  bool bLiensInactifs() const override { return (dwGetEtatAcces() & kEtatAccesLiensInactifs) != 0; }
  int32_t nGetSensCle() const { return m_nSensCle; }
  // Releases filters, routing and the item objects; the second time does
  // nothing.
  void vLibereRessources();

  // --- Deferred reads (snapshots and queries answer them).
  virtual bool bLectureDifferee() const { return false; }
  virtual bool bLectureDifferee2() const { return false; }
  // Positions and reads in a direction on the browsing key; the base has
  // no table to read.
  virtual void vLit(int32_t nDirection, uint32_t dwOptions);

  // --- Table description and items (data_access_items.cpp).
  CTableDesc* pGetTableDesc() const override { return m_pclTableDesc; }
  // Replaces the description: an equal one only rebinds the item objects,
  // a different one rebuilds them (72131 in strict mode).
  void vSetTableDesc(CTableDesc* pclDesc, bool bStrict);
  void vReconstruitItems();
  // Appends a field value object (attached once per array it joins);
  // answers the item's type code.
  int32_t nAjouteItemData(CItemData* pclItem);
  uint32_t nGetNbItems() const override { return static_cast<uint32_t>(m_tabItems.size()); }
  uint32_t nGetNbItemsMemo() const { return static_cast<uint32_t>(m_tabMemos.size()); }
  uint32_t nGetNbItemsCle() const { return static_cast<uint32_t>(m_tabCles.size()); }
  uint32_t nGetNbItemsSpatiaux() const { return static_cast<uint32_t>(m_tabSpatiaux.size()); }
  CItemData* pGetItemDataParIndice(uint32_t n) const { return n < m_tabItems.size() ? m_tabItems[n] : nullptr; }
  // 71037 past the end.
  CItemData* pGetItemDataParIndiceVerifie(int64_t n) const;
  CItemData* pGetItemDataMemo(uint32_t n) const { return n < m_tabMemos.size() ? m_tabMemos[n] : nullptr; }
  CItemData* pGetItemDataCle(uint32_t n) const { return n < m_tabCles.size() ? m_tabCles[n] : nullptr; }
  CItemData* pGetItemDataSpatial(uint32_t n) const {
    return n < m_tabSpatiaux.size() ? m_tabSpatiaux[n] : nullptr;
  }
  CItem* pGetItemParIndice(uint32_t n) const override;
  CItem* pGetItemParNom(const wchar_t* pszNom) override;
  uint32_t nGetNbItemsCle2() const override { return nGetNbItemsCle(); }
  CItem* pGetItemCle2(uint32_t n) const override;
  CItem* pGetItemSpatial(uint32_t n) const override;
  // By name (folded), by an already folded name, by description; null
  // when absent. The last found item is tried first.
  CItemData* pGetItemDataParNom(const wchar_t* pszNom);
  CItemData* pGetItemDataParNomNormalise(const std::wstring& sNom);
  CItemData* pGetItemDataParItem(const CItem* pclItem) const;
  // By name, else by its 1-based number; an empty name is the last found
  // item (71020 when there is none); 71036 otherwise.
  CItemData* pGetItemData(const wchar_t* pszTexte);
  // 71036 for a hidden item or one without a stored value.
  CItemData* pGetItemDataVisible(const wchar_t* pszNom);
  CItemData* pGetItemDataQualifie(const wchar_t* pszTable, const wchar_t* pszItem);
  CItemData* pGetItemDataIdAuto() const { return m_pclIdAuto; }
  CItemData* pGetItemDataIdentifiant() const;
  // The first key item, else the first item that is not a memo, else item
  // 0; null without items.
  CItemData* pGetItemDataCleDefaut() const;
  const wchar_t* pszGetNomCleDefaut() const;
  // The browsing key: a name naming an item, else the default key with
  // direction 1010.
  void vSetCleParcours(const wchar_t* pszNom, int32_t nSens);
  const wchar_t* pszGetCleParcours() const;
  void vSetParcoursSequentiel();
  bool bParcoursSequentiel() const { return m_sCleParcours == kNomParcoursSequentiel; }
  CItemData* pGetItemDataCleCourante();
  // 71027 when the item is no key; the search itself belongs to the kinds.
  CItemData* pVerifieCleRecherche(const wchar_t* pszNom);

  // --- Values through the items.
  // Writes a value into an item of a record (null: the current one).
  void nEcritValeurItem(CItemData& clItem, const CAny& clValeur, CRecord* pclEnregistrement, int64_t nIndice);
  void nValeurItemAny(CItemData& clItem, CAny& clValeur, CRecord* pclEnregistrement, int64_t nIndice);
  // Item at a 1-based index from / to text (separator "\t" by default).
  void vSetValeurItemTexte(int64_t nIndice, const wchar_t* pszTexte, const wchar_t* pszSeparateur);
  void nGetValeurItemTexte(CAny& clValeur, int64_t nIndice, const wchar_t* pszSeparateur);
  // Copies every stored value of one record of this access into another:
  // the bytes of plain items, the content of memos, the null states.
  void nCopieValeursEnregistrement(const CRecord& clDe, CRecord& clVers);
  // The current record as one text (wide text value with options bit 0,
  // else 8-bit).
  void nEnregistrementVersChaine(CAny& clResultat, const wchar_t* pszSeparateurItems,
                                 const wchar_t* pszSeparateurElements, uint32_t dwOptions);

  // --- The current record (the kinds hold it).
  CRecord* vpGetEnregistrement() override { return nullptr; }
  // Whether the table description lets items hold null.
  bool nOptionDescription51() const;
  // Whether the owner context writes null values as null (else as empty).
  virtual bool bContexteAvecNull() const { return m_bContexteAvecNull; }
  void SetContexteAvecNull(bool b) { m_bContexteAvecNull = b; }
  CMemo* vpCreeValeurMemo(const CItem& clRubrique) override;

  // --- Access paths and plan (access_paths.cpp): whether a read in that
  // direction restarts (no filter: the browsing key decides).
  bool nChoisitChemin(int32_t nDirection, uint32_t dwOptions);
  void vDecritPlan(IEcrivainPlan& clEcrivain);
  void vDecritChemin(IEcrivainPlan& clEcrivain, void* pNoeud);

  // --- Opening (data_access_open.cpp): the password and encryption
  // reports, then the kind's open.
  void nOuvreAvecMotDePasse(int32_t nMode, uint32_t dwOptions, stMOTDEPASSE& stMotDePasse);
  void nOuvreSimple(int32_t nMode, uint32_t dwOptions);
  virtual void vOuvreMode(int32_t, uint32_t, const stMOTDEPASSE&) {}
  void vVerifieMotDePasse(stMOTDEPASSE stMotDePasse);
  void vVerifieChiffrement();
  // The context's security-policy object (none by default).
  virtual IPolitiqueSecurite* vpGetPolitiqueSecurite() const { return m_pclPolitique; }
  void SetPolitiqueSecurite(IPolitiqueSecurite* pcl) { m_pclPolitique = pcl; }

  // --- What the session context asks of every access (the kinds answer;
  // the defaults are those of an access with nothing to say).
  virtual uint32_t vdwGetEtat() const { return dwGetEtatAcces(); }
  virtual void vPoseEtat(uint32_t dwBits) { m_dwEtatPose |= dwBits; }
  uint32_t dwGetEtatPose() const { return m_dwEtatPose; }
  virtual bool vbGenreSpecial1() const { return false; }
  virtual bool vbGenreSpecial2() const { return false; }
  virtual bool vbExempteCourant() const { return false; }
  virtual void vLeveErreurEnAttente() {}
  virtual bool vbPrepareMode(int32_t, bool) { return false; }
  virtual bool vbRelectureAdmise() const { return false; }
  virtual int32_t vnRelitCourant(int32_t, bool) { return 0; }
  virtual void vOuvreFichiers(uint32_t, int32_t, const wchar_t*) {}
  virtual int64_t vllGetNumeroCourant() const { return 0; }
  virtual bool vbEnregistrementCourant(bool& bActif, bool& bRaye) const {
    bActif = bRaye = false;
    return false;
  }
  virtual int32_t vnEtatEnregistrement(int32_t) { return 64; }
  virtual void vLitRubriqueConflit(CAny& clValeur, const wchar_t* pszRubrique, int32_t nOption, int32_t nSelecteur);
  virtual bool vbRubriqueExiste(const wchar_t*) const { return false; }
  virtual IZVInterface* vpGetRubrique(const wchar_t* pszRubrique);
  virtual bool vbRubriqueAttachable(IZVInterface*) const { return false; }
  virtual void vAttacheRubrique(IZVInterface*) {}
  virtual IZVInterface* vpGetRubriqueAttachee() { return nullptr; }
  virtual void vSetPropriete(const wchar_t* pszRubrique, int32_t nIndice, int32_t nPropriete, const CAny& clValeur);
  virtual void vGetPropriete(const wchar_t* pszRubrique, int32_t nIndice, int32_t nPropriete, CAny& clValeur);
  virtual IZVInterface* vpGetObjetAuxiliaire() { return nullptr; }

  // --- The two views.
  IDataAccessForTable* piGetPourTable() { return this; }
  IDataAccessForLink* piGetPourLien() { return this; }

 protected:
  void ChangeEtat(uint32_t dwBit, bool b) {
    if (b) {
      m_dwEtat.fetch_or(dwBit);
    } else {
      m_dwEtat.fetch_and(~dwBit);
    }
  }
  // Drops every item object (each reference it holds).
  void LibereItems();

  std::vector<CItemData*> m_tabItems;
  std::vector<CItemData*> m_tabMemos;
  std::vector<CItemData*> m_tabCles;
  std::vector<CItemData*> m_tabSpatiaux;
  std::unordered_map<std::wstring, CItemData*> m_mapNoms;
  CItemData* m_pclDernierTrouve = nullptr;
  CItemData* m_pclIdAuto = nullptr;
  CItemData* m_pclCleCourante = nullptr;
  CItemData* m_pclDernierUtilise = nullptr;

 private:
  void Initialise(const wchar_t* pszNom, CDataAccessParameters* pclParametres, CContext* pclContexte,
                  uint32_t dwOptions);

  std::recursive_mutex m_mutex;
  int32_t m_nProfondeurVerrou = 0;
  std::wstring m_sNom, m_sNomNormalise, m_sAlias, m_sAliasNormalise;
  std::wstring m_sCleParcours;
  CTableDesc* m_pclTableDesc = nullptr;
  CContext* m_pclContexte = nullptr;
  CDataAccessParameters* m_pclParametres = nullptr;
  IRemiseDataAccess* m_pclRemise = nullptr;
  IPolitiqueSecurite* m_pclPolitique = nullptr;
  uint32_t m_nIndiceIntervalle = 0;
  uint32_t m_nMotCopie1 = 0;
  uint32_t m_nMotCopie2 = 0xFFFFFFFFu;
  int32_t m_nSensCle = kSensCroissant;
  std::atomic<int32_t> m_nUtilisation{0};
  std::atomic<int32_t> m_nVie{0};
  wchar_t m_szNomCourt[3] = {};
  std::atomic<uint32_t> m_dwEtat{0};
  uint32_t m_dwEtatPose = 0;
  bool m_bContexteAvecNull = false;
};

// Folds a name as every name of the data layer is compared: case and
// accents ignored.
std::wstring sNormaliseNom(const wchar_t* pszNom);
