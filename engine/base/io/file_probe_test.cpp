#include "engine/base/io/file_probe.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/error/xerror.h"
#include "engine/base/io/binary_file.h"
#include "engine/base/io/engine_disk_file.h"

namespace {

// An engine disk file held for one probe.
struct CDiskFileFlux {
  CDiskFileFlux() { clFlux.nAddRef(); }
  ~CDiskFileFlux() { clFlux.vnRelease(); }
  moteur::CDiskFile& clFlux = *new moteur::CDiskFile;
};

class FileProbe : public ::testing::Test {
 protected:
  void SetUp() override {
    char sz[] = "/tmp/zvsondeXXXXXX";
    const int fd = mkstemp(sz);
    ASSERT_GE(fd, 0);
    close(fd);
    unlink(sz);
    m_sDossier = sz;
  }
  void TearDown() override {
    for (const std::string& s : m_tabCrees) unlink(s.c_str());
  }
  std::wstring Fichier(const std::string& sSuffixe, const std::string& sContenu) {
    const std::string s = m_sDossier + sSuffixe;
    FILE* f = std::fopen(s.c_str(), "wb");
    std::fwrite(sContenu.data(), 1, sContenu.size(), f);
    std::fclose(f);
    m_tabCrees.push_back(s);
    return std::wstring(s.begin(), s.end());
  }
  static std::string EnteteBinaire(uint32_t nType, uint8_t nMajeure, uint16_t nOptions) {
    std::string s = {'D', 'V', 'K', 0, 20, 0, 0, 0};
    s.append(reinterpret_cast<const char*>(&nType), 4);
    s += {7, 0, static_cast<char>(nMajeure), 0};
    s.append(reinterpret_cast<const char*>(&nOptions), 2);
    s += {0, 0};
    return s;
  }
  std::string m_sDossier;
  std::vector<std::string> m_tabCrees;
};

TEST_F(FileProbe, BinaryHeadersAndTheirAbsence) {
  EXPECT_EQ(nGetTypeFichier(Fichier("a.fic", "0123456789").c_str()), 0u);  // 10 bytes: no header, no error
  EXPECT_EQ(nGetTypeFichier(Fichier("b.FTX", EnteteBinaire(kTypeIndex, 31, 0)).c_str()), kTypeIndexTexte);
  EXPECT_EQ(nGetTypeFichier(Fichier("c.ndx", EnteteBinaire(kTypeIndex, 31, 0)).c_str()), kTypeIndex);
  EXPECT_EQ(nGetTypeFichier(Fichier("d.ftx.ndx", EnteteBinaire(kTypeIndex, 31, 0)).c_str()), kTypeIndex);
  std::string sAbime = EnteteBinaire(8, 31, 0);
  sAbime[1] = 'W';
  EXPECT_EQ(nGetTypeFichier(Fichier("e.fic", sAbime + std::string(40, ' ')).c_str()), 0u);
  // A missing file is a system error, not a file without header.
  const std::wstring sAbsent = std::wstring(m_sDossier.begin(), m_sDossier.end()) + L"absent";
  EXPECT_THROW(nGetTypeFichier(sAbsent.c_str()), CXError);
}

TEST_F(FileProbe, TheOptionFlagCountsFromVersion31) {
  const struct {
    uint8_t nMajeure;
    uint16_t nOptions;
    int32_t nAttendu;
  } aCas[] = {{31, 0x201, 1}, {31, 0x001, 0}, {30, 0x200, 0}};
  for (const auto& c : aCas) {
    CDiskFileFlux f;
    stDESCRIPTIONFICHIER st;
    ASSERT_TRUE(bLitDescriptionFichier(st, f.clFlux, Fichier("o.fic", EnteteBinaire(8, c.nMajeure, c.nOptions)).c_str()));
    EXPECT_EQ(st.nGenre, kGenreEnteteBinaire);
    EXPECT_EQ(st.nType, 8u);
    EXPECT_EQ(st.nVersionMajeure, c.nMajeure);
    EXPECT_EQ(st.nVersionMineure, 7);
    EXPECT_EQ(st.nOption, c.nAttendu) << int{c.nMajeure} << " " << c.nOptions;
  }
}

TEST_F(FileProbe, TextHeaders) {
  const std::string sEntete =
      "# a comment\n"
      "info :\r\n"
      "  # another one\n"
      " name : \"a\\tb\\\"c\\_\\L\"\n"
      " major_version : 3\n"
      " minor_version : 12\n"
      " type : 458755\n"
      " description : Fichier d'\xC3\xA9t\xC3\xA9\r\n"
      " subtype : 4\n"
      " options : 513\n"
      "data\n";
  CDiskFileFlux f;
  stDESCRIPTIONTEXTE st;
  ASSERT_TRUE(bLitEnteteTexte(st, f.clFlux, Fichier("t.txt", sEntete).c_str()));
  EXPECT_STREQ(st.sNom.pszGet(), L"a\tb\"c\u00A0\u2028");
  EXPECT_STREQ(st.sDescription.pszGet(), L"Fichier d'\u00E9t\u00E9");
  EXPECT_EQ(st.nVersionMajeure, 3);
  EXPECT_EQ(st.nVersionMineure, 12);
  EXPECT_EQ(st.nType, 458755u);
  EXPECT_EQ(st.nSousType, 4u);
  EXPECT_EQ(st.nOption, 1);

  CDiskFileFlux g;
  stDESCRIPTIONFICHIER stFichier;
  ASSERT_TRUE(bLitDescriptionFichier(stFichier, g.clFlux, Fichier("u.txt", sEntete).c_str()));
  EXPECT_EQ(stFichier.nGenre, kGenreEnteteTexte);
  EXPECT_EQ(stFichier.nType, 458755u);

  // The options line last in the file does not count.
  const std::string sSansSuite = sEntete.substr(0, sEntete.find("data"));
  CDiskFileFlux h;
  ASSERT_TRUE(bLitEnteteTexte(st, h.clFlux, Fichier("v.txt", sSansSuite).c_str()));
  EXPECT_EQ(st.nOption, 0);
  EXPECT_EQ(st.nSousType, 4u);

  const struct {
    const char* pszCas;
    std::string sAvant, sApres;
  } aCas[] = {
      {"unknown escape", "\\tb", "\\qb"},
      {"unclosed quote", "\\L\"\n", "\\L\n"},
      {"NUL in the quotes", "a\\t", std::string("a\0", 2)},
      {"no info line", "info :", "infos:"},
      {"keys out of order", " major_version : 3\n minor_version : 12", " minor_version : 12\n major_version : 3"},
      {"a number that is not one", "type : 458755", "type : 45x755"},
  };
  for (const auto& c : aCas) {
    std::string s = sEntete;
    const size_t n = s.find(c.sAvant);
    ASSERT_NE(n, std::string::npos) << c.pszCas;
    s.replace(n, c.sAvant.size(), c.sApres);
    CDiskFileFlux k;
    EXPECT_FALSE(bLitEnteteTexte(st, k.clFlux, Fichier("w.txt", s).c_str())) << c.pszCas;
    CDiskFileFlux l;
    stFichier.nType = 99;
    EXPECT_FALSE(bLitDescriptionFichier(stFichier, l.clFlux, Fichier("x.txt", s).c_str())) << c.pszCas;
    EXPECT_EQ(stFichier.nType, 0u);
  }
  CDiskFileFlux m;
  EXPECT_FALSE(bLitEnteteTexte(st, m.clFlux, Fichier("y.txt", "info :\n name : x\n").c_str()));  // too short
}

TEST_F(FileProbe, ReopeningWritesOrChecksTheHeader) {
  const std::wstring sChemin = Fichier("r.fic", "");
  const std::string s(sChemin.begin(), sChemin.end());
  auto Remplace = [&](const std::string& sContenu) {
    FILE* pf = std::fopen(s.c_str(), "wb");
    std::fwrite(sContenu.data(), 1, sContenu.size(), pf);
    std::fclose(pf);
  };
  auto nTaille = [&] {
    FILE* pf = std::fopen(s.c_str(), "rb");
    std::fseek(pf, 0, SEEK_END);
    const long n = std::ftell(pf);
    std::fclose(pf);
    return n;
  };
  CZVFileBinary f;
  f.SetType(8);
  ASSERT_TRUE(f.bOuvreAvecEnteteSimple(sChemin.c_str(), true, 2, 2, 576, 0));
  f.vFerme();
  ASSERT_TRUE(f.bRouvreAvecEntete(false, 2, 2, 0, 0));  // read back: the option is the file's
  EXPECT_TRUE(f.bOptionEntete());
  f.vFerme();

  Remplace(std::string(40, 'x'));
  try {
    f.bRouvreAvecEntete(false, 2, 2, 64, 0);
    FAIL() << "a damaged header was read as valid";
  } catch (const CXError& e) {
    EXPECT_EQ(e.dwGetMessageRessource(0), 28555u);
  }
  EXPECT_FALSE(f.vbEstOuvert());

  ASSERT_TRUE(f.bRouvreAvecEntete(false, 2, 2, 576, 0));  // emptied: a fresh header
  f.vFerme();
  EXPECT_EQ(nTaille(), 20);
  Remplace("");
  ASSERT_TRUE(f.bRouvreAvecEntete(false, 2, 2, 64, 0));  // left empty: a fresh header
  f.vFerme();
  EXPECT_EQ(nTaille(), 20);
}

}  // namespace
