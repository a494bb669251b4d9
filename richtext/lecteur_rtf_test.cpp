#include "richtext/lecteur_rtf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <map>
#include <string>
#include <vector>

namespace {

// Records every call as a line of text and answers as it is told.
class CTraceur final : public ITraiteRTF {
 public:
  explicit CTraceur(std::vector<std::string>& journal, std::string sNom = "") : m_journal(journal), m_sNom(sNom) {}

  bool vbDebutLecture() override { return bDebut; }
  void vSetNomSortie(const wchar_t*) override {}
  bool vbCaractere(char c) override {
    m_journal.push_back(m_sNom + "c" + std::to_string(static_cast<int>(c)));
    return bPrendCaracteres;
  }
  bool vbCaractereUnicode(int32_t) override { return true; }
  void vFinLecture() override { m_journal.push_back(m_sNom + "fin"); }
  bool vbSymbole(char c) override {
    m_journal.push_back(m_sNom + "s" + c);
    if (c == '\'' && m_pst != nullptr) {
      m_pst->nMode = kModeAccumule;
      m_pst->nDestination = kDestinationHexa;
    }
    return true;
  }
  int32_t vnMotCle(const char* pszNom, int32_t nParametre, bool bParametre) override {
    const std::string s = pszNom;
    m_journal.push_back(m_sNom + "w" + s + (bParametre ? std::to_string(nParametre) : ""));
    if (s == "fldinst") {
      m_pst->nChamp = kChampInstruction;
      m_pst->nMode = kModeAccumule;
    } else if (s == "pict") {
      m_pst->nMode = kModeAccumule;
      m_pst->nDestination = kDestinationImage;
    } else if (s == "bin") {
      m_pst->nOctetsBinaires = nParametre;
    } else if (s == "colortbl") {
      m_pst->nMode = kModeAccumule;
      m_pst->nDestination = kDestinationCouleurs;
    } else if (s == "bkmkstart") {
      m_pst->nMode = kModeAccumule;
      m_pst->nDestination = kDestinationDebutSignet;
    }
    const auto it = reponses.find(s);
    return it == reponses.end() ? kMotCleTraite : it->second;
  }
  void vSetEtat(STEtatLectureRTF* pst) override { m_pst = pst; }
  bool vbFinGroupe(const STEtatLectureRTF*) override {
    m_journal.push_back(m_sNom + "}");
    return true;
  }
  void vFinCouleur() override { m_journal.push_back(m_sNom + "couleur"); }
  bool vbNomPolice(const wchar_t*) override { return true; }
  void vSetCouleurFond(int32_t) override {}
  void vLienHypertexte(const wchar_t* psz) override {
    m_journal.push_back(m_sNom + "lien:" + std::string(psz, psz + std::wcslen(psz)));
  }
  void vAvantTexte() override { m_journal.push_back(m_sNom + "avant"); }
  int32_t vnEcritTexte(const wchar_t*) override { return 1; }
  void vDonneesBinaires(const uint8_t* p, int32_t n, int64_t) override {
    m_journal.push_back(m_sNom + "bin:" + std::string(reinterpret_cast<const char*>(p), static_cast<size_t>(n)));
  }
  bool vbTexteDestination(int32_t n, const wchar_t* psz) override {
    m_journal.push_back(m_sNom + "dest" + std::to_string(n) + ":" + std::string(psz, psz + std::wcslen(psz)));
    return true;
  }

  bool bDebut = true;
  bool bPrendCaracteres = true;
  std::map<std::string, int32_t> reponses;
  STEtatLectureRTF* m_pst = nullptr;

