#include "engine/records/record_kq.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <new>

#include "base/digest/octets.h"
#include "engine/base/errors/engine_error.h"
#include "engine/base/io/zv_buffer_kq.h"
#include "engine/records/memo_value.h"

namespace {

constexpr uint32_t kTailleDonneesMin = 8;

uint32_t nMaintenant() { return static_cast<uint32_t>(std::time(nullptr)); }

}  // namespace

CRecordKQ::CRecordKQ(uint32_t nTailleDonnees, uint32_t nNbNullables, uint32_t nNbValeursCalculees,
                     uint32_t nNbBoites)
    : CRecord(nTailleDonnees),
      m_nNbNullables(nNbNullables),
      m_nNbValeursCalculees(nNbValeursCalculees),
      m_nNbBoites(nNbBoites) {
  InitBuffer();
}

CRecordKQ::~CRecordKQ() {
  std::free(m_pEntete);
  for (stValeurCalculee& v : m_vValeursCalculees) std::free(v.pValeur);
}

void* CRecordKQ::pGetValeurCalculee(int32_t i) const {
  return i >= 0 && static_cast<size_t>(i) < m_vValeursCalculees.size() ? m_vValeursCalculees[i].pValeur : nullptr;
}

bool CRecordKQ::bValeurCalculeePerimee(int32_t i) const {
  return i < 0 || static_cast<size_t>(i) >= m_vValeursCalculees.size() || (m_vValeursCalculees[i].nDrapeaux & 1) != 0;
}

void CRecordKQ::SetValeurCalculee(int32_t i, void* pValeur) {
  if (i < 0) return;
  if (static_cast<size_t>(i) >= m_vValeursCalculees.size()) m_vValeursCalculees.resize(static_cast<size_t>(i) + 1);
  stValeurCalculee& v = m_vValeursCalculees[i];
  if (v.pValeur != pValeur) std::free(v.pValeur);
  v.pValeur = pValeur;
  v.nDrapeaux = static_cast<uint8_t>(v.nDrapeaux & ~1);
}

void CRecordKQ::InvalideValeurCalculee(int32_t i) {
  if (i >= 0 && static_cast<size_t>(i) < m_vValeursCalculees.size()) m_vValeursCalculees[i].nDrapeaux |= 1;
}

void CRecordKQ::InitBuffer() {
  std::free(m_pEntete);
  m_pEntete = nullptr;
  m_nTailleDonnees = std::max(m_nTailleDonnees, kTailleDonneesMin);
  m_nTailleEntete = kTailleEnteteEnregistrement + (m_nNbNullables + 7) / 8;
  m_pEntete = static_cast<uint8_t*>(std::calloc(m_nTailleEntete + m_nTailleDonnees, 1));
  if (m_pEntete == nullptr) throw std::bad_alloc();
  std::memset(m_pEntete + kTailleEnteteEnregistrement, 0xFF, m_nTailleEntete - kTailleEnteteEnregistrement);
}

uint32_t CRecordKQ::vnGetTailleDisque() const {
  uint32_t n = m_nTailleEntete + m_nTailleDonnees;
  if (m_pclBufferIO != nullptr && m_pclBufferIO->nGetModeChiffrement() >= 4) n += 16;
  return n;
}

uint32_t CRecordKQ::vnGetTailleMemoire() const {
  uint32_t n = m_nTailleDonnees + m_nTailleEntete + 9 * nGetNbValeurs() + static_cast<uint32_t>(sizeof *this);
  for (const stValeur& v : m_vValeurs) {
    if (v.pValeur != nullptr) n += v.pValeur->vnTailleMemoire();
  }
  return n;
}

uint16_t CRecordKQ::vnGetNbModif() const { return tLitOctets<uint16_t>(m_pEntete + 1); }
uint32_t CRecordKQ::vnGetDateModif() const { return tLitOctets<uint32_t>(m_pEntete + 3); }
void CRecordKQ::vSetNbModif(uint16_t n) { EcritOctets(m_pEntete + 1, n); }
void CRecordKQ::vSetDateModif(uint32_t n) { EcritOctets(m_pEntete + 3, n); }

void CRecordKQ::vSetNbModifEtDate(uint16_t n) {
  vSetNbModif(n);
  HorodateModif();
}

void CRecordKQ::vIncrementeNbModif() { IncrementeEtHorodate(); }

void CRecordKQ::vCopieNbModifEtDate(const CRecord& clAutre) {
  vSetNbModif(clAutre.vnGetNbModif());
  vSetDateModif(clAutre.vnGetDateModif());
}

void CRecordKQ::HorodateModif() { vSetDateModif(nMaintenant()); }

void CRecordKQ::IncrementeEtHorodate() {
  HorodateModif();
  vSetNbModif(static_cast<uint16_t>(vnGetNbModif() + 1));
}

