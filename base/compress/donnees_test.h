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
