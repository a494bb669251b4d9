#include "logger/journal/service_journal.h"

#include <pthread.h>
#include <signal.h>
#include <strings.h>

#include <cstring>
#include <string_view>
#include <system_error>

#include "logger/base/module_603.h"

namespace {

constexpr std::string_view kMessageFin = "END_END";

bool bEstFin(const std::string& s) {
  return s.size() == kMessageFin.size() && ::strncasecmp(s.data(), kMessageFin.data(), kMessageFin.size()) == 0;
}

void SurSignalArret(int) { CTubeJournal::DemandeArret(); }

}  // namespace

void CServiceJournal::InstalleArretSignaux() {
  struct sigaction st {};
  st.sa_handler = &SurSignalArret;
  sigemptyset(&st.sa_mask);
  sigaction(SIGTERM, &st, nullptr);
  sigaction(SIGINT, &st, nullptr);
  // Delivered only while the reader waits for the pipe (ppoll), so that a
  // stop is never lost between its test and the wait; the writer thread
  // inherits the mask and never sees them.
  sigset_t masque;
  sigemptyset(&masque);
  sigaddset(&masque, SIGTERM);
  sigaddset(&masque, SIGINT);
  pthread_sigmask(SIG_BLOCK, &masque, nullptr);
}

CServiceJournal::~CServiceJournal() {
  m_tube.Ferme();
  Arrete();
  m_fichier.Ferme();
}

void CServiceJournal::Demarre(const wchar_t* pszBase) {
  m_fichier.Initialise(pszBase, &m_refusees);
  m_tube.Ouvre(m_fichier.sGetRepertoire());
}

void CServiceJournal::Execute() {
  try {
    m_thread = std::thread(&CServiceJournal::BoucleEcriture, this);
  } catch (const std::system_error& e) {
    _CXErrorModule603 clErreur;
    clErreur.nSetErreur(&gstInfoModule, kErreurThread);
    clErreur.SetErreurSysteme(e.code().value());
    LeveCopie(clErreur);
  }
  std::string sMessage;
  while (m_tube.bLitMessage(sMessage) && !bEstFin(sMessage)) {
    const auto nLongueur = static_cast<uint32_t>(sMessage.size());
    {
      std::lock_guard verrou(m_mutex);
      m_file.append(reinterpret_cast<const char*>(&nLongueur), sizeof nLongueur);
      m_file.append(sMessage);
    }
    m_condition.notify_one();
  }
  Arrete();
}

void CServiceJournal::Arrete() {
  {
    std::lock_guard verrou(m_mutex);
    m_bArret = true;
  }
  m_condition.notify_one();
  if (m_thread.joinable()) m_thread.join();
}

void CServiceJournal::BoucleEcriture() {
  std::string lot;
  std::vector<std::string_view> messages;
  for (;;) {
    {
      std::unique_lock verrou(m_mutex);
      m_condition.wait(verrou, [&] { return !m_file.empty() || m_bArret; });
      // Everything queued before the stop is written first.
      if (m_file.empty()) return;
      lot.swap(m_file);
      m_file.clear();
    }
    messages.clear();
    for (size_t n = 0; n + sizeof(uint32_t) <= lot.size();) {
      uint32_t nLongueur = 0;
      std::memcpy(&nLongueur, lot.data() + n, sizeof nLongueur);
      n += sizeof nLongueur;
      messages.emplace_back(lot.data() + n, nLongueur);
      n += nLongueur;
    }
    try {
      m_fichier.EcritMessages(messages);
    } catch (...) {
      // Those messages are lost; the writer goes on with the next ones.
    }
  }
}
