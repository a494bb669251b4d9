#include "base/buffer/zv_buffer.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/array/simple_buffer.h"
#include "base/buffer/phrase_cle.h"
#include "base/compress/compresseur.h"
#include "base/crypt/crypt_home_made.h"
#include "base/string/tstring.h"
#include "base/string/xystring.h"
#include "base/text/code_page.h"
#include "base/text/utf.h"

namespace {

constexpr uint32_t kDebutChaineMarquee = 0xF188CEFF;
constexpr uint32_t kFinChaineMarquee = 0xE198EDFE;
constexpr uint64_t kTailleFixeMarquee = 13;  // two marks, the size word, the terminator
constexpr uint64_t kTailleEnteteVersion = 12;
constexpr uint64_t kCroissanceMax = 0x100000;
constexpr int32_t kPageUTF8 = 65001;
// A compressed block never gives more than this many bytes per payload byte
// (a 9-bit code stands for at most one dictionary string of 65,536 bytes);
// announced sizes beyond it are refused before anything is allocated.
constexpr uint64_t kExpansionMax = 65536;

uint32_t nLit32(const uint8_t* p) {
  uint32_t n;
  std::memcpy(&n, p, sizeof n);
  return n;
}

// Where a string lies in the data: its bytes and their encoding.
struct stCHAINELUE {
  uint64_t nOctetsConsommes;
  const char* pTexte;
  int32_t nOctetsTexte;
  int32_t nPageCode;  // 65001 for UTF-8
};

// A marked record at p within nReste bytes (nMin: 13, or 14 in mode 1).
bool bChaineMarquee(const uint8_t* p, uint64_t nReste, uint64_t nMin, stCHAINELUE& st) {
  if (nReste < nMin || nLit32(p) != kDebutChaineMarquee) return false;
  const uint64_t nTotal = nLit32(p + 4);
  if (nTotal < nMin || nTotal > nReste || nLit32(p + nTotal - 4) != kFinChaineMarquee) return false;
  st = {nTotal, reinterpret_cast<const char*>(p + 8), static_cast<int32_t>(nTotal - kTailleFixeMarquee), kPageUTF8};
  return true;
}

// NUL-terminated text at p within nReste bytes; false when no 0 byte.
bool bChaineTerminee(const uint8_t* p, uint64_t nReste, int32_t nPageCode, stCHAINELUE& st) {
  const void* pFin = std::memchr(p, 0, nReste);
  if (pFin == nullptr) return false;
  const auto n = static_cast<uint64_t>(static_cast<const uint8_t*>(pFin) - p);
  st = {n + 1, reinterpret_cast<const char*>(p), static_cast<int32_t>(n), nPageCode};
  return true;
}

bool bAnalyseChaine(const uint8_t* p, uint64_t nReste, int32_t nMode, int32_t nPageCode, stCHAINELUE& st) {
  const bool bZero = nReste >= 1 && p[0] == 0;
  switch (nMode) {
    case kChaineMarqueeOuVide:
      if (bZero) {
        st = {1, nullptr, 0, kPageUTF8};
        return true;
      }
      return bChaineMarquee(p, nReste, kTailleFixeMarquee + 1, st);
    case kChaine8Bits: return bChaineTerminee(p, nReste, nPageCode, st);
    case kChaineMarquee: return bChaineMarquee(p, nReste, kTailleFixeMarquee, st);
    case kChaineUTF8: return bChaineTerminee(p, nReste, kPageUTF8, st);
    default:
      if (bZero) {
        st = {1, nullptr, 0, kPageUTF8};
        return true;
      }
      return bChaineMarquee(p, nReste, kTailleFixeMarquee, st) || bChaineTerminee(p, nReste, nPageCode, st);
  }
}

int32_t nCaracteres(const stCHAINELUE& st) {
  if (st.nOctetsTexte == 0) return 0;
  return nMultiByteToWideChar(st.nPageCode, 0, st.pTexte, st.nOctetsTexte, nullptr, 0);
}

}  // namespace

