// The update modes run for real: the tests' build of the program, stamped
// with a version, copied into an installation folder with the stand-in
// virtual machine, against loopback update servers (python3 -m http.server)
// serving an information file, packages made by Debian's zip and detached
// signatures made by openssl cms. DOUPDATE restarts fake init scripts.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <functional>
#include <map>
#include <set>

#include "logger/entry/programme_fixture.h"
#include "tests/support/serveur_http_essai.h"

using namespace programme_test;

namespace {

const std::string kSignataire = KQLOGGER_SIGNATAIRE_ESSAI;
constexpr char kFin = '\x04';

bool bOutil(const char* pszNom) {
  return std::system(("command -v " + std::string(pszNom) + " >/dev/null 2>&1").c_str()) == 0;
}

void Ecrit(const fs::path& chemin, const std::string& s) {
  fs::create_directories(chemin.parent_path());
  std::ofstream(chemin, std::ios::binary) << s;
}

int nShell(const std::string& s) { return std::system(s.c_str()); }

std::string sCite(const fs::path& p) { return "'" + p.string() + "'"; }

// A loopback HTTP server over a folder, stopped with the test (and by
// itself after two minutes).
class CServeur {
 public:
  explicit CServeur(const fs::path& dossier)
      : m_dossier(dossier), m_clServeur((fs::create_directories(dossier), dossier), 120) {}
  std::string sURL() const { return m_clServeur.sURL() + "kqsql/"; }
  fs::path Dossier() const { return m_dossier / "kqsql"; }
  bool bPret() const { return m_clServeur.bPret(); }

 private:
  fs::path m_dossier;
  essai::CServeurHTTP m_clServeur;
};

std::string sEntree(int nMajeure, const std::string& sVersion, const std::string& sData,
                    const std::string& sAutres = "") {
  return R"({"MAJOR_VERSION":)" + std::to_string(nMajeure) + R"(,"VERSION":")" + sVersion + "\"" + sAutres +
         R"(,"PACK":[{"PLATEFORM":"win64","DATA":"w"},{"PLATEFORM":"Linux64","DATA":")" + sData + "\"}]}";
}

