#include "base/compress/compresseur.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/compress/donnees_test.h"

namespace {

// Compresses through the owner; answers the block.
Octets CompressePar(CCompresseur& proprietaire, const Octets& entree) {
  Octets bloc(proprietaire.pGetCompresseur()->vnTailleMaxCompressee(entree.size()));
  proprietaire.Decrit(entree.data(), entree.size(), bloc.data(), bloc.size());
  const uint32_t n = proprietaire.nCompresse();
  EXPECT_NE(n, kTailleInvalide);
  bloc.resize(n == kTailleInvalide ? 0 : n);
  return bloc;
}

uint32_t DecompressePar(CCompresseur& proprietaire, const Octets& bloc, Octets& sortie) {
  proprietaire.Decrit(bloc.data(), bloc.size(), sortie.data(), sortie.size());
  return proprietaire.nDecompresse();
}

struct CasType {
  uint8_t nDemande;
  uint8_t nEnregistre;
  uint8_t nTypeBloc;
};

TEST(Compresseur, LeTypeChoisitLeCompresseur) {
  const Octets entree = Texte(5000, 1);
  const std::vector<CasType> cas = {
      {0, 0, kTypeBlocLZW},
      {4, 4, kTypeBlocLZW},
      {2, 2, kTypeBlocCompresseAutre},
      {7, 4, kTypeBlocLZW},
      {5, 4, kTypeBlocLZW},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nDemande);
    CCompresseur proprietaire(c.nDemande);
    EXPECT_EQ(proprietaire.nGetType(), c.nEnregistre);
    const Octets bloc = CompressePar(proprietaire, entree);
    ASSERT_FALSE(bloc.empty());
    EXPECT_EQ(bloc[0], c.nTypeBloc);
    Octets sortie(entree.size());
    EXPECT_EQ(DecompressePar(proprietaire, bloc, sortie), entree.size());
    EXPECT_TRUE(sortie == entree);
  }
}

TEST(Compresseur, ChoixDuType) {
  CCompresseur proprietaire(kTypeBlocCompresseAutre);
  // 0, or the type already chosen, keeps the compressor.
  proprietaire.ChoisitType(kTypeBlocStocke);
  EXPECT_EQ(proprietaire.nGetType(), kTypeBlocCompresseAutre);
  const CCompresseurBase* pVieux = proprietaire.pGetCompresseur();
  proprietaire.ChoisitType(kTypeBlocCompresseAutre);
  EXPECT_EQ(proprietaire.pGetCompresseur(), pVieux);
  proprietaire.ChoisitType(9);
  EXPECT_EQ(proprietaire.nGetType(), kTypeBlocLZW);
  EXPECT_NE(proprietaire.pGetCompresseur(), pVieux);
  const Octets entree = Texte(3000, 2);
  EXPECT_EQ(CompressePar(proprietaire, entree)[0], kTypeBlocLZW);
  proprietaire.ChoisitType(kTypeBlocCompresseAutre);
  EXPECT_EQ(CompressePar(proprietaire, entree)[0], kTypeBlocCompresseAutre);
}

// A block is read by the compressor of its own type; the owner then writes
// with its own choice as before, whatever that choice was.
TEST(Compresseur, DecompressionSelonLeBloc) {
  const Octets entree = Texte(8000, 3);
  CCompresseur vieux(kTypeBlocCompresseAutre);
  CCompresseur lzw(kTypeBlocLZW);
  const Octets blocVieux = CompressePar(vieux, entree);
  const Octets blocLZW = CompressePar(lzw, entree);
  ASSERT_EQ(blocVieux[0], kTypeBlocCompresseAutre);
  ASSERT_EQ(blocLZW[0], kTypeBlocLZW);

  for (const uint8_t nType : {kTypeBlocStocke, kTypeBlocLZW, kTypeBlocCompresseAutre}) {
    SCOPED_TRACE(nType);
    CCompresseur proprietaire(nType);
    const uint8_t nTypeEcrit = CompressePar(proprietaire, entree)[0];
    for (const Octets* pBloc : {&blocVieux, &blocLZW}) {
      Octets sortie(entree.size());
      EXPECT_EQ(DecompressePar(proprietaire, *pBloc, sortie), entree.size());
      EXPECT_TRUE(sortie == entree);
      EXPECT_EQ(proprietaire.nGetType(), nType);
      EXPECT_EQ(CompressePar(proprietaire, entree)[0], nTypeEcrit);
    }
  }
}

// The framework's owner knows only the LZW compressor: an old block is a
// block of an unknown type to it.
TEST(Compresseur, ProprietaireDuCadre) {
  const Octets entree = Texte(8000, 4);
  CCompresseur vieux(kTypeBlocCompresseAutre);
  const Octets blocVieux = CompressePar(vieux, entree);
  CCompresseur cadre(true);
  EXPECT_EQ(cadre.nGetType(), kTypeBlocLZW);
  Octets sortie(entree.size());
  EXPECT_EQ(DecompressePar(cadre, blocVieux, sortie), 0u);
  const Octets bloc = CompressePar(cadre, entree);
  EXPECT_EQ(bloc[0], kTypeBlocLZW);
  EXPECT_EQ(DecompressePar(cadre, bloc, sortie), entree.size());
  EXPECT_EQ(CCompresseur(false).nGetType(), kTypeBlocStocke);
}

}  // namespace
