#include "engine/binding/kq_stubs.h"

#include "base/component/component_library.h"
#include "base/value/any.h"

namespace {

constexpr uint32_t kTypeBooleen = 1;
constexpr uint32_t kTypeEntier = 8;
constexpr uint32_t kTypeEntier64 = 9;
constexpr uint32_t kTypeReel = 0x0c;
constexpr uint32_t kTypeEntierSysteme = 0x0e;
constexpr uint32_t kTypeTampon = 0x13;
constexpr uint32_t kTypeBinaire = 0x1c;
constexpr uint32_t kTypeMemo = 0x1e;
constexpr uint32_t kTypeValeur = 0x1f;
constexpr uint32_t kTypeObjet = 0x6f;
constexpr uint32_t kTypeTableau = 0x70;
constexpr uint32_t kTypeChaine = 0x79;
constexpr uint32_t kTypeNom = 0x82;

// A pointer result is pushed as the address of a local holding it.
void PoussePointeur(stCONTEXTEAPPEL* pstContexte, const void* p, uint32_t nTypeCode) {
  StockeResultat(pstContexte, &p, nTypeCode);
}

}  // namespace

void PousseBooleen(stCONTEXTEAPPEL* pstContexte, bool b) {
  const int32_t n = b ? 1 : 0;
  StockeResultat(pstContexte, &n, kTypeBooleen);
}

void PousseEntier(stCONTEXTEAPPEL* pstContexte, int32_t n) { StockeResultat(pstContexte, &n, kTypeEntier); }

void PousseEntier64(stCONTEXTEAPPEL* pstContexte, int64_t n) { StockeResultat(pstContexte, &n, kTypeEntier64); }

void PousseRien(stCONTEXTEAPPEL*, bool) {}

void PousseEntierSysteme(stCONTEXTEAPPEL* pstContexte, int64_t n) {
  StockeResultat(pstContexte, &n, kTypeEntierSysteme);
}

void PousseReel(stCONTEXTEAPPEL* pstContexte, double r) { StockeResultat(pstContexte, &r, kTypeReel); }

void PousseValeurVide(stCONTEXTEAPPEL* pstContexte, bool) {
  CAny clValeur;
  StockeResultat(pstContexte, &clValeur.Noyau(), kTypeValeur);
}

void PousseChaine(stCONTEXTEAPPEL* pstContexte, bool) { PoussePointeur(pstContexte, nullptr, kTypeChaine); }
void PousseNom(stCONTEXTEAPPEL* pstContexte, bool) { PoussePointeur(pstContexte, nullptr, kTypeNom); }
void PousseTampon(stCONTEXTEAPPEL* pstContexte, bool) { PoussePointeur(pstContexte, nullptr, kTypeTampon); }
void PousseBinaire(stCONTEXTEAPPEL* pstContexte, bool) { PoussePointeur(pstContexte, nullptr, kTypeBinaire); }
void PousseMemo(stCONTEXTEAPPEL* pstContexte, bool) { PoussePointeur(pstContexte, nullptr, kTypeMemo); }
void PousseObjet(stCONTEXTEAPPEL* pstContexte, bool) { PoussePointeur(pstContexte, nullptr, kTypeObjet); }
void PousseTableau(stCONTEXTEAPPEL* pstContexte, bool) { PoussePointeur(pstContexte, nullptr, kTypeTableau); }
