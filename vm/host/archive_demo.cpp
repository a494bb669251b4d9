#include "vm/host/archive_demo.h"

#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <system_error>
#include <variant>
#include <vector>

#include "vm/host/archive_calls.h"

namespace zvhost {

namespace fs = std::filesystem;

namespace {

using Arbre_t = std::map<std::string, std::string>;

// A step that did not give what it should.
class CEchec : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

std::string sAscii(const std::wstring& s) {
  std::string r;
  for (wchar_t c : s) r += c < 0x80 ? static_cast<char>(c) : '?';
  return r;
}

// The listing's CR LF separated names, in the archive's order.
std::vector<std::string> Noms(const std::wstring& sListe) {
  std::vector<std::string> noms;
  const std::string s = sAscii(sListe);
  for (size_t i = 0; i <= s.size();) {
    size_t j = s.find("\r\n", i);
    if (j == std::string::npos) j = s.size();
    if (j > i) noms.push_back(s.substr(i, j - i));
    i = j + 2;
  }
  return noms;
}

// A temporary folder removed with everything in it when the demonstration ends.
class CDossierTemporaire {
 public:
  CDossierTemporaire() {
    char sz[] = "/tmp/zvhostXXXXXX";
    if (mkdtemp(sz) == nullptr) throw CEchec("cannot create a temporary folder");
    m_chemin = sz;
  }
  ~CDossierTemporaire() {
    std::error_code ec;
    fs::remove_all(m_chemin, ec);
    if (ec) {
      std::fprintf(stderr, "zvhost: cannot remove %s: %s\n", m_chemin.c_str(), ec.message().c_str());
    } else {
      std::printf("  temporary folder removed\n");
    }
  }
  CDossierTemporaire(const CDossierTemporaire&) = delete;
  CDossierTemporaire& operator=(const CDossierTemporaire&) = delete;
  const fs::path& chemin() const { return m_chemin; }

