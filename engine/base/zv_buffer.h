// The engine's serialisation buffer: a growable byte buffer with a position,
// whose bytes after a clear header zone can be compressed and encrypted in
// one step before they leave (files, the client/server protocol) and decoded
// again when they come back.
//
// Engine rules: storage comes from the throwing allocator (a failure throws
// std::bad_alloc and leaves the buffer as it was); the encryption mode picks
// one of six ciphers, keyed at construction; the checked reads (LitExact,
// LitChaineLongueur) throw CXZVBufferError when the bytes are not there or the
// coded zone cannot be decoded.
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
#include <memory>
#include <mutex>
#include <string>

#include "base/object/zv_unknown.h"
#include "engine/base/errors/engine_error.h"

class CCrypt;
class CCompresseur;

// The phrase from which keys are derived when a buffer is given no key. It
// is a setting of the engine (39 characters by default) so that an
// installation can choose its own; data coded with one phrase is read back
// with the same phrase.
std::wstring sGetPhraseCleDefaut();
// Null or empty puts back the built-in default.
void SetPhraseCleDefaut(const wchar_t* pszPhrase);

class CZVBuffer : public CZVUnknown {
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
  static constexpr uint64_t kPasDefaut = 0x10000;

  CZVBuffer();
  CZVBuffer(size_t nTailleInitiale, size_t nPas);
  CZVBuffer(int32_t nCompression, size_t nTailleInitiale, size_t nPas);
  // Key text null: the default key phrase.
  CZVBuffer(int32_t nModeCryptage, int32_t nCompression, size_t nTailleInitiale, size_t nPas, const wchar_t* pszCle);
  // Key given as bytes (the mode's length is used; a shorter key is refused).
  CZVBuffer(int32_t nModeCryptage, int32_t nCompression, size_t nTailleInitiale, size_t nPas, const uint8_t* pCle,
            uint32_t nTailleCle);
  // Same modes, key and clear zone; the other is decoded first when encoded.
  CZVBuffer(CZVBuffer& clAutre);
  CZVBuffer& operator=(const CZVBuffer&) = delete;
  ~CZVBuffer() override;

  // Coding switches; each decodes an encoded buffer first.
  bool bSetCompression(int32_t nMode);
  void SetCryptage(int32_t nMode);
  void SetCryptageCle(int32_t nMode, const uint8_t* pCle, uint32_t nTailleCle);
  void SetCryptageCleDefaut(int32_t nMode, const uint8_t* pCle);
  void SetCleTexte(const wchar_t* pszCle);
  void SetDebutZoneCodee(uint64_t nDebut);
  int32_t nGetModeCryptage() const { return m_nModeCryptage; }
  int32_t nGetModeCompression() const { return m_pCompresseur != nullptr ? 1 : 0; }

  // Compresses then encrypts the coded zone (nothing when already encoded).
  void Encode();
  // Decrypts then decompresses; false, the buffer staying encoded, when the
  // coded zone does not decode.
  bool bDecode();
  bool bEstEncode() const { return m_bEncode; }

  // Content.
  void SetDonnees(const void* pOctets, uint64_t n);
  // Bytes of a coded buffer received from elsewhere (what LitFlux does with
  // the bytes of a stream): the data becomes them, marked encoded with this
  // buffer's modes, the position at the start.
  void SetDonneesCodees(const void* pOctets, uint64_t n);
  void SetTaille(uint64_t n);
  // Uses memory the buffer does not own (never freed by it; a growth copies
  // it into storage of its own).
  void EmprunteStockage(void* pOctets, uint64_t n);
  uint64_t nGetTaille() const { return m_nLongueur; }
  uint64_t nGetPosition() const { return m_nPosition; }
  const uint8_t* pGetDonnees() const { return m_pStockage; }

  // Origin 0 start, 1 position, 2 end; clamped to the end of the data.
  uint64_t pPositionne(int64_t nDecalage, int32_t nOrigine);
  void PositionneDebut(uint64_t n) { pPositionne(static_cast<int64_t>(n), 0); }

  void Ecrit(const void* pOctets, size_t n);
  void EcritRepete(uint8_t nOctet, size_t n);
  // Copies n bytes from the other's position into this one (checked read).
  void CopieDepuisBuffer(CZVBuffer& clAutre, size_t n);
  // n bytes when n remain (false, nothing read, otherwise or when the coded
  // zone does not decode).
  bool Lit(void* pDestination, size_t n);
  size_t nLit(void* pDestination, size_t n);
  // n bytes or CXZVBufferError (25999 undecodable, 25998 not enough data).
  void LitExact(void* pDestination, size_t n);

  // 8-bit texts: the bytes and their NUL (a null text is one 0 byte).
  void EcritChaineA(const char* psz);
  // NUL-terminated 8-bit text in a code page into wide text of nCapacite
  // characters (cut to fit, always terminated); answers the characters
  // written, or -1 (nothing consumed) when no terminator is found.
  int32_t nLitChaineA(wchar_t* pszDestination, int32_t nCapacite, int32_t nPageCode);
  // A length prefix of 1, 2 or 4 bytes, then the text in code page 1252 and
  // a 0 byte when asked. False (nothing written) for a text that the prefix
  // cannot count or another prefix size.
  bool EcritChaineLongueur(const wchar_t* psz, int32_t nOctetsLongueur, bool bTerminateur);
  // The reverse with checked reads; answers the characters written to the
  // destination (cut to nCapacite - 1, always terminated).
  int32_t LitChaineLongueur(wchar_t* pszDestination, int32_t nCapacite, int32_t nOctetsLongueur, bool bTerminateur);

  template <class T>
  void EcritValeur(const T& valeur) {
    Ecrit(&valeur, sizeof valeur);
  }

 private:
  void Initialise(size_t nTailleInitiale, size_t nPas);
  // Room for n bytes at the position (decoding and growing as needed);
  // answers where to write and moves the position past it.
  uint8_t* pReserveEcriture(size_t n);
  // Decodes when a read of n bytes passes the clear zone; false on failure.
  bool bPrepareLecture(size_t n);
  void Redimensionne(uint64_t n);
  void LibereStockage();
  // Replaces the cipher by the one of the mode (none for 0).
  void CreeCrypteur(int32_t nMode);
  void CleDepuisTexte(const wchar_t* pszCle);
  bool bDecompresseZone();
  uint8_t* pTampon(uint64_t n);

  int32_t m_nModeCryptage = 0;
  bool m_bCrypte = false;
  bool m_bCompresse = false;
  bool m_bEncode = false;
  bool m_bEmprunte = false;
  uint64_t m_nAlloue = 0;
  uint64_t m_nLongueur = 0;
  uint64_t m_nZoneClaire = 0;
  uint64_t m_nPas = kPasDefaut;
  uint8_t* m_pStockage = nullptr;
  uint64_t m_nPosition = 0;
  uint8_t* m_pTampon = nullptr;
  uint64_t m_nTailleTampon = 0;
  std::unique_ptr<CCompresseur> m_pCompresseur;
  CCrypt* m_pCrypteur = nullptr;  // one reference held
};

// A buffer with a recursive mutex that its users hold around their
// sequences of reads and writes; the buffer's own operations do not take it.
class CZVBufferMutex : public CZVBuffer {
 public:
  using CZVBuffer::CZVBuffer;
  std::recursive_mutex& GetMutex() { return m_mutex; }

 private:
  std::recursive_mutex m_mutex;
};
