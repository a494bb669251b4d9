// A data access: the object through which the engine reads and writes the
// records of one table or query. Declared here is what the session context
// and the table manager ask of every access; each kind of access (table,
// query, view, server table) answers in its own way, and the defaults are
// those of an access that has nothing to say (no record, no pending error,
// no item).
//
// Reference counted: the table manager holds one reference while the access
// is open, and whoever hands an access out takes one more. An access is
// used by one thread at a time (the context's operation mutex or the
// access's own).
#pragma once

#include <atomic>
#include <cstdint>

class CAny;
class IZVInterface;

// Bits of the state word of an access.
inline constexpr uint32_t kEtatAccesHorsFichier = 1u << 2;  // the last move left the table
inline constexpr uint32_t kEtatAccesTrouve = 1u << 3;       // the last search found
inline constexpr uint32_t kEtatAccesReparation = 1u << 11;  // its files need repairing

class CDataAccess {
 public:
  virtual ~CDataAccess() = default;
  // The name under which messages show the access (never null).
  virtual const wchar_t* vpszGetNom() const = 0;

  int32_t nAddRef() { return m_nReferences.fetch_add(1) + 1; }
  // The last release destroys the access.
  int32_t nRelease() {
    const int32_t n = m_nReferences.fetch_sub(1) - 1;
    if (n == 0) delete this;
    return n;
  }

  // The kind of the access; 1 is a table of the engine's own files.
  virtual int32_t vnGetGenre() const { return 1; }
  // Whether the access is of the first or second special kind (a
  // client/server table, a view), reported as such by the name kinds.
  virtual bool vbGenreSpecial1() const { return false; }
  virtual bool vbGenreSpecial2() const { return false; }
  // An access whose description carries the exempt mark never becomes the
  // current access.
  virtual bool vbExempteCourant() const { return false; }

  // Raises the error a background step of the access left, once.
  virtual void vLeveErreurEnAttente() {}
  // Prepares the access for a data-access mode (0 read, 2 write); true when
  // its files must then be opened.
  virtual bool vbPrepareMode(int32_t, bool) { return false; }
  // Whether the table is open already and the access agrees to re-read its
  // current record instead of opening its files.
  virtual bool vbRelectureAdmise() const { return false; }
  virtual int32_t vnRelitCourant(int32_t, bool) { return 0; }
  virtual void vOuvreFichiers(uint32_t, int32_t, const wchar_t*) {}

  // State after the last record operation.
  virtual uint32_t vdwGetEtat() const { return kEtatAccesHorsFichier; }
  virtual void vPoseEtat(uint32_t dwBits) { m_dwEtatPose |= dwBits; }
  uint32_t dwGetEtatPose() const { return m_dwEtatPose; }
  virtual int64_t vllGetNumeroCourant() const { return 0; }
  // The current record object: false when there is none; else whether it is
  // active (neither crossed out nor deleted) and whether it is crossed out.
  virtual bool vbEnregistrementCourant(bool& bActif, bool& bRaye) const {
    bActif = bRaye = false;
    return false;
  }
  // The state of the record of a conflict selector (2010 to 2012), and one
  // of its items read into a value (71036 for an item it does not have).
  virtual int32_t vnEtatEnregistrement(int32_t) { return 64; }
  virtual void vLitRubriqueConflit(CAny& clValeur, const wchar_t* pszRubrique, int32_t nOption, int32_t nSelecteur);

  // Items: whether one exists, and its field value object with one
  // reference for the caller (71036 when the item does not exist).
  virtual bool vbRubriqueExiste(const wchar_t*) const { return false; }
  virtual IZVInterface* vpGetRubrique(const wchar_t* pszRubrique);
  // The field value object attached to the access: whether an object may be
  // attached to it, attaching (null detaches), and the one attached with a
  // reference (null when none).
  virtual bool vbRubriqueAttachable(IZVInterface*) const { return false; }
  virtual void vAttacheRubrique(IZVInterface*) {}
  virtual IZVInterface* vpGetRubriqueAttachee() { return nullptr; }
  // Numbered properties of the access or of one of its items (pszRubrique
  // null for the access itself), at an index; 73269 for the properties an
  // access does not have.
  virtual void vSetPropriete(const wchar_t* pszRubrique, int32_t nIndice, int32_t nPropriete, const CAny& clValeur);
  virtual void vGetPropriete(const wchar_t* pszRubrique, int32_t nIndice, int32_t nPropriete, CAny& clValeur);
  // The auxiliary object the access holds, with a reference; null when none.
  virtual IZVInterface* vpGetObjetAuxiliaire() { return nullptr; }

 private:
  std::atomic<int32_t> m_nReferences{1};
  uint32_t m_dwEtatPose = 0;
};