void CRecordKQ::vSetEntete(const void* pOctets, uint32_t nOctets) {
  std::memcpy(m_pEntete, pOctets, std::min(nOctets, m_nTailleEntete + m_nTailleDonnees));
}

bool CRecordKQ::vbEgal(const CRecord& clAutre, bool bCompareNulls) const {
  const auto* p = dynamic_cast<const CRecordKQ*>(&clAutre);
  if (p == nullptr || p->m_nTailleDonnees != m_nTailleDonnees || p->m_nTailleEntete != m_nTailleEntete) return false;
  if (bCompareNulls && !vbMasqueNullEgal(*p)) return false;
  return std::memcmp(m_pEntete + m_nTailleEntete, p->m_pEntete + m_nTailleEntete, m_nTailleDonnees) == 0;
}

bool CRecordKQ::vbMasqueNullEgal(const CRecord& clAutre) const {
  const uint32_t n = vnGetTailleMasqueNull();
  return clAutre.vnGetTailleMasqueNull() == n && std::memcmp(vpGetMasqueNull(), clAutre.vpGetMasqueNull(), n) == 0;
}

void CRecordKQ::vInvalideValeursCalculees() {
  for (stValeurCalculee& v : m_vValeursCalculees) v.nDrapeaux |= 1;
}
void CRecordKQ::vInvalideBoites() {}

// Indexes are bounded by the bitmap's bytes, not by the item count.
bool CRecordKQ::bBitNonNull(uint32_t i) const {
  if (i / 8 >= vnGetTailleMasqueNull()) return true;
  return (m_pEntete[kTailleEnteteEnregistrement + i / 8] & (0x80u >> (i % 8))) != 0;
}

void CRecordKQ::SetBitNonNull(uint32_t i, bool bNonNull) {
  if (i / 8 >= vnGetTailleMasqueNull()) return;
  uint8_t& n = m_pEntete[kTailleEnteteEnregistrement + i / 8];
  const auto nMasque = static_cast<uint8_t>(0x80u >> (i % 8));
  n = bNonNull ? static_cast<uint8_t>(n | nMasque) : static_cast<uint8_t>(n & ~nMasque);
}

int64_t CRecordKQ::llGetLien() const { return tLitOctets<int64_t>(m_pEntete + m_nTailleEntete); }
void CRecordKQ::SetLien(int64_t llSuivant) { EcritOctets(m_pEntete + m_nTailleEntete, llSuivant); }

void CRecordKQ::CopieEnteteEtLien(const CRecordKQ& clAutre) {
  std::memcpy(m_pEntete, clAutre.m_pEntete, kTailleEnteteEnregistrement);
  if (clAutre.vbSupprime()) SetLien(clAutre.llGetLien());
}

CRecordKQ* CRecordKQ::vpDuplique(uint32_t nOptions) const {
  auto* p = new CRecordKQ(m_nTailleDonnees, m_nNbNullables, m_nNbValeursCalculees, m_nNbBoites);
  try {
    if ((nOptions & 2) != 0) {
      p->m_llNumero = m_llNumero;
      p->m_llPosition = m_llPosition;
    }
    p->m_pclFichier = m_pclFichier;
    p->m_pclBufferIO = m_pclBufferIO;
    std::memcpy(p->m_pEntete, m_pEntete, m_nTailleEntete);
    if ((nOptions & 4) != 0) std::memcpy(p->m_pEntete + m_nTailleEntete, m_pEntete + m_nTailleEntete, m_nTailleDonnees);
    if ((nOptions & (1 | 8)) != 0) p->CopieValeursRubriques(*this, nOptions);
  } catch (...) {
    delete p;
    throw;
  }
  return p;
}

void CRecordKQ::vCopieDepuis(const CRecordKQ& clAutre, uint32_t nOptions) {
  if (clAutre.m_nTailleDonnees != m_nTailleDonnees || clAutre.m_nTailleEntete != m_nTailleEntete)
    vLeveErreurKQ(22, 1, 72133);
  std::memcpy(m_pEntete, clAutre.m_pEntete, m_nTailleEntete);
  if ((nOptions & 4) != 0) std::memcpy(m_pEntete + m_nTailleEntete, clAutre.m_pEntete + m_nTailleEntete, m_nTailleDonnees);
  if ((nOptions & (1 | 8)) != 0) CopieValeursRubriques(clAutre, nOptions);
  if ((nOptions & 2) != 0) {
    m_llPosition = clAutre.m_llPosition;
    m_llNumero = clAutre.m_llNumero;
  }
  vInvalideValeursCalculees();
  vInvalideBoites();
}

CRecordKQBorrow::CRecordKQBorrow(uint32_t nTailleDonnees, uint32_t nNbNullables) {
  m_nTailleDonnees = std::max(nTailleDonnees, kTailleDonneesMin);
  m_nNbNullables = nNbNullables;
  m_nTailleEntete = kTailleEnteteEnregistrement + (nNbNullables + 7) / 8;
}
