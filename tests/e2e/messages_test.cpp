// Message texts of the real components, loaded through CommandeComposante as
// the virtual machine loads them.
#include <gtest/gtest.h>

#include <cstdint>
#include <cwchar>
#include <string>

#include "base/component/component_records.h"
#include "vm/zvvm.h"

namespace {

struct stCasMessage {
  const char* pszFichier;
  int32_t nRessource;
  const wchar_t* pszTexte;
};

void PrintTo(const stCasMessage& c, std::ostream* os) { *os << c.pszFichier << " " << c.nRessource; }

class Messages : public ::testing::TestWithParam<stCasMessage> {};

TEST_P(Messages, CommandThreeLoadsAMessageByNumber) {
  const stCasMessage& c = GetParam();
  std::string sErreur;
  auto p = zvvm::CComposante::pOuvre(zvvm::sDossierComposantes() + "/" + c.pszFichier, sErreur);
  ASSERT_NE(p, nullptr) << sErreur;
  ASSERT_TRUE(p->bDemarre(sErreur)) << sErreur;
  zvvm::SetLangueLocale(9);
  wchar_t sz[256];
  stCOMMANDECHAINE st{0, c.nRessource, sz, 256, -1};
  const int64_t n = p->stGetExports().pfnCommande(3, &st);
  EXPECT_EQ(n, static_cast<int64_t>(std::wcslen(c.pszTexte)));
  EXPECT_EQ(st.nResultat, n);
  EXPECT_STREQ(sz, c.pszTexte);
  // The kind of the same string, and an unknown number.
  EXPECT_EQ(p->stGetExports().pfnCommande(4, reinterpret_cast<void*>(static_cast<uintptr_t>(c.nRessource))), 0);
  stCOMMANDECHAINE stAbsente{0, 99999, sz, 256, -1};
  EXPECT_EQ(p->stGetExports().pfnCommande(3, &stAbsente), 0);
  p->Termine();
}

const stCasMessage kastCas[] = {
    {"zvkq64.so", 72337 - 69900, L"The library <%2> is not compatible with <%1>."},
    {"zvkq64.so", 75331 - 69900, L"The vector has %1!d! dimensions: the index <%2> takes %3!d!."},
    {"zvkq64.so", 28865, L"Linked error %1!d!"},
    {"zvmdl64.so", 700009 - 700000 + 100, L"%1: the control <%2> has no model of the expected kind."},
};

INSTANTIATE_TEST_SUITE_P(Livrables, Messages, ::testing::ValuesIn(kastCas));

}  // namespace
