#include "base/stream/memory_stream.h"

#include <cstdlib>
#include <cstring>

#include "base/string/text_helpers.h"

namespace {
constexpr uint32_t kBlocCopieMemoire = 512;
constexpr int64_t kTailleMaxBloc = 0xFFFFFFFF;
}  // namespace

CMemoryStream::CMemoryStream() : m_pszNom(pwszDuplique(L"")) {}

CMemoryStream::~CMemoryStream() {
  if ((m_nFlags & kPossede) != 0) std::free(m_pDebut);
  std::free(m_pszNom);
}

bool CMemoryStream::vbOuvre(const wchar_t* pszNom, int32_t nAcces, int32_t, int32_t nCreation, uint32_t,
                            int32_t* pbCree) {
  std::free(m_pszNom);
  m_pszNom = pszNom != nullptr ? pwszDuplique(pszNom) : nullptr;
  if (nAcces < kAccesLecture || nAcces > kAccesLectureEcriture) return false;
  const auto nPermissions = static_cast<uint8_t>(nAcces + 1);
  if (nCreation == kCreationVide) {
    vLibereTampon();
    m_nFlags = static_cast<uint8_t>(nPermissions | kPossede | (m_nFlags & kExtensionParPosition));
    m_pDebut = nullptr;
    m_nPosition = 0;
    m_nTaille = 0;
    m_nEtat = kOuvertPossede;
    if (pbCree != nullptr) *pbCree = 1;
    return true;
  }
  if (nCreation == kCreationExistant && m_nEtat == kBlocAttache) {
    m_nFlags = static_cast<uint8_t>(nPermissions | kSurBlocExistant | (m_nFlags & (kPossede | kExtensionParPosition)));
    m_nEtat = kOuvertAttache;
    if (pbCree != nullptr) *pbCree = 0;
    return true;
  }
  return false;
}

void CMemoryStream::vFerme() { m_nEtat = kFermeSansBloc; }

bool CMemoryStream::vbEcrit(const void* pDonnees, uint32_t nOctets, uint32_t* pnEcrits) {
  if (!bOuvert() || (m_nFlags & kEcriture) == 0) return false;
  uint32_t nCopie = nOctets;
  if (static_cast<uint64_t>(m_nPosition) + nOctets > m_nTaille) {
    if ((m_nFlags & kPossede) != 0) {
      if (!vbRedimensionne(static_cast<int64_t>(m_nPosition) + nOctets - m_nTaille, 1)) return false;
    } else {
      if (pnEcrits == nullptr) return false;
      nCopie = m_nTaille - m_nPosition;
    }
  }
  if (nCopie > 0) std::memcpy(m_pDebut + m_nPosition, pDonnees, nCopie);
  m_nPosition += nCopie;
  if (pnEcrits != nullptr) *pnEcrits = nCopie;
  return true;
}

bool CMemoryStream::vbLit(void* pTampon, uint32_t nOctets, uint32_t* pnLus) {
  if (!bOuvert() || (m_nFlags & kLecture) == 0) return false;
  uint32_t nCopie = nOctets;
  const uint32_t nReste = m_nTaille - m_nPosition;
  if (nOctets > nReste) {
    if (pnLus == nullptr) return false;
    nCopie = nReste;
  }
  if (nCopie > 0) std::memcpy(pTampon, m_pDebut + m_nPosition, nCopie);
  m_nPosition += nCopie;
  if (pnLus != nullptr) *pnLus = nCopie;
  return true;
}

bool CMemoryStream::vbPositionne(int64_t llOffset, int32_t nOrigine) {
  int64_t llCible;
  switch (nOrigine) {
    case kOrigineDebut: llCible = llOffset; break;
    case kOrigineCourant: llCible = static_cast<int64_t>(m_nPosition) + llOffset; break;
    case kOrigineFin:
      // Counted back from the end whatever the offset's sign.
      llCible = static_cast<int64_t>(m_nTaille) - (llOffset < 0 ? -llOffset : llOffset);
      break;
    default: m_nPosition = 0; return true;
  }
  if (llCible < 0) return false;
  if (llCible > m_nTaille) {
    if ((m_nFlags & kExtensionParPosition) == 0 || !vbRedimensionne(llCible, 0)) return false;
  }
  m_nPosition = static_cast<uint32_t>(llCible);
  return true;
}

bool CMemoryStream::vbSetTaille(int64_t llValeur, int32_t nMode) {
  return bOuvert() && vbRedimensionne(llValeur, nMode);
}

bool CMemoryStream::vbCopieVers(IXStream* pclDestination, int64_t llOctets) {
  return pclDestination != nullptr && bCopieParBlocs(*this, *pclDestination, llOctets, kBlocCopieMemoire);
}