class MiseAJour : public CProgramme {
 protected:
  void SetUp() override {
    for (const char* psz : {"zip", "unzip", "openssl", "timeout"}) ASSERT_TRUE(bOutil(psz)) << psz << " is needed";
    CProgramme::SetUp();
    if (HasFatalFailure()) return;
    fs::remove(m_dossier / "kqlogger64");
    Programme(m_dossier / "kqlogger64", "31.0.100.10");
    m_racine = m_dossier / "racine";
    fs::create_directories(m_racine / "etc/init.d");
    setenv("KQLOGGER_ESSAI_RACINE", m_racine.c_str(), 1);
    m_serveur = std::make_unique<CServeur>(m_dossier / "www");
    m_defaut = std::make_unique<CServeur>(m_dossier / "www_defaut");
    ASSERT_TRUE(m_serveur->bPret() && m_defaut->bPret()) << "the loopback servers did not start";
    setenv("KQLOGGER_ESSAI_URL_DEFAUT", m_defaut->sURL().c_str(), 1);
  }
  void TearDown() override {
    m_serveur.reset();
    m_defaut.reset();
    unsetenv("KQLOGGER_ESSAI_RACINE");
    unsetenv("KQLOGGER_ESSAI_URL_DEFAUT");
    CProgramme::TearDown();
  }
  // The tests' build of the program, stamped with a version (empty: left
  // unstamped).
  static void Programme(const fs::path& chemin, const std::string& sVersion) {
    fs::copy_file(DossierBinaires() / "kqlogger64_essai", chemin, fs::copy_options::overwrite_existing);
    if (!sVersion.empty()) {
      ASSERT_EQ(nShell(std::string(kPython) + " " + ZV_SOURCE_DIR + "/logger/miseajour/estampille_version.py " +
                       sCite(chemin) + " " + sVersion),
                0);
    }
  }
  static void Info(const CServeur& serveur, const std::vector<std::string>& entrees) {
    std::string s = R"({"PACK":[)";
    for (size_t i = 0; i < entrees.size(); ++i) s += (i > 0 ? "," : "") + entrees[i];
    Ecrit(serveur.Dossier() / "kqsql_updateinfo.json", s + "]}");
  }
  // A package of the new version: its program stamped with the version,
  // the machine, the three server programs and a library.
  void Package(const fs::path& dossier, const std::string& sNom, const std::string& sVersion,
               bool bComplet = true) {
    const fs::path contenu = m_dossier / ("contenu_" + sNom);
    fs::create_directories(contenu);
    Programme(contenu / "kqlogger64", sVersion);
    fs::copy_file(DossierBinaires() / "zvvm64.so", contenu / "zvvm64.so", fs::copy_options::overwrite_existing);
    for (const char* psz : {"trevik64", "trevikmanager64", "kqmailer64", "libnew.so"}) {
      if (bComplet || std::string(psz) != "kqmailer64") Ecrit(contenu / psz, std::string("new ") + psz);
    }
    fs::create_directories(dossier);
    ASSERT_EQ(nShell("cd " + sCite(contenu) + " && zip -q -1 -r " + sCite(fs::absolute(dossier / (sNom + ".zip"))) + " ."), 0);
    Signe(dossier / (sNom + ".zip"), kSignataire);
  }
  static void Signe(const fs::path& package, const std::string& sSignataire) {
    fs::path signature = package;
    signature.replace_extension(".sign");
    ASSERT_EQ(nShell("openssl cms -sign -binary -outform DER -in " + sCite(package) + " -signer " + sSignataire +
                     ".pem -inkey " + sSignataire + ".key -out " + sCite(signature)),
              0);
  }
  std::string sRapport() {
    const fs::path sortie = m_dossier / "rapport.txt";
    const std::string s = std::string(kPython) +
                          " -c \"import configparser,sys\nc=configparser.ConfigParser(interpolation=None)\n"
                          "c.optionxform=str\nc.read(sys.argv[1],encoding='utf-8')\n"
                          "v=[c[s]['AfterUpdateReport'] for s in c.sections() if 'AfterUpdateReport' in c[s]]\n"
                          "sys.stdout.write(v[0] if v else '-')\" " +
                          sCite(m_dossier / "KQConf.ini") + " > " + sCite(sortie);
    EXPECT_EQ(nShell(s), 0);
    return sLitFichier(sortie);
  }
  // The fake services: the manager, this installation's server and
  // another installation's; every call is logged.
  void Services() {
    const std::string sJournal = (m_racine / "appels").string();
    auto script = [&](const std::string& sNom, const std::string& sProgramme) {
      const fs::path p = m_racine / "etc/init.d" / sNom;
      Ecrit(p, "#!/bin/sh\n# Program=\"" + sProgramme + "\"\necho \"$(basename $0) $*\" >> " + sJournal + "\nexit 0\n");
      fs::permissions(p, fs::perms::owner_all);
    };
    script("TrevikManager", "/opt/manager/trevikmanager64");
    script("KQCS-autre", "/elsewhere/trevik64");
    script("KQCS-local", (m_dossier / "trevik64").string());
  }
  std::string sAppels() { return sLitFichier(m_racine / "appels"); }
  // An installation with its services, two old files, and a folder where a
  // new file must go (that move fails); the package unpacked.
  fs::path PrepareEchec() {
    Services();
    Ecrit(m_dossier / "trevik64", "old server");
    Ecrit(m_dossier / "libold.so", "old library");
    Ecrit(m_dossier / "libnew.so" / "keep", "x");
    return Deballe(true);
  }
  // A package (with or without "kqmailer64") unpacked where the update
  // check leaves it; the folder.
  fs::path Deballe(bool bComplet) {
    Package(m_dossier / "paquets", "pack31", "31.0.100.20", bComplet);
    const fs::path nouvelle = m_dossier / "updater_data/pack31";
    EXPECT_EQ(nShell("mkdir -p " + sCite(nouvelle) + " && cd " + sCite(nouvelle) + " && unzip -q " +
                     sCite(m_dossier / "paquets/pack31.zip")),
              0);
    return nouvelle;
  }
  // Waits for the restart of this installation's server (the last step).
  bool bAttendFinInstallation() {
    for (int i = 0; i < 600; ++i) {
      if (sAppels().find("KQCS-local status") != std::string::npos) return true;
      std::this_thread::sleep_for(50ms);
    }
    return false;
  }
  std::set<std::string> Fichiers(const fs::path& dossier) {
    std::set<std::string> noms;
    if (!fs::exists(dossier)) return noms;
    for (const auto& e : fs::recursive_directory_iterator(dossier)) {
      noms.insert(fs::relative(e.path(), dossier).string());
    }
    return noms;
  }

