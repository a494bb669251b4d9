#include "engine/tables/link.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/buffer/zv_buffer.h"
#include "base/error/error_thrown_test.h"
#include "base/string/lien_vm_test.h"
#include "engine/base/errors/engine_error.h"

namespace {

// The engine error an error object was filled with (its message), 0 when none.
uint32_t nErreurRemplie(const CXError& e) {
  return e.nGetNbMessageRessource() > 0 ? e.dwGetMessageRessource(0) + 69900 : 0;
}

// A link released at the end of the test.
struct stLIEN {
  CLink* p;
  explicit stLIEN(CLink* pcl) : p(pcl) {}
  ~stLIEN() { p->nRelease(); }
  CLink* operator->() const { return p; }
};

TEST(Lien, ANewDescriptionHasTheDefaults) {
  stLIEN l(new CLink());
  EXPECT_EQ(l->nGetCardMinSource(), 0);
  EXPECT_EQ(l->nGetCardMaxSource(), 1);
  EXPECT_EQ(l->nGetCardMinLie(), 0);
  EXPECT_EQ(l->nGetCardMaxLie(), 1);
  EXPECT_EQ(l->nGetRegleModification(), 2021);
  EXPECT_EQ(l->nGetRegleSuppression(), 2021);
  EXPECT_FALSE(l->bLectureSeule());
  EXPECT_EQ(l->pszGetNom(), nullptr);
}

TEST(Lien, SettersAcceptTheirRangesAndRefuseTheRestLeavingTheValue) {
  using F = bool (CLink::*)(int32_t, CXError*);
  using G = int32_t (CLink::*)() const;
  const struct {
    F fSet;
    G fGet;
    int32_t nValeur;
    uint32_t nErreur;  // 0: accepted
    int32_t nLu;       // what reads back
  } kCas[] = {
      {&CLink::vbSetCardMaxSource, &CLink::nGetCardMaxSource, -1, 0, -1},
      {&CLink::vbSetCardMaxSource, &CLink::nGetCardMaxSource, 5, 0, 5},
      {&CLink::vbSetCardMaxSource, &CLink::nGetCardMaxSource, 0, 71207, 1},
      {&CLink::vbSetCardMaxSource, &CLink::nGetCardMaxSource, -2, 71207, 1},
      {&CLink::vbSetCardMaxLie, &CLink::nGetCardMaxLie, 1, 0, 1},
      {&CLink::vbSetCardMaxLie, &CLink::nGetCardMaxLie, 2, 71207, 1},
      {&CLink::vbSetCardMinSource, &CLink::nGetCardMinSource, -1, 71208, 0},
      {&CLink::vbSetCardMinSource, &CLink::nGetCardMinSource, 3, 0, 3},
      {&CLink::vbSetCardMinLie, &CLink::nGetCardMinLie, -1, 71208, 0},
      {&CLink::vbSetRegleModification, &CLink::nGetRegleModification, 2023, 0, 2023},
      {&CLink::vbSetRegleModification, &CLink::nGetRegleModification, 2024, 71209, 2021},
      {&CLink::vbSetRegleSuppression, &CLink::nGetRegleSuppression, 2020, 0, 2020},
      {&CLink::vbSetRegleSuppression, &CLink::nGetRegleSuppression, 2019, 71206, 2021},
  };
  for (const auto& c : kCas) {
    stLIEN l(new CLink());
    l->vbSetNom(L"L", nullptr);
    _CXErrorModule7 e;
    EXPECT_EQ((l.p->*c.fSet)(c.nValeur, &e), c.nErreur == 0) << c.nValeur;
    EXPECT_EQ(nErreurRemplie(e), c.nErreur) << c.nValeur;
    EXPECT_EQ((l.p->*c.fGet)(), c.nLu) << c.nValeur;
  }
}

TEST(Lien, AnalysisFlagBitsGiveTheRules) {
  const struct {
    uint32_t dw;
    int32_t nSuppression, nModification;
  } kCas[] = {
      {0x00, 0, 0}, {0x01, 2, 0}, {0x04, 3, 0}, {0x05, 2, 0}, {0x10, 1, 0}, {0x14, 3, 0},
      {0x02, 0, 2}, {0x08, 0, 3}, {0x0A, 0, 2}, {0x20, 0, 1}, {0x30, 1, 1}, {0x3F, 2, 2},
  };
  for (const auto& c : kCas) {
    stLIENANALYSE st;
    st.pszNom = L"L";
    st.dwOptions = c.dw;
    stLIEN l(CLink::CLinkAnalyse(st));
    EXPECT_EQ(l->nGetRegleSuppressionBrute(), c.nSuppression) << std::hex << c.dw;
    EXPECT_EQ(l->nGetRegleModificationBrute(), c.nModification) << std::hex << c.dw;
    // Links of the analysis are read-only.
    _CXErrorModule7 e;
    EXPECT_FALSE(l->vbSetCardMinSource(1, &e));
    EXPECT_EQ(nErreurRemplie(e), 71203u);
  }
}

TEST(Lien, TakingOverMakesReadOnlyAndResetsTheSource) {
  stLIEN source(new CLink());
  source->vbSetNom(L"L", nullptr);
  source->vbSetFichierSource(L"CLIENT", nullptr);
  source->vbSetCardMaxSource(-1, nullptr);
  stLIEN l(new CLink());
  l->Reprend(*source.p);
  EXPECT_TRUE(l->bLectureSeule());
  EXPECT_STREQ(l->pszGetFichierSource(), L"CLIENT");
  EXPECT_EQ(l->nGetCardMaxSource(), -1);
  EXPECT_FALSE(source->bLectureSeule());
  EXPECT_EQ(source->pszGetNom(), nullptr);
  EXPECT_EQ(source->nGetCardMaxSource(), 1);
  EXPECT_FALSE(l->vbSetNom(L"M", nullptr));
}

TEST(Lien, CompletenessIsCheckedInOrderAndEndsCompareWithoutCase) {
  stLIEN l(new CLink());
  const struct {
    bool (CLink::*fSet)(const wchar_t*, CXError*);
    const wchar_t* psz;
    uint32_t nErreurAvant;
  } kEtapes[] = {{&CLink::vbSetNom, L"L", 71215},
                 {&CLink::vbSetFichierSource, L"CLIENT", 71218},
                 {&CLink::vbSetRubriqueSource, L"ID", 71216},
                 {&CLink::vbSetFichierLie, L"COMMANDE", 71214},
                 {&CLink::vbSetRubriqueLiee, L"IDCLIENT", 71212}};
  for (const auto& c : kEtapes) {
    EXPECT_EQ(nErreurLevee([&] { l->VerifieComplet(); }), c.nErreurAvant);
    EXPECT_TRUE((l.p->*c.fSet)(c.psz, nullptr));
  }
  EXPECT_EQ(nErreurLevee([&] { l->VerifieComplet(); }), 0u);
  EXPECT_EQ(l->nCompareExtremite(L"client", L"id"), 0);
  EXPECT_EQ(l->nCompareExtremite(L"Commande", L"IdClient"), 1);
  EXPECT_EQ(l->nCompareExtremite(L"CLIENT", L"IDCLIENT"), 2);
}

// The client/server form, byte for byte.
TEST(Lien, ClientServerFormIsExactAndReadsBack) {
  LieMachineVirtuelle();
  stLIEN l(new CLink());
  l->vbSetNom(L"Cl\u00e9", nullptr);
  l->vbSetFichierSource(L"A", nullptr);
  l->vbSetRubriqueSource(L"", nullptr);
  l->vbSetFichierLie(L"B", nullptr);
  l->vbSetCardMaxSource(-1, nullptr);
  l->vbSetRegleSuppression(2022, nullptr);
  l->vbSetRegleModification(2020, nullptr);
  CZVBuffer b;
  ASSERT_TRUE(l->vbEcritDansBuffer(b));
  const std::vector<uint8_t> kAttendu = {
      22,                                  // tag
      1, 'C', 'l', 0xE9, 0,                // name in code page 1252
      1, 'C', 'L', 'E', 0,                 // folded name
      2, 0,                                // deletion, modification rules
      1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0,  // three values written as 1
      0, 0,                                // server bytes 2 and 1
      1, 'A', 0,                           // source table
      1, 0,                                // source item: empty
      0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF,  // source cardinalities 0, -1
      1, 'B', 0,                           // linked table
      0,                                   // linked item: absent
      0, 0, 0, 0, 1, 0, 0, 0,              // linked cardinalities 0, 1
  };
  ASSERT_EQ(std::vector<uint8_t>(b.pGetDonnees(), b.pGetDonnees() + b.nGetTaille()), kAttendu);

  b.PositionneDebut(1);  // the object reader took the tag
  stLIEN lu(new CLink());
  ASSERT_TRUE(lu->vbLitDepuisBuffer(b));
  EXPECT_STREQ(lu->pszGetNom(), L"Cl\u00e9");
  EXPECT_STREQ(lu->pszGetRubriqueSource(), L"");
  EXPECT_EQ(lu->pszGetRubriqueLiee(), nullptr);
  EXPECT_EQ(lu->nGetCardMaxSource(), -1);
  EXPECT_EQ(lu->nGetRegleSuppression(), 2022);
  EXPECT_EQ(lu->nGetRegleModification(), 2020);
  EXPECT_FALSE(lu->bLectureSeule());

  // A short buffer changes nothing.
  CZVBuffer court;
  court.bEcrit(kAttendu.data() + 1, 10);
  court.PositionneDebut(0);
  stLIEN intact(new CLink());
  EXPECT_FALSE(intact->vbLitDepuisBuffer(court));
  EXPECT_EQ(intact->pszGetNom(), nullptr);
}

}  // namespace
