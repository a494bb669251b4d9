// How the program asked the engine to handle the errors it can repair
// while the failing operation waits (a lock, a duplicate, a lost
// connection…): one record per kind of error, per file or for all files,
// and what the answer of a handler does to the context error.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

class CXError;

// Modes of a handler record.
inline constexpr int32_t kGestionFenetre = 0;    // a window of the program
inline constexpr int32_t kGestionProcedure = 1;  // a procedure of the program
inline constexpr int32_t kGestionAucune = 2;     // the error goes back to the program
inline constexpr int32_t kGestionWeb = 3;        // an element of the web run-time

struct stGESTIONERREUR {
  int32_t nMode = kGestionAucune;
  std::wstring sNom;
  // The virtual machine's procedure object (mode 1); the virtual machine
  // keeps it alive for the program's life.
  void* pProcedure = nullptr;
};

// What the registration needs from the virtual machine's execution
// interface.
class IElementsProgramme {
 public:
  virtual ~IElementsProgramme() = default;
  // The kind of a named element: 2 or 258 for a window.
  virtual int32_t nTypeElement(const wchar_t* pszNom) = 0;
  // The procedure object of that name, null when there is none.
  virtual void* pChercheProcedure(const wchar_t* pszNom) = 0;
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

// The return value of a handler window or procedure.
struct stVALEURRETOUR {
  uint16_t nType = 0;  // 1 boolean, 4 unsigned 32-bit, 8 signed 32-bit…
  int64_t nValeur = 0;
};

// Writes the answer of the handler named pszNom into the context error:
// a retry, the error left as captured, one of the levels passed on, or
// 70303 (no value), 70301 (a boolean or a high type), 70302 (another type or
// an unknown answer).
void AppliqueReponseGestion(CXError& clErreur, const stVALEURRETOUR* pstValeur, const wchar_t* pszNom);