  fs::path m_racine;
  std::unique_ptr<CServeur> m_serveur;
  std::unique_ptr<CServeur> m_defaut;
};

}  // namespace

TEST_F(MiseAJour, AnswersOfTheVersionChoice) {
  const std::string sURL = m_serveur->sURL();
  Info(*m_serveur, {sEntree(31, "31.0.100.20", "p20"), sEntree(31, "31.0.100.30", "p30", R"(,"MIN_VERSION":"31.0.100.15")"),
                    sEntree(32, "32.0.000.01", "p32"), sEntree(30, "30.9.000.00", "p30")});
  Info(*m_defaut, {sEntree(33, "33.0.000.01", "p33")});
  struct {
    std::string sVersion;  // of the running program ("" unstamped)
    std::vector<std::string> arguments;
    std::string sSortie;
  } const cas[] = {
      {"31.0.100.10", {"GET_UPDATE_VERSION", "URL", sURL}, "NEWVERSION:32.0.000.01"},
      {"31.0.100.10", {"GET_UPDATE_VERSION", "FLAGS", "1", "URL", sURL}, std::string("NEWVERSION:31.0.100.20") + kFin + "32.0.000.01"},
      {"31.0.100.16", {"get_update_version", "flags", "3", "url", sURL}, std::string("NEWVERSION:31.0.100.30") + kFin + "32.0.000.01"},
      {"31.0.100.10", {"GET_UPDATE_VERSION", "FLAGS", "x1", "URL", sURL}, "NEWVERSION:32.0.000.01"},
      {"", {"GET_UPDATE_VERSION", "FLAGS", "1", "URL", sURL}, std::string("NEWVERSION:31.0.100.20") + kFin + "32.0.000.01"},
      {"32.0.000.01", {"GET_UPDATE_VERSION", "FLAGS", "1", "URL", sURL}, "NOUPDATE"},
      {"31.0.100.30", {"CHECK_UPDATE_AND_APPLY", "URL", sURL, "MINOR_ONLY"}, "NOUPDATE"},
      {"31.0.100.10", {"CHECK_UPDATE_AND_APPLY", "URL", sURL, "VERSION", "30.9.000.00"}, "NOUPDATE"},
      {"31.0.100.10", {"CHECK_UPDATE_AND_APPLY", "URL", sURL, "VERSION", "31.0.100.10"}, "NOUPDATE"},
      // No URL: the default server.
      {"31.0.100.10", {"GET_UPDATE_VERSION"}, "NEWVERSION:33.0.000.01"},
      {"31.0.100.10", {"GET_UPDATE_VERSION", "URL", ""}, "NEWVERSION:33.0.000.01"},
  };
  for (const auto& c : cas) {
    fs::remove(m_dossier / "kqlogger64");
    Programme(m_dossier / "kqlogger64", c.sVersion);
    EXPECT_EQ(nExecute(c.arguments), 0) << c.arguments[0];
    EXPECT_EQ(sSortie(), c.sSortie) << c.sVersion << " " << c.arguments.size();
  }
  Info(*m_serveur, {});
  EXPECT_EQ(nExecute({"GET_UPDATE_VERSION", "URL", sURL}), 0);
  EXPECT_EQ(sSortie(), "NOUPDATE");
}

