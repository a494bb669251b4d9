#include "engine/base/io/zv_buffer_kq.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/buffer/phrase_cle.h"
#include "base/crypt/crypt_home_made.h"
#include "base/digest/message_digest.h"
#include "base/digest/sha.h"
#include "base/stream/xstream.h"
#include "base/string/tstring.h"
#include "base/text/code_page.h"
#include "base/text/utf.h"
#include "engine/base/crypto/crypt_aes.h"
#include "base/crypt/crypt_rc5.h"
#include "engine/base/containers/engine_alloc.h"
#include "engine/base/errors/erreur_fichier.h"
#include "engine/base/errors/error_numbers.h"

namespace {

constexpr int32_t kPageCodeLatin = 1252;
constexpr uint64_t kTailleMarquee = 13;  // two marks, the size word, the terminator

constexpr uint32_t kSourceBuffer = 58;
constexpr uint32_t kPointEcritureFlux = 1;
constexpr uint32_t kPointLectureFlux = 2;
// Stream calls count in 32 bits: longer transfers go in pieces of this size.
constexpr uint64_t kMorceauFlux = 0x40000000;
// First piece of a read from a stream that does not tell its size; each
// full piece doubles the next, so a large length given by the caller is
// only allocated as the bytes come.
constexpr uint64_t kPremierBlocFlux = 0x100000;

// A stream that failed: its own error when it filled one, else the internal
// error (memory streams fill none).
[[noreturn]] void LeveErreurFlux(IXStream& clFlux, uint32_t nPoint) {
  const CXError* pclErreur = clFlux.vpclGetErreur();
  if (pclErreur != nullptr && pclErreur->dwGetNumero() != 0) LeveErreurFichier(*pclErreur);
  vLeveErreurKQ(kSourceBuffer, nPoint, kErreurInterne);
}

uint32_t nTailleCleDuMode(int32_t nMode) {
  switch (nMode) {
    case 5:
      return 24;
    case 6:
      return 32;
    default:
      return 16;
  }
}

void VerifieMode(int32_t nMode) {
  if (nMode < 0 || nMode > CZVBufferKQ::kModeMax) throw std::invalid_argument("encryption mode");
}

}  // namespace

CZVBufferKQ::CXZVBufferError::CXZVBufferError(uint32_t nCode) {
  SetInfoModule(&gstInfoModule, true);
  SetNumero(nCode);
  SetNiveau(kNiveauErreur);
}

CZVBufferKQ::CZVBufferKQ(size_t nTailleInitiale, size_t nPas) {
  Initialise(nTailleInitiale, nPas != 0 ? nPas : kPasDefaut);
}

CZVBufferKQ::CZVBufferKQ(int32_t nCompression, size_t nTailleInitiale, size_t nPas) {
  bSetCompression(nCompression);
  Initialise(nTailleInitiale, nPas != 0 ? nPas : kPasDefaut);
}

CZVBufferKQ::CZVBufferKQ(int32_t nModeCryptage, int32_t nCompression, size_t nTailleInitiale, size_t nPas,
                         const wchar_t* pszCle) {
  VerifieMode(nModeCryptage);
  SetModeChiffrement(nModeCryptage);
  if (pszCle != nullptr) CleDepuisTexte(pszCle);
  bSetCompression(nCompression);
  Initialise(nTailleInitiale, nPas != 0 ? nPas : kPasDefaut);
}

CZVBufferKQ::CZVBufferKQ(int32_t nModeCryptage, int32_t nCompression, size_t nTailleInitiale, size_t nPas,
                         const uint8_t* pCle, uint32_t nTailleCle) {
  SetCryptageCle(nModeCryptage, pCle, nTailleCle);
  bSetCompression(nCompression);
  Initialise(nTailleInitiale, nPas != 0 ? nPas : kPasDefaut);
}

