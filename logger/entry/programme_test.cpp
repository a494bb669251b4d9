// The program run for real: copied with the stand-in virtual machine and a
// settings file into a folder of its own, started as a process, fed by a
// Python writer through its pipe as the database server feeds it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "logger/entry/programme_fixture.h"

namespace {

using namespace programme_test;

// Sends messages of about 200 bytes ("%08d " + filler; every 997th is 1,300
// bytes, so three parts) numbered from a first one, then "END_END" or
// nothing, through a buffered file: parts straddle the writes.
constexpr const char* kEcrivain = R"(
import struct, sys
chemin, premier, nombre, fin = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4]
def envoie(f, m):
    parts = [m[i:i + 506] for i in range(0, len(m), 506)] or [b'']
    for n, p in enumerate(parts, 1):
        f.write(struct.pack('<HHH', n, len(parts), len(p)) + p)
with open(chemin, 'wb', buffering=65536) as f:
    for i in range(premier, premier + nombre):
        envoie(f, b'%08d ' % i + (b'x' * 1291 if i % 997 == 0 else b'log line of the server ' * 8))
    if fin == 'end':
        envoie(f, b'end_END')
)";

// Reads every line of the archives (Python zipfile) and of the logs, in
// the order of their names; checks each archive with one entry named like
// its log and, when unzip exists, with unzip -t. Prints the line numbers.
constexpr const char* kLecteur = R"(
import os, subprocess, sys, zipfile, shutil
d = sys.argv[1]
numeros = []
for nom in sorted(os.listdir(d)):
    p = os.path.join(d, nom)
    if nom.endswith('.zip'):
        z = zipfile.ZipFile(p)
        assert z.namelist() == [nom[:-4] + '.log'], z.namelist()
        data = z.read(z.namelist()[0])
        if shutil.which('unzip'):
            subprocess.run(['unzip', '-tqq', p], check=True, stdout=subprocess.DEVNULL)
    elif nom.endswith('.log'):
        data = open(p, 'rb').read()
    else:
        continue
    assert data.endswith(b'\r\n') or not data, nom
    for ligne in data.split(b'\r\n')[:-1]:
        numeros.append(int(ligne[:8]))
print(' '.join(map(str, numeros)))
)";

class Programme : public CProgramme {
 protected:
  void SetUp() override {
    CProgramme::SetUp();
    std::ofstream(m_dossier / "ecrivain.py") << kEcrivain;
    std::ofstream(m_dossier / "lecteur.py") << kLecteur;
    if (access(kPython, X_OK) != 0) GTEST_SKIP() << "python3 is not installed";
  }

  void Reglages(const std::string& s) { std::ofstream(m_dossier / "KQConf.ini") << "[INIT]\n" << s; }
  fs::path Logs() const { return m_dossier / "Logs"; }
  fs::path Tube() const { return Logs() / ".logger_pipe"; }

  void AttendTube() {
    for (int i = 0; i < 2000 && !fs::exists(Tube()); ++i) std::this_thread::sleep_for(5ms);
    ASSERT_TRUE(fs::exists(Tube()));
  }
  int nPython(const std::string& sScript, const std::string& sArguments) {
    const std::string s = std::string(kPython) + " " + (m_dossier / sScript).string() + " " + sArguments;
    return system(s.c_str());
  }
  void Ecrit(int nPremier, int nNombre, bool bFin) {
    ASSERT_EQ(nPython("ecrivain.py", Tube().string() + " " + std::to_string(nPremier) + " " +
                                         std::to_string(nNombre) + (bFin ? " end" : " close")),
              0);
  }
  // The line numbers found in the logs and archives, in order.
  std::string sNumeros() {
    const std::string s = std::string(kPython) + " " + (m_dossier / "lecteur.py").string() + " " +
                          Logs().string() + " > " + (m_dossier / "numeros").string();
    EXPECT_EQ(system(s.c_str()), 0);
    std::string sNumeros = sLitFichier(m_dossier / "numeros");
    if (!sNumeros.empty() && sNumeros.back() == '\n') sNumeros.pop_back();
    return sNumeros;
  }
  static std::string sSuite(int nPremier, int nNombre) {
    std::string s;
    for (int i = nPremier; i < nPremier + nNombre; ++i) s += (s.empty() ? "" : " ") + std::to_string(i);
    return s;
  }
};

TEST_F(Programme, KeywordsAndExitStatuses) {
  struct {
    std::vector<std::string> arguments;
    int nStatut;
    std::string sSortie;
  } const cas[] = {
      {{"UNZIP", "a.zip"}, 255, ""},
      {{"unzip", "/nonexistent/a.zip", "dst", "out"}, 255, sCadre("The archive file or the entry could not be found.")},
      {{"ZIP", "a.zip", "SRC", "d", "UNZIP", "b.zip"}, 255, ""},
      {{"Zip", "a.zip", "SRC", ""}, 255, ""},
      {{"CHECK_SIGNATURE"}, 255, ""},
      {{"DIFF-BACKUP"}, 255, sCadre("The backup description <> does not exist.")},
  };
  for (const auto& c : cas) {
    EXPECT_EQ(nExecute(c.arguments), c.nStatut) << c.arguments[0];
    EXPECT_EQ(sSortie(), c.sSortie) << c.arguments[0];
  }
}

