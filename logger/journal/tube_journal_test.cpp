#include "logger/journal/tube_journal.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "base/error/xerror.h"

namespace {

namespace fs = std::filesystem;

std::string Partie(uint16_t nNumero, uint16_t nNombre, const std::string& sDonnees) {
  std::string s;
  for (uint16_t n : {nNumero, nNombre, static_cast<uint16_t>(sDonnees.size())}) {
    s += static_cast<char>(n & 0xFF);
    s += static_cast<char>(n >> 8);
  }
  return s + sDonnees;
}

// Every message the reader rebuilds from the bytes, up to the end.
std::vector<std::string> Messages(const std::string& sOctets) {
  int an[2];
  EXPECT_EQ(pipe(an), 0);
  std::thread ecrivain([&] {
    EXPECT_EQ(write(an[1], sOctets.data(), sOctets.size()), static_cast<ssize_t>(sOctets.size()));
    close(an[1]);
  });
  CTubeJournal tube;
  tube.LitDepuis(an[0]);
  std::vector<std::string> messages;
  std::string s;
  while (tube.bLitMessage(s)) messages.push_back(s);
  ecrivain.join();
  close(an[0]);
  return messages;
}

TEST(CadrageJournal, MessagesAreRebuiltFromTheirParts) {
  const std::string sGros(600, 'g');
  struct {
    const char* pszCas;
    std::string sOctets;
    std::vector<std::string> attendus;
  } const cas[] = {
      {"single part, count 0", Partie(1, 0, "a"), {"a"}},
      {"single part, count 1", Partie(1, 1, "b"), {"b"}},
      {"empty message", Partie(1, 1, ""), {""}},
      {"three parts, empty middle", Partie(1, 3, "ab") + Partie(2, 3, "") + Partie(3, 3, "cd"), {"abcd"}},
      {"starts with a second part", Partie(2, 2, "x") + Partie(1, 1, "y"), {"y"}},
      {"a first part interrupts a message",
       Partie(1, 2, "A1") + Partie(1, 2, "B1") + Partie(2, 2, "B2") + Partie(1, 1, "C"),
       {"C"}},
      {"a part of another count", Partie(1, 3, "a") + Partie(2, 2, "b") + Partie(1, 1, "z"), {"z"}},
      {"a part over 506 bytes is dropped whole", Partie(1, 1, sGros) + Partie(1, 1, "after"), {"after"}},
      {"cut short while a part is awaited", Partie(1, 1, "whole") + Partie(1, 3, "a") + Partie(2, 3, "b"), {"whole"}},
      {"header cut short", Partie(1, 1, "x") + std::string("\x01\x00\x01", 3), {"x"}},
      {"maximal part", Partie(1, 1, std::string(506, 'm')), {std::string(506, 'm')}},
  };
  for (const auto& c : cas) EXPECT_EQ(Messages(c.sOctets), c.attendus) << c.pszCas;
}

TEST(CadrageJournal, APartWrittenInTwoWritesIsReadWhole) {
  int an[2];
  ASSERT_EQ(pipe(an), 0);
  const std::string s = Partie(1, 2, "first half ") + Partie(2, 2, "second half");
  std::thread ecrivain([&] {
    size_t nFait = 0;
    for (size_t nCoupe : {size_t{3}, size_t{9}, s.size()}) {
      EXPECT_GT(write(an[1], s.data() + nFait, nCoupe - nFait), 0);
      nFait = nCoupe;
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    close(an[1]);
  });
  CTubeJournal tube;
  tube.LitDepuis(an[0]);
  std::string sMessage;
  EXPECT_TRUE(tube.bLitMessage(sMessage));
  EXPECT_EQ(sMessage, "first half second half");
  EXPECT_FALSE(tube.bLitMessage(sMessage));
  ecrivain.join();
  close(an[0]);
}

class TubeNomme : public ::testing::Test {
 protected:
  void SetUp() override {
    char sz[] = "/tmp/zvlogtubeXXXXXX";
    ASSERT_NE(mkdtemp(sz), nullptr);
    m_dossier = sz;
  }
  void TearDown() override { fs::remove_all(m_dossier); }
  fs::path Tube() const { return m_dossier / ".logger_pipe"; }

  // Opens the pipe, writes one message from another thread, reads it back.
  void LitUnMessage() {
    CTubeJournal tube;
    tube.Ouvre(m_dossier.wstring() + L"/");
    struct stat st {};
    ASSERT_EQ(lstat(Tube().c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    std::thread ecrivain([&] {
      std::ofstream f(Tube(), std::ios::binary);
      f << Partie(1, 1, "ping");
    });
    std::string s;
    EXPECT_TRUE(tube.bLitMessage(s));
    EXPECT_EQ(s, "ping");
    // The only writer left: the end of the input.
    EXPECT_FALSE(tube.bLitMessage(s));
    ecrivain.join();
    tube.Ferme();
    EXPECT_FALSE(fs::exists(fs::symlink_status(Tube())));
    tube.Ferme();
  }

  fs::path m_dossier;
};

TEST_F(TubeNomme, IsCreatedReadAndRemoved) { LitUnMessage(); }

TEST_F(TubeNomme, AFileOrALinkAtThePathIsReplacedByAPipe) {
  std::ofstream(Tube()) << "old contents";
  LitUnMessage();
  const fs::path cible = m_dossier / "cible";
  std::ofstream(cible) << "must stay";
  fs::create_symlink(cible, Tube());
  LitUnMessage();
  EXPECT_TRUE(fs::is_regular_file(cible));
}

TEST_F(TubeNomme, AnUncreatablePipeRaisesAnErrorOfTheModule) {
  CTubeJournal tube;
  try {
    tube.Ouvre((m_dossier / "missing").wstring() + L"/");
    FAIL() << "no error raised";
  } catch (const CXError& e) {
    EXPECT_EQ(e.nGetModule(), 603);
    EXPECT_EQ(e.nGetErreurSysteme(), ENOENT);
    EXPECT_NE(std::wstring(e.pszGetMessage()).find(L"missing"), std::wstring::npos);
  }
}

}  // namespace
