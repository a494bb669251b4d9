#include "logger/journal/fichier_journal.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <system_error>
#include <cwchar>
#include <thread>

#include "archive/zip/pages_code.h"
#include "base/file/path.h"
#include "base/stream/stream_modes.h"
#include "logger/base/module_603.h"
#include "logger/zip/zv_win_zip.h"

namespace {

constexpr const wchar_t* kPrefixe = L"kqlog_v2.1_";
constexpr const wchar_t* kExtensionLog = L".log";
constexpr const wchar_t* kExtensionZip = L".zip";
// Messages are gathered and written in blocks of about this size.
constexpr size_t kTailleBloc = 262144;

bool bTermineParCrLf(std::string_view s) { return s.size() >= 2 && s[s.size() - 2] == '\r' && s.back() == '\n'; }

std::string sSysteme(const std::wstring& s) { return sVersUtf8(s); }

bool bExiste(const std::wstring& s) {
  struct stat st {};
  return ::lstat(sSysteme(s).c_str(), &st) == 0;
}

// The archive and its directory entry reach the disk before the log that it
// replaces is deleted: a crash leaves one or the other.
bool bSynchronise(const std::wstring& sFichier, const std::wstring& sRepertoire) {
  bool bOk = false;
  const int nFichier = ::open(sSysteme(sFichier).c_str(), O_RDONLY | O_CLOEXEC);
  if (nFichier >= 0) {
    bOk = ::fsync(nFichier) == 0;
    ::close(nFichier);
  }
  const int nRepertoire = ::open(sSysteme(sRepertoire).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (nRepertoire >= 0) {
    bOk = ::fsync(nRepertoire) == 0 && bOk;
    ::close(nRepertoire);
  }
  return bOk;
}

// The UTC time stamp: 14 digits, or 17 with the milliseconds.
std::wstring sHorodatage(bool bMillisecondes) {
  timespec ts{};
  ::clock_gettime(CLOCK_REALTIME, &ts);
  tm st{};
  ::gmtime_r(&ts.tv_sec, &st);
  wchar_t sz[32];
  std::swprintf(sz, 32, L"%04d%02d%02d%02d%02d%02d%03d", st.tm_year + 1900, st.tm_mon + 1, st.tm_mday, st.tm_hour,
                st.tm_min, st.tm_sec, static_cast<int>(ts.tv_nsec / 1000000));
  return std::wstring(sz, bMillisecondes ? 17 : 14);
}

}  // namespace

void CFichierJournal::Initialise(const wchar_t* pszBase, std::vector<CConfigServeur::stVALEURREFUSEE>* prefusees) {
  CConfigServeur config;
  config.Initialise(pszBase);
  m_sRepertoire = config.LitCheminJournal();
  // A failure here shows when the file is opened.
  bCreeRepertoireComplet(m_sRepertoire.c_str(), nullptr);
  m_llBudget = config.nLitTailleMaxJournaux(prefusees);
  OuvreFichierCourant();
}

void CFichierJournal::Ouvre(const std::wstring& sChemin) {
  m_sCourant = sChemin;
  if (!m_fichier.vbOuvre(sChemin.c_str(), kAccesLectureEcriture, kVerrouAucun, kCreationSiAbsent, 0, nullptr))
    LeveCopie(*m_fichier.vpclGetErreur());
  const int64_t llFin = m_fichier.vllPositionneFin();
  if (llFin < 0) {
    m_fichier.vFerme();
    LeveCopie(*m_fichier.vpclGetErreur());
  }
  m_llOctets = llFin;
}

void CFichierJournal::OuvreFichierCourant() {
  const std::vector<std::wstring> logs = ListeFichiers(false);
  if (logs.empty()) {
    OuvreNouveau();
  } else {
    Ouvre(logs.front());
  }
}

void CFichierJournal::OuvreNouveau() {
  // Two rotations in one second would give the new file the name of the
  // previous one, whose archive the next rotation would then overwrite: the
  // longer stamp (which sorts after the shorter one) keeps names apart.
  std::wstring sBase;
  for (int nEssai = 0;; ++nEssai) {
    sBase = m_sRepertoire + kPrefixe + sHorodatage(nEssai > 0);
    if (!bExiste(sBase + kExtensionLog) && !bExiste(sBase + kExtensionZip)) break;
    if (nEssai > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  Ouvre(sBase + kExtensionLog);
  m_llOctets = 0;
}

void CFichierJournal::Ecrit(const std::string& sTampon) {
  if (sTampon.empty()) return;
  uint32_t nEcrits = 0;
  if (m_fichier.vbEcrit(sTampon.data(), static_cast<uint32_t>(sTampon.size()), &nEcrits)) {
    m_llOctets += static_cast<int64_t>(sTampon.size());
    return;
  }
  // A partial line would be continued by the next message: the file is cut
  // back to what it held.
  if (::ftruncate(m_fichier.nGetDescripteur(), m_llOctets) == 0) m_fichier.vbPositionne(m_llOctets, kOrigineDebut);
  LeveCopie(*m_fichier.vpclGetErreur());
}

void CFichierJournal::EcritMessages(const std::vector<std::string_view>& messages) {
  // A rotation that could not open its new file left none: the next
  // messages try again rather than being lost for good.
  if (!m_fichier.vbEstOuvert()) OuvreFichierCourant();
  m_sTampon.clear();
  for (const std::string_view sMessage : messages) {
    const bool bFin = bTermineParCrLf(sMessage);
    const int64_t llLongueur = static_cast<int64_t>(sMessage.size()) + (bFin ? 0 : 2);
    if (m_llOctets + static_cast<int64_t>(m_sTampon.size()) + llLongueur > m_llSeuil) {
      Ecrit(m_sTampon);
      m_sTampon.clear();
      Bascule();
    }
    m_sTampon.append(sMessage);
    if (!bFin) m_sTampon.append("\r\n");
    if (m_sTampon.size() >= kTailleBloc) {
      Ecrit(m_sTampon);
      m_sTampon.clear();
    }
  }
  Ecrit(m_sTampon);
  m_sTampon.clear();
}

void CFichierJournal::Bascule() {
  m_fichier.vFerme();
  // The new name is chosen while the old log still exists: names stay apart.
  // A failure here leaves the closed log for the next rotation.
  OuvreNouveau();
  std::vector<std::wstring> logs;
  {
    std::lock_guard verrou(m_mutexArchivage);
    m_sCourantPartage = m_sCourant;
    // Logs left by an earlier run or a failed packing go with this one.
    for (const std::wstring& s : ListeFichiers(false, m_sCourant)) {
      if (m_enCours.insert(s).second) logs.push_back(s);
    }
  }
  const size_t nMax = std::max(1u, std::thread::hardware_concurrency() / 2);
  if (m_archivages.size() >= nMax) {
    m_archivages.front().join();
    m_archivages.erase(m_archivages.begin());
  }
  auto travail = [this, logs] {
    ArchiveFichiers(logs);
    {
      std::lock_guard verrou(m_mutexArchivage);
      for (const std::wstring& s : logs) m_enCours.erase(s);
    }
    SupprimeAnciens();
  };
  try {
    m_archivages.emplace_back(travail);
  } catch (const std::system_error&) {
    travail();
  }
}

void CFichierJournal::AttendArchivage() {
  for (std::thread& t : m_archivages) t.join();
  m_archivages.clear();
}

void CFichierJournal::Ferme() {
  m_fichier.vFerme();
  AttendArchivage();
}

std::vector<std::wstring> CFichierJournal::ListeFichiers(bool bTous, const std::wstring& sExclu) const {
  std::vector<std::wstring> fichiers;
  DIR* pRepertoire = ::opendir(sSysteme(m_sRepertoire).c_str());
  if (pRepertoire == nullptr) return fichiers;
  const std::wstring sPrefixe = kPrefixe;
  while (const dirent* pst = ::readdir(pRepertoire)) {
    const std::wstring sNom = sDepuisUtf8(pst->d_name, std::strlen(pst->d_name));
    if (sNom.compare(0, sPrefixe.size(), sPrefixe) != 0) continue;
    const std::wstring sReste = sNom.substr(sPrefixe.size());
    const bool bGarde = bTous ? sReste.find(L'.') != std::wstring::npos
                              : sReste.size() >= 4 && sReste.compare(sReste.size() - 4, 4, kExtensionLog) == 0;
    if (!bGarde) continue;
    const std::wstring sChemin = m_sRepertoire + sNom;
    if (sChemin == sExclu) continue;
    struct stat st {};
    if (::stat(sSysteme(sChemin).c_str(), &st) != 0 || S_ISDIR(st.st_mode)) continue;
    fichiers.push_back(sChemin);
  }
  ::closedir(pRepertoire);
  std::sort(fichiers.begin(), fichiers.end(),
            [](const std::wstring& a, const std::wstring& b) { return ::wcscasecmp(a.c_str(), b.c_str()) > 0; });
  return fichiers;
}

void CFichierJournal::ArchiveFichiers(const std::vector<std::wstring>& logs) {
  CZVWinZip zip;
  for (const std::wstring& sLog : logs) {
    const std::wstring sArchive = sLog.substr(0, sLog.size() - 4) + kExtensionZip;
    const wchar_t* pszEntree = pszNomFichierDansChemin(sLog.c_str());
    if (zip.vnCree(sArchive.c_str()) != 0 || zip.vnOuvre(sArchive.c_str(), 1, 0) != 0) {
      zip.Ferme();
      continue;  // tried again at the next rotation
    }
    const uint32_t nAjout = zip.vnAjouteFichier(sLog.c_str(), pszEntree, 0, 1, 0);
    zip.Ferme();
    if (nAjout == 0 && bSynchronise(sArchive, m_sRepertoire)) {
      bSupprimeFichier(sLog.c_str(), nullptr);
    } else {
      bSupprimeFichier(sArchive.c_str(), nullptr);
    }
  }
}

void CFichierJournal::SupprimeAnciens() {
  std::lock_guard budget(m_mutexBudget);
  std::vector<std::wstring> fichiers;
  {
    std::lock_guard verrou(m_mutexArchivage);
    for (std::wstring& s : ListeFichiers(true, m_sCourantPartage)) {
      // A log being packed, and the archive it is being packed into.
      const std::wstring sLog = s.substr(0, s.size() - 4) + kExtensionLog;
      if (m_enCours.count(s) == 0 && m_enCours.count(sLog) == 0) fichiers.push_back(std::move(s));
    }
  }
  std::vector<uint64_t> tailles(fichiers.size(), 0);
  uint64_t llSomme = 0;
  for (size_t i = 0; i < fichiers.size(); ++i) {
    struct stat st {};
    // A file whose size cannot be read is left out of the sum.
    if (::stat(sSysteme(fichiers[i]).c_str(), &st) == 0 && S_ISREG(st.st_mode))
      tailles[i] = static_cast<uint64_t>(st.st_size);
    llSomme += tailles[i];
  }
  for (size_t i = fichiers.size(); i > 0 && llSomme > m_llBudget; --i) {
    bSupprimeFichier(fichiers[i - 1].c_str(), nullptr);
    llSomme -= tailles[i - 1];
  }
}
