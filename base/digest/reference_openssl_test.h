// Test helper: the openssl command-line tool as an independent reference for
// the digests and ciphers, which use no library themselves.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/file/temp_dir_test.h"

namespace reference {

using Octets = std::vector<uint8_t>;

inline std::string Hexa(const uint8_t* p, size_t n) {
  static const char kChiffres[] = "0123456789abcdef";
  std::string s;
  for (size_t i = 0; i < n; ++i) {
    s += kChiffres[p[i] >> 4];
    s += kChiffres[p[i] & 15];
  }
  return s;
}
inline std::string Hexa(const Octets& v) { return Hexa(v.data(), v.size()); }

inline Octets DepuisHexa(const std::string& s) {
  Octets v;
  for (size_t i = 0; i + 1 < s.size(); i += 2) v.push_back(static_cast<uint8_t>(std::stoi(s.substr(i, 2), nullptr, 16)));
  return v;
}

inline Octets Aleatoires(size_t n, uint32_t nGraine) {
  Octets v(n);
  uint64_t x = 0x9E3779B97F4A7C15ull ^ nGraine;
  for (auto& b : v) {
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
    b = static_cast<uint8_t>(x >> 24);
  }
  return v;
}

using ::DossierTemporaire;

// Writes the bytes into a file of that name in the folder; answers its path.
inline std::string EcritDans(const DossierTemporaire& dossier, const std::string& sNom, const Octets& v) {
  const std::string sChemin = dossier.sSous(sNom);
  std::ofstream(sChemin, std::ios::binary).write(reinterpret_cast<const char*>(v.data()),
                                                 static_cast<std::streamsize>(v.size()));
  return sChemin;
}

// Runs a shell command and answers its standard output.
inline Octets Execute(const std::string& sCommande) {
  Octets v;
  FILE* pf = popen(sCommande.c_str(), "r");
  if (pf == nullptr) return v;
  uint8_t ab[4096];
  size_t n;
  while ((n = fread(ab, 1, sizeof ab, pf)) != 0) v.insert(v.end(), ab, ab + n);
  pclose(pf);
  return v;
}

// Runs "openssl <sArguments>" with the bytes on its standard input.
inline Octets Openssl(const std::string& sArguments, const Octets& entree) {
  DossierTemporaire dossier;
  const std::string sEntree = EcritDans(dossier, "entree", entree);
  return Execute("openssl " + sArguments + " < '" + sEntree + "' 2>/dev/null");
}

// "openssl dgst -<algorithm>" of every message in one run, as hexadecimal.
inline std::vector<std::string> EmpreintesOpenssl(const std::string& sAlgorithme, const std::vector<Octets>& messages) {
  DossierTemporaire dossier;
  std::string sCommande = "openssl dgst -" + sAlgorithme + " -r";
  for (size_t i = 0; i < messages.size(); ++i) sCommande += " '" + EcritDans(dossier, std::to_string(i), messages[i]) + "'";
  const Octets sortie = Execute(sCommande + " 2>/dev/null");
  std::istringstream lignes(std::string(sortie.begin(), sortie.end()));
  std::vector<std::string> resultats;
  std::string sLigne;
  while (std::getline(lignes, sLigne)) resultats.push_back(sLigne.substr(0, sLigne.find(' ')));
  return resultats;
}

}  // namespace reference
