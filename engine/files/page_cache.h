// CZVCache: the process-wide page cache of the engine's files. It keeps
// recently used blocks (index nodes, graph elements, tree nodes) found by
// (file, position) through a hash table and ordered in a recency list.
//
// The cache knows nothing of a block's layout: blocks derive from CZVBlock
// and read, write and size themselves; the owner of a structure (a
// CZVCacheAccess) makes empty blocks on request.
//
// Contract:
// - Every zone operation holds the zone's recursive mutex for its whole
//   length, the block reads and writes it triggers included.
// - A modified block is written as soon as its holder hands it back
//   (RemetBloc), so the cache never holds the only copy of a change.
// - Reference counts are atomic: holders release blocks without the mutex.
//   A block held by anyone besides the cache (count above 1) is never
//   evicted.
// - A block of kTailleMaxBloc bytes or more is never cached, so one large
//   block cannot flush the cache.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>

#include "base/object/zv_unknown.h"

class CKQFile;
class CHashTableBounce;

// A reference-counted (file, position) key.
class CZVBlockKey : public CZVUnknown {
 public:
  CZVBlockKey() = default;
  CZVBlockKey(CKQFile* pclFichier, int64_t llPosition) : m_pclFichier(pclFichier), m_llPosition(llPosition) {}

  CKQFile* m_pclFichier = nullptr;
  int64_t m_llPosition = -1;
};

// A cached block. Subclasses define the layout.
class CZVBlock : public CZVBlockKey {
 public:
  // Loads the block from its file at that position.
  virtual void vLit(int64_t llPosition) = 0;
  // Writes the block to its file and clears the dirty flag.
  virtual void vEcrit() = 0;
  // The size the cache counts for the block.
  virtual uint32_t vnGetTaille() = 0;
  // True when the cached copy must be read again (another writer may have
  // changed it).
  virtual bool vbARelire() { return false; }

  int32_t m_bModifie = 0;
  CZVBlock* m_pclPlusRecent = nullptr;
  CZVBlock* m_pclPlusAncien = nullptr;
  // The file's change counter when the block was last loaded.
  uint16_t m_nCompteurChangement = 0;
};

// The owner of blocks of one kind.
class CZVCacheAccess {
 public:
  virtual ~CZVCacheAccess() = default;
  // A new, empty block (reference count 0).
  virtual CZVBlock* vpCreeBloc(uint64_t nArgument) = 0;
};

class CZVCacheZone {
 public:
  static constexpr uint32_t kTailleMaxBloc = 65000;

  // Kind 0 hashes index positions, 1, 2, 4 and 5 data positions; any other
  // kind caches nothing.
  CZVCacheZone(uint64_t nCapacite, uint32_t nTailleMoyenne, int32_t nType);
  ~CZVCacheZone();
  CZVCacheZone(const CZVCacheZone&) = delete;
  CZVCacheZone& operator=(const CZVCacheZone&) = delete;

  // Releases every block without writing it and builds an empty table for
  // the capacity (none when it is 0).
  void Initialise();
  void SetCapacite(uint64_t nCapacite);

  // The block of that file at that position, with one reference for the
  // caller.
  void LitBloc(CZVCacheAccess& clProprietaire, CKQFile* pclFichier, int64_t llPosition, CZVBlock** ppclBloc,
               uint64_t nArgument);
  // Hands a block back (written first when dirty); the caller keeps and
  // releases its own reference.
  void RemetBloc(CZVBlock* pclBloc);
  // Drops every block of the file, dirty ones unwritten.
  void LibereBlocsFichier(const CKQFile* pclFichier);

  uint64_t nGetCapacite() const { return m_nCapacite; }
  uint64_t nGetOctetsUtilises() const;
  uint32_t nGetNbBlocs() const;
  // The table's initial size for a capacity and average block size.
  static uint32_t nTailleTable(uint64_t nCapacite, uint32_t nTailleMoyenne);

 private:
  // Counts the block and evicts until it fits; false (count restored) when
  // nothing more can be evicted.
  bool bFaitPlace(uint32_t nTaille);
  bool bEjecteBloc();
  void InsereRecent(CZVBlock* pclBloc);
  void Delie(CZVBlock* pclBloc);
  // Lists, adds and references a block not in the table when there is room.
  void Garde(CZVBlock* pclBloc);
  void VideTable();

  std::unique_ptr<CHashTableBounce> m_pTable;
  uint32_t m_nTailleMoyenne;
  int32_t m_nType;
  uint64_t m_nCapacite;
  uint64_t m_nUtilise = 0;
  CZVBlock* m_pclPlusRecent = nullptr;
  CZVBlock* m_pclPlusAncien = nullptr;
  mutable std::recursive_mutex m_mutex;
};

class CZVCache {
 public:
  // One zone of (nTailleTotale / 100) × nPourcentage bytes, kind 0.
  CZVCache(uint64_t nTailleTotale, uint32_t nPourcentage, uint32_t nTailleMoyenne);

  void LitBloc(CZVCacheAccess& clProprietaire, CKQFile* pclFichier, int64_t llPosition, CZVBlock** ppclBloc,
               uint64_t nArgument) {
    m_zone.LitBloc(clProprietaire, pclFichier, llPosition, ppclBloc, nArgument);
  }
  void RemetBloc(CZVBlock* pclBloc) { m_zone.RemetBloc(pclBloc); }
  void LibereBlocsFichier(const CKQFile* pclFichier) { m_zone.LibereBlocsFichier(pclFichier); }
  CZVCacheZone& GetZone() { return m_zone; }

 private:
  CZVCacheZone m_zone;
};

// The engine's one cache: created when the component is first initialised
// (3,145,728 bytes), destroyed when it is terminated. With a capacity of 0
// (web-server run mode) nothing is kept.
inline constexpr uint64_t kTailleCacheKQ = 3145728;
inline constexpr uint32_t kTailleMoyenneBlocKQ = 4000;
CZVCache* pclGetCacheKQ();
void CreeCacheKQ(uint64_t nTailleTotale = kTailleCacheKQ);
void DetruitCacheKQ();
