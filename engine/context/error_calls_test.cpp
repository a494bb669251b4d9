// The handling of captured errors through the program's host (the stand-in
// virtual machine): registered handlers, the engine's default windows and
// their answers, and windows run by the client-action thread.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "base/value/value_test_vm.h"
#include "base/string/xystring.h"
#include "engine/base/errors/engine_error.h"
#include "engine/context/context.h"
#include "engine/access/test_data_access.h"
#include "engine/manager/kq_manager.h"
#include "vm/engine_host.h"

namespace {

using namespace std::chrono_literals;

// Engine numbers the language reports as lock (70100), duplicate (70010),
// modification conflict (70700), mandatory item (70710), lost connection
// (74000).
constexpr uint32_t kBlocage = 71301;
constexpr uint32_t kDoublon = 70907;
constexpr uint32_t kConflit = 70408;
constexpr uint32_t kObligatoire = 72815;
constexpr uint32_t kConnexion = 73201;

constexpr int64_t kRelance = 0x80000000LL;
constexpr int64_t kEchec = 0x80000001LL;

uint32_t nMessage(uint32_t nErreur) { return nErreur - 69900; }

// Raises the error with the inserts its message takes.
[[noreturn]] void Leve(uint32_t nErreur) {
  switch (nErreur) {
    case kBlocage: throw _CXErrorModule7(nErreur, L"CLIENT", 1);
    case kDoublon: throw _CXErrorModule7(nErreur, L"CLIENT", L"NOM", 1LL);
    case kConflit: throw _CXErrorModule7(nErreur, L"CLIENT", L"NOM", L"CLIENT");
    case kObligatoire: throw _CXErrorModule7(nErreur, L"BASE", 1, L"NOM");
    default: throw _CXErrorModule7(nErreur);
  }
}

// A context serving a call of a program hosted by the stand-in, with the
// table CLIENT open.
struct stSESSION {
  explicit stSESSION(CKQManager& clManager) : pcl(clManager.pCreeContexte()) {
    pclAcces = new CAccesEssai(L"CLIENT");
    pcl->clGetTableManager().AjouteDataAccess(pclAcces);
    pcl->nEntreAppelVM(&clHote, nullptr);
  }
  ~stSESSION() {
    pcl->nSortAppelVM();
    pcl->nRelease();
  }
  std::vector<std::wstring> Fenetres() const {
    std::vector<std::wstring> noms;
    for (const auto& st : clHote.ouvertures()) noms.push_back(st.sNom);
    return noms;
  }
  zvvm::CHoteProgramme clProgramme;
  zvvm::CHoteMoteur clHote{clProgramme};
  CContext* pcl;
  CAccesEssai* pclAcces;
};

class FenetresParDefaut : public ::testing::Test {
 protected:
  void TearDown() override { SetReglagesExecution({}); }
  CKQManager m_clManager;
};

TEST_F(FenetresParDefaut, EdgeCases) {
  struct stCAS {
    const char* pszNom;
    uint32_t nErreur;
    const wchar_t* pszTable;
    stREGLAGESEXECUTION stReglages;
    uint8_t nStatut;
    int32_t nEtat2010, nEtat2011;
    bool bDoublonsSansGestion;  // an empty handler registered for duplicates
    std::vector<stVALEURVM> reponses;  // of every window
    std::vector<std::wstring> fenetres;
    int nPassages;
    uint32_t nMessageFinal;
    int32_t nNiveau;
  };
  const stCAS kCas[] = {
      {"lock: retried, then stands", kBlocage, L"CLIENT", {}, 0, 64, 64, false, {{4, kRelance}, {4, kEchec}},
       {L"Blocage", L"Blocage"}, 2, kBlocage, 2},
      {"lock with option 0x200", kBlocage, L"CLIENT", {0, 0x200}, 0, 64, 64, false, {{4, kRelance}}, {}, 1, kBlocage,
       2},
      {"lost connection with option 0x200", kConnexion, L"CLIENT", {0, 0x200}, 0, 64, 64, false, {{4, kEchec}},
       {L"Reconnexion"}, 1, kConnexion, 3},
      {"every default window suppressed", kBlocage, L"CLIENT", {0, 0x800}, 0, 64, 64, false, {{4, kRelance}}, {}, 1,
       kBlocage, 2},
      {"duplicate", kDoublon, L"CLIENT", {}, 0, 64, 64, false, {{8, static_cast<int32_t>(kEchec)}}, {L"Doublon"}, 1,
       kDoublon, 2},
      {"duplicate reported by the operation", kDoublon, L"CLIENT", {}, kStatutOptionBlocage, 64, 64, false,
       {{4, kRelance}}, {}, 1, kDoublon, 2},
      {"duplicate with an empty handler", kDoublon, L"CLIENT", {}, 0, 64, 64, true, {{4, kRelance}}, {}, 1, kDoublon,
       2},
      {"mandatory item under the web run-time", kObligatoire, L"CLIENT", {30, 0}, 0, 64, 64, false, {{4, kRelance}},
       {}, 1, kObligatoire, 2},
      {"window answering a text", kBlocage, L"CLIENT", {}, 0, 64, 64, false, {{16, 0}}, {L"Blocage"}, 1, 70301, 3},
      {"window answering nothing", kBlocage, L"CLIENT", {}, 0, 64, 64, false, {{0, 0}}, {L"Blocage"}, 1, 70303, 3},
      {"window that cannot open", kBlocage, L"CLIENT", {}, 0, 64, 64, false, {}, {L"Blocage"}, 1, kBlocage, 3},
      {"conflict, states 1 and 4", kConflit, L"CLIENT", {}, 0, 1, 4, false, {{4, kEchec}}, {L"ModifEtat"}, 1, kConflit,
       2},
      {"conflict, states 1 and 1", kConflit, L"CLIENT", {}, 0, 1, 1, false, {{4, kEchec}}, {L"Modif"}, 1, kConflit, 2},
      {"conflict, states unreadable", kConflit, L"CLIENT", {}, 0, 64, 64, false, {{4, kEchec}}, {L"Modif"}, 1,
       kConflit, 2},
      {"a table the context does not know", kBlocage, L"AUTRE", {}, 0, 64, 64, false, {{4, kRelance}}, {}, 1, kBlocage,
       2},
  };
  for (const stCAS& c : kCas) {
    SCOPED_TRACE(c.pszNom);
    SetReglagesExecution(c.stReglages);
    stSESSION st(m_clManager);
    st.pclAcces->nEtat2010 = c.nEtat2010;
    st.pclAcces->nEtat2011 = c.nEtat2011;
    for (const wchar_t* psz : {L"Blocage", L"Doublon", L"Reconnexion", L"Modif", L"ModifEtat", L"SaisieObligatoire"}) {
      st.clHote.ScriptFenetre(psz, c.reponses);
    }
    if (c.bDoublonsSansGestion) {
      ASSERT_TRUE(st.pcl->bDefinitGestionErreur(L"CLIENT", 4, &st.clHote, L""));
    }
    int nPassages = 0;
    EXPECT_FALSE(st.pcl->bOperation(
        c.pszTable,
        [&] {
          ++nPassages;
          Leve(c.nErreur);
        },
        false, c.nStatut));
    EXPECT_EQ(st.Fenetres(), c.fenetres);
    EXPECT_EQ(nPassages, c.nPassages);
    const CXError& e = st.pcl->clGetErreur();
    ASSERT_GE(e.nGetNbMessageRessource(), 1);
    EXPECT_EQ(e.dwGetMessageRessource(0), nMessage(c.nMessageFinal));
    EXPECT_EQ(e.nGetNiveau(), c.nNiveau);
  }
}

TEST_F(FenetresParDefaut, DefaultWindowsComeFromTheEnginesLibraryAndAreBracketed) {
  stSESSION st(m_clManager);
  st.clHote.ScriptFenetre(L"Blocage", {{4, kEchec}});
  EXPECT_FALSE(st.pcl->bOperation(L"CLIENT", [] { Leve(kBlocage); }));
  const auto ouvertures = st.clHote.ouvertures();
  ASSERT_EQ(ouvertures.size(), 1u);
  EXPECT_TRUE(ouvertures[0].bBibliotheque);
  EXPECT_EQ(ouvertures[0].sRessource, L"ZVL/6816");
  EXPECT_EQ(ouvertures[0].idThread, std::this_thread::get_id());
  EXPECT_EQ(ouvertures[0].pContexte, st.pcl);
  EXPECT_EQ(st.clHote.pGetContexteCourant(), st.pcl);
  const std::vector<std::pair<int32_t, int64_t>> attendu = {{16, 2}, {17, 2}};
  EXPECT_EQ(st.clHote.notifications(), attendu);
}

TEST_F(FenetresParDefaut, ARegisteredWindowOfTheProgram) {
  stSESSION st(m_clManager);
  st.clHote.DefinitElement(L"FEN_Doublon", 2);
  st.clHote.ScriptFenetre(L"FEN_Doublon", {{4, kRelance}, {4, kEchec}});
  ASSERT_TRUE(st.pcl->bDefinitGestionErreur(L"CLIENT", 4, &st.clHote, L"FEN_Doublon"));
  int nPassages = 0;
  EXPECT_FALSE(st.pcl->bOperation(L"CLIENT", [&] {
    ++nPassages;
    Leve(kDoublon);
  }));
  EXPECT_EQ(nPassages, 2);
  const auto ouvertures = st.clHote.ouvertures();
  ASSERT_EQ(ouvertures.size(), 2u);
  EXPECT_FALSE(ouvertures[0].bBibliotheque);
}

TEST_F(FenetresParDefaut, OnlyTheWindowShownMayOpenDuringTheHandling) {
  stSESSION st(m_clManager);
  st.clHote.ScriptFenetre(L"Blocage", {{4, kEchec}});
  std::vector<bool> autorisees;
  st.clHote.SetPendantFenetre([&] {
    autorisees = {st.pcl->bFenetreAutorisee(L"blocage"), st.pcl->bFenetreAutorisee(L"Autre")};
  });
  EXPECT_TRUE(st.pcl->bFenetreAutorisee(L"Autre"));
  EXPECT_FALSE(st.pcl->bOperation(L"CLIENT", [] { Leve(kBlocage); }));
  EXPECT_EQ(autorisees, (std::vector<bool>{true, false}));
  EXPECT_TRUE(st.pcl->bFenetreAutorisee(L"Autre"));
}

// A thread that may not open windows hands the window to the client-action
// thread and lets go of every level of the operation mutex meanwhile: the
// window's own operations on the context run, even when the failing
// operation is nested in another.
TEST_F(FenetresParDefaut, WindowOnTheClientActionThreadInsideANestedOperation) {
  stSESSION st(m_clManager);
  st.clHote.SetFenetresPermises(false);
  st.clHote.ScriptFenetre(L"Blocage", {{4, kRelance}, {4, kEchec}});
  std::vector<bool> operationsFenetre;
  st.clHote.SetPendantFenetre([&] { operationsFenetre.push_back(st.pcl->bOperation(L"CLIENT", [] {})); });
  int nPassages = 0;
  auto f = std::async(std::launch::async, [&] {
    bool bInterne = true;
    const bool bExterne = st.pcl->bOperation(L"CLIENT", [&] {
      bInterne = st.pcl->bOperation(L"CLIENT", [&] {
        ++nPassages;
        Leve(kBlocage);
      });
    });
    return std::make_pair(bExterne, bInterne);
  });
  ASSERT_EQ(f.wait_for(20s), std::future_status::ready) << "the window's operation waited for the mutex";
  const auto [bExterne, bInterne] = f.get();
  EXPECT_TRUE(bExterne);
  EXPECT_FALSE(bInterne);
  EXPECT_EQ(nPassages, 2);
  EXPECT_EQ(operationsFenetre, (std::vector<bool>{true, true}));
  const auto ouvertures = st.clHote.ouvertures();
  ASSERT_EQ(ouvertures.size(), 2u);
  EXPECT_NE(ouvertures[0].idThread, std::this_thread::get_id());
}

TEST_F(FenetresParDefaut, WithoutAHostTheErrorGoesBackToTheProgram) {
  CContext* pcl = m_clManager.pCreeContexte();
  pcl->clGetTableManager().AjouteDataAccess(new CAccesEssai(L"CLIENT"));
  int nPassages = 0;
  EXPECT_FALSE(pcl->bOperation(L"CLIENT", [&] {
    ++nPassages;
    Leve(kBlocage);
  }));
  EXPECT_EQ(nPassages, 1);
  pcl->nRelease();
}

TEST_F(FenetresParDefaut, ScopeOfACallOnTheManagersBehalf) {
  stSESSION st(m_clManager);
  zvvm::CHoteProgramme clAutreProgramme;
  zvvm::CHoteMoteur clAutre(clAutreProgramme);
  {
    CPorteeAppelVM portee(*st.pcl, &clAutre, nullptr);
    EXPECT_EQ(st.pcl->pclGetVM(), &clAutre);
    portee.Termine();
    EXPECT_EQ(st.pcl->pclGetVM(), &st.clHote);
    // Ended early: its end puts nothing back a second time.
    st.pcl->nSortAppelVM();
    st.pcl->nEntreAppelVM(&clAutre, nullptr);
  }
  EXPECT_EQ(st.pcl->pclGetVM(), &clAutre);
}

TEST(CreationAutomatique, TheObjectAnswers) {
  CKQManager clManager;
  CContext* pcl = clManager.pCreeContexte();
  struct CReponse : IReponseCreation {
    int32_t vnRepond(void*, int64_t a, int64_t b, int64_t c, int64_t d) override {
      return static_cast<int32_t>(a + b + c + d);
    }
  } clReponse;
  EXPECT_EQ(pcl->nSetCreationAutomatique(nullptr, 1, 2, 3, 4), 0);
  EXPECT_EQ(pcl->nSetCreationAutomatique(&clReponse, 1, 2, 3, 4), 10);
  pcl->SetCreationAutomatique(0);
  EXPECT_EQ(pcl->nGetCreationAutomatique(), 0);
  pcl->nRelease();
}

}  // namespace