CZVBufferKQ::CZVBufferKQ(CZVBufferKQ& clAutre) : CZVBuffer() {
  clAutre.DecodeOuErreur();
  if (CCrypt* pclCrypteur = clAutre.pclGetCrypteur(); pclCrypteur != nullptr)
    SetCryptageCle(clAutre.nGetModeChiffrement(), pclCrypteur->vpGetCle(), pclCrypteur->vnGetTailleCle());
  bSetCompression(clAutre.nGetModeCompression());
  CZVBuffer::SetDebutZoneCodee(clAutre.nGetDebutZoneCodee());
  SetDonnees(clAutre.pGetDonnees(), clAutre.nGetTaille());
  clAutre.PositionneDebut(0);
}

uint8_t* CZVBufferKQ::vpAlloueStockage(uint64_t nTaille) {
  return pVerifieAllocation(CZVBuffer::vpAlloueStockage(nTaille));
}

uint8_t* CZVBufferKQ::vpReAlloueStockage(uint64_t nTaille) {
  return pVerifieAllocation(CZVBuffer::vpReAlloueStockage(nTaille));
}

uint8_t* CZVBufferKQ::vpAlloueTamponCompression() {
  return pVerifieAllocation(CZVBuffer::vpAlloueTamponCompression());
}

void CZVBufferKQ::vCreeCrypteur() {
  if (m_pclCrypteur != nullptr) return;
  const int32_t nMode = nGetModeChiffrement();
  VerifieMode(nMode);
  switch (nMode) {
    case 1:
      m_pclCrypteur = new CCryptHomeMade();
      break;
    case 2:
      m_pclCrypteur = new CCryptRC5(12);
      break;
    case 3:
      m_pclCrypteur = new CCryptRC5(16);
      break;
    default:
      m_pclCrypteur = new CCryptAES();
      break;
  }
  m_pclCrypteur->nAddRef();
  try {
    CleDepuisTexte(nullptr);
  } catch (...) {
    // Never a cipher without a key: it would refuse to encrypt.
    vDetruitCrypteur();
    throw;
  }
}

// Ciphers with a 16-byte key use their own text-to-key derivation (stored
// data depends on it); AES keys are the first bytes of the SHA-256 digest of
// the text's UTF-8 form.
void CZVBufferKQ::CleDepuisTexte(const wchar_t* pszCle) {
  if (m_pclCrypteur == nullptr) return;
  const std::string sTexte = sTexteCleUTF8(pszCle);
  uint8_t abCle[32];
  const int32_t nMode = nGetModeChiffrement();
  if (nMode >= 4) {
    CSHA sha(CSHA::kSHA256);
    sha.vAjouteDonnees(sTexte.data(), static_cast<uint32_t>(sTexte.size()));
    sha.vFinalise(abCle);
  } else {
    m_pclCrypteur->vSetCleChaineA(abCle, sTexte.c_str());
  }
  const bool bCle = m_pclCrypteur->vbSetCle(abCle, nTailleCleDuMode(nMode));
  std::memset(abCle, 0, sizeof abCle);
  if (!bCle) throw std::bad_alloc();
}

void CZVBufferKQ::DecodeOuErreur() {
  if (bEstCode() && !bDecode()) throw CXZVBufferError(kErreurDecodage);
}

void CZVBufferKQ::PrepareAcces(size_t n) {
  if (!bDecodeSiZoneCodee(n)) throw CXZVBufferError(kErreurDecodage);
}

void CZVBufferKQ::VerifieReste(size_t n) const {
  if (nGetReste() < n) throw CXZVBufferError(kErreurDonneesManquantes);
}

bool CZVBufferKQ::bSetCompression(int32_t nMode) {
  if (bEstCode() && !bDecode()) return false;
  SetModeCompression(nMode);
  return true;
}

void CZVBufferKQ::SetCryptage(int32_t nMode) {
  VerifieMode(nMode);
  DecodeOuErreur();
  // A new cipher of the mode, keyed from the default phrase.
  SetModeChiffrement(0);
  SetModeChiffrement(nMode);
}

