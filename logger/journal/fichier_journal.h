// The log files: the current file "kqlog_v2.1_<stamp>.log" in the log
// directory, appended to until it would pass 10 MiB; then every log file is
// packed into a zip archive of its own name, the oldest files are deleted
// while all of them exceed the budget, and a new file is started
// (docs/log_files.md).
//
// Only the writer thread uses the object once Initialise (main thread) has
// run. Each rotation packs its closed logs on a thread of its own (a few
// at once, each log packed by one job only) and then applies the budget
// (one pass at a time), never touching the file being written nor a log
// still being packed: writing goes on in the new file meanwhile. The file
// being written is not counted in the budget until the next rotation.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <mutex>
#include <set>
#include <string_view>
#include <thread>
#include <vector>

#include "base/file/disk_file.h"
#include "logger/journal/config_serveur.h"

class CFichierJournal {
 public:
  static constexpr int64_t kSeuilRotation = 10485760;

  CFichierJournal() = default;
  CFichierJournal(const CFichierJournal&) = delete;
  CFichierJournal& operator=(const CFichierJournal&) = delete;

  // Reads the settings of the base directory (the program's folder when
  // none), creates the log directory and opens the current file; raises when
  // it cannot be opened. Refused settings are added to prefusees.
  void Initialise(const wchar_t* pszBase, std::vector<CConfigServeur::stVALEURREFUSEE>* prefusees);
  // Opens the newest ".log" file to append to it, or a new one.
  void OuvreFichierCourant();

  // Appends messages, each as one line ending with CR LF (added when it
  // lacks one), rotating first when a message would pass the threshold.
  // A failed write cuts the file back to its former length and raises; the
  // messages of that write are lost.
  void EcritMessages(const std::vector<std::string_view>& messages);
  void EcritMessage(std::string_view sMessage) { EcritMessages({sMessage}); }

  // Closes the current file, starts a new one, and packs the closed logs
  // and trims the directory in the background.
  void Bascule();
  // Full paths of "kqlog_v2.1_*.log" (or of every "kqlog_v2.1_*.*" file),
  // newest first, the file sExclu left out.
  std::vector<std::wstring> ListeFichiers(bool bTous, const std::wstring& sExclu = {}) const;
  // Packs each log into the archive of its name; the log is deleted once
  // its archive is on disk.
  void ArchiveFichiers(const std::vector<std::wstring>& logs);
  // Deletes the oldest files while all of them pass the budget, leaving out
  // the file being written and the logs still being packed.
  void SupprimeAnciens();
  // Waits for the packing of every rotation.
  void AttendArchivage();
  // Closes the current file, once the packing under way is over.
  void Ferme();
  ~CFichierJournal() { Ferme(); }

  const std::wstring& sGetRepertoire() const { return m_sRepertoire; }
  const std::wstring& sGetCourant() const { return m_sCourant; }
  int64_t llGetOctets() const { return m_llOctets; }
  uint64_t llGetBudget() const { return m_llBudget; }
  // Settings for tests: the budget and the rotation threshold.
  void SetBudget(uint64_t ll) { m_llBudget = ll; }
  void SetSeuil(int64_t ll) { m_llSeuil = ll; }

 private:
  // A new file named after the current UTC time, never the name of an
  // existing log or archive.
  void OuvreNouveau();
  void Ouvre(const std::wstring& sChemin);
  void Ecrit(const std::string& sTampon);

  CDiskFile m_fichier;
  std::vector<std::thread> m_archivages;
  // Guards m_enCours and m_sCourantPartage, read by the packing threads.
  std::mutex m_mutexArchivage;
  std::set<std::wstring> m_enCours;
  std::wstring m_sCourantPartage;
  // One budget pass at a time.
  std::mutex m_mutexBudget;
  std::wstring m_sCourant;
  int64_t m_llOctets = 0;
  std::wstring m_sRepertoire;
  uint64_t m_llBudget = 0;
  int64_t m_llSeuil = kSeuilRotation;
  std::string m_sTampon;
};
