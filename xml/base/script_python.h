// For the tests that set the component's values beside Python's: runs a
// script on a file of lines (its first argument) and answers what it prints.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

inline constexpr const char* kPythonTests = "/usr/bin/python3";

// "<failed>" when the script could not be run or did not end with status 0.
inline std::string sLanceScriptPython(const std::string& sScript, const std::vector<std::string>& asLignes) {
  char acChemin[] = "/tmp/xml_cas_XXXXXX";
  const int f = mkstemp(acChemin);
  if (f < 0) return "<failed>";
  close(f);
  {
    std::ofstream o(acChemin, std::ios::binary);
    for (const std::string& s : asLignes) o << s << '\n';
  }
  const std::string sCommande =
      std::string(kPythonTests) + " -c \"$(cat <<'EOF'\n" + sScript + "EOF\n)\" " + acChemin;
  std::string sSortie;
  FILE* p = popen(sCommande.c_str(), "r");
  if (p == nullptr) {
    std::remove(acChemin);
    return "<failed>";
  }
  char ac[512];
  while (std::fgets(ac, sizeof ac, p) != nullptr) sSortie += ac;
  if (pclose(p) != 0) sSortie += "<failed>";
  std::remove(acChemin);
  return sSortie;
}