CZVBuffer::CZVBuffer(const void* pOctets, uint64_t nTaille) { SetDonnees(pOctets, nTaille); }

CZVBuffer::CZVBuffer(int32_t nModeChiffrement, int32_t nCompression, uint64_t nTaille, uint64_t nPas,
                     const wchar_t* pszCle)
    : m_nPas(nPas) {
  if (nModeChiffrement != 0 && nModeChiffrement != 1) throw std::invalid_argument("encryption mode");
  SetModeChiffrement(nModeChiffrement);
  if (m_pclCrypteur != nullptr) {
    // The same derivation as every component's buffers, so that each reads
    // the others' coded zones.
    const std::string sTexte = sTexteCleUTF8(pszCle);
    uint8_t abCle[CCrypt::kTailleCle];
    m_pclCrypteur->vSetCleChaineA(abCle, sTexte.c_str());
    const bool bCle = m_pclCrypteur->vbSetCle(abCle, CCrypt::kTailleCle);
    std::memset(abCle, 0, sizeof abCle);
    if (!bCle) {
      vDetruitCrypteur();
      throw std::bad_alloc();
    }
  }
  if (nCompression != 0) SetModeCompression(nCompression);
  Initialise(nTaille, nPas);
}

CZVBuffer::~CZVBuffer() {
  vLibereStockage();
  vLibereTamponCompression();
  vDetruitCompresseur();
  vDetruitCrypteur();
}

uint8_t* CZVBuffer::vpAlloueStockage(uint64_t nTaille) {
  vLibereStockage();
  m_pStockage = static_cast<uint8_t*>(std::malloc(nTaille != 0 ? nTaille : 1));
  m_nAlloue = m_pStockage != nullptr ? nTaille : 0;
  m_pPosition = m_pStockage;
  return m_pStockage;
}

uint8_t* CZVBuffer::vpReAlloueStockage(uint64_t nTaille) {
  if ((m_nDrapeauxStockage & 0x04) != 0) {
    // Borrowed storage is copied into storage of our own.
    auto* p = static_cast<uint8_t*>(std::malloc(nTaille != 0 ? nTaille : 1));
    if (p == nullptr) return nullptr;
    std::memcpy(p, m_pStockage, std::min(nTaille, m_nLongueur));
    const uint64_t nPosition = nGetPosition();
    m_pStockage = p;
    m_pPosition = p + std::min(nPosition, nTaille);
    m_nDrapeauxStockage &= ~0x04u;
    m_nAlloue = nTaille;
    return p;
  }
  const uint64_t nPosition = nGetPosition();
  auto* p = static_cast<uint8_t*>(std::realloc(m_pStockage, nTaille != 0 ? nTaille : 1));
  if (p == nullptr) return nullptr;
  m_pStockage = p;
  m_pPosition = p + std::min(nPosition, nTaille);
  m_nAlloue = nTaille;
  return p;
}

void CZVBuffer::vLibereStockage() {
  if ((m_nDrapeauxStockage & 0x04) == 0) std::free(m_pStockage);
  m_nDrapeauxStockage = 0;
  m_pStockage = m_pPosition = nullptr;
  m_nAlloue = 0;
}

uint8_t* CZVBuffer::vpAlloueTamponCompression() {
  vLibereTamponCompression();
  const uint64_t n = m_pclCompresseur->pGetCompresseur()->vnTailleMaxCompressee(m_nLongueur);
  m_pTamponCompression = static_cast<uint8_t*>(std::malloc(n != 0 ? n : 1));
  return m_pTamponCompression;
}

void CZVBuffer::vLibereTamponCompression() {
  std::free(m_pTamponCompression);
  m_pTamponCompression = nullptr;
}

void CZVBuffer::vCreeCompresseur() {
  if (m_pclCompresseur == nullptr) m_pclCompresseur = new CCompresseur(true);
}

