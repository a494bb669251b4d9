// The growable byte buffer with a read/write position through which the
// components serialise data for files, the client/server protocol and the
// virtual machine. Everything after a clear header zone can be compressed and
// encrypted in one step before the bytes leave, and decoded when they come
// back; any read or write that reaches into the coded zone decodes first.
// Every layout written through it is a wire format (docs/serialisation_buffer.md).
//
// One thread at a time; only the reference count is shared.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "base/object/zv_unknown.h"

class CCompresseur;
class CCrypt;
class CSimpleBuffer;
class CTString;
template <class T>
class CXYString;

// String modes of the readers.
enum EModeChaine : int32_t {
  kChaineAuto = 0,            // 0 byte: empty; a marked record when present; else 8-bit text
  kChaineMarqueeOuVide = 1,   // 0 byte: empty; else a marked record
  kChaine8Bits = 2,           // NUL-terminated 8-bit text in the given code page
  kChaineMarquee = 3,         // a marked record
  kChaineUTF8 = 4,            // NUL-terminated UTF-8
};

class CZVBuffer : public CZVUnknown {
 public:
  static constexpr uint64_t kPasDefaut = 0x10000;

  CZVBuffer() = default;
  CZVBuffer(const void* pOctets, uint64_t nTaille);
  // An empty buffer coded with an encryption mode (0 none, 1 the framework
  // cipher keyed from the text, the default key phrase when it is null;
  // another mode throws std::invalid_argument) and, when the flag is not 0,
  // compression.
  CZVBuffer(int32_t nModeChiffrement, int32_t nCompression, uint64_t nTaille, uint64_t nPas, const wchar_t* pszCle);
  CZVBuffer(const CZVBuffer&) = delete;
  CZVBuffer& operator=(const CZVBuffer&) = delete;
  ~CZVBuffer() override;

  // Storage and the coding tools, obtained and released through these.
  virtual uint8_t* vpAlloueStockage(uint64_t nTaille);
  virtual uint8_t* vpReAlloueStockage(uint64_t nTaille);
  virtual void vLibereStockage();
  virtual uint8_t* vpAlloueTamponCompression();
  virtual void vLibereTamponCompression();
  virtual void vCreeCompresseur();
  virtual void vDetruitCompresseur();
  virtual void vCreeCrypteur();
  virtual void vDetruitCrypteur();

  void Initialise(uint64_t nCapacite, uint64_t nPas);
  void SetDonnees(const void* pOctets, uint64_t nTaille);
  // False when the storage cannot be had (the buffer is then empty).
  bool bSetTaille(uint64_t nTaille);
  void Reinit();
  void Transfere(CZVBuffer& clAutre);
  // Takes over a malloc'd block as storage.
  void Adopte(void* pOctets, uint64_t nTaille);
  void Adopte(CSimpleBuffer& clBuffer);

  // Compression (framework compressor) and encryption (0 none, 1 the
  // framework cipher) of the coded zone.
  void SetModeCompression(int32_t nMode);
  void SetModeChiffrement(int32_t nMode);
  int32_t nGetModeCompression() const { return m_nModeCompression; }
  int32_t nGetModeChiffrement() const { return m_nModeChiffrement; }
  // The cipher in use, to set its key; null without encryption.
  CCrypt* pclGetCrypteur() const { return m_pclCrypteur; }

  // Raw access. A read or write that reaches into the coded zone of an
  // encoded buffer decodes it first, and fails when it cannot be decoded.
  bool bEcrit(const void* pOctets, uint64_t n);
  // Copies n bytes and advances only when n bytes remain.
  bool bLit(void* pDestination, uint64_t n);
  uint64_t nLit(void* pDestination, uint64_t n);
  // Origin 0 start, 1 position, 2 end; clamped to the end of the data.
  uint8_t* pPositionne(int64_t nDecalage, int32_t nOrigine);
  void PositionneDebut(uint64_t nDecalage) { pPositionne(static_cast<int64_t>(nDecalage), 0); }
  uint8_t* pPositionneEtEtend(int64_t nDecalage, int32_t nOrigine);

  // Integers and reals: their in-memory bytes, little-endian, no tag.
  template <class T, class = std::enable_if_t<std::is_arithmetic_v<T>>>
  bool bEcritValeur(T t) {
    return bEcrit(&t, sizeof t);
  }
  template <class T, class = std::enable_if_t<std::is_arithmetic_v<T>>>
  bool bLitValeur(T& t) {
    return bLit(&t, sizeof t);
  }

  // Strings.
  bool EcritChaineMarquee(const wchar_t* pszTexte, bool bFormeCourte);
  bool EcritChaineUTF8(const wchar_t* pszTexte);
  CZVBuffer& operator<<(const wchar_t* pszTexte);
  CZVBuffer& operator<<(const CTString& sTexte);
  // Characters read (terminator included), -1 when the mode's layout is not
  // there (nothing consumed). With nCapacite -1 only measures.
  int64_t nLitChaineW(wchar_t* pszDestination, int64_t nCapacite, int32_t nMode, int32_t nPageCode);
  bool bLitChaine(CTString& sDestination, int32_t nMode, int32_t nPageCode);
  bool bLitChaineXY(CXYString<wchar_t>& sDestination, int32_t nMode, int32_t nPageCode);
  CZVBuffer& operator>>(CTString& sDestination);
  bool bSauteChaine(int32_t nMode);
  void SetModeChaine(int32_t nMode) { m_nModeChaine = nMode; }

