#include "logger/base/chemin_fs.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstring>

#include "archive/zip/pages_code.h"

TEST(CheminFS, RelativePaths) {
  struct {
    const wchar_t* pszCible;
    const wchar_t* pszBase;
    bool bArret;
    bool bResultat;
    const wchar_t* pszAttendu;
  } const cas[] = {
      {L"/data/db/file.fic", L"/data/logs/", false, true, L"../db/file.fic"},
      {L"/data/logs/a.log", L"/data/logs/", false, true, L"./a.log"},
      {L"/data/logs/a.log", L"/data/logs", false, true, L"./a.log"},
      {L"/data/logs", L"/data/logs/", false, true, L"."},
      {L"\\data\\db\\f ", L"/data/logs/x/", false, true, L"../../db/f"},
      {L"/a/b", L"", false, true, L"/a/b"},
      {L"C:/a/b", L"C:/x/y/", false, true, L"../../a/b"},
      {L"C:/a/b", L"C:/x/y/", true, false, L""},
      {L"D:/a/b", L"C:/x/", false, false, L""},
      {L"//srv/share/a", L"//srv/share/b/", false, true, L"../a"},
      {L"//srv/other/a", L"//srv/share/b/", false, false, L""},
  };
  for (const auto& c : cas) {
    CFSPath st;
    EXPECT_EQ(bCheminRelatifTamponChemin(st, c.pszCible, c.pszBase, c.bArret), c.bResultat) << c.pszCible;
    if (c.bResultat) {
      EXPECT_STREQ(pszTexteTamponChemin(st), c.pszAttendu) << c.pszCible << " " << c.pszBase;
    }
  }
}

TEST(CheminFS, ExecutablePathAndCopy) {
  CFSPath st;
  ASSERT_TRUE(bCheminExecutableTamponChemin(st));
  char sz[PATH_MAX];
  ASSERT_NE(realpath("/proc/self/exe", sz), nullptr);
  EXPECT_EQ(sVersUtf8(pszTexteTamponChemin(st)), sz);
  CXYString<wchar_t> s;
  EXPECT_STREQ(VersChaineTamponChemin(st, s).pszGet(), pszTexteTamponChemin(st));
  // Long paths take the long form.
  const std::wstring sLong(400, L'a');
  CFSPath stLong;
  ASSERT_TRUE(bCheminRelatifTamponChemin(stLong, (L"/b/" + sLong).c_str(), L"/b/", false));
  EXPECT_EQ(std::wstring(pszTexteTamponChemin(stLong)), L"./" + sLong);
}
