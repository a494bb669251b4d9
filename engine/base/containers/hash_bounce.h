// CHashTableBounce: the engine's index-linked hash table whose hash and key
// comparison are function pointers set by each subclass, so one compiled
// table serves every key type (page caches, table descriptions, locks,
// aliases, file names).
//
// Layout: entries live in one array and are chained per bucket by 1-based
// indexes (0 ends a chain, previous = -1 marks a free entry, free entries
// are chained through next from the free head). Bucket counts come from a
// fixed table of primes and the entry capacity is half the bucket count, so
// the load factor stays at most one half. Entries move only when the table
// shrinks; a shrink never happens while a walk is running (walk counter > 0).
//
// Contract: no lock of its own; the owner serialises every call. Growth
// allocates through the engine's throwing functions: a failure throws
// std::bad_alloc and leaves the table as it was.
#pragma once

#include <atomic>
#include <cstdint>

class CHashTableBounce {
 public:
  // Two keys -> 0 when they are equal.
  using PFNCOMPARE = int (*)(uint64_t nCleA, uint64_t nCleB);
  // A key -> its 32-bit hash.
  using PFNHACHAGE = uint32_t (*)(uint64_t nCle);

  struct STEntree {
    uint64_t nCle;  // a pointer or a 64-bit value
    uint64_t nValeur;
    int32_t nPrecedent;  // 0: first of its chain, -1: free
    uint32_t nSuivant;   // 1-based; in a free entry, the next free entry
  };

  // Empty; sized for nTailleInitiale entries when it is not 0.
  explicit CHashTableBounce(uint32_t nTailleInitiale = 0);
  virtual ~CHashTableBounce();
  CHashTableBounce(const CHashTableBounce&) = delete;
  CHashTableBounce& operator=(const CHashTableBounce&) = delete;

  virtual void SetFonctionCompare(PFNCOMPARE pfn);
  virtual void SetFonctionHachage(PFNHACHAGE pfn);
  virtual uint32_t nGetNombre() const;
  // Adds without testing for a duplicate key.
  virtual void Ajoute(uint64_t nCle, uint64_t nValeur);
  // Removes the entry of the key, handing out its value and stored key
  // (each out parameter optional); false when absent.
  virtual bool bSupprime(uint64_t nCle, uint64_t* pnValeur = nullptr, uint64_t* pnCle = nullptr);
  virtual bool bCherche(uint64_t nCle, uint64_t* pnValeur = nullptr, uint64_t* pnCle = nullptr) const;
  // Walks the used entries in place order. nPosition = 0 starts a walk; the
  // call then leaves in it where to go on. With bSupprimeCourante the entry
  // handed out is removed. False at the end, which also ends the walk and
  // sets nPosition back to 0.
  virtual bool bEnumere(uint32_t& nPosition, bool bSupprimeCourante, uint64_t* pnValeur = nullptr,
                        uint64_t* pnCle = nullptr);
  // Ends a walk left before its end, so that removals may shrink the table again.
  virtual void FinEnumeration();
  // True, with the 1-based place of the key's entry when pnPlace is given,
  // when the key is present.
  virtual bool bChercheEntree(uint64_t nCle, uint32_t* pnPlace = nullptr) const;
  // Moves to the next size; false at the largest size.
  virtual bool bAgrandit();
  // Moves down to the smallest size that holds the count with room to
  // spare; false when it is already there or the buckets cannot be had.
  virtual bool bReduit();
  // Relinks every used entry, in place order, at the head of its chain; answers the count.
  virtual uint32_t vnRecalculeHachage();
  // Moves the used entries at places >= n below n and rebuilds the free
  // list from the free places below n. The chains need vnRecalculeHachage afterwards.
  virtual void CompacteEntrees(uint32_t n);
  // The buckets of size index nIndice replace the current ones, chains rebuilt.
  void InstalleSeaux(uint32_t* pSeaux, int32_t nIndice);
  virtual PFNCOMPARE pGetFonctionCompare() const;
  virtual PFNHACHAGE pGetFonctionHachage() const;
  // Empties a non-empty table, sized again for nAttendus entries (7 when 0).
  virtual void Reinitialise(uint32_t nAttendus);
  // Write a value (a key) into the entry at a 1-based place, handing out the
  // previous one; false for place 0 or beyond the capacity. A key written
  // this way must hash as the one it replaces.
  virtual bool bLitValeurIndice(uint32_t nIndice, uint64_t nValeur, uint64_t* pnAncienne = nullptr);
  virtual bool bLitCleIndice(uint32_t nIndice, uint64_t nCle, uint64_t* pnAncienne = nullptr);

  // An empty table sized for nAttendus entries (no storage for 0). With
  // bLibereAvant the size starts again from the smallest; without it, the
  // table does not become smaller than it is.
  void Initialise(uint32_t nAttendus, bool bLibereAvant);

  uint32_t nGetCapacite() const { return m_nCapacite; }
  uint32_t nGetNombreSeaux() const { return m_nNombreSeaux; }

 private:
  void Relie(uint32_t nPlace);
  void Delie(uint32_t nPlace);
  void ChaineLibres(uint32_t nDebut, uint32_t nFin);

  STEntree* m_pEntrees = nullptr;
  uint32_t m_nCapacite = 0;
  uint32_t m_nTeteLibre = 0;
  uint32_t* m_pSeaux = nullptr;
  uint32_t m_nNombreSeaux = 0;
  uint32_t m_nNombre = 0;
  std::atomic<uint32_t> m_nParcours{0};
  PFNCOMPARE m_pfnCompare = nullptr;
  PFNHACHAGE m_pfnHachage = nullptr;
  int32_t m_nIndiceTaille = -1;
};