void CZVBufferKQ::SetCryptageCle(int32_t nMode, const uint8_t* pCle, uint32_t nTailleCle) {
  VerifieMode(nMode);
  DecodeOuErreur();
  if (nMode != 0 && m_pclCrypteur != nullptr && nMode == nGetModeChiffrement() &&
      m_pclCrypteur->vnGetTailleCle() == nTailleCle && bEmpreintesEgales(m_pclCrypteur->vpGetCle(), pCle, nTailleCle))
    return;
  if (nMode != nGetModeChiffrement()) SetModeChiffrement(0);
  SetModeChiffrement(nMode);
  if (nMode != 0 && !m_pclCrypteur->vbSetCle(pCle, nTailleCle))
    throw std::invalid_argument("key length of the encryption mode");
}

void CZVBufferKQ::SetCryptageCleDefaut(int32_t nMode, const uint8_t* pCle) {
  SetCryptageCle(nMode, pCle, nTailleCleDuMode(nMode));
}

void CZVBufferKQ::SetCleTexte(const wchar_t* pszCle) {
  DecodeOuErreur();
  CleDepuisTexte(pszCle);
}

void CZVBufferKQ::SetDebutZoneCodee(uint64_t nDebut) {
  DecodeOuErreur();
  CZVBuffer::SetDebutZoneCodee(nDebut);
}

void CZVBufferKQ::SetDonneesCodees(const void* pOctets, uint64_t n) {
  SetDonnees(pOctets, n);
  MarqueDonneesCodees();
}

uint8_t* CZVBufferKQ::pReserve(size_t n) {
  PrepareAcces(n);
  // Decoded already: only a size beyond any storage is left to refuse.
  return pVerifieAllocation(pReserveEcriture(n));
}

void CZVBufferKQ::Ecrit(const void* pOctets, size_t n) {
  if (n != 0) std::memcpy(pReserve(n), pOctets, n);
}

void CZVBufferKQ::EcritRepete(uint8_t nOctet, size_t n) {
  if (n != 0) std::memset(pReserve(n), nOctet, n);
}

void CZVBufferKQ::CopieDepuisBuffer(CZVBufferKQ& clAutre, size_t n) {
  if (n == 0) return;
  clAutre.PrepareAcces(n);
  clAutre.VerifieReste(n);
  const uint8_t* pSource = clAutre.pGetDonnees() + clAutre.nGetPosition();
  if (&clAutre == this) {
    // The source moves when the storage grows: copy it out first.
    const std::vector<uint8_t> aCopie(pSource, pSource + n);
    PositionneDebut(nGetPosition() + n);
    Ecrit(aCopie.data(), n);
    return;
  }
  Ecrit(pSource, n);
  clAutre.PositionneDebut(clAutre.nGetPosition() + n);
}

void CZVBufferKQ::LitExact(void* pDestination, size_t n) {
  PrepareAcces(n);
  VerifieReste(n);
  bLit(pDestination, n);
}

uint64_t CZVBufferKQ::nEcritFlux(IXStream& clFlux) {
  Encode();
  const uint8_t* p = pGetDonnees();
  const uint64_t n = nGetTaille();
  uint64_t nFaits = 0;
  while (nFaits < n) {
    const auto nMorceau = static_cast<uint32_t>(std::min(n - nFaits, kMorceauFlux));
    uint32_t nEcrits = 0;
    // A stream that accepts nothing without failing would loop for ever.
    if (!clFlux.vbEcrit(p + nFaits, nMorceau, &nEcrits) || nEcrits == 0) LeveErreurFlux(clFlux, kPointEcritureFlux);
    nFaits += std::min<uint64_t>(nEcrits, nMorceau);
  }
  return nFaits;
}

uint64_t CZVBufferKQ::nLitDepuisFlux(IXStream& clFlux, uint8_t* p, uint64_t n) {
  uint64_t nFaits = 0;
  while (nFaits < n) {
    const auto nMorceau = static_cast<uint32_t>(std::min(n - nFaits, kMorceauFlux));
    uint32_t nRecus = 0;
    if (!clFlux.vbLit(p + nFaits, nMorceau, &nRecus)) LeveErreurFlux(clFlux, kPointLectureFlux);
    if (nRecus == 0) break;
    nFaits += std::min(nRecus, nMorceau);
  }
  return nFaits;
}

