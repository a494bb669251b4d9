// The mathematics component's errors and message texts: 31 errors, each
// with a message in three languages whose inserts are well formed, 88
// message resources, and raising an error formats the values it is given.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "base/component/component_records.h"
#include "base/error/xerror.h"
#include "base/resource/resource_strings.h"
#include "base/resource/resource_table.h"
#include "math/base/erreurs_math.h"
#include "tests/support/message_inserts.h"

extern const stERRORDEF gstErrorDef[];
extern const int64_t gnNbErrorDef;

namespace {

const stINFOMODULE kstModule = {.pstErrorDef = gstErrorDef,
                                .nNbErrorDef = gnNbErrorDef,
                                .nModule = kModuleMath,
                                .pszNomFichier = L"zvmat64.so",
                                .pszVersion = L"31.7.415.0",
                                .pfnChercheChaineRessource = &bChercheChaineRessourceModule};

std::wstring sTexte(uint32_t nRessource, int32_t nLangue) {
  int32_t nLongueur = 0;
  wchar_t* psz = pszChargeChaineRessource(kstModule, nRessource, nullptr, {nLangue, 0}, &nLongueur);
  if (psz == nullptr) return {};
  std::wstring s(psz, static_cast<size_t>(nLongueur));
  std::free(psz);
  return s;
}

TEST(MessagesMath, ChaqueErreurASonMessage) {
  ASSERT_EQ(gnNbErrorDef, 31);
  for (int64_t i = 0; i < gnNbErrorDef; ++i) {
    const stERRORDEF& st = gstErrorDef[i];
    EXPECT_EQ(st.nErreur / 10000, 3u);
    const std::wstring sAnglais = sTexte(st.nMessage, 9);
    EXPECT_FALSE(sAnglais.empty()) << st.nErreur;
    EXPECT_EQ(sErreurInserts(sAnglais), "") << st.nErreur;
    for (int32_t nLangue : {kLangueFrancais, kLangueEspagnol}) {
      const std::wstring s = sTexte(st.nMessage, nLangue);
      EXPECT_NE(s, sAnglais) << st.nErreur << " " << nLangue;
      EXPECT_EQ(sErreurInserts(s), "") << st.nErreur;
    }
  }
  EXPECT_EQ(gstErrorDef[2].nNiveau & 0xFFFF, 2u);  // 30003 is a warning
  int32_t nRessources = 0;
  for (uint32_t n = 1; n < 30000; ++n) nRessources += sTexte(n, 9).empty() ? 0 : 1;
  EXPECT_EQ(nRessources, 88);
}

TEST(MessagesMath, LesValeursSontFormatees) {
  CXError cl(&kstModule);
  cl.nSetErreur(&kstModule, kErrGrandeursDifferentes, L"metre", L"kilogram");
  const std::wstring s = cl.pszGetMessage();
  EXPECT_NE(s.find(L"\"metre\" and \"kilogram\""), std::wstring::npos) << std::string(s.begin(), s.end());
  cl.nSetErreur(&kstModule, kErrIndiceElement, -3);
  EXPECT_NE(std::wstring(cl.pszGetMessage()).find(L"-3"), std::wstring::npos);
}

}  // namespace
