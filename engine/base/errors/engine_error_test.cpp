#include "engine/base/errors/engine_error.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>

#include "base/string/tstring.h"
#include "engine/base/errors/error_numbers.h"

namespace {

_CXErrorModule7 clAttrape(void (*pfn)()) {
  try {
    pfn();
  } catch (const CXError& e) {
    _CXErrorModule7 copie;
    copie.Copie(e);
    return copie;
  }
  ADD_FAILURE() << "nothing thrown";
  return {};
}

TEST(ErreurMoteur, RaiseCarriesTheTableLevelAndTheSiteLine) {
  const _CXErrorModule7 e = clAttrape([] { vLeveErreurKQ(1, 17, 71305); });
  EXPECT_EQ(e.dwGetNumero(), 71305u);
  EXPECT_EQ(e.nGetNiveau(), 2);
  EXPECT_STREQ(e.pszGetNomModule(), L"zvkq64.so");
  EXPECT_NE(std::wstring(e.pszGetDetail()).find(L"IEZVKQ=1.17\r\nModule=<ZVKQ>\r\nVersion=<31.7.656.0>"),
            std::wstring::npos)
      << e.pszGetDetail();
}

TEST(ErreurMoteur, RaiseWithObjectAndText) {
  const _CXErrorModule7 e = clAttrape([] { vLeveErreurAvecObjet(8, L"/base/client.fic", 3, 4, 70001); });
  uint64_t v = 0;
  ASSERT_TRUE(e.bGetInfo(8, &v));
  EXPECT_STREQ(reinterpret_cast<const wchar_t*>(v), L"/base/client.fic");
  const _CXErrorModule7 t = clAttrape([] { vLeveErreurAvecInfo(L"more", 70001); });
  EXPECT_STREQ(t.pszGetDetail(), L"more");
}

TEST(ErreurMoteur, ChainedRaiseMovesThePreviousLinkedErrors) {
  static _CXErrorModule7 precedente;
  precedente.nSetErreur(&gstInfoModule, 70001);
  _CXErrorModule7 a(70002), b(70003);
  precedente.vAjouteErreurLiee(a, false, true);
  precedente.vAjouteErreurLiee(b, false, true);
  const _CXErrorModule7 e = clAttrape([] { vLeveErreurChainee(9, 9, precedente, 70108); });
  ASSERT_EQ(e.nGetNbErreursLiees(), 3);
  EXPECT_EQ(e.pclGetErreurLiee(0)->dwGetNumero(), 70001u);
  EXPECT_EQ(e.pclGetErreurLiee(0)->nGetNbErreursLiees(), 0);
  EXPECT_EQ(e.pclGetErreurLiee(1)->dwGetNumero(), 70002u);
  EXPECT_EQ(e.pclGetErreurLiee(2)->dwGetNumero(), 70003u);
  // The moved linked errors of the previous one are left empty.
  ASSERT_EQ(precedente.nGetNbErreursLiees(), 2);
  EXPECT_FALSE(precedente.pclGetErreurLiee(0)->bEstErreur());
}

TEST(ErreurMoteur, NormalisationMapsOnceAndLeavesOthersAlone) {
  _CXErrorModule7 e(71305);
  EXPECT_EQ(nNormaliseErreurKQ(e), 70100u);
  EXPECT_EQ(e.nGetNumeroLangage(), 100);
  // Applied again, the mapped number stays.
  EXPECT_EQ(nNormaliseErreurKQ(e), 70100u);

  const stINFOMODULE stAutre = {.nModule = 28, .pszNomFichier = L"zvsql64.so"};
  CXError autre(&stAutre);
  autre.SetNiveau(3);
  autre.SetNomModule(L"zvsql64.so");
  autre.SetNumero(280001);
  EXPECT_EQ(nNormaliseErreurKQ(autre), 280001u);
  autre.SetNumero(28000002);
  EXPECT_EQ(nNormaliseErreurKQ(autre), 70208u);
  EXPECT_EQ(autre.nGetNumeroLangage(), 208);

  _CXErrorModule7 systeme;
  systeme.SetNiveau(3);
  systeme.SetNomModule(L"ZVKQ64.SO");
  systeme.SetErreurSysteme(13);
  EXPECT_EQ(nNormaliseErreurKQ(systeme), 70152u);

  // A cleared error is not an error to map.
  _CXErrorModule7 vide;
  EXPECT_EQ(nNormaliseErreurKQ(vide), 0u);
  EXPECT_FALSE(vide.bEstErreur());

  _CXErrorModule7 interne(72326);
  EXPECT_EQ(nNumeroPublicKQ(interne), 70199u);
  EXPECT_EQ(interne.dwGetNumero(), 72326u);
}

TEST(ErreurMoteur, EntryPointsTurnExceptionsIntoErrors) {
  struct stCas {
    void (*pfn)();
    uint32_t nNumero;
    const wchar_t* pszMarqueur;
  };
  const stCas cas[] = {
      {[] { vLeveErreurKQ(1, 2, 71305); }, 70100, nullptr},
      {[] { throw std::bad_alloc(); }, 70232, kMarqueurErreurMemoire},
      {[] { throw std::runtime_error("x"); }, 70199, kMarqueurErreurInterne},
  };
  for (const stCas& c : cas) {
    _CXErrorModule7 e;
    EXPECT_FALSE(bPointEntreeKQ(&e, 5, 6, [&] {
      c.pfn();
      return true;
    }));
    EXPECT_EQ(e.dwGetNumero(), c.nNumero);
    if (c.pszMarqueur != nullptr) {
      EXPECT_NE(std::wstring(e.pszGetDetail()).find(c.pszMarqueur), std::wstring::npos) << e.pszGetDetail();
    }
  }
  EXPECT_TRUE(bPointEntreeKQ(nullptr, 0, 0, [] { return true; }));
}

TEST(ErreurMoteur, FlagsItem) {
  _CXErrorModule7 e;
  EXPECT_FALSE(e.bTesteXInfo(1));
  e.ModifieXInfo(4, false);
  uint64_t v = 99;
  ASSERT_TRUE(e.bGetInfo(30, &v));
  EXPECT_EQ(v, 0u);
  e.ModifieXInfo(6, true);
  EXPECT_TRUE(e.bTesteXInfo(2));
  EXPECT_FALSE(e.bTesteXInfo(1));
}

TEST(ErreurMoteur, InformationLines) {
  const std::wstring sTexte = L"x.fic";
  EXPECT_STREQ(FormateInfoKQ(8, reinterpret_cast<uint64_t>(sTexte.c_str()), false, false).pszGet(),
               L"EIT_PATHFIC : <x.fic>");
  EXPECT_STREQ(FormateInfoKQ(8, reinterpret_cast<uint64_t>(L""), false, false).pszGet(), L"");
  EXPECT_STREQ(FormateInfoKQ(12, 1ull << 40, false, false).pszGet(), L"EIT_RECNUM : <1099511627776>");
  EXPECT_STREQ(FormateInfoKQ(44, 404, false, false).pszGet(), L"EIT_CODEHTTP : <404>");
  EXPECT_STREQ(FormateInfoKQ(48, 1, false, false).pszGet(), L"EIT_REPONSE_HTTP");
  EXPECT_STREQ(FormateInfoKQ(25, reinterpret_cast<uint64_t>(L"now"), false, true).pszGet(), L"");
  EXPECT_STREQ(FormateInfoKQ(29, 1, true, false).pszGet(), L"");
}

TEST(ErreurMoteur, LayoutLeavesOutAbsentSections) {
  _CXErrorModule7 e;
  e.SetNiveau(3);
  e.SetNumero(70101);
  e.AjouteMessage(L"Boom");
  // The message heading, the message, a blank line, then the number and
  // level lines: nothing for the absent sections.
  EXPECT_STREQ(FormateTexteErreur(e, kTexteErreurComplet).pszGet(),
               L"Message:\r\nBoom\r\n\r\nError number: 70101\r\nLevel: error\r\n");
  _CXErrorModule7 vide;
  EXPECT_STREQ(FormateTexteErreur(vide, 0x80).pszGet(), L"Message: none\r\n");
  // A linked error follows its banner, with its own message heading.
  _CXErrorModule7 liee;
  liee.AjouteMessage(L"Cause");
  e.vAjouteErreurLiee(liee, false, true);
  const std::wstring t = FormateTexteErreur(e, 0x80 | 0x800).pszGet();
  EXPECT_NE(t.find(L"\r\n----- Linked error 1 -----\r\n\r\nMessage:\r\nCause\r\n"), std::wstring::npos) << t;
}

}  // namespace
