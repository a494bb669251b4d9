// The older hash table family: a fixed number of buckets, each a list of
// individually allocated nodes holding an 8-byte key and an 8-byte value;
// the hash and the key comparison are virtual. Each bucket keeps a cursor:
// a lookup leaves it on the node found, an insertion goes after it.
// Used by one thread at a time (its owner locks around it).
#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "base/hash/hash_comparateurs.h"

class CHashBase {
 public:
  // No buckets for 0: nothing can be added then.
  explicit CHashBase(uint32_t nNbSeaux);
  CHashBase(const CHashBase&) = delete;
  CHashBase& operator=(const CHashBase&) = delete;
  virtual ~CHashBase();

  virtual uint32_t dwHash(uint64_t nCle) const = 0;
  virtual bool bEgal(uint64_t nCleStockee, uint64_t nCle) const = 0;

  // Inserts after the bucket's cursor, which moves to the new node; answers
  // the stored value, null when the node cannot be allocated.
  uint64_t* pAjoute(uint64_t nCle, uint64_t nValeur);
  // Leaves the bucket's cursor on the node found.
  bool bCherche(uint64_t nCle, uint64_t* pValeur, uint64_t* pCle);
  bool bChercheConst(uint64_t nCle, uint64_t* pValeur, uint64_t* pCle) const;
  bool bSupprime(uint64_t nCle);
  void SupprimeTout();
  uint32_t nGetNombre() const { return m_nNombre; }
  uint32_t nGetNbSeaux() const { return m_nNbSeaux; }

  // Growing and shrinking forms: adds without looking for an equal key,
  // first growing to the smallest prime at least twice the bucket count
  // when the table holds 3 elements a bucket; removes, then shrinks to the
  // smallest prime at least half the bucket count (never below 43) when it
  // holds fewer than 1 a bucket. False on an add that cannot allocate.
  bool AjouteEtAgrandit(uint64_t nCle, uint64_t nValeur);
  bool bSupprimeEtReduit(uint64_t nCle);
  // Moves every element into n buckets (nothing for n < 1 or the same count;
  // the table stays as it was when the buckets cannot be allocated).
  void Redimensionne(uint32_t n);
  // Removes the first element of the first non-empty bucket at or after
  // *pnSeau (left on it) and answers its value (its key into *pCle); 0 when
  // all are empty, the index then at the bucket count. Called from 0 again
  // and again, it drains the table (values are pointers: never 0).
  uint64_t pExtraitSuivant(uint32_t* pnSeau, uint64_t* pCle = nullptr);

 private:
  struct stNoeud {
    stNoeud* pSuivant;
    stNoeud* pPrecedent;
    uint64_t nCle;
    uint64_t nValeur;
  };
  struct stListe {
    stNoeud* pTete = nullptr;
    stNoeud* pQueue = nullptr;
    stNoeud* pCurseur = nullptr;
    uint32_t nTailleElement = 2 * sizeof(uint64_t);
    uint32_t nNombre = 0;
    int32_t nPositionCurseur = -1;
  };

  stListe* pSeau(uint64_t nCle) const { return m_pSeaux + dwHash(nCle) % m_nNbSeaux; }
  const stNoeud* pTrouve(const stListe& liste, uint64_t nCle, int32_t* pPosition) const;
  static void Vide(stListe& liste);

  uint32_t m_nNbSeaux;
  uint32_t m_nNombre = 0;
  stListe* m_pSeaux = nullptr;
};

// Typed face of CHashBase for keys and values of at most 8 bytes that copy
// as bytes (integers, pointers).
template <class V, class K>
class CTHashTable : public CHashBase {
  static_assert(sizeof(K) <= 8 && std::is_trivially_copyable_v<K>, "8-byte keys");
  static_assert(sizeof(V) <= 8 && std::is_trivially_copyable_v<V>, "8-byte values");

 public:
  using CHashBase::CHashBase;

