// Memory streams: CMemoryStream over a block of memory, CIStreamBuffer over
// a reference-counted 8-bit byte string. Both present IXStream; they fill no
// error object and answer false on failure.
//
// Contract: one thread at a time. The block is either attached (the caller's,
// never grown nor freed here) or owned (allocated by the stream, grown as it
// is written, freed by vLibereTampon, by a new open with creation 576 or by
// destruction). Invariant: position <= size.
#pragma once

#include <cstdint>

#include "base/stream/xstream.h"
#include "base/string/xystring.h"

class CMemoryStream : public IXStream {
 public:
  // state
  static constexpr uint8_t kFermeSansBloc = 0;
  static constexpr uint8_t kBlocAttache = 1;
  static constexpr uint8_t kOuvertPossede = 2;
  static constexpr uint8_t kOuvertAttache = 3;
  // flags
  static constexpr uint8_t kLecture = 1;
  static constexpr uint8_t kEcriture = 2;
  static constexpr uint8_t kSurBlocExistant = 4;
  static constexpr uint8_t kPossede = 8;
  static constexpr uint8_t kExtensionParPosition = 16;

  CMemoryStream();
  ~CMemoryStream() override;

  bool vbOuvre(const wchar_t* pszNom, int32_t nAcces, int32_t nVerrou, int32_t nCreation, uint32_t dwOptions,
               int32_t* pbCree) override;
  void vFerme() override;
  bool vbEcrit(const void* pDonnees, uint32_t nOctets, uint32_t* pnEcrits) override;
  bool vbLit(void* pTampon, uint32_t nOctets, uint32_t* pnLus) override;
  bool vbPositionne(int64_t llOffset, int32_t nOrigine) override;
  int64_t vllGetTaille() override { return m_nTaille; }
  bool vbSetTaille(int64_t llValeur, int32_t nMode) override;
  bool vbCopieVers(IXStream* pclDestination, int64_t llOctets) override;
  const wchar_t* vpszGetNom() override { return m_pszNom; }
  int64_t vllGetPosition() override { return m_nPosition; }
  bool vbEstOuvert() override { return bOuvert(); }
  int32_t vnGetAcces() override;
  stZONE vMappeZone(int64_t llOffset, uint64_t nOctets, IFournisseurBloc* pclFournisseur) override;

  virtual bool vbAttacheTampon(void* pBloc, uint32_t nTaille);
  virtual void* vpGetTampon() { return m_pDebut; }
  virtual void vLibereTampon();
  // Mode 0: the new size is n; mode 1: size + n. Size 0 frees the block.
  virtual bool vbRedimensionne(int64_t n, int32_t nMode);

  // Lets a positioning past the end grow the block (flag 16).
  void SetExtensionParPosition(bool b);

 protected:
  bool bOuvert() const { return m_nEtat == kOuvertPossede || m_nEtat == kOuvertAttache; }
  // The new size of vbRedimensionne, or -1 for a mode or size it refuses.
  int64_t llNouvelleTaille(int64_t n, int32_t nMode) const;

  uint8_t m_nEtat = kFermeSansBloc;
  uint8_t m_nFlags = 0;
  uint8_t* m_pDebut = nullptr;
  // The position as an offset from the start, so that it survives a resize.
  uint32_t m_nPosition = 0;
  uint32_t m_nTaille = 0;
  wchar_t* m_pszNom = nullptr;
};

class CIStreamBuffer : public CMemoryStream {
 public:
  explicit CIStreamBuffer(const CXYString<char>& sOctets);
  ~CIStreamBuffer() override;

  bool vbOuvre(const wchar_t* pszNom, int32_t nAcces, int32_t nVerrou, int32_t nCreation, uint32_t dwOptions,
               int32_t* pbCree) override;
  void vLibereTampon() override;
  bool vbRedimensionne(int64_t n, int32_t nMode) override;

  // The bytes as they stand (what was written with creation 576).
  const CXYString<char>& sGetOctets() const { return m_sOctets; }

 private:
  CXYString<char> m_sOctets;
};