 private:
  std::vector<std::string>& m_journal;
  std::string m_sNom;
};

struct stLecture {
  bool bOk;
  std::vector<std::string> journal;
};

stLecture Lit(const std::string& sRtf, CTraceur* pSecond = nullptr, std::vector<std::string>* pJournal = nullptr) {
  stLecture r;
  std::vector<std::string>& journal = pJournal != nullptr ? *pJournal : r.journal;
  CTraceur traceur(journal);
  CLecteurRTFEx lecteur;
  lecteur.AjouteTraitement(&traceur);
  if (pSecond != nullptr) lecteur.AjouteTraitement(pSecond);
  lecteur.vEcritOctets(sRtf.data(), sRtf.size());
  r.bOk = lecteur.bLit();
  return r;
}

bool bContient(const std::vector<std::string>& v, const std::string& s) {
  return std::find(v.begin(), v.end(), s) != v.end();
}

TEST(LecteurRTF, ControlWordsAndParameters) {
  struct stCas {
    const char* pszRtf;
    bool bOk;
    const char* pszAttendu;  // a line of the journal, or null
  };
  const stCas cas[] = {
      {"{\\fs-24 x}", true, "wfs-24"},
      {"{\\b0 x}", true, "wb0"},
      {"{\\b x}", true, "wb"},
      {"{\\abcdefghijabcdefghijabcdefghijab x}", true, "wabcdefghijabcdefghijabcdefghijab"},
      {"{\\abcdefghijabcdefghijabcdefghijabc x}", false, nullptr},
      {"{\\fs1234567890123 x}", false, nullptr},
      {"{\\fs-12345678901 x}", true, "wfs-2147483648"},
      {"{\\fs12345678901 x}", true, "wfs2147483647"},  // clamped to 32 bits
      {"{\\fs-99999999999 x}", true, "wfs-2147483648"},
      {"{\\'e9}", true, "c-23"},
  };
  for (const stCas& c : cas) {
    const stLecture r = Lit(c.pszRtf);
    EXPECT_EQ(r.bOk, c.bOk) << c.pszRtf;
    if (c.pszAttendu != nullptr) {
      EXPECT_TRUE(bContient(r.journal, c.pszAttendu)) << c.pszRtf;
    }
  }
}

TEST(LecteurRTF, HexCharacterComesAfterOneAvantTexteAndModeReturns) {
  const stLecture r = Lit("{\\'e9z}");
  ASSERT_TRUE(r.bOk);
  const std::vector<std::string> attendu = {"s'", "avant", "c-23", "avant", "c122", "}", "fin"};
  EXPECT_EQ(r.journal, attendu);
}

TEST(LecteurRTF, BytesAfterTheOutermostGroupAreNotRead) {
  const stLecture r = Lit("{a}b\\zz{");
  EXPECT_TRUE(r.bOk);
  EXPECT_FALSE(bContient(r.journal, "c98"));
  EXPECT_TRUE(bContient(r.journal, "c97"));
}

TEST(LecteurRTF, LineBreaksReachTheSinksWithoutAvantTexte) {
  const stLecture r = Lit("{\r\n}");
  const std::vector<std::string> attendu = {"c13", "c10", "}", "fin"};
  EXPECT_EQ(r.journal, attendu);
}

TEST(LecteurRTF, ReplyCodesSteerTheReader) {
  {  // 2 skips the rest of the group, nested groups included.
    std::vector<std::string> journal;
    CTraceur second(journal, "2:");
    CLecteurRTFEx lecteur;
    CTraceur premier(journal);
    premier.reponses["pict"] = kMotCleSauteGroupe;
    lecteur.AjouteTraitement(&premier);
    const std::string s = "{{\\pict{\\x y}z}w}";
    lecteur.vEcritOctets(s.data(), s.size());
    EXPECT_TRUE(lecteur.bLit());
    EXPECT_FALSE(bContient(journal, "wx"));
    EXPECT_FALSE(bContient(journal, "c122"));
    EXPECT_TRUE(bContient(journal, "c119"));
  }
  {  // 4 passes the word on, 1 does not; a character taken by the first sink stays there.
    std::vector<std::string> journal;
    CTraceur second(journal, "2:");
    CLecteurRTFEx lecteur;
    CTraceur premier(journal, "1:");
    premier.reponses["a"] = kMotCleSuivant;
    lecteur.AjouteTraitement(&premier);
    lecteur.AjouteTraitement(&second);
    lecteur.AjouteTraitement(&premier);  // already there
    const std::string s = "{\\a\\b x}";
    lecteur.vEcritOctets(s.data(), s.size());
    EXPECT_TRUE(lecteur.bLit());
    EXPECT_TRUE(bContient(journal, "2:wa"));
    EXPECT_FALSE(bContient(journal, "2:wb"));
    EXPECT_TRUE(bContient(journal, "1:c120"));
    EXPECT_FALSE(bContient(journal, "2:c120"));
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "1:fin"), 1);
  }
  {  // 3 fails, and the end is never announced; a word no sink takes fails.
    std::vector<std::string> journal;
    CTraceur seul(journal);
    seul.reponses["stop"] = kMotCleEchec;
    seul.reponses["autre"] = kMotCleSuivant;
    for (const char* psz : {"{\\stop x}", "{\\autre x}"}) {
      journal.clear();
      CLecteurRTFEx lecteur;
      lecteur.AjouteTraitement(&seul);
      lecteur.vEcritOctets(psz, std::strlen(psz));
      EXPECT_FALSE(lecteur.bLit()) << psz;
      EXPECT_FALSE(bContient(journal, "fin")) << psz;
    }
  }
}

