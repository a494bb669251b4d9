// The logical description of one table: names and directories, options,
// the items in record order with the lists derived from them (keys, memos,
// spatial keys, vector keys), the full-text and semantic indexes, the
// record layout, and the record of default values.
//
// Contract:
// - Made on the heap (new CTableDesc) and owned through its two counts
//   (nAddRef/nRelease for the engine, nAddRefInterface/nReleaseInterface
//   for interface holders), kept in one atomic word: the one release that
//   brings both to zero deletes it, whatever the threads racing; a release
//   on a zero count answers 0 and changes nothing.
// - Filled by one thread (a builder: analysis, data-file header, program
//   description, copy), then prepared by vFinalise, then shared. Nothing
//   but the counts is locked: the holders change a shared description only
//   under their own locks (context operation lock, table lock).
// - While its table is open or declared the description is read-only
//   (bSetLectureSeule): the property setters refuse it with 72107 and its
//   items are locked (their setters answer 71005); the engine's own item
//   adds below still work.
// - The description holds one reference on each item of m_tabRubriques;
//   the derived lists point into it without references. Every walk is
//   bounded by the real list: counts a file header set before the items
//   were read never index past them (pGetCle(n) and the other unchecked
//   walks answer null past the list).
// - Offsets and sizes are computed in 64 bits; a layout whose end passes
//   4 GiB is refused (72326) instead of wrapping.
// - Errors are thrown as the engine's error (_CXErrorModule7) unless an
//   operation says it fills an error object.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/containers/alias_tables.h"
#include "engine/items/shared_counts.h"

class CItem;
class CXError;
class CIndexSemanticDesc;
class CFTDesc;
class CRecord;
class CTableDesc;

// What the record layer gives descriptions: records made for a layout and
// the writing of default values into them. Installed once by the record
// layer; without it descriptions have no default record.
class IFabriqueEnregistrement {
 public:
  virtual ~IFabriqueEnregistrement() = default;
  // A new record for the description's layout and the kind (-1: the
  // description's own), holding one reference; null for kinds without one.
  virtual CRecord* vpCreeEnregistrement(const CTableDesc& clDesc, int32_t nGenre) const = 0;
  virtual void vReleaseEnregistrement(CRecord* pEnregistrement) const = 0;
  virtual void vAddRefEnregistrement(CRecord* pEnregistrement) const = 0;
  // Marks the item present (bPresent) or null in the record; nMemo is the
  // memo number of a memo item, -1 for others.
  virtual void vInitialiseRubrique(CRecord& clEnregistrement, const CItem& clRubrique, bool bPresent,
                                   int32_t nMemo) const = 0;
  // Writes the default value of element n of the item.
  virtual void vSetValeurDefaut(CRecord& clEnregistrement, const CItem& clRubrique, uint32_t n) const = 0;
};
void InstalleFabriqueEnregistrement(const IFabriqueEnregistrement* pFabrique);
const IFabriqueEnregistrement* pGetFabriqueEnregistrement();

// A full-text index as the description keeps it: its name and the names of
// its items.
class CFTDesc {
 public:
  std::wstring sNom;
  std::vector<std::wstring> tabRubriques;
};

class CTableDesc {
 public:
  // State bits (m_byEtat).
  static constexpr uint8_t kEtatLectureSeule = 0x01;
  static constexpr uint8_t kEtatEnregistre = 0x02;
  static constexpr uint8_t kEtatVerifie = 0x04;
  static constexpr uint8_t kEtatVue = 0x40;
  // Option word bits read here.
  static constexpr uint32_t kOptionInterne = 1u << 22;
  static constexpr uint32_t kOptionAES = 1u << 28;

  CTableDesc();
  ~CTableDesc();
  CTableDesc(const CTableDesc&) = delete;
  CTableDesc& operator=(const CTableDesc&) = delete;

  // --- Lifetime.
  int32_t nAddRef();
  int32_t nRelease();
  int32_t nAddRefInterface();
  int32_t nReleaseInterface();
  int32_t nGetRefMoteur() const;
  int32_t nGetRefInterface() const;

