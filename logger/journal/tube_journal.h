// The log pipe: a named pipe (FIFO) in the log directory through which the
// database server sends its messages, each in parts of at most 512 bytes
// (docs/log_pipe.md). CTubeJournal creates the pipe, opens it for reading
// and rebuilds whole messages from the parts.
//
// Only the log service's main thread uses it. Reads are buffered: one
// system call brings in as many parts as the pipe holds.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>

class CTubeJournal {
 public:
  static constexpr size_t kTailleEntete = 6;
  static constexpr size_t kTailleMaxPartie = 512;
  static constexpr size_t kTailleMaxDonnees = kTailleMaxPartie - kTailleEntete;

  CTubeJournal() = default;
  ~CTubeJournal();
  CTubeJournal(const CTubeJournal&) = delete;
  CTubeJournal& operator=(const CTubeJournal&) = delete;

  // Creates the pipe ".logger_pipe" in the directory (mode 0600) unless a
  // pipe is there already; any other kind of file at that path is replaced.
  // Then waits for the first writer. Raises an error of module 603 (message
  // 28129 with the system error) on failure, the pipe file removed.
  void Ouvre(const std::wstring& sRepertoire);
  // Reads from a descriptor the caller opened (tests, fuzzing); not closed.
  void LitDepuis(int nDescripteur);

  // Blocks until one whole message is read: true with it. False at the end
  // of the input (every writer gone), or when a stop was asked.
  bool bLitMessage(std::string& sMessage);

  // Closes the pipe and removes its file; harmless twice.
  void Ferme();

  const std::string& sGetChemin() const { return m_sChemin; }

  // A stop asked from a signal handler: the next wait ends the reading.
  static void DemandeArret() { s_bArret = true; }
  static bool bArretDemande() { return s_bArret; }

 private:
  // Exactly n bytes, waiting for them: false at the end of the input.
  bool bLitExact(void* p, size_t n);
  // Drops n bytes of input; false at the end.
  bool bSaute(size_t n);
  // Reads one part: false at the end of the input.
  bool bLitPartie(uint16_t& nNumero, uint16_t& nNombre, size_t& nTaille);
  bool bRemplit();

  std::string m_sChemin;
  int m_nDescripteur = -1;
  bool m_bProprietaire = false;
  bool m_bEcrivainVu = false;
  // Input not yet parsed.
  unsigned char m_abTampon[65536];
  size_t m_nDebut = 0;
  size_t m_nFin = 0;
  // Payload of the part last read: in the buffer, or copied here when it
  // straddled two reads.
  const unsigned char* m_pDonnees = nullptr;
  unsigned char m_abDonnees[kTailleMaxDonnees];

  static std::atomic<bool> s_bArret;
};
