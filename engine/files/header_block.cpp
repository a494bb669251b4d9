#include "engine/files/header_block.h"

#include <cstring>
#include <cwchar>

#include "base/crypt/crypt_home_made.h"
#include "base/crypt/system_random.h"
#include "base/digest/octets.h"
#include "base/digest/sha.h"
#include "engine/base/crypto/crypt_aes.h"
#include "engine/base/io/zv_buffer_kq.h"

namespace {

// The sentence that keys the header blocks (67 characters, plain ASCII so
// that its 8-bit and UTF-8 forms agree). Four of its characters change with
// the block's offset: writer and reader must agree on them, so they are
// part of the file format.
constexpr wchar_t kPhraseEntete[] = L"Quarry data file header: ranges, counters and the table it carries.";
static_assert(sizeof kPhraseEntete / sizeof(wchar_t) == 68);
constexpr size_t kPlaces[4] = {7, 19, 41, 60};

// The fixed text whose encipherment checks a password (16 characters).
constexpr uint8_t kTexteControle[16] = {'Q', 'D', 'X', ' ', 'k', 'e', 'y', ' ',
                                        'v', 'e', 'r', 'i', 'f', 'i', 'e', 'r'};

wchar_t cImpair(uint32_t n) { return static_cast<wchar_t>((0x21 + n % 0x5C) | 1); }

// One block of the output-feedback stream (the cipher writes the vector in
// front of its output).
void ChiffreBlocAES(uint8_t ab[16], const uint8_t* pCle, uint32_t nTaille, const uint8_t abVecteur[16]) {
  uint8_t abTampon[32];
  std::memcpy(abTampon, ab, 16);
  CCryptAES aes;
  aes.ChiffreAvecIV(abTampon, 16, abVecteur, pCle, nTaille);
  std::memcpy(ab, abTampon + 16, 16);
}

uint32_t nTailleCleKQ(int32_t nCryptage) { return nCryptage == 6 ? 32 : (nCryptage == 5 ? 24 : 16); }

}  // namespace

void CleBlocEntete(CZVBufferKQ& clBuffer, int64_t llPosition) {
  wchar_t sz[sizeof kPhraseEntete / sizeof(wchar_t)];
  std::wmemcpy(sz, kPhraseEntete, sizeof kPhraseEntete / sizeof(wchar_t));
  const auto nBas = static_cast<uint32_t>(llPosition & 0xFF);
  sz[kPlaces[0]] = cImpair(nBas + 0x17);
  sz[kPlaces[1]] = cImpair(nBas + 0x2B);
  sz[kPlaces[2]] = L'7';
  sz[kPlaces[3]] = L'3';
  clBuffer.SetCleTexte(sz);
}

uint16_t nSommeBlocDescription(const uint8_t* p, size_t n) {
  uint32_t nSomme = 0;
  size_t i = 0;
  for (; i + 4 <= n; i += 4) nSomme += tLitOctets<uint32_t>(p + i);
  for (; i < n; ++i) nSomme += p[i];
  return static_cast<uint16_t>(nSomme + (nSomme >> 16));
}

void ConstruitControleCle(stMateriauCle& stCle, int32_t nCryptage, const uint8_t abMotDePasse[32],
                          const uint8_t* pCle) {
  std::memset(stCle.abControle, 0, sizeof stCle.abControle);
  if (nCryptage < 4) {
    std::memcpy(stCle.abControle, kTexteControle, 16);
    CCryptHomeMade c;
    c.vChiffreDonnees(stCle.abControle, 16, abMotDePasse);
    return;
  }
  uint8_t abAleatoire[16];
  nRemplitAleatoire(abAleatoire, sizeof abAleatoire, nullptr);
  uint8_t abEmpreinte[20];
  CSHA sha(CSHA::kSHA1);
  sha.vAjouteDonnees(abAleatoire, 16);
  sha.vFinalise(abEmpreinte);
  std::memcpy(stCle.abControle, abAleatoire, 16);
  std::memcpy(stCle.abControle + 16, abEmpreinte, 16);
  const uint32_t L = nTailleCleKQ(nCryptage);
  ChiffreBlocAES(stCle.abControle, pCle, L, stCle.abSel);
  ChiffreBlocAES(stCle.abControle + 16, pCle, L, stCle.abSel);
}

bool bControleCleValide(const stMateriauCle& stCle, int32_t nCryptage, const uint8_t abCandidat[32],
                        const uint8_t* pCle) {
  if (nCryptage < 4) {
    uint8_t ab[16];
    std::memcpy(ab, kTexteControle, 16);
    CCryptHomeMade c;
    c.vChiffreDonnees(ab, 16, abCandidat);
    return std::memcmp(ab, stCle.abControle, 16) == 0;
  }
  const uint32_t L = nTailleCleKQ(nCryptage);
  uint8_t abAleatoire[16];
  std::memcpy(abAleatoire, stCle.abControle, 16);
  // One block of the output-feedback stream deciphers as it enciphers.
  ChiffreBlocAES(abAleatoire, pCle, L, stCle.abSel);
  uint8_t abEmpreinte[20];
  CSHA sha(CSHA::kSHA1);
  sha.vAjouteDonnees(abAleatoire, 16);
  sha.vFinalise(abEmpreinte);
  ChiffreBlocAES(abEmpreinte, pCle, L, stCle.abSel);
  return std::memcmp(abEmpreinte, stCle.abControle + 16, 16) == 0;
}

void EcritBlocCompteurs(uint8_t ab[kTailleCompteurs], const CFileFic::stCompteurs& st) {
  EcritOctets(ab, st.nModification);
  EcritOctets(ab + 4, st.llActifs);
  EcritOctets(ab + 12, st.llSupprimes);
  EcritOctets(ab + 20, st.llRayes);
  EcritOctets(ab + 28, st.llDernierIdentifiant);
  EcritOctets(ab + 36, st.llTeteSupprimes);
}

void LitBlocCompteurs(const uint8_t ab[kTailleCompteurs], CFileFic::stCompteurs& st) {
  st.nModification = tLitOctets<uint32_t>(ab);
  st.llActifs = tLitOctets<int64_t>(ab + 4);
  st.llSupprimes = tLitOctets<int64_t>(ab + 12);
  st.llRayes = tLitOctets<int64_t>(ab + 20);
  st.llDernierIdentifiant = tLitOctets<int64_t>(ab + 28);
  st.llTeteSupprimes = tLitOctets<int64_t>(ab + 36);
}
