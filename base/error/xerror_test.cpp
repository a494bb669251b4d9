#include "base/error/xerror.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "base/resource/test_string_table.h"

namespace {

// A module of the test with its own packed messages.
const CTableChainesTest kTable({{101, "First message %1!d!"}, {102, "Second message"}, {103, ""}});
bool bCherche(stCHAINERESSOURCE* pst) { return kTable.bCherche(pst); }

const stERRORDEF kastErreurs[] = {
    {990001, 101, 990001, 3}, {990002, 102, 990002, 2}, {990001, 102, 990001, 2}, {990003, 103, 990003, 3},
    {990004, 999, 990004, 3}, {990005, 102, 990005, 1}};
const stINFOMODULE kstModule = {.pstErrorDef = kastErreurs,
                                .nNbErrorDef = 6,
                                .nModule = 99,
                                .pszNomFichier = L"zvtest.so",
                                .pszVersion = L"1.2.3.4",
                                .pfnChercheChaineRessource = &bCherche};
const stINFOMODULE kstAutreModule = {.nModule = 98};

ZV_CLASSE_ERREUR_MODULE(99, kstModule);

TEST(XError, NewErrorIsEmpty) {
  _CXErrorModule99 e;
  EXPECT_EQ(e.nGetNiveau(), 1);
  EXPECT_EQ(e.dwGetNumero(), 0u);
  EXPECT_STREQ(e.pszGetMessage(), L"");
  EXPECT_EQ(e.nGetNbInfo(), 0);
  EXPECT_EQ(e.nGetModule(), 99);
}

TEST(XError, RaisingTakesTheFirstEntryAndFormatsItsMessage) {
  _CXErrorModule99 e;
  e.nSetErreur(&kstModule, 990001, 42);
  EXPECT_EQ(e.nGetNiveau(), 3);
  EXPECT_EQ(e.dwGetNumero(), 990001u);
  EXPECT_STREQ(e.pszGetMessage(), L"First message 42");
  EXPECT_STREQ(e.pszGetNomModule(), L"zvtest.so");
  EXPECT_STREQ(e.pszGetVersionModule(), L"1.2.3.4");
  ASSERT_EQ(e.nGetNbMessageRessource(), 1);
  EXPECT_EQ(e.dwGetMessageRessource(0), 101u);

  // A second error goes in front of the first one.
  e.nAjouteErreur(&kstModule, 990002);
  EXPECT_STREQ(e.pszGetMessage(), L"Second message\r\nFirst message 42");
  EXPECT_EQ(e.dwGetNumero(), 990002u);
  EXPECT_EQ(e.nGetNiveau(), 2);
  EXPECT_EQ(e.dwGetMessageRessource(0), 102u);
  EXPECT_EQ(e.dwGetMessageRessource(1), 101u);
}

TEST(XError, NumbersMissingOrResourcesMissingLeaveDetails) {
  struct stCas {
    uint32_t nErreur;
    uint32_t nNumero;
    const wchar_t* pszDetail;
  };
  const stCas cas[] = {
      {123, 0, L"##(CXError)-Pas de definition d'erreur dans gstErrorDef pour l'identifiant <123>##"},
      {990004, 990004, L"##(CXError)-Ressource <999> non chargée##"},
  };
  for (const stCas& c : cas) {
    _CXErrorModule99 e;
    e.nSetErreur(&kstModule, c.nErreur);
    EXPECT_EQ(e.nGetNiveau(), 3);
    EXPECT_EQ(e.dwGetNumero(), c.nNumero);
    EXPECT_STREQ(e.pszGetMessage(), L"");
    EXPECT_STREQ(e.pszGetDetail(), c.pszDetail);
  }
  _CXErrorModule99 e;
  errno = 0;
  e.nSetErreur(&kstModule, 990003);
  EXPECT_STREQ(e.pszGetDetail(), L"##(CXError)-Ressource <103> vide. LastError = <0>##");
  // A table level of 1 clears the error it was raised on.
  e.nSetErreur(&kstModule, 990005);
  EXPECT_FALSE(e.bEstErreur());
}

TEST(XError, LevelOneClearsEverythingButTheModule) {
  _CXErrorModule99 e;
  e.nSetErreur(&kstModule, 990001, 1);
  e.AjouteDetail(L"detail");
  int32_t n = 7;
  e.AjouteInfo(30, &n);
  _CXErrorModule99 autre;
  autre.nSetErreur(&kstModule, 990002);
  e.AjouteErreurLiee(autre);
  e.SetNiveau(1);
  EXPECT_STREQ(e.pszGetMessage(), L"");
  EXPECT_STREQ(e.pszGetDetail(), L"");
  EXPECT_EQ(e.nGetNbInfo(), 0);
  EXPECT_EQ(e.nGetNbErreursLiees(), 0);
  EXPECT_EQ(e.nGetModule(), 99);
}

TEST(XError, ItemsByKind) {
  _CXErrorModule99 e;
  int32_t n = 1;
  e.AjouteInfo(30, &n);
  n = 2;
  e.AjouteInfo(30, &n);
  uint64_t v = 0;
  ASSERT_TRUE(e.bGetInfo(30, &v));
  EXPECT_EQ(v, 2u);
  EXPECT_EQ(e.nGetNbInfo(), 1);
  e.AjouteInfo(34, &n);
  e.AjouteInfo(51, &n);
  e.AjouteInfo(7, nullptr);
  EXPECT_EQ(e.nGetNbInfo(), 1);

  // Re-adding an item's own text keeps it intact.
  e.AjouteInfo(8, L"/data/table.fic");
  ASSERT_TRUE(e.bGetInfo(8, &v));
  e.AjouteInfo(8, reinterpret_cast<const wchar_t*>(v));
  ASSERT_TRUE(e.bGetInfo(8, &v));
  EXPECT_STREQ(reinterpret_cast<const wchar_t*>(v), L"/data/table.fic");

  const int64_t nEnregistrement = int64_t{1} << 40;
  e.AjouteInfo(12, &nEnregistrement);
  ASSERT_TRUE(e.bGetInfo(12, &v));
  EXPECT_EQ(v, static_cast<uint64_t>(nEnregistrement));
}

TEST(XError, CountedObjectsFollowTheModuleOnCopy) {
  auto* pcl = new CZVUnknown;
  pcl->nAddRef();
  {
    _CXErrorModule99 e;
    e.AjouteInfo(21, pcl);
    EXPECT_EQ(pcl->nGetRef(), 2);
    _CXErrorModule99 meme;
    meme.Copie(e);
    EXPECT_EQ(pcl->nGetRef(), 3);
    CXError autre(&kstAutreModule);
    autre.Copie(e);
    EXPECT_FALSE(autre.bGetInfo(21, nullptr));
    EXPECT_EQ(pcl->nGetRef(), 3);
  }
  EXPECT_EQ(pcl->nGetRef(), 1);
  pcl->vnRelease();
}

TEST(XError, LinkedErrorsOnlyTheFirstMessageIsAppended) {
  _CXErrorModule99 e, a, b;
  e.nSetErreur(&kstModule, 990002);
  a.nSetErreur(&kstModule, 990001, 5);
  b.nSetErreur(&kstModule, 990002);
  e.AjouteErreurLiee(a);
  e.AjouteErreurLiee(b);
  EXPECT_STREQ(e.pszGetMessage(), L"Second message\r\nFirst message 5");
  ASSERT_EQ(e.nGetNbErreursLiees(), 2);
  EXPECT_EQ(e.pclGetErreurLiee(1)->dwGetNumero(), 990002u);
  EXPECT_EQ(e.pclGetErreurLiee(-1), nullptr);
  EXPECT_EQ(e.pclGetErreurLiee(2), nullptr);

  // Copy and move keep the linked errors.
  _CXErrorModule99 copie;
  copie.Copie(e);
  EXPECT_EQ(copie.nGetNbErreursLiees(), 2);
  _CXErrorModule99 deplace(e, true);
  EXPECT_EQ(deplace.nGetNbErreursLiees(), 2);
  EXPECT_STREQ(deplace.pszGetMessage(), L"Second message\r\nFirst message 5");
  EXPECT_EQ(e.nGetNbErreursLiees(), 0);
  EXPECT_FALSE(e.bEstErreur());
  copie.Copie(copie);
  EXPECT_EQ(copie.nGetNbErreursLiees(), 2);
}

TEST(XError, SystemErrors) {
  _CXErrorModule99 e;
  e.SetErreurSysteme(static_cast<int32_t>(0x80000001u));
  EXPECT_EQ(static_cast<uint32_t>(e.nGetErreurSysteme()), 0x80000001u);
  char sz[256];
  const std::string sAttendu = strerror_r(EAGAIN, sz, sizeof sz);
  EXPECT_EQ(std::wstring(e.pszGetMessageSysteme()), std::wstring(sAttendu.begin(), sAttendu.end()));
  e.SetErreurSysteme(0);
  EXPECT_STREQ(e.pszGetMessageSysteme(), L"");
}

TEST(XError, DetailLinesInFrontAndBehind) {
  _CXErrorModule99 e;
  e.AjouteDetail(L"b");
  e.AjouteDetail(L"");
  e.InsereDetail(L"a");
  e.AjouteDetailFormate(L"c%d", 3);
  EXPECT_STREQ(e.pszGetDetail(), L"a\r\nb\r\nc3");
}

// The number and level come from the table; the message is the text given,
// never the resource the entry names.
TEST(XError, RaisingWithAGivenText) {
  _CXErrorModule99 e;
  e.nSetErreur(&kstModule, 990001, 7);
  e.nSetErreurTexte(&kstModule, 990002, L"Archive \"a.zip\" damaged");
  EXPECT_EQ(e.nGetNiveau(), 2);
  EXPECT_EQ(e.dwGetNumero(), 990002u);
  EXPECT_STREQ(e.pszGetMessage(), L"Archive \"a.zip\" damaged");
  EXPECT_EQ(e.nGetNbMessageRessource(), 0);
  EXPECT_STREQ(e.pszGetNomModule(), L"zvtest.so");

  e.nSetErreurTexte(&kstModule, 123, L"never shown");
  EXPECT_EQ(e.nGetNiveau(), 3);
  EXPECT_EQ(e.dwGetNumero(), 0u);
  EXPECT_STREQ(e.pszGetMessage(), L"");
  EXPECT_STREQ(e.pszGetDetail(), L"##(CXError)-Pas de definition d'erreur dans gstErrorDef pour l'identifiant <123>##");
}

TEST(XError, OutOfMemoryAndSystemText) {
  CXError cl(&kstModule);
  cl.SetErreurMemoire(&kstModule);
  EXPECT_EQ(cl.nGetErreurSysteme(), ENOMEM);
  ASSERT_EQ(cl.nGetNbMessageRessource(), 1);
  EXPECT_EQ(cl.dwGetMessageRessource(0), 25193u);
  EXPECT_FALSE(cl.bEstErreur());
  cl.SetTexteSysteme(L"disque plein");
  EXPECT_STREQ(cl.pszGetTexteSysteme(), L"disque plein");
  EXPECT_EQ(cl.nGetErreurSysteme(), 0);
}

}  // namespace
