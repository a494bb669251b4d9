#include "engine/base/zv_buffer.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/compress/compresseur.h"
#include "base/crypt/crypt_home_made.h"
#include "base/digest/message_digest.h"
#include "base/digest/sha.h"
#include "base/text/code_page.h"
#include "base/text/utf.h"
#include "engine/base/crypt_aes.h"
#include "engine/base/crypt_rc5.h"
#include "engine/base/engine_alloc.h"

namespace {

constexpr wchar_t kPhraseCleIntegree[] = L"Tamrel engine buffer default key phrase";
static_assert(sizeof kPhraseCleIntegree / sizeof(wchar_t) == 40, "the default phrase has 39 characters");

std::mutex gMutexPhrase;
std::wstring gsPhraseCle;  // empty: the built-in phrase

constexpr uint64_t kCroissanceMax = 0x100000;
constexpr int32_t kPageCodeLatin = 1252;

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

bool bModeValide(int32_t nMode) { return nMode >= 0 && nMode <= CZVBuffer::kModeMax; }

// The UTF-8 bytes of a key text (null: the default phrase).
std::string TexteCleUTF8(const wchar_t* pszCle) {
  std::wstring sPhrase;
  if (pszCle == nullptr) {
    sPhrase = sGetPhraseCleDefaut();
    pszCle = sPhrase.c_str();
  }
  const int32_t n = nTailleUTF8(pszCle, -1);
  std::string s(static_cast<size_t>(n > 0 ? n : 1), '\0');
  if (n > 0) nUTF32VersUTF8(s.data(), n, pszCle, -1);
  s.resize(std::strlen(s.c_str()));
  return s;
}

}  // namespace

std::wstring sGetPhraseCleDefaut() {
  const std::lock_guard<std::mutex> verrou(gMutexPhrase);
  return gsPhraseCle.empty() ? std::wstring(kPhraseCleIntegree) : gsPhraseCle;
}

void SetPhraseCleDefaut(const wchar_t* pszPhrase) {
  const std::lock_guard<std::mutex> verrou(gMutexPhrase);
  gsPhraseCle = pszPhrase != nullptr ? pszPhrase : L"";
}

CZVBuffer::CXZVBufferError::CXZVBufferError(uint32_t nCode) {
  SetInfoModule(&gstInfoModule, true);
  SetNumero(nCode);
  SetNiveau(kNiveauErreur);
}

CZVBuffer::CZVBuffer() = default;

CZVBuffer::CZVBuffer(size_t nTailleInitiale, size_t nPas) { Initialise(nTailleInitiale, nPas); }

CZVBuffer::CZVBuffer(int32_t nCompression, size_t nTailleInitiale, size_t nPas) {
  bSetCompression(nCompression);
  Initialise(nTailleInitiale, nPas);
}

CZVBuffer::CZVBuffer(int32_t nModeCryptage, int32_t nCompression, size_t nTailleInitiale, size_t nPas,
                     const wchar_t* pszCle) {
  if (nModeCryptage != 0) {
    CreeCrypteur(nModeCryptage);
    CleDepuisTexte(pszCle);
  }
  bSetCompression(nCompression);
  Initialise(nTailleInitiale, nPas);
}

CZVBuffer::CZVBuffer(int32_t nModeCryptage, int32_t nCompression, size_t nTailleInitiale, size_t nPas,
                     const uint8_t* pCle, uint32_t nTailleCle) {
  if (nModeCryptage != 0) SetCryptageCle(nModeCryptage, pCle, nTailleCle);
  bSetCompression(nCompression);
  Initialise(nTailleInitiale, nPas);
}

CZVBuffer::CZVBuffer(CZVBuffer& clAutre) : m_nZoneClaire(clAutre.m_nZoneClaire), m_nPas(clAutre.m_nPas) {
  if (clAutre.m_bEncode && !clAutre.bDecode()) throw CXZVBufferError(kErreurDecodage);
  if (clAutre.m_pCrypteur != nullptr)
    SetCryptageCle(clAutre.m_nModeCryptage, clAutre.m_pCrypteur->vpGetCle(), clAutre.m_pCrypteur->vnGetTailleCle());
  bSetCompression(clAutre.nGetModeCompression());
  SetDonnees(clAutre.m_pStockage, clAutre.m_nLongueur);
  clAutre.m_nPosition = 0;
}

CZVBuffer::~CZVBuffer() {
  LibereStockage();
  std::free(m_pTampon);
  if (m_pCrypteur != nullptr) m_pCrypteur->vnRelease();
}