TEST(LecteurRTF, TextNoSinkTakesFails) {
  std::vector<std::string> journal;
  CTraceur seul(journal);
  seul.bPrendCaracteres = false;
  CLecteurRTFEx lecteur;
  lecteur.AjouteTraitement(&seul);
  lecteur.vEcritOctets("{x}", 3);
  EXPECT_FALSE(lecteur.bLit());
  CLecteurRTFEx sansTraitement;
  sansTraitement.vEcritOctets("{\\b}", 4);
  EXPECT_FALSE(sansTraitement.bLit());
}

TEST(LecteurRTF, PictureDataHexadecimalAndBinary) {
  const stLecture r = Lit("{{\\pict\r\n0a1b\r\nff}{\\pict\\bin4 \x01}{}\x02rest}");
  ASSERT_TRUE(r.bOk);
  EXPECT_TRUE(bContient(r.journal, "bin:0a1b\r\nff")) << ::testing::PrintToString(r.journal);
  EXPECT_TRUE(bContient(r.journal, std::string("bin:\x01}{}", 8)));
  // A count beyond the input reads nothing past it.
  const stLecture r2 = Lit("{{\\pict\\bin99999 ab}}");
  EXPECT_TRUE(r2.bOk);
  EXPECT_FALSE(std::any_of(r2.journal.begin(), r2.journal.end(), [](const std::string& s) { return s.starts_with("bin:"); }));
}

TEST(LecteurRTF, HyperlinkTargets) {
  struct stCas {
    const char* pszRtf;
    const char* pszCible;
  };
  const stCas cas[] = {
      {"{{\\field{\\*\\fldinst HYPERLINK \"http://a.b/c\" }{\\fldrslt x}}}", "lien:http://a.b/c"},
      {"{{\\field{\\*\\fldinst LIEN_HYPERTEXTE  c:\\\\d\\\\e.htm  }{\\fldrslt x}}}", nullptr},
      {"{{\\field{\\*\\fldinst lien_hypertexte  page.htm  }}}", "lien:page.htm"},
  };
  for (const stCas& c : cas) {
    const stLecture r = Lit(c.pszRtf);
    EXPECT_TRUE(r.bOk) << c.pszRtf;
    const auto n = std::count_if(r.journal.begin(), r.journal.end(), [](const std::string& s) { return s.starts_with("lien:"); });
    EXPECT_EQ(n, c.pszCible != nullptr ? 1 : 0) << c.pszRtf;
    if (c.pszCible != nullptr) {
      EXPECT_TRUE(bContient(r.journal, c.pszCible)) << c.pszRtf;
    }
  }
}

TEST(LecteurRTF, ColourTableAndBookmarks) {
  const stLecture r = Lit("{{\\colortbl;\\red1;}{\\bkmkstart debut}x}");
  ASSERT_TRUE(r.bOk);
  EXPECT_EQ(std::count(r.journal.begin(), r.journal.end(), "couleur"), 2);
  EXPECT_TRUE(bContient(r.journal, "dest98:debut"));
}

TEST(LecteurRTF, NestingIsBounded) {
  std::string s(CLecteurRTF::kProfondeurMaximale + 5, '{');
  EXPECT_FALSE(Lit(s + "x").bOk);
  std::string sPermis(CLecteurRTF::kProfondeurMaximale - 1, '{');
  EXPECT_TRUE(Lit(sPermis + "x").bOk);
}

TEST(LecteurRTF, ClosingBraceWithoutGroupAndInputEndingInsideAGroupSucceed) {
  EXPECT_TRUE(Lit("}").bOk);
  EXPECT_TRUE(Lit("{{\\b x").bOk);
}

TEST(LecteurRTF, NamedFileInput) {
  CLecteurRTF lecteur;
  lecteur.SetNomEntree(L"/nonexistent/file.rtf");
  std::vector<std::string> journal;
  CTraceur t(journal);
  lecteur.AjouteTraitement(&t);
  EXPECT_FALSE(lecteur.bLit());
  EXPECT_TRUE(journal.empty());
}

}  // namespace