void CZVBuffer::vDetruitCompresseur() {
  delete m_pclCompresseur;
  m_pclCompresseur = nullptr;
}

void CZVBuffer::vCreeCrypteur() {
  if (m_pclCrypteur == nullptr) {
    m_pclCrypteur = new CCryptHomeMade;
    m_pclCrypteur->nAddRef();
  }
}

void CZVBuffer::vDetruitCrypteur() {
  if (m_pclCrypteur != nullptr) m_pclCrypteur->vnRelease();
  m_pclCrypteur = nullptr;
}

void CZVBuffer::Vide() {
  vLibereStockage();
  m_nLongueur = 0;
}

uint8_t* CZVBuffer::_pRedimensionne(uint64_t nTaille) {
  if (nTaille > m_nAlloue) {
    const uint64_t nCroissance =
        std::max({nTaille - m_nAlloue, m_nPas, std::min(m_nAlloue / 2, kCroissanceMax)});
    if (vpReAlloueStockage(m_nAlloue + nCroissance) == nullptr) {
      Vide();
      return nullptr;
    }
  } else if (nTaille < m_nLongueur) {
    if (m_nAlloue - nTaille >= m_nPas && nTaille != 0 && vpReAlloueStockage(nTaille) == nullptr) {
      Vide();
      return nullptr;
    }
    if (nGetPosition() >= nTaille) m_pPosition = m_pStockage;
  }
  m_nLongueur = nTaille;
  return m_pStockage;
}

void CZVBuffer::Initialise(uint64_t nCapacite, uint64_t nPas) {
  m_nPas = nPas;
  if (nCapacite != 0 && nCapacite != m_nAlloue && vpReAlloueStockage(nCapacite) == nullptr) Vide();
  m_nLongueur = 0;
  m_pPosition = m_pStockage;
}

void CZVBuffer::SetDonnees(const void* pOctets, uint64_t nTaille) {
  m_nLongueur = 0;
  m_pPosition = m_pStockage;
  m_bCode = m_bChiffre = m_bCompresse = 0;
  if (nTaille == 0) return;
  if (_pRedimensionne(nTaille) == nullptr) return;
  std::memcpy(m_pStockage, pOctets, nTaille);
  m_pPosition = m_pStockage;
}

bool CZVBuffer::bSetTaille(uint64_t nTaille) {
  if (nTaille == m_nLongueur) return true;
  if (nTaille == 0) {
    Vide();
    return true;
  }
  return _pRedimensionne(nTaille) != nullptr;
}

void CZVBuffer::Reinit() {
  m_nLongueur = 0;
  m_pPosition = m_pStockage;
  m_bCode = m_bChiffre = m_bCompresse = 0;
  vDetruitCrypteur();
  vLibereTamponCompression();
  vDetruitCompresseur();
  m_nModeChiffrement = m_nModeCompression = 0;
}

void CZVBuffer::Transfere(CZVBuffer& clAutre) {
  if (&clAutre == this) return;
  vLibereStockage();
  vLibereTamponCompression();
  vDetruitCompresseur();
  vDetruitCrypteur();
  m_nModeChiffrement = clAutre.m_nModeChiffrement;
  m_nModeCompression = clAutre.m_nModeCompression;
  m_bChiffre = clAutre.m_bChiffre;
  m_bCompresse = clAutre.m_bCompresse;
  m_bCode = clAutre.m_bCode;
  m_nAlloue = clAutre.m_nAlloue;
  m_nLongueur = clAutre.m_nLongueur;
  m_nZoneClaire = clAutre.m_nZoneClaire;
  m_nPas = clAutre.m_nPas;
  m_pStockage = clAutre.m_pStockage;
  m_pPosition = clAutre.m_pPosition;
  m_pTamponCompression = clAutre.m_pTamponCompression;
  m_pclCompresseur = clAutre.m_pclCompresseur;
  m_nModeChaine = clAutre.m_nModeChaine;
  m_nDrapeauxStockage = clAutre.m_nDrapeauxStockage;
  m_pclCrypteur = clAutre.m_pclCrypteur;
  clAutre.m_pStockage = clAutre.m_pPosition = clAutre.m_pTamponCompression = nullptr;
  clAutre.m_pclCompresseur = nullptr;
  clAutre.m_pclCrypteur = nullptr;
  clAutre.m_nAlloue = clAutre.m_nLongueur = clAutre.m_nZoneClaire = 0;
  clAutre.m_nModeChiffrement = clAutre.m_nModeCompression = 0;
  clAutre.m_bChiffre = clAutre.m_bCompresse = clAutre.m_bCode = 0;
  clAutre.m_nDrapeauxStockage = 0;
}

