#include "vm/typed_results.h"

#include <cstring>

#include "vm/services.h"

extern "C" int32_t nConversionDepassementExt(const void* pSource, int32_t nTypeSource, void* pDestination,
                                             uint16_t nTypeDestination, int32_t, const void*);
extern "C" void FinConversion(void* pValeur, uint16_t nType);

namespace zvvm {
namespace {

constexpr size_t kDecalageType = 12;
constexpr size_t kDecalageZone = 16;
constexpr uint16_t kTypeChaine = 16;

}  // namespace

void LitValeurTypee(stRESULTAT& st, const void* pValeur) {
  const auto* p = static_cast<const unsigned char*>(pValeur);
  uint16_t nType;
  std::memcpy(&nType, p + kDecalageType, sizeof nType);
  st.nTypeValeur = static_cast<uint16_t>(nType & 0xFF);
  const unsigned char* pZone = p + kDecalageZone;
  switch (st.nTypeValeur) {
    case 8: {
      int32_t n;
      std::memcpy(&n, pZone, sizeof n);
      st.nEntier = n;
      break;
    }
    case 9: std::memcpy(&st.nEntier, pZone, sizeof st.nEntier); break;
    case 12: std::memcpy(&st.rReel, pZone, sizeof st.rReel); break;
    case 19:
    case 28: {
      // 8-bit strings and buffers: their bytes as they are.
      const char* pOctets;
      std::memcpy(&pOctets, pZone, sizeof pOctets);
      if (pOctets != nullptr) st.sOctets.assign(pOctets, nOctetsChaine(pOctets));
      break;
    }
    case 111: {
      // A language object: the caller gets its own reference, the value
      // that held it being the callee's.
      void* pObjet;
      std::memcpy(&pObjet, pZone, sizeof pObjet);
      if (pObjet != nullptr) static_cast<IZVInterface*>(pObjet)->vnAddRef();
      st.pObjet = pObjet;
      return;
    }
    default: break;
  }
  alignas(8) unsigned char abTexte[40] = {};
  if (nConversionDepassementExt(pZone, st.nTypeValeur, abTexte, kTypeChaine, 0, nullptr) != 0) return;
  const wchar_t* psz;
  std::memcpy(&psz, abTexte, sizeof psz);
  if (psz != nullptr) st.sTexte.assign(psz, nOctetsChaine(psz) / sizeof(wchar_t));
  FinConversion(abTexte, kTypeChaine);
}

}  // namespace zvvm
