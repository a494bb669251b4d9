// The sources from which documents get their content: a language value that
// is the content itself, the path of a file, or an http/https address.
// CContenuInitialise resolves the source's kind and delivers the content as
// a language value of bytes (or of the text itself).
//
// Addresses are fetched through the communication component's HTTP object
// reached through the virtual machine; without it the read fails with
// error 40023. Project elements are not searched: a file source is read
// from the disk. An object serves one caller on one thread.
#pragma once

#include <cstdint>
#include <string>

#include "base/error/xerror.h"

class CAny;

// Kinds of sources.
inline constexpr int32_t kSourceAuto = 0;
inline constexpr int32_t kSourceValeur = 1;
inline constexpr int32_t kSourceFichier = 2;
inline constexpr int32_t kSourceURL = 3;

// Texts of 260 characters or more are always content.
inline constexpr size_t kLongueurCheminMax = 260;

class CContenuInitialise {
 public:
  CContenuInitialise();

  // Reads the source into the output value (wide text, 8-bit text or
  // bytes, as the kind and the source give); false with the error object
  // set.
  bool bLitContenuSansProjet(const CAny& clSource, int32_t nGenre, CAny& clSortie);
  // The kind of a source (0 detected); -1 with error 40022 for an invalid
  // kind.
  int32_t nGetTypeSource(const CAny& clSource, int32_t nGenre);
  // The source text when the kind is a file (or an address for the name).
  std::wstring sGetNomSource(const CAny& clSource, int32_t nGenre);
  CXError& Erreur() { return m_clErreur; }

 private:
  bool bLitFichierDisque(const std::wstring& sChemin, CAny& clSortie);

  CXError m_clErreur;
};

// The text of a source: a wide text as it stands, a binary value read as
// 32-bit characters, any other value converted to text.
std::wstring sTexteSource(const CAny& clSource);
