#include <gtest/gtest.h>

#include <cstring>

#include "base/string/xystring.h"
#include "base/value/any.h"
#include "base/value/value_test_vm.h"

namespace {

class AnyBlocs : public ValeursVM {};

TEST_F(AnyBlocs, FixedBlocksAndIdentifiers) {
  struct stCAS {
    uint16_t nType;
    size_t nTaille;
  };
  const stCAS astCas[] = {{26, 8}, {27, 8}, {150, 8}, {151, 16}, {154, 16}};
  for (const stCAS& st : astCas) {
    CAny cl;
    cl.ChangeType(st.nType);
    unsigned char ab[16], abLu[16] = {};
    for (size_t i = 0; i < sizeof ab; ++i) ab[i] = static_cast<unsigned char>(i + 1);
    cl.Noyau().vSetDonnee(ab);
    CAny clCopie(cl);
    EXPECT_EQ(clCopie.Noyau().vnCopieDonnee(abLu), 0);
    EXPECT_EQ(std::memcmp(ab, abLu, st.nTaille), 0) << st.nType;
    size_t n = 0;
    clCopie.Noyau().vnGetTailleDonnee(n);
    EXPECT_EQ(n, st.nTaille);
  }
  // An identifier is taken whole or not at all.
  CAny clId;
  clId.ChangeType(154);
  const unsigned char abId[16] = {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9};
  clId.Noyau().vSetDonneeTaille(abId, 16);
  const unsigned char abAutre[16] = {};
  clId.Noyau().vSetDonneeTaille(abAutre, 15);
  EXPECT_EQ(std::memcmp(clId.Noyau().pGetZone(), abId, 16), 0);
}

TEST_F(AnyBlocs, BorrowedBufferIsNeitherCopiedNorFreed) {
  unsigned char abTampon[5] = {1, 2, 3, 4, 5};
  CAny clCopie;
  {
    CAny cl;
    cl.ChangeType(29);
    cl.Noyau().vSetDonneeTaille(abTampon, sizeof abTampon);
    clCopie = cl;
  }
  const void* p = nullptr;
  clCopie.Noyau().vnGetAdresseDonnee(p);
  EXPECT_EQ(p, abTampon);
  size_t n = 0;
  clCopie.Noyau().vnGetTailleDonnee(n);
  EXPECT_EQ(n, 5u);
  unsigned char abLu[5] = {};
  clCopie.Noyau().vnCopieDonnee(abLu);
  EXPECT_EQ(std::memcmp(abLu, abTampon, 5), 0);
}

TEST_F(AnyBlocs, BinaryDataIsShared) {
  CXYString<char> s;
  ASSERT_EQ(s.nAffecte("\x00\x01\x02", 3), 0);
  CAny cl;
  cl.ChangeType(28);
  cl.Noyau().vSetDonnee(&s);
  EXPECT_EQ(s.nGetRef(), 2);
  size_t n = 0;
  cl.Noyau().vnGetTailleDonneeSansZero(n);
  EXPECT_EQ(n, 3u);
  cl.Noyau().vSetDonneeTaille("abcd", 4);
  EXPECT_EQ(s.nGetRef(), 1);
  char ac[4];
  cl.Noyau().vnCopieDonnee(ac);
  EXPECT_EQ(std::memcmp(ac, "abcd", 4), 0);
  // Text is not binary data.
  cl.Noyau().vSetChaineA("xy");
  cl.Noyau().vnGetTailleDonnee(n);
  EXPECT_EQ(n, 4u);
}

TEST_F(AnyBlocs, WideIdentifierIsACountedBufferOf32Bytes) {
  CAny cl;
  cl.ChangeType(155);
  unsigned char ab[32];
  std::memset(ab, 0x77, sizeof ab);
  EXPECT_EQ(cl.Noyau().vnCopieDonnee(ab), 0);
  const unsigned char abZeros[32] = {};
  EXPECT_EQ(std::memcmp(ab, abZeros, 32), 0);
  std::memset(ab, 0x42, sizeof ab);
  cl.Noyau().vSetDonneeTaille(ab, 31);
  unsigned char abLu[32];
  cl.Noyau().vnCopieDonnee(abLu);
  EXPECT_EQ(std::memcmp(abLu, abZeros, 32), 0);
  cl.Noyau().vSetDonneeTaille(ab, 32);
  CAny clCopie(cl);
  const void* p1 = nullptr;
  const void* p2 = nullptr;
  cl.Noyau().vnGetAdresseDonnee(p1);
  clCopie.Noyau().vnGetAdresseDonnee(p2);
  EXPECT_EQ(p1, p2);
  clCopie.Noyau().vnCopieDonneeSansZero(abLu);
  EXPECT_EQ(std::memcmp(abLu, ab, 32), 0);
}

}  // namespace