  void vReinitialise();
  void vLibere();
  void vLibereRubriques();
  void vLibereIndex();
  // Construction for the engine utility object (no-op beyond the
  // constructor; kept for its factory).
  void Initialise() {}

  // --- Names and directories.
  void vSetNom(const wchar_t* psz);
  void vSetNomCourant(const wchar_t* psz);
  void vSetNomPhysique(const wchar_t* psz);
  void vSetCodeCourt(const wchar_t* psz);
  const wchar_t* pszSetExtension(const wchar_t* psz);
  const wchar_t* pszGetExtension() const;
  void vSetRepertoire(const wchar_t* psz);
  void vSetRepertoireBase(const wchar_t* psz);
  void vSetRepJournal(const wchar_t* psz);
  void vSetRepJournal2(const wchar_t* psz);
  void vSetRepSauvegardeJournal(const wchar_t* psz, bool bSousRepertoire);
  void vSetRepAnnexe(const wchar_t* psz);
  const std::wstring& pszGetNom() const { return m_pszNom; }
  const std::wstring& pszGetNomLogique() const { return m_pszNomLogique; }
  const std::wstring& pszGetNomPhysique() const { return m_pszNomPhysique; }
  const std::wstring& pszGetCodeCourt() const { return m_pszCodeCourt; }
  const std::wstring& pszGetRepertoire() const { return m_pszRepertoireResolu; }
  const std::wstring& pszGetRepertoireBase() const { return m_pszRepertoireBase; }
  const std::wstring& pszGetRepJournal() const { return m_pszRepJournalResolu; }
  const std::wstring& pszGetRepJournal2() const { return m_pszRepJournal2Resolu; }
  const std::wstring& pszGetRepSauvegardeJournal() const { return m_pszRepSauvegardeJournalResolu; }
  const std::wstring& pszGetRepAnnexe() const { return m_pszRepAnnexeResolu; }
  bool bSetLectureSeule(bool bLectureSeule);
  bool bLectureSeule() const { return (m_byEtat & kEtatLectureSeule) != 0; }
  int32_t nGetGeneration() const { return m_nGeneration; }
  void vSetGeneration(int32_t n) { m_nGeneration = n; }

  // --- Record layout.
  uint32_t nGetTailleEnregistrement() const { return m_nTailleEnregistrement; }
  uint32_t nGetNbValeurs() const { return m_nNbValeurs; }
  uint32_t nGetNbRubriques() const { return m_nNbRubriques; }
  uint32_t nGetNbCles() const { return m_nNbCles; }
  uint32_t nGetNbMemos() const { return m_nNbMemos; }
  // Counts a data-file header announces before its items are read; walks
  // stay bounded by the lists themselves.
  void vSetNombres(uint32_t nRubriques, uint32_t nCles, uint32_t nMemos);
  uint64_t nTailleBufferEnregistrement() const;
  CRecord* pGetEnregistrementDefaut() const { return m_pEnregistrementDefaut; }

  // --- Adding items (the description takes one reference on each).
  void nAjouteRubrique(CItem* pRubrique, bool bPositionne, bool bSansTaille);
  void vAjouteRubriqueCumul(CItem* pRubrique);
  void vInsereRubrique(CItem* pRubrique);
  void vCalculePositions();
  void vNumeroteIndex();
  void vAjouteIndexTexte(std::shared_ptr<CFTDesc> pIndex);
  void vAjouteIndexSemantique(std::shared_ptr<CIndexSemanticDesc> pIndex, bool bAvecRubrique);
  void vAjouteAlias(const wchar_t* pszAlias, const wchar_t* pszRubrique);
  void vReconstruitCles();
  void vReconstruitRubriques200();
  void vReconstruitMemos();