  bool bAjoute(K cle, V valeur) { return pAjoute(nBits(cle), nBits(valeur)) != nullptr; }
  bool bCherche(K cle, V* pValeur = nullptr, K* pCle = nullptr) {
    uint64_t nValeur = 0;
    uint64_t nCle = 0;
    if (!CHashBase::bCherche(nBits(cle), &nValeur, &nCle)) return false;
    Rend(nValeur, pValeur);
    Rend(nCle, pCle);
    return true;
  }
  bool bChercheConst(K cle, V* pValeur = nullptr, K* pCle = nullptr) const {
    uint64_t nValeur = 0;
    uint64_t nCle = 0;
    if (!CHashBase::bChercheConst(nBits(cle), &nValeur, &nCle)) return false;
    Rend(nValeur, pValeur);
    Rend(nCle, pCle);
    return true;
  }
  bool bSupprime(K cle) { return CHashBase::bSupprime(nBits(cle)); }

 protected:
  template <class T>
  static uint64_t nBits(T x) {
    uint64_t n = 0;
    std::memcpy(&n, &x, sizeof(T));
    return n;
  }
  template <class T>
  static T De(uint64_t n) {
    T x;
    std::memcpy(&x, &n, sizeof(T));
    return x;
  }
  template <class T>
  static void Rend(uint64_t n, T* p) {
    if (p != nullptr) *p = De<T>(n);
  }
};

// Integer keys: the hash is the key's low 32 bits, equality of keys.
template <class V, class K>
class CTHashTableEntier : public CTHashTable<V, K> {
 public:
  using CTHashTable<V, K>::CTHashTable;
  uint32_t dwHash(uint64_t nCle) const override { return static_cast<uint32_t>(nCle); }
  bool bEgal(uint64_t nCleStockee, uint64_t nCle) const override { return nCleStockee == nCle; }
};

template <class V>
class CTHashTableDW : public CTHashTableEntier<V, uint32_t> {
 public:
  using CTHashTableEntier<V, uint32_t>::CTHashTableEntier;
};

template <class V>
class CTHashTableDW_PTR : public CTHashTableEntier<V, uint64_t> {
 public:
  using CTHashTableEntier<V, uint64_t>::CTHashTableEntier;
};

// Wide-text keys: the table keeps the caller's pointer, not a copy; the text
// must outlive its entry. Hash: the sum of the character codes (0 for null).
template <class V>
class CTHashTableT : public CTHashTable<V, const wchar_t*> {
  using Base = CTHashTable<V, const wchar_t*>;

 public:
  using Base::Base;
  uint32_t dwHash(uint64_t nCle) const override { return nSomme<false>(Texte(nCle)); }
  bool bEgal(uint64_t nCleStockee, uint64_t nCle) const override {
    return hash_detail::bTextesEgaux<false>(Texte(nCleStockee), Texte(nCle));
  }

 protected:
  static const wchar_t* Texte(uint64_t n) { return Base::template De<const wchar_t*>(n); }
  template <bool bSansCasse>
  static uint32_t nSomme(const wchar_t* psz) {
    uint32_t n = 0;
    for (; psz != nullptr && *psz != 0; ++psz) {
      n += static_cast<uint32_t>(bSansCasse ? hash_detail::CarMajuscule(*psz) : *psz);
    }
    return n;
  }
};

// The same, ignoring case (towupper of each character).
template <class V>
class CTHashTableTi : public CTHashTableT<V> {
  using Base = CTHashTableT<V>;

 public:
  using Base::Base;
  uint32_t dwHash(uint64_t nCle) const override { return Base::template nSomme<true>(Base::Texte(nCle)); }
  bool bEgal(uint64_t nCleStockee, uint64_t nCle) const override {
    return hash_detail::bTextesEgaux<true>(Base::Texte(nCleStockee), Base::Texte(nCle));
  }
};
