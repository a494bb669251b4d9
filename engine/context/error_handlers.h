// How the program asked the engine to handle the errors it can repair
// while the failing operation waits (a lock, a duplicate, a lost
// connection…): one record per kind of error, per file or for all files,
// and what the answer of a handler does to the context error.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "base/component/vm_engine_host.h"

class CXError;
class IProcedureVM;

// Modes of a handler record.
inline constexpr int32_t kGestionFenetre = 0;    // a window of the program
inline constexpr int32_t kGestionProcedure = 1;  // a procedure of the program
inline constexpr int32_t kGestionAucune = 2;     // the error goes back to the program
inline constexpr int32_t kGestionWeb = 3;        // an element of the web run-time

// A reference on a procedure object of the virtual machine, kept with a
// handler record and released with it.
class CRefProcedure {
 public:
  CRefProcedure() = default;
  // Takes over the reference given.
  explicit CRefProcedure(IProcedureVM* pcl) : m_pcl(pcl) {}
  CRefProcedure(const CRefProcedure& cl);
  CRefProcedure& operator=(const CRefProcedure& cl);
  ~CRefProcedure();
  IProcedureVM* pclGet() const { return m_pcl; }

 private:
  IProcedureVM* m_pcl = nullptr;
};

struct stGESTIONERREUR {
  int32_t nMode = kGestionAucune;
  std::wstring sNom;
  CRefProcedure clProcedure;  // mode 1
};

// The records of one file (or the defaults), one slot per kind.
class CGestionsErreur {
 public:
  // The kinds a registration mask stands for; raises 72302 for bits that
  // are no kind. The bit 0x20 stands for every kind but the damaged index.
  static uint32_t nTypesDuMasque(uint32_t nMasque);

  void Definit(uint32_t nTypes, const stGESTIONERREUR& stGestion);
  void Retire(uint32_t nTypes);
  // Null when nothing is registered for that kind (or it is no kind).
  const stGESTIONERREUR* pGet(uint32_t nType) const;

 private:
  static int32_t nIndice(uint32_t nType);
  std::array<std::optional<stGESTIONERREUR>, 9> m_gestions;
};

// Writes the answer of the handler named pszNom into the context error:
// a retry, the error left as captured, one of the levels passed on, or
// 70303 (no value), 70301 (a boolean or a high type), 70302 (another type or
// an unknown answer).
void AppliqueReponseGestion(CXError& clErreur, const stVALEURVM* pstValeur, const wchar_t* pszNom);
