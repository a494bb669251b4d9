// A table from wide-string keys to value blocks of one fixed size, with a
// current entry that searches and iteration move. The language layer keeps
// its table of open archives in one.
//
// Contract: not synchronised; its owner locks around every use. Keys are
// unique and compared case-sensitively.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CMapStrBuffer {
 public:
  CMapStrBuffer(int32_t nTailleValeur, uint32_t nNbSeaux);
  virtual ~CMapStrBuffer();
  CMapStrBuffer(const CMapStrBuffer&) = delete;
  CMapStrBuffer& operator=(const CMapStrBuffer&) = delete;

  // Sum of the key's character codes, wrapping at 32 bits, modulo the
  // bucket count.
  virtual uint32_t nHashCle(const wchar_t* pszCle) const;
  virtual bool bCleEgale(const wchar_t* pszA, const wchar_t* pszB) const;

  // Overwrites the value of a key present, else adds the key, which becomes
  // the current entry.
  void vAffecte(const wchar_t* pszCle, const void* pValeur);
  // Clears the out block; when the key is present copies its value there,
  // makes it current and answers true.
  bool bCherche(const wchar_t* pszCle, void* pValeur);
  // Removes the current entry; the next one (same bucket, else the next
  // non-empty bucket) becomes current. Answers its value block, or null.
  void* pSupprimeCourant();
  // Iteration in bucket order: the first entry's value block, then the next
  // one's; null at the end.
  void* pPremier();
  void* pSuivant();
  const wchar_t* pszCleCourante() const;

  int32_t nNombre() const { return m_nNombre; }

 private:
  struct stEntree {
    std::wstring sCle;
    std::unique_ptr<uint8_t[]> pValeur;
  };
  // The first entry at or after a bucket and a position in it.
  void Positionne(size_t nSeau, size_t nPosition);
  void* pValeurCourante() const;

  int32_t m_nTailleValeur;
  std::vector<std::vector<stEntree>> m_seaux;
  int32_t m_nNombre = 0;
  size_t m_nSeauCourant;  // the bucket count when there is no current entry
  size_t m_nPositionCourante = 0;
};
