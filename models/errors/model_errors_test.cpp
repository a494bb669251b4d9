// The model component's error table and message texts.
#include "models/errors/model_errors.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "base/component/component_records.h"
#include "base/error/xerror.h"
#include "base/resource/resource_strings.h"
#include "base/resource/resource_table.h"
#include "tests/support/message_inserts.h"

namespace {

const stINFOMODULE kstModule = {.pstErrorDef = gstErrorDef,
                                .nNbErrorDef = gnNbErrorDef,
                                .nModule = 70,
                                .pszNomFichier = L"zvmdl64.so",
                                .pszVersion = L"31.7.452.0",
                                .pfnChercheChaineRessource = &bChercheChaineRessourceModule};

ZV_CLASSE_ERREUR_MODULE(70, kstModule);

TEST(ErreursModeles, TableHoldsEveryNumberWithTwoRepeated) {
  ASSERT_EQ(gnNbErrorDef, 130);
  std::multiset<uint32_t> numeros;
  for (int64_t i = 0; i < gnNbErrorDef; ++i) {
    const stERRORDEF& st = gstErrorDef[i];
    numeros.insert(st.nErreur);
    EXPECT_EQ(st.nEquivalent, i < 23 ? st.nErreur : 0u) << i;
    EXPECT_EQ(st.nMessage, st.nErreur - 700000 + 100) << st.nErreur;
  }
  for (uint32_t n = 700001; n <= 700129; ++n) {
    const size_t nAttendu = n == 700095 ? 0 : n == 700073 || n == 700116 ? 2 : 1;
    EXPECT_EQ(numeros.count(n), nAttendu) << n;
  }
}

TEST(ErreursModeles, EveryErrorHasAWellFormedMessage) {
  for (int64_t i = 0; i < gnNbErrorDef; ++i) {
    const stERRORDEF& st = gstErrorDef[i];
    stCHAINERESSOURCE stChaine{st.nMessage, {0, 0}, nullptr, 0, 0, -1};
    EXPECT_TRUE(bChercheChaineRessourceModule(&stChaine)) << st.nErreur;
    int32_t nLongueur = 0;
    wchar_t* psz = pszChargeChaineRessource(kstModule, st.nMessage, nullptr, {0, 0}, &nLongueur);
    ASSERT_NE(psz, nullptr) << st.nErreur;
    EXPECT_GT(nLongueur, 0) << st.nErreur;
    EXPECT_EQ(sErreurInserts(std::wstring(psz, static_cast<size_t>(nLongueur))), "") << st.nErreur;
    std::free(psz);
  }
}

TEST(ErreursModeles, LevelsComeFromTheFirstEntryOfANumber) {
  struct stCas {
    uint32_t nErreur;
    int32_t nNiveau;
  };
  // Messages without inserts.
  for (const stCas& c : {stCas{700116, 2}, stCas{700073, 3}, stCas{700061, 65540}, stCas{700096, 65537},
                         stCas{700129, 65541}, stCas{700121, 2}, stCas{700119, 3}}) {
    _CXErrorModule70 e;
    e.nSetErreur(&kstModule, c.nErreur);
    EXPECT_EQ(e.nGetNiveau(), c.nNiveau) << c.nErreur;
    EXPECT_EQ(e.dwGetNumero(), c.nErreur);
  }
}

TEST(ErreursModeles, RaisingFormatsTheInsertsInOrder) {
  _CXErrorModule70 e;
  e.nSetErreur(&kstModule, 700011, L"Salle A", L"PLN_Agenda");
  EXPECT_STREQ(e.pszGetMessage(), L"The resource <Salle A> already exists in <PLN_Agenda>.");
  EXPECT_STREQ(e.pszGetNomModule(), L"zvmdl64.so");
  EXPECT_EQ(e.nGetNiveau(), 2);
  e.nSetErreur(&kstModule, 700083, 3, 7);
  EXPECT_STREQ(e.pszGetMessage(), L"No cell at row 3, column 7.");
  e.nSetErreur(&kstModule, 700052, L"Plans", L"T2", L"Budget");
  EXPECT_STREQ(e.pszGetMessage(), L"The identifier <T2> of the task <Plans> is already used by the task <Budget>.");
}

}  // namespace