void CZVBufferKQ::LitFluxPosition(IXStream& clFlux, uint64_t n, uint64_t* pnLus) {
  const uint64_t nDebut = nGetPosition();
  const uint64_t nLongueurAvant = nGetTaille();
  // The stream's size, when it tells it, bounds the first allocation.
  uint64_t nBloc = kPremierBlocFlux;
  const int64_t llTaille = clFlux.vllGetTaille();
  const int64_t llPosition = clFlux.vllGetPosition();
  if (llTaille >= 0 && llPosition >= 0 && llPosition <= llTaille)
    nBloc = std::max<uint64_t>(static_cast<uint64_t>(llTaille - llPosition), 1);
  uint64_t nLus = 0;
  // Undoes the room reserved for bytes that did not come.
  auto Ajuste = [&] {
    bSetTaille(std::max(nLongueurAvant, nDebut + nLus));
    PositionneDebut(nDebut + nLus);
  };
  try {
    while (nLus < n) {
      const uint64_t nVoulus = std::min(n - nLus, nBloc);
      const uint64_t nRecus = nLitDepuisFlux(clFlux, pReserve(nVoulus), nVoulus);
      nLus += nRecus;
      if (nRecus < nVoulus) break;
      nBloc = nVoulus * 2;
    }
  } catch (...) {
    Ajuste();
    throw;
  }
  Ajuste();
  if (pnLus != nullptr) *pnLus = nLus;
}

void CZVBufferKQ::LitFlux(IXStream& clFlux, uint64_t n, uint64_t* pnLus) {
  SetDonnees(nullptr, 0);
  LitFluxPosition(clFlux, n, pnLus);
  MarqueDonneesCodees();
  PositionneDebut(0);
}

bool CZVBufferKQ::EcritChaine(const wchar_t* psz, int32_t nMode, int32_t nPageCode) {
  if (psz == nullptr) psz = L"";
  const size_t nLongueur = std::wcslen(psz);
  if (nLongueur > INT32_MAX) throw std::bad_alloc();
  const auto nCaracteres = static_cast<int32_t>(nLongueur);
  if (nMode == kChaine8Bits) {
    const int32_t nOctets =
        nCaracteres == 0 ? 0 : nWideCharToMultiByte(nPageCode, 0, psz, nCaracteres, nullptr, 0, nullptr, nullptr);
    if (nCaracteres != 0 && nOctets <= 0) return false;
    auto* p = reinterpret_cast<char*>(pReserve(static_cast<size_t>(nOctets) + 1));
    if (nOctets > 0) nWideCharToMultiByte(nPageCode, 0, psz, nCaracteres, p, nOctets, nullptr, nullptr);
    p[nOctets] = 0;
    return true;
  }
  if (nMode != kChaineMarqueeOuVide && nMode != kChaineMarquee && nMode != kChaineUTF8)
    throw std::invalid_argument("string mode");
  const uint64_t nOctets = nCaracteres == 0 ? 0 : static_cast<uint64_t>(nTailleUTF8(psz, nCaracteres));
  uint64_t nTotal = nOctets + (nMode == kChaineUTF8 ? 1 : kTailleMarquee);
  if (nMode == kChaineMarqueeOuVide && nCaracteres == 0) nTotal = 1;
  // Decoded here, so that the writers below can only fail for storage.
  PrepareAcces(nTotal);
  const bool bEcrit = nMode == kChaineUTF8 ? EcritChaineUTF8(psz) : EcritChaineMarquee(psz, nMode == kChaineMarqueeOuVide);
  if (!bEcrit) throw std::bad_alloc();
  return true;
}

void CZVBufferKQ::EcritChaineA(const char* psz) {
  if (psz == nullptr) psz = "";
  Ecrit(psz, std::strlen(psz) + 1);
}

int32_t CZVBufferKQ::nLitChaineA(wchar_t* pszDestination, int32_t nCapacite, int32_t nPageCode) {
  // A damaged coded zone is an error, not a missing terminator.
  PrepareAcces(nGetReste());
  const int64_t n = nLitChaineW(nCapacite > 0 ? pszDestination : nullptr, std::max(nCapacite, 0), kChaine8Bits,
                                nPageCode);
  if (n < 0) return -1;
  return nCapacite > 0 ? static_cast<int32_t>(std::min<int64_t>(n, nCapacite) - 1) : 0;
}

