// The call object's operations beyond storing a result: what a component's
// method asks of the running call's frame. The frame's argument-count word
// (the call context's word at byte 20; its low 16 bits are the number of
// arguments the program passed) goes with every request. Arguments are
// numbered from 1 over the whole call.
#pragma once

#include <cstdint>

#include "base/component/vm_interfaces.h"

class CAny;
class CXError;

// One argument of the call as a reference-counted language value: the
// component takes it with one reference and releases it once done.
class IPorteurValeurVM {
 public:
  virtual void vAjouteReference() = 0;  // 1
  virtual void vLibere() = 0;           // 2
  virtual CAny* vpGetValeur() = 0;      // 3

 protected:
  ~IPorteurValeurVM() = default;
};

// The holder of a call's multiple result: the method stores the values one by
// one, each with its type code, at positions from 0; false for a position
// beyond the number of values the holder was made for.
class IPorteurResultatVM {
 public:
  virtual bool vbStocke(int32_t nPosition, const void* pValeur, uint32_t nTypeCode) = 0;  // 1

 protected:
  ~IPorteurResultatVM() = default;
};

using pfnARGUMENTVALEUR = bool (*)(stAPPELVM* pclAppel, int32_t nArgument, int32_t nMotArguments, CAny* pclValeur,
                                   CXError* pclErreur);
using pfnARGUMENTNUL = bool (*)(stAPPELVM* pclAppel, int32_t nArgument, int32_t nMotArguments);
using pfnARGUMENTPORTEUR = bool (*)(stAPPELVM* pclAppel, int32_t nArgument, int32_t nMotArguments,
                                    IPorteurValeurVM** ppclPorteur, CXError* pclErreur);
using pfnPORTEURRESULTAT = IPorteurResultatVM* (*)(stAPPELVM* pclAppel, int32_t nMotArguments, int32_t nNbValeurs);

// The call object's table with every operation a component uses: slot 133
// stores the result (as in stTABLEAPPELVM), 134 to 137 follow.
struct stTABLECADREVM {
  void* apReserve[kSlotStockeResultat - 1];
  pfnSTOCKERESULTAT pfnStockeResultat;  // 133
  pfnARGUMENTVALEUR pfnArgumentValeur;  // 134: false on failure, the reason in the error object
  pfnARGUMENTNUL pfnArgumentNul;        // 135: the program passed the null value
  pfnARGUMENTPORTEUR pfnArgumentPorteur;  // 136
  pfnPORTEURRESULTAT pfnPorteurResultat;  // 137: null when none can be made
};
static_assert(offsetof(stTABLECADREVM, pfnStockeResultat) == offsetof(stTABLEAPPELVM, pfn));
static_assert(offsetof(stTABLECADREVM, pfnPorteurResultat) == 136 * sizeof(void*));

// The component's side: each request of the running call.
bool bArgumentValeur(stCONTEXTEAPPEL* pstContexte, int32_t nArgument, CAny& clValeur, CXError* pclErreur);
bool bArgumentNul(stCONTEXTEAPPEL* pstContexte, int32_t nArgument);
IPorteurValeurVM* pclArgumentPorteur(stCONTEXTEAPPEL* pstContexte, int32_t nArgument, CXError* pclErreur);
IPorteurResultatVM* pclPorteurResultat(stCONTEXTEAPPEL* pstContexte, int32_t nNbValeurs);
