#include "logger/miseajour/info_miseajour.h"

#include <gtest/gtest.h>

#include "logger/miseajour/json_essai.h"
#include "logger/miseajour/version_programme.h"

namespace {

std::vector<VersionDesc_Reader> aLit(const std::string& sTexte, bool* pbLu = nullptr) {
  IElementJSON* pi = json_essai::piAnalyse(sTexte);
  EXPECT_NE(pi, nullptr) << sTexte;
  std::vector<VersionDesc_Reader> a;
  const bool b = bLitInfoMiseAJour(pi, a);
  if (pi != nullptr) pi->Release();
  if (pbLu != nullptr) *pbLu = b;
  return a;
}

std::string sVersion(int nMajeure, const std::string& sVersion, const std::string& sAutres = "",
                     const std::string& sPack = R"([{"PLATEFORM":"linux64","DATA":"p"}])") {
  return R"({"MAJOR_VERSION":)" + std::to_string(nMajeure) + R"(,"VERSION":")" + sVersion + "\"" + sAutres +
         R"(,"PACK":)" + sPack + "}";
}

}  // namespace

TEST(InfoMiseAJour, ReadsOrRefusesTheWholeFile) {
  struct {
    std::string sTexte;
    bool bLu;
    size_t nVersions;
  } const cas[] = {
      {R"({"PACK":[]})", true, 0},
      {R"({"PACK":[)" + sVersion(31, "31.1") + "," + sVersion(32, "32.0", R"(,"MIN_VERSION":"31.0")") + "]}", true, 2},
      {R"({"PACK":[)" + sVersion(31, "31.1", R"(,"MIN_VERSION":null)") + "]}", true, 1},
      {R"({"PACK":[)" + sVersion(31, "31.1", "", "[]") + "]}", true, 1},
      {R"({"PACK":[{"MAJOR_VERSION":31,"PACK":[]}]})", false, 0},                     // VERSION missing
      {R"({"PACK":[{"MAJOR_VERSION":31,"VERSION":null,"PACK":[]}]})", false, 0},      // null counts as absent
      {R"({"PACK":[{"MAJOR_VERSION":"31","VERSION":"31.1","PACK":[]}]})", false, 0},  // not a number
      {R"({"PACK":[{"MAJOR_VERSION":31.5,"VERSION":"31.1","PACK":[]}]})", false, 0},  // not an integer
      {R"({"PACK":[{"MAJOR_VERSION":31,"VERSION":"31.1"}]})", false, 0},              // PACK missing
      {R"({"PACK":[)" + sVersion(31, "31.1", "", R"([{"PLATEFORM":"linux64"}])") + "]}", false, 0},
      {R"({"PACK":[)" + sVersion(31, "31.1", R"(,"MIN_VERSION":7)") + "]}", false, 0},
      {R"({"PACK":{}})", false, 0},
      {R"([])", false, 0},
      {R"({"pack":[]})", false, 0},
  };
  for (const auto& c : cas) {
    bool bLu = false;
    EXPECT_EQ(aLit(c.sTexte, &bLu).size(), c.nVersions) << c.sTexte;
    EXPECT_EQ(bLu, c.bLu) << c.sTexte;
  }
  const auto a = aLit(R"({"PACK":[)" + sVersion(32, "32.0", R"(,"MIN_VERSION":"31.0")") + "]}");
  ASSERT_EQ(a.size(), 1u);
  EXPECT_EQ(a[0].nMajeure, 32u);
  EXPECT_EQ(a[0].sVersion, L"32.0");
  EXPECT_TRUE(a[0].bVersionMin);
  EXPECT_EQ(a[0].sVersionMin, L"31.0");
  EXPECT_EQ(a[0].aPackages[0].sData, L"p");
}

TEST(InfoMiseAJour, NaturalComparison) {
  struct {
    const wchar_t* a;
    const wchar_t* b;
    int n;
  } const cas[] = {
      {L"31.0.100.10", L"31.0.100.9", 1}, {L"31.0.99", L"31.0.100", -1}, {L"31.00.1", L"31.0.1", 0},
      {L"31a", L"31B", -1},               {L"v10", L"V9", 1},             {L"31.0", L"31.0.1", -1},
      {L"", L"", 0},                      {L"abc", L"abc", 0},
  };
  for (const auto& c : cas) EXPECT_EQ(nCompareNaturel(nullptr, c.a, c.b), c.n) << c.a << " " << c.b;
}

