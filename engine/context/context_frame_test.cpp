#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "base/file/temp_dir_test.h"
#include "base/file/xfile.h"
#include "base/stream/stream_modes.h"
#include "engine/base/errors/engine_error.h"
#include "engine/context/context.h"
#include "engine/manager/kq_manager.h"
#include "engine/tables/locks.h"
#include "vm/engine_host.h"

namespace {

// Engine numbers the language reports as duplicate (70010), damaged index
// (70012) and lock (70100).
constexpr uint32_t kDoublon = 70907;
constexpr uint32_t kIndexAbime = 71604;
constexpr uint32_t kBlocage = 71301;

// Raises an engine error with the arguments its message takes.
template <class... A>
[[noreturn]] void Leve(uint32_t nErreur, A... args) {
  throw _CXErrorModule7(nErreur, args...);
}

// The message resource an engine number brings (the engine's table keeps
// them 69900 below the numbers).
uint32_t nMessage(uint32_t nErreur) { return nErreur - 69900; }

std::wstring NomTable(const CXError& e) {
  uint64_t n = 0;
  return e.bGetInfo(6, &n) ? reinterpret_cast<const wchar_t*>(n) : L"";
}

// A context whose reindexing always "succeeds", so that the engine keeps
// asking for re-runs.
class CContexteReindexant : public CContext {
 public:
  using CContext::CContext;
  bool bReindexeAutomatiquement(const wchar_t*) override {
    ++nReindexations;
    return true;
  }
  int nReindexations = 0;
};

class CadreOperation : public ::testing::Test {
 protected:
  void SetUp() override { m_pcl = m_clManager.pCreeContexte(); }
  void TearDown() override { m_pcl->nRelease(); }
  CKQManager m_clManager;
  CContext* m_pcl = nullptr;
};

TEST_F(CadreOperation, OutcomesOfOneRun) {
  struct stCAS {
    const char* pszNom;
    void (*pfnCorps)();
    bool bFatal, bIgnore, bResultat;
    int32_t nNiveau;
    uint32_t nNumero;  // engine number; 0: no error recorded
    const wchar_t* pszDetail;
    const wchar_t* pszTable;
  };
  const stCAS kCas[] = {
      {"success", [] {}, false, false, true, 1, 0, L"", L""},
      {"engine error", [] { Leve(70001); }, false, false, false, 3, 70001, L"", L"CLIENT"},
      {"raised without level", [] { throw _CXErrorModule7(); }, false, false, false, 2, 72361, L"", L"CLIENT"},
      {"out of memory", [] { throw std::bad_alloc(); }, false, false, false, 3, 72319, L"##MemoryException##",
       L"CLIENT"},
      {"unknown exception", [] { throw 42; }, false, false, false, 3, 72326, L"##InternalError##", L"CLIENT"},
      {"lower-level flag", [] { Leve(70001); }, true, false, false, 2, 70001, L"", L"CLIENT"},
      {"lower-level flag, memory", [] { throw std::bad_alloc(); }, true, false, false, 2, 72319, L"", L"CLIENT"},
      {"errors ignored", [] { Leve(70001); }, false, true, true, 1, 0, L"", L""},
      {"errors ignored, memory", [] { throw std::bad_alloc(); }, false, true, true, 1, 0, L"", L""},
  };
  for (const stCAS& c : kCas) {
    SCOPED_TRACE(c.pszNom);
    ASSERT_TRUE(m_pcl->bOperation(L"", [] {}));
    m_pcl->SetModeContexte(c.bIgnore ? 1 : 0);
    EXPECT_EQ(m_pcl->bOperation(L"CLIENT", c.pfnCorps, c.bFatal), c.bResultat);
    const CXError& e = m_pcl->clGetErreur();
    EXPECT_EQ(e.nGetNiveau(), c.nNiveau);
    if (c.nNumero != 0) {
      // The engine number shows in the message it brought; the memory error
      // keeps the number the language knows it by.
      ASSERT_GE(e.nGetNbMessageRessource(), 1);
      EXPECT_EQ(e.dwGetMessageRessource(0), nMessage(c.nNumero));
      if (c.nNumero == 72319) {
        EXPECT_EQ(e.dwGetNumero(), 70151u);
      }
    }
    EXPECT_NE(std::wstring(e.pszGetDetail()).find(c.pszDetail), std::wstring::npos) << e.pszGetDetail();
    EXPECT_EQ(NomTable(e), c.pszTable);
    m_pcl->SetModeContexte(0);
  }
}

TEST_F(CadreOperation, InternalErrorCarriesItsSiteLine) {
  EXPECT_FALSE(m_pcl->bOperation(L"", [] { throw 1; }));
  EXPECT_NE(std::wstring(m_pcl->clGetErreur().pszGetDetail()).find(L"IEZVKQ=3.188"), std::wstring::npos);
}

TEST_F(CadreOperation, AllTablesAndTheCurrentOneAreNeverNamed) {
  for (const wchar_t* psz : {L"*", L"", static_cast<const wchar_t*>(nullptr)}) {
    EXPECT_FALSE(m_pcl->bOperation(psz, [] { Leve(70001); }));
    EXPECT_EQ(NomTable(m_pcl->clGetErreur()), L"");
  }
}

// A program whose procedure "ProcErreur" handles every kind of error for
// every file, answering from a list.
class ProcedureErreur : public CadreOperation {
 protected:
  void SetUp() override {
    CadreOperation::SetUp();
    m_clProgramme.DefinitProcedure(L"ProcErreur", [this](const auto&) {
      zvvm::stREPONSEPROCEDURE st = m_reponses.front();
      if (m_reponses.size() > 1) m_reponses.erase(m_reponses.begin());
      return st;
    });
    m_pcl->nEntreAppelVM(&m_clHote, nullptr);
    ASSERT_TRUE(m_pcl->bDefinitGestionErreur(L"*", 0x20, &m_clHote, L"ProcErreur"));
  }
  void TearDown() override {
    m_pcl->nSortAppelVM();
    CadreOperation::TearDown();
  }
  static zvvm::stREPONSEPROCEDURE Entier(int64_t n) {
    return {zvvm::stREPONSEPROCEDURE::EGenre::Entier, n, L""};
  }
  zvvm::CHoteProgramme m_clProgramme;
  zvvm::CHoteMoteur m_clHote{m_clProgramme};
  std::vector<zvvm::stREPONSEPROCEDURE> m_reponses;
};

TEST_F(ProcedureErreur, RetryRunsTheBodyAgainThenTheErrorStands) {
  m_reponses = {Entier(0x80000000), Entier(0x80000001)};
  int nPassages = 0;
  EXPECT_FALSE(m_pcl->bOperation(L"CLIENT", [&] {
    ++nPassages;
    Leve(kBlocage, L"T", 1);
  }));
  EXPECT_EQ(nPassages, 2);
  // The level the lock error was raised with.
  EXPECT_EQ(m_pcl->clGetErreur().nGetNiveau(), 2);
  EXPECT_EQ(m_pcl->clGetErreur().dwGetMessageRessource(0), nMessage(kBlocage));
  // Each call of the procedure is bracketed for the virtual machine.
  const std::vector<std::pair<int32_t, int64_t>> attendu = {{16, 2}, {17, 2}, {16, 2}, {17, 2}};
  EXPECT_EQ(m_clHote.notifications(), attendu);
}

TEST_F(ProcedureErreur, AnswersSetTheLevel) {
  const struct {
    zvvm::stREPONSEPROCEDURE stReponse;
    int32_t nNiveau;
    uint32_t nMessage;  // the error that stands
  } kCas[] = {{Entier(0x80000001), 2, kBlocage},
              {Entier(0x80000003), 0x40000003, kBlocage},
              {Entier(0x80000004), 0x40000004, kBlocage},
              {Entier(0x80000008), 0x40000008, kBlocage},
              {Entier(7), 3, 70302},
              {{zvvm::stREPONSEPROCEDURE::EGenre::Texte, 0, L"oui"}, 3, 70301},
              {{zvvm::stREPONSEPROCEDURE::EGenre::Echec, 0, L"échec"}, 3, kBlocage}};
  for (const auto& c : kCas) {
    m_reponses = {c.stReponse};
    EXPECT_FALSE(m_pcl->bOperation(L"T", [] { Leve(kBlocage, L"T", 1); }));
    EXPECT_EQ(m_pcl->clGetErreur().nGetNiveau(), c.nNiveau) << std::hex << c.stReponse.nValeur;
    EXPECT_EQ(m_pcl->clGetErreur().dwGetMessageRessource(0), nMessage(c.nMessage));
    // A handled lock is consulted: the next operation runs.
    EXPECT_TRUE(m_pcl->bOperation(L"T", [] {}));
  }
}

TEST_F(ProcedureErreur, AFailureInsideTheHandlerIsNotHandledAgain) {
  int nAppels = 0;
  m_clProgramme.DefinitProcedure(L"ProcErreur", [&](const auto&) {
    ++nAppels;
    // The procedure's own operation fails with a lock as well.
    EXPECT_FALSE(m_pcl->bOperation(L"T", [] { Leve(kBlocage, L"T", 1); }));
    return Entier(0x80000001);
  });
  ASSERT_TRUE(m_pcl->bDefinitGestionErreur(L"*", 0x20, &m_clHote, L"ProcErreur"));
  EXPECT_FALSE(m_pcl->bOperation(L"T", [] { Leve(kBlocage, L"T", 1); }));
  EXPECT_EQ(nAppels, 1);
}

TEST_F(CadreOperation, UncheckedDuplicateFailsTheNextOperationOnce) {
  EXPECT_FALSE(m_pcl->bOperation(L"T", [] { Leve(kDoublon, L"T", L"K", 1LL); }));
  bool bCorps = false;
  EXPECT_FALSE(m_pcl->bOperation(L"T", [&] { bCorps = true; }));
  EXPECT_FALSE(bCorps);
  const CXError& e = m_pcl->clGetErreur();
  ASSERT_GE(e.nGetNbMessageRessource(), 1);
  EXPECT_EQ(e.dwGetMessageRessource(0), nMessage(72307));
  EXPECT_TRUE(m_pcl->bOperation(L"T", [&] { bCorps = true; }));
  EXPECT_TRUE(bCorps);
}

TEST_F(CadreOperation, EngineAskedRerunsAreCapped) {
  CContexteReindexant cl(m_clManager, 9999);
  int nPassages = 0;
  EXPECT_FALSE(cl.bOperation(L"T", [&] {
    ++nPassages;
    Leve(kIndexAbime);
  }));
  EXPECT_EQ(nPassages, 1 + kMaxRelancesMoteur);
  EXPECT_EQ(cl.nReindexations, 1 + kMaxRelancesMoteur);
  EXPECT_EQ(cl.clGetErreur().dwGetNumero(), 70012u);
  // Without a threshold nothing is rebuilt.
  cl.SetSeuilReindexation(0);
  nPassages = 0;
  EXPECT_FALSE(cl.bOperation(L"T", [&] {
    ++nPassages;
    Leve(kIndexAbime);
  }));
  EXPECT_EQ(nPassages, 1);
}

TEST_F(CadreOperation, NestedOperations) {
  bool bInterne = true;
  EXPECT_TRUE(m_pcl->bOperation(L"A", [&] {
    bInterne = m_pcl->bOperation(L"B", [] { Leve(70001); });
  }));
  EXPECT_FALSE(bInterne);
  EXPECT_TRUE(m_pcl->bOperation(L"A", [&] { bInterne = m_pcl->bOperation(L"B", [] {}); }));
  EXPECT_TRUE(bInterne);
}

TEST_F(CadreOperation, TwoThreadsAreSerialised) {
  std::atomic<int> nDedans{0};
  std::atomic<bool> bChevauchement{false};
  auto fTravail = [&] {
    for (int i = 0; i < 200; ++i) {
      m_pcl->bOperation(L"T", [&] {
        if (nDedans.fetch_add(1) != 0) bChevauchement = true;
        std::this_thread::yield();
        nDedans.fetch_sub(1);
      });
    }
  };
  std::thread t1(fTravail), t2(fTravail);
  t1.join();
  t2.join();
  EXPECT_FALSE(bChevauchement);
}

// A lock wait that would last practically for ever (retry count -1) ends
// when another thread asks the context to stop; the next operation waits
// normally again once the stop is over.
TEST_F(CadreOperation, StoppingTheContextEndsAnEndlessLockWait) {
  DossierTemporaire dossier;
  ASSERT_FALSE(dossier.sChemin().empty());
  // Two opens of one file exclude each other like two programs.
  CXFile clAutre, clFichier;
  ASSERT_TRUE(clAutre.Ouvre(dossier.wSous("t.fic").c_str(), kAccesLectureEcriture, kVerrouAucun, kCreationVide, 0,
                            nullptr));
  ASSERT_TRUE(clFichier.Ouvre(dossier.wSous("t.fic").c_str(), kAccesLectureEcriture, kVerrouAucun,
                              kCreationExistant, 0, nullptr));
  CLocks clTenu(&clAutre);
  clTenu.nBloqueEnregistrement(nullptr, 9, 1000, 40, kNiveauExclusif, 0);
  CLocks clLocks(&clFichier);
  clLocks.SetNbEssais(-1);
  std::thread t([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    m_pcl->DemandeArret(true);
  });
  const auto t0 = std::chrono::steady_clock::now();
  EXPECT_FALSE(m_pcl->bOperation(L"T", [&] { clLocks.nBloqueEnregistrement(nullptr, 1, 1000, 40, kNiveauEcriture, 0); }));
  t.join();
  // 71311, as the language reports it.
  EXPECT_EQ(m_pcl->clGetErreur().dwGetNumero(), 70100u);
  EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(5));
  EXPECT_EQ(clLocks.nGetNombreVerrous(), 0u);
  // The stop over and the error checked by the program, waits work again.
  m_pcl->DemandeArret(false);
  m_pcl->vReinitialiseVerifications();
  if (CLockDesc* p = clTenu.pDebloqueEnregistrement(9, 1000, 40, kLibereTout)) p->vnRelease();
  EXPECT_TRUE(m_pcl->bOperation(L"T", [&] { clLocks.nBloqueEnregistrement(nullptr, 1, 1000, 40, kNiveauEcriture, 0); }))
      << m_pcl->clGetErreur().dwGetNumero();
  EXPECT_EQ(clLocks.nGetNombreVerrous(), 1u);
}

}  // namespace
