// Kernels of the values that hold objects: one reference to a counted
// object or interface, or the virtual machine's decimals and type-160
// objects, made and freed through its type registry.
#include "base/value/any_references.h"

#include "base/component/execution.h"
#include "base/component/vm_value_interfaces.h"
#include "base/object/zv_unknown.h"
#include "base/value/any_kernel.h"

namespace {

struct stCOMPTAGEZV {
  static void AjouteRef(void* p) { static_cast<CZVUnknown*>(p)->nAddRef(); }
  static void Libere(void* p) { static_cast<CZVUnknown*>(p)->vnRelease(); }
};

struct stCOMPTAGEINTERFACE {
  static void AjouteRef(void* p) { static_cast<IZVInterface*>(p)->vnAddRef(); }
  static void Libere(void* p) { static_cast<IZVInterface*>(p)->vnRelease(); }
};

struct stCOMPTAGETABLEAU {
  static void AjouteRef(void* p) { static_cast<ITableauValeurs*>(p)->AddRef(); }
  static void Libere(void* p) { static_cast<ITableauValeurs*>(p)->Release(); }
};

// One reference to an object, counted by Comptage. bObjet: the kernels of
// language objects, arrays and values in error, whose copies carry no null
// flag.
template <class K, class Comptage, bool bObjet>
struct CNoyauReference : CNoyauSansTexte<K> {
  static constexpr bool kbDonneeParPointeur = true;
  static constexpr bool kbCopieDrapeaux = !bObjet;
  static void* pObjet(const CAny_Intern& k) { return k.tLit<void*>(); }

  static void Initialise(CAny_Intern& k) { k.Ecrit<void*>(nullptr); }
  static void Detruit(CAny_Intern& k) {
    if (void* p = pObjet(k)) Comptage::Libere(p);
  }
  static void vSetDonnee(CAny_Intern& k, const void* pSource) {
    void* pNouveau = const_cast<void*>(pSource);
    void* pAncien = pObjet(k);
    if (pNouveau == pAncien) return;
    if (pNouveau != nullptr) Comptage::AjouteRef(pNouveau);
    k.Ecrit(pNouveau);
    if (pAncien != nullptr) Comptage::Libere(pAncien);
  }
  static int32_t vnGetValeur(CAny_Intern& k, void* p) {
    void* pCopie = pObjet(k);
    std::memcpy(p, &pCopie, sizeof pCopie);
    return 0;
  }
  static int32_t vnCopieDonnee(CAny_Intern& k, void* p) { return vnGetValeur(k, p); }
  static int32_t vnCopieDonneeSansZero(CAny_Intern& k, void* p) { return vnGetValeur(k, p); }
  static int32_t vnGetAdresseDonnee(CAny_Intern& k, const void*& p) {
    p = k.pGetZone();
    return 0;
  }
  static int32_t vnGetTailleValeur(CAny_Intern&, size_t& n) {
    n = sizeof(void*);
    return 0;
  }
  static int32_t vnGetTailleDonnee(CAny_Intern& k, size_t& n) { return vnGetTailleValeur(k, n); }
  static int32_t vnGetTailleDonneeSansZero(CAny_Intern& k, size_t& n) { return vnGetTailleValeur(k, n); }
};

IRegistreTypesVM* pRegistre() { return stGetServicesVM().pclRegistreTypes; }

}  // namespace

class CAny_YJMEMOIMG final : public CNoyauReference<CAny_YJMEMOIMG, stCOMPTAGEZV, false> {};
class CAny_YJCONVOYEUR final : public CNoyauReference<CAny_YJCONVOYEUR, stCOMPTAGEZV, false> {};
class CAny_YJPOLICE final : public CNoyauReference<CAny_YJPOLICE, stCOMPTAGEZV, false> {};
class CAny_YJTABVALANY final : public CNoyauReference<CAny_YJTABVALANY, stCOMPTAGETABLEAU, true> {};
class CAny_YJDINO final : public CNoyauReference<CAny_YJDINO, stCOMPTAGEINTERFACE, true> {};
class CAny_YJINTERFACE final : public CNoyauReference<CAny_YJINTERFACE, stCOMPTAGEINTERFACE, true> {};
class CAny_YJOBJET_ANY final : public CNoyauReference<CAny_YJOBJET_ANY, stCOMPTAGEINTERFACE, true> {};
class CAny_YJVALEUR_EN_ERREUR final : public CNoyauReference<CAny_YJVALEUR_EN_ERREUR, stCOMPTAGEZV, true> {};

// One class for six codes: a copy gives its target this value's whole type
// word, so the target keeps the code.
class CAny_YJOBJET_BASE final : public CNoyauReference<CAny_YJOBJET_BASE, stCOMPTAGEINTERFACE, true> {
 public:
  static uint16_t nTypeCopie(CAny_Intern& k) { return k.nGetType(); }
};

class CAny_YJDECIMAL final : public CNoyauSansTexte<CAny_YJDECIMAL> {
 public:
  static constexpr bool kbDonneeParPointeur = true;
  static IDecimalVM* pDecimal(const CAny_Intern& k) { return k.tLit<IDecimalVM*>(); }