TEST_F(Programme, WithoutItsVirtualMachineItEndsAt255Silently) {
  fs::remove(m_dossier / "zvvm64.so");
  EXPECT_EQ(nExecute({}), 255);
  EXPECT_EQ(sSortie(), "");
  EXPECT_FALSE(fs::exists(Logs()));
  // A machine of another interface version is refused the same way.
  fs::copy_file(DossierBinaires() / "zvvm64_version30.so", m_dossier / "zvvm64.so");
  EXPECT_EQ(nExecute({"ZIP", "a", "SRC", "b"}), 255);
  EXPECT_EQ(sSortie(), "");
}

TEST_F(Programme, WritesEachMessageAsOneLine) {
  Lance({});
  AttendTube();
  ASSERT_EQ(nPython("ecrivain.py", Tube().string() + " 1 3 end"), 0);
  ASSERT_EQ(nAttend(), 0);
  EXPECT_EQ(sSortie(), "");
  EXPECT_FALSE(fs::exists(fs::symlink_status(Tube())));
  EXPECT_EQ(sNumeros(), "1 2 3");
  // Multi-part and single-part messages written exactly.
  const fs::path log = fs::directory_iterator(Logs())->path();
  const std::string s = sLitFichier(log);
  EXPECT_EQ(s.substr(0, 9), "00000001 ");
  EXPECT_EQ(s.size(), 3 * (9 + 23 * 8 + 2u));
}

TEST_F(Programme, LoadOfAHundredThousandMessagesAcrossRotations) {
  Lance({});
  AttendTube();
  Ecrit(0, 100000, true);
  ASSERT_EQ(nAttend(), 0);
  int nArchives = 0;
  for (const auto& e : fs::directory_iterator(Logs())) nArchives += e.path().extension() == ".zip";
  EXPECT_GE(nArchives, 1);
  EXPECT_EQ(sNumeros(), sSuite(0, 100000));
}

TEST_F(Programme, ASmallBudgetKeepsTheFolderWithinBudgetPlusOneFile) {
  Reglages("ServerLogMaxSize=1\n");
  Lance({});
  AttendTube();
  Ecrit(0, 120000, true);
  ASSERT_EQ(nAttend(), 0);
  uintmax_t llTotal = 0;
  uintmax_t llLog = 0;
  for (const auto& e : fs::directory_iterator(Logs())) {
    llTotal += e.file_size();
    if (e.path().extension() == ".log") llLog = e.file_size();
  }
  EXPECT_LE(llTotal, 1048576u + llLog);
  EXPECT_GT(llLog, 0u);
}

TEST_F(Programme, ARestartAppendsToTheNewestLog) {
  Lance({});
  AttendTube();
  Ecrit(0, 50, true);
  ASSERT_EQ(nAttend(), 0);
  Lance({});
  AttendTube();
  Ecrit(50, 70, false);
  ASSERT_EQ(nAttend(), 0);
  EXPECT_FALSE(fs::exists(fs::symlink_status(Tube())));
  EXPECT_EQ(sNumeros(), sSuite(0, 120));
  int nLogs = 0;
  for (const auto& e : fs::directory_iterator(Logs())) nLogs += e.path().extension() == ".log";
  EXPECT_EQ(nLogs, 1);
}

TEST_F(Programme, ABadSettingIsReportedAndIgnored) {
  Reglages("ServerLogMaxSize=abc\n");
  Lance({});
  AttendTube();
  Ecrit(0, 2, true);
  ASSERT_EQ(nAttend(), 0);
  EXPECT_EQ(sSortie(), sCadre("The value <abc> of the setting ServerLogMaxSize is not valid; the setting is ignored."));
  EXPECT_EQ(sNumeros(), "0 1");
}

TEST_F(Programme, AnUnwritableLogFolderIsAFramedError) {
  std::ofstream(m_dossier / "plain") << "x";
  Reglages("ServerLogPath=" + (m_dossier / "plain" / "logs").string() + "\n");
  EXPECT_EQ(nExecute({}), 255);
  const std::string s = sSortie();
  ASSERT_GE(s.size(), 2u);
  EXPECT_EQ(s.front(), '\x05');
  EXPECT_EQ(s.back(), '\x05');
  EXPECT_NE(s.find((m_dossier / "plain" / "logs").string()), std::string::npos) << s;
}

TEST_F(Programme, TerminationSignalEndsLikeTheEndMessage) {
  Lance({});
  AttendTube();
  // A writer that keeps the pipe open after its messages.
  const fs::path pid = m_dossier / "ecrivain.pid";
  const std::string s = std::string(kPython) + " -c \"import struct,time\nf=open('" + Tube().string() +
                        "','wb',buffering=0)\nfor i in range(5): f.write(struct.pack('<HHH',1,1,9)+b'%08d ' % i)\n"
                        "time.sleep(30)\" >/dev/null 2>&1 & echo $! > " + pid.string();
  ASSERT_EQ(system(s.c_str()), 0);
  struct Tueur {
    fs::path pid;
    ~Tueur() { kill(std::stoi(sLitFichier(pid)), SIGKILL); }
  } tueur{pid};
  // Waits for the five lines, then stops the service.
  const auto fin = std::chrono::steady_clock::now() + 20s;
  while (std::chrono::steady_clock::now() < fin && sNumeros() != "0 1 2 3 4") std::this_thread::sleep_for(20ms);
  ASSERT_EQ(sNumeros(), "0 1 2 3 4");
  kill(m_nPid, SIGTERM);
  EXPECT_EQ(nAttend(10s), 0);
  EXPECT_FALSE(fs::exists(fs::symlink_status(Tube())));
}

}  // namespace
