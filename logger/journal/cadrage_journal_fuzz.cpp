// Fuzz target of the log pipe's framing: any bytes, read as a pipe's
// content, give whole messages of bounded size or the end, never a crash.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "logger/journal/tube_journal.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pDonnees, size_t nTaille) {
  const int n = memfd_create("cadrage", MFD_CLOEXEC);
  if (n < 0) return 0;
  if (write(n, pDonnees, nTaille) == static_cast<ssize_t>(nTaille) && lseek(n, 0, SEEK_SET) == 0) {
    CTubeJournal tube;
    tube.LitDepuis(n);
    std::string s;
    size_t nTotal = 0;
    while (tube.bLitMessage(s)) {
      nTotal += s.size();
      // A message is made of payloads the input held.
      if (nTotal > nTaille) std::abort();
    }
  }
  close(n);
  return 0;
}
