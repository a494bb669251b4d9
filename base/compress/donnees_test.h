// Inputs and block helpers shared by the compressor tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "base/compress/compresseur_base.h"

using Octets = std::vector<uint8_t>;

inline Octets Aleatoire(size_t n, uint32_t nGraine) {
  std::mt19937 gen(nGraine);
  Octets o(n);
  for (auto& b : o) b = static_cast<uint8_t>(gen());
  return o;
}

// Text-like data: words drawn from a large vocabulary, so that the
// dictionary fills up and is restarted several times.
inline Octets Texte(size_t n, uint32_t nGraine) {
  std::mt19937 gen(nGraine);
  std::vector<std::string> mots;
  for (int i = 0; i < 20000; ++i) {
    std::string mot;
    const int nLongueur = 2 + static_cast<int>(gen() % 9);
    for (int k = 0; k < nLongueur; ++k) mot += static_cast<char>('a' + gen() % 26);
    mots.push_back(mot);
  }
  std::geometric_distribution<size_t> rang(0.0005);
  Octets o;
  while (o.size() < n) {
    const std::string& mot = mots[rang(gen) % mots.size()];
    o.insert(o.end(), mot.begin(), mot.end());
    o.push_back(gen() % 16 == 0 ? '\n' : ' ');
  }
  o.resize(n);
  return o;
}

template <class TCompresseur>
Octets CompresseAvec(const Octets& entree) {
  TCompresseur compresseur;
  Octets bloc(compresseur.vnTailleMaxCompressee(entree.size()));
  const uint32_t n =
      CCompresseurBase::nCompresseBloc(compresseur, entree.data(), entree.size(), bloc.data(), bloc.size());
  EXPECT_NE(n, kTailleInvalide);
  bloc.resize(n == kTailleInvalide ? 0 : n);
  return bloc;
}

// Decompresses into an exactly sized heap buffer of nCapacite bytes; the
// block itself lies in an exactly sized copy so that any read past it shows.
template <class TCompresseur>
uint32_t DecompresseAvec(const Octets& bloc, uint64_t nCapacite, Octets* pSortie = nullptr) {
  TCompresseur compresseur;
  const std::unique_ptr<uint8_t[]> pBloc(new uint8_t[bloc.size() + 1]);
  if (!bloc.empty()) std::memcpy(pBloc.get(), bloc.data(), bloc.size());
  Octets sortie(nCapacite);
  const uint32_t n =
      CCompresseurBase::nDecompresseBloc(compresseur, pBloc.get(), bloc.size(), sortie.data(), nCapacite);
  if (pSortie != nullptr) *pSortie = std::move(sortie);
  return n;
}

// A block of type nType (2 or 4) around a payload, announcing nAnnonce bytes.
inline Octets BlocAutourDe(uint8_t nType, const Octets& payload, uint32_t nAnnonce) {
  Octets bloc(kTailleEnteteLZW + payload.size());
  bloc[0] = nType;
  const auto nPayload = static_cast<uint32_t>(payload.size());
  std::memcpy(&bloc[1], &nPayload, 4);
  std::memcpy(&bloc[5], &nAnnonce, 4);
  std::memcpy(bloc.data() + kTailleEnteteLZW, payload.data(), payload.size());
  return bloc;
}

// Without room for the code stream the block is stored; without room for
// that either, nothing is written.
template <class TCompresseur>
void VerifieSortieTropPetite() {
  const Octets entree(100, 'z');
  TCompresseur compresseur;
  Octets bloc(entree.size() + 6);
  EXPECT_EQ(CCompresseurBase::nCompresseBloc(compresseur, entree.data(), entree.size(), bloc.data(), bloc.size()),
            entree.size() + kTailleEnteteStocke);
  EXPECT_EQ(bloc[0], kTypeBlocStocke);
  EXPECT_EQ(CCompresseurBase::nCompresseBloc(compresseur, entree.data(), entree.size(), bloc.data(), 104),
            kTailleInvalide);
}

// A coded block of type nType cut anywhere, shortened with a size field
// that agrees, or with a damaged byte decodes to a failure or to the whole
// data, never to anything else; less output than announced is a failure.
template <class TCompresseur>
void VerifieBlocTronqueOuCorrompu(const Octets& entree, uint8_t nType, uint32_t nGraine) {
  const Octets bloc = CompresseAvec<TCompresseur>(entree);
  ASSERT_EQ(bloc[0], nType);
  for (size_t nCoupe = 0; nCoupe < bloc.size(); nCoupe += 1 + nCoupe / 8) {
    const Octets tronque(bloc.begin(), bloc.begin() + nCoupe);
    EXPECT_EQ(DecompresseAvec<TCompresseur>(tronque, entree.size()), kTailleInvalide) << nCoupe;
  }
  Octets court(bloc.begin(), bloc.begin() + bloc.size() / 2);
  const auto nPayload = static_cast<uint32_t>(court.size() - kTailleEnteteLZW);
  std::memcpy(&court[1], &nPayload, 4);
  EXPECT_EQ(DecompresseAvec<TCompresseur>(court, entree.size()), kTailleInvalide);

  std::mt19937 gen(nGraine);
  for (int i = 0; i < 200; ++i) {
    Octets abime = bloc;
    abime[kTailleEnteteLZW + gen() % (abime.size() - kTailleEnteteLZW)] ^= static_cast<uint8_t>(1 + gen() % 255);
    const uint32_t n = DecompresseAvec<TCompresseur>(abime, entree.size());
    EXPECT_TRUE(n == kTailleInvalide || n == entree.size()) << n;
  }
  EXPECT_EQ(DecompresseAvec<TCompresseur>(bloc, entree.size() - 1), kTailleInvalide);
}

// A forged block, the output room given to it and the expected answer.
struct CasFluxForge {
  const char* pszNom;
  Octets bloc;
  uint64_t nCapacite;
  uint32_t nAttendu;
};

struct CasAllerRetour {
  const char* pszNom;
  Octets entree;
  uint8_t nTypeAttendu;
};

// 4096 bytes in which every byte value appears, in short runs.
inline Octets TousLesOctets() {
  Octets o;
  for (int i = 0; i < 4096; ++i) o.push_back(static_cast<uint8_t>(i * 7 / 3));
  return o;
}

// Each input compresses into a block of the expected type (a coded one
// smaller than its stored block), measured by its header, that decompresses
// back to the input.
template <class TCompresseur>
void VerifieAllerRetour(const std::vector<CasAllerRetour>& cas) {
  for (const auto& c : cas) {
    SCOPED_TRACE(c.pszNom);
    const Octets bloc = CompresseAvec<TCompresseur>(c.entree);
    ASSERT_FALSE(bloc.empty());
    EXPECT_EQ(bloc[0], c.nTypeAttendu);
    if (c.nTypeAttendu == kTypeBlocStocke) {
      EXPECT_EQ(bloc.size(), c.entree.size() + kTailleEnteteStocke);
    } else {
      EXPECT_LT(bloc.size(), c.entree.size() + kTailleEnteteStocke);
    }
    TCompresseur compresseur;
    EXPECT_EQ(compresseur.vnTailleBloc(bloc.data(), bloc.size()), bloc.size());
    EXPECT_EQ(compresseur.vnTailleDecompressee(bloc.data(), bloc.size()), c.entree.size());
    Octets sortie;
    EXPECT_EQ(DecompresseAvec<TCompresseur>(bloc, c.entree.size(), &sortie), c.entree.size());
    EXPECT_TRUE(sortie == c.entree);
  }
}