void CZVBuffer::Initialise(size_t nTailleInitiale, size_t nPas) {
  if (nPas != 0) m_nPas = nPas;
  if (nTailleInitiale != 0) {
    m_pStockage = static_cast<uint8_t*>(pAlloueOuException(nTailleInitiale));
    m_nAlloue = nTailleInitiale;
  }
}

void CZVBuffer::LibereStockage() {
  if (!m_bEmprunte) std::free(m_pStockage);
  m_pStockage = nullptr;
  m_bEmprunte = false;
  m_nAlloue = m_nLongueur = m_nPosition = 0;
}

uint8_t* CZVBuffer::pTampon(uint64_t n) {
  if (n > m_nTailleTampon) {
    m_pTampon = static_cast<uint8_t*>(pRealloueOuException(m_pTampon, n));
    m_nTailleTampon = n;
  }
  return m_pTampon;
}

void CZVBuffer::Redimensionne(uint64_t n) {
  if (n > m_nAlloue || m_bEmprunte) {
    uint64_t nAlloue = n;
    if (n > m_nAlloue) {
      const uint64_t nCroissance = std::max({n - m_nAlloue, m_nPas, std::min(m_nAlloue / 2, kCroissanceMax)});
      nAlloue = m_nAlloue + nCroissance;
    }
    if (m_bEmprunte) {
      auto* p = static_cast<uint8_t*>(pAlloueOuException(nAlloue));
      std::memcpy(p, m_pStockage, std::min(m_nLongueur, n));
      m_pStockage = p;
      m_bEmprunte = false;
    } else {
      m_pStockage = static_cast<uint8_t*>(pRealloueOuException(m_pStockage, nAlloue));
    }
    m_nAlloue = nAlloue;
  } else if (n < m_nLongueur && m_nAlloue - n >= m_nPas && n != 0) {
    m_pStockage = static_cast<uint8_t*>(pRealloueOuException(m_pStockage, n));
    m_nAlloue = n;
  }
  if (n < m_nLongueur && m_nPosition >= n) m_nPosition = 0;
  m_nLongueur = n;
}

void CZVBuffer::SetTaille(uint64_t n) {
  if (n == m_nLongueur) return;
  if (n == 0) {
    LibereStockage();
    return;
  }
  Redimensionne(n);
}

void CZVBuffer::SetDonnees(const void* pOctets, uint64_t n) {
  m_bEncode = m_bCrypte = m_bCompresse = false;
  m_nPosition = 0;
  SetTaille(n);
  if (n != 0) std::memcpy(m_pStockage, pOctets, n);
}

void CZVBuffer::SetDonneesCodees(const void* pOctets, uint64_t n) {
  SetDonnees(pOctets, n);
  const bool bZone = m_nLongueur > m_nZoneClaire;
  m_bCrypte = bZone && m_pCrypteur != nullptr;
  m_bCompresse = bZone && m_pCompresseur != nullptr;
  m_bEncode = true;
}

void CZVBuffer::EmprunteStockage(void* pOctets, uint64_t n) {
  LibereStockage();
  m_bEncode = m_bCrypte = m_bCompresse = false;
  m_pStockage = static_cast<uint8_t*>(pOctets);
  m_bEmprunte = true;
  m_nAlloue = m_nLongueur = n;
}

void CZVBuffer::CreeCrypteur(int32_t nMode) {
  if (!bModeValide(nMode)) throw std::invalid_argument("encryption mode");
  CCrypt* pCrypteur = nullptr;
  switch (nMode) {
    case 1:
      pCrypteur = new CCryptHomeMade();
      break;
    case 2:
      pCrypteur = new CCryptRC5(12);
      break;
    case 3:
      pCrypteur = new CCryptRC5(16);
      break;
    case 4:
    case 5:
    case 6:
      pCrypteur = new CCryptAES();
      break;
    default:
      break;
  }
  if (pCrypteur != nullptr) pCrypteur->nAddRef();
  if (m_pCrypteur != nullptr) m_pCrypteur->vnRelease();
  m_pCrypteur = pCrypteur;
  m_nModeCryptage = nMode;
}

