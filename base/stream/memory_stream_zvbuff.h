// Memory streams over a serialisation buffer: the stream reads and writes
// through the buffer, which keeps its own position equal to the stream's.
// CMemoryStreamZVBuffMultiOpen can be closed and opened again on the same
// buffer to read it from the start.
//
// One thread at a time. The buffer is held with one reference; a buffer whose
// coded content cannot be decoded (or that is larger than a memory stream
// can present) gives a stream that cannot be opened.
#pragma once

#include "base/stream/memory_stream.h"

class CZVBuffer;

class CMemoryStreamZVBuff : public CMemoryStream {
 public:
  explicit CMemoryStreamZVBuff(CZVBuffer* pclBuffer);
  ~CMemoryStreamZVBuff() override;

  bool vbEcrit(const void* pDonnees, uint32_t nOctets, uint32_t* pnEcrits) override;
  bool vbLit(void* pTampon, uint32_t nOctets, uint32_t* pnLus) override;
  bool vbPositionne(int64_t llOffset, int32_t nOrigine) override;
  int64_t vllGetTaille() override;
  bool vbAttacheTampon(void*, uint32_t) override { return false; }
  void* vpGetTampon() override;
  void vLibereTampon() override;
  bool vbRedimensionne(int64_t, int32_t) override { return true; }

 protected:
  CZVBuffer* m_pclBuffer;
};

class CMemoryStreamZVBuffMultiOpen : public CMemoryStreamZVBuff {
 public:
  using CMemoryStreamZVBuff::CMemoryStreamZVBuff;
  void vFerme() override;
};
