#include "engine/base/keys/small_operations.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/datetime/date_time.h"
#include "engine/items/item.h"
#include "engine/descriptions/table_desc.h"

namespace {

std::string sDateHeure(const CDateTime& dt) {
  char sz[64];
  std::snprintf(sz, sizeof sz, "%04d-%02d-%02d %u", dt.nGetAnnee(), dt.nGetMois(), dt.nGetJour(), dt.nGetTemps());
  return sz;
}

TEST(SmallOperations, UnitOfADateTimePrefix) {
  constexpr uint32_t kH = 3600000;
  const struct {
    int32_t nPrecision;
    int32_t nAnnee, nMois, nJour;
    uint32_t nTemps;
    const char* pszAttendu;
  } aCas[] = {
      {1, 1024, 1, 1, 0, "2024-01-01 0"},
      {4, 2024, 1, 1, 0, "2025-01-01 0"},
      {5, 2024, 11, 1, 0, "2025-01-01 0"},  // ten months on falls in 2025
      {5, 2024, 1, 1, 0, "2024-11-01 0"},
      {6, 2024, 1, 31, 0, "2024-02-29 0"},
      {7, 2024, 1, 30, 0, "2024-02-01 0"},
      {7, 2024, 1, 10, 0, "2024-01-20 0"},
      {8, 2024, 2, 29, 0, "2024-03-01 0"},
      {9, 2024, 3, 1, 20 * kH + 30 * 60000, "2024-03-02 1800000"},  // the day changed: hour 0, minutes kept
      {9, 2024, 3, 1, 10 * kH, "2024-03-01 72000000"},
      {12, 2024, 12, 31, 23 * kH + 59 * 60000, "2025-01-01 0"},
      {14, 2024, 1, 1, 0, "2024-01-01 1000"},
      {17, 2024, 1, 1, 0, "2024-01-01 1"},
      {18, 2024, 1, 1, 5, "2024-01-01 5"},
  };
  for (const auto& c : aCas) {
    CDateTime dt;
    dt.Init(c.nAnnee, c.nMois, c.nJour, 0, 0, 0, 0);
    dt.m_nTemps = c.nTemps;
    AjouteUnitePrefixeDateHeure(dt, c.nPrecision);
    EXPECT_EQ(sDateHeure(dt), c.pszAttendu) << c.nPrecision;
  }
}

TEST(SmallOperationsGeometry, KindsOfSpatialItems) {
  const int32_t anAttendus[] = {6, 0, 7, 1, 8, 2, 9, 3, 10, 4, 11, 5};
  for (int32_t i = 0; i < 12; ++i) EXPECT_EQ(nGenreGeometrieRubrique(50 + i), anAttendus[i]) << 50 + i;
  EXPECT_EQ(nGenreGeometrieRubrique(49), kGenreNonSpatial);
  EXPECT_EQ(nGenreGeometrieRubrique(62), kGenreNonSpatial);
}

}  // namespace

TEST(SmallOperationsBits, ItemBitsCountFromTheHighBitOfEachByte) {
  // Bits 0, 9, 15 and 16 set.
  const uint8_t aBits[] = {0x80, 0x41, 0x80};
  CTableDesc clDesc;
  CItem aItems[7];
  const int32_t aNumeros[] = {0, 1, 7, 9, 15, 16, 17};
  for (size_t i = 0; i < 7; ++i) clDesc.SetNumeroBit(aItems[i], aNumeros[i]);
  const bool aAttendus[] = {true, false, false, true, true, true, false};
  for (size_t i = 0; i < 7; ++i) EXPECT_EQ(bBitRubrique(aBits, clDesc, aItems[i]), aAttendus[i]) << aNumeros[i];

  // An item without a bit number reads bit 0.
  CItem clSansNumero;
  EXPECT_TRUE(bBitRubrique(aBits, clDesc, clSansNumero));
  const uint8_t aZero[] = {0x7F};
  EXPECT_FALSE(bBitRubrique(aZero, clDesc, clSansNumero));
}