void CZVBuffer::Adopte(void* pOctets, uint64_t nTaille) {
  vLibereStockage();
  m_pStockage = m_pPosition = static_cast<uint8_t*>(pOctets);
  m_nAlloue = m_nLongueur = pOctets != nullptr ? nTaille : 0;
  m_bCode = m_bChiffre = m_bCompresse = 0;
}

void CZVBuffer::Adopte(CSimpleBuffer& clBuffer) {
  const uint64_t n = clBuffer.nGetTaille();
  Adopte(clBuffer.pAbandonne(), n);
}

void CZVBuffer::SetModeCompression(int32_t nMode) {
  m_nModeCompression = nMode;
  if (nMode != 0) {
    vCreeCompresseur();
  } else {
    vLibereTamponCompression();
    vDetruitCompresseur();
  }
}

void CZVBuffer::SetModeChiffrement(int32_t nMode) {
  m_nModeChiffrement = nMode;
  if (nMode != 0) {
    vCreeCrypteur();
  } else {
    vDetruitCrypteur();
  }
}

bool CZVBuffer::bDecodeSiZoneCodee(uint64_t n) {
  const uint64_t nPosition = nGetPosition();
  return m_bCode == 0 || (nPosition <= m_nZoneClaire && n <= m_nZoneClaire - nPosition) || bDecode();
}

void CZVBuffer::MarqueDonneesCodees() {
  const bool bZone = m_nLongueur > m_nZoneClaire;
  m_bChiffre = bZone && m_nModeChiffrement != 0 && m_pclCrypteur != nullptr;
  m_bCompresse = bZone && m_nModeCompression != 0 && m_pclCompresseur != nullptr;
  m_bCode = 1;
}

void CZVBuffer::EmprunteStockage(void* pOctets, uint64_t nTaille) {
  vLibereStockage();
  m_pStockage = m_pPosition = static_cast<uint8_t*>(pOctets);
  m_nAlloue = m_nLongueur = pOctets != nullptr ? nTaille : 0;
  m_nDrapeauxStockage = pOctets != nullptr ? 0x04 : 0;
  m_bCode = m_bChiffre = m_bCompresse = 0;
}

uint8_t* CZVBuffer::pReserveEcriture(uint64_t n) {
  if (!bDecodeSiZoneCodee(n)) return nullptr;
  const uint64_t nPosition = nGetPosition();
  if (n > UINT64_MAX - nPosition) return nullptr;
  if (nPosition + n > m_nLongueur && _pRedimensionne(nPosition + n) == nullptr) return nullptr;
  m_pPosition = m_pStockage + nPosition + n;
  return m_pStockage + nPosition;
}

bool CZVBuffer::bEcrit(const void* pOctets, uint64_t n) {
  if (n == 0) return true;
  uint8_t* p = pReserveEcriture(n);
  if (p == nullptr) return false;
  std::memcpy(p, pOctets, n);
  return true;
}

bool CZVBuffer::bLit(void* pDestination, uint64_t n) {
  if (!bDecodeSiZoneCodee(n) || n > nGetReste()) return false;
  if (n != 0) std::memcpy(pDestination, m_pPosition, n);
  m_pPosition += n;
  return true;
}

