#include "engine/context/error_handlers.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/access/test_data_access.h"
#include "engine/context/context.h"
#include "engine/manager/kq_manager.h"
#include "vm/engine_host.h"

namespace {

constexpr uint32_t kTypes[] = {1, 2, 4, 8, 16, 128, 256, 512, 1024};

// The message resource an engine number brings.
uint32_t nMessage(uint32_t nErreur) { return nErreur - 69900; }

// A program with a window and a procedure, as the stand-in hosts it.
struct stPROGRAMME {
  stPROGRAMME() {
    clHote.DefinitElement(L"FEN_Blocage", 2);
    clProgramme.DefinitProcedure(L"ProcErreur", [](const auto&) { return zvvm::stREPONSEPROCEDURE{}; });
  }
  zvvm::CHoteProgramme clProgramme;
  zvvm::CHoteMoteur clHote{clProgramme};
};

class GestionErreur : public ::testing::Test {
 protected:
  void SetUp() override { m_pcl = m_clManager.pCreeContexte(); }
  void TearDown() override { m_pcl->nRelease(); }
  uint32_t nTypesEnregistres(const wchar_t* pszFichier) {
    uint32_t n = 0;
    for (uint32_t nType : kTypes) {
      const stGESTIONERREUR* pst = nullptr;
      EXPECT_TRUE(m_pcl->bGetGestionErreur(pszFichier, nType, pst));
      if (pst != nullptr) n |= nType;
    }
    return n;
  }
  CKQManager m_clManager;
  CContext* m_pcl = nullptr;
  stPROGRAMME m_stProgramme;
  IHoteMoteurVM* m_pclHote = &m_stProgramme.clHote;
};

TEST_F(GestionErreur, MasksStoreTheirKinds) {
  const struct {
    uint32_t nMasque;
    uint32_t nStockes;  // 0 with nErreur: refused
    uint32_t nErreur;
  } kCas[] = {{0x20, 0x71f, 0},       {0x20 | 128, 0x79f, 0}, {4, 4, 0},    {128 | 1024, 128 | 1024, 0},
              {0x40, 0, 72302},       {0x800, 0, 72302},      {0x20 | 0x40, 0, 72302}};
  for (const auto& c : kCas) {
    const std::wstring sFichier = L"F" + std::to_wstring(c.nMasque);
    const bool bOk = m_pcl->bDefinitGestionErreur(sFichier.c_str(), c.nMasque, m_pclHote, L"");
    EXPECT_EQ(bOk, c.nErreur == 0) << std::hex << c.nMasque;
    EXPECT_EQ(nTypesEnregistres(sFichier.c_str()), c.nStockes) << std::hex << c.nMasque;
    if (c.nErreur != 0) {
      ASSERT_GE(m_pcl->clGetErreur().nGetNbMessageRessource(), 1);
      EXPECT_EQ(m_pcl->clGetErreur().dwGetMessageRessource(0), nMessage(c.nErreur));
    }
  }
}

TEST_F(GestionErreur, ModesFromTheHandlerName) {
  const struct {
    const wchar_t* pszNom;
    bool bOk;
    int32_t nMode;
  } kCas[] = {{L"", true, kGestionAucune},
              {L"FEN_Blocage", true, kGestionFenetre},
              {L"ProcErreur", true, kGestionProcedure},
              {L"Inconnue", false, 0}};
  for (const auto& c : kCas) {
    ASSERT_EQ(m_pcl->bDefinitGestionErreur(L"CLIENT", 1, m_pclHote, c.pszNom), c.bOk) << c.pszNom;
    if (!c.bOk) {
      EXPECT_EQ(m_pcl->clGetErreur().dwGetMessageRessource(0), nMessage(72320));
      continue;
    }
    const stGESTIONERREUR* pst = nullptr;
    ASSERT_TRUE(m_pcl->bGetGestionErreur(L"CLIENT", 1, pst));
    ASSERT_NE(pst, nullptr);
    EXPECT_EQ(pst->nMode, c.nMode);
    EXPECT_EQ(pst->sNom, c.pszNom);
  }
  // A null name removes the registration.
  EXPECT_TRUE(m_pcl->bDefinitGestionErreur(L"CLIENT", 1, m_pclHote, nullptr));
  EXPECT_EQ(nTypesEnregistres(L"CLIENT"), 0u);
}

TEST_F(GestionErreur, AllFilesAndTheCurrentOne) {
  EXPECT_TRUE(m_pcl->bDefinitGestionErreur(L"CLIENT", 4, m_pclHote, L""));
  EXPECT_TRUE(m_pcl->bDefinitGestionErreur(L"*", 8, m_pclHote, L""));
  EXPECT_EQ(nTypesEnregistres(L"CLIENT"), 4u | 8u);
  EXPECT_EQ(nTypesEnregistres(L"JAMAIS_VU"), 8u);
  // A file's name is the language's: case does not tell names apart.
  EXPECT_EQ(nTypesEnregistres(L"client"), 4u | 8u);
  // No data access is open, so there is no current file.
  EXPECT_FALSE(m_pcl->bDefinitGestionErreur(L"", 4, m_pclHote, L""));
  EXPECT_EQ(m_pcl->clGetErreur().dwGetMessageRessource(0), nMessage(72117));
  // With one, an empty name is the current file.
  auto* pclAcces = new CAccesEssai(L"COMMANDE");
  m_pcl->clGetTableManager().AjouteDataAccess(pclAcces);
  m_pcl->clGetTableManager().vNoteAccesCourant(pclAcces);
  EXPECT_TRUE(m_pcl->bDefinitGestionErreur(L"", 16, m_pclHote, L""));
  EXPECT_EQ(nTypesEnregistres(L"commande"), 8u | 16u);
  EXPECT_EQ(nTypesEnregistres(L""), 8u | 16u);
}

TEST(ReponseGestion, AnswersAndReturnValues) {
  const struct {
    bool bValeur;
    uint16_t nType;
    int64_t nValeur;
    int32_t nNiveau;    // with nErreur 0
    uint32_t nErreur;   // the error replacing the captured one
  } kCas[] = {
      {true, 8, static_cast<int32_t>(0x80000000u), kNiveauRelance, 0},
      {true, 4, 0x80000000u, kNiveauRelance, 0},
      {true, 4, 0x80000001u, 2, 0},
      {true, 4, 0x80000003u, kNiveauReponse3, 0},
      {true, 4, 0x80000004u, kNiveauReponse4, 0},
      {true, 4, 0x80000008u, kNiveauReponse8, 0},
      {true, 4, 12, 0, 70302},
      {false, 0, 0, 0, 70303},
      {true, 1, 1, 0, 70301},
      {true, 16, 0, 0, 70301},
      {true, 2, 0, 0, 70302},
      {true, 9, 0, 0, 70302},
  };
  for (const auto& c : kCas) {
    _CXErrorModule7 e(71301, L"T", 1);
    ASSERT_EQ(e.nGetNiveau(), 2);
    const stVALEURVM st{c.nType, c.nValeur};
    AppliqueReponseGestion(e, c.bValeur ? &st : nullptr, L"FEN_Blocage");
    if (c.nErreur == 0) {
      EXPECT_EQ(e.nGetNiveau(), c.nNiveau) << std::hex << c.nValeur;
      EXPECT_EQ(e.dwGetMessageRessource(0), nMessage(71301));
    } else {
      EXPECT_EQ(e.dwGetMessageRessource(0), nMessage(c.nErreur)) << c.nType << " " << c.nValeur;
    }
  }
}

}  // namespace

