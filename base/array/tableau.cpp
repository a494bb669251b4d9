#include "base/array/tableau.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr int32_t kPasAutomatique = 20;
constexpr int32_t kTailleElementPasAutomatique = 256;
constexpr int32_t kCapacitePasAutomatique = 100;

// Room for one element during a swap or a move: on the stack for the usual
// sizes, on the heap for large records.
class CElementTemporaire {
 public:
  explicit CElementTemporaire(int32_t nTaille)
      : m_p(nTaille <= static_cast<int32_t>(sizeof m_aLocal) ? m_aLocal
                                                             : static_cast<unsigned char*>(std::malloc(static_cast<size_t>(nTaille)))) {}
  ~CElementTemporaire() {
    if (m_p != m_aLocal) std::free(m_p);
  }
  CElementTemporaire(const CElementTemporaire&) = delete;
  CElementTemporaire& operator=(const CElementTemporaire&) = delete;
  unsigned char* p() const { return m_p; }

 private:
  alignas(16) unsigned char m_aLocal[256];
  unsigned char* m_p;
};

}  // namespace

CTableauDeBuffer::CTableauDeBuffer(int32_t nTailleElement, int32_t nPas, int32_t nOption)
    : m_nTailleElement(nTailleElement), m_nPas(1), m_nOption(nOption) {
  SetPas(nPas);
}

CTableauDeBuffer::~CTableauDeBuffer() { std::free(m_pDonnees); }

void* CTableauDeBuffer::vpRealloueStockage(void* pBloc, size_t nOctets) { return std::realloc(pBloc, nOctets); }

void* CTableauDeBuffer::vAgrandit() {
  int32_t nPas = m_nPas;
  if (nPas == 1 && m_nTailleElement <= kTailleElementPasAutomatique && m_nCapacite > kCapacitePasAutomatique) {
    nPas = kPasAutomatique;
  }
  const int64_t nCapacite = static_cast<int64_t>(m_nCapacite) + nPas;
  const auto nOctets = static_cast<size_t>(nCapacite) * static_cast<size_t>(m_nTailleElement);
  if (nCapacite > INT32_MAX) return nullptr;
  void* p = vpRealloueStockage(m_pDonnees, nOctets);
  if (p == nullptr) {
    Vide();
    return nullptr;
  }
  m_pDonnees = p;
  m_nCapacite = static_cast<int32_t>(nCapacite);
  return m_pDonnees;
}

void* CTableauDeBuffer::pAgranditDe(int32_t n) {
  const int32_t nPas = m_nPas;
  m_nPas = n;
  void* p = vAgrandit();
  m_nPas = nPas;
  return p;
}

void CTableauDeBuffer::Prevoit(int32_t n) {
  if (n < 1) return;
  const int64_t nBesoin = static_cast<int64_t>(m_nNombre) + n - m_nCapacite;
  if (nBesoin < 1) return;
  const int64_t nCroissance = m_nPas * ((nBesoin - 1) / m_nPas + 1);
  if (nCroissance > INT32_MAX) return;
  pAgranditDe(static_cast<int32_t>(nCroissance));
}

void* CTableauDeBuffer::pAjoute(const void* pElement) {
  if (m_nNombre == m_nCapacite && vAgrandit() == nullptr) return nullptr;
  void* p = pGetElement(m_nNombre);
  std::memcpy(p, pElement, static_cast<size_t>(m_nTailleElement));
  ++m_nNombre;
  return p;
}

void* CTableauDeBuffer::pInsere(const void* pElement, int32_t i) {
  if (m_nNombre == m_nCapacite && vAgrandit() == nullptr) return nullptr;
  void* p = pGetElement(i);
  std::memmove(pGetElement(i + 1), p, static_cast<size_t>(m_nNombre - i) * static_cast<size_t>(m_nTailleElement));
  std::memcpy(p, pElement, static_cast<size_t>(m_nTailleElement));
  ++m_nNombre;
  return p;
}

void* CTableauDeBuffer::pEcritElement(const void* pElement, int32_t i) {
  void* p = pGetElement(i);
  std::memcpy(p, pElement, static_cast<size_t>(m_nTailleElement));
  return p;
}

