// The stub calling path, end to end, on the test fixture component.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string>

#include "base/component/yj_library.h"
#include "vm/zvvm.h"

namespace {

class Fixture : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string sErreur;
    m_p = zvvm::CComposante::pOuvre(zvvm::sDossierComposantes() + "/zvfixture64.so", sErreur);
    ASSERT_NE(m_p, nullptr) << sErreur;
    ASSERT_TRUE(m_p->bDemarre(sErreur)) << sErreur;
    m_pclObjet = static_cast<IYJLibrary*>(m_p->stGetExports().pfnQueryProxy(60));
    ASSERT_NE(m_pclObjet, nullptr);
    const stINFOCOMPOSANTE* pst = m_p->pstGetDescription();
    ASSERT_NE(pst, nullptr);
    ASSERT_EQ(pst->nNbFonctions, 2);
    m_pfnStub = pst->pstFonctions[0].pstSurcharges[0].pfnStub;
    m_pfnStubTexte = pst->pstFonctions[1].pstSurcharges[0].pfnStub;
  }
  void TearDown() override {
    if (m_pclObjet != nullptr) m_pclObjet->vnDetruit();
  }

  zvvm::stRESULTAT stAppelle(int32_t n) {
    void* apArguments[] = {&n};
    return zvvm::stAppelleStub(m_pfnStub, m_pclObjet, apArguments);
  }

  std::unique_ptr<zvvm::CComposante> m_p;
  IYJLibrary* m_pclObjet = nullptr;
  pfnSTUB m_pfnStub = nullptr;
  pfnSTUB m_pfnStubTexte = nullptr;
};

TEST_F(Fixture, StubHandsItsResultThroughTheCallObject) {
  const zvvm::stRESULTAT r = stAppelle(21);
  EXPECT_TRUE(r.bPresent);
  EXPECT_EQ(r.nTypeCode, 8u);
  EXPECT_EQ(r.nEntier, 42);
  EXPECT_FALSE(m_pclObjet->vpclGetErreur()->bEstErreur());
}

TEST_F(Fixture, StringResultIsCopiedBeforeTheStubReleasesIt) {
  int32_t n = 5;
  void* apArguments[] = {&n};
  const zvvm::stRESULTAT r = zvvm::stAppelleStub(m_pfnStubTexte, m_pclObjet, apArguments);
  EXPECT_TRUE(r.bPresent);
  EXPECT_EQ(r.nTypeCode, 0x79u);
  EXPECT_EQ(r.sTexte, L"*****");
}

TEST_F(Fixture, ErrorOfTheComponentIsReadBackFromItsObject) {
  zvvm::SetLangueLocale(9);
  stAppelle(-1);
  CXError* pclErreur = m_pclObjet->vpclGetErreur();
  EXPECT_STREQ(pclErreur->pszGetMessage(), L"A negative number was given: -1.");
  EXPECT_TRUE(pclErreur->bEstErreur());
  EXPECT_EQ(pclErreur->dwGetNumero(), 990001u);
  EXPECT_EQ(pclErreur->nGetNiveau(), 3);
  EXPECT_STREQ(pclErreur->pszGetNomModule(), L"zvfixture64.so");
}

std::string sSortie(const std::string& sCommande) {
  std::string s;
  FILE* f = popen(sCommande.c_str(), "r");
  if (f == nullptr) return s;
  char tampon[256];
  while (std::fgets(tampon, sizeof tampon, f) != nullptr) s += tampon;
  pclose(f);
  return s;
}

