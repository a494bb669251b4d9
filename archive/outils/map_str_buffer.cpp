#include "archive/outils/map_str_buffer.h"

#include <cstring>
#include <cwchar>

CMapStrBuffer::CMapStrBuffer(int32_t nTailleValeur, uint32_t nNbSeaux)
    : m_nTailleValeur(nTailleValeur > 0 ? nTailleValeur : 0),
      m_seaux(nNbSeaux > 0 ? nNbSeaux : 1),
      m_nSeauCourant(m_seaux.size()) {}

CMapStrBuffer::~CMapStrBuffer() = default;

uint32_t CMapStrBuffer::nHashCle(const wchar_t* pszCle) const {
  uint32_t n = 0;
  for (const wchar_t* p = pszCle; *p != 0; ++p) n += static_cast<uint32_t>(*p);
  return n % static_cast<uint32_t>(m_seaux.size());
}

bool CMapStrBuffer::bCleEgale(const wchar_t* pszA, const wchar_t* pszB) const { return std::wcscmp(pszA, pszB) == 0; }

void CMapStrBuffer::vAffecte(const wchar_t* pszCle, const void* pValeur) {
  if (bCherche(pszCle, nullptr)) {
    std::memcpy(pValeurCourante(), pValeur, static_cast<size_t>(m_nTailleValeur));
    return;
  }
  stEntree st{pszCle, std::make_unique<uint8_t[]>(static_cast<size_t>(m_nTailleValeur))};
  std::memcpy(st.pValeur.get(), pValeur, static_cast<size_t>(m_nTailleValeur));
  const size_t nSeau = nHashCle(pszCle) % m_seaux.size();
  m_seaux[nSeau].push_back(std::move(st));
  ++m_nNombre;
  m_nSeauCourant = nSeau;
  m_nPositionCourante = m_seaux[nSeau].size() - 1;
}

bool CMapStrBuffer::bCherche(const wchar_t* pszCle, void* pValeur) {
  if (pValeur != nullptr) std::memset(pValeur, 0, static_cast<size_t>(m_nTailleValeur));
  // Keys are unique: only the key's own bucket can hold it.
  const size_t nSeau = nHashCle(pszCle) % m_seaux.size();
  const auto& seau = m_seaux[nSeau];
  for (size_t i = 0; i < seau.size(); ++i) {
    if (!bCleEgale(seau[i].sCle.c_str(), pszCle)) continue;
    m_nSeauCourant = nSeau;
    m_nPositionCourante = i;
    if (pValeur != nullptr) std::memcpy(pValeur, seau[i].pValeur.get(), static_cast<size_t>(m_nTailleValeur));
    return true;
  }
  return false;
}

void CMapStrBuffer::Positionne(size_t nSeau, size_t nPosition) {
  for (; nSeau < m_seaux.size(); ++nSeau, nPosition = 0) {
    if (nPosition < m_seaux[nSeau].size()) {
      m_nSeauCourant = nSeau;
      m_nPositionCourante = nPosition;
      return;
    }
  }
  m_nSeauCourant = m_seaux.size();
}

void* CMapStrBuffer::pValeurCourante() const {
  if (m_nSeauCourant >= m_seaux.size()) return nullptr;
  return m_seaux[m_nSeauCourant][m_nPositionCourante].pValeur.get();
}

void* CMapStrBuffer::pSupprimeCourant() {
  if (m_nSeauCourant >= m_seaux.size()) return nullptr;
  auto& seau = m_seaux[m_nSeauCourant];
  seau.erase(seau.begin() + static_cast<std::ptrdiff_t>(m_nPositionCourante));
  --m_nNombre;
  Positionne(m_nSeauCourant, m_nPositionCourante);
  return pValeurCourante();
}

void* CMapStrBuffer::pPremier() {
  Positionne(0, 0);
  return pValeurCourante();
}

void* CMapStrBuffer::pSuivant() {
  if (m_nSeauCourant >= m_seaux.size()) return nullptr;
  Positionne(m_nSeauCourant, m_nPositionCourante + 1);
  return pValeurCourante();
}

const wchar_t* CMapStrBuffer::pszCleCourante() const {
  if (m_nSeauCourant >= m_seaux.size()) return nullptr;
  return m_seaux[m_nSeauCourant][m_nPositionCourante].sCle.c_str();
}
