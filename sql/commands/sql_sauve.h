// The statement saver (number 6): the object through which the engine saves
// and restores queries in their saved form. The engine gives it back through
// its first operation.
#pragma once

#include <cstdint>

#include "base/component/yj_library.h"

class ISqlSauve {
 public:
  virtual int32_t vnRelease() = 0;  // 0
  virtual int32_t vnGetVersion() = 0;
  virtual int32_t vnGetNumeroModule() = 0;

 protected:
  ~ISqlSauve() = default;
};

class CSqlSauve final : public ISqlSauve {
 public:
  int32_t vnRelease() override {
    delete this;
    return 0;
  }
  int32_t vnGetVersion() override { return 1; }
  int32_t vnGetNumeroModule() override { return 28; }
};