TEST(InfoMiseAJour, ChoiceOfVersions) {
  const auto a = aLit(std::string(R"({"PACK":[)") +                                      //
                      sVersion(31, "31.0.100.20") + "," +                                 // 0
                      sVersion(31, "31.0.100.30", R"(,"MIN_VERSION":"31.0.100.15")") + "," +  // 1
                      sVersion(32, "32.0.000.01") + "," +                                 // 2
                      sVersion(31, "31.0.100.30", "", R"([{"PLATEFORM":"win64","DATA":"w"}])") + "," +  // 3
                      sVersion(30, "30.9") + "," +                                        // 4
                      sVersion(31, "31.0.100.25", "", R"([{"PLATEFORM":"Linux64","DATA":""}])") + "," +  // 5
                      sVersion(33, "33.0", R"(,"MIN_VERSION":"31.0.100.11")") + "]}");    // 6
  ASSERT_EQ(a.size(), 7u);
  auto choix = [&](const wchar_t* pszCourante, bool bMineure, const wchar_t* pszVoulue) -> std::wstring {
    const VersionDesc_Reader* p = pstChoisitVersion(a, {31, pszCourante, bMineure, pszVoulue, nullptr});
    return p != nullptr ? p->sVersion : L"-";
  };
  EXPECT_EQ(choix(L"31.0.100.10", false, L""), L"32.0.000.01");
  EXPECT_EQ(choix(L"31.0.100.10", true, L""), L"31.0.100.20");   // minimum 31.0.100.15 not met
  EXPECT_EQ(choix(L"31.0.100.16", true, L""), L"31.0.100.30");
  EXPECT_EQ(choix(L"31.0.100.16", true, L"31.0.100.20"), L"31.0.100.20");
  EXPECT_EQ(choix(L"31.0.100.20", false, L"31.0.100.20"), L"-");  // not newer
  EXPECT_EQ(choix(L"31.0.100.16", false, L"30.9"), L"-");        // older major
  EXPECT_EQ(choix(L"32.0.000.02", true, L""), L"-");
  // Unstamped: every entry without a minimum counts as newer; entries with
  // one are skipped.
  EXPECT_EQ(choix(kVersionNonEstampillee, false, L""), L"32.0.000.01");
  EXPECT_EQ(choix(kVersionNonEstampillee, true, L""), L"31.0.100.20");

  auto liste = [&](const wchar_t* pszCourante) {
    std::wstring s;
    for (const VersionDesc_Reader* p : apDernieresParMajeure(a, {31, pszCourante, true, L"x", nullptr})) {
      s += (s.empty() ? L"" : L" ") + p->sVersion;
    }
    return s;
  };
  EXPECT_EQ(liste(L"31.0.100.12"), L"31.0.100.20 32.0.000.01 33.0");
  EXPECT_EQ(liste(L"31.0.100.16"), L"31.0.100.30 32.0.000.01 33.0");
  EXPECT_EQ(liste(L"31.0.100.10"), L"31.0.100.20 32.0.000.01");
  EXPECT_EQ(liste(kVersionNonEstampillee), L"31.0.100.20 32.0.000.01");
}

TEST(InfoMiseAJour, EqualVersionsKeepTheFirst) {
  const auto a = aLit(std::string(R"({"PACK":[)") + sVersion(31, "31.2", "", R"([{"PLATEFORM":"linux64","DATA":"a"}])") +
                      "," + sVersion(31, "31.2", "", R"([{"PLATEFORM":"linux64","DATA":"b"}])") + "]}");
  const VersionDesc_Reader* p = pstChoisitVersion(a, {31, L"31.1", false, L"", nullptr});
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->aPackages[0].sData, L"a");
}

TEST(InfoMiseAJour, BaseUrlsAndNames) {
  EXPECT_EQ(sNormaliseURLBase(L"127.0.0.1/kqsql"), L"http://127.0.0.1/kqsql/");
  EXPECT_EQ(sNormaliseURLBase(L"https://h/x/"), L"https://h/x/");
  EXPECT_EQ(sNormaliseURLBase(L"h:8000"), L"h:8000/");
  EXPECT_EQ(sNormaliseURLBase(L""), L"");

  struct {
    const wchar_t* psz;
    bool bAdmis;
  } const noms[] = {{L"pack31", true},  {L"pack.31", true}, {L"..", false},     {L"a..b", false}, {L".", false},
                    {L"", false},       {L"a/b", false},    {L"a\\b", false},   {L"c:x", false},  {L"...", false}};
  for (const auto& c : noms) EXPECT_EQ(bNomPackageAdmis(c.psz), c.bAdmis) << c.psz;

  std::wstring sNom;
  std::wstring sSignature;
  EXPECT_TRUE(bURLPackageAbsolue(L"http://127.0.0.1:9/d/pack.zip", sNom, sSignature));
  EXPECT_EQ(sNom, L"pack");
  EXPECT_EQ(sSignature, L"http://127.0.0.1:9/d/pack.sign");
  for (const wchar_t* psz : {L"http://h/d/.zip", L"http://h/pack.ZIP", L"ftp://h/pack.zip", L"pack.zip", L"http://"}) {
    EXPECT_FALSE(bURLPackageAbsolue(psz, sNom, sSignature)) << psz;
  }

  struct {
    const wchar_t* psz;
    bool bAdmis;
  } const entrees[] = {{L"kqlogger64", true}, {L"lib/a.so", true}, {L"d/", true},       {L"../x", false},
                       {L"/x", false},        {L"a/../../x", false}, {L"\\x", false}, {L"c:/x", false},
                       {L"a\\..\\..\\x", false}, {L"", false}};
  for (const auto& c : entrees) EXPECT_EQ(bNomEntreeAdmis(c.psz), c.bAdmis) << c.psz;
}
