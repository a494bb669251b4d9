#include "archive/base/progression_zip.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "base/component/component_definition.h"
#include "base/component/vm_interfaces.h"
#include "base/component/yj_library.h"
#include "base/error/xerror.h"
#include "base/file/temp_dir_test.h"

namespace {

namespace fs = std::filesystem;

// What a fake procedure answers.
struct stReponse {
  enum { Booleen, Entier, Texte, Echec } eGenre = Booleen;
  int64_t n = 1;
};

class CReponseFactice final : public IReponseProcedureVM {
 public:
  explicit CReponseFactice(stReponse st) : m_st(st) {}
  void vLibere() override { delete this; }
  bool vbVersBooleen(bool* pb) override {
    *pb = m_st.n != 0;
    return m_st.eGenre != stReponse::Texte;
  }
  bool vbVersEntier(int64_t* pn) override {
    *pn = m_st.n;
    return m_st.eGenre != stReponse::Texte;
  }

 private:
  stReponse m_st;
};

using Argument = std::variant<std::wstring, int64_t>;

// A procedure that records its calls and answers from a script (the last
// answer repeats).
class CProcedureFactice final : public IProcedureVM {
 public:
  explicit CProcedureFactice(std::vector<stReponse> reponses) : m_reponses(std::move(reponses)) {}
  int32_t vnAddRef() override { return ++nReferences; }
  int32_t vnRelease() override { return --nReferences; }
  void vEmpileTexte(const wchar_t* psz) override { m_pile.emplace_back(std::wstring(psz)); }
  void vEmpileEntier(int64_t n) override { m_pile.emplace_back(n); }
  IReponseProcedureVM* vpAppelle(int32_t nArguments, CXError* pclErreur) override {
    appels.emplace_back(m_pile.end() - nArguments, m_pile.end());
    m_pile.clear();
    const stReponse st = m_reponses[std::min(appels.size(), m_reponses.size()) - 1];
    if (st.eGenre == stReponse::Echec) {
      if (pclErreur != nullptr) pclErreur->AjouteDetail(L"la procédure a échoué");
      return nullptr;
    }
    return new CReponseFactice(st);
  }

  int32_t nReferences = 1;  // the test's own
  std::vector<std::vector<Argument>> appels;

 private:
  std::vector<stReponse> m_reponses;
  std::vector<Argument> m_pile;
};

class CHoteFactice final : public IHoteProgrammeVM {
 public:
  IProcedureVM* vpChercheProcedure(const wchar_t* pszNom) override {
    auto it = procedures.find(pszNom);
    if (it == procedures.end()) return nullptr;
    it->second->vnAddRef();
    return it->second;
  }
  std::map<std::wstring, CProcedureFactice*> procedures;
};

class CJaugeFactice final : public IJaugeExec {
 public:
  void vSetIntervalle(int32_t nMin, int32_t nMax) override {
    nMinimum = nMin;
    nMaximum = nMax;
  }
  void vSetPosition(int32_t n) override { positions.push_back(n); }
  void vFerme() override { ++nFermetures; }
  int32_t nMinimum = -1;
  int32_t nMaximum = -1;
  std::vector<int32_t> positions;
  int32_t nFermetures = 0;
};

class CLibrairie final : public CYJLibrary {
 public:
  CLibrairie() : CYJLibrary(&gstInfoModule) {}
  int32_t vnGetVersion() override { return 1; }
  int32_t vnGetSousVersion() override { return 0; }
  int32_t vnGetNumeroModule() override { return 42; }
};

class Progression : public ::testing::Test {
 protected:
  void SetUp() override {
    m_stContexte.pclHote = &m_hote;
    m_librairie.vpSetContexte(&m_stContexte);
  }
  void Definit(const wchar_t* pszNom, CProcedureFactice& cl) { m_hote.procedures[pszNom] = &cl; }