TEST(Hote, DescribesEveryBuiltComponentAndCallsAFunction) {
  const std::string sHote = zvvm::sDossierComposantes() + "/zvhost";
  const std::string s = sSortie(sHote);
  EXPECT_NE(s.find("module             7 (ZVKQ)"), std::string::npos) << s;
  EXPECT_NE(s.find("module             70 (ZVMDL)"), std::string::npos) << s;
  EXPECT_NE(s.find("31.7.656.0"), std::string::npos) << s;
  // Then the archive component at work, every step as it should be.
  const std::string sDemo = s.substr(std::min(s.find("zvzip64.so at work"), s.size()));
  EXPECT_NE(sDemo.find("-> code/a/b/c/profond.txt, doc/images/photo.bin, doc/vide.txt, LISEZMOI.md, ajouts/nouveau.txt"),
            std::string::npos) << sDemo;
  EXPECT_NE(sDemo.find("decrypted file identical"), std::string::npos) << sDemo;
  EXPECT_NE(sDemo.find("  temporary folder removed\n"), std::string::npos) << sDemo;
  EXPECT_EQ(sSortie(sHote + " call zvfixture64.so 1 21"), "42\n");
  EXPECT_EQ(sSortie(sHote + " call zvfixture64.so 1 -2"), "error 990001 (level 3)\n");
  EXPECT_EQ(sSortie(sHote + " call zvfixture64.so 2 3"), "***\n");
}

}  // namespace

namespace {

TEST_F(Fixture, KindOfAResourceString) {
  auto pfnCommande = m_p->stGetExports().pfnCommande;
  struct stCas {
    uintptr_t nNumero;
    int64_t nType;
  };
  for (const stCas& c : {stCas{1, 0}, stCas{2, 2}, stCas{3, 0}, stCas{4, -1}, stCas{0, -1}}) {
    EXPECT_EQ(pfnCommande(4, reinterpret_cast<void*>(c.nNumero)), c.nType) << c.nNumero;
  }
}

}  // namespace

namespace {

int64_t nCharge(const zvvm::stEXPORTS& st, int32_t nNumero, wchar_t* psz, int32_t nCapacite) {
  stCOMMANDECHAINE stCommande{0, nNumero, psz, nCapacite, 12345};
  const int64_t n = st.pfnCommande(3, &stCommande);
  EXPECT_EQ(n, stCommande.nResultat);
  return n;
}

TEST_F(Fixture, LoadsResourceStringsInTheCurrentLanguage) {
  const auto& st = m_p->stGetExports();
  wchar_t sz[128];
  zvvm::SetLangueLocale(9);
  ASSERT_EQ(nCharge(st, 1, sz, 128), 35);
  EXPECT_STREQ(sz, L"A negative number was given: %1!d!.");
  zvvm::SetLangueLocale(12);
  ASSERT_EQ(nCharge(st, 1, sz, 128), 38);
  EXPECT_STREQ(sz, L"Un nombre négatif a été donné : %1!d!.");
  EXPECT_EQ(nCharge(st, 99, sz, 128), 0);
  // A buffer too small keeps a terminated start of the text.
  EXPECT_EQ(nCharge(st, 3, sz, 7), 6);
  EXPECT_STREQ(sz, L"A text");
}

int32_t g_nAppelsHote = 0;

TEST_F(Fixture, HostStringHookComesFirst) {
  const auto& st = m_p->stGetExports();
  auto hook = +[](uint32_t nNumero, wchar_t* psz, int32_t nCapacite) -> int32_t {
    ++g_nAppelsHote;
    if (nNumero != 1) return 0;
    if (nCapacite < 6) return 6;
    wcscpy(psz, L"hôte!");
    return 5;
  };
  ASSERT_EQ(st.pfnCommande(2, reinterpret_cast<void*>(hook)), 1);
  wchar_t sz[64];
  EXPECT_EQ(nCharge(st, 1, sz, 64), 5);
  EXPECT_STREQ(sz, L"hôte!");
  EXPECT_EQ(nCharge(st, 1, sz, 3), 6);  // the size the hook needs
  zvvm::SetLangueLocale(9);
  EXPECT_EQ(nCharge(st, 2, sz, 64), 27);  // unknown to the hook: the module's own
  EXPECT_EQ(g_nAppelsHote, 3);
  st.pfnCommande(2, nullptr);
}

}  // namespace
