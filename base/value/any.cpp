#include "base/value/any.h"

#include <cstddef>

#include "base/component/vm_value_interfaces.h"
#include "base/value/any_kernel.h"

const stTABLEINTERN kstTableBase = kstTableDe<CNoyauBase>;

int32_t CNoyauBase::vnCopieVers(CAny_Intern& k, CAny& clCible) {
  CAny_Intern& kCible = clCible.Noyau();
  kCible.SetType(static_cast<uint16_t>(kCible.nGetType() | (k.nGetType() & kDrapeauxNull)));
  return 0;
}

namespace {

// One table for the empty value, the one a destroyed kernel is left with.
constexpr stCLASSENOYAU kstClasseBase = {&kstTableBase, &CNoyauBase::Initialise, &CNoyauBase::nSetDepuisBrute};

}  // namespace

stCHOIXCLASSE stChoisitClasse(uint16_t nType) {
  const auto nCode = static_cast<uint8_t>(nType & kMasqueCodeType);
  if (nCode == 15) return {pstClasseNombre(9), 9};
  const stCLASSENOYAU* pst = nullptr;
  switch (nCode) {
    case 1: case 2: case 3: case 4: case 5: case 6: case 7: case 8: case 9: case 10: case 11: case 12: case 14:
      pst = pstClasseNombre(nCode);
      break;
    case 16: case 17: case 18: case 19: case 81: case 110: case 148: case 149:
      pst = pstClasseTexte(nCode);
      break;
    case 24: case 25: case 128: case 129:
      pst = pstClasseDate(nCode);
      break;
    case 26: case 27: case 28: case 29: case 150: case 151: case 154: case 155:
      pst = pstClasseBloc(nCode);
      break;
    default:
      pst = pstClasseReference(nCode);
      break;
  }
  if (pst == nullptr) return {&kstClasseBase, 0};
  return {pst, nCode};
}

CAny::CAny() : m_nReserve(0) {
  static_assert(offsetof(CAny, m_clNoyau) == 4);
  m_clNoyau.SetTable(&kstTableBase);
}

CAny::CAny(const CAny& clSource) : CAny() { Copie(clSource); }

CAny& CAny::operator=(const CAny& clSource) {
  if (&clSource != this) Copie(clSource);
  return *this;
}

void CAny::Copie(const CAny& clSource) {
  if (&clSource == this) return;
  m_clNoyau.Detruit();
  m_clNoyau.SetTable(&kstTableBase);
  m_clNoyau.SetType(0);
  ChangeType(clSource.nGetCode());
  // The source's kernel may belong to another module: its copy runs through
  // its own table, which reads the source and writes only this value.
  const_cast<CAny_Intern&>(clSource.m_clNoyau).vnCopieVers(*this);
}

void CAny::ChangeType(uint16_t nType, bool bSansInitialisation) {
  if (m_clNoyau.nGetType() == nType) return;
  m_clNoyau.Detruit();
  m_clNoyau.SetTable(&kstTableBase);
  m_clNoyau.SetType(0);
  const stCHOIXCLASSE st = stChoisitClasse(nType);
  // The table goes in only once the payload is made: a registry that throws
  // leaves the empty value.
  if (!bSansInitialisation) st.pstClasse->Initialise(m_clNoyau);
  m_clNoyau.SetTable(st.pstClasse->pstTable);
  m_clNoyau.SetType(st.nCode);
}

void CAny::PrendNoyau(CAny& clSource) {
  m_clNoyau.Detruit();
  std::memcpy(static_cast<void*>(&m_clNoyau), &clSource.m_clNoyau, sizeof m_clNoyau);
  clSource.m_clNoyau.SetTable(&kstTableBase);
  clSource.m_clNoyau.SetType(0);
}

int32_t CAny::nGetEntierDirect(int32_t& n) const {
  switch (nGetType()) {
    case 1: case 8: n = m_clNoyau.tLit<int32_t>(); return 0;
    case 2: n = m_clNoyau.tLit<uint8_t>(); return 0;
    case 3: n = m_clNoyau.tLit<uint16_t>(); return 0;
    case 6: n = m_clNoyau.tLit<int8_t>(); return 0;
    case 7: n = m_clNoyau.tLit<int16_t>(); return 0;
    default: n = 0; return kCodeNonDisponible;
  }
}

int32_t CAny::nGetReelDirect(double& r) const {
  switch (nGetType()) {
    case 12: r = m_clNoyau.tLit<double>(); return 0;
    case 11: r = m_clNoyau.tLit<float>(); return 0;
    default: r = 0.0; return kCodeNonDisponible;
  }
}

uint32_t CAny::nCalculeHachage() {
  constexpr size_t kTailleHachee = 261;
  const void* pDonnees = nullptr;
  size_t nTaille = 0;
  if (nGetCode() == 13) {
    IDecimalVM* pDecimal = nullptr;
    if (m_clNoyau.vnGetValeur(&pDecimal) <= 99 && pDecimal != nullptr) {
      pDonnees = pDecimal->pGetDonnees();
      const int32_t n = pDecimal->nGetTailleDonnees();
      nTaille = n > 0 ? static_cast<size_t>(n) : 0;
    }
  } else if (m_clNoyau.vnGetAdresseDonnee(pDonnees) > 99 || m_clNoyau.vnGetTailleDonneeSansZero(nTaille) > 99) {
    nTaille = 0;
  }
  if (pDonnees == nullptr) nTaille = 0;
  if (nTaille > kTailleHachee) nTaille = kTailleHachee;
  const uint32_t nCode = nGetCode();
  if (nTaille == 0) return nCode;
  uint32_t h = 5381;
  const auto* p = static_cast<const unsigned char*>(pDonnees);
  for (size_t i = 0; i < nTaille; ++i) h = h * 33 + p[i];
  return h + nCode * 33;
}
