#include "engine/base/keys/unicode_collation.h"

#include <atomic>

#include "engine/manager/kq_manager.h"
#include "engine/manager/vm_side_services.h"

// The service's collators, in the service's slot order. Declared outside
// any unnamed namespace: the objects come from the virtual machine, so the
// compiler must not conclude that nothing implements these.
class ICollateurVM {
 public:
  virtual int32_t vnCompare(const uint16_t* pA, int32_t nA, const uint16_t* pB, int32_t nB) const = 0;  // 1
  virtual int32_t vnCleTri(const uint16_t* pTexte, int32_t n, uint8_t* pCle, int32_t nPlace) const = 0;  // 2
  virtual void vRelease() = 0;  // 3

 protected:
  ~ICollateurVM() = default;
};

// The operations after the folding of the engine manager's view.
class IGestionnaireUnicodeCles : public IGestionnaireUnicode {
 public:
  virtual ICollateurVM* vpCreeCollateur(const wchar_t* pszCollation, uint32_t nOptions) = 0;  // 4
  virtual int32_t vnPlieTexteCle16(uint16_t* pDestination, int32_t nPlace, const uint16_t* pSource, int32_t nUnites,
                                   bool bSansSymboles, bool bSansAccents, bool bSansCasse) = 0;  // 5
  virtual int32_t vnPlieTexteCle32(uint16_t* pDestination, int32_t nPlace, const uint32_t* pSource, int32_t nCars,
                                   bool bSansSymboles, bool bSansAccents, bool bSansCasse) = 0;  // 6

 protected:
  ~IGestionnaireUnicodeCles() = default;
};

namespace {

constexpr uint32_t kSansCasse = 0x80;

std::atomic<void*> g_pServiceInstalle{nullptr};

IGestionnaireUnicodeCles* pService() {
  if (void* p = g_pServiceInstalle.load()) return static_cast<IGestionnaireUnicodeCles*>(static_cast<IZVInterface*>(p));
  CKQManager* pclManager = pclGetKQManager();
  if (pclManager == nullptr) return nullptr;
  try {
    return static_cast<IGestionnaireUnicodeCles*>(pclManager->vpGetUnicodeManager());
  } catch (...) {
    return nullptr;  // no service: texts compare as their bytes
  }
}

class CCollateurService final : public ICollateur {
 public:
  explicit CCollateurService(ICollateurVM* p) : m_p(p) {}
  ~CCollateurService() override { m_p->vRelease(); }
  int32_t vnCompare(const void* pA, const void* pB, uint32_t nUnites) const override {
    const auto n = static_cast<int32_t>(nUnites);
    return m_p->vnCompare(static_cast<const uint16_t*>(pA), n, static_cast<const uint16_t*>(pB), n);
  }

 private:
  ICollateurVM* m_p;
};

class CFabriqueService final : public IFabriqueCollateur {
 public:
  std::unique_ptr<ICollateur> vpCreeCollateur(const std::wstring& sNom, bool bOption80) const override {
    IGestionnaireUnicodeCles* p = pService();
    ICollateurVM* pVM = p != nullptr ? p->vpCreeCollateur(sNom.c_str(), bOption80 ? kSansCasse : 0) : nullptr;
    return pVM != nullptr ? std::make_unique<CCollateurService>(pVM) : nullptr;
  }
};

}  // namespace

void InstalleServiceUnicode(void* pService) { g_pServiceInstalle.store(pService); }

const IFabriqueCollateur& clFabriqueCollateurService() {
  static const CFabriqueService s_clFabrique;
  return s_clFabrique;
}

int32_t nPlieTexteCle(uint16_t* pDestination, uint32_t nUnites, const void* pSource, uint32_t nLongueur,
                      bool bCaracteres32, bool bSansSymboles, bool bSansAccents, bool bSansCasse) {
  IGestionnaireUnicodeCles* p = pService();
  if (p == nullptr) return -1;
  const auto nPlace = static_cast<int32_t>(nUnites);
  if (bCaracteres32) {
    return p->vnPlieTexteCle32(pDestination, nPlace, static_cast<const uint32_t*>(pSource),
                               static_cast<int32_t>(nLongueur / 4), bSansSymboles, bSansAccents, bSansCasse);
  }
  return p->vnPlieTexteCle16(pDestination, nPlace, static_cast<const uint16_t*>(pSource),
                             static_cast<int32_t>(nLongueur / 2), bSansSymboles, bSansAccents, bSansCasse);
}
