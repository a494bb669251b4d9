// The engine's serialisation buffer: the framework buffer (marked strings,
// version headers, sized blocks, coded zone) with the engine's rules.
//
// Engine rules: storage comes from the throwing allocator (a failure throws
// std::bad_alloc and leaves the buffer as it was); the encryption mode picks
// one of six ciphers, keyed at construction; the checked reads (LitExact,
// LitChaineLongueur) and the engine's writes throw CXZVBufferError when the
// bytes are not there or the coded zone cannot be decoded.
//
// Integrity: with compression on, a wrong key, a truncated zone or damage to
// the block's header or codes fail the decoding (the block no longer checks
// out) and the checked reads report it. The coded forms carry no digest, so
// without compression a wrong key yields other bytes rather than an error,
// and a damaged last code may go unseen; the formats built on these buffers
// check their content themselves.
//
// A buffer is used by one thread at a time; CZVBufferMutex carries a lock for
// buffers that several threads fill, which its users take around their
// sequences of reads and writes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>

#include "base/buffer/phrase_cle.h"
#include "base/buffer/zv_buffer.h"
#include "engine/base/errors/engine_error.h"

class CTString;
class IXStream;

class CZVBufferKQ : public CZVBuffer {
 public:
  // Thrown by the checked reads: level 3, on the engine's error module.
  class CXZVBufferError : public _CXErrorModule7 {
   public:
    explicit CXZVBufferError(uint32_t nCode);
  };
  static constexpr uint32_t kErreurDonneesManquantes = 25998;
  static constexpr uint32_t kErreurDecodage = 25999;

  // Encryption modes: 0 none, 1 the framework cipher, 2 RC5 with 12 rounds,
  // 3 RC5 with 16 rounds, 4/5/6 AES with a 16/24/32-byte key.
  static constexpr int32_t kModeMax = 6;

  CZVBufferKQ() = default;
  // A step of 0 keeps the default step.
  CZVBufferKQ(size_t nTailleInitiale, size_t nPas);
  CZVBufferKQ(int32_t nCompression, size_t nTailleInitiale, size_t nPas);
  // Key text null: the default key phrase.
  CZVBufferKQ(int32_t nModeCryptage, int32_t nCompression, size_t nTailleInitiale, size_t nPas,
              const wchar_t* pszCle);
  // Key given as bytes (the mode's length is used; a shorter key is refused).
  CZVBufferKQ(int32_t nModeCryptage, int32_t nCompression, size_t nTailleInitiale, size_t nPas, const uint8_t* pCle,
              uint32_t nTailleCle);
  // Same modes, key and clear zone; the other is decoded first when encoded
  // and its position goes back to its start.
  CZVBufferKQ(CZVBufferKQ& clAutre);
  CZVBufferKQ& operator=(const CZVBufferKQ&) = delete;

  uint8_t* vpAlloueStockage(uint64_t nTaille) override;
  uint8_t* vpReAlloueStockage(uint64_t nTaille) override;
  uint8_t* vpAlloueTamponCompression() override;
  // The cipher of the encryption mode, keyed from the default key phrase.
  void vCreeCrypteur() override;

  // Coding switches; each decodes an encoded buffer first.
  bool bSetCompression(int32_t nMode);
  void SetCryptage(int32_t nMode);
  void SetCryptageCle(int32_t nMode, const uint8_t* pCle, uint32_t nTailleCle);
  void SetCryptageCleDefaut(int32_t nMode, const uint8_t* pCle);
  void SetCleTexte(const wchar_t* pszCle);
  void SetDebutZoneCodee(uint64_t nDebut);

  // Bytes of a coded buffer received from elsewhere (what LitFlux does with
  // the bytes of a stream): the data becomes them, marked encoded with this
  // buffer's modes, the position at the start.
  void SetDonneesCodees(const void* pOctets, uint64_t n);
  using CZVBuffer::EmprunteStockage;

