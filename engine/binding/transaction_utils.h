// The transaction helper handed out by pQueryProxy (79): given a context and
// a table name, it answers the table's physical name and whether the table
// is journaled, for the transaction service. Reference counted; the count
// starts at 0 and the object destroys itself when a release brings it back
// to 0.
#pragma once

#include <atomic>
#include <cstdint>

#include "base/component/yj_library.h"
#include "base/string/xystring.h"

// What a lookup answers: the physical name (null when unknown) and one flag
// of the table's description.
struct stINFOTABLETRANSACTION {
  CXYString<wchar_t> sNomPhysique;
  bool bJournalise = false;
};

class IKQTransactionUtils : public IStdVersion {
 public:
  virtual void vReserve3() = 0;
  virtual void vReserve4() = 0;
  virtual void vReserve5() = 0;
  virtual int32_t vnAjouteReference() = 0;  // 6
  virtual int32_t vnLibere() = 0;           // 7
  // 8. Only a caller that passes the shared guard value gets an answer;
  // any other value gives the empty result without touching the context.
  virtual stINFOTABLETRANSACTION* vpCherche(stINFOTABLETRANSACTION* pstResultat, void* pIgnore, void* pContexte,
                                            const wchar_t* pszTable, uint64_t nGarde) = 0;
  virtual ~IKQTransactionUtils() = default;  // 9, 10
};

class CTransactionUtils final : public IKQTransactionUtils {
 public:
  // The value the engine and the transaction service share.
  static constexpr uint64_t kGarde = 0x4B51545255544C31;

  int32_t vnGetVersion() override { return 1; }
  int32_t vnGetSousVersion() override { return 1; }
  int32_t vnGetNumeroModule() override { return 7; }
  void vReserve3() override {}
  void vReserve4() override {}
  void vReserve5() override {}
  int32_t vnAjouteReference() override { return ++m_nReferences; }
  int32_t vnLibere() override;
  stINFOTABLETRANSACTION* vpCherche(stINFOTABLETRANSACTION* pstResultat, void* pIgnore, void* pContexte,
                                    const wchar_t* pszTable, uint64_t nGarde) override;

 private:
  std::atomic<int32_t> m_nReferences{0};
};