  CHoteFactice m_hote;
  stCONTEXTEEXECUTION m_stContexte{};
  CLibrairie m_librairie;
};

TEST_F(Progression, WithoutGaugeOrProcedureNothingIsReportedAndNothingStops) {
  CJaugeZip cl;
  EXPECT_TRUE(PrepareProgression(&m_librairie, nullptr, nullptr, &cl, L"a.txt"));
  EXPECT_TRUE(PrepareProgression(&m_librairie, L"", nullptr, &cl, L"a.txt"));
  EXPECT_FALSE(cl.bActive());
  EXPECT_EQ(cl.pclErreur, nullptr);
  EXPECT_EQ(nProgressionDebut(&cl, 4), 0);
  EXPECT_FALSE(cl.bDemarre);
  EXPECT_EQ(nProgressionFichier(&cl, L"b.txt"), 0);
  EXPECT_TRUE(bProgressionAvance(&cl, 50, -1));
  EXPECT_EQ(cl.clJauge.dGetPosition(), 0);
  // A null context is allowed everywhere.
  EXPECT_TRUE(CJaugeZip::bAvance(nullptr, -1, -1));
  CJaugeZip::vNombreEtapes(nullptr, 3);
  CJaugeZip::vTexte(nullptr, L"x");
}

TEST_F(Progression, UnknownProcedureNameIsAsNone) {
  CJaugeZip cl;
  EXPECT_FALSE(PrepareProgression(&m_librairie, L"Inconnue", nullptr, &cl, L"a.txt"));
  EXPECT_FALSE(cl.bActive());
  EXPECT_TRUE(bProgressionAvance(&cl, -1, -1));
  // Without a host context no procedure is found either.
  CLibrairie sansHote;
  CProcedureFactice proc({});
  Definit(L"Suivi", proc);
  EXPECT_EQ(pclChercheProcedure(&sansHote, L"Suivi"), nullptr);
}

TEST_F(Progression, ProcedureIsToldFilePositionAndPercentage) {
  CProcedureFactice proc({{stReponse::Booleen, 1}});
  Definit(L"Suivi", proc);
  {
    CJaugeZip cl;
    ASSERT_TRUE(PrepareProgression(&m_librairie, L"Suivi", nullptr, &cl, L"/d/premier.txt"));
    EXPECT_EQ(proc.nReferences, 2);
    EXPECT_EQ(cl.pclErreur, m_librairie.vpclGetErreur());
    nProgressionDebut(&cl, 4);
    EXPECT_TRUE(cl.bDemarre);
    EXPECT_TRUE(bProgressionAvance(&cl, 50, -1));  // half of the first step
    EXPECT_EQ(nProgressionFichier(&cl, L"second.txt"), 0);
    EXPECT_TRUE(bProgressionAvance(&cl, -1, -1));  // one step on
    EXPECT_TRUE(bProgressionAvance(&cl, -1, 80));  // straight to 80
    EXPECT_EQ(nProgressionFichier(&cl, L""), 0);
    EXPECT_TRUE(bProgressionAvance(&cl, 10, -1));
  }
  EXPECT_EQ(proc.nReferences, 1);  // the context gave its reference back
  const std::vector<std::vector<Argument>> attendu = {
      {L"/d/premier.txt", int64_t{12}, int64_t{50}},
      {L"second.txt", int64_t{37}, int64_t{100}},
      {L"second.txt", int64_t{80}, int64_t{100}},
      {L"", int64_t{82}, int64_t{10}},
  };
  EXPECT_EQ(proc.appels, attendu);
}

TEST_F(Progression, AnswersOfTheProgressProcedure) {
  struct stCas {
    stReponse st;
    bool bContinue;
  };
  const stCas cas[] = {{{stReponse::Booleen, 0}, false}, {{stReponse::Booleen, 1}, true},
                       {{stReponse::Entier, 0}, false},  {{stReponse::Entier, 7}, true},
                       {{stReponse::Texte, 0}, true},    {{stReponse::Echec, 0}, true}};
  for (const stCas& c : cas) {
    CProcedureFactice proc({c.st});
    Definit(L"Suivi", proc);
    CJaugeZip cl;
    PrepareProgression(&m_librairie, L"Suivi", nullptr, &cl, nullptr);
    EXPECT_EQ(bProgressionAvance(&cl, -1, -1), c.bContinue) << c.st.eGenre << " " << c.st.n;
  }
}

TEST_F(Progression, GaugeAloneFollowsWithAndWithoutFilePercentage) {
  CJaugeFactice jauge;
  {
    CJaugeZip cl;
    ASSERT_TRUE(PrepareProgression(&m_librairie, nullptr, &jauge, &cl, L"a.txt"));
    EXPECT_EQ(jauge.nMinimum, 0);
    EXPECT_EQ(jauge.nMaximum, 100);
    EXPECT_TRUE(cl.sFichier.empty());  // kept for a procedure only
    nProgressionDebut(&cl, 3);
    for (int i = 0; i < 3; ++i) {
      nProgressionFichier(&cl, L"f");
      EXPECT_TRUE(bProgressionAvance(&cl, 50, -1));
      EXPECT_TRUE(bProgressionAvance(&cl, 100, -1));
    }
    EXPECT_TRUE(bProgressionAvance(&cl, -1, 250));  // kept inside the range
    EXPECT_EQ(jauge.nFermetures, 0);
  }
  EXPECT_EQ(jauge.nFermetures, 1);
  const std::vector<int32_t> attendu = {0, 16, 33, 50, 66, 83, 100};
  EXPECT_EQ(jauge.positions, attendu);
}

TEST_F(Progression, SingleFileWithoutStartSpansTheWholeRange) {
  CJaugeFactice jauge;
  CJaugeZip cl;
  PrepareProgression(&m_librairie, nullptr, &jauge, &cl, nullptr);
  bProgressionAvance(&cl, 40, -1);
  bProgressionAvance(&cl, 100, -1);
  EXPECT_EQ(jauge.positions, (std::vector<int32_t>{40, 100}));
}

TEST_F(Progression, ErrorProcedureAnswers) {
  struct stCas {
    stReponse st;
    int32_t nReponse;
  };
  const stCas cas[] = {{{stReponse::Entier, 0}, 0},  {{stReponse::Entier, 1}, 1}, {{stReponse::Entier, 2}, 2},
                       {{stReponse::Booleen, 1}, 1}, {{stReponse::Texte, 0}, 2},  {{stReponse::Echec, 0}, 2}};
  for (const stCas& c : cas) {
    CProcedureFactice proc({c.st});
    Definit(L"Erreur", proc);
    stProcedureErreurZip st;
    ASSERT_TRUE(PrepareProcedureErreur(&m_librairie, L"Erreur", &st));
    ASSERT_NE(st.pclRappel(), nullptr);
    EXPECT_EQ(st.pclRappel()->nDemande(21, L"dossier/a.txt"), c.nReponse) << c.st.eGenre;
    EXPECT_EQ(proc.appels, (std::vector<std::vector<Argument>>{{int64_t{21}, L"dossier/a.txt"}}));
  }
  stProcedureErreurZip sans;
  EXPECT_FALSE(PrepareProcedureErreur(&m_librairie, L"Absente", &sans));
  EXPECT_EQ(sans.pclRappel(), nullptr);
  EXPECT_EQ(nAppelleProcedureErreur(&sans, 3, L"x"), kRappelArrete);
}

TEST_F(Progression, FilterProcedure) {
  EXPECT_TRUE(bAppelleFiltre(nullptr, L"/a", nullptr));
  struct stCas {
    stReponse st;
    bool bPris;
    bool bErreur;
  };
  const stCas cas[] = {{{stReponse::Booleen, 1}, true, false},
                       {{stReponse::Booleen, 0}, false, false},
                       {{stReponse::Texte, 0}, true, false},
                       {{stReponse::Echec, 0}, false, true}};
  for (const stCas& c : cas) {
    CProcedureFactice proc({c.st});
    CXError clErreur(&gstInfoModule);
    EXPECT_EQ(bAppelleFiltre(&proc, L"/d/f.txt", &clErreur), c.bPris) << c.st.eGenre;
    EXPECT_EQ(std::wstring(clErreur.pszGetDetail()).empty(), !c.bErreur) << c.st.eGenre;
    EXPECT_EQ(proc.appels, (std::vector<std::vector<Argument>>{{L"/d/f.txt"}}));
  }
}

// Writes a one-byte file below a folder, creating its folders.
void Fichier(const fs::path& racine, const std::string& sRelatif) {
  fs::create_directories((racine / sRelatif).parent_path());
  std::ofstream(racine / sRelatif) << "x";
}

TEST_F(Progression, DirectoryCountBecomesTheTotal) {
  DossierTemporaire d;
  const fs::path racine = d.sChemin();
  for (const char* p : {"a", "b", "s/c", "s/t/d", "s/t/e"}) Fichier(racine, p);
  fs::create_directory(racine / "vide");
  // Counted as the walk takes them: a link to a directory is neither
  // followed nor counted, a link to a file counts as that file.
  fs::create_directory_symlink(racine, racine / "s" / "boucle");
  fs::create_symlink(racine / "a", racine / "s" / "lien");
  struct stCas {
    bool bRecursif;
    double dPas;
  };
  for (const stCas& c : {stCas{false, 50.0}, stCas{true, 100.0 / 6}}) {
    CJaugeFactice jauge;
    CJaugeZip cl;
    PrepareProgression(&m_librairie, nullptr, &jauge, &cl, nullptr);
    const std::wstring sRepertoire = racine.wstring();
    ProgressionRepertoire(&cl, sRepertoire.c_str(), c.bRecursif);
    EXPECT_TRUE(cl.bDemarre);
    EXPECT_DOUBLE_EQ(cl.clJauge.dGetPas(), c.dPas) << c.bRecursif;
  }
}

TEST(JaugeParcoursRepertoire, SharesADirectoryAmongFilesAndSubdirectories) {
  DossierTemporaire d;
  for (const char* p : {"f1", "f2", "f3", "sous/x"}) Fichier(d.sChemin(), p);
  CJaugeParcoursRepertoire clJauge;
  const std::wstring s = d.wSous("");
  const auto st = clJauge.vRepartitRepertoire(s.c_str(), true);
  EXPECT_EQ(st.nParties, 6);
  EXPECT_DOUBLE_EQ(st.dPas, 100.0 / 6);
  clJauge.vPasRepertoire();
  EXPECT_DOUBLE_EQ(clJauge.dGetPas(), 50.0);
  // Without recursion the subdirectory is not an item.
  CJaugeParcoursRepertoire clPlat;
  EXPECT_EQ(clPlat.vRepartitRepertoire(s.c_str(), false).nParties, 3);

  DossierTemporaire deux;
  Fichier(deux.sChemin(), "a/1");
  Fichier(deux.sChemin(), "b/2");
  CJaugeParcoursRepertoire clDeux;
  const std::wstring s2 = deux.wSous("");
  EXPECT_DOUBLE_EQ(clDeux.vRepartitRepertoire(s2.c_str(), true).dPas, 100.0);
  clDeux.vPasRepertoire();
  EXPECT_DOUBLE_EQ(clDeux.dGetPas(), 50.0);
  // The span now shared is the subdirectory's step.
  EXPECT_DOUBLE_EQ(clDeux.rEtendue(), 50.0);

  DossierTemporaire vide;
  CJaugeParcoursRepertoire clVide;
  const std::wstring s3 = vide.wSous("");
  clVide.vRepartitRepertoire(s3.c_str(), true);
  EXPECT_DOUBLE_EQ(clVide.dGetPosition(), 100.0);  // an empty directory moves on by its step
}

TEST(JaugeParcoursRepertoire, PercentageOfTheRememberedStart) {
  CJaugeFactice parent;
  CJaugeParcoursRepertoire clJauge(&parent);
  EXPECT_EQ(parent.nMaximum, 100);
  EXPECT_DOUBLE_EQ(clJauge.vRepartitElements(0), 100.0);  // below 2 counts as 1
  EXPECT_DOUBLE_EQ(clJauge.vRepartitElements(4), 25.0);
  clJauge.vSetPosition(25);
  clJauge.vMemorisePosition();
  EXPECT_DOUBLE_EQ(clJauge.vPositionPourcentage(50), 37.5);
  clJauge.vChangePas(10);
  clJauge.vPasRepertoire();
  EXPECT_DOUBLE_EQ(clJauge.dGetPas(), 10.0);
  clJauge.vSetPosition(-5);
  EXPECT_DOUBLE_EQ(clJauge.dGetPosition(), 0.0);
  EXPECT_EQ(parent.positions, (std::vector<int32_t>{25, 37, 0}));
  EXPECT_EQ(clJauge.pParent(), &parent);
  clJauge.Ferme();
  EXPECT_EQ(parent.nFermetures, 1);
  EXPECT_EQ(clJauge.pParent(), nullptr);
}

}  // namespace