TEST_F(MiseAJour, UnreadableInformation) {
  const std::string sURL = m_serveur->sURL();
  const std::string sInvalide = "ERROR:The update information is not valid.";
  Ecrit(m_serveur->Dossier() / "kqsql_updateinfo.json", "{\"PACK\":[");
  EXPECT_EQ(nExecute({"GET_UPDATE_VERSION", "URL", sURL}), 0);
  EXPECT_EQ(sSortie().rfind(sInvalide + "\r\n", 0), 0u) << sSortie();
  Ecrit(m_serveur->Dossier() / "kqsql_updateinfo.json", R"({"PACK":[{"MAJOR_VERSION":31,"PACK":[]}]})");
  EXPECT_EQ(nExecute({"CHECK_UPDATE_AND_APPLY", "URL", sURL}), 0);
  EXPECT_EQ(sSortie(), sInvalide);
  fs::remove(m_serveur->Dossier() / "kqsql_updateinfo.json");
  EXPECT_EQ(nExecute({"GET_UPDATE_VERSION", "URL", sURL}), 0);
  EXPECT_EQ(sSortie(), "ERROR:The update information could not be downloaded.\r\nThe server answered <" + sURL +
                           "kqsql_updateinfo.json> with status 404.");
  // Without the components that serve JSON and archives.
  const std::string sBinaires = DossierBinaires().string();
  setenv("ZV_BIN_DIR", m_dossier.c_str(), 1);
  EXPECT_EQ(nExecute({"GET_UPDATE_VERSION", "URL", sURL}), 0);
  setenv("ZV_BIN_DIR", sBinaires.c_str(), 1);
  EXPECT_EQ(sSortie(), "ERROR:A service of the virtual machine needed by the update is not available.");
  // A server that is not a loopback one is never reached.
  EXPECT_EQ(nExecute({"GET_UPDATE_VERSION", "URL", "http://192.0.2.1/"}), 0);
  EXPECT_NE(sSortie().find("Only loopback addresses are reached."), std::string::npos) << sSortie();
}

TEST_F(MiseAJour, SignatureCheck) {
  const fs::path dossier = m_dossier / "paquets";
  Package(dossier, "pack", "31.0.100.20");
  const fs::path package = dossier / "pack.zip";
  const fs::path signature = dossier / "pack.sign";
  ASSERT_EQ(nExecute({"CHECK_SIGNATURE", package.string()}), 1);
  EXPECT_EQ(sSortie(), "SIGNATURE OK\n");

  const std::string sOctets = sLitFichier(package);
  const std::string sSignature = sLitFichier(signature);
  const std::string sErreur = "ERROR:The signature of the update package is not valid.\r\n";
  // Another signer made with openssl req -x509.
  const fs::path autre = m_dossier / "autre";
  ASSERT_EQ(nShell("openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=other -keyout " + sCite(autre) +
                   ".key -out " + sCite(autre) + ".pem 2>/dev/null"),
            0);
  struct {
    const char* pszCas;
    std::function<void()> prepare;
  } const cas[] = {
      {"changed package", [&] { Ecrit(package, sOctets + "x"); }},
      {"another signer", [&] { Signe(package, autre.string()); }},
      {"truncated signature", [&] { Ecrit(signature, sSignature.substr(0, sSignature.size() / 2)); }},
      {"no signature", [&] { fs::remove(signature); }},
  };
  for (const auto& c : cas) {
    Ecrit(package, sOctets);
    Ecrit(signature, sSignature);
    c.prepare();
    const std::set<std::string> avant = Fichiers(dossier);
    const std::string sPackage = sLitFichier(package);
    EXPECT_EQ(nExecute({"CHECK_SIGNATURE", package.string()}), 255) << c.pszCas;
    const std::string s = sSortie();
    EXPECT_EQ(s.rfind(sErreur, 0), 0u) << c.pszCas << ": " << s;
    EXPECT_GT(s.size(), sErreur.size()) << c.pszCas << ": the cipher library's text";
    EXPECT_EQ(s.find('\n', sErreur.size()), std::string::npos) << c.pszCas;
    EXPECT_EQ(Fichiers(dossier), avant) << c.pszCas;
    EXPECT_EQ(sLitFichier(package), sPackage) << c.pszCas;
  }
}