namespace {

TEST_F(FenetresParDefaut, RecordsOfAModificationConflict) {
  LieValeursVM();
  stSESSION st(m_clManager);
  st.pclAcces->nEtat2010 = 2;
  st.pclAcces->rubriques = {L"NOM"};
  int32_t nEtat = 0;
  EXPECT_TRUE(st.pcl->bEtatEnregistrementConflit(nEtat, L"CLIENT", 2010));
  EXPECT_EQ(nEtat, 2);
  const struct {
    const wchar_t* pszFichier;
    int32_t nSelecteur;
    uint32_t nErreur;
  } kEchecs[] = {{L"CLIENT", 2009, 72302}, {L"CLIENT", 2013, 72302}, {L"FANTOME", 2010, 70114}};
  for (const auto& c : kEchecs) {
    EXPECT_FALSE(st.pcl->bEtatEnregistrementConflit(nEtat, c.pszFichier, c.nSelecteur));
    EXPECT_EQ(nEtat, 64);
    EXPECT_EQ(st.pcl->clGetErreur().dwGetMessageRessource(0), nMessage(c.nErreur)) << c.nSelecteur;
  }
  // An item of the conflict's record reads as text; an unknown one leaves
  // the empty text.
  CAny clValeur;
  ASSERT_TRUE(st.pcl->bLitRubriqueConflit(clValeur, L"CLIENT", L"NOM", 0, 2011));
  CXYString<wchar_t> s;
  EXPECT_EQ(clValeur.nGetCode(), 16);
  clValeur.nGetChaine(s, nullptr);
  EXPECT_STREQ(s.pszGet(), L"2011");
  EXPECT_FALSE(st.pcl->bLitRubriqueConflit(clValeur, L"CLIENT", L"AGE", 0, 2011));
  EXPECT_EQ(st.pcl->clGetErreur().dwGetMessageRessource(0), nMessage(71036));
  EXPECT_EQ(clValeur.nGetCode(), 16);
}

}  // namespace

