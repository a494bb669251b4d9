// CZVFileBinary: a file of the engine that starts with the 20-byte binary
// header (docs/binary_file_header.md): signature "DVK\0", header size, file
// type, version of the writing engine and options. It writes the header when
// it creates a file and checks it when it opens one; a header that is not
// sound is an error thrown as the engine's error, never read as valid.
// One thread at a time, like every CXFile.
#pragma once

#include <cstdint>

#include "base/file/xfile.h"

class CXError;

inline constexpr uint32_t kSignatureFichierBinaire = 0x004B5644;  // 'D', 'V', 'K', 0
inline constexpr uint32_t kTailleEnteteBinaire = 20;
inline constexpr uint32_t kTypeJokerTable = 0x20001;

class CZVFileBinary : public CXFile {
 public:
  CZVFileBinary() = default;

  virtual bool vbLitEntete(int64_t& llOffset);
  virtual void vEcritEntete(int64_t& llOffset);
  virtual void vPrepareEntete(int64_t& llOffset, uint8_t abEntete[kTailleEnteteBinaire]);
  virtual bool vbEstType(uint32_t nType) { return nType == m_nType; }
  virtual bool vbAccepteTypeLu() { return false; }
  virtual uint32_t vnGetType() { return m_nType; }
  virtual void vRemplitErreurSignature(uint32_t nLus, CXError& clErreur);
  virtual void vRemplitErreurType(CXError& clErreur);

  // Opens the file, then writes a fresh header when the file is new (or was
  // emptied, or bForceEcriture), else reads and checks the header. A header
  // failure closes the file and throws.
  bool bOuvreAvecEntete(const wchar_t* pszChemin, bool bOption, int32_t nAcces, int32_t nVerrou, int32_t nCreation,
                        uint32_t dwOptions, bool bForceEcriture);
  bool bOuvreAvecEnteteSimple(const wchar_t* pszChemin, bool bOption, int32_t nAcces, int32_t nVerrou,
                              int32_t nCreation, uint32_t dwOptions) {
    return bOuvreAvecEntete(pszChemin, bOption, nAcces, nVerrou, nCreation, dwOptions, false);
  }

  // Reopens the stream, then writes a fresh header when the reopen emptied
  // the file (576) or left it empty (64), else reads and checks it.
  bool bRouvreAvecEntete(bool bOption, int32_t nAcces, int32_t nVerrou, int32_t nCreation, uint32_t dwOptions);

  bool bOptionEntete() const { return (m_nOptions & 1) != 0; }
  void GardeOptionEntete() { m_nOptions &= 1; }
  void SetType(uint32_t nType) { m_nType = nType; }
  uint16_t nGetOptions() const { return m_nOptions; }
  uint16_t nGetVersionMajeure() const { return m_nVersionMajeure; }
  uint16_t nGetVersionMineure() const { return m_nVersionMineure; }
  uint32_t nGetTailleEntete() const { return m_nTailleEntete; }

 protected:
  // Fills the file's error for a header failure (level 3, the detail line,
  // the message with the file's name) and throws it.
  [[noreturn]] void LeveErreurEntete(uint32_t nMessage, const wchar_t* pszDetail);
  // A header failure closes the file and goes on.
  void EcritOuVerifieEntete(bool bEcrit, bool bOption);

  uint32_t m_nType = 0;
  uint8_t m_nOctetReserve = 0;
  uint16_t m_nVersionMajeure = 0;
  uint16_t m_nVersionMineure = 0;
  uint32_t m_nTailleEntete = 0;
  uint16_t m_nOptions = 0;
  uint16_t m_nReserve = 0;
};
