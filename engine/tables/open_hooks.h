// What the table manager's opening path asks of the layers above it: the
// makers of data accesses by access kind (the table access, the journal
// access, snapshots… register theirs as they are built) and the reader of
// a data file's header (the native data file registers it). An access kind
// without a maker is refused with one clear error naming the kind, never
// answered with a null access.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

class CContext;
class CDataAccess;
class CNAKQConnectionDescription;
class CParametresNom;
class CTableDesc;
class CTableManager;
class CTablePartagee;

// Access kinds.
inline constexpr int32_t kAccesTable = 0;
inline constexpr int32_t kAccesNatif = 2;
inline constexpr int32_t kAccesRequeteNative = 3;
inline constexpr int32_t kAccesJournal = 4;
inline constexpr int32_t kAccesSnapShot = 5;
inline constexpr int32_t kAccesSnapShotRequete = 6;
inline constexpr int32_t kAccesSnapShotFusion = 7;
inline constexpr int32_t kAccesSnapShotJointure = 8;
inline constexpr int32_t kAccesRequete = 9;
inline constexpr int32_t kAccesServeur = 19;
inline constexpr int32_t kAccesSnapShotServeur = 20;

// What a maker is given to build one access.
struct stCREATIONACCES {
  const wchar_t* pszNom = nullptr;
  const wchar_t* pszNomCourt = nullptr;  // null when none
  CTablePartagee* pclTable = nullptr;    // null for kinds without a table
  CTableDesc* pclDescription = nullptr;
  CTableManager* pclGestionnaire = nullptr;
  CContext* pclContexte = nullptr;
  int32_t nGenre = kAccesTable;
  uint32_t nOptionsA = 0;
  uint32_t nOptionsB = 0;
  CNAKQConnectionDescription* pclConnexion = nullptr;
  CParametresNom* pclParametres = nullptr;
};

// A maker answers a new access with one reference, or raises.
using FabriqueAcces = std::function<CDataAccess*(const stCREATIONACCES&)>;
// Registers (or, with an empty maker, removes) the maker of a kind.
void SetFabriqueAcces(int32_t nGenre, FabriqueAcces fFabrique);
// A new access of the kind; 72108 for the name, with the kind named, when
// no maker is registered for it.
CDataAccess* pCreeAccesGenre(const stCREATIONACCES& st);
// What an access kind is, for messages.
const wchar_t* pszNomGenreAcces(int32_t nGenre);

// A data file opened for its header only.
class IEnteteFichier {
 public:
  virtual ~IEnteteFichier() = default;
  // Whether the file is protected by a password.
  virtual bool vbProtege() const = 0;
  // Tests password material against the header: nGenre 0 without password,
  // 18 the password's 8-bit form (code page 1252), 110 its wide form.
  virtual bool vbTesteMotDePasse(int32_t nGenre, const void* pOctets, size_t nOctets) = 0;
  // The description stored in the header, with one reference.
  virtual CTableDesc* vpLitDescription() = 0;
};
// Opens the header of the data file at a path, or raises (the data file's
// own errors).
using OuvreurEntete = std::function<std::unique_ptr<IEnteteFichier>(const wchar_t* pszChemin)>;
void SetOuvreurEntete(OuvreurEntete fOuvreur);
// 72108 (reading data files) when no reader is registered.
std::unique_ptr<IEnteteFichier> pOuvreEnteteFichier(const wchar_t* pszChemin);
