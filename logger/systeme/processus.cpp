#include "logger/systeme/processus.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>

#include "archive/zip/pages_code.h"
#include "logger/base/module_603.h"

namespace {

constexpr uint32_t kMessageNonExecutable = 25952;
constexpr int32_t kNbArgumentsMax = 49;
constexpr size_t kTailleBloc = 1024;

// The registry: a fixed table, so the handler never allocates. A slot is
// free (pid 0), running, or done with its wait status.
constexpr int kNbEntrees = 64;
struct stENTREE {
  std::atomic<pid_t> nPid{0};
  std::atomic<bool> bTermine{false};
  std::atomic<int> nStatut{0};
};
stENTREE g_astEntrees[kNbEntrees];
std::atomic<bool> g_bRegistre{false};
struct sigaction g_stAncienne;

void TransmetSignalProcessus(int, siginfo_t*, void*) {
  const int nErrno = errno;
  for (stENTREE& st : g_astEntrees) {
    const pid_t nPid = st.nPid.load();
    if (nPid <= 0 || st.bTermine.load()) continue;
    int nStatut = 0;
    if (::waitpid(nPid, &nStatut, WNOHANG) == nPid) {
      st.nStatut = nStatut;
      st.bTermine = true;
    }
  }
  errno = nErrno;
}

// SIGCHLD held off while the registry is changed by the main thread.
class CSignalBloque {
 public:
  CSignalBloque() {
    sigset_t st;
    sigemptyset(&st);
    sigaddset(&st, SIGCHLD);
    pthread_sigmask(SIG_BLOCK, &st, &m_stAncien);
  }
  ~CSignalBloque() { pthread_sigmask(SIG_SETMASK, &m_stAncien, nullptr); }

 private:
  sigset_t m_stAncien;
};

stENTREE* pstEntree(pid_t nPid) {
  for (stENTREE& st : g_astEntrees) {
    if (st.nPid.load() == nPid) return &st;
  }
  return nullptr;
}

void Ferme(int& n) {
  if (n >= 0) ::close(n);
  n = -1;
}

int32_t nCodeSortie(int nStatut) {
  return WIFSIGNALED(nStatut) ? 128 + WTERMSIG(nStatut) : WEXITSTATUS(nStatut);
}

}  // namespace

void InstalleRegistreProcessus() {
  if (g_bRegistre) return;
  struct sigaction st {};
  st.sa_sigaction = &TransmetSignalProcessus;
  st.sa_flags = SA_SIGINFO | SA_RESTART | SA_NOCLDSTOP;
  sigemptyset(&st.sa_mask);
  ::sigaction(SIGCHLD, &st, &g_stAncienne);
  g_bRegistre = true;
}

void SupprimeRegistreProcessus() {
  if (!g_bRegistre) return;
  ::sigaction(SIGCHLD, &g_stAncienne, nullptr);
  g_bRegistre = false;
  for (stENTREE& st : g_astEntrees) {
    st.nPid = 0;
    st.bTermine = false;
  }
}

bool bRegistreProcessusExiste() { return g_bRegistre; }

pid_t nForkEnregistre() {
  CSignalBloque clBloque;
  stENTREE* pst = g_bRegistre ? pstEntree(0) : nullptr;
  const pid_t nPid = ::fork();
  if (nPid > 0 && pst != nullptr) {
    pst->bTermine = false;
    pst->nPid = nPid;
  }
  return nPid;
}

bool bProcessusTermine(pid_t nPid, int* pnStatut) {
  const stENTREE* pst = nPid > 0 ? pstEntree(nPid) : nullptr;
  if (pst == nullptr || !pst->bTermine) return false;
  if (pnStatut != nullptr) *pnStatut = pst->nStatut;
  return true;
}

void OublieProcessus(pid_t nPid) {
  if (nPid <= 0) return;
  CSignalBloque clBloque;
  if (stENTREE* pst = pstEntree(nPid)) {
    pst->bTermine = false;
    pst->nPid = 0;
  }
}

int32_t nChangeModeFichier(const wchar_t* pszChemin, uint32_t nMode) {
  return ::chmod(sVersUtf8(pszChemin).c_str(), static_cast<mode_t>(nMode)) == 0 ? 0 : -1;
}

std::vector<std::wstring> asDecoupeLigneCommande(const wchar_t* pszLigne) {
  std::vector<std::wstring> as;
  const wchar_t* p = pszLigne != nullptr ? pszLigne : L"";
  while (*p != 0 && static_cast<int32_t>(as.size()) < kNbArgumentsMax) {
    while (*p == L' ') ++p;
    if (*p == 0) break;
    std::wstring s;
    bool bGuillemets = false;
    for (; *p != 0 && (bGuillemets || *p != L' '); ++p) {
      if (*p == L'"') {
        bGuillemets = !bGuillemets;
      } else {
        s += *p;
      }
    }
    as.push_back(std::move(s));
  }
  return as;
}

CLanceProcessus::~CLanceProcessus() {
  if (m_bEnCours) OublieProcessus(m_nPid);
  FermeExtremites();
}

