// Memo values: the content of one memo item of one record (a text, one or
// several vectors, or a binary value) whose bytes live in the memo file,
// not in the record. A record keeps one value object per memo item in its
// value slots; this is the least form the slots need: kind, memo file
// position, modified mark and the content bytes, which copies share until
// one of them changes.
//
// Contract: reference counted (atomic count); everything else follows the
// one-thread-per-object rule of the record that holds the value.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/object/zv_unknown.h"

class CFileMmo;

class CMemo : public CZVUnknown {
 public:
  // 12 text, 13 binary, 30 one vector, 31 a list of vectors.
  explicit CMemo(int32_t nTypeMemo) : nTypeMemo(nTypeMemo) {}

  virtual uint32_t vnTailleMemoire() const = 0;
  // A new value of the same kind (reference count 0), sharing the content
  // when asked.
  virtual CMemo* vpclDuplique(bool bAvecContenu) const = 0;
  // The target takes the kind, and the content (shared) and position when
  // asked.
  virtual void vCopieVers(CMemo& clCible, bool bAvecContenu, bool bAvecPosition) const;
  // Replaces the content and marks the value modified.
  virtual void vSetContenu(const void* pOctets, uint32_t nOctets);
  // Replaces the content without marking it.
  virtual void vRemplaceContenu(const void* pOctets, uint32_t nOctets);
  const uint8_t* vpGetContenu() const;
  uint32_t vnGetTaille() const { return m_pContenu != nullptr ? static_cast<uint32_t>(m_pContenu->size()) : 0; }
  // Copies at most *pnLongueur bytes and stores the count copied.
  void vCopieContenu(void* pDestination, int64_t* pnLongueur) const;
  bool bPartageContenu(const CMemo& clAutre) const { return m_pContenu != nullptr && m_pContenu == clAutre.m_pContenu; }

  int32_t nTypeMemo;
  CFileMmo* pclFichierMemo = nullptr;
  int64_t nPosition = -1;
  int32_t bModifie = 0;

 protected:
  std::shared_ptr<const std::string> m_pContenu;
};

class CMemoKQ : public CMemo {
 public:
  using CMemo::CMemo;
};

// Text and vector values (kinds 12, 30, 31).
class CMemoKQTexteOuSpatial : public CMemoKQ {
 public:
  explicit CMemoKQTexteOuSpatial(int32_t nType = 12) : CMemoKQ(nType) {}
  uint32_t vnTailleMemoire() const override { return vnGetTaille() + 105; }
  CMemo* vpclDuplique(bool bAvecContenu) const override;
};

// Binary values (kind 13).
class CMemoKQBinary : public CMemoKQ {
 public:
  CMemoKQBinary() : CMemoKQ(13) {}
  uint32_t vnTailleMemoire() const override { return vnGetTaille() + 192; }
  CMemo* vpclDuplique(bool bAvecContenu) const override;
};
