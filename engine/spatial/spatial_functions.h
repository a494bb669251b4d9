// The engine's single object of spatial operations, handed out by
// pQueryProxy (711) and owned by the library. Its operations come with the
// spatial subsystem; for now it answers its version only.
#pragma once

#include "base/component/yj_library.h"

class IKQFonctionsSpatiales : public IStdVersion {
 protected:
  ~IKQFonctionsSpatiales() = default;
};

namespace Spatial {

class CKQFonctionsSpatiales final : public IKQFonctionsSpatiales {
 public:
  int32_t vnGetVersion() override { return 1; }
  int32_t vnGetSousVersion() override { return 0; }
  int32_t vnGetNumeroModule() override { return 7; }

  static CKQFonctionsSpatiales& Instance();
};

}  // namespace Spatial