uint64_t CZVBuffer::nLit(void* pDestination, uint64_t n) {
  if (!bDecodeSiZoneCodee(n)) return 0;
  n = std::min(n, nGetReste());
  if (n != 0) std::memcpy(pDestination, m_pPosition, n);
  m_pPosition += n;
  return n;
}

bool CZVBuffer::bBaseOrigine(int32_t nOrigine, int64_t& nBase) const {
  switch (nOrigine) {
    case 0: nBase = 0; return true;
    case 1: nBase = static_cast<int64_t>(nGetPosition()); return true;
    case 2: nBase = static_cast<int64_t>(m_nLongueur); return true;
    default: return false;
  }
}

uint8_t* CZVBuffer::pPositionne(int64_t nDecalage, int32_t nOrigine) {
  int64_t nBase;
  if (!bBaseOrigine(nOrigine, nBase)) return m_pPosition;
  const int64_t nCible = std::clamp<int64_t>(nBase + nDecalage, 0, static_cast<int64_t>(m_nLongueur));
  m_pPosition = m_pStockage + nCible;
  return m_pPosition;
}

uint8_t* CZVBuffer::pPositionneEtEtend(int64_t nDecalage, int32_t nOrigine) {
  int64_t nBase;
  if (!bBaseOrigine(nOrigine, nBase)) return m_pPosition;
  const int64_t nCible = std::max<int64_t>(nBase + nDecalage, 0);
  if (static_cast<uint64_t>(nCible) > m_nLongueur && _pRedimensionne(static_cast<uint64_t>(nCible)) == nullptr) {
    return nullptr;
  }
  m_pPosition = m_pStockage + nCible;
  return m_pPosition;
}

bool CZVBuffer::EcritChaineMarquee(const wchar_t* pszTexte, bool bFormeCourte) {
  const auto nCaracteres = static_cast<int32_t>(pszTexte != nullptr ? std::wcslen(pszTexte) : 0);
  if (nCaracteres == 0 && bFormeCourte) return bEcritValeur<uint8_t>(0);
  const int32_t nOctets = nCaracteres != 0 ? nTailleUTF8(pszTexte, nCaracteres) : 0;
  // The UTF-8 text goes straight into the buffer, after its header.
  const uint32_t nTotal = static_cast<uint32_t>(nOctets) + kTailleFixeMarquee;
  if (!bEcritValeur(kDebutChaineMarquee) || !bEcritValeur(nTotal)) return false;
  if (nOctets != 0) {
    auto* p = reinterpret_cast<char*>(pReserveEcriture(static_cast<uint64_t>(nOctets)));
    if (p == nullptr) return false;
    nUTF32VersUTF8(p, nOctets, pszTexte, nCaracteres);
  }
  return bEcritValeur<uint8_t>(0) && bEcritValeur(kFinChaineMarquee);
}

bool CZVBuffer::EcritChaineUTF8(const wchar_t* pszTexte) {
  const auto nCaracteres = static_cast<int32_t>(pszTexte != nullptr ? std::wcslen(pszTexte) : 0);
  if (nCaracteres != 0) {
    const int32_t nOctets = nTailleUTF8(pszTexte, nCaracteres);
    auto* p = reinterpret_cast<char*>(pReserveEcriture(static_cast<uint64_t>(nOctets)));
    if (p == nullptr) return false;
    nUTF32VersUTF8(p, nOctets, pszTexte, nCaracteres);
  }
  return bEcritValeur<uint8_t>(0);
}

CZVBuffer& CZVBuffer::operator<<(const wchar_t* pszTexte) {
  EcritChaineMarquee(pszTexte, true);
  return *this;
}

CZVBuffer& CZVBuffer::operator<<(const CTString& sTexte) { return *this << sTexte.pszGet(); }

