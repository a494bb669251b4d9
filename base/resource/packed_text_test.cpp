#include "base/resource/packed_text.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "base/resource/packed_text_packer.h"

namespace {

// Unpacks with room to spare; answers the result and the bytes.
int32_t nDecompacte(const std::vector<uint8_t>& compacte, std::vector<uint8_t>& sortie, size_t nCapacite = 0) {
  if (nCapacite == 0) nCapacite = compacte.size() * 3 / 2 + 2 + 1024;
  sortie.assign(nCapacite, 0xEE);
  stETATDECOMPACTAGE etat;
  size_t n = nCapacite;
  const int32_t r = nDecompacteOctets(etat, sortie.data(), &n, compacte.data(), compacte.size());
  sortie.resize(std::min(n, nCapacite));
  return r;
}

TEST(PackedText, RoundTripsTexts) {
  const std::string textes[] = {
      "",
      "a",
      "The file \"%1\" cannot be opened (error %2).",
      "Le fichier « données.fic » est verrouillé par un autre poste : réessayez.",
      "ÀÉÈ ça où 12,5 € — \t\r\n",
      "~~~|||", "\x01\x02\x7f\xff literal bytes", std::string(600, '\x05'),
  };
  for (const std::string& s : textes) {
    const auto compacte = CompacteOctets(reinterpret_cast<const uint8_t*>(s.data()), s.size());
    std::vector<uint8_t> sortie;
    ASSERT_EQ(nDecompacte(compacte, sortie), kDecompacteComplet) << s;
    EXPECT_EQ(std::string(sortie.begin(), sortie.end()), s);
  }
}

TEST(PackedText, PacksCommonTextInTwoThirdsOfItsSize) {
  const std::string s = "the record is locked by another user of the database";
  const auto compacte = CompacteOctets(reinterpret_cast<const uint8_t*>(s.data()), s.size());
  EXPECT_LE(compacte.size(), s.size() * 2 / 3 + 2);
}

TEST(PackedText, RoundTripsRandomBytes) {
  std::mt19937 alea(7);
  for (int essai = 0; essai < 500; ++essai) {
    std::vector<uint8_t> octets(alea() % 400);
    for (auto& b : octets) b = static_cast<uint8_t>(alea() % 3 == 0 ? alea() : " etaoinEAO019é"[alea() % 14]);
    const auto compacte = CompacteOctets(octets.data(), octets.size());
    std::vector<uint8_t> sortie;
    ASSERT_EQ(nDecompacte(compacte, sortie), kDecompacteComplet);
    ASSERT_EQ(sortie, octets);
  }
}

TEST(PackedText, TruncatesToTheCapacityAndCountsTheWholeLength) {
  const std::string s = "abcdefghij";
  const auto compacte = CompacteOctets(reinterpret_cast<const uint8_t*>(s.data()), s.size());
  std::vector<uint8_t> sortie(5, 0xEE);
  stETATDECOMPACTAGE etat;
  size_t n = sortie.size();
  EXPECT_EQ(nDecompacteOctets(etat, sortie.data(), &n, compacte.data(), compacte.size()), kDecompacteTronque);
  EXPECT_EQ(n, s.size());
  EXPECT_EQ(std::string(sortie.begin(), sortie.end() - 1), "abcd");
  EXPECT_EQ(sortie[4], 0);
}

TEST(PackedText, MalformedInputIsRefusedWithoutReadingPastIt) {
  struct stCas {
    std::vector<uint8_t> octets;
    int32_t nResultat;
  };
  // Pair values: v = b0 × 255 + b1 − 256; symbols s1, s2, s3 = v / 1600,
  // (v mod 1600) / 40, v mod 40.
  auto paire = [](int s1, int s2, int s3) {
    const int v = s1 * 1600 + s2 * 40 + s3;
    const int b0 = (v + 255) / 255;
    return std::vector<uint8_t>{static_cast<uint8_t>(b0), static_cast<uint8_t>(v + 256 - 255 * b0)};
  };
  auto avec = [](std::vector<uint8_t> v, std::initializer_list<uint8_t> suite) {
    v.insert(v.end(), suite);
    return v;
  };
  const stCas cas[] = {
      {{0x00, 0x10}, kDecompacteInvalide},
      {{0x10, 0x00}, kDecompacteInvalide},
      {paire(3, 38, 0), kDecompacteLitteralHorsDonnees},           // one literal byte missing
      {paire(3, 39, 0), kDecompacteLitteralHorsDonnees},           // count missing
      {avec(paire(3, 39, 0), {5, 'a'}), kDecompacteLitteralHorsDonnees},  // run past the end
      {{0xFF, 0xFF}, kDecompacteInvalide},                         // first symbol 40 in alphabet 0
      {avec(paire(8, 9, 10), {3}), kDecompacteComplet},            // a final 1..4 adds nothing
  };
  for (const stCas& c : cas) {
    std::vector<uint8_t> sortie;
    EXPECT_EQ(nDecompacte(c.octets, sortie), c.nResultat);
  }
  std::vector<uint8_t> sortie;
  nDecompacte(avec(paire(8, 9, 10), {3}), sortie);
  EXPECT_EQ(std::string(sortie.begin(), sortie.end()), " ab");
}

}  // namespace