int32_t CMemoryStream::vnGetAcces() {
  const uint8_t n = m_nFlags & (kLecture | kEcriture);
  if (n == (kLecture | kEcriture)) return kAccesLectureEcriture;
  if (n == kLecture) return kAccesLecture;
  if (n == kEcriture) return kAccesEcriture;
  return -1;
}

// The zone lies in the block itself; the caller keeps offset + count within
// the size. A zone outside it gives the empty result rather than a pointer
// past the block.
stZONE CMemoryStream::vMappeZone(int64_t llOffset, uint64_t nOctets, IFournisseurBloc*) {
  if (llOffset < 0 || static_cast<uint64_t>(llOffset) + nOctets > m_nTaille) return {nullptr, 0};
  return {m_pDebut + llOffset, nOctets};
}

bool CMemoryStream::vbAttacheTampon(void* pBloc, uint32_t nTaille) {
  if (m_nEtat != kFermeSansBloc) return false;
  vLibereTampon();
  m_nFlags = static_cast<uint8_t>(m_nFlags & ~kPossede);
  m_pDebut = static_cast<uint8_t*>(pBloc);
  m_nPosition = 0;
  m_nTaille = nTaille;
  m_nEtat = kBlocAttache;
  return true;
}

void CMemoryStream::vLibereTampon() {
  if ((m_nFlags & kPossede) == 0) return;
  std::free(m_pDebut);
  m_pDebut = nullptr;
    m_nPosition = 0;
  m_nTaille = 0;
}

int64_t CMemoryStream::llNouvelleTaille(int64_t n, int32_t nMode) const {
  int64_t llTaille;
  if (nMode == 0) {
    llTaille = n;
  } else if (nMode == 1) {
    llTaille = static_cast<int64_t>(m_nTaille) + n;
  } else {
    return -1;
  }
  return llTaille < 0 || llTaille > kTailleMaxBloc ? -1 : llTaille;
}

bool CMemoryStream::vbRedimensionne(int64_t n, int32_t nMode) {
  const int64_t llTaille = llNouvelleTaille(n, nMode);
  if (llTaille < 0) return false;
  if (llTaille == 0) {
    std::free(m_pDebut);
    m_pDebut = nullptr;
    m_nPosition = 0;
    m_nTaille = 0;
    return true;
  }
  auto* p = static_cast<uint8_t*>(std::realloc(m_pDebut, static_cast<size_t>(llTaille)));
  if (p == nullptr) return false;
  m_pDebut = p;
  m_nTaille = static_cast<uint32_t>(llTaille);
  // The offset survives; a shrink below it leaves the position at the end.
  if (m_nPosition > m_nTaille) m_nPosition = m_nTaille;
  return true;
}

void CMemoryStream::SetExtensionParPosition(bool b) {
  m_nFlags = static_cast<uint8_t>(b ? m_nFlags | kExtensionParPosition : m_nFlags & ~kExtensionParPosition);
}

CIStreamBuffer::CIStreamBuffer(const CXYString<char>& sOctets) : m_sOctets(sOctets) {}

CIStreamBuffer::~CIStreamBuffer() {
  // The bytes belong to the string: the memory stream must not free them.
  m_nFlags = static_cast<uint8_t>(m_nFlags & ~kPossede);
  m_pDebut = nullptr;
    m_nPosition = 0;
}

bool CIStreamBuffer::vbOuvre(const wchar_t* pszNom, int32_t nAcces, int32_t nVerrou, int32_t nCreation,
                             uint32_t dwOptions, int32_t* pbCree) {
  if (nCreation != kCreationVide) {
    // Writing in place must not reach another holder of the same bytes.
    if (nAcces != kAccesLecture && !m_sOctets.bVide() && !bSucces(m_sOctets.nReserve(m_sOctets.nLongueur()))) {
      return false;
    }
    vbAttacheTampon(const_cast<char*>(m_sOctets.pGetTexte()), static_cast<uint32_t>(m_sOctets.nLongueur()));
  }
  return CMemoryStream::vbOuvre(pszNom, nAcces, nVerrou, nCreation, dwOptions, pbCree);
}

void CIStreamBuffer::vLibereTampon() {
  if ((m_nFlags & kPossede) == 0) return;
  m_pDebut = nullptr;
    m_nPosition = 0;
  m_nTaille = 0;
}

bool CIStreamBuffer::vbRedimensionne(int64_t n, int32_t nMode) {
  const int64_t llTaille = llNouvelleTaille(n, nMode);
  if (llTaille < 0 || llTaille > kTailleMaxChaine) return false;
  if (!bSucces(m_sOctets.nSetTaille(static_cast<int32_t>(llTaille)))) return false;
  m_pDebut = reinterpret_cast<uint8_t*>(m_sOctets.pGetTampon());
  m_nTaille = static_cast<uint32_t>(llTaille);
  if (m_nPosition > m_nTaille) m_nPosition = m_nTaille;
  return true;
}
