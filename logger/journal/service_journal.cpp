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
constexpr size_t kTailleBloc = 1 << 20;
constexpr size_t kBlocsLibresMax = 64;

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
    bool bReveil = false;
    {
      std::lock_guard verrou(m_mutex);
      // The writer waits only on an empty queue: one wake-up per batch.
      bReveil = m_file.empty();
      if (bReveil || m_file.back().size() + sizeof nLongueur + nLongueur > kTailleBloc) NouveauBloc();
      std::string& sBloc = m_file.back();
      sBloc.append(reinterpret_cast<const char*>(&nLongueur), sizeof nLongueur);
      sBloc.append(sMessage);
    }
    if (bReveil) m_condition.notify_one();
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

void CServiceJournal::NouveauBloc() {
  if (m_libres.empty()) {
    m_file.emplace_back();
    m_file.back().reserve(kTailleBloc);
  } else {
    m_file.push_back(std::move(m_libres.back()));
    m_libres.pop_back();
  }
}

void CServiceJournal::BoucleEcriture() {
  std::vector<std::string> blocs;
  std::vector<std::string_view> messages;
  for (;;) {
    {
      std::unique_lock verrou(m_mutex);
      // Emptied blocks go back for reuse, a bounded number of them.
      for (std::string& sBloc : blocs) {
        if (m_libres.size() >= kBlocsLibresMax) break;
        sBloc.clear();
        m_libres.push_back(std::move(sBloc));
      }
      blocs.clear();
      m_condition.wait(verrou, [&] { return !m_file.empty() || m_bArret; });
      // Everything queued before the stop is written first.
      if (m_file.empty()) return;
      blocs.swap(m_file);
    }
    messages.clear();
    for (const std::string& sBloc : blocs) {
      for (size_t n = 0; n + sizeof(uint32_t) <= sBloc.size();) {
        uint32_t nLongueur = 0;
        std::memcpy(&nLongueur, sBloc.data() + n, sizeof nLongueur);
        n += sizeof nLongueur;
        messages.emplace_back(sBloc.data() + n, nLongueur);
        n += nLongueur;
      }
    }
    try {
      m_fichier.EcritMessages(messages);
    } catch (...) {
      // Those messages are lost; the writer goes on with the next ones.
    }
  }
}