int64_t CZVBuffer::nLitChaineW(wchar_t* pszDestination, int64_t nCapacite, int32_t nMode, int32_t nPageCode) {
  stCHAINELUE st;
  if (!bDecodeSiZoneCodee(nGetReste()) || m_pPosition == nullptr ||
      !bAnalyseChaine(m_pPosition, nGetReste(), nMode, nPageCode, st)) {
    return -1;
  }
  const int32_t n = nCaracteres(st);
  if (nCapacite < 0) return n + 1;
  if (nCapacite > 0) {
    const int64_t nEcrits = std::min<int64_t>(n, nCapacite - 1);
    if (n != 0 && nEcrits == n) {
      nMultiByteToWideChar(st.nPageCode, 0, st.pTexte, st.nOctetsTexte, pszDestination, n);
    } else if (nEcrits > 0) {
      std::vector<wchar_t> tout(static_cast<size_t>(n));
      nMultiByteToWideChar(st.nPageCode, 0, st.pTexte, st.nOctetsTexte, tout.data(), n);
      std::wmemcpy(pszDestination, tout.data(), static_cast<size_t>(nEcrits));
    }
    pszDestination[nEcrits] = 0;
    pszDestination[nCapacite - 1] = 0;
  }
  m_pPosition += st.nOctetsConsommes;
  return n + 1;
}

bool CZVBuffer::bLitChaine(CTString& sDestination, int32_t nMode, int32_t nPageCode) {
  const int64_t n = nLitChaineW(nullptr, -1, nMode, nPageCode);
  if (n < 0) return false;
  wchar_t* psz = sDestination.pszAlloue(static_cast<int32_t>(n - 1));
  if (psz == nullptr) return false;
  nLitChaineW(psz, n, nMode, nPageCode);
  sDestination.Tronque(static_cast<int32_t>(n - 1));
  return true;
}

bool CZVBuffer::bLitChaineXY(CXYString<wchar_t>& sDestination, int32_t nMode, int32_t nPageCode) {
  const int64_t n = nLitChaineW(nullptr, -1, nMode, nPageCode);
  if (n < 0) return false;
  if (n == 1) {
    sDestination.Vide();
    return nLitChaineW(nullptr, 0, nMode, nPageCode) >= 0;
  }
  if (sDestination.nSetTaille(static_cast<int32_t>(n - 1)) >= 100) return false;
  std::vector<wchar_t> tampon(static_cast<size_t>(n));
  nLitChaineW(tampon.data(), n, nMode, nPageCode);
  return sDestination.nAffecte(tampon.data(), static_cast<int32_t>(n - 1)) < 100;
}

CZVBuffer& CZVBuffer::operator>>(CTString& sDestination) {
  bLitChaine(sDestination, m_nModeChaine, 1252);
  return *this;
}

bool CZVBuffer::bSauteChaine(int32_t nMode) {
  stCHAINELUE st;
  if (!bDecodeSiZoneCodee(nGetReste()) || m_pPosition == nullptr ||
      !bAnalyseChaine(m_pPosition, nGetReste(), nMode, 1252, st)) {
    return false;
  }
  m_pPosition += st.nOctetsConsommes;
  return true;
}

bool CZVBuffer::bEcritSimpleBuffer(const CSimpleBuffer& clBuffer) {
  const auto n = static_cast<uint32_t>(clBuffer.nGetTaille());
  return bEcritValeur(n) && bEcrit(static_cast<const CSimpleConstBufferBase&>(clBuffer).pGetDonnees(), n);
}

bool CZVBuffer::bLitSimpleBuffer(CSimpleBuffer& clBuffer) {
  uint32_t n = 0;
  if (!bLitValeur(n)) return false;
  // The count comes from the data: it is checked against what remains.
  if (n > nGetReste()) return false;
  clBuffer.vSetTaille(n);
  if (n != 0 && clBuffer.nGetTaille() != n) return false;
  return bLit(clBuffer.pGetDonnees(), n);
}

void CZVBuffer::EcritEnteteVersion(uint32_t nVersion, uint32_t nVersionCompatible) {
  bEcritValeur(static_cast<uint32_t>(kTailleEnteteVersion));
  bEcritValeur(nVersion);
  bEcritValeur(nVersionCompatible);
}