namespace {

// A lost connection met by the engine manager outside any operation goes
// to what the context registered for every file.
TEST_F(FenetresParDefaut, ErrorsMetOutsideTheOperations) {
  stSESSION st(m_clManager);
  int64_t nReponse = 0;
  st.clProgramme.DefinitProcedure(L"Reconnecte", [&](const auto&) {
    return zvvm::stREPONSEPROCEDURE{zvvm::stREPONSEPROCEDURE::EGenre::Entier, nReponse, L""};
  });
  ASSERT_TRUE(st.pcl->bDefinitGestionErreur(L"*", 1024, &st.clHote, L"Reconnecte"));
  const struct {
    int64_t nReponse;
    bool bRelance;
    int32_t nNiveau;  // of the error handed in, afterwards
  } kCas[] = {{kRelance, true, 3}, {kEchec, false, 3}, {0x80000004LL, false, 0x40000004},
              {0x80000008LL, false, 0x40000008}, {0x80000003LL, false, 3}};
  for (const auto& c : kCas) {
    nReponse = c.nReponse;
    _CXErrorModule7 clErreur(kConnexion);
    clErreur.AjouteInfo(32, L"serveur");
    EXPECT_EQ(st.pcl->bTraiteErreurConnexion(&clErreur), c.bRelance) << std::hex << c.nReponse;
    EXPECT_EQ(clErreur.nGetNiveau(), c.nNiveau) << std::hex << c.nReponse;
    EXPECT_EQ(clErreur.dwGetMessageRessource(0), nMessage(kConnexion));
    EXPECT_FALSE(st.pcl->clGetErreur().bEstErreur());
  }
  // Another error is not a lost connection.
  _CXErrorModule7 clBlocage(kBlocage, L"CLIENT", 1);
  EXPECT_FALSE(st.pcl->bTraiteErreurConnexion(&clBlocage));
  EXPECT_FALSE(st.pcl->bTraiteErreurConnexion(nullptr));
}

}  // namespace
