#include "engine/base/system/net_file.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <unistd.h>

#include <cerrno>
#include <new>
#include <vector>

#include "base/text/code_page.h"
#include "engine/base/errors/engine_message.h"

namespace {

constexpr uint32_t kMessageNomMachine = 28569;
constexpr int32_t kTailleNomMachine = 260;

int NomMachineSysteme(char* pszNom, size_t nTaille) { return gethostname(pszNom, nTaille); }

// The reentrant lookup: the engine runs many threads.
bool AdresseSysteme(const char* pszNom, char* pszAdresse) {
  hostent stHote{};
  hostent* pstResultat = nullptr;
  int nErreur = 0;
  std::vector<char> vTampon(1024);
  while (gethostbyname_r(pszNom, &stHote, vTampon.data(), vTampon.size(), &pstResultat, &nErreur) == ERANGE) {
    vTampon.resize(vTampon.size() * 2);
  }
  if (pstResultat == nullptr || stHote.h_addrtype != AF_INET || stHote.h_addr_list[0] == nullptr) return false;
  return inet_ntop(AF_INET, stHote.h_addr_list[0], pszAdresse, INET_ADDRSTRLEN) != nullptr;
}

void AffecteDepuis1252(CXYString<wchar_t>& s, const char* psz) {
  wchar_t sz[kTailleNomMachine + 1];
  const int32_t n = nMultiByteToWideChar(1252, 0, psz, -1, sz, kTailleNomMachine + 1);
  if (s.nAffecte(sz, n > 0 ? n - 1 : 0) >= 100) throw std::bad_alloc();
}

}  // namespace

const stRESOLUTIONHOTE kstResolutionSysteme = {NomMachineSysteme, AdresseSysteme};

CNetFile::~CNetFile() {
  if (m_bPossedePartages != 0) {
    for (int32_t i = 0; i < m_tabPartages.nGetNombre(); ++i) delete m_tabPartages[i];
  }
}

const wchar_t* CNetFile::pszGetNomMachine() {
  if (m_sNomMachine.bVide()) ChargeIdentite();
  return m_sNomMachine.pszGet();
}

const wchar_t* CNetFile::pszGetAdresseIP() {
  if (m_sAdresse.bVide()) ChargeIdentite();
  return m_sAdresse.pszGet();
}

void CNetFile::ChargeIdentite() {
  char szNom[kTailleNomMachine + 1] = {};
  if (m_stResolution.pfnNomMachine(szNom, kTailleNomMachine) != 0) vLeveMessageKQ(kMessageNomMachine);
  AffecteDepuis1252(m_sNomMachine, szNom);
  char szAdresse[INET_ADDRSTRLEN] = {};
  AffecteDepuis1252(m_sAdresse, m_stResolution.pfnAdresse(szNom, szAdresse) ? szAdresse : "0.0.0.0");
}