TEST_F(MiseAJour, RefusedPackages) {
  const std::string sURL = m_serveur->sURL();
  const fs::path telechargement = m_dossier / "updater_data";
  struct {
    const char* pszCas;
    std::string sPrefixe;
    std::function<void(const fs::path&)> prepare;
  } const cas[] = {
      {"not a zip", "ERROR:", [&](const fs::path& p) {
         Ecrit(p, "not an archive");
         Signe(p, kSignataire);
       }},
      {"truncated", "ERROR:", [&](const fs::path& p) {
         Package(p.parent_path(), "p31", "31.0.100.20");
         const std::string s = sLitFichier(p);
         Ecrit(p, s.substr(0, s.size() / 3));
         Signe(p, kSignataire);
       }},
      {"entry outside", "ERROR:The file is not an archive or the archive is damaged.", [&](const fs::path& p) {
         const std::string s = std::string(kPython) +
                               " -c \"import zipfile,sys\nz=zipfile.ZipFile(sys.argv[1],'w')\nz.writestr('kqlogger64','x')\n"
                               "z.writestr('../../evil','x')\nz.close()\" " + sCite(p);
         ASSERT_EQ(nShell(s), 0);
         Signe(p, kSignataire);
       }},
      {"absolute entry", "ERROR:The file is not an archive or the archive is damaged.", [&](const fs::path& p) {
         const std::string s = std::string(kPython) +
                               " -c \"import zipfile,sys\nz=zipfile.ZipFile(sys.argv[1],'w')\n"
                               "z.writestr('/tmp/zvevil_absolute','x')\nz.close()\" " + sCite(p);
         ASSERT_EQ(nShell(s), 0);
         Signe(p, kSignataire);
       }},
      // The information file names a version the signed package is not.
      {"older package", "ERROR:The signature of the update package is not valid.\r\nThe update package holds version <31.0.100.20>, not the announced version <31.0.100.30>.",
       [&](const fs::path& p) { Package(p.parent_path(), "p31", "31.0.100.20"); }},
  };
  Info(*m_serveur, {sEntree(31, "31.0.100.30", "p31")});
  for (const auto& c : cas) {
    fs::remove_all(m_serveur->Dossier() / "p31.zip");
    fs::remove_all(m_dossier / "contenu_p31");
    c.prepare(m_serveur->Dossier() / "p31.zip");
    EXPECT_EQ(nExecute({"CHECK_UPDATE_AND_APPLY", "URL", sURL}), 0) << c.pszCas;
    const std::string s = sSortie();
    EXPECT_EQ(s.rfind(c.sPrefixe, 0), 0u) << c.pszCas << ": " << s;
    EXPECT_GT(s.size(), std::string("ERROR:").size()) << c.pszCas;
    // No extraction folder, and the downloads are gone.
    EXPECT_EQ(Fichiers(telechargement), std::set<std::string>{}) << c.pszCas;
    EXPECT_FALSE(fs::exists(m_dossier / "evil")) << c.pszCas;
    EXPECT_FALSE(fs::exists("/tmp/zvevil_absolute")) << c.pszCas;
  }
  // A DATA that would name files outside the download folder.
  for (const char* psz : {"../p31", "a/b", "c:p31", ".."}) {
    Info(*m_serveur, {sEntree(31, "31.0.100.30", psz)});
    EXPECT_EQ(nExecute({"CHECK_UPDATE_AND_APPLY", "URL", sURL}), 0);
    EXPECT_EQ(sSortie().rfind("ERROR:The update package could not be downloaded.", 0), 0u) << psz << sSortie();
    EXPECT_EQ(Fichiers(telechargement), std::set<std::string>{}) << psz;
  }
}