void CLanceProcessus::FermeExtremites() {
  for (int* pn : {m_anEntree, m_anSortie, m_anErreur}) {
    Ferme(pn[0]);
    Ferme(pn[1]);
  }
}

bool CLanceProcessus::bVerifieExecutable(const wchar_t* pszProgramme, const char* pszChemin, CXError* pclErreur) {
  const wchar_t* pszCode = nullptr;
  int nErrno = 0;
  struct stat st {};
  if (::stat(pszChemin, &st) != 0) {
    pszCode = L"LP917";
    nErrno = errno;
  } else if (S_ISDIR(st.st_mode)) {
    pszCode = L"LP924";
    nErrno = EISDIR;
  } else if (::access(pszChemin, X_OK) != 0) {
    pszCode = L"LP908";
    nErrno = errno;
  } else {
    return true;
  }
  if (pclErreur != nullptr) {
    RemplitErreur(*pclErreur, nErrno, kMessageNonExecutable, pszProgramme);
    pclErreur->AjouteDetail(pszCode);
  }
  return false;
}

bool CLanceProcessus::bLance(const wchar_t* pszProgramme, const wchar_t* pszLigne, CXError* pclErreur) {
  const std::vector<std::wstring> as = asDecoupeLigneCommande(pszLigne);
  std::vector<const wchar_t*> apsz;
  for (const std::wstring& s : as) apsz.push_back(s.c_str());
  return bLanceAvecArguments(pszProgramme, static_cast<int32_t>(apsz.size()), apsz.data(), pclErreur);
}

bool CLanceProcessus::bLanceAvecArguments(const wchar_t* pszProgramme, int32_t nArguments,
                                          const wchar_t* const* ppszArguments, CXError* pclErreur) {
  if (m_bEnCours && !g_bRegistre) return false;
  const std::string sProgramme = sVersUtf8(pszProgramme != nullptr ? pszProgramme : L"");
  if (!bVerifieExecutable(pszProgramme, sProgramme.c_str(), pclErreur)) return false;
  std::vector<std::string> as;
  for (int32_t i = 0; i < nArguments; ++i) as.push_back(sVersUtf8(ppszArguments[i] != nullptr ? ppszArguments[i] : L""));
  return bDemarre(sProgramme, as, pclErreur);
}

bool CLanceProcessus::bDemarre(const std::string& sProgramme, const std::vector<std::string>& asArguments,
                               CXError*) {
  std::vector<char*> apsz;
  apsz.push_back(const_cast<char*>(sProgramme.c_str()));
  for (const std::string& s : asArguments) apsz.push_back(const_cast<char*>(s.c_str()));
  apsz.push_back(nullptr);
  const bool bPipeErreur = m_bCaptureErreur && !m_bFusionErreur;
  if (::pipe2(m_anEntree, O_CLOEXEC) != 0 || ::pipe2(m_anSortie, O_CLOEXEC) != 0 ||
      (bPipeErreur && ::pipe2(m_anErreur, O_CLOEXEC) != 0)) {
    FermeExtremites();
    return false;
  }
  m_nPid = nForkEnregistre();
  if (m_nPid < 0) {
    FermeExtremites();
    return false;
  }
  if (m_nPid == 0) {
    // dup2 clears close-on-exec on the copies; every other descriptor of
    // the program is closed before the new program runs.
    if (m_bCaptureErreur) ::dup2(m_bFusionErreur ? m_anSortie[1] : m_anErreur[1], STDERR_FILENO);
    ::dup2(m_anSortie[1], STDOUT_FILENO);
    ::dup2(m_anEntree[0], STDIN_FILENO);
    const long nMax = ::sysconf(_SC_OPEN_MAX);
    for (long n = 3; n < (nMax > 0 ? nMax : 1024); ++n) ::close(static_cast<int>(n));
    ::execvp(apsz[0], apsz.data());
    std::abort();
  }
  Ferme(m_anEntree[0]);
  Ferme(m_anSortie[1]);
  Ferme(m_anErreur[1]);
  m_bEnCours = true;
  return true;
}

bool CLanceProcessus::bLitSortie(std::string* psTexte, int nDescripteur) {
  if (!m_bEnCours) return false;
  char ab[kTailleBloc];
  for (;;) {
    const ssize_t n = ::read(nDescripteur, ab, sizeof ab);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    if (psTexte != nullptr) psTexte->append(ab, static_cast<size_t>(n));
  }
  return true;
}

bool CLanceProcessus::bAttendFin(int32_t* pnCode) {
  if (!m_bEnCours) return false;
  int nStatut = 0;
  pid_t n;
  do {
    n = ::waitpid(m_nPid, &nStatut, 0);
  } while (n < 0 && errno == EINTR);
  if (n != m_nPid && !bProcessusTermine(m_nPid, &nStatut)) return false;
  OublieProcessus(m_nPid);
  m_bEnCours = false;
  if (pnCode != nullptr) *pnCode = nCodeSortie(nStatut);
  return true;
}

bool CLanceProcessus::bLitSortieEtAttend(std::string* psTexte, int32_t* pnCode) {
  if (!m_bEnCours) return false;
  bLitSortie(psTexte, m_anSortie[0]);
  Ferme(m_anSortie[0]);
  return bAttendFin(pnCode);
}
