// The call object of the stand-in: a stub stores its result through slot 133;
// its method asks the frame for arguments and holders through 134 to 137
// (vm/frame.cpp).
#include "vm/typed_results.h"
#include "vm/zvvm.h"

#include "vm/frame.h"
#include "vm/langage.h"

namespace zvvm {
namespace {

// Result codes of the wide and 8-bit counted strings, of a byte buffer and of
// an object.
constexpr uint32_t kTypeCodeChaineW = 130;
constexpr uint32_t kTypeCodeChaineA = 19;
constexpr uint32_t kCodeTampon = 28;
constexpr uint32_t kCodeObjet = 111;
// Pointer results: an array, a memo, a result of kind 0x8b; and the
// system integer.
constexpr uint32_t kCodeTableau = 112;
constexpr uint32_t kCodeMemo = 30;
constexpr uint32_t kCodePointeur8b = 139;
constexpr uint32_t kCodeEntierSysteme = 14;

// Wide strings carry their byte length in the last word of their header.
std::wstring sTexteCompte(const wchar_t* psz) {
  if (psz == nullptr) return {};
  int32_t nOctets;
  __builtin_memcpy(&nOctets, reinterpret_cast<const char*>(psz) - sizeof(int32_t), sizeof nOctets);
  return std::wstring(psz, static_cast<size_t>(nOctets) / sizeof(wchar_t));
}

// 8-bit strings and byte buffers likewise.
std::string sOctetsComptes(const char* psz) {
  if (psz == nullptr) return {};
  int32_t nOctets;
  __builtin_memcpy(&nOctets, psz - sizeof(int32_t), sizeof nOctets);
  return std::string(psz, static_cast<size_t>(nOctets));
}

}  // namespace

void LitResultat(stRESULTAT& st, const void* pValeur, uint32_t nTypeCode) {
  st.bPresent = true;
  st.nTypeCode = nTypeCode;
  switch (nTypeCode & 0xFF) {
    case 1: case 8: st.nEntier = *static_cast<const int32_t*>(pValeur); break;
    case 9: case 26: case 27: st.nEntier = *static_cast<const int64_t*>(pValeur); break;
    case 31: LitValeurTypee(st, pValeur); break;
    case 12: st.rReel = *static_cast<const double*>(pValeur); break;
    case kTypeCodeChaine:
    case kTypeCodeChaineW: st.sTexte = sTexteCompte(*static_cast<const wchar_t* const*>(pValeur)); break;
    case kTypeCodeChaineA:
    case kCodeTampon: st.sOctets = sOctetsComptes(*static_cast<const char* const*>(pValeur)); break;
    case kCodeObjet:
    case kCodeTableau:
    case kCodeMemo:
    case kCodePointeur8b: st.pObjet = *static_cast<void* const*>(pValeur); break;
    case kCodeEntierSysteme: st.nEntier = *static_cast<const int64_t*>(pValeur); break;
    default: break;
  }
}

namespace {

void StockeResultat(stAPPELVM* pclAppel, int32_t* pnResultat, const void* pValeur, uint32_t nTypeCode) {
  LitResultat(CAppel::De(pclAppel).stResultat, pValeur, nTypeCode);
  *pnResultat = 1;
}

const stTABLECADREVM kTableAppel = [] {
  stTABLECADREVM st{};
  st.pfnStockeResultat = &StockeResultat;
  st.pfnArgumentValeur = &bArgumentValeurCadre;
  st.pfnArgumentNul = &bArgumentNulCadre;
  st.pfnArgumentPorteur = &bArgumentPorteurCadre;
  st.pfnPorteurResultat = &pclPorteurResultatCadre;
  return st;
}();

void Appelle(const std::function<void(stCONTEXTEAPPEL*)>& fn, stRESULTAT& st,
             const std::vector<stARGUMENTCADRE>* pArguments) {
  CAppel appel{{reinterpret_cast<const stTABLEAPPELVM*>(&kTableAppel)}, {}, pArguments, {}};
  stCONTEXTEAPPEL stContexte{};
  stContexte.pclAppel = &appel.stAppel;
  // The argument-count word: the arguments the program passed.
  stContexte.nResultat = pArguments != nullptr ? static_cast<int32_t>(pArguments->size()) : 0;
  fn(&stContexte);
  st = std::move(appel.stResultat);
}

}  // namespace

void StubVersResultat(const std::function<void(stCONTEXTEAPPEL*)>& fn, stRESULTAT& st) { Appelle(fn, st, nullptr); }

stRESULTAT stAppelleStubCadre(pfnSTUB pfnStub, void* pclComposante, void** ppArguments,
                              const std::vector<stARGUMENTCADRE>& arguments) {
  stRESULTAT st;
  Appelle([&](stCONTEXTEAPPEL* pstContexte) {
    pfnStub(pstContexte, static_cast<CYJLibrary*>(pclComposante), ppArguments);
  }, st, &arguments);
  return st;
}

stRESULTAT stAppelleStub(pfnSTUB pfnStub, void* pclComposante, void** ppArguments) {
  stRESULTAT st;
  StubVersResultat([&](stCONTEXTEAPPEL* pstContexte) {
    pfnStub(pstContexte, static_cast<CYJLibrary*>(pclComposante), ppArguments);
  }, st);
  return st;
}

}  // namespace zvvm
