// The log program's settings: section "INIT" of "KQConf.ini" beside the
// program. Values are read each time a job needs them; nothing is cached
// and nothing watches the file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CConfigServeur {
 public:
  // A setting whose value was refused (and taken as absent).
  struct stVALEURREFUSEE {
    std::wstring sCle;
    std::wstring sValeur;
  };

  // Base directory: the given one, else the program's folder; always ends
  // with '/'. The INI file is the base directory + "KQConf.ini".
  void Initialise(const wchar_t* pszRepertoire = nullptr);

  // Expands "%%EXE%%" (the base directory) and "%%COMMONAPPDATA%%"
  // ("/var/lib/"), then, with bAbsolu, makes a relative path full (kept as
  // it is when that fails).
  void DeveloppeChemin(std::wstring& sChemin, bool bAbsolu) const;

  // The log directory ("ServerLogPath", default the base directory + Logs/),
  // expanded, absolute, ending with '/'.
  std::wstring LitCheminJournal() const;
  // The total byte budget of the log files: "ServerLogMaxSize" MB when set to
  // a positive number, else "ServerLogMaxFiles" × "ServerLogMaxFileSize" MB
  // (0 files count as 1, 0 MB as 20). A value that is not a number, or not
  // positive where a size is required, is refused: added to prefusees and
  // taken as absent.
  uint64_t nLitTailleMaxJournaux(std::vector<stVALEURREFUSEE>* prefusees = nullptr) const;
  // The write-ahead-log directory ("WALPath", else "DBRootPath" + __jvl/).
  std::wstring LitCheminWAL() const;

  // Writes "AfterUpdateReport"; raises error 6035046 on failure.
  void EcritRapportApresMiseAJour(const wchar_t* pszTexte) const;
  void EcritValeur(const wchar_t* pszSection, const wchar_t* pszCle, const wchar_t* pszValeur) const;

  const std::wstring& sGetRepertoireBase() const { return m_sBase; }
  const std::wstring& sGetFichierIni() const { return m_sIni; }

 private:
  std::wstring LitChemin(const wchar_t* pszCle, const wchar_t* pszDefaut, int32_t nTaille) const;

  std::wstring m_sBase;
  std::wstring m_sIni;
};