int32_t CZVBuffer::nLitEnteteVersion(uint32_t nVersionLecteur, uint32_t nVersionAcceptee, uint32_t* pnVersion,
                                     uint32_t* pnVersionCompatible) {
  uint32_t nTaille, nVersion, nCompatible;
  if (!bLitValeur(nTaille)) return 1;
  if (nTaille < kTailleEnteteVersion) return 2;
  if (!bLitValeur(nVersion)) return 1;
  if (pnVersion != nullptr) *pnVersion = nVersion;
  if (!bLitValeur(nCompatible)) return 1;
  if (pnVersionCompatible != nullptr) *pnVersionCompatible = nCompatible;
  if (nVersion < nVersionAcceptee) return -2;
  if (nCompatible > nVersionLecteur) return -1;
  if (nTaille > kTailleEnteteVersion) {
    pPositionne(static_cast<int64_t>(nTaille - kTailleEnteteVersion), 1);
    if (nGetReste() == 0) return 2;
  }
  return 0;
}

void CZVBuffer::EcritEnteteVersionAuDebut(uint32_t nVersion, uint32_t nVersionCompatible) {
  PositionneDebut(0);
  SetDebutZoneCodee(kTailleEnteteVersion);
  EcritEnteteVersion(nVersion, nVersionCompatible);
}

int32_t CZVBuffer::nLitEnteteVersionAuDebut(uint32_t nVersionLecteur, uint32_t nVersionAcceptee, uint32_t* pnVersion,
                                            uint32_t* pnVersionCompatible) {
  PositionneDebut(0);
  SetDebutZoneCodee(kTailleEnteteVersion);
  return nLitEnteteVersion(nVersionLecteur, nVersionAcceptee, pnVersion, pnVersionCompatible);
}

uint64_t CZVBuffer::nDebutBloc() {
  const uint64_t nDebut = nGetPosition();
  bEcritValeur<uint32_t>(0);
  return nDebut;
}

uint32_t CZVBuffer::nFinBloc(uint64_t nDebut) {
  const uint64_t nFin = nGetPosition();
  const auto nTaille = static_cast<uint32_t>(nFin - nDebut);
  PositionneDebut(nDebut);
  bEcritValeur(nTaille);
  pPositionne(0, 2);
  return nTaille;
}

uint64_t CZVBuffer::nLitDebutBloc(uint32_t* pnTaille) {
  const uint64_t nDebut = nGetPosition();
  uint32_t nTaille = 0;
  if (!bLitValeur(nTaille) || nTaille < sizeof nTaille) nTaille = 0;
  if (pnTaille != nullptr) *pnTaille = nTaille;
  return nDebut + nTaille;
}

void CZVBuffer::SetDebutZoneCodee(uint64_t nDecalage) {
  // Moving the zone of an encoded buffer would decode the wrong bytes.
  if (m_bCode != 0 && !bDecode()) return;
  m_nZoneClaire = nDecalage;
}

void CZVBuffer::Encode() {
  // Coding twice would give bytes that one decoding does not give back.
  if (m_bCode != 0) return;
  const uint64_t nPosition = nGetPosition();
  try {
    EncodeZone();
  } catch (...) {
    // The steps already done are undone, so that the data stays readable.
    m_bCode = 1;
    bDecode();
    if (m_pStockage != nullptr) m_pPosition = m_pStockage + std::min(nPosition, m_nLongueur);
    throw;
  }
  m_bCode = 1;
  if (m_pStockage != nullptr) m_pPosition = m_pStockage + std::min(nPosition, m_nLongueur);
}

