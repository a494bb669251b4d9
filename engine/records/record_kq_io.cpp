#include <algorithm>
#include <cstring>

#include "base/file/xfile.h"
#include "engine/base/io/zv_buffer_kq.h"
#include "engine/records/end_of_file.h"
#include "engine/records/record_kq.h"

bool CRecordKQ::bEnteteEnClair() const {
  return m_pclBufferIO->nGetModeChiffrement() == 0 || m_pclBufferIO->nGetDebutZoneCodee() >= m_nTailleEntete;
}

void CRecordKQ::ChargeDepuisMemoire(int64_t llPosition, const void* pSource, bool bAutoriseNull) {
  m_llPosition = llPosition;
  vInvalideValeursCalculees();
  vInvalideBoites();
  std::memcpy(m_pEntete, pSource, m_nTailleEntete + m_nTailleDonnees);
  if (!bAutoriseNull) std::memset(m_pEntete + kTailleEnteteEnregistrement, 0xFF, vnGetTailleMasqueNull());
}

void CRecordKQ::Lit(int64_t llPosition, uint32_t nOctetsDisque, uint32_t nOctetsCopies, bool bFinFichier,
                    bool bAutoriseNull) {
  m_llPosition = llPosition;
  IXStream& clFlux = *m_pclFichier->pclGetFlux();
  if (!clFlux.vbPositionne(llPosition, 0)) throw CXException_EOF(m_llNumero);
  uint64_t nLus = 0;
  m_pclBufferIO->LitFlux(clFlux, nOctetsDisque, &nLus);
  if (nLus < nOctetsDisque) {
    if (bFinFichier) throw CXException_EOF(m_llNumero);
    // Without the end-of-file check the bytes that are there are used and
    // the rest reads as zeros.
    m_pclBufferIO->PositionneDebut(0);
    std::memset(m_pEntete, 0, nOctetsCopies);
    m_pclBufferIO->LitExact(m_pEntete, std::min<uint64_t>(nLus, nOctetsCopies));
  } else {
    m_pclBufferIO->LitExact(m_pEntete, nOctetsCopies);
  }
  if (!bAutoriseNull) std::memset(m_pEntete + kTailleEnteteEnregistrement, 0xFF, vnGetTailleMasqueNull());
}

void CRecordKQ::LitDepuisFichier(int64_t llPosition, bool bAutoriseNull) {
  vInvalideValeursCalculees();
  vInvalideBoites();
  Lit(llPosition, vnGetTailleDisque(), m_nTailleEntete + m_nTailleDonnees, true, bAutoriseNull);
}

void CRecordKQ::LitDepuisFichierAcces(int64_t llPosition, bool bAutoriseNull) {
  vInvalideValeursCalculees();
  vInvalideBoites();
  Lit(llPosition, vnGetTailleDisque(), m_nTailleEntete + m_nTailleDonnees, false, bAutoriseNull);
}

void CRecordKQ::LitEnteteDepuisFichier(int64_t llPosition, bool bAutoriseNull) {
  const uint32_t nSupplement = vnGetTailleDisque() - (m_nTailleEntete + m_nTailleDonnees);
  Lit(llPosition, m_nTailleEntete + nSupplement, m_nTailleEntete, true, bAutoriseNull);
}

void CRecordKQ::EcritDebut(uint32_t nOctets) {
  m_pclBufferIO->SetDonnees(nullptr, 0);
  m_pclBufferIO->Ecrit(m_pEntete, nOctets);
  IXStream& clFlux = *m_pclFichier->pclGetFlux();
  clFlux.vbPositionne(m_llPosition, 0);
  m_pclBufferIO->nEcritFlux(clFlux);
}

void CRecordKQ::EcritEntete() { EcritDebut(bEnteteEnClair() ? m_nTailleEntete : m_nTailleEntete + m_nTailleDonnees); }

void CRecordKQ::Ecrit() { EcritDebut(m_nTailleEntete + m_nTailleDonnees); }

void CRecordKQ::EcritSupprime() {
  m_pEntete[0] = static_cast<uint8_t>((m_pEntete[0] & ~kEtatBitRaye) | kEtatBitSupprime);
  Ecrit();
}

void CRecordKQ::EcritRaye(bool bRaye, bool bComplet) {
  if (bRaye) {
    vSetRaye();
  } else {
    m_pEntete[0] = static_cast<uint8_t>(m_pEntete[0] & ~kEtatBitRaye);
  }
  if (bComplet) {
    Ecrit();
  } else {
    EcritEntete();
  }
}

void CRecordKQ::MarqueReindexEtEcrit() {
  if (vbMarque10()) return;
  vSetMarque10();
  EcritEntete();
}

bool CRecordKQ::bEtatCoherent() const {
  if (vbSupprime() && vbRaye()) return false;
  if (vbSupprime() || vbRaye()) return !vbMarque10();
  return true;
}

void CRecordKQ::RepareEtat(int64_t llPosition, int64_t* pllTete, bool bEfface, bool bGardeContenu,
                           bool bAutoriseNull) {
  LitDepuisFichierAcces(llPosition, bAutoriseNull);
  bool bChange = false;
  if (!bEtatCoherent()) {
    if (!bGardeContenu) {
      if (!bEfface) return;
      std::memset(m_pEntete, 0, m_nTailleEntete);
      vSetSupprime();
    }
    vRAZMarque20();
    bChange = true;
  }
  if (vbSupprime() && vbRaye()) {
    m_pEntete[0] = static_cast<uint8_t>(m_pEntete[0] & ~kEtatBitSupprime);
    bChange = true;
  }
  if ((vbSupprime() || vbRaye()) && vbMarque10()) {
    vRAZMarque10();
    bChange = true;
  }
  if (vbSupprime() && !vbMarque20()) {
    SetLien(*pllTete);
    *pllTete = m_llNumero;
    EcritSupprime();
    return;
  }
  if (bChange) EcritEntete();
}
