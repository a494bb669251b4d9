// Fuzz target of the write-ahead-log part reader: any bytes as the one part
// of a differential backup give an archive or an error of the module,
// never a crash; a failed backup leaves no archive.
#include <stdlib.h>
#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/error/xerror.h"
#include "logger/sauvegarde/filtre_noms.h"
#include "logger/sauvegarde/sauvegarde_diff.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pDonnees, size_t nTaille) {
  static const std::string sDossier = [] {
    // The backup's progress goes to standard output.
    if (std::freopen("/dev/null", "w", stdout) == nullptr) std::abort();
    char sz[] = "/tmp/zvlogdiffXXXXXX";
    const std::string s = mkdtemp(sz) != nullptr ? sz : "/tmp";
    if (FILE* f = std::fopen((s + "/KQConf.ini").c_str(), "w")) {
      std::fprintf(f, "[INIT]\nWALPath=%s\n", s.c_str());
      std::fclose(f);
    }
    if (FILE* f = std::fopen((s + "/diff.ini").c_str(), "w")) {
      std::fprintf(f, "[KQ-Backup-Diff]\nSource=Base;-Base\\Old\nLogStart=1\nLogEnd=1\n");
      std::fclose(f);
    }
    return s;
  }();
  FILE* f = std::fopen((sDossier + "/part_1.jvl").c_str(), "wb");
  if (f == nullptr) return 0;
  std::fwrite(pDonnees, 1, nTaille, f);
  std::fclose(f);
  const std::wstring sBase(sDossier.begin(), sDossier.end());
  CFiltreNoms filtre;
  const std::string sArchive = sDossier + "/backup.jvb";
  try {
    nFiltreSauvegardeDiff(filtre, sBase + L"/diff.ini", sBase.c_str());
  } catch (const CXError& e) {
    struct stat st {};
    if (e.nGetModule() != 603 || ::stat(sArchive.c_str(), &st) == 0) std::abort();
  }
  std::remove(sArchive.c_str());
  return 0;
}
