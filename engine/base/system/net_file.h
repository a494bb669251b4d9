// The name and IPv4 address of the machine the engine runs on, looked up
// once on first request; the journal and replication label what this machine
// writes with them. One object is used by one thread at a time (its users make
// it on the stack for one operation).
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/array/tableau.h"
#include "base/string/xystring.h"

class CShare {
 public:
  CXYString<wchar_t> s1;
  CXYString<wchar_t> s2;
};

// The system's host lookups; tests replace them.
struct stRESOLUTIONHOTE {
  int (*pfnNomMachine)(char* pszNom, size_t nTaille);
  // The dotted first IPv4 address of the host into 16 bytes; false when the
  // name does not resolve.
  bool (*pfnAdresse)(const char* pszNom, char* pszAdresse);
};
extern const stRESOLUTIONHOTE kstResolutionSysteme;

class CNetFile {
 public:
  explicit CNetFile(const stRESOLUTIONHOTE& stResolution = kstResolutionSysteme) : m_stResolution(stResolution) {}
  CNetFile(const CNetFile&) = delete;
  CNetFile& operator=(const CNetFile&) = delete;
  ~CNetFile();

  const wchar_t* pszGetNomMachine();
  const wchar_t* pszGetAdresseIP();
  // Throws the engine error (message 28569) when the host name cannot be
  // read; a name that does not resolve gets the address "0.0.0.0".
  void ChargeIdentite();

  CTTableau<CShare*>& tabPartages() { return m_tabPartages; }
  // When set, destruction deletes the shares.
  void SetPossedePartages(bool b) { m_bPossedePartages = b; }

 private:
  CXYString<wchar_t> m_sNomMachine;
  CXYString<wchar_t> m_sAdresse;
  CTTableau<CShare*> m_tabPartages;
  int32_t m_bPossedePartages = 0;
  stRESOLUTIONHOTE m_stResolution;
};
