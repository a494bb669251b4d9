#include "engine/files/record_seal.h"

#include <algorithm>
#include <cstring>
#include <mutex>

#include "base/digest/hmac.h"
#include "base/digest/sha.h"
#include "engine/base/errors/engine_error.h"
#include "engine/items/item.h"

namespace {

// The built-in value of the engine's part of the seal key: files sealed
// with it are read back only with it.
constexpr uint8_t kCleSceauIntegree[kTailleSceau] = {0x5a, 0x31, 0xc7, 0x0e, 0x92, 0x4b, 0xd8, 0x16, 0x3f, 0xa0, 0x6d,
                                   0xe4, 0x27, 0x88, 0x1b, 0xf5, 0x40, 0x9c, 0x73, 0x2a, 0xbe, 0x05,
                                   0xd1, 0x68, 0xfb, 0x34, 0x8e, 0x57, 0x0c, 0xa9, 0x63, 0xe2};

std::mutex gMutexCleSceau;
uint8_t gabCleSceau[kTailleSceau];
bool gbCleSceauDonnee = false;

}  // namespace

void SetCleSceauMoteur(const uint8_t* pCle) {
  std::lock_guard<std::mutex> verrou(gMutexCleSceau);
  gbCleSceauDonnee = pCle != nullptr;
  if (pCle != nullptr) std::memcpy(gabCleSceau, pCle, kTailleSceau);
}

void GetCleSceauMoteur(uint8_t abCle[kTailleSceau]) {
  std::lock_guard<std::mutex> verrou(gMutexCleSceau);
  std::memcpy(abCle, gbCleSceauDonnee ? gabCleSceau : kCleSceauIntegree, kTailleSceau);
}

CRecordKQStack::CRecordKQStack(uint32_t nTailleDonnees, uint32_t nNbNullables)
    : CRecordKQ(nTailleDonnees, nNbNullables) {
  nAddRef();
}

CRecordKQStack::~CRecordKQStack() = default;

int32_t CRecordKQStack::vnRelease() {
  // The scan's own reference is never given up: the storage is the stack's.
  if (nGetRef() <= 1) return 1;
  return CRecordKQ::vnRelease();
}

void CalculeSceau(const CRecordKQ& clRecord, int64_t llNumero, uint32_t nDecalage, uint32_t nTailleRubrique,
                  const uint8_t* pCleFichier, uint8_t abSceau[kTailleSceau]) {
  const uint32_t nDonnees = clRecord.nGetTailleDonnees();
  // A seal item outside the record is a damaged description.
  if (uint64_t{nDecalage} + nTailleRubrique > nDonnees) vLeveErreurKQ(37, 1, 72326);
  uint8_t abCle[48] = {};
  GetCleSceauMoteur(abCle);
  if (pCleFichier != nullptr) std::memcpy(abCle + 32, pCleFichier, 16);
  CHMAC clHmac(new CSHA(CSHA::kSHA256), true);
  clHmac.vSetCle(abCle, sizeof abCle);
  uint8_t abNumero[8];
  for (int i = 0; i < 8; ++i) abNumero[i] = static_cast<uint8_t>(static_cast<uint64_t>(llNumero) >> (8 * i));
  clHmac.vAjouteDonnees(abNumero, sizeof abNumero);
  const uint8_t* pDonnees = clRecord.pGetBuffer() + clRecord.nGetTailleEntete();
  clHmac.vAjouteDonnees(pDonnees, nDecalage);
  clHmac.vAjouteDonnees(pDonnees + nDecalage + nTailleRubrique, nDonnees - nDecalage - nTailleRubrique);
  clHmac.vFinalise(abSceau);
}

void ScelleEnregistrement(CRecordKQ& clRecord, int64_t llNumero, const CItem& clSceau, const uint8_t* pCleFichier) {
  if (clSceau.nTaille < kPrefixeSceau + kTailleSceau) vLeveErreurKQ(37, 2, 72326);
  uint8_t abSceau[kTailleSceau];
  CalculeSceau(clRecord, llNumero, clSceau.nPosition, clSceau.nTaille, pCleFichier, abSceau);
  uint8_t* p = clRecord.vpGetAdresseEcriture(clSceau.nPosition);
  std::memset(p, 0, clSceau.nTaille);
  p[0] = static_cast<uint8_t>(kTailleSceau);
  std::memcpy(p + kPrefixeSceau, abSceau, kTailleSceau);
}

bool bSceauValide(const CRecordKQ& clRecord, int64_t llNumero, const CItem& clSceau, const uint8_t* pCleFichier) {
  if (clSceau.nTaille < kPrefixeSceau + kTailleSceau) return false;
  uint8_t abSceau[kTailleSceau];
  CalculeSceau(clRecord, llNumero, clSceau.nPosition, clSceau.nTaille, pCleFichier, abSceau);
  const uint8_t* p = clRecord.pGetBuffer() + clRecord.nGetTailleEntete() + clSceau.nPosition;
  return std::memcmp(p + kPrefixeSceau, abSceau, kTailleSceau) == 0;
}
