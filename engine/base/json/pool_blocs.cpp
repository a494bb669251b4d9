#include "engine/base/json/pool_blocs.h"

#include <cstring>
#include <new>

namespace {

uint8_t* LienSuivant(const uint8_t* pBloc) {
  uint8_t* pSuivant;
  memcpy(&pSuivant, pBloc, sizeof pSuivant);
  return pSuivant;
}

void SetLien(uint8_t* pBloc, const void* pSuivant) { memcpy(pBloc, &pSuivant, sizeof pSuivant); }

}  // namespace

void CPoolBlocs::AjouteBloc() {
  auto* pBloc = static_cast<uint8_t*>(::operator new(kTailleBloc));
  if (m_pDernierBloc == nullptr) {
    SetLien(pBloc, pBloc);
  } else {
    // Inserted after the last block: it links on to the oldest.
    SetLien(pBloc, LienSuivant(m_pDernierBloc));
    SetLien(m_pDernierBloc, pBloc);
  }
  m_pDernierBloc = pBloc;
  m_pLibre = pBloc + kTailleLien;
}

void* CPoolBlocs::pAlloueMorceau(size_t n) {
  if (n > SIZE_MAX - kTailleLien) throw std::bad_alloc();
  auto* pMorceau = static_cast<uint8_t*>(::operator new(n + kTailleLien));
  SetLien(pMorceau, m_pPremierMorceau);
  m_pPremierMorceau = pMorceau;
  return pMorceau + kTailleLien;
}

void CPoolBlocs::Libere() {
  if (m_pDernierBloc != nullptr) {
    uint8_t* pBloc = LienSuivant(m_pDernierBloc);
    for (;;) {
      uint8_t* pSuivant = LienSuivant(pBloc);
      const bool bDernier = pBloc == m_pDernierBloc;
      ::operator delete(pBloc);
      if (bDernier) break;
      pBloc = pSuivant;
    }
  }
  for (auto* pMorceau = static_cast<uint8_t*>(m_pPremierMorceau); pMorceau != nullptr;) {
    uint8_t* pSuivant = LienSuivant(pMorceau);
    ::operator delete(pMorceau);
    pMorceau = pSuivant;
  }
  m_pDernierBloc = nullptr;
  m_pPremierMorceau = nullptr;
  m_pLibre = nullptr;
}