// Ciphers with a 16-byte key use their own text-to-key derivation (stored
// data depends on it); AES keys are the first bytes of the SHA-256 digest of
// the text's UTF-8 form.
void CZVBuffer::CleDepuisTexte(const wchar_t* pszCle) {
  if (m_pCrypteur == nullptr) return;
  const std::string sTexte = TexteCleUTF8(pszCle);
  uint8_t abCle[32];
  const uint32_t nTaille = nTailleCleDuMode(m_nModeCryptage);
  if (m_nModeCryptage >= 4) {
    CSHA sha(CSHA::kSHA256);
    sha.vAjouteDonnees(sTexte.data(), static_cast<uint32_t>(sTexte.size()));
    sha.vFinalise(abCle);
  } else {
    m_pCrypteur->vSetCleChaineA(abCle, sTexte.c_str());
  }
  const bool bCle = m_pCrypteur->vbSetCle(abCle, nTaille);
  std::memset(abCle, 0, sizeof abCle);
  if (!bCle) throw std::bad_alloc();
}

bool CZVBuffer::bSetCompression(int32_t nMode) {
  if (m_bEncode && !bDecode()) return false;
  if (nMode == 0) {
    m_pCompresseur.reset();
    std::free(m_pTampon);
    m_pTampon = nullptr;
    m_nTailleTampon = 0;
  } else if (m_pCompresseur == nullptr) {
    m_pCompresseur = std::make_unique<CCompresseur>(true);
  }
  return true;
}

void CZVBuffer::SetCryptage(int32_t nMode) {
  if (m_bEncode && !bDecode()) throw CXZVBufferError(kErreurDecodage);
  if (nMode == 0) {
    CreeCrypteur(0);
    return;
  }
  if (m_pCrypteur == nullptr || nMode != m_nModeCryptage) CreeCrypteur(nMode);
  CleDepuisTexte(nullptr);
}

void CZVBuffer::SetCryptageCle(int32_t nMode, const uint8_t* pCle, uint32_t nTailleCle) {
  if (m_bEncode && !bDecode()) throw CXZVBufferError(kErreurDecodage);
  if (nMode == 0) {
    CreeCrypteur(0);
    return;
  }
  if (m_pCrypteur != nullptr && nMode == m_nModeCryptage && m_pCrypteur->vnGetTailleCle() == nTailleCle &&
      bEmpreintesEgales(m_pCrypteur->vpGetCle(), pCle, nTailleCle))
    return;
  if (m_pCrypteur == nullptr || nMode != m_nModeCryptage) CreeCrypteur(nMode);
  if (!m_pCrypteur->vbSetCle(pCle, nTailleCle)) throw std::invalid_argument("key length of the encryption mode");
}

void CZVBuffer::SetCryptageCleDefaut(int32_t nMode, const uint8_t* pCle) {
  SetCryptageCle(nMode, pCle, nTailleCleDuMode(nMode));
}

void CZVBuffer::SetCleTexte(const wchar_t* pszCle) {
  if (m_bEncode && !bDecode()) throw CXZVBufferError(kErreurDecodage);
  CleDepuisTexte(pszCle);
}

void CZVBuffer::SetDebutZoneCodee(uint64_t nDebut) {
  if (m_bEncode && !bDecode()) throw CXZVBufferError(kErreurDecodage);
  m_nZoneClaire = nDebut;
}

void CZVBuffer::Encode() {
  if (m_bEncode) return;
  if (m_nLongueur > m_nZoneClaire) {
    if (m_pCompresseur != nullptr) {
      const uint64_t nZone = m_nLongueur - m_nZoneClaire;
      const uint64_t nCapacite = m_pCompresseur->pGetCompresseur()->vnTailleMaxCompressee(nZone);
      uint8_t* pSortie = pTampon(nCapacite);
      m_pCompresseur->Decrit(m_pStockage + m_nZoneClaire, nZone, pSortie, nCapacite);
      const uint32_t nBloc = m_pCompresseur->nCompresse();
      if (nBloc == kTailleInvalide) throw std::length_error("coded zone too large for one block");
      Redimensionne(m_nZoneClaire + nBloc);
      std::memcpy(m_pStockage + m_nZoneClaire, pSortie, nBloc);
      m_bCompresse = true;
    }
    if (m_pCrypteur != nullptr) {
      try {
        const uint64_t nClair = m_nLongueur - m_nZoneClaire;
        Redimensionne(m_nZoneClaire + m_pCrypteur->vpPrepareChiffrement(nClair));
        if (!m_pCrypteur->vChiffreDonnees(m_pStockage + m_nZoneClaire, nClair, nullptr)) {
          m_nLongueur = m_nZoneClaire + nClair;
          throw std::logic_error("encryption without a key");
        }
        m_bCrypte = true;
      } catch (...) {
        if (m_bCompresse) bDecompresseZone();
        throw;
      }
    }
  }
  m_bEncode = true;
}

