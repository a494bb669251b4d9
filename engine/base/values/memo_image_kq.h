// The engine's memo image: the framework's value, loaded without image
// objects (the engine has no drawing component): from the file of text 1,
// the loader function, then the stream and object sources. It also records
// the kind of source a memo item was read from.
//
// Contract: as the framework's memo image (one thread at a time).
#pragma once

#include <cstdint>

#include "base/memo/memo_image.h"

inline constexpr uint32_t kMemoSourceRubrique = 0x40;
inline constexpr uint32_t kMemoSourceExterne = 0x8000;

class CYJMemoImageKQ : public CYJMemoImage {
 public:
  // True when the content is (or already was) loaded; the failures of
  // text 1 are collected in an engine error object and dropped.
  bool bChargeContenu(IResolveurMemo* pResolveur);
  // 0 and 2: no object source; 1: object source; 3: stream source, not
  // external; 4: item source; 5: object source, not external. Other kinds
  // change nothing.
  void SetTypeSource(int32_t nType);
};
