#include "engine/access/routing_table.h"

#include <cstring>

#include "engine/records/record_kq.h"

void CDataAccessRoutingTable::vCreeRoutage() {
  nVerrouille();
  if (m_pclRoutage == nullptr) m_pclRoutage = std::make_unique<CRecordRoutingTAS>();
  nDeverrouille();
}

void CDataAccessRoutingTable::EcritNumero(ILigneRoutee& clLigne, int64_t llNumero) {
  nVerrouille();
  if (m_pclRoutage != nullptr) {
    if (uint8_t* p = clLigne.vpGetChamp(m_pclRoutage->nGetPosition(), sizeof llNumero)) {
      std::memcpy(p, &llNumero, sizeof llNumero);
    }
  }
  nDeverrouille();
}

void CDataAccessRoutingTable::vRouteNumEnr(ILigneRoutee& clLigne) {
  const CRecord* pcl = vpGetEnregistrement();
  EcritNumero(clLigne, pcl != nullptr ? pcl->vllGetNumeroEnregistrement() : -1);
}

void CDataAccessRoutingTable::vRouteNumEnrVide(ILigneRoutee& clLigne) { EcritNumero(clLigne, -1); }

void CDataAccessRoutingTable::vPositionneDepuisRoutage(ILigneRoutee& clLigne) {
  nVerrouille();
  if (m_pclRoutage != nullptr) {
    int64_t llNumero = -1;
    if (const uint8_t* p = clLigne.vpGetChamp(m_pclRoutage->nGetPosition(), sizeof llNumero)) {
      std::memcpy(&llNumero, p, sizeof llNumero);
    }
    if (CRecord* pcl = vpGetEnregistrement()) pcl->m_llNumero = llNumero;
    vSetEnDehors(false);
  }
  nDeverrouille();
}

void CDataAccessRoutingTable::vSetPositionRoutage(uint32_t n) {
  if (m_pclRoutage != nullptr) m_pclRoutage->SetPosition(n);
}

void CDataAccessRoutingTable::vSauveEnregistrements() {
  if (m_pclRoutage != nullptr) {
    if (m_pclRoutageSauve == nullptr) m_pclRoutageSauve = std::make_unique<CRecordRouting>();
    m_pclRoutageSauve->CopieDepuis(*m_pclRoutage);
  } else {
    m_pclRoutageSauve.reset();
  }
  ChangeEtat(kEtatAccesHorsSauve, bEnDehors());
  ChangeEtat(kEtatAccesTrouveSauve, bTrouve());
}

void CDataAccessRoutingTable::vRestaureEnregistrements() {
  if (m_pclRoutageSauve != nullptr) {
    if (m_pclRoutage == nullptr) m_pclRoutage = std::make_unique<CRecordRouting>();
    m_pclRoutage->CopieDepuis(*m_pclRoutageSauve);
    m_pclRoutageSauve.reset();
  } else {
    m_pclRoutage.reset();
  }
  const uint32_t dw = dwGetEtatAcces();
  vSetEnDehors((dw & kEtatAccesHorsSauve) != 0);
  vSetTrouve((dw & kEtatAccesTrouveSauve) != 0);
}

uint64_t CDataAccessRoutingTable::nEmpreinte(const CRecord& clEnregistrement) {
  const int64_t llNumero = clEnregistrement.vllGetNumeroEnregistrement();
  if (llNumero > 0) return static_cast<uint64_t>(llNumero);
  const auto* pclKQ = dynamic_cast<const CRecordKQ*>(&clEnregistrement);
  const uint32_t nLongueur = pclKQ != nullptr ? pclKQ->nGetTailleDonnees() : clEnregistrement.vnGetTaille();
  if (nLongueur == 0) return 0;
  const uint8_t* p = clEnregistrement.vpGetAdresseLecture(0);
  uint64_t nSomme = 0;
  const uint32_t nMots = (nLongueur - 1) / 8;
  for (uint32_t k = 0; k < nMots; ++k) {
    uint64_t w;
    std::memcpy(&w, p + 8 * k, sizeof w);
    const uint32_t d = k % 64;
    nSomme += d == 0 ? w : ((w << d) | (w << (64 - d)));
  }
  for (uint32_t o = nMots * 8; o < nLongueur; ++o) {
    const uint64_t b = p[o];
    if (b == 0) continue;
    const uint32_t d = o % 8;
    nSomme += d == 0 ? b : ((b << d) | (b << (8 - d)));
  }
  return nSomme;
}