namespace {

TEST_F(GestionErreur, RunTimeDecidesWhatANameMayBe) {
  m_stProgramme.clHote.DefinitElement(L"ELT_Web", 0x10002);
  const struct {
    stREGLAGESEXECUTION stReglages;
    const wchar_t* pszNom;
    int32_t nMode;     // when accepted
    uint32_t nErreur;  // 0: accepted
  } kCas[] = {{{0, 0x40}, L"FEN_Blocage", 0, 72355},
              {{0, 0x40}, L"ProcErreur", kGestionProcedure, 0},
              {{30, 0}, L"ELT_Web", kGestionWeb, 0},
              {{30, 0}, L"Inconnue", 0, 72348},
              {{0, 0}, L"ELT_Web", 0, 72320}};
  for (const auto& c : kCas) {
    SetReglagesExecution(c.stReglages);
    const bool bOk = m_pcl->bDefinitGestionErreur(L"CLIENT", 1, m_pclHote, c.pszNom);
    EXPECT_EQ(bOk, c.nErreur == 0) << c.pszNom;
    if (c.nErreur != 0) {
      EXPECT_EQ(m_pcl->clGetErreur().dwGetMessageRessource(0), nMessage(c.nErreur)) << c.pszNom;
      continue;
    }
    const stGESTIONERREUR* pst = nullptr;
    ASSERT_TRUE(m_pcl->bGetGestionErreur(L"CLIENT", 1, pst));
    ASSERT_NE(pst, nullptr);
    EXPECT_EQ(pst->nMode, c.nMode) << c.pszNom;
  }
  SetReglagesExecution({});
}

TEST_F(GestionErreur, ARecordHoldsItsProcedureUntilReplaced) {
  ASSERT_TRUE(m_pcl->bDefinitGestionErreur(L"CLIENT", 0x20, m_pclHote, L"ProcErreur"));
  EXPECT_EQ(m_stProgramme.clProgramme.nProceduresVivantes(), 1);
  ASSERT_TRUE(m_pcl->bDefinitGestionErreur(L"CLIENT", 0x20, m_pclHote, nullptr));
  EXPECT_EQ(m_stProgramme.clProgramme.nProceduresVivantes(), 0);
}

}  // namespace
