#include "base/convert/guid_texte.h"

#include <gtest/gtest.h>

#include <string>

#include "base/string/tstring.h"

namespace {

GUID Exemple() {
  GUID guid;
  guid.Data1 = 0x01234567;
  guid.Data2 = 0x89AB;
  guid.Data3 = 0xCDEF;
  for (int i = 0; i < 8; ++i) guid.Data4[i] = static_cast<uint8_t>(0xF0 + i);
  return guid;
}

}  // namespace

TEST(GuidTexte, WritesAndReadsBack) {
  char asTexte[33];
  GUID guid;
  InitGUIDNul(guid);
  FormateGUIDHexaA(guid, asTexte);
  EXPECT_STREQ(asTexte, "00000000000000000000000000000000");

  FormateGUIDHexaA(Exemple(), asTexte);
  EXPECT_STREQ(asTexte, "0123456789ABCDEFF0F1F2F3F4F5F6F7");
  GUID lu;
  EXPECT_EQ(nGUIDDepuisTexteA(lu, asTexte), kChampsGUID);
  EXPECT_TRUE(bGUIDEgaux(lu, Exemple()));
  EXPECT_EQ(nGUIDDepuisTexte(lu, L"0123456789abcdeff0f1f2f3f4f5f6f7"), kChampsGUID);
  EXPECT_TRUE(bGUIDEgaux(lu, Exemple()));
}

TEST(GuidTexte, AnythingButThirtyTwoDigitsGivesTheNullGuid) {
  GUID nul;
  InitGUIDNul(nul);
  const char* const kapszTextes[] = {
      nullptr,
      "",
      "01234567",  // only the first field: no field of an older value may survive
      "0123456789ABCDEFF0F1F2F3F4F5F6F",
      "0123456789ABCDEFF0F1F2F3F4F5F6F70",
      "0x23456789ABCDEFF0F1F2F3F4F5F6F7",
      " 123456789ABCDEFF0F1F2F3F4F5F6F7",
      "{0123456789ABCDEFF0F1F2F3F4F5F6F7}",
      "01234567-89AB-CDEF-F0F1-F2F3F4F5F6F7",
      "0123456789ABCDEFF0F1F2F3F4F5F6G7",
  };
  for (const char* psz : kapszTextes) {
    GUID guid = Exemple();
    EXPECT_EQ(nGUIDDepuisTexteA(guid, psz), 0) << (psz ? psz : "(null)");
    EXPECT_TRUE(bGUIDEgaux(guid, nul)) << (psz ? psz : "(null)");
    guid = Exemple();
    const std::wstring s = psz ? std::wstring(psz, psz + std::char_traits<char>::length(psz)) : L"";
    EXPECT_EQ(nGUIDDepuisTexte(guid, psz ? s.c_str() : nullptr), 0);
    EXPECT_TRUE(bGUIDEgaux(guid, nul));
  }
}

TEST(GuidTexte, WideTextAndNewGuids) {
  CTString s;
  FormateGUIDHexa(Exemple(), s);
  EXPECT_STREQ(s.pszGet(), L"0123456789ABCDEFF0F1F2F3F4F5F6F7");

  GUID a;
  GUID b;
  ASSERT_TRUE(bCreeGUID(a));
  ASSERT_TRUE(bCreeGUID(b));
  EXPECT_FALSE(bGUIDEgaux(a, b));
  EXPECT_EQ(a.Data3 >> 12, 1);         // time-based
  EXPECT_EQ(a.Data4[0] & 0xC0, 0x80);  // standard variant
  FormateGUIDHexa(a, s);
  GUID lu;
  char sz[33];
  FormateGUIDHexaA(a, sz);
  EXPECT_EQ(nGUIDDepuisTexteA(lu, sz), kChampsGUID);
  EXPECT_TRUE(bGUIDEgaux(lu, a));
}
