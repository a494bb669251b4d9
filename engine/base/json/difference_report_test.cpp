#include "engine/base/json/difference_report.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/base/json/json_document.h"

namespace {

std::string sTexte(const CDocumentJSON& cl) {
  const CXYString<char>& s = cl.sTexte();
  return s.bVide() ? std::string() : std::string(s.pGetTexte(), static_cast<size_t>(s.nLongueur()));
}

TEST(DifferenceReport, MembersInOrderAndTheArrayClosedOnce) {
  CDocumentJSON clRapport;
  EXPECT_EQ(TermineModificationsJSON(clRapport), 0);
  EXPECT_EQ(sTexte(clRapport), "");
  // Message 0 does not exist: its text is empty.
  ASSERT_EQ(AjouteModificationJSON(clRapport, L"NOM", 0, L"10", nullptr, 0, 1), 0);
  ASSERT_EQ(AjouteModificationJSON(clRapport, L"PRIX", 0, L"", L"8", 0x80000, 1), 0);
  ASSERT_EQ(AjouteModificationJSON(clRapport, nullptr, 0, L"a", L"b", 5, 0x100), 0);
  EXPECT_EQ(TermineModificationsJSON(clRapport), 0);
  EXPECT_EQ(TermineModificationsJSON(clRapport), 0);
  EXPECT_EQ(sTexte(clRapport),
            "{\"modif\":["
            "{\"item\":\"NOM\",\"key\":\"\",\"v1\":\"10\",\"v2\":\"\",\"compat\":\"1\"},"
            "{\"item\":\"PRIX\",\"key\":\"\",\"v1\":\"\",\"v2\":\"8\",\"compat\":\"0\"},"
            "{\"item\":\"\",\"key\":\"\",\"v1\":\"a\",\"v2\":\"b\",\"compat\":\"0\"}]");
  const CXYString<char> sFin = clRapport.sTermine();
  EXPECT_EQ(std::string(sFin.pGetTexte()).back(), '}');
}

TEST(DifferenceReport, MessageTextOfTheEngine) {
  CDocumentJSON clRapport;
  // Message 2453: "The Unicode service is not available."
  ASSERT_EQ(AjouteModificationJSON(clRapport, L"X", 2453, nullptr, nullptr, 0, 0), 0);
  EXPECT_NE(sTexte(clRapport).find("\"key\":\"The Unicode service is not available.\""), std::string::npos)
      << sTexte(clRapport);
}

}  // namespace
