#include "engine/spatial/spatial_functions.h"

namespace Spatial {

CKQFonctionsSpatiales& CKQFonctionsSpatiales::Instance() {
  static CKQFonctionsSpatiales s_cl;
  return s_cl;
}

}  // namespace Spatial