int32_t CZVBufferKQ::nLitChaineCP(CTString& sDestination, int32_t nPageCode) {
  PrepareAcces(nGetReste());
  const int64_t n = nLitChaineW(nullptr, -1, kChaine8Bits, nPageCode);
  if (n < 0) return -1;
  // The layout is there: only the string's storage can fail now.
  if (!bLitChaine(sDestination, kChaine8Bits, nPageCode)) throw std::bad_alloc();
  return static_cast<int32_t>(n - 1);
}

bool CZVBufferKQ::bLitChaineXY(CXYString<wchar_t>& sDestination, int32_t nMode, int32_t nPageCode) {
  PrepareAcces(nGetReste());
  if (nLitChaineW(nullptr, -1, nMode, nPageCode) < 0) return false;
  if (!CZVBuffer::bLitChaineXY(sDestination, nMode, nPageCode)) throw std::bad_alloc();
  return true;
}

bool CZVBufferKQ::EcritChaineLongueur(const wchar_t* psz, int32_t nOctetsLongueur, bool bTerminateur) {
  if (nOctetsLongueur != 1 && nOctetsLongueur != 2 && nOctetsLongueur != 4) return false;
  if (psz == nullptr) psz = L"";
  const auto nCaracteres = static_cast<int32_t>(std::min<size_t>(std::wcslen(psz), INT32_MAX));
  const int32_t nOctets =
      nCaracteres == 0 ? 0 : nWideCharToMultiByte(kPageCodeLatin, 0, psz, nCaracteres, nullptr, 0, nullptr, nullptr);
  const uint64_t nMax = nOctetsLongueur == 4 ? UINT32_MAX : (uint64_t{1} << (8 * nOctetsLongueur)) - 1;
  if (static_cast<uint64_t>(nOctets) > nMax || (nCaracteres != 0 && nOctets == 0)) return false;
  const uint32_t nLongueur = static_cast<uint32_t>(nOctets);
  uint8_t abLongueur[4] = {static_cast<uint8_t>(nLongueur), static_cast<uint8_t>(nLongueur >> 8),
                           static_cast<uint8_t>(nLongueur >> 16), static_cast<uint8_t>(nLongueur >> 24)};
  Ecrit(abLongueur, static_cast<size_t>(nOctetsLongueur));
  if (nOctets > 0) {
    auto* p = reinterpret_cast<char*>(pReserve(static_cast<size_t>(nOctets)));
    nWideCharToMultiByte(kPageCodeLatin, 0, psz, nCaracteres, p, nOctets, nullptr, nullptr);
  }
  if (bTerminateur) EcritRepete(0, 1);
  return true;
}

int32_t CZVBufferKQ::LitChaineLongueur(wchar_t* pszDestination, int32_t nCapacite, int32_t nOctetsLongueur,
                                       bool bTerminateur) {
  if (nOctetsLongueur != 1 && nOctetsLongueur != 2 && nOctetsLongueur != 4) return 0;
  uint8_t abLongueur[4] = {};
  LitExact(abLongueur, static_cast<size_t>(nOctetsLongueur));
  const uint32_t nOctets =
      abLongueur[0] | (abLongueur[1] << 8) | (abLongueur[2] << 16) | (static_cast<uint32_t>(abLongueur[3]) << 24);
  const size_t nLus = nOctets + (bTerminateur ? 1u : 0u);
  PrepareAcces(nLus);
  VerifieReste(nLus);
  const char* pTexte = reinterpret_cast<const char*>(pGetDonnees() + nGetPosition());
  PositionneDebut(nGetPosition() + nLus);
  if (nCapacite <= 0) return 0;
  // Code page 1252 gives one character per byte.
  const int32_t nGardes = static_cast<int32_t>(std::min<uint64_t>(nOctets, static_cast<uint64_t>(nCapacite) - 1));
  const int32_t nEcrits =
      nGardes == 0 ? 0 : nMultiByteToWideChar(kPageCodeLatin, 0, pTexte, nGardes, pszDestination, nCapacite - 1);
  pszDestination[nEcrits] = 0;
  return nEcrits;
}
