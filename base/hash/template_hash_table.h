// Index-linked hash table: the entries live in one array and are chained per
// bucket by 1-based indexes (0 ends a chain); free entries form a list
// through the same links, their previous link set to -1. Bucket counts come
// from kTaillesHachage and the entry capacity is half the bucket count, so a
// table is two allocations whatever its size and a lookup hashes once and
// follows 32-bit links.
//
// Contract: a table is not locked by itself; its owner serialises every
// call. Only the walk counter changes atomically: while a walk is open
// (bEnumere from position 0 until it answers false or FinEnumeration), a
// removal never shrinks the table, so entries keep their places. Entries
// move only when the table shrinks. Adding makes no duplicate test.
//
// Keys and values are constructed in place and destroyed on removal, so a
// key or value that owns memory (a shared string) is released with its entry.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

#include "base/hash/hash_comparateurs.h"
#include "base/hash/hash_tailles.h"

// Position of a walk that has ended.
inline constexpr uint32_t kFinEnumeration = 0xFFFFFFFF;

// Called when a table cannot get the memory to grow or shrink. Other
// components then answer false; the engine defines its own, which raises
// std::bad_alloc (its entry points report it as running out of memory).
void SurManqueMemoireHachage();

template <class K, class V, class C, class KA = const K&, class VA = const V&>
class CTemplateHashTable {
 public:
  CTemplateHashTable() = default;
  CTemplateHashTable(const CTemplateHashTable&) = delete;
  CTemplateHashTable& operator=(const CTemplateHashTable&) = delete;
  virtual ~CTemplateHashTable() { LibereTout(); }

  // Relinks every used entry at the head of its bucket, in increasing place
  // order; answers the count.
  virtual uint32_t vnRecalculeHachage();

  // Empties the table and sizes it for nAttendu entries (no storage for 0).
  // With bLibereAvant the size starts from the smallest again, otherwise it
  // never drops below the current one. False when the allocation fails,
  // leaving the table without storage.
  bool Initialise(uint32_t nAttendu, bool bLibereAvant);
  // False when the table cannot grow.
  bool bAjoute(KA cle, VA valeur);
  bool bCherche(KA cle, V* pValeur = nullptr) const;
  // The stored value, to change it in place; null when absent.
  V* pCherche(KA cle);
  bool bSupprime(KA cle);
  // Walks the used entries in place order: nPosition 0 starts a walk; false
  // at the end, which closes the walk.
  bool bEnumere(uint32_t& nPosition, K* pCle, V* pValeur);
  // Closes a walk left before its end (nothing for a closed one).
  void FinEnumeration(uint32_t& nPosition);
  // Releases every key and value and the storage.
  void LibereTout();

  // False at the largest size or, outside the engine, without memory.
  bool bAgrandit();
  // False, outside the engine, without memory (the table is unchanged).
  bool bReduit();
  // Moves the used entries into the first n places (n not below the count)
  // and rebuilds the free list there, the highest free place first.
  void CompacteEntrees(uint32_t n);

  uint32_t nGetNombre() const { return m_nNombre; }
  uint32_t nGetCapacite() const { return m_nCapacite; }
  uint32_t nGetNbSeaux() const { return m_nNbSeaux; }

 private:
  struct stEntree {
    int32_t nPrecedent;  // -1: free
    uint32_t nSuivant;
    alignas(K) unsigned char cle[sizeof(K)];
    alignas(V) unsigned char valeur[sizeof(V)];
  };
  static constexpr bool kRelogeableParOctets = std::is_trivially_copyable_v<K> && std::is_trivially_copyable_v<V>;

  static K& Cle(stEntree& e) { return *std::launder(reinterpret_cast<K*>(e.cle)); }
  static const K& Cle(const stEntree& e) { return *std::launder(reinterpret_cast<const K*>(e.cle)); }
  static V& Valeur(stEntree& e) { return *std::launder(reinterpret_cast<V*>(e.valeur)); }
  static bool bLibre(const stEntree& e) { return e.nPrecedent < 0; }
  static void Detruit(stEntree& e) {
    Cle(e).~K();
    Valeur(e).~V();
  }
  static void Deplace(stEntree& destination, stEntree& source);

  uint32_t nSeau(const K& cle) const { return C::dwHash(cle) % m_nNbSeaux; }
  // 1-based place of the key, 0 when absent.
  uint32_t nTrouve(KA cle) const;
  // Chains places [nDebut, nFin) as free in front of nSuite.
  void ChaineLibres(uint32_t nDebut, uint32_t nFin, uint32_t nSuite);
  // Resizes the entry array to n places (keeping the first min(n, capacity)).
  bool bReloge(uint32_t n);
  // Takes the buckets of size index nIndice and relinks every entry.
  void AdopteTaille(int32_t nIndice, uint32_t* pSeaux);
  void DetruitEntrees();
  static bool bManqueMemoire() {
    SurManqueMemoireHachage();
    return false;
  }

  stEntree* m_pEntrees = nullptr;
  uint32_t* m_pSeaux = nullptr;
  uint32_t m_nCapacite = 0;
  uint32_t m_nTeteLibre = 0;
  uint32_t m_nNbSeaux = 0;
  uint32_t m_nNombre = 0;
  uint32_t m_nParcours = 0;
  int32_t m_nIndiceTaille = -1;
};

// A set: the table with a null value per key.
template <class K, class C, class KA = const K&>
class CTemplateHash : public CTemplateHashTable<K, void*, C, KA, void*> {
  using Base = CTemplateHashTable<K, void*, C, KA, void*>;

 public:
  using Base::bAjoute;
  bool bAjoute(KA cle) { return Base::bAjoute(cle, nullptr); }
  bool bContient(KA cle) const { return Base::bCherche(cle); }
};

template <class K, class V, class KA = K>
class CTemplateHashTableChaine : public CTemplateHashTable<K, V, CHashCompString<K>, KA, V> {};
template <class K, class V, class KA = K>
class CTemplateHashTableChaineI : public CTemplateHashTable<K, V, CHashCompStringI<K>, KA, V> {};
template <class K, class V>
class CTemplateHashTableKey32 : public CTemplateHashTable<K, V, CHashCompValue<K, false>, K, V> {};
template <class K, class V>
class CTemplateHashTableKey64 : public CTemplateHashTable<K, V, CHashCompValue<K, true>, K, V> {};
template <class K, class V, class KA = K>
class CTemplateHashTableKeyPtr : public CTemplateHashTable<K, V, CHashCompValuePtr<K>, KA, V> {};
template <class V>
class CTemplateHashTableKeyQWORD : public CTemplateHashTable<uint64_t, V, CHashCompValue<uint64_t, true>, uint64_t, V> {
};
template <class K, class KA = K>
class CHashKeyPtr : public CTemplateHash<K, CHashCompValuePtr<K>, KA> {};

#include "base/hash/template_hash_table_impl.h"
