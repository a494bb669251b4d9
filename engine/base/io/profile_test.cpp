#include "engine/base/io/profile.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include "base/digest/reference_openssl_test.h"

namespace {

class Profil : public ::testing::Test {
 protected:
  std::string Fichier(const std::string& sContenu) {
    sChemin = reference::EcritDans(dossier, "p.ini", reference::Octets(sContenu.begin(), sContenu.end()));
    wChemin.assign(sChemin.begin(), sChemin.end());
    return sChemin;
  }
  std::string Contenu() const {
    std::ifstream f(sChemin, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
  }
  std::wstring Lit(const wchar_t* pszSection, const wchar_t* pszCle, const wchar_t* pszDefaut = L"DEF",
                   int32_t nTaille = 256) {
    std::wstring s(static_cast<size_t>(nTaille), L'#');
    const int32_t n = nLitProfil(pszSection, pszCle, pszDefaut, s.data(), nTaille, wChemin.c_str());
    EXPECT_EQ(static_cast<size_t>(n), std::wcslen(s.c_str()));
    return s.c_str();
  }
  bool Ecrit(const wchar_t* pszSection, const wchar_t* pszCle, const wchar_t* pszValeur) {
    return bEcritProfil(pszSection, pszCle, pszValeur, wChemin.c_str());
  }

  reference::DossierTemporaire dossier;
  std::string sChemin;
  std::wstring wChemin;
};

const char kExemple[] =
    "[Main]\n"
    "Key = value\n"
    "  Spaced\t=   padded value  \r\n"
    "empty =\n"
    ": hidden = no\n"
    "not an entry\n"
    "\n"
    "After = blank\n"
    "[Other]\n"
    "a=1\n";

TEST_F(Profil, Reading) {
  Fichier(kExemple);
  EXPECT_EQ(Lit(L"Main", L"Key"), L"value");
  EXPECT_EQ(Lit(L"main", L"KEY"), L"value");
  EXPECT_EQ(Lit(L"Main", L"Spaced"), L"padded value  ");
  EXPECT_EQ(Lit(L"Main", L"empty"), L"");  // found empty: not the default
  EXPECT_EQ(Lit(L"Main", L"hidden"), L"DEF");
  EXPECT_EQ(Lit(L"Main", L"After"), L"blank");
  EXPECT_EQ(Lit(L"Main", L"a"), L"DEF");  // keys stop at the next header
  EXPECT_EQ(Lit(L"Mai", L"Key"), L"DEF");  // a section name is not a prefix
  EXPECT_EQ(Lit(L"Main", L"Ke"), L"DEF");
  EXPECT_EQ(Lit(L"Main", nullptr), L"Key\r\nSpaced\r\nempty\r\nAfter\r\n");
  EXPECT_EQ(Lit(nullptr, nullptr), L"Main\r\nOther\r\n");
  EXPECT_EQ(Lit(L"Main", L"Key", L"DEF", 4), L"val");
  EXPECT_EQ(Lit(L"Main", nullptr, L"DEF", 10), L"Key\r\n");  // stops before a name that would not fit
  EXPECT_EQ(Lit(L"None", L"x", nullptr), L"");
  wChemin = L"/nonexistent/p.ini";
  EXPECT_EQ(Lit(L"Main", L"Key"), L"DEF");
}

TEST_F(Profil, WritingInPlace) {
  Fichier(kExemple);
  ASSERT_TRUE(Ecrit(L"Main", L"KEY", L"new"));
  ASSERT_TRUE(Ecrit(L"Main", L"Added", L"1"));
  ASSERT_TRUE(Ecrit(L"Other", L"b", L"2"));
  EXPECT_EQ(Contenu(),
            "[Main]\n"
            "KEY = new\n"
            "  Spaced\t=   padded value  \r\n"
            "empty =\n"
            ": hidden = no\n"
            "not an entry\n"
            "Added = 1\n"
            "\n"
            "After = blank\n"
            "[Other]\n"
            "a=1\n"
            "b = 2\n");
  // A key after the blank line is found, and deleted.
  ASSERT_TRUE(Ecrit(L"Main", L"after", nullptr));
  EXPECT_EQ(Lit(L"Main", L"After"), L"DEF");
  EXPECT_EQ(Contenu().find("After"), std::string::npos);
  ASSERT_TRUE(Ecrit(L"Main", L"missing", nullptr));
  ASSERT_TRUE(Ecrit(L"Main", nullptr, nullptr));
  EXPECT_EQ(Contenu(), "[Other]\na=1\nb = 2\n");
  ASSERT_TRUE(Ecrit(L"Gone", nullptr, nullptr));
  ASSERT_TRUE(Ecrit(L"Main", L"k", L""));
  EXPECT_EQ(Lit(L"Main", L"k"), L"");
}

TEST_F(Profil, AppendingAfterALastLineWithoutLineFeed) {
  Fichier("[S]\na = 1");
  ASSERT_TRUE(Ecrit(L"T", L"k", L"v"));
  EXPECT_EQ(Contenu(), "[S]\na = 1\n[T]\nk = v\n");
  Fichier("[S]\na = 1");
  ASSERT_TRUE(Ecrit(L"S", L"b", L"2"));
  EXPECT_EQ(Contenu(), "[S]\na = 1\nb = 2\n");
  Fichier("[S]");
  ASSERT_TRUE(Ecrit(L"S", L"b", L"2"));
  EXPECT_EQ(Contenu(), "[S]\nb = 2\n");
}

TEST_F(Profil, MissingFileIsCreatedAndUnwritableOneFails) {
  Fichier("");
  sChemin += ".new";
  wChemin += L".new";
  ASSERT_TRUE(Ecrit(L"S", L"k", L"\u00E9t\u00E9"));
  EXPECT_EQ(Contenu(), "[S]\nk = \xE9t\xE9\n");
  EXPECT_EQ(Lit(L"S", L"k"), L"\u00E9t\u00E9");
  EXPECT_FALSE(bEcritProfil(L"S", L"k", L"v", L"/nonexistent/dir/p.ini"));
  // A file that can be read but not replaced stays as it was.
  EXPECT_FALSE(bEcritProfil(L"S", L"k", L"v", L"/proc/self/status"));
  EXPECT_FALSE(bEcritProfil(nullptr, L"k", L"v", wChemin.c_str()));
}

TEST_F(Profil, TextsThatWouldNotReadBackAreRefused) {
  Fichier("[S]\nk = 1\n");
  EXPECT_FALSE(Ecrit(L"S", L"k", L"x\n[T]\nk = injected"));
  EXPECT_FALSE(Ecrit(L"S", L"a=b", L"1"));
  EXPECT_FALSE(Ecrit(L"S]x", L"k", L"1"));
  EXPECT_FALSE(Ecrit(L"S", L"k\r", nullptr));
  EXPECT_EQ(Contenu(), "[S]\nk = 1\n");
  EXPECT_TRUE(Ecrit(L"S", L"k", L"a = b ] c"));
  EXPECT_EQ(Lit(L"S", L"k"), L"a = b ] c");
}

TEST_F(Profil, Utf16Layout) {
  const std::u16string u = u"\xFEFF[S]\r\nk = \u00E9\u4E2D\r\n";
  std::string s(reinterpret_cast<const char*>(u.data()), u.size() * 2);
  Fichier(s);
  EXPECT_EQ(Lit(L"S", L"k"), L"\u00E9\u4E2D");
  ASSERT_TRUE(Ecrit(L"S", L"n", L"\u03A9"));
  const std::u16string uAttendu = u"\xFEFF[S]\r\nk = \u00E9\u4E2D\r\nn = \u03A9\n";
  EXPECT_EQ(Contenu(), std::string(reinterpret_cast<const char*>(uAttendu.data()), uAttendu.size() * 2));
  EXPECT_EQ(Lit(L"s", L"N"), L"\u03A9");
}

TEST_F(Profil, BareNameIsInTheHomeFolder) {
  const std::wstring sNom = L"zv_profile_test_" + std::to_wstring(getpid()) + L".ini";
  ASSERT_TRUE(bEcritProfil(L"S", L"k", L"home", sNom.c_str()));
  wchar_t sz[16];
  EXPECT_EQ(nLitProfil(L"S", L"k", nullptr, sz, 16, sNom.c_str()), 4);
  const std::string sHome = getpwuid(getuid())->pw_dir;
  const std::string sFichier = sHome + "/" + std::string(sNom.begin(), sNom.end());
  EXPECT_EQ(access(sFichier.c_str(), F_OK), 0);
  unlink(sFichier.c_str());
}

// Runs a Python script on the file and answers what it prints.
std::string Python(const std::string& sScript, const std::string& sChemin) {
  reference::DossierTemporaire dossier;
  const std::string sFichier = reference::EcritDans(dossier, "s.py", reference::Octets(sScript.begin(), sScript.end()));
  const reference::Octets v = reference::Execute("python3 '" + sFichier + "' '" + sChemin + "'");
  return std::string(v.begin(), v.end());
}

TEST_F(Profil, InterworksWithPythonConfigparser) {
  Fichier("");
  Python(
      "import configparser, sys\n"
      "c = configparser.ConfigParser(interpolation=None)\n"
      "c.optionxform = str\n"
      "c['First'] = {'Name': 'caf\\u00e9', 'Empty': '', 'Path': 'C:\\\\x = y'}\n"
      "c['Second'] = {'n': '42'}\n"
      "with open(sys.argv[1], 'w', encoding='cp1252') as f: c.write(f)\n",
      sChemin);
  EXPECT_EQ(Lit(L"First", L"Name"), L"caf\u00E9");
  EXPECT_EQ(Lit(L"First", L"Empty"), L"");
  EXPECT_EQ(Lit(L"First", L"Path"), L"C:\\x = y");
  EXPECT_EQ(Lit(L"Second", L"n"), L"42");
  EXPECT_EQ(Lit(nullptr, nullptr), L"First\r\nSecond\r\n");

  ASSERT_TRUE(Ecrit(L"First", L"Name", L"th\u00E9"));
  ASSERT_TRUE(Ecrit(L"Second", L"added", L"yes"));
  ASSERT_TRUE(Ecrit(L"Third", L"k", L"v w"));
  ASSERT_TRUE(Ecrit(L"First", L"Empty", nullptr));
  EXPECT_EQ(Python("import configparser, sys\n"
                   "c = configparser.ConfigParser(interpolation=None)\n"
                   "c.optionxform = str\n"
                   "c.read(sys.argv[1], encoding='cp1252')\n"
                   "for s in c.sections():\n"
                   "  for k, v in c[s].items(): print(s, k, repr(v))\n",
                   sChemin),
            "First Name 'th\u00e9'\n"
            "First Path 'C:\\\\x = y'\n"
            "Second n '42'\n"
            "Second added 'yes'\n"
            "Third k 'v w'\n");
}

}  // namespace
