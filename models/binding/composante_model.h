// The model component's object: the object that every argument stub of the
// model component receives.
#pragma once

#include "base/component/yj_library.h"
#include "base/string/xystring.h"

class IZVInterface;

inline constexpr int32_t kModuleModeles = 70;

class CComposanteModel : public CYJLibrary {
 public:
  explicit CComposanteModel(const stINFOMODULE* pstModule) : CYJLibrary(pstModule) {}

  int32_t vnGetVersion() override { return 8; }
  int32_t vnGetSousVersion() override { return 2; }
  int32_t vnGetNumeroModule() override { return kModuleModeles; }

  // The extension object goes with the library's termination.
  void vTermine() override;
  // Answers the address of the first (0) or second (1) added field.
  void* vpExecute(int32_t nValeur) override;

 private:
  CXYString<wchar_t> m_sChaine;
  IZVInterface* m_pclExtension = nullptr;
};
