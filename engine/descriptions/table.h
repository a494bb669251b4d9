// CTable: the base of every table object of the engine (native table,
// journal table, native-access table, memory table). It holds the table's
// name and directory, its description (one engine reference), a nested lock
// that serialises the work on the table, and its reference and user counts.
//
// Contract:
// - The nested lock is a recursive mutex held at most once by its owning
//   thread whatever the nesting; the depth counts the nesting. Lock order:
//   the context operation lock first, then the table lock. A thread that
//   waits for another thread working on the same table lets go of the lock
//   completely (nLibereVerrouComplet) and restores it before going on.
// - Every base operation that reads the description runs inside the lock
//   and leaves it on every path.
// - The counts are changed under the engine manager's table lock, never
//   atomically; the last release destroys the object.
// - Names are plain strings of any length: only the file system refuses a
//   path.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

class CDataAccess;
class CItem;
class CMemo;
class CRecord;
class CTableDesc;
class CXError;

// Flag of AjouteReference and nRelease: the holder is not counted
// as a user of the table.
inline constexpr uint32_t kTableSansUtilisateur = 0x02;
class CTable {
 public:
  CTable(const wchar_t* pszNom, int32_t nGenre);
  virtual ~CTable();
  CTable(const CTable&) = delete;
  CTable& operator=(const CTable&) = delete;

  // --- Nested lock.
  int32_t nEntreVerrou();
  void vSortVerrou();
  // The saved depth, 0 (nothing changed) when the calling thread does not
  // hold the lock.
  int32_t nLibereVerrouComplet();
  void vRestaureVerrou(int32_t nProfondeur);
  int32_t nGetProfondeurVerrou() const { return m_nProfondeurVerrou.load(); }

  // --- Counts.
  void AjouteReference(uint32_t nDrapeaux);
  // One user less (unless kTableSansUtilisateur), one reference less; the
  // last reference destroys the object. Answers the new reference count.
  int32_t nRelease(uint32_t nDrapeaux);
  int32_t nGetReferences() const { return m_nRef; }
  int32_t nGetUtilisateurs() const { return m_nUtilisateurs; }

  // --- Description and names.
  // Makes the description the table's and takes one engine reference (the
  // previous one, if any, is not released by this base form).
  virtual void vAttacheDescription(CDataAccess* pclAcces, CTableDesc* pclDescription);
  CTableDesc* pGetDescription() const { return m_pDescription; }
  const std::wstring& sGetNom() const { return m_szNom; }
  const std::wstring& sGetRepertoire() const { return m_szRepertoire; }
  int32_t nGetGenreTable() const { return m_nGenreTable; }
  std::wstring pszGetNomPhysique();
  const uint8_t* pGetGUIDFichier() const;
  // Exchanges the open-mode code; the base answers 1031 and keeps nothing.
  virtual int32_t nGetCode(int32_t nValeurContexte, int32_t nCode, int32_t nValeur2);
  // Error 72106 with the table's name into the caller's error; answers 0.
  int32_t nErreurNonDisponible(CXError* pclErreur) const;
  // The file-name part of the name, and the directory made absolute ("."
  // when empty); false with the error when it cannot be made absolute.
  std::wstring sGetNomFichier() const;
  bool bGetRepertoire(std::wstring& sRepertoire, CXError* pclErreur) const;
  // The description's resolved additional directory, made absolute the
  // same way.
  bool bGetRepertoireAnnexe(std::wstring& sRepertoire, CXError* pclErreur);
  // A copy of the description's default record (reference count 0), null
  // when the description has none.
  CRecord* pGetCopieEnregistrementDefaut();

  int32_t m_nValeurInitiale = -1;
  uint8_t m_byEtat = 0;

 protected:
  // Scope of the nested lock.
  class CVerrou {
   public:
    explicit CVerrou(CTable& t) : m_t(t) { m_t.nEntreVerrou(); }
    ~CVerrou() { m_t.vSortVerrou(); }
    CVerrou(const CVerrou&) = delete;
    CVerrou& operator=(const CVerrou&) = delete;

   private:
    CTable& m_t;
  };

  std::wstring m_szNom;
  std::wstring m_szRepertoire;
  CTableDesc* m_pDescription = nullptr;
  int32_t m_nGenreTable;

 private:
  std::recursive_mutex m_mutex;
  std::atomic<int32_t> m_nProfondeurVerrou{0};
  int32_t m_nRef = 0;
  int32_t m_nUtilisateurs = 0;
};

// A new memo value (reference count 0) for an item by its storage type:
// texts and spatial values of types 12, 21, 27 and 29 as type 12, binary
// values (13), vectors (30, 31); null for any other type.
CMemo* pCreeMemo(const CItem& clRubrique);

// Splits a path at its last separator ('/' or '\'): the directory keeps its
// separator. Any length.
void SepareCheminNom(const std::wstring& sChemin, std::wstring* psRepertoire, std::wstring* psNom);
// "a" U+0001 "b" U+0001 path, the path preceded by ".\" unless it begins
// with '.', every '/' made a backslash: the name of a shared table.
std::wstring pszCleTable(const wchar_t* pszA, const wchar_t* pszB, const wchar_t* pszChemin);
// The path when it has an extension, else the path with the description's
// extension (".fic" when it has none).
std::wstring pszCompleteExtension(const CTableDesc& clDescription, const wchar_t* pszChemin);

