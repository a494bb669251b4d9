// The machine's system services as the update installation controls them:
// through "/bin/systemctl" when the machine runs systemd, else through the
// scripts under "/etc/init.d/". Every program is run with an argument list;
// a service name never reaches a shell.
//
// The two system paths sit under a root that is "/" in the program and that
// tests move to a folder of fake scripts (SetRacineSysteme).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CListeServices;

// Service states.
inline constexpr int32_t kEtatServiceArrete = 1;
inline constexpr int32_t kEtatServiceDemarrage = 2;
inline constexpr int32_t kEtatServiceArret = 3;
inline constexpr int32_t kEtatServiceActif = 4;
inline constexpr int32_t kEtatServiceEchec = 8;

// The root of "/bin/systemctl" and "/etc/init.d/" (without a final '/';
// empty for the machine's own).
void SetRacineSysteme(const std::string& sRacine);
std::string sCheminSysteme(const char* pszChemin);

// Runs the program with the arguments, reads its whole output (standard
// and error output together) and waits; false when it cannot be started.
bool bExecute(const std::string& sProgramme, const std::vector<std::wstring>& asArguments, std::string* psSortie,
              int32_t* pnCode);

class CService {
 public:
  CService(CListeServices* pclListe, std::wstring sNom) : m_pclListe(pclListe), m_sNom(std::move(sNom)) {}

  const std::wstring& sGetNom() const { return m_sNom; }
  const std::wstring& sGetDescription() const { return m_sDescription; }
  // Starts the service (with one start argument when given); true on exit
  // code 0.
  bool bDemarre(const wchar_t* pszArgument = nullptr);
  // Restarts the service; true on exit code 0. The script's output is
  // discarded.
  bool bRedemarre();
  // The state: 4 running, 1 stopped, 8 failed, 2 starting, 3 stopping; -1
  // when the init script cannot be run.
  int32_t nGetEtat();
  // The program the service runs; null when unknown. For an init-script
  // service without one, the script is read again on every call.
  const wchar_t* pszGetProgramme();
  // Reads the text after Program=" up to the next '"' from the first line
  // of the init script that holds it (lines of at most 150 bytes).
  void LitProgrammeScript();

  void SetProgramme(std::wstring s) {
    m_sProgramme = std::move(s);
    m_bProgramme = true;
  }
  void SetDescription(std::wstring s) { m_sDescription = std::move(s); }

 private:
  bool bScript(const wchar_t* pszAction, const wchar_t* pszArgument, int32_t* pnCode);

  CListeServices* m_pclListe;
  std::wstring m_sNom;
  std::wstring m_sProgramme;
  bool m_bProgramme = false;
  std::wstring m_sDescription;
};

// A list of services: lookups by name and by name prefix.
class CListeServices {
 public:
  virtual ~CListeServices() = default;
  // Identifies the service system (once per process); always true.
  static bool bIdentifieSystemeServices();
  static bool bSystemd();

  // A new service object for the named service, or null when there is
  // none (or the name holds '/').
  std::unique_ptr<CService> pRechercheService(const std::wstring& sNom);
  // At position 0 fills the list with every service whose name starts with
  // the prefix; each call hands out the next one and advances the position;
  // past the end the list is emptied and null is answered.
  std::unique_ptr<CService> pServiceSuivantParPrefixe(int32_t& nPosition, const std::wstring& sPrefixe);

 private:
  std::vector<std::unique_ptr<CService>> m_apServices;
};

// The value of a systemd property of a service: what follows the first '='
// of systemctl's answer, without its line end; false when systemctl cannot
// run or answers no '='.
bool bLitPropriete(const char* pszPropriete, const std::wstring& sNom, std::wstring& sValeur);