TEST_F(MiseAJour, CheckApplyAndInstall) {
  Services();
  Ecrit(m_dossier / "trevik64", "old server");
  Ecrit(m_dossier / "libold.so", "old library");
  Ecrit(m_dossier / "KQConf.ini", "[INIT]\nServerLogMaxFiles=3\n");
  Ecrit(m_dossier / "app.log", "log");
  // The information file is on the given server; the package only on the
  // default one, which the download falls back to.
  Info(*m_serveur, {sEntree(31, "31.0.100.20", "pack31")});
  Package(m_defaut->Dossier(), "pack31", "31.0.100.20");
  ASSERT_EQ(nExecute({"CHECK_UPDATE_AND_APPLY", "URL", m_serveur->sURL(), "MINOR_ONLY"}), 0);
  EXPECT_EQ(sSortie(), "DOUPDATE");
  ASSERT_TRUE(bAttendFinInstallation()) << sAppels();
  EXPECT_EQ(sRapport(), "OK:31.0.100.20");
  EXPECT_EQ(sLitFichier(m_dossier / "trevik64"), "new trevik64");
  EXPECT_EQ(sLitFichier(m_dossier / "libnew.so"), "new libnew.so");
  EXPECT_EQ(sLitFichier(m_dossier / "app.log"), "log");
  EXPECT_FALSE(fs::exists(m_dossier / "libold.so"));
  EXPECT_FALSE(fs::exists(m_dossier / "updater_data/pack31"));
  EXPECT_FALSE(fs::exists(m_dossier / "updater_data/pack31.zip"));
  EXPECT_EQ(sAppels(), "TrevikManager restart\nTrevikManager status\nKQCS-local restart\nKQCS-local status\n");
  // The installed program is the new version.
  EXPECT_EQ(nExecute({"GET_UPDATE_VERSION", "URL", m_serveur->sURL()}), 0);
  EXPECT_EQ(sSortie(), "NOUPDATE");
}

TEST_F(MiseAJour, FailedInstallationPutsTheOldFilesBack) {
  const fs::path nouvelle = PrepareEchec();
  if (HasFatalFailure()) return;
  const std::vector<std::string> avant{"kqlogger64", "zvvm64.so", "trevik64", "libold.so"};
  std::map<std::string, std::string> contenus;
  for (const auto& s : avant) contenus[s] = sLitFichier(m_dossier / s);
  ASSERT_EQ(nShell(sCite(nouvelle / "kqlogger64") + " DOUPDATE SRV_PATH " + sCite(m_dossier)), 0);
  const std::string s = sRapport();
  EXPECT_EQ(s.rfind("ERROR:31.0.100.20:The file <" + (nouvelle / "libnew.so").string() + "> could not be renamed", 0),
            0u)
      << s;
  EXPECT_EQ(s.find('\r'), std::string::npos);
  EXPECT_EQ(s.find('\n'), std::string::npos);
  for (const auto& n : avant) EXPECT_EQ(sLitFichier(m_dossier / n), contenus[n]) << n;
  EXPECT_FALSE(fs::exists(nouvelle));
  EXPECT_EQ(sAppels(), "TrevikManager restart\nTrevikManager status\nKQCS-local restart\nKQCS-local status\n");
}

