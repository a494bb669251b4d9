// The log service: the main thread reads the server's messages from the
// pipe and queues them; one writer thread appends them to the log files.
// The service ends when the server sends "END_END" (any case), when every
// writer has closed the pipe, or on SIGTERM/SIGINT; queued messages are
// written before it stops.
//
// The queue is one byte block of length-prefixed messages, guarded by a
// mutex: the reader appends to it, the writer swaps it for an empty one and
// writes every message it took, in arrival order. Neither copies a message
// more than once nor allocates per message.
#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "logger/journal/fichier_journal.h"
#include "logger/journal/tube_journal.h"

class CServiceJournal {
 public:
  CServiceJournal() = default;
  ~CServiceJournal();
  CServiceJournal(const CServiceJournal&) = delete;
  CServiceJournal& operator=(const CServiceJournal&) = delete;

  // Opens the current log file, then the pipe; raises on failure. pszBase:
  // the directory of the settings (the program's folder when none).
  void Demarre(const wchar_t* pszBase = nullptr);
  // Runs until the end; raises error 6030001 when the writer cannot start.
  void Execute();

  const std::vector<CConfigServeur::stVALEURREFUSEE>& Refusees() const { return m_refusees; }

  // SIGTERM and SIGINT end the service as "END_END" does; installed (and
  // blocked outside the pipe wait) for the service's life.
  static void InstalleArretSignaux();

 private:
  void BoucleEcriture();
  void Arrete();

  CFichierJournal m_fichier;
  CTubeJournal m_tube;
  std::vector<CConfigServeur::stVALEURREFUSEE> m_refusees;

  std::mutex m_mutex;
  std::condition_variable m_condition;
  std::string m_file;  // messages, each a 32-bit length then its bytes
  bool m_bArret = false;
  std::thread m_thread;
};
