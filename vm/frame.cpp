#include "vm/frame.h"

#include <atomic>

#include "base/value/any.h"

namespace zvvm {
namespace {

std::atomic<int32_t> g_nPorteursVivants{0};

// An argument given as a reference-counted copy of its value.
class CPorteurValeur final : public IPorteurValeurVM {
 public:
  explicit CPorteurValeur(const CAny& clValeur) : m_clValeur(clValeur) { ++g_nPorteursVivants; }
  void vAjouteReference() override { ++m_nReferences; }
  void vLibere() override {
    if (--m_nReferences == 0) delete this;
  }
  CAny* vpGetValeur() override { return &m_clValeur; }
  virtual ~CPorteurValeur() { --g_nPorteursVivants; }

 private:
  std::atomic<int32_t> m_nReferences{1};
  CAny m_clValeur;
};

// The argument numbered from 1, when the call has it: within the count the
// program passed (the word's low 16 bits) and among those the frame holds.
const stARGUMENTCADRE* pArgument(stAPPELVM* pclAppel, int32_t nArgument, int32_t nMotArguments) {
  const CAppel& appel = CAppel::De(pclAppel);
  const int32_t nPasses = nMotArguments & 0xFFFF;
  if (appel.pArguments == nullptr || nArgument < 1 || nArgument > nPasses ||
      nArgument > static_cast<int32_t>(appel.pArguments->size())) {
    return nullptr;
  }
  return &(*appel.pArguments)[static_cast<size_t>(nArgument - 1)];
}

}  // namespace

bool bArgumentValeurCadre(stAPPELVM* pclAppel, int32_t nArgument, int32_t nMotArguments, CAny* pclValeur,
                          CXError*) {
  const stARGUMENTCADRE* p = pArgument(pclAppel, nArgument, nMotArguments);
  if (p == nullptr || p->pclValeur == nullptr || pclValeur == nullptr) return false;
  *pclValeur = *p->pclValeur;
  return true;
}

bool bArgumentNulCadre(stAPPELVM* pclAppel, int32_t nArgument, int32_t nMotArguments) {
  const stARGUMENTCADRE* p = pArgument(pclAppel, nArgument, nMotArguments);
  return p != nullptr && p->bNul;
}

bool bArgumentPorteurCadre(stAPPELVM* pclAppel, int32_t nArgument, int32_t nMotArguments,
                           IPorteurValeurVM** ppclPorteur, CXError*) {
  const stARGUMENTCADRE* p = pArgument(pclAppel, nArgument, nMotArguments);
  if (p == nullptr || p->pclValeur == nullptr || ppclPorteur == nullptr) return false;
  *ppclPorteur = new CPorteurValeur(*p->pclValeur);
  return true;
}

IPorteurResultatVM* pclPorteurResultatCadre(stAPPELVM* pclAppel, int32_t, int32_t nNbValeurs) {
  if (nNbValeurs < 0) return nullptr;
  CAppel& appel = CAppel::De(pclAppel);
  appel.pclPorteur = std::make_unique<CPorteurResultat>(appel.stResultat, nNbValeurs);
  return appel.pclPorteur.get();
}

bool CPorteurResultat::vbStocke(int32_t nPosition, const void* pValeur, uint32_t nTypeCode) {
  if (nPosition < 0 || nPosition >= static_cast<int32_t>(m_st.multiples.size())) return false;
  LitResultat(m_st.multiples[static_cast<size_t>(nPosition)], pValeur, nTypeCode);
  return true;
}

int32_t nNbPorteursValeurVivants() { return g_nPorteursVivants; }

}  // namespace zvvm
