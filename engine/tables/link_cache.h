// The links between tables that a context has met, by link name (case and
// accents ignored): links of the analyses, built on first use and kept, and
// links the program declared, entered after a duplicate check. Each entry
// holds one reference on its link; the cache is emptied when the context
// closes everything.
//
// Every operation runs under the cache's own recursive mutex;
// CopieLiensDepuis reads the other cache without taking its mutex (the
// other context is being copied under its own operation mutex).
#pragma once

#include <mutex>
#include <string>
#include <unordered_map>

#include "engine/tables/link.h"

class CLinkCache {
 public:
  CLinkCache() = default;
  virtual ~CLinkCache();
  CLinkCache(const CLinkCache&) = delete;
  CLinkCache& operator=(const CLinkCache&) = delete;

  bool bContientLien(const wchar_t* pszNom) const;
  // The cached link into the holder (one reference), or null; what the
  // holder held before is released unless it is the very same link.
  void ChercheLien(const wchar_t* pszNom, CLink*& pclLien) const;
  // The cached link of the record's name, else a new read-only link built
  // from it and entered; the holder as for ChercheLien.
  void GetOuCreeLien(const stLIENANALYSE& stLien, CLink*& pclLien);
  // Enters the link under its own name, without a duplicate check.
  void AjouteLien(CLink* pclLien);
  // Raises 71205 when a cached link reaches the same item of the same
  // linked table as the given one (case and accents ignored).
  void VerifieDoublon(const CLink& clLien) const;
  void LibereTout();
  void CopieLiensDepuis(const CLinkCache& clAutre);
  size_t nGetNbLiens() const;

 private:
  CLink* pTrouve(const wchar_t* pszNom) const;
  static void Remplace(CLink*& pclLien, CLink* pclNouveau);

  mutable std::recursive_mutex m_mtxLien;
  std::unordered_multimap<std::wstring, CLink*> m_liens;
};