void* CTableauDeBuffer::pModifieElement(int32_t i, const void* pElement, const void* pRemplissage) {
  if (i < m_nNombre) return pEcritElement(pElement, i);
  if (i == m_nNombre) return pAjoute(pElement);
  if (m_nCapacite <= i && pAgranditDe(i - m_nCapacite + m_nPas) == nullptr) return nullptr;
  for (int32_t j = m_nNombre; j < i; ++j) pEcritElement(pRemplissage, j);
  m_nNombre = i + 1;
  return pEcritElement(pElement, i);
}

void CTableauDeBuffer::Echange(int32_t a, int32_t b) {
  if (a == b) return;
  const auto n = static_cast<size_t>(m_nTailleElement);
  CElementTemporaire tmp(m_nTailleElement);
  if (tmp.p() == nullptr) return;
  std::memcpy(tmp.p(), pGetElement(a), n);
  std::memcpy(pGetElement(a), pGetElement(b), n);
  std::memcpy(pGetElement(b), tmp.p(), n);
}

void CTableauDeBuffer::Deplace(int32_t a, int32_t b) {
  if (a == b) return;
  const auto n = static_cast<size_t>(m_nTailleElement);
  CElementTemporaire tmp(m_nTailleElement);
  if (tmp.p() == nullptr) return;
  std::memcpy(tmp.p(), pGetElement(a), n);
  if (a > b) {
    std::memmove(pGetElement(b + 1), pGetElement(b), static_cast<size_t>(a - b) * n);
  } else {
    std::memmove(pGetElement(a), pGetElement(a + 1), static_cast<size_t>(b - a) * n);
  }
  std::memcpy(pGetElement(b), tmp.p(), n);
}

int32_t CTableauDeBuffer::nSupprime(int32_t i, int32_t n) {
  if (n <= 0) return m_nNombre;
  std::memmove(pGetElement(i), pGetElement(i + n),
               static_cast<size_t>(m_nNombre - i - n) * static_cast<size_t>(m_nTailleElement));
  m_nNombre -= n;
  return m_nNombre;
}

void CTableauDeBuffer::SupprimeEtAjuste(int32_t i) {
  nSupprime(i, 1);
  if (m_nCapacite - m_nNombre > m_nOption) vbAjusteCapacite();
}

void CTableauDeBuffer::Vide() {
  std::free(m_pDonnees);
  m_pDonnees = nullptr;
  m_nNombre = 0;
  m_nCapacite = 0;
}

void* CTableauDeBuffer::pTransfere(CTableauDeBuffer& clAutre) {
  if (&clAutre == this) return m_pDonnees;
  std::free(m_pDonnees);
  m_pDonnees = clAutre.m_pDonnees;
  m_nNombre = clAutre.m_nNombre;
  m_nCapacite = clAutre.m_nCapacite;
  clAutre.m_pDonnees = nullptr;
  clAutre.m_nNombre = 0;
  clAutre.m_nCapacite = 0;
  return m_pDonnees;
}

void CTableauDeBuffer::CopieDepuis(const CTableauDeBuffer& clAutre) {
  if (&clAutre == this) return;
  Vide();
  if (clAutre.m_nNombre <= 0 || pAgranditDe(clAutre.m_nNombre) == nullptr) return;
  m_nNombre = clAutre.m_nNombre;
  std::memcpy(m_pDonnees, clAutre.m_pDonnees, static_cast<size_t>(m_nNombre) * static_cast<size_t>(m_nTailleElement));
}

void* CTableauDeBuffer::vpInitRepete(const void* pElement, int32_t n) {
  if (n <= 0) return nullptr;
  void* p = vpRealloueStockage(nullptr, static_cast<size_t>(n) * static_cast<size_t>(m_nTailleElement));
  if (p == nullptr) return nullptr;
  std::free(m_pDonnees);
  m_pDonnees = p;
  m_nNombre = m_nCapacite = n;
  for (int32_t i = 0; i < n; ++i) pEcritElement(pElement, i);
  return m_pDonnees;
}

int32_t CTableauDeBuffer::vbAjusteCapacite() {
  if (m_nNombre == 0) {
    Vide();
    return 0;
  }
  void* p = vpRealloueStockage(m_pDonnees, static_cast<size_t>(m_nNombre) * static_cast<size_t>(m_nTailleElement));
  if (p == nullptr) return m_nCapacite;  // the larger storage stays valid
  m_pDonnees = p;
  m_nCapacite = m_nNombre;
  return m_nCapacite;
}
