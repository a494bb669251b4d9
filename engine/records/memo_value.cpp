#include "engine/records/memo_value.h"

#include <algorithm>
#include <cstring>

void CMemo::vCopieVers(CMemo& clCible, bool bAvecContenu, bool bAvecPosition) const {
  clCible.nTypeMemo = nTypeMemo;
  if (bAvecContenu && clCible.m_pContenu != m_pContenu) clCible.m_pContenu = m_pContenu;
  if (bAvecPosition) {
    clCible.nPosition = nPosition;
    clCible.pclFichierMemo = pclFichierMemo;
  }
}

void CMemo::vRemplaceContenu(const void* pOctets, uint32_t nOctets) {
  if (nOctets == 0) {
    m_pContenu.reset();
    return;
  }
  // A change never touches a buffer another value shares.
  m_pContenu = std::make_shared<const std::string>(static_cast<const char*>(pOctets), nOctets);
}

void CMemo::vSetContenu(const void* pOctets, uint32_t nOctets) {
  vRemplaceContenu(pOctets, nOctets);
  bModifie = 1;
}

const uint8_t* CMemo::vpGetContenu() const {
  static const char kVide[4] = {};
  return reinterpret_cast<const uint8_t*>(m_pContenu != nullptr ? m_pContenu->data() : kVide);
}

void CMemo::vCopieContenu(void* pDestination, int64_t* pnLongueur) const {
  if (m_pContenu == nullptr) {
    if (*pnLongueur > 0) *pnLongueur = 0;
    return;
  }
  const int64_t n = std::min<int64_t>(*pnLongueur, static_cast<int64_t>(m_pContenu->size()));
  if (n > 0) std::memcpy(pDestination, m_pContenu->data(), static_cast<size_t>(n));
  *pnLongueur = std::max<int64_t>(n, 0);
}

CMemo* CMemoKQTexteOuSpatial::vpclDuplique(bool bAvecContenu) const {
  auto* p = new CMemoKQTexteOuSpatial(nTypeMemo);
  vCopieVers(*p, bAvecContenu, true);
  return p;
}

CMemo* CMemoKQBinary::vpclDuplique(bool bAvecContenu) const {
  auto* p = new CMemoKQBinary();
  vCopieVers(*p, bAvecContenu, true);
  return p;
}
