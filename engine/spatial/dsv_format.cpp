#include "engine/spatial/dsv_format.h"

#include <new>

namespace {

constexpr const char* kaszDefauts[CDsvFormatRIDO::kNombreSeparateurs] = {", ", "(", ")", ", ", "(", ")", ", "};

// The index of the format type among the engine's language types.
constexpr int32_t kClasseFormatDsv = 11;

}  // namespace

CDsvFormatRIDO::CDsvFormatRIDO() {
  // The only code these short texts can meet is running out of memory.
  for (size_t i = 0; i < kNombreSeparateurs; ++i) {
    if (m_asSeparateurs[i].nAffecte(kaszDefauts[i], -1) > 99) throw std::bad_alloc();
  }
}

int32_t CDsvFormatRIDO::vnGetClasse() { return kClasseFormatDsv; }

CDsvFormatRIDO* pclCreeFormatDsv() { return new CDsvFormatRIDO(); }