  void Ecrit(const void* pOctets, size_t n);
  void EcritRepete(uint8_t nOctet, size_t n);
  // Copies n bytes from the other's position into this one (checked read).
  void CopieDepuisBuffer(CZVBufferKQ& clAutre, size_t n);
  // n bytes or CXZVBufferError (25999 undecodable, 25998 not enough data).
  void LitExact(void* pDestination, size_t n);

  // Streams. The whole data, encoded first when it is not; answers the
  // bytes written. A stream that fails raises its own error, or the
  // internal error when it leaves none.
  uint64_t nEcritFlux(IXStream& clFlux);
  // Up to n bytes from the stream become the data, marked encoded with this
  // buffer's modes (so a wrong key or damaged bytes fail the first read that
  // reaches them), the position at the start; *pnLus: the bytes read.
  void LitFlux(IXStream& clFlux, uint64_t n, uint64_t* pnLus);
  // Up to n bytes from the stream written at the position, which advances
  // past them; *pnLus: the bytes read.
  void LitFluxPosition(IXStream& clFlux, uint64_t n, uint64_t* pnLus);

  // A text in a string mode: 1 marked UTF-8 record (an empty text is one 0
  // byte), 2 NUL-terminated 8-bit text in the code page, 3 marked record, 4
  // NUL-terminated UTF-8. False, with nothing written, when the text has no
  // form in the code page; another mode throws std::invalid_argument.
  bool EcritChaine(const wchar_t* psz, int32_t nMode, int32_t nPageCode);
  // 8-bit texts: the bytes and their NUL (a null text is one 0 byte).
  void EcritChaineA(const char* psz);
  // NUL-terminated 8-bit text in a code page into wide text of nCapacite
  // characters (cut to fit, always terminated); answers the characters
  // written, or -1 (nothing consumed) when no terminator is found.
  int32_t nLitChaineA(wchar_t* pszDestination, int32_t nCapacite, int32_t nPageCode);
  // The same into a string; answers its length, or -1 (nothing consumed).
  int32_t nLitChaineCP(CTString& sDestination, int32_t nPageCode);
  // The framework's reader into a shared string: false when the mode's
  // layout is not there; std::bad_alloc when the string cannot be had.
  bool bLitChaineXY(CXYString<wchar_t>& sDestination, int32_t nMode, int32_t nPageCode);
  // A length prefix of 1, 2 or 4 bytes, then the text in code page 1252 and
  // a 0 byte when asked. False (nothing written) for a text that the prefix
  // cannot count or another prefix size.
  bool EcritChaineLongueur(const wchar_t* psz, int32_t nOctetsLongueur, bool bTerminateur);
  // The reverse with checked reads; answers the characters written to the
  // destination (cut to nCapacite - 1, always terminated).
  int32_t LitChaineLongueur(wchar_t* pszDestination, int32_t nCapacite, int32_t nOctetsLongueur, bool bTerminateur);

 private:
  // Raises the undecodable error when n bytes at the position reach into a
  // coded zone that does not decode.
  void PrepareAcces(size_t n);
  // Raises the missing-data error when fewer than n bytes remain.
  void VerifieReste(size_t n) const;
  void DecodeOuErreur();
  // Room for n bytes at the position: where to write them.
  uint8_t* pReserve(size_t n);
  void CleDepuisTexte(const wchar_t* pszCle);
  // The bytes of the stream into p: up to n, fewer at its end.
  static uint64_t nLitDepuisFlux(IXStream& clFlux, uint8_t* p, uint64_t n);
};

// A buffer with a recursive mutex that its users hold around their
// sequences of reads and writes; the buffer's own operations do not take it.
class CZVBufferMutex : public CZVBufferKQ {
 public:
  using CZVBufferKQ::CZVBufferKQ;
  std::recursive_mutex& GetMutex() { return m_mutex; }

 private:
  std::recursive_mutex m_mutex;
};