 private:
  fs::path m_chemin;
};

// Prints one step and its result; a result other than the expected one ends
// the demonstration, with the component's error number.
void Etape(CProgrammeArchive& programme, const std::string& sEtape, int64_t nResultat, int64_t nAttendu,
           const std::string& sCommentaire = "") {
  std::printf("  %-52s -> %lld%s%s\n", sEtape.c_str(), static_cast<long long>(nResultat),
              sCommentaire.empty() ? "" : "  ", sCommentaire.c_str());
  if (nResultat != nAttendu) {
    throw CEchec(sEtape + " returned " + std::to_string(nResultat) + " instead of " + std::to_string(nAttendu) +
                 " (error " + std::to_string(programme.nErreur()) + ")");
  }
}

void Compare(const fs::path& dossier, const Arbre_t& attendu) {
  if (Arbre(dossier) != attendu) throw CEchec("extracted tree differs from the archived one");
  std::printf("  extracted tree identical (%zu files)\n", attendu.size());
}

void Liste(CProgrammeArchive& programme, const Arbre_t& attendu) {
  std::vector<std::string> noms = Noms(programme.sListe());
  std::string sAffiche;
  for (const auto& sNom : noms) sAffiche += (sAffiche.empty() ? "" : ", ") + sNom;
  std::printf("  %-52s -> %s\n", "list entries (function 16)", sAffiche.c_str());
  std::sort(noms.begin(), noms.end());
  std::vector<std::string> archives;
  for (const auto& [sRelatif, sContenu] : attendu) archives.push_back(sRelatif);
  if (noms != archives) throw CEchec("the listed entries are not the archived files");
}

// The program's progress procedure follows an extraction (its first calls
// are shown), then another procedure stops one at its first report.
void Suivi(CProgrammeArchive& programme, const fs::path& dossier) {
  int nAppels = 0;
  programme.Hote().DefinitProcedure(L"Suivi", [&](const std::vector<zvvm::ARGUMENTPROCEDURE>& a) {
    if (++nAppels <= 3) {
      const fs::path fichier = sAscii(std::get<std::wstring>(a.at(0)));
      std::printf("    Suivi(\"%s\", position %lld, file %lld%%)\n", fs::relative(fichier, dossier).c_str(),
                  static_cast<long long>(std::get<int64_t>(a.at(1))), static_cast<long long>(std::get<int64_t>(a.at(2))));
    }
    return zvvm::stREPONSEPROCEDURE{};
  });
  const int64_t nResultat = programme.nExtraitTout(dossier / "suivi", L"", {L"Suivi"});
  Etape(programme, "extract all into suivi/ with Suivi (function 12)", nResultat, 0,
        std::to_string(nAppels) + " calls of Suivi");
  programme.Hote().DefinitProcedure(L"Arret", [](const std::vector<zvvm::ARGUMENTPROCEDURE>&) {
    return zvvm::stREPONSEPROCEDURE{zvvm::stREPONSEPROCEDURE::EGenre::Booleen, 0, {}};
  });
  Etape(programme, "extract all, Arret answering false (function 12)",
        programme.nExtraitTout(dossier / "arret", L"", {L"Arret"}), 39, "stopped by the program");
}

void Demontre(CProgrammeArchive& programme, const fs::path& dossier) {
  const fs::path source = dossier / "source";
  const Arbre_t arbre = EcritArbreGenere(source);
  std::printf("  generated a tree of %zu files in %s\n", arbre.size(), dossier.c_str());

  const fs::path archive = dossier / "arbre.zip";
  Etape(programme, "create arbre.zip (function 6)", programme.nCree(archive), 0);
  for (const auto& [sRelatif, sContenu] : arbre) {
    Etape(programme, "add " + sRelatif + " (function 1)", programme.nAjoute(source / sRelatif, W(sRelatif)), 0);
  }
  Etape(programme, "count entries (function 18)", programme.nNombreEntrees(), static_cast<int64_t>(arbre.size()));
  Etape(programme, "close (function 13)", programme.nFerme(), 0);

  Etape(programme, "open arbre.zip (function 21)", programme.nOuvre(archive), 0);
  Liste(programme, arbre);
  Etape(programme, "extract all into copie/ (function 12)", programme.nExtraitTout(dossier / "copie"), 0);
  Compare(dossier / "copie", arbre);
  Suivi(programme, dossier);

  EcritFichier(dossier / "nouveau.txt", "nouveau");
  Etape(programme, "add ajouts/nouveau.txt (function 1)", programme.nAjoute(dossier / "nouveau.txt", L"ajouts/nouveau.txt"),
        0);
  Etape(programme, "delete doc/rapport.txt (function 23)", programme.nSupprime(L"doc/rapport.txt"), 0);
  Etape(programme, "rename lisezmoi.txt to LISEZMOI.md (function 4)", programme.nRenomme(L"lisezmoi.txt", L"LISEZMOI.md"),
        0);
  Etape(programme, "close (function 13)", programme.nFerme(), 0);
  Arbre_t change = arbre;
  change.erase("doc/rapport.txt");
  change["LISEZMOI.md"] = change["lisezmoi.txt"];
  change.erase("lisezmoi.txt");
  change["ajouts/nouveau.txt"] = "nouveau";
  Etape(programme, "open arbre.zip (function 21)", programme.nOuvre(archive), 0);
  Liste(programme, change);
  Etape(programme, "extract all into copie2/ (function 12)", programme.nExtraitTout(dossier / "copie2"), 0);
  Compare(dossier / "copie2", change);
  Etape(programme, "close (function 13)", programme.nFerme(), 0);

  // One entry stored under a password.
  const fs::path secret = dossier / "secret.zip";
  EcritFichier(dossier / "secret.txt", "le code est 1234");
  Etape(programme, "create secret.zip (function 6)", programme.nCree(secret), 0);
  Etape(programme, "set a password (function 28)", programme.nMotDePasse(L"s\u00e9same"), 0);
  Etape(programme, "add secret.txt, encrypted (function 1)", programme.nAjoute(dossier / "secret.txt", L"secret.txt"), 0);
  Etape(programme, "close (function 13)", programme.nFerme(), 0);
  Etape(programme, "open secret.zip (function 21)", programme.nOuvre(secret), 0);
  const fs::path sortie = dossier / "sortie";
  Etape(programme, "extract secret.txt without password (function 11)", programme.nExtraitUn(L"secret.txt", sortie), 21,
        "refused");
  Etape(programme, "set the password (function 28)", programme.nMotDePasse(L"s\u00e9same"), 0);
  Etape(programme, "extract secret.txt with it (function 11)", programme.nExtraitUn(L"secret.txt", sortie), 0);
  if (sLitFichier(sortie / "secret.txt") != "le code est 1234") throw CEchec("the decrypted file differs");
  std::printf("  decrypted file identical\n");
  Etape(programme, "close (function 13)", programme.nFerme(), 0);

  // A whole folder in one call, then only the entries under one of its
  // folders taken out again.
  const fs::path dossierZip = dossier / "dossier.zip";
  Etape(programme, "create dossier.zip (function 6)", programme.nCree(dossierZip), 0);
  Etape(programme, "add the folder source/ (function 3)", programme.nAjouteRepertoire(source, source), 0);
  Etape(programme, "count entries (function 18)", programme.nNombreEntrees(), static_cast<int64_t>(arbre.size()));
  Arbre_t documents;
  for (const auto& [sRelatif, sContenu] : arbre) {
    if (sRelatif.starts_with("doc/")) documents[sRelatif] = sContenu;
  }
  Etape(programme, "extract the selection doc (function 44)", programme.nExtraitSelection(L"doc", dossier / "selection"),
        0);
  Compare(dossier / "selection", documents);
  Etape(programme, "close (function 13)", programme.nFerme(), 0);
}

}  // namespace

int nDemontreArchive() {
  std::printf("zvzip64.so at work\n");
  try {
    CProgrammeArchive programme(L"demo");
    std::string sErreur;
    if (!programme.bDemarre(sErreur)) throw CEchec(sErreur);
    const CDossierTemporaire dossier;
    Demontre(programme, dossier.chemin());
  } catch (const std::exception& e) {
    std::fflush(stdout);
    std::fprintf(stderr, "zvhost: archive demonstration failed: %s\n", e.what());
    return 1;
  }
  return 0;
}

}  // namespace zvhost
