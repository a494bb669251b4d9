// Child processes of the program: a registry of the children it started,
// which the SIGCHLD handler reaps, and the child process object with pipes
// on the child's standard streams.
//
// The registry is process-wide and used from the main thread; the handler
// only records the final status of children the registry knows, so a child
// reaped before its owner waits still gives its exit code.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

class CXError;

// Creates the registry and installs the SIGCHLD handler (the previous action
// kept); nothing when it exists already.
void InstalleRegistreProcessus();
// Restores the previous SIGCHLD action and removes the registry.
void SupprimeRegistreProcessus();
bool bRegistreProcessusExiste();
// fork() with the child's pid recorded before SIGCHLD can report it: -1 on
// failure, 0 in the child, the pid in the parent.
pid_t nForkEnregistre();
// True with the wait status when the handler has reaped the recorded child.
bool bProcessusTermine(pid_t nPid, int* pnStatut);
void OublieProcessus(pid_t nPid);

// Sets a file's permission bits; -1 on failure (errno set).
int32_t nChangeModeFichier(const wchar_t* pszChemin, uint32_t nMode);

class CLanceProcessus {
 public:
  CLanceProcessus() = default;
  // Forgets a running child in the registry and closes the parent's pipe
  // ends; the child is not waited for.
  ~CLanceProcessus();
  CLanceProcessus(const CLanceProcessus&) = delete;
  CLanceProcessus& operator=(const CLanceProcessus&) = delete;

  // Starts the program with the text split into at most 49 arguments at
  // blanks, a double-quoted stretch being one argument.
  bool bLance(const wchar_t* pszProgramme, const wchar_t* pszLigne, CXError* pclErreur);
  // Starts the program with the arguments as given, each one unchanged (a
  // negative count counts as 0).
  bool bLanceAvecArguments(const wchar_t* pszProgramme, int32_t nArguments, const wchar_t* const* ppszArguments,
                           CXError* pclErreur);
  // True when the path is an executable file; else the error object gets
  // message 25952 with pszProgramme, the code "LP908" (not executable),
  // "LP917" (status unreadable) or "LP924" (a directory) and errno.
  static bool bVerifieExecutable(const wchar_t* pszProgramme, const char* pszCheminUtf8, CXError* pclErreur);

  // Reads the descriptor until its end, appending to psTexte when given.
  bool bLitSortie(std::string* psTexte, int nDescripteur);
  // Waits for the child: its exit status, or 128 + the signal that killed it.
  bool bAttendFin(int32_t* pnCode);
  // Reads the whole output, then waits as bAttendFin.
  bool bLitSortieEtAttend(std::string* psTexte, int32_t* pnCode);

  int nGetSortie() const { return m_anSortie[0]; }
  bool bEnCours() const { return m_bEnCours; }
  pid_t nGetPid() const { return m_nPid; }
  void SetCaptureErreur(bool b) { m_bCaptureErreur = b; }
  void SetFusionErreur(bool b) { m_bFusionErreur = b; }

 private:
  bool bDemarre(const std::string& sProgramme, const std::vector<std::string>& asArguments, CXError* pclErreur);
  void FermeExtremites();

  pid_t m_nPid = -1;
  int m_anEntree[2] = {-1, -1};
  int m_anSortie[2] = {-1, -1};
  int m_anErreur[2] = {-1, -1};
  bool m_bEnCours = false;
  bool m_bCaptureErreur = true;
  bool m_bFusionErreur = true;
};

// The arguments of a command-line text as bLance splits it.
std::vector<std::wstring> asDecoupeLigneCommande(const wchar_t* pszLigne);