  // --- Finding items (no reference taken unless the name says Ref).
  CItem* pChercheRubrique(const wchar_t* pszNomRubrique) const;
  CItem* pChercheRubriqueRef(const wchar_t* pszNomRubrique) const;
  CItem* pChercheRubriqueOuErreur(const wchar_t* pszNomRubrique) const;  // 71036
  CItem* pChercheRubriqueNomNormalise(const wchar_t* pszNomNormalise) const;
  CItem* pChercheRubriqueParGUID(const uint8_t* pGUID) const;
  const wchar_t* pszResoutAlias(const wchar_t* pszNomRubrique) const;
  CFTDesc* pChercheIndexTexte(const wchar_t* pszNomIndex) const;
  CIndexSemanticDesc* pChercheIndexSemantique(const wchar_t* pszNomIndex) const;
  CIndexSemanticDesc* pChercheIndexSemantiqueDeRubrique(const CItem& clRubrique) const;

  // --- Walking the lists; null past the list.
  CItem* pGetRubrique(uint32_t n) const;
  CItem* pGetRubriqueVisible(uint32_t n) const;  // with a reference
  uint32_t nGetNbRubriquesVisibles() const;
  CItem* pGetCle(uint32_t n) const;
  CItem* pGetCleRef(uint32_t n) const;
  CItem* pGetMemo(uint32_t n) const;
  CItem* pGetMemoRef(uint32_t n) const;
  CItem* pGetRubrique200(uint32_t n) const;
  CItem* pGetRubriqueIndexee(uint32_t n) const;
  CFTDesc* pGetIndexTexte(uint32_t n) const;
  CIndexSemanticDesc* pGetIndexSemantique(uint32_t n) const;
  uint32_t nGetNbIndexTexte() const { return static_cast<uint32_t>(m_tabIndexTexte.size()); }
  uint32_t nGetNbRubriques200() const { return static_cast<uint32_t>(m_tabRubriques200.size()); }
  uint32_t nGetNbRubriquesIndexees() const { return static_cast<uint32_t>(m_tabRubriquesIndexees.size()); }
  uint32_t nGetNbIndexSemantiques() const { return static_cast<uint32_t>(m_tabIndexSemantique.size()); }
  uint32_t nGetNbIndexVecteurs() const { return nGetNbRubriquesIndexees() + nGetNbIndexSemantiques(); }
  uint32_t nIndiceMemo(uint32_t n) const;
  uint32_t nIndiceRubriqueDuMemo(uint32_t n) const;
  CItem* pGetIdAuto() const;
  bool bAIdAuto() const { return pGetIdAuto() != nullptr; }
  CItem* pGetCleDefaut();

  // --- Predicates over the items.
  bool bATypeLangage39ou40() const;
  bool bATypeLangage42ou43() const;
  bool bATypeStockage28() const;
  bool bAMemoOccupant() const;
  bool bACles() const { return !m_tabCles.empty(); }
  bool bAIndexTexte() const { return !m_tabIndexTexte.empty(); }
  bool bAIndicateur26() const;
  bool bARubriqueSansPlace() const;
  bool bARubriqueAttachee20() const;
  bool bCleSurMemo() const;
  bool bIndexTexteSurMemo() const;
  uint32_t nNbRubriquesAttachees() const;
  uint32_t nNbComposantesMarquees() const;

  // --- Preparation and checks.
  void vFinalise(bool bCalcules, bool bInterne, bool bDisposition);
  bool bFinalise(CXError* pclErreur);
  void vOrdonneRubriques();
  void vCalculeDisposition();
  void vPropageOption8000();
  void vNumeroteIndexSemantiques();
  void vAjouteRubriqueInterne();
  void vCreeEnregistrementDefaut();
  void vResoutCollationsCreation(const CTableDesc* pAncienne, const wchar_t* pszTexte, int32_t nLangue);
  void vResoutCollationsContexte(const wchar_t* pszCollationContexte);
  void vAttribueIdentifiants();
  void vVerifieCreation(const wchar_t* pszNomFichier) const;
  void vVerifieNouvelleRubrique(const CItem& clRubrique) const;
  void vVerifieNouvelIndexTexte(const CFTDesc& clIndex) const;
  void vVerifieNouvelIndexSemantique(const CIndexSemanticDesc& clIndex) const;