TEST_F(MiseAJour, IncompletePackageChangesNothing) {
  Services();
  Ecrit(m_dossier / "trevik64", "old server");
  const fs::path nouvelle = Deballe(false);
  if (HasFatalFailure()) return;
  ASSERT_EQ(nShell(sCite(nouvelle / "kqlogger64") + " DOUPDATE SRV_PATH " + sCite(m_dossier)), 0);
  EXPECT_FALSE(fs::exists(nouvelle));
  EXPECT_EQ(sLitFichier(m_dossier / "trevik64"), "old server");
  EXPECT_FALSE(fs::exists(m_dossier / "KQConf.ini"));
  EXPECT_EQ(sAppels(), "");
}

TEST_F(MiseAJour, BackupKeptWhenAMoveBackFails) {
  const fs::path nouvelle = PrepareEchec();
  if (HasFatalFailure()) return;
  // A package that brings a backup/ of its own: that file cannot go back
  // where the folder of the same name is.
  Ecrit(nouvelle / "backup/libnew.so", "from the package");
  ASSERT_EQ(nShell(sCite(nouvelle / "kqlogger64") + " DOUPDATE SRV_PATH " + sCite(m_dossier)), 0);
  const std::string s = sRapport();
  EXPECT_EQ(s.rfind("ERROR:31.0.100.20:", 0), 0u) << s;
  EXPECT_NE(s.find(std::string(1, kFin) + "The file <" + (nouvelle / "backup/libnew.so").string() +
                   "> could not be moved."),
            std::string::npos)
      << s;
  EXPECT_EQ(sLitFichier(m_dossier / "trevik64"), "old server");
  EXPECT_EQ(sLitFichier(m_dossier / "libold.so"), "old library");
  EXPECT_EQ(Fichiers(nouvelle), (std::set<std::string>{"backup", "backup/libnew.so"}));
}

TEST_F(MiseAJour, SystemdServicesAreFoundByTheirProgram) {
  const std::string sJournal = (m_racine / "appels").string();
  const fs::path systemctl = m_racine / "bin/systemctl";
  Ecrit(systemctl, R"(#!/bin/sh
echo "$*" >> )" + sJournal + R"(
case "$*" in
  "--property=Description,ExecStart,Type show TrevikManager")
    echo "ExecStart={ path=/opt/m/trevikmanager64 ; argv[]=/opt/m/trevikmanager64 ; }"; echo "Type=simple";;
  "--property=Description,ExecStart,Type show KQCS-autre")
    echo "ExecStart={ path=/elsewhere/trevik64 ; argv[]=/elsewhere/trevik64 --port 4 ; }"; echo "Type=simple";;
  "--property=Description,ExecStart,Type show KQCS-local")
    echo "ExecStart={ path=x ; argv[]=\")" + (m_dossier / "trevik64").string() + R"(\" --port 5 ; }"; echo "Type=simple";;
  "list-units "*) printf 'KQCS-autre.service loaded active running a\nKQCS-local.service loaded active running b\n';;
  "--property=ActiveState show "*) echo "ActiveState=active";;
  "restart "*) exit 0;;
  *) exit 1;;
esac
)");
  fs::permissions(systemctl, fs::perms::owner_all);
  Ecrit(m_dossier / "trevik64", "old server");
  const fs::path nouvelle = Deballe(true);
  if (HasFatalFailure()) return;
  ASSERT_EQ(nShell(sCite(nouvelle / "kqlogger64") + " DOUPDATE SRV_PATH " + sCite(m_dossier)), 0);
  EXPECT_EQ(sRapport(), "OK:31.0.100.20");
  EXPECT_EQ(sLitFichier(m_dossier / "trevik64"), "new trevik64");
  const std::string s = sAppels();
  EXPECT_NE(s.find("restart TrevikManager\n--property=ActiveState show TrevikManager\nrestart KQCS-local\n"),
            std::string::npos)
      << s;
  EXPECT_EQ(s.find("restart KQCS-autre"), std::string::npos) << s;
}
