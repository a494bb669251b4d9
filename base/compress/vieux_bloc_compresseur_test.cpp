#include "base/compress/vieux_bloc_compresseur.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "base/compress/donnees_test.h"

namespace {

Octets Compresse(const Octets& entree) { return CompresseAvec<CVieuxBlocCompresseur>(entree); }

uint32_t Decompresse(const Octets& bloc, uint64_t nCapacite, Octets* pSortie = nullptr) {
  return DecompresseAvec<CVieuxBlocCompresseur>(bloc, nCapacite, pSortie);
}

using Codes = std::vector<std::pair<uint32_t, uint32_t>>;

// Packs codes of the given widths most significant bit first after a
// type 2 header announcing nAnnonce bytes.
Octets BlocVieux(const Codes& codes, uint32_t nAnnonce) {
  Octets payload;
  uint64_t nAcc = 0;
  uint32_t nBits = 0;
  for (const auto& [nCode, nLargeur] : codes) {
    nAcc = (nAcc << nLargeur) | nCode;
    nBits += nLargeur;
    for (; nBits >= 8; nBits -= 8) payload.push_back(static_cast<uint8_t>(nAcc >> (nBits - 8)));
  }
  if (nBits != 0) payload.push_back(static_cast<uint8_t>(nAcc << (8 - nBits)));
  return BlocAutourDe(kTypeBlocCompresseAutre, payload, nAnnonce);
}

// What a code stream shows of the coder's choices, read the way a decoder
// reads it (it makes one entry per code after the first of a segment).
struct Analyse {
  bool bLisible = false;
  uint32_t nCodeMax = 0;
  uint32_t nLargeurMax = 9;
  int nEffacements = 0;
  // The decoder's next entry when a clear came: 4094 for a full dictionary.
  std::vector<uint32_t> prochainsAuxEffacements;
  // The decoder's next entry and the width when a widening came.
  std::vector<std::pair<uint32_t, uint32_t>> elargissements;
  bool bCode256Echappe = false;
  bool bDebutsLitteraux = true;
};

Analyse AnalyseFlux(const Octets& bloc) {
  Analyse a;
  const uint8_t* p = bloc.data() + kTailleEnteteLZW;
  const uint8_t* const pFin = bloc.data() + bloc.size();
  uint64_t nAcc = 0;
  uint32_t nBits = 0;
  auto bLit = [&](uint32_t nLargeur, uint32_t& nCode) {
    for (; nBits < nLargeur; nBits += 8) {
      if (p == pFin) return false;
      nAcc = (nAcc << 8) | *p++;
    }
    nBits -= nLargeur;
    nCode = static_cast<uint32_t>(nAcc >> nBits) & ((1u << nLargeur) - 1);
    return true;
  };
  uint32_t nLargeur = 9, nProchain = 256, nCode = 0, nControle = 0;
  bool bDebut = true;
  while (bLit(nLargeur, nCode)) {
    if (bDebut) {
      a.bDebutsLitteraux = a.bDebutsLitteraux && nCode < 256 && nLargeur == 9;
      bDebut = false;
      continue;
    }
    if (nCode == 256) {
      if (!bLit(nLargeur, nControle)) return a;
      if (nControle == 3) {
        a.bLisible = true;
        return a;
      }
      if (nControle == 1) {
        ++a.nEffacements;
        a.prochainsAuxEffacements.push_back(nProchain);
        nLargeur = 9;
        nProchain = 256;
        bDebut = true;
        continue;
      }
      if (nControle == 2) {
        a.elargissements.push_back({nProchain, nLargeur});
        a.nLargeurMax = std::max(a.nLargeurMax, ++nLargeur);
        continue;
      }
      a.bCode256Echappe = true;
    }
    a.nCodeMax = std::max(a.nCodeMax, nCode);
    ++nProchain;
  }
  return a;
}

TEST(VieuxBlocCompresseur, AllerRetour) {
  VerifieAllerRetour<CVieuxBlocCompresseur>({
      {"vide", {}, kTypeBlocStocke},
      {"un octet", {42}, kTypeBlocStocke},
      {"26 octets répétés", Octets(26, 'x'), kTypeBlocStocke},
      {"40 octets répétés", Octets(40, 'x'), kTypeBlocCompresseAutre},
      {"zéros 1 Mo", Octets(1 << 20, 0), kTypeBlocCompresseAutre},
      {"aléatoire 1000", Aleatoire(1000, 1), kTypeBlocStocke},
      {"aléatoire 300000", Aleatoire(300000, 2), kTypeBlocStocke},
      {"tous les octets", TousLesOctets(), kTypeBlocCompresseAutre},
      // Around the widenings (entries 512, 1024, 2048) and past the first
      // clears of a full dictionary.
      {"texte 700", Texte(700, 3), kTypeBlocCompresseAutre},
      {"texte 3000", Texte(3000, 4), kTypeBlocCompresseAutre},
      {"texte 12000", Texte(12000, 5), kTypeBlocCompresseAutre},
      {"texte 262139", Texte(262139, 6), kTypeBlocCompresseAutre},
      {"texte 4 Mo", Texte(4 << 20, 7), kTypeBlocCompresseAutre},
  });
}

TEST(VieuxBlocCompresseur, UnObjetPourPlusieursBlocs) {
  CVieuxBlocCompresseur compresseur;
  for (uint32_t nGraine = 1; nGraine <= 3; ++nGraine) {
    const Octets entree = Texte(20000 * nGraine, nGraine);
    Octets bloc(compresseur.vnTailleMaxCompressee(entree.size()));
    const uint32_t n =
        CCompresseurBase::nCompresseBloc(compresseur, entree.data(), entree.size(), bloc.data(), bloc.size());
    bloc.resize(n);
    EXPECT_TRUE(bloc == Compresse(entree));
    Octets sortie(entree.size());
    EXPECT_EQ(CCompresseurBase::nDecompresseBloc(compresseur, bloc.data(), bloc.size(), sortie.data(), sortie.size()),
              entree.size());
    EXPECT_TRUE(sortie == entree);
  }
}

// The exact bytes of a block: they reach files and peers.
TEST(VieuxBlocCompresseur, FormatDuFlux) {
  // 40 equal bytes: a, aa (code 256, escaped), aaa ... aaaaaaaa, then aaaa,
  // all 9 bits wide, and the end code.
  const Octets attendu = {2, 14, 0, 0, 0, 40, 0, 0, 0, 0, 0, 0x30, 0xC0, 0x00, 0x10, 0x18,
                          0x14, 0x0E, 0x09, 0x05, 0x83, 0x40, 0xA0, 0x00, 0x30};
  EXPECT_TRUE(Compresse(Octets(40, 'a')) == attendu);
  Octets sortie;
  EXPECT_EQ(Decompresse(attendu, 40, &sortie), 40u);
  EXPECT_TRUE(sortie == Octets(40, 'a'));

  // 0..255 twice: the first pass makes entries 256..511; the one that makes
  // the next code 512 is followed by the widening, still in 9 bits, and the
  // second pass is made of the pairs in 10 bits, the first one escaped.
  Octets entree;
  for (int k = 0; k < 512; ++k) entree.push_back(static_cast<uint8_t>(k));
  Codes codes;
  for (uint32_t k = 0; k < 256; ++k) codes.push_back({k, 9});
  codes.insert(codes.end(), {{256, 9}, {2, 9}, {256, 10}, {0, 10}});
  for (uint32_t m = 1; m < 128; ++m) codes.push_back({256 + 2 * m, 10});
  codes.insert(codes.end(), {{256, 10}, {3, 10}});
  EXPECT_TRUE(Compresse(entree) == BlocVieux(codes, 512));
}

TEST(VieuxBlocCompresseur, DictionnairePleinEtEffacements) {
  const Octets entree = Texte(1 << 20, 8);
  const Octets bloc = Compresse(entree);
  ASSERT_EQ(bloc[0], kTypeBlocCompresseAutre);
  const Analyse a = AnalyseFlux(bloc);
  ASSERT_TRUE(a.bLisible);
  EXPECT_GE(a.nEffacements, 2);
  EXPECT_TRUE(a.bDebutsLitteraux);
  EXPECT_LE(a.nCodeMax, 4093u);
  EXPECT_EQ(a.nLargeurMax, 12u);
  // A full dictionary (the entry that makes the next code 4095) is cleared
  // at once; the decoder has then made entries up to 4093.
  EXPECT_NE(std::find(a.prochainsAuxEffacements.begin(), a.prochainsAuxEffacements.end(), 4094u),
            a.prochainsAuxEffacements.end());
  for (const uint32_t n : a.prochainsAuxEffacements) EXPECT_LE(n, 4094u);
  // Each widening comes when the coder's next code reaches 2^width, one
  // entry ahead of the decoder.
  for (const auto& [nProchain, nLargeur] : a.elargissements) EXPECT_EQ(nProchain + 1, 1u << nLargeur);
}

TEST(VieuxBlocCompresseur, SortieTropPetitePourCompresser) { VerifieSortieTropPetite<CVieuxBlocCompresseur>(); }

TEST(VieuxBlocCompresseur, BlocTronqueOuCorrompu) {
  VerifieBlocTronqueOuCorrompu<CVieuxBlocCompresseur>(Texte(200000, 9), kTypeBlocCompresseAutre, 10);
}

TEST(VieuxBlocCompresseur, FluxForges) {
  const uint32_t a = 'a', b = 'b';
  // Entries made one per code up to the last one a decoder may make.
  Codes plein = {{a, 9}};
  for (int i = 0; i < 3838; ++i) plein.push_back({a, 9});
  Codes tropPlein = plein;
  tropPlein.push_back({a, 9});
  plein.insert(plein.end(), {{256, 9}, {3, 9}});
  tropPlein.insert(tropPlein.end(), {{256, 9}, {3, 9}});
  Octets plusLong = BlocVieux({{a, 9}, {256, 9}, {3, 9}}, 1);
  plusLong.push_back(0xFF);
  plusLong[1] += 1;
  const std::vector<CasFluxForge> cas = {
      {"littéral puis fin", BlocVieux({{a, 9}, {256, 9}, {3, 9}}, 1), 1, 1},
      {"octets après la fin ignorés", plusLong, 1, 1},
      {"fin avant la taille annoncée", BlocVieux({{a, 9}, {256, 9}, {3, 9}}, 2), 2, kTailleInvalide},
      {"sans code de fin", BlocVieux({{a, 9}, {b, 9}}, 2), 2, kTailleInvalide},
      {"échappement sans valeur", BlocVieux({{a, 9}, {b, 9}, {256, 9}}, 2), 2, kTailleInvalide},
      {"premier code échappement", BlocVieux({{256, 9}, {3, 9}}, 0), 0, kTailleInvalide},
      {"premier code d'entrée", BlocVieux({{300, 9}, {256, 9}, {3, 9}}, 2), 2, kTailleInvalide},
      {"entrée pas encore faite", BlocVieux({{a, 9}, {257, 9}, {256, 9}, {3, 9}}, 3), 3, kTailleInvalide},
      {"entrée en cours de définition", BlocVieux({{a, 9}, {256, 9}, {0, 9}, {256, 9}, {3, 9}}, 3), 3, 3},
      {"chaîne plus longue que le reste annoncé", BlocVieux({{a, 9}, {256, 9}, {0, 9}, {256, 9}, {3, 9}}, 2), 4,
       kTailleInvalide},
      {"élargissement", BlocVieux({{a, 9}, {256, 9}, {2, 9}, {b, 10}, {256, 10}, {3, 10}}, 2), 2, 2},
      {"élargissement au-delà de 12 bits",
       BlocVieux({{a, 9}, {256, 9}, {2, 9}, {256, 10}, {2, 10}, {256, 11}, {2, 11}, {256, 12}, {2, 12}}, 1), 1,
       kTailleInvalide},
      {"effacement puis littéral", BlocVieux({{a, 9}, {256, 9}, {1, 9}, {b, 9}, {256, 9}, {3, 9}}, 2), 2, 2},
      {"effacement puis entrée", BlocVieux({{a, 9}, {256, 9}, {1, 9}, {256, 9}, {3, 9}}, 1), 1, kTailleInvalide},
      {"valeur de contrôle inconnue sautée", BlocVieux({{a, 9}, {256, 9}, {7, 9}, {3, 9}}, 1), 1, 1},
      {"dictionnaire plein", BlocVieux(plein, 3839), 3839, 3839},
      {"entrée au-delà du dictionnaire", BlocVieux(tropPlein, 3840), 3840, kTailleInvalide},
      {"annonce plus grande que la sortie", BlocVieux({{a, 9}, {256, 9}, {3, 9}}, 1), 0, kTailleInvalide},
      {"annonce énorme", BlocVieux({{a, 9}, {256, 9}, {3, 9}}, 0xFFFFFFF0), 16, kTailleInvalide},
      {"en-tête seul", Octets{2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0, kTailleInvalide},
      {"payload plus long que le bloc", Octets{2, 9, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0x30}, 1, kTailleInvalide},
      {"type inconnu", Octets{7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0, 0},
      {"type 4", Octets{4, 1, 0, 0, 0, 5, 0, 0, 0, 0, 0, 9}, 5, 0},
      {"stocké", Octets{0, 3, 0, 0, 0, 'x', 'y', 'z'}, 3, 3},
      {"stocké, sortie trop petite", Octets{0, 3, 0, 0, 0, 'x', 'y', 'z'}, 2, 0},
      {"stocké tronqué", Octets{0, 4, 0, 0, 0, 'x', 'y', 'z'}, 4, kTailleInvalide},
      {"vide", Octets{}, 0, kTailleInvalide},
  };
  for (const auto& c : cas) {
    EXPECT_EQ(Decompresse(c.bloc, c.nCapacite), c.nAttendu) << c.pszNom;
  }
}

}  // namespace