  // The bit number that the table gives each of its items in its per-item
  // bit arrays.
  void SetNumeroBit(const CItem& clItem, int32_t nNumero) { m_mapNumerosBits[&clItem] = nNumero; }
  // -1 for an item the table gives no bit number.
  int32_t nGetNumeroBit(const CItem& clItem) const {
    const auto it = m_mapNumerosBits.find(&clItem);
    return it != m_mapNumerosBits.end() ? it->second : -1;
  }

  // --- Members read by the record and file layers.
  std::wstring m_pszTexteSupplementaire;
  std::wstring m_pszCollation;
  int32_t m_nGenre = 1;
  int32_t m_nSousGenre = -1;
  wchar_t m_szIdentifiant1[33] = {};
  wchar_t m_szIdentifiant2[33] = {};
  uint8_t m_guidFichier[16] = {};
  int32_t m_nOptionA = 0;
  int32_t m_nOptionB = 2050;
  int32_t m_nCryptageFic = 3;
  int32_t m_nCryptageNdx = 3;
  int32_t m_nCryptageMmo = 3;
  int32_t m_nOptionMemo = 0;
  uint32_t m_dwOptions = 1u << 24;
  int32_t m_nOptionC = 0;
  uint8_t m_byEtat = 0x38;
  uint8_t m_bFichierSpecial = 0;

 private:
  // Checks a layout end (offset + dimension × size) and answers it.
  static uint64_t nFinRubrique(const CItem& clRubrique);
  void Resout(const std::wstring& sDonne, std::wstring& sResolu) const;
  void ResoutTout();
  bool bNomPris(const CItem& clRubrique, const CItem** ppAutre) const;
  void vAjouteListes(CItem* pRubrique);
  // Appends to the items and the derived lists, with the reference.
  void vAjouteEnFin(CItem* pRubrique);

  std::wstring m_pszNom;
  std::wstring m_pszNomLogique;
  std::wstring m_pszNomPhysique;
  std::wstring m_pszCodeCourt;
  std::wstring m_pszExtension;
  std::wstring m_pszRepertoireResolu;
  std::wstring m_pszRepertoireBase = L".";
  std::wstring m_pszRepertoire;
  std::wstring m_pszRepJournal;
  std::wstring m_pszRepJournal2;
  std::wstring m_pszRepSauvegardeJournal;
  std::wstring m_pszRepAnnexe;
  std::wstring m_pszRepJournalResolu = L".";
  std::wstring m_pszRepJournal2Resolu = L".";
  std::wstring m_pszRepSauvegardeJournalResolu = L".\\__JNLBackup";
  std::wstring m_pszRepAnnexeResolu;
  uint32_t m_nTailleEnregistrement = 0;
  uint32_t m_nNbValeurs = 0;
  uint32_t m_nNbRubriques = 0;
  uint32_t m_nNbCles = 0;
  uint32_t m_nNbMemos = 0;
  int32_t m_nGeneration = 0;
  CRecord* m_pEnregistrementDefaut = nullptr;
  std::vector<CItem*> m_tabRubriques;
  std::vector<CItem*> m_tabCles;
  std::vector<CItem*> m_tabRubriques200;
  std::vector<CItem*> m_tabRubriquesIndexees;
  std::vector<CItem*> m_tabMemos;
  CHashAliasName m_hashAlias{1};
  std::vector<std::shared_ptr<CFTDesc>> m_tabIndexTexte;
  std::vector<std::shared_ptr<CIndexSemanticDesc>> m_tabIndexSemantique;
  CItem* m_pCleDefaut = nullptr;
  CCompteursPartages m_clCompteurs;  // first: engine, second: interface
  std::unordered_map<const CItem*, int32_t> m_mapNumerosBits;
};
