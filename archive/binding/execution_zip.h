// The archive component's execution object: reports the open archives on
// the virtual machine's event 5238.
#pragma once

#include "base/component/execution.h"

// The report interface of event 5238: one call per open archive.
class IRapportArchives {
 public:
  virtual void vRapporte(void* pArchive, int32_t nType, int64_t nTaille, const wchar_t* pszNom) = 0;

 protected:
  ~IRapportArchives() = default;
};

inline constexpr int32_t kTypeRapportArchive = 20;

class CExecutionZip : public CBaseExecutionDLL {
 public:
  bool vbSurEvenement5238(void* pRapport, void*, void*, void*) override;
};
