#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/buffer/zv_buffer.h"
#include "base/value/any.h"
#include "base/value/value_test_vm.h"

namespace {

class AnyRecord : public ValeursVM {};

std::vector<uint8_t> vOctets(const CZVBuffer& b) {
  return std::vector<uint8_t>(b.pGetDonnees(), b.pGetDonnees() + b.nGetTaille());
}

std::vector<uint8_t> vEcrit(CAny& cl) {
  CZVBuffer b;
  cl.EcritDansBuffer(b);
  EXPECT_EQ(b.nGetPosition(), b.nGetTaille());
  return vOctets(b);
}

std::wstring sW(CAny& cl) {
  const wchar_t* psz = nullptr;
  cl.Noyau().vnGetChaineW(psz);
  return psz != nullptr ? psz : L"(null)";
}

// Reads one record from the bytes; the position after it goes to *pnFin.
bool bLit(CAny& cl, const std::vector<uint8_t>& v, uint64_t* pnFin = nullptr) {
  CZVBuffer b(v.data(), v.size());
  const bool bLu = cl.LitDepuisBuffer(b);
  if (pnFin != nullptr) *pnFin = b.nGetPosition();
  return bLu;
}

TEST_F(AnyRecord, WritesTheCurrentFormByteForByte) {
  CAny cl;
  cl.ChangeType(8);
  cl.Noyau().Ecrit<int32_t>(5);
  EXPECT_EQ(vEcrit(cl), (std::vector<uint8_t>{0x01, 0x80, 8, 0, 0, 0, 4, 0, 8, 0, 5, 0, 0, 0}));
  CAny clVide;
  EXPECT_EQ(vEcrit(clVide), (std::vector<uint8_t>{0x01, 0x80, 4, 0, 0, 0, 4, 0, 0, 0}));
  CAny clTexte;
  clTexte.ChangeType(16);
  clTexte.Noyau().vSetChaineW(L"ab");
  const std::vector<uint8_t> v = vEcrit(clTexte);
  EXPECT_EQ(v[2], 10);  // h, type word and three UTF-16 units
  CAny clLu;
  ASSERT_TRUE(bLit(clLu, v));
  EXPECT_EQ(clLu.nGetType(), 16);
  EXPECT_EQ(sW(clLu), L"ab");
}

TEST_F(AnyRecord, EveryWrittenTypeReadsBack) {
  struct stCas {
    uint16_t nType;
    const wchar_t* pszTexte;  // set through the wide text entry, null for a raw payload
  };
  const stCas aCas[] = {
      {1, nullptr},  {2, nullptr},  {3, nullptr},          {4, nullptr},         {5, nullptr},
      {6, nullptr},  {7, nullptr},  {9, nullptr},          {10, nullptr},        {11, nullptr},
      {12, nullptr}, {14, nullptr}, {26, nullptr},         {27, nullptr},        {154, nullptr},
      {16, L"h\u00E9\U0001F600"},   {110, L"pointer text"}, {19, L"counted"},     {18, L"ptr"},
      {81, L"\U0001F600"},          {17, L"x"},             {24, L"20240229"},    {25, L"235959123"},
      {128, L"19991231"},           {129, L"010203004"},    {0x108, nullptr},
  };
  for (const stCas& c : aCas) {
    CAny cl;
    cl.ChangeType(static_cast<uint16_t>(c.nType & 0xFF));
    if (c.pszTexte != nullptr) {
      cl.Noyau().vSetChaineW(c.pszTexte);
    } else {
      for (size_t i = 0; i < 16; ++i) cl.Noyau().pGetZone()[i] = static_cast<uint8_t>(0x11 * (i + 1));
    }
    cl.Noyau().SetType(c.nType);
    const std::vector<uint8_t> v = vEcrit(cl);
    CAny clLu;
    uint64_t nFin = 0;
    ASSERT_TRUE(bLit(clLu, v, &nFin)) << c.nType;
    EXPECT_EQ(nFin, v.size()) << c.nType;
    EXPECT_EQ(clLu.nGetType(), c.nType);
    // Written again, the value gives the same record.
    EXPECT_EQ(vEcrit(clLu), v) << c.nType;
    if (c.pszTexte != nullptr && (c.nType == 16 || c.nType == 110 || c.nType == 81 || c.nType == 24 || c.nType == 25)) {
      EXPECT_EQ(sW(clLu), c.pszTexte) << c.nType;
    }
  }
}

TEST_F(AnyRecord, BinaryIdentifierAndWideStringFamily) {
  CAny clBin;
  clBin.ChangeType(28);
  clBin.Noyau().vSetDonneeTaille("\x00\x01\x02", 3);
  CAny clLu;
  ASSERT_TRUE(bLit(clLu, vEcrit(clBin)));
  size_t n = 0;
  clLu.Noyau().vnGetTailleDonnee(n);
  EXPECT_EQ(n, 3u);

  CAny clId;
  clId.ChangeType(155);
  uint8_t ab[32];
  for (int i = 0; i < 32; ++i) ab[i] = static_cast<uint8_t>(i);
  clId.Noyau().vSetDonneeTaille(ab, 32);
  ASSERT_TRUE(bLit(clLu, vEcrit(clId)));
  uint8_t abLu[32] = {};
  clLu.Noyau().vnCopieDonnee(abLu);
  EXPECT_EQ(std::memcmp(ab, abLu, 32), 0);

  // 148 carries no payload: it reads back as an empty wide string.
  CAny cl148;
  cl148.ChangeType(148);
  cl148.Noyau().vSetChaineW(L"lost");
  const std::vector<uint8_t> v = vEcrit(cl148);
  EXPECT_EQ(v.size(), 10u);
  ASSERT_TRUE(bLit(clLu, v));
  EXPECT_EQ(clLu.nGetType(), 148);
  EXPECT_EQ(sW(clLu), L"");
}

TEST_F(AnyRecord, LongerHeaderAndTrailingBytesAreSkipped) {
  // h = 6: two unknown header bytes before the payload, one unknown byte after.
  const std::vector<uint8_t> v = {0x01, 0x80, 11, 0, 0, 0, 6, 0, 8, 0, 0xEE, 0xEE, 7, 0, 0, 0, 0xEE, 0x99};
  CAny cl;
  uint64_t nFin = 0;
  ASSERT_TRUE(bLit(cl, v, &nFin));
  EXPECT_EQ(nFin, 17u);
  int32_t n = 0;
  EXPECT_EQ(cl.nGetEntierDirect(n), 0);
  EXPECT_EQ(n, 7);
}

TEST_F(AnyRecord, OlderRecords) {
  CAny cl;
  uint64_t nFin = 0;
  ASSERT_TRUE(bLit(cl, {8, 0, 4, 0, 0, 0, 42, 0, 0, 0}, &nFin));
  int32_t n = 0;
  EXPECT_EQ(cl.nGetEntierDirect(n), 0);
  EXPECT_EQ(n, 42);
  EXPECT_EQ(nFin, 10u);

  ASSERT_TRUE(bLit(cl, {0, 0, 9, 9, 9}, &nFin));
  EXPECT_EQ(cl.nGetType(), 0);
  EXPECT_EQ(nFin, 2u);

  // A wide text in its own data form with its terminator; a size beyond the
  // buffer is cut to what is there.
  std::vector<uint8_t> v = {110, 0, 0xFF, 0, 0, 0};
  for (wchar_t c : std::wstring(L"hi")) {
    v.insert(v.end(), {static_cast<uint8_t>(c), 0, 0, 0});
  }
  v.insert(v.end(), {0, 0, 0, 0});
  ASSERT_TRUE(bLit(cl, v, &nFin));
  EXPECT_EQ(sW(cl), L"hi");
  EXPECT_EQ(nFin, v.size());

  // A reference type's bytes are never taken as a pointer.
  std::vector<uint8_t> vRef = {111, 0, 8, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8};
  ASSERT_TRUE(bLit(cl, vRef, &nFin));
  EXPECT_EQ(cl.nGetCode(), 111);
  EXPECT_EQ(nFin, vRef.size());
}

TEST_F(AnyRecord, RecordsThatDoNotHoldWhatTheySayAreRefused) {
  const std::vector<std::vector<uint8_t>> aInvalides = {
      {0x01},                                                       // cut in the marker
      {0x01, 0x80, 8, 0, 0, 0, 4, 0, 8, 0, 5, 0, 0},                // n beyond the buffer
      {0x01, 0x80, 6, 0, 0, 0, 4, 0, 8, 0, 5, 0},                   // I4 payload of 2 bytes
      {0x01, 0x80, 4, 0, 0, 0, 2, 0, 8, 0},                         // h too small for the type word
      {0x01, 0x80, 4, 0, 0, 0, 8, 0, 8, 0},                         // h beyond n
      {0x01, 0x80, 0xFF, 0xFF, 0xFF, 0xFF, 4, 0, 28, 0, 1, 2},      // a 4 GB binary
      {0x01, 0x80, 10, 0, 0, 0, 4, 0, 13, 0, 1, 2, 3, 4, 5, 6},     // decimal shorter than its form
      {0x01, 0x80, 8, 0, 0, 0, 4, 0, 155, 0, 1, 2, 3, 4},           // 256-bit identifier of 4 bytes
      {0x01, 0x80, 6, 0, 0, 0, 4, 0, 24, 0, '2', '0'},              // date of two characters
      {8, 0, 4, 0},                                                 // older record cut in its size
      {13, 0, 4, 0, 0, 0, 1, 2, 3, 4},                              // older decimal of 4 bytes
  };
  for (const auto& v : aInvalides) {
    CAny cl;
    cl.ChangeType(4);
    cl.Noyau().Ecrit<uint32_t>(77);
    CZVBuffer b(v.data(), v.size());
    EXPECT_FALSE(cl.LitDepuisBuffer(b)) << v.size();
    EXPECT_EQ(b.nGetPosition(), 0u);
    EXPECT_EQ(cl.nGetType(), 4);
    EXPECT_EQ(cl.Noyau().tLit<uint32_t>(), 77u);
  }
}

TEST_F(AnyRecord, SeveralRecordsInOneBufferAndACodedBuffer) {
  CZVBuffer b;
  b.SetModeCompression(1);
  b.bEcritValeur<uint32_t>(0xABCD);
  b.SetDebutZoneCodee(4);
  for (int32_t i = 0; i < 50; ++i) {
    CAny cl;
    cl.ChangeType(16);
    cl.Noyau().vSetChaineW(std::wstring(static_cast<size_t>(i), L'z').c_str());
    cl.EcritDansBuffer(b);
  }
  b.Encode();
  b.PositionneDebut(4);
  for (int32_t i = 0; i < 50; ++i) {
    CAny cl;
    ASSERT_TRUE(cl.LitDepuisBuffer(b)) << i;
    EXPECT_EQ(sW(cl).size(), static_cast<size_t>(i));
  }
  EXPECT_EQ(b.nGetReste(), 0u);
}

}  // namespace
