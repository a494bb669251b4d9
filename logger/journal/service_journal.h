// The log service: the main thread reads the server's messages from the
// pipe and queues them; one writer thread appends them to the log files.
// The service ends when the server sends "END_END" (any case), when every
// writer has closed the pipe, or on SIGTERM/SIGINT; queued messages are
// written before it stops.
//
// The queue is a chain of byte blocks of length-prefixed messages, guarded
// by a mutex: the reader appends to the last block, the writer takes the
// whole chain, writes every message it holds in arrival order and gives the
// emptied blocks back for reuse. Neither copies a message more than once
// nor allocates per message, and a queue that grows while the writer packs
// an archive never moves what it holds.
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
  // Appends an empty block to the queue (under the mutex).
  void NouveauBloc();

  CFichierJournal m_fichier;
  CTubeJournal m_tube;
  std::vector<CConfigServeur::stVALEURREFUSEE> m_refusees;

  std::mutex m_mutex;
  std::condition_variable m_condition;
  // Messages, each a 32-bit length then its bytes; the last block is filled.
  std::vector<std::string> m_file;
  // Emptied blocks kept for reuse.
  std::vector<std::string> m_libres;
  bool m_bArret = false;
  std::thread m_thread;
};