  static void Initialise(CAny_Intern& k) {
    IRegistreTypesVM* pcl = pRegistre();
    k.Ecrit(pcl != nullptr ? pcl->pCreeDecimal(0) : nullptr);
  }
  static void Detruit(CAny_Intern& k) {
    IRegistreTypesVM* pcl = pRegistre();
    if (IDecimalVM* p = pDecimal(k); p != nullptr && pcl != nullptr) pcl->LibereDecimal(p);
  }
  static void vSetDonnee(CAny_Intern& k, const void* pSource) {
    auto* pAutre = static_cast<IDecimalVM*>(const_cast<void*>(pSource));
    IDecimalVM* p = pDecimal(k);
    if (p != nullptr && pAutre != nullptr && p != pAutre) p->CopieDepuis(pAutre);
  }
  static void vSetDonneeTaille(CAny_Intern& k, const void* pForme, size_t) {
    if (IDecimalVM* p = pDecimal(k); p != nullptr && pForme != nullptr) p->LitForme(pForme);
  }
  static int32_t vnGetValeur(CAny_Intern& k, void* p) {
    IDecimalVM* pCopie = pDecimal(k);
    std::memcpy(p, &pCopie, sizeof pCopie);
    return 0;
  }
  static int32_t vnCopieDonnee(CAny_Intern& k, void* pForme) {
    IDecimalVM* p = pDecimal(k);
    if (p == nullptr) return kCodeSansMemoire;
    p->EcritForme(pForme);
    return 0;
  }
  static int32_t vnGetAdresseDonnee(CAny_Intern&, const void*& p) {
    p = nullptr;
    return kCodeNonDisponible;
  }
  static int32_t vnGetTailleValeur(CAny_Intern&, size_t& n) {
    n = sizeof(void*);
    return 0;
  }
  static int32_t vnGetTailleDonnee(CAny_Intern&, size_t& n) {
    n = kTailleFormeDecimal;
    return 0;
  }
  static bool vbPositif(CAny_Intern& k) {
    IDecimalVM* p = pDecimal(k);
    return p == nullptr || p->bEstNegatif() == 0;
  }
};

class CAny_YJOBJET_MDPS final : public CNoyauSansTexte<CAny_YJOBJET_MDPS> {
 public:
  static constexpr bool kbDonneeParPointeur = true;
  static IObjetMDPS* pObjet(const CAny_Intern& k) { return k.tLit<IObjetMDPS*>(); }

  static void Initialise(CAny_Intern& k) {
    IRegistreTypesVM* pcl = pRegistre();
    k.Ecrit(pcl != nullptr ? pcl->pCreeObjetMDPS() : nullptr);
  }
  static void Detruit(CAny_Intern& k) {
    if (IObjetMDPS* p = pObjet(k)) p->vnRelease();
  }
  static void vSetDonnee(CAny_Intern& k, const void* pSource) {
    auto* pAutre = static_cast<IObjetMDPS*>(const_cast<void*>(pSource));
    IObjetMDPS* p = pObjet(k);
    if (p != nullptr && pAutre != nullptr && p != pAutre) p->CopieDepuis(pAutre);
  }
  // The caller receives a reference of its own.
  static int32_t vnGetValeur(CAny_Intern& k, void* pValeur) {
    IObjetMDPS* p = pObjet(k);
    if (p != nullptr) p->vnAddRef();
    std::memcpy(pValeur, &p, sizeof p);
    return 0;
  }
  static int32_t vnGetTailleValeur(CAny_Intern&, size_t& n) {
    n = sizeof(void*);
    return 0;
  }
  static int32_t vnGetTailleDonnee(CAny_Intern&, size_t& n) {
    n = 0;
    return kCodeNonDisponible;
  }
  static int32_t vnGetAdresseDonnee(CAny_Intern&, const void*& p) {
    p = nullptr;
    return kCodeNonDisponible;
  }
  static int32_t vnCopieDonnee(CAny_Intern&, void*) { return kCodeNonDisponible; }
};

const stCLASSENOYAU* pstClasseReference(uint8_t nCode) {
  switch (nCode) {
    case 13: return &kstClasseDe<CAny_YJDECIMAL>;
    case 30: return &kstClasseDe<CAny_YJMEMOIMG>;
    case 50: return &kstClasseDe<CAny_YJCONVOYEUR>;
    case 65: return &kstClasseDe<CAny_YJPOLICE>;
    case 83: return &kstClasseDe<CAny_YJTABVALANY>;
    case 108: case 135: case 136: case 141: case 142: case 166: return &kstClasseDe<CAny_YJOBJET_BASE>;
    case 111: return &kstClasseDe<CAny_YJDINO>;
    case 124: return &kstClasseDe<CAny_YJINTERFACE>;
    case 143: return &kstClasseDe<CAny_YJOBJET_ANY>;
    case 160: return &kstClasseDe<CAny_YJOBJET_MDPS>;
    case 167: return &kstClasseDe<CAny_YJVALEUR_EN_ERREUR>;
    default: return nullptr;
  }
}
