#include "vm/engine_host.h"

#include <gtest/gtest.h>

#include "base/error/xerror.h"

namespace {

TEST(HoteMoteur, ReachedThroughTheProgramsHost) {
  zvvm::CHoteProgramme clProgramme;
  EXPECT_EQ(clProgramme.pstGetContexte()->pclHote->vpGetHoteMoteur(), nullptr);
  {
    zvvm::CHoteMoteur clHote(clProgramme);
    EXPECT_EQ(clProgramme.pstGetContexte()->pclHote->vpGetHoteMoteur(), &clHote);
    int nContexte = 0;
    EXPECT_EQ(clHote.vpGetContexteMoteur(nullptr), nullptr);
    clHote.SetContexteMoteur(&nContexte);
    EXPECT_EQ(clHote.vpGetContexteMoteur(nullptr), &nContexte);
  }
  EXPECT_EQ(clProgramme.pstGetContexte()->pclHote->vpGetHoteMoteur(), nullptr);
}

TEST(HoteMoteur, InformationItem13) {
  zvvm::CHoteProgramme clProgramme;
  zvvm::CHoteMoteur clHote(clProgramme);
  clHote.SetPosition(L"PROC_X", 12);
  const wchar_t* psz = nullptr;
  int32_t n = 0;
  ASSERT_TRUE(clHote.vbInformation(13, 1, &psz));
  EXPECT_STREQ(psz, L"PROC_X");
  ASSERT_TRUE(clHote.vbInformation(13, 3, &n));
  EXPECT_EQ(n, 12);
  EXPECT_FALSE(clHote.vbInformation(13, 2, &n));
  EXPECT_FALSE(clHote.vbInformation(12, 1, &psz));
}

TEST(HoteMoteur, ScriptedWindowsAnswerInOrderThenFail) {
  zvvm::CHoteProgramme clProgramme;
  zvvm::CHoteMoteur clHote(clProgramme);
  clHote.ScriptFenetre(L"Blocage", {{4, 1}, {16, 0}});
  const stBIBLIOTHEQUEFENETRES stBibliotheque{nullptr, L"ZVL", 6816};
  stVALEURVM st;
  EXPECT_EQ(clHote.vnOuvreFenetre(L"Blocage", &stBibliotheque, nullptr, nullptr, nullptr, &st), 0);
  EXPECT_EQ(st.nType, 4);
  EXPECT_EQ(clHote.vnOuvreFenetre(L"Blocage", nullptr, nullptr, nullptr, nullptr, &st), 0);
  EXPECT_EQ(st.nType, 16);
  CXError clErreur(nullptr);
  EXPECT_NE(clHote.vnOuvreFenetre(L"Blocage", nullptr, nullptr, nullptr, &clErreur, &st), 0);
  EXPECT_TRUE(clErreur.bEstErreur());
  const auto ouvertures = clHote.ouvertures();
  ASSERT_EQ(ouvertures.size(), 3u);
  EXPECT_EQ(ouvertures[0].sRessource, L"ZVL/6816");
  EXPECT_FALSE(ouvertures[1].bBibliotheque);
}

TEST(HoteMoteur, ProceduresAnswerTypedValues) {
  zvvm::CHoteProgramme clProgramme;
  zvvm::CHoteMoteur clHote(clProgramme);
  using E = zvvm::stREPONSEPROCEDURE::EGenre;
  const struct {
    zvvm::stREPONSEPROCEDURE stReponse;
    bool bAppele;
    uint16_t nType;
  } kCas[] = {{{E::Booleen, 1, L""}, true, 1},       {{E::Entier, 0x80000000LL, L""}, true, 4},
              {{E::Entier, -3, L""}, true, 8},       {{E::Entier, 1LL << 40, L""}, true, 9},
              {{E::Texte, 0, L"oui"}, true, 16},     {{E::Echec, 0, L"raté"}, false, 0}};
  for (const auto& c : kCas) {
    clProgramme.DefinitProcedure(L"P", [&](const auto&) { return c.stReponse; });
    CXError clErreur(nullptr);
    IProcedureVM* pcl = clHote.vpChercheProcedure(L"P", &clErreur);
    ASSERT_NE(pcl, nullptr);
    stVALEURVM st;
    EXPECT_EQ(clHote.vbAppelleProcedure(pcl, nullptr, &clErreur, &st), c.bAppele);
    if (c.bAppele) {
      EXPECT_EQ(st.nType, c.nType);
    }
    pcl->vnRelease();
  }
  CXError clErreur(nullptr);
  EXPECT_EQ(clHote.vpChercheProcedure(L"Absente", &clErreur), nullptr);
  EXPECT_TRUE(clErreur.bEstErreur());
}

}  // namespace
