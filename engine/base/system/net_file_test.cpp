#include "engine/base/system/net_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "base/error/xerror.h"
#include "base/string/lien_vm_test.h"

namespace {

int nAppelsNom = 0;
int nAppelsAdresse = 0;

int NomFixe(char* psz, size_t n) {
  ++nAppelsNom;
  std::strncpy(psz, "h\xE9te", n);  // 1252 bytes
  return 0;
}
bool AdresseFixe(const char*, char* psz) {
  ++nAppelsAdresse;
  std::strcpy(psz, "10.1.2.3");
  return true;
}
bool SansAdresse(const char*, char*) { return false; }
int NomEnEchec(char*, size_t) { return -1; }

TEST(NetFile, LooksUpOnceWhicheverIsAskedFirst) {
  LieMachineVirtuelle();
  nAppelsNom = nAppelsAdresse = 0;
  CNetFile f({NomFixe, AdresseFixe});
  EXPECT_STREQ(f.pszGetAdresseIP(), L"10.1.2.3");
  EXPECT_STREQ(f.pszGetNomMachine(), L"h\u00E9te");
  EXPECT_STREQ(f.pszGetAdresseIP(), L"10.1.2.3");
  EXPECT_EQ(nAppelsNom, 1);
  EXPECT_EQ(nAppelsAdresse, 1);
}

TEST(NetFile, UnresolvedNameAndFailedName) {
  LieMachineVirtuelle();
  CNetFile f({NomFixe, SansAdresse});
  EXPECT_STREQ(f.pszGetAdresseIP(), L"0.0.0.0");
  CNetFile g({NomEnEchec, AdresseFixe});
  try {
    g.pszGetNomMachine();
    FAIL() << "no error thrown";
  } catch (const CXError& cl) {
    EXPECT_EQ(cl.nGetNiveau(), 3);
    ASSERT_EQ(cl.nGetNbMessageRessource(), 1);
    EXPECT_EQ(cl.dwGetMessageRessource(0), 28569u);
  }
}

TEST(NetFile, SystemLookupAndOwnedShares) {
  LieMachineVirtuelle();
  char sz[300] = {};
  ASSERT_EQ(gethostname(sz, sizeof sz - 1), 0);
  CNetFile f;
  EXPECT_EQ(std::wstring(f.pszGetNomMachine()), std::wstring(sz, sz + std::strlen(sz)));
  EXPECT_NE(std::wstring(f.pszGetAdresseIP()), L"");
  f.SetPossedePartages(true);
  auto* p = new CShare;
  p->s1 = L"partage";
  f.tabPartages().pAjoute(p);  // freed with the object (the sanitizer build checks)
}

}  // namespace
