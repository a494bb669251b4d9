// The engine's message texts: every error of the table has one, its inserts
// are well formed, and raising an error formats the text with the values the
// raising code passes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "base/component/component_records.h"
#include "base/error/xerror.h"
#include "base/resource/resource_strings.h"
#include "base/resource/resource_table.h"
#include "engine/base/errors/error_numbers.h"
#include "tests/support/message_inserts.h"

namespace {

const stINFOMODULE kstModule = {.pstErrorDef = gstErrorDef,
                                .nNbErrorDef = gnNbErrorDef,
                                .nModule = 7,
                                .pszNomFichier = L"zvkq64.so",
                                .pszVersion = L"31.7.656.0",
                                .pfnChercheChaineRessource = &bChercheChaineRessourceModule};

ZV_CLASSE_ERREUR_MODULE(7, kstModule);

std::wstring sTexte(uint32_t nRessource) {
  int32_t nLongueur = 0;
  wchar_t* psz = pszChargeChaineRessource(kstModule, nRessource, nullptr, {0, 0}, &nLongueur);
  if (psz == nullptr) return {};
  std::wstring s(psz, static_cast<size_t>(nLongueur));
  std::free(psz);
  return s;
}

TEST(MessagesMoteur, EveryErrorHasAWellFormedMessage) {
  ASSERT_EQ(gnNbErrorDef, 661);
  for (int64_t i = 0; i < gnNbErrorDef; ++i) {
    const stERRORDEF& st = gstErrorDef[i];
    EXPECT_EQ(st.nMessage, st.nErreur - 69900) << st.nErreur;
    stCHAINERESSOURCE stChaine{st.nMessage, {0, 0}, nullptr, 0, 0, -1};
    EXPECT_TRUE(bChercheChaineRessourceModule(&stChaine)) << st.nErreur;
    const std::wstring s = sTexte(st.nMessage);
    EXPECT_FALSE(s.empty()) << st.nErreur;
    EXPECT_EQ(sErreurInserts(s), "") << st.nErreur;
  }
}

TEST(MessagesMoteur, LayoutResourcesExist) {
  for (uint32_t n = 28842; n <= 28865; ++n) {
    EXPECT_FALSE(sTexte(n).empty()) << n;
    EXPECT_EQ(sErreurInserts(sTexte(n)), "") << n;
  }
  EXPECT_FALSE(sTexte(25311).empty());
  EXPECT_FALSE(sTexte(25770).empty());
  EXPECT_TRUE(sTexte(28841).empty());
}

TEST(MessagesMoteur, RaisingFormatsTheInsertsInOrder) {
  {
    _CXErrorModule7 e;
    e.nSetErreur(&kstModule, kErreurCompatibilite, L"zvkq64.so", L"zvsql64.so");
    EXPECT_EQ(e.nGetNiveau(), 3);
    EXPECT_STREQ(e.pszGetMessage(), L"The library <zvsql64.so> is not compatible with <zvkq64.so>.");
    EXPECT_STREQ(e.pszGetNomModule(), L"zvkq64.so");
  }
  {
    _CXErrorModule7 e;
    e.nSetErreur(&kstModule, 70914, static_cast<long long>(5000000000LL), L"CLIENT", L"NOM", static_cast<long long>(7));
    EXPECT_STREQ(e.pszGetMessage(),
                 L"Duplicate: modifying the record 5000000000 of the file <CLIENT> would duplicate the unique key <NOM> "
                 L"of the record 7.");
  }
  {
    _CXErrorModule7 e;
    e.nSetErreur(&kstModule, 71301, L"client.fic", 12);
    EXPECT_STREQ(e.pszGetMessage(), L"The file <client.fic> is locked exclusively by another context (12).");
    EXPECT_EQ(e.nGetNiveau(), 2);
  }
  {
    // A warning level, and a percent sign written as "%%".
    _CXErrorModule7 e;
    e.nSetErreur(&kstModule, 73713, 10, L"srv-1");
    EXPECT_STREQ(e.pszGetMessage(), L"The server <srv-1> has less than 10% free space.");
    EXPECT_EQ(e.nGetNiveau(), 65537);
  }
  {
    _CXErrorModule7 e;
    e.nSetErreur(&kstModule, kErreurMemoire);
    EXPECT_STREQ(e.pszGetMessage(), L"Not enough memory.");
    EXPECT_STREQ(e.pszGetDetail(), L"");
  }
}

}  // namespace