void CZVBuffer::EncodeZone() {
  if (m_nModeCompression != 0 && m_pclCompresseur != nullptr && m_nLongueur > m_nZoneClaire) {
    const uint64_t nCode = m_nLongueur - m_nZoneClaire;
    const uint64_t nCapacite = m_pclCompresseur->pGetCompresseur()->vnTailleMaxCompressee(nCode);
    uint8_t* pTampon = vpAlloueTamponCompression();
    if (pTampon != nullptr) {
      m_pclCompresseur->Decrit(m_pStockage + m_nZoneClaire, nCode, pTampon, nCapacite);
      const uint32_t nBloc = m_pclCompresseur->nCompresse();
      if (nBloc != kTailleInvalide && _pRedimensionne(m_nZoneClaire + nBloc) != nullptr) {
        std::memcpy(m_pStockage + m_nZoneClaire, pTampon, nBloc);
        m_bCompresse = 1;
      }
    }
  }
  if (m_nModeChiffrement != 0 && m_pclCrypteur != nullptr && m_nLongueur > m_nZoneClaire) {
    const uint64_t nClair = m_nLongueur - m_nZoneClaire;
    const uint64_t nChiffre = m_pclCrypteur->vpPrepareChiffrement(nClair);
    if (_pRedimensionne(m_nZoneClaire + nChiffre) != nullptr) {
      if (m_pclCrypteur->vChiffreDonnees(m_pStockage + m_nZoneClaire, nClair, nullptr)) {
        m_bChiffre = 1;
      } else {
        // A refusing cipher leaves the data as it was, without the room it
        // asked for.
        _pRedimensionne(m_nZoneClaire + nClair);
      }
    }
  }
}

bool CZVBuffer::bDecode() {
  const uint64_t nPosition = nGetPosition();
  if (m_bChiffre != 0 && m_pclCrypteur != nullptr && m_nLongueur > m_nZoneClaire) {
    const uint64_t nCode = m_nLongueur - m_nZoneClaire;
    if (!m_pclCrypteur->vDechiffreDonnees(m_pStockage + m_nZoneClaire, nCode, nullptr)) return false;
    _pRedimensionne(m_nZoneClaire + m_pclCrypteur->vpPrepareDechiffrement(nCode));
    m_bChiffre = 0;
  }
  if (m_bCompresse != 0 && m_pclCompresseur != nullptr && m_nLongueur > m_nZoneClaire) {
    const uint64_t nDisponible = m_nLongueur - m_nZoneClaire;
    const CCompresseurBase* pcl = m_pclCompresseur->pGetCompresseur();
    const uint32_t nBloc = pcl->vnTailleBloc(m_pStockage + m_nZoneClaire, nDisponible);
    const uint32_t nClair = pcl->vnTailleDecompressee(m_pStockage + m_nZoneClaire, nDisponible);
    if (nBloc == kTailleInvalide || nClair == kTailleInvalide) return false;
    if (nClair > (uint64_t{nBloc} + 1) * kExpansionMax) return false;
    std::vector<uint8_t> clair(nClair);
    m_pclCompresseur->Decrit(m_pStockage + m_nZoneClaire, nBloc, clair.data(), nClair);
    if (m_pclCompresseur->nDecompresse() != nClair) return false;
    if (_pRedimensionne(m_nZoneClaire + nClair) == nullptr) return false;
    if (nClair != 0) std::memcpy(m_pStockage + m_nZoneClaire, clair.data(), nClair);
    m_bCompresse = 0;
  }
  m_bCode = 0;
  if (m_pStockage != nullptr) m_pPosition = m_pStockage + std::min(nPosition, m_nLongueur);
  return true;
}

bool CZVBuffer::LitBloc(CZVBuffer& clDestination) {
  clDestination.Reinit();
  uint32_t nOctets = 0;
  if (!bDecodeSiZoneCodee(sizeof nOctets) || !bLitValeur(nOctets)) return false;
  if (nOctets > nGetReste() || !bDecodeSiZoneCodee(nOctets)) return false;
  if (nOctets != 0) {
    if (!clDestination.bEcrit(m_pPosition, nOctets)) return false;
    m_pPosition += nOctets;
  }
  clDestination.PositionneDebut(0);
  return true;
}
