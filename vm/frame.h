// The stand-in's call object with its frame: the result it collects, the
// arguments a test or the host gave the call (as language values, with their
// null marks) and the holder of a multiple result; and the frame operations
// of the call object's table.
#pragma once

#include <memory>
#include <vector>

#include "base/component/vm_frame.h"
#include "vm/zvvm.h"

namespace zvvm {

class CPorteurResultat;

struct CAppel {
  stAPPELVM stAppel;  // first member: the stub sees the call object's table
  stRESULTAT stResultat;
  const std::vector<stARGUMENTCADRE>* pArguments;  // null: a call without frame arguments
  std::unique_ptr<CPorteurResultat> pclPorteur;

  static CAppel& De(stAPPELVM* pclAppel) { return *reinterpret_cast<CAppel*>(pclAppel); }
};

// Fills st from a result stored with its type code.
void LitResultat(stRESULTAT& st, const void* pValeur, uint32_t nTypeCode);

bool bArgumentValeurCadre(stAPPELVM* pclAppel, int32_t nArgument, int32_t nMotArguments, CAny* pclValeur,
                          CXError* pclErreur);
bool bArgumentNulCadre(stAPPELVM* pclAppel, int32_t nArgument, int32_t nMotArguments);
bool bArgumentPorteurCadre(stAPPELVM* pclAppel, int32_t nArgument, int32_t nMotArguments,
                           IPorteurValeurVM** ppclPorteur, CXError* pclErreur);
IPorteurResultatVM* pclPorteurResultatCadre(stAPPELVM* pclAppel, int32_t nMotArguments, int32_t nNbValeurs);

class CPorteurResultat final : public IPorteurResultatVM {
 public:
  CPorteurResultat(stRESULTAT& st, int32_t nNbValeurs) : m_st(st) { m_st.multiples.resize(nNbValeurs); }
  bool vbStocke(int32_t nPosition, const void* pValeur, uint32_t nTypeCode) override;
  virtual ~CPorteurResultat() = default;

 private:
  stRESULTAT& m_st;
};

}  // namespace zvvm
