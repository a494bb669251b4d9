// Fuzz target of the settings reading: any bytes as "KQConf.ini" give
// paths and a budget, never a crash.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "logger/journal/config_serveur.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pDonnees, size_t nTaille) {
  // The folder goes with the process.
  static const struct stDossier {
    std::string s;
    ~stDossier() {
      if (!s.empty()) std::filesystem::remove_all(s);
    }
  } dossier{[] {
    char sz[] = "/tmp/zvlogfuzzXXXXXX";
    return std::string(mkdtemp(sz) != nullptr ? sz : "");
  }()};
  const std::string& sDossier = dossier.s;
  if (sDossier.empty()) return 0;
  const std::string sIni = sDossier + "/KQConf.ini";
  FILE* f = std::fopen(sIni.c_str(), "wb");
  if (f == nullptr) return 0;
  std::fwrite(pDonnees, 1, nTaille, f);
  std::fclose(f);
  CConfigServeur config;
  config.Initialise(std::wstring(sDossier.begin(), sDossier.end()).c_str());
  std::vector<CConfigServeur::stVALEURREFUSEE> refusees;
  if (config.nLitTailleMaxJournaux(&refusees) == 0) std::abort();
  const std::wstring sJournal = config.LitCheminJournal();
  if (!sJournal.empty() && sJournal.back() != L'/') std::abort();
  config.LitCheminWAL();
  return 0;
}
