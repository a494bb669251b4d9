// A password as the table manager hands it over and keeps it: the text,
// masked in memory by the context's masked-text writer, and the flag that
// says a password was given at all (flag clear: no password; an empty text
// with the flag set is a given, empty password).
//
// Every holder owns its own masked buffer (copies mask again, they never
// share), so that when a holder lets a password go (replaced, cleared or at
// its destruction) its bytes are zeroed before the buffer is released.
#pragma once

#include <cstdint>

#include "base/string/xystring.h"

class CMotDePasseMasque {
 public:
  CMotDePasseMasque() = default;
  CMotDePasseMasque(const wchar_t* pszClair, bool bDonne) { Affecte(pszClair, bDonne); }
  CMotDePasseMasque(const CMotDePasseMasque& cl) { Copie(cl); }
  CMotDePasseMasque& operator=(const CMotDePasseMasque& cl) {
    if (this != &cl) Copie(cl);
    return *this;
  }
  ~CMotDePasseMasque() { Efface(); }

  // Masks the clear text (null: empty) and sets the flag.
  void Affecte(const wchar_t* pszClair, bool bDonne);
  void Copie(const CMotDePasseMasque& clAutre);
  // Zeroes the masked bytes, releases them and clears the flag.
  void Efface();

  bool bDonne() const { return m_bDonne; }
  bool bVide() const { return m_sMasque.nLongueur() == 0; }
  const CXYString<wchar_t>& sGetMasque() const { return m_sMasque; }
  // A clear copy into a buffer of its own, marked sensitive; the caller
  // wipes it with vEffaceChaineClaire as soon as it is done.
  void CopieClaire(CXYString<wchar_t>& sClair) const;

 private:
  CXYString<wchar_t> m_sMasque;
  bool m_bDonne = false;
};

// For the tests: called with the bytes of every masked password just
// zeroed, before their buffer is released.
using PFNOBSERVATEUREFFACEMENT = void (*)(const wchar_t* pTexte, int32_t nCaracteres);
void SetObservateurEffacement(PFNOBSERVATEUREFFACEMENT pfn);