bool CZVBuffer::bDecompresseZone() {
  const uint64_t nDisponible = m_nLongueur - m_nZoneClaire;
  const CCompresseurBase* pCompresseur = m_pCompresseur->pGetCompresseur();
  const uint8_t* pBloc = m_pStockage + m_nZoneClaire;
  // The block must fill the coded zone exactly: anything else is damage.
  if (pCompresseur->vnTailleBloc(pBloc, nDisponible) != nDisponible) return false;
  const uint32_t nDecompresse = pCompresseur->vnTailleDecompressee(pBloc, nDisponible);
  if (nDecompresse == kTailleInvalide) return false;
  uint8_t* pSortie = pTampon(std::max<uint64_t>(nDecompresse, 1));
  m_pCompresseur->Decrit(pBloc, nDisponible, pSortie, nDecompresse);
  if (m_pCompresseur->nDecompresse() != nDecompresse) return false;
  Redimensionne(m_nZoneClaire + nDecompresse);
  std::memcpy(m_pStockage + m_nZoneClaire, pSortie, nDecompresse);
  m_bCompresse = false;
  return true;
}

bool CZVBuffer::bDecode() {
  if (!m_bEncode) return true;
  if (m_bCrypte) {
    const uint64_t nCode = m_nLongueur - m_nZoneClaire;
    if (!m_pCrypteur->vDechiffreDonnees(m_pStockage + m_nZoneClaire, nCode, nullptr)) return false;
    Redimensionne(m_nZoneClaire + m_pCrypteur->vpPrepareDechiffrement(nCode));
    m_bCrypte = false;
  }
  if (m_bCompresse && !bDecompresseZone()) return false;
  m_bEncode = false;
  return true;
}

uint64_t CZVBuffer::pPositionne(int64_t nDecalage, int32_t nOrigine) {
  int64_t nBase;
  switch (nOrigine) {
    case 0:
      nBase = 0;
      break;
    case 1:
      nBase = static_cast<int64_t>(m_nPosition);
      break;
    case 2:
      nBase = static_cast<int64_t>(m_nLongueur);
      break;
    default:
      return m_nPosition;
  }
  const int64_t nCible = nBase + nDecalage;
  m_nPosition = nCible < 0 ? 0 : std::min(static_cast<uint64_t>(nCible), m_nLongueur);
  return m_nPosition;
}

uint8_t* CZVBuffer::pReserveEcriture(size_t n) {
  if (n > UINT64_MAX - m_nPosition) throw std::bad_alloc();
  if (m_bEncode && m_nPosition + n > m_nZoneClaire && !bDecode()) throw CXZVBufferError(kErreurDecodage);
  if (m_nPosition + n > m_nLongueur) Redimensionne(m_nPosition + n);
  uint8_t* p = m_pStockage + m_nPosition;
  m_nPosition += n;
  return p;
}

void CZVBuffer::Ecrit(const void* pOctets, size_t n) {
  if (n != 0) std::memcpy(pReserveEcriture(n), pOctets, n);
}

void CZVBuffer::EcritRepete(uint8_t nOctet, size_t n) {
  if (n != 0) std::memset(pReserveEcriture(n), nOctet, n);
}

void CZVBuffer::CopieDepuisBuffer(CZVBuffer& clAutre, size_t n) {
  if (n == 0) return;
  if (!clAutre.bPrepareLecture(n)) throw CXZVBufferError(kErreurDecodage);
  if (clAutre.m_nLongueur - clAutre.m_nPosition < n) throw CXZVBufferError(kErreurDonneesManquantes);
  if (&clAutre == this) {
    // The source moves when the storage grows: copy it out first.
    const std::vector<uint8_t> aCopie(m_pStockage + m_nPosition, m_pStockage + m_nPosition + n);
    m_nPosition += n;
    Ecrit(aCopie.data(), n);
    return;
  }
  Ecrit(clAutre.m_pStockage + clAutre.m_nPosition, n);
  clAutre.m_nPosition += n;
}

bool CZVBuffer::bPrepareLecture(size_t n) { return !m_bEncode || m_nPosition + n <= m_nZoneClaire || bDecode(); }

bool CZVBuffer::Lit(void* pDestination, size_t n) {
  if (!bPrepareLecture(n) || m_nLongueur - m_nPosition < n) return false;
  if (n != 0) std::memcpy(pDestination, m_pStockage + m_nPosition, n);
  m_nPosition += n;
  return true;
}

size_t CZVBuffer::nLit(void* pDestination, size_t n) {
  if (!bPrepareLecture(n)) return 0;
  n = std::min<uint64_t>(n, m_nLongueur - m_nPosition);
  if (n != 0) std::memcpy(pDestination, m_pStockage + m_nPosition, n);
  m_nPosition += n;
  return n;
}

