#include "base/component/yj_library.h"

#include <pthread.h>

#include "base/component/vm_interfaces.h"

namespace {

uint64_t nThreadCourant() { return static_cast<uint64_t>(pthread_self()); }

// Installs a host context for the duration of a run and restores the previous
// one on every way out, exceptions included.
class CContexteInstalle {
 public:
  CContexteInstalle(stCONTEXTEEXECUTION*& pstPlace, stCONTEXTEEXECUTION* pstNouveau)
      : m_pstPlace(pstPlace), m_pstAncien(pstPlace) {
    pstPlace = pstNouveau;
  }
  ~CContexteInstalle() { m_pstPlace = m_pstAncien; }
  CContexteInstalle(const CContexteInstalle&) = delete;
  CContexteInstalle& operator=(const CContexteInstalle&) = delete;

 private:
  stCONTEXTEEXECUTION*& m_pstPlace;
  stCONTEXTEEXECUTION* m_pstAncien;
};

}  // namespace

CYJLibrary::CYJLibrary(const stINFOMODULE* pstModule)
    : m_pclErreur(new CXError(pstModule)), m_nExtension(nThreadCourant()) {
  m_pclErreur->nAddRef();
  // The module's name and version are readable before any error is set.
  m_pclErreur->SetInfoModule(pstModule, false);
}

CYJLibrary::~CYJLibrary() {
  m_pclErreur->vnRelease();
  m_pclErreur = nullptr;
}

int32_t CYJLibrary::vnDetruit() {
  delete this;
  return 0;
}

bool CYJLibrary::vbSetExtension(int32_t nRequete, void* p) {
  if (nRequete != 1) return false;
  m_nExtension = reinterpret_cast<uint64_t>(p);
  return true;
}

stCONTEXTEEXECUTION* CYJLibrary::vpSetContexte(stCONTEXTEEXECUTION* pstContexte) {
  m_nThreadAppelant = nThreadCourant();
  stCONTEXTEEXECUTION* pstAncien = m_pstContexte;
  m_pstContexte = pstContexte;
  return pstAncien;
}

void* CYJLibrary::vpExecuteDansContexte(stCONTEXTEEXECUTION* pstContexte) {
  m_nThreadAppelant = nThreadCourant();
  CContexteInstalle installe(m_pstContexte, pstContexte);
  return vpExecute(pstContexte->nValeur1);
}

bool CYJLibrary::vbExecuteDansContexte(stCONTEXTEEXECUTION* pstContexte) {
  m_nThreadAppelant = nThreadCourant();
  {
    CContexteInstalle installe(m_pstContexte, pstContexte);
    vExecuteSansResultat(pstContexte->nValeur1, pstContexte->nValeur2);
  }
  return !m_pclErreur->bEstErreur();
}

int32_t CYJLibrary::nSetErreur(const stINFOMODULE* pstModule, uint32_t nErreur, ...) {
  va_list args;
  va_start(args, nErreur);
  m_pclErreur->nSetErreurV(pstModule, nErreur, args);
  va_end(args);
  return 0;
}