  // A byte block: 32-bit count then the bytes.
  bool bEcritSimpleBuffer(const CSimpleBuffer& clBuffer);
  bool bLitSimpleBuffer(CSimpleBuffer& clBuffer);
  // The same block into another buffer, emptied first and left rewound;
  // false (nothing consumed past the count) when the count runs past the data.
  bool LitBloc(CZVBuffer& clDestination);

  // Version header (12 bytes: size, version, oldest compatible version).
  void EcritEnteteVersion(uint32_t nVersion, uint32_t nVersionCompatible);
  int32_t nLitEnteteVersion(uint32_t nVersionLecteur, uint32_t nVersionAcceptee, uint32_t* pnVersion,
                            uint32_t* pnVersionCompatible);
  void EcritEnteteVersionAuDebut(uint32_t nVersion, uint32_t nVersionCompatible);
  int32_t nLitEnteteVersionAuDebut(uint32_t nVersionLecteur, uint32_t nVersionAcceptee, uint32_t* pnVersion,
                                   uint32_t* pnVersionCompatible);

  // Sized blocks: a 32-bit size counted from its own word.
  uint64_t nDebutBloc();
  uint32_t nFinBloc(uint64_t nDebut);
  uint64_t nLitDebutBloc(uint32_t* pnTaille);

  // An encoded buffer is decoded first; the zone stays when it cannot be.
  void SetDebutZoneCodee(uint64_t nDecalage);
  uint64_t nGetDebutZoneCodee() const { return m_nZoneClaire; }
  // Nothing when already encoded. When a step throws, the steps done are
  // undone and the exception passes on.
  void Encode();
  bool bDecode();

  const uint8_t* pGetDonnees() const { return m_pStockage; }
  uint64_t nGetTaille() const { return m_nLongueur; }
  uint64_t nGetAlloue() const { return m_nAlloue; }
  uint64_t nGetPosition() const { return static_cast<uint64_t>(m_pPosition - m_pStockage); }
  uint64_t nGetReste() const { return m_nLongueur - nGetPosition(); }
  // The data is in the coded form of the current modes (bytes received from
  // elsewhere).
  void MarqueDonneesCodees();
  bool bEstCode() const { return m_bCode != 0; }

 protected:
  // Decodes when n bytes at the position reach into the coded zone; false
  // when that zone could not be decoded.
  bool bDecodeSiZoneCodee(uint64_t n);
  // Room for n bytes at the position (decoding and growing as needed):
  // where to write them, the position moved past them; null on failure.
  uint8_t* pReserveEcriture(uint64_t n);
  // Memory the buffer does not own becomes the data (never freed by the
  // buffer; a growth copies it into storage of its own).
  void EmprunteStockage(void* pOctets, uint64_t nTaille);

 private:
  // The offset an origin counts from (0 start, 1 position, 2 end).
  bool bBaseOrigine(int32_t nOrigine, int64_t& nBase) const;
  uint8_t* _pRedimensionne(uint64_t nTaille);
  void Vide();
  // Compresses then encrypts the coded zone, each step marking itself done.
  void EncodeZone();
  void PrepareCompresseur();

  int32_t m_nModeChiffrement = 0;
  int32_t m_nModeCompression = 0;
  int32_t m_bChiffre = 0;
  int32_t m_bCompresse = 0;
  int32_t m_bCode = 0;
  uint64_t m_nAlloue = 0;
  uint64_t m_nLongueur = 0;
  uint64_t m_nZoneClaire = 0;
  uint64_t m_nPas = kPasDefaut;
  uint8_t* m_pStockage = nullptr;
  uint8_t* m_pPosition = nullptr;
  uint8_t* m_pTamponCompression = nullptr;
  CCompresseur* m_pclCompresseur = nullptr;
  int32_t m_nModeChaine = 0;
  uint32_t m_nDrapeauxStockage = 0;

 protected:
  // Owned (one reference); a variant's vCreeCrypteur puts its cipher here.
  CCrypt* m_pclCrypteur = nullptr;
};

// Ends a sized block when it goes out of scope.
class CFinBlocAuto {
 public:
  explicit CFinBlocAuto(CZVBuffer& clBuffer) : m_clBuffer(clBuffer), m_nDebut(clBuffer.nDebutBloc()) {}
  ~CFinBlocAuto() { m_clBuffer.nFinBloc(m_nDebut); }
  CFinBlocAuto(const CFinBlocAuto&) = delete;
  CFinBlocAuto& operator=(const CFinBlocAuto&) = delete;

 private:
  CZVBuffer& m_clBuffer;
  uint64_t m_nDebut;
};

// When armed, moves the position back to the offset saved at construction.
class CRetourPositionAuto {
 public:
  explicit CRetourPositionAuto(CZVBuffer& clBuffer) : m_clBuffer(clBuffer), m_nPosition(clBuffer.nGetPosition()) {}
  ~CRetourPositionAuto() {
    if (m_bArme) m_clBuffer.PositionneDebut(m_nPosition);
  }
  CRetourPositionAuto(const CRetourPositionAuto&) = delete;
  CRetourPositionAuto& operator=(const CRetourPositionAuto&) = delete;
  void Arme(bool b = true) { m_bArme = b; }

 private:
  CZVBuffer& m_clBuffer;
  uint64_t m_nPosition;
  bool m_bArme = false;
};

// The buffer with its own deleting destructor.
class CZVBufferMark : public CZVBuffer {};