void CZVBuffer::LitExact(void* pDestination, size_t n) {
  if (!bPrepareLecture(n)) throw CXZVBufferError(kErreurDecodage);
  if (m_nLongueur - m_nPosition < n) throw CXZVBufferError(kErreurDonneesManquantes);
  if (n != 0) std::memcpy(pDestination, m_pStockage + m_nPosition, n);
  m_nPosition += n;
}

void CZVBuffer::EcritChaineA(const char* psz) {
  if (psz == nullptr) psz = "";
  Ecrit(psz, std::strlen(psz) + 1);
}

int32_t CZVBuffer::nLitChaineA(wchar_t* pszDestination, int32_t nCapacite, int32_t nPageCode) {
  if (!bPrepareLecture(m_nLongueur - m_nPosition)) return -1;
  const uint8_t* pDebut = m_pStockage + m_nPosition;
  const auto* pFin = static_cast<const uint8_t*>(std::memchr(pDebut, 0, m_nLongueur - m_nPosition));
  if (pFin == nullptr || pFin - pDebut > INT32_MAX - 1) return -1;
  const auto nOctets = static_cast<int32_t>(pFin - pDebut);
  int32_t nEcrits = 0;
  if (nCapacite > 0) {
    if (nOctets > 0) {
      nEcrits = nMultiByteToWideChar(nPageCode, 0, reinterpret_cast<const char*>(pDebut), nOctets, pszDestination,
                                     nCapacite - 1);
      if (nEcrits == 0) {
        // Too long for the room: keep what fits.
        const int32_t nTotal =
            nMultiByteToWideChar(nPageCode, 0, reinterpret_cast<const char*>(pDebut), nOctets, nullptr, 0);
        if (nTotal > 0) {
          auto* pszTout = static_cast<wchar_t*>(pAlloueOuException(sizeof(wchar_t) * static_cast<size_t>(nTotal)));
          nMultiByteToWideChar(nPageCode, 0, reinterpret_cast<const char*>(pDebut), nOctets, pszTout, nTotal);
          nEcrits = std::min(nTotal, nCapacite - 1);
          std::wmemcpy(pszDestination, pszTout, static_cast<size_t>(nEcrits));
          std::free(pszTout);
        }
      }
    }
    pszDestination[nEcrits] = 0;
  }
  m_nPosition += static_cast<uint64_t>(nOctets) + 1;
  return nEcrits;
}

bool CZVBuffer::EcritChaineLongueur(const wchar_t* psz, int32_t nOctetsLongueur, bool bTerminateur) {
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
    auto* p = reinterpret_cast<char*>(pReserveEcriture(static_cast<size_t>(nOctets)));
    nWideCharToMultiByte(kPageCodeLatin, 0, psz, nCaracteres, p, nOctets, nullptr, nullptr);
  }
  if (bTerminateur) EcritRepete(0, 1);
  return true;
}

int32_t CZVBuffer::LitChaineLongueur(wchar_t* pszDestination, int32_t nCapacite, int32_t nOctetsLongueur,
                                     bool bTerminateur) {
  if (nOctetsLongueur != 1 && nOctetsLongueur != 2 && nOctetsLongueur != 4) return 0;
  uint8_t abLongueur[4] = {};
  LitExact(abLongueur, static_cast<size_t>(nOctetsLongueur));
  const uint32_t nOctets =
      abLongueur[0] | (abLongueur[1] << 8) | (abLongueur[2] << 16) | (static_cast<uint32_t>(abLongueur[3]) << 24);
  const size_t nLus = nOctets + (bTerminateur ? 1u : 0u);
  if (!bPrepareLecture(nLus)) throw CXZVBufferError(kErreurDecodage);
  if (m_nLongueur - m_nPosition < nLus) throw CXZVBufferError(kErreurDonneesManquantes);
  const char* pTexte = reinterpret_cast<const char*>(m_pStockage + m_nPosition);
  m_nPosition += nLus;
  if (nCapacite <= 0) return 0;
  // Code page 1252 gives one character per byte.
  const int32_t nGardes = static_cast<int32_t>(std::min<uint64_t>(nOctets, static_cast<uint64_t>(nCapacite) - 1));
  const int32_t nEcrits =
      nGardes == 0 ? 0 : nMultiByteToWideChar(kPageCodeLatin, 0, pTexte, nGardes, pszDestination, nCapacite - 1);
  pszDestination[nEcrits] = 0;
  return nEcrits;
}
