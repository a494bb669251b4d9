// A language value as the XML component's functions receive it: a wide
// text, 8-bit text or a byte buffer.
#pragma once

#include <cstddef>
#include <cstdint>

struct stVALEURXML {
  enum class EGenre { Aucune, TexteLarge, Texte8, Octets };
  EGenre eGenre = EGenre::Aucune;
  const void* pDonnees = nullptr;
  size_t nTaille = 0;  // bytes (characters for a wide text)
};
