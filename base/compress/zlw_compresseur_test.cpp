#include "base/compress/zlw_compresseur.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "base/compress/compresseur.h"
#include "base/compress/donnees_test.h"

namespace {

Octets Compresse(const Octets& entree) { return CompresseAvec<CZLWCompresseur>(entree); }

uint32_t Decompresse(const Octets& bloc, uint64_t nCapacite, Octets* pSortie = nullptr) {
  return DecompresseAvec<CZLWCompresseur>(bloc, nCapacite, pSortie);
}

// Packs codes of the given widths least-significant bit first after an LZW
// header announcing nAnnonce bytes.
Octets BlocLZW(const std::vector<std::pair<uint32_t, uint32_t>>& codes, uint32_t nAnnonce) {
  Octets payload;
  uint64_t nAcc = 0;
  uint32_t nBits = 0;
  for (const auto& [nCode, nLargeur] : codes) {
    nAcc |= uint64_t{nCode} << nBits;
    nBits += nLargeur;
    for (; nBits >= 8; nBits -= 8, nAcc >>= 8) payload.push_back(static_cast<uint8_t>(nAcc));
  }
  if (nBits != 0) payload.push_back(static_cast<uint8_t>(nAcc));
  return BlocAutourDe(kTypeBlocLZW, payload, nAnnonce);
}

TEST(ZLWCompresseur, AllerRetour) {
  VerifieAllerRetour<CZLWCompresseur>({
      {"vide", {}, kTypeBlocStocke},
      {"un octet", {42}, kTypeBlocStocke},
      {"19 octets", Octets(19, 'x'), kTypeBlocStocke},
      {"20 octets répétés", Octets(20, 'x'), kTypeBlocLZW},
      {"aléatoire 1000", Aleatoire(1000, 1), kTypeBlocStocke},
      {"aléatoire 300000", Aleatoire(300000, 2), kTypeBlocStocke},
      {"tous les octets", TousLesOctets(), kTypeBlocLZW},
      {"texte 6 Mo", Texte(6 << 20, 3), kTypeBlocLZW},
      {"zéros 5 Mo", Octets(5 << 20, 0), kTypeBlocLZW},
  });
}

// The exact bytes of a block: they reach files and peers.
TEST(ZLWCompresseur, FormatDuFlux) {
  // 20 equal bytes: a, aa, aaa, aaaa, aaaaa, aaaaa, end, all 9 bits wide.
  const uint32_t a = 'a' + 1;
  EXPECT_EQ(Compresse(Octets(20, 'a')),
            BlocLZW({{a, 9}, {258, 9}, {259, 9}, {260, 9}, {261, 9}, {261, 9}, {257, 9}}, 20));

  // 0..255 twice: 256 literals make entries 258..513, the code width turns
  // to 10 bits once entry 512 exists; the second pass is made of the pairs.
  Octets entree;
  for (int k = 0; k < 512; ++k) entree.push_back(static_cast<uint8_t>(k));
  std::vector<std::pair<uint32_t, uint32_t>> codes;
  for (uint32_t k = 0; k < 256; ++k) codes.push_back({k + 1, k < 255 ? 9u : 10u});
  for (uint32_t m = 0; m < 128; ++m) codes.push_back({258 + 2 * m, 10});
  codes.push_back({257, 10});
  EXPECT_EQ(Compresse(entree), BlocLZW(codes, 512));
}

TEST(ZLWCompresseur, SortieTropPetitePourCompresser) { VerifieSortieTropPetite<CZLWCompresseur>(); }

TEST(ZLWCompresseur, BlocTronqueOuCorrompu) {
  VerifieBlocTronqueOuCorrompu<CZLWCompresseur>(Texte(200000, 4), kTypeBlocLZW, 5);
}

TEST(ZLWCompresseur, FluxForges) {
  const uint32_t a = 'a' + 1;
  Octets annonceEnorme = BlocLZW({{a, 9}, {257, 9}}, 0xFFFFFFF0);
  const std::vector<CasFluxForge> cas = {
      {"littéral puis fin", BlocLZW({{a, 9}, {257, 9}}, 1), 1, 1},
      {"fin avant la taille annoncée", BlocLZW({{a, 9}, {257, 9}}, 2), 2, kTailleInvalide},
      {"chaîne plus longue que le reste annoncé", BlocLZW({{a, 9}, {258, 9}, {257, 9}}, 2), 4, kTailleInvalide},
      {"codes au-delà de la taille annoncée ignorés", BlocLZW({{a, 9}, {a, 9}, {257, 9}}, 1), 4, 1},
      {"flux sans code de fin", BlocLZW({{a, 9}, {a, 9}}, 2), 2, 2},
      {"premier code reset", BlocLZW({{0, 9}, {a, 9}, {257, 9}}, 1), 1, kTailleInvalide},
      {"premier code d'entrée", BlocLZW({{258, 9}, {257, 9}}, 2), 2, kTailleInvalide},
      {"entrée pas encore faite", BlocLZW({{a, 9}, {259, 9}, {257, 9}}, 3), 3, kTailleInvalide},
      {"entrée en cours de définition", BlocLZW({{a, 9}, {258, 9}, {257, 9}}, 3), 3, 3},
      {"reset puis littéral", BlocLZW({{a, 9}, {0, 9}, {a, 9}, {257, 9}}, 2), 2, 2},
      {"reset tronqué au bout du flux", BlocLZW({{a, 9}, {a, 9}, {0, 6}}, 3), 3, kTailleInvalide},
      {"octets au-delà de la taille annoncée ignorés", BlocLZW({{a, 9}, {a, 9}, {0, 6}}, 2), 2, 2},
      {"reset final sans suite", BlocLZW({{a, 9}, {a, 9}, {0, 14}}, 3), 3, kTailleInvalide},
      {"annonce énorme, sortie petite", annonceEnorme, 16, kTailleInvalide},
      {"bloc LZW d'un octet de plus que l'en-tête", Octets{4, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0}, 1, kTailleInvalide},
      {"en-tête seul", Octets{4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0, kTailleInvalide},
      {"type inconnu", Octets{7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0, 0},
      {"type 2", Octets{2, 1, 0, 0, 0, 5, 0, 0, 0, 0, 0, 9}, 5, 0},
      {"stocké", Octets{0, 3, 0, 0, 0, 'x', 'y', 'z'}, 3, 3},
      {"stocké, sortie trop petite", Octets{0, 3, 0, 0, 0, 'x', 'y', 'z'}, 2, 0},
      {"stocké tronqué", Octets{0, 4, 0, 0, 0, 'x', 'y', 'z'}, 4, kTailleInvalide},
      {"stocké, taille énorme", Octets{0, 0xFF, 0xFF, 0xFF, 0xFF, 'x'}, 1, kTailleInvalide},
      {"en-tête stocké incomplet", Octets{0, 3, 0}, 3, kTailleInvalide},
      {"vide", Octets{}, 0, kTailleInvalide},
  };
  for (const auto& c : cas) {
    EXPECT_EQ(Decompresse(c.bloc, c.nCapacite), c.nAttendu) << c.pszNom;
  }
}

TEST(ZLWCompresseur, AllerRetourParLeProprietaire) {
  const Octets entree = Texte(50000, 6);
  CCompresseur proprietaire(true);
  EXPECT_EQ(proprietaire.nGetType(), kTypeBlocLZW);
  const CCompresseurBase* pTailles = proprietaire.pGetCompresseur();
  Octets bloc(pTailles->vnTailleMaxCompressee(entree.size()));
  proprietaire.Decrit(entree.data(), entree.size(), bloc.data(), bloc.size());
  const uint32_t nBloc = proprietaire.nCompresse();
  ASSERT_LT(nBloc, entree.size());
  ASSERT_EQ(pTailles->vnTailleDecompressee(bloc.data(), nBloc), entree.size());
  Octets sortie(entree.size());
  proprietaire.Decrit(bloc.data(), nBloc, sortie.data(), sortie.size());
  EXPECT_EQ(proprietaire.nDecompresse(), entree.size());
  EXPECT_TRUE(sortie == entree);
}

}  // namespace
