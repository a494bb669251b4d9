// A text kept either as 8-bit or as wide characters: the engine's snapshots
// hold the texts their callers hand in this way.
//
// The holder is a plain record: nothing frees its text on destruction, its
// owner calls Libere. It owns its text, except after ReprendSansCopie, which
// makes it a second view of another holder's text; only one of the two may
// then free it.
#pragma once

#include <cstdint>

template <class T>
class CXYString;

struct STChaineAOuW {
  static constexpr uint8_t kLarge = 0x01;   // the text is wide (32-bit characters)
  static constexpr uint8_t kOption = 0x02;  // an option of 8-bit texts, carried along by copies

  uint8_t nDrapeaux = 0;
  void* pTexte = nullptr;  // NUL-terminated, from pAlloueOuException, or null

  STChaineAOuW() = default;
  // A copy of the other's text, as Copie makes it.
  STChaineAOuW(const STChaineAOuW& stAutre);
  // Copie; assigning a holder to itself keeps its text.
  STChaineAOuW& operator=(const STChaineAOuW& stAutre);

  // Replace the text by a copy of psz (no text when null) and set the width.
  void SetChaineW(const wchar_t* psz);
  void SetChaineA(const char* psz);
  // Replaces the text by a copy of the other's, with the other's width; the
  // option bit follows the other's for an 8-bit text and is cleared for a
  // wide one. Answers the option bit.
  bool Copie(const STChaineAOuW& stAutre);
  // Frees the text; the holder is 8-bit and empty afterwards.
  void Libere();
  // Designates the other's text without copying it (the current text is not
  // freed: it may itself be a view).
  void ReprendSansCopie(const STChaineAOuW& stAutre);

  bool bEstLarge() const { return (nDrapeaux & kLarge) != 0; }
  // The text as a wide string (an 8-bit text is Windows-1252); an empty
  // string when there is none. Throws std::bad_alloc when the string's
  // storage cannot be had.
  void GetChaineW(CXYString<wchar_t>& sSortie) const;
  // No text, or a text whose first character is NUL.
  bool bEstVide() const;
  // No text, or a text of tabs and spaces only.
  bool bEstBlanc() const;
};
