#include "logger/sauvegarde/filtre_noms.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "logger/vm/librairie_vm.h"

namespace {

// The locale service of the virtual machine folds case and accents.
class FiltreNoms : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(bChargeMachineVirtuelle(s_vm)); }
  static void TearDownTestSuite() { LibereMachineVirtuelle(s_vm); }
  static CLibrairieVM s_vm;
};
CLibrairieVM FiltreNoms::s_vm;

TEST_F(FiltreNoms, ListsAndThePathsTheyLetThrough) {
  struct {
    const wchar_t* pszListe;
    std::vector<std::pair<const wchar_t*, bool>> tests;
  } const cas[] = {
      {L"*", {{L"x", true}, {L"Data\\Old\\a.fic", true}, {L"", true}}},
      {L"", {{L"x", false}, {L"Data\\a.fic", false}}},
      {L"Clients;Ordres",
       {{L"Clients", true}, {L"clients\\a.fic", true}, {L"Ordres/b.ndx", true}, {L"Autres\\c.fic", false},
        {L"Autres", false}}},
      // "Data\*", "Data/" and "Data\" all store the name Data.
      {L"Data\\*", {{L"Data\\a.fic", true}, {L"Data", true}, {L"Data\\x\\y.fic", true}, {L"Other\\z", false}}},
      {L"Data;-Data\\Old",
       {{L"Data\\Old\\a.fic", false}, {L"Data\\Old\\x\\b.ndx", false}, {L"Data\\Old", true}, {L"Data\\New\\c.fic", true}}},
      {L"Data;-Data\\Old.FIC", {{L"Data\\Old.FIC", false}, {L"data\\old.fic", false}, {L"Data\\Other.fic", true}}},
      // Only ".fic" and ".FIC" make a file exclusion: this one excludes a
      // directory of that name.
      {L"Data;-Data\\Old.Fic", {{L"Data\\Old.Fic", true}, {L"Data\\Old.Fic\\z", false}}},
      {L"-Orders", {{L"-Orders", true}, {L"Orders", false}, {L"Orders\\a.fic", false}}},
      {L"Base\\Journal.fic", {{L"Base\\Journal.fic", true}, {L"BASE/journal.FIC", true}, {L"Base\\Other.fic", false},
                              {L"Base", false}}},
      // An included path wins over an excluded parent; an excluded file over
      // its included first component.
      {L"Base;-Base\\Arch;Base\\Arch\\keep.fic;-Base\\Vieux.fic",
       {{L"Base\\Arch\\keep.fic", true}, {L"Base\\Arch\\drop.fic", false}, {L"Base\\Vieux.fic", false},
        {L"Base\\Neuf.fic", true}}},
      {L"Donn\u00E9es", {{L"DONNEES\\Client.fic", true}, {L"donnees", true}}},
      {L"Data/;Other\\", {{L"Data\\f", true}, {L"Other\\g", true}, {L"Other", true}, {L"Third", false}}},
  };
  for (const auto& c : cas) {
    CFiltreNoms filtre;
    filtre.bDefinitListe(c.pszListe);
    for (const auto& [pszChemin, bAttendu] : c.tests)
      EXPECT_EQ(filtre.bEstInclus(pszChemin), bAttendu) << c.pszListe << " / " << pszChemin;
  }
}

TEST_F(FiltreNoms, AnswersOfTheListReaderAndOtherQueries) {
  CFiltreNoms filtre;
  EXPECT_FALSE(filtre.bEstInclus(L"never set"));
  EXPECT_FALSE(filtre.bDefinitListe(nullptr));
  EXPECT_FALSE(filtre.bDefinitListe(L""));
  EXPECT_TRUE(filtre.bDefinitListe(L"*"));
  EXPECT_TRUE(filtre.bEstNomInclus(L"anything"));
  EXPECT_FALSE(filtre.bDefinitListe(L"A;-A\\B"));
  EXPECT_TRUE(filtre.bEstNomInclus(L"a"));
  EXPECT_FALSE(filtre.bEstNomInclus(L"b"));
  EXPECT_TRUE(filtre.bParentExclu(L"A\\B\\c"));
  EXPECT_FALSE(filtre.bParentExclu(L"A\\B"));
  EXPECT_FALSE(filtre.bParentExclu(L"B"));
  EXPECT_TRUE(filtre.bEstInclusA("a/\xC3\xA9t\xC3\xA9.fic"));
  EXPECT_FALSE(filtre.bEstInclusA("a/B/x"));
  EXPECT_TRUE(filtre.bEstNomInclusA("A"));
}

TEST_F(FiltreNoms, LongPathsAreTestedOnTheir260FirstCharacters) {
  CFiltreNoms filtre;
  const std::wstring sLong = L"D\\" + std::wstring(258, L'x');
  filtre.bDefinitListe(sLong.c_str());
  EXPECT_TRUE(filtre.bEstInclus((sLong + L"tail\\more").c_str()));
  EXPECT_FALSE(filtre.bEstInclus((L"D\\" + std::wstring(257, L'x')).c_str()));
  // The first component of a path whose separator lies past the kept text
  // is the whole kept text.
  filtre.bDefinitListe(std::wstring(260, L'n').c_str());
  EXPECT_TRUE(filtre.bEstInclus((std::wstring(261, L'n') + L"\\f").c_str()));
}

}  // namespace
