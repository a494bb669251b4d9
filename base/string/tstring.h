// A plain wide string owning one malloc block (text and terminator); null is
// the empty string, and every operation that leaves no character frees the
// block (Tronque excepted). Lengths and positions are character counts. Not
// shared: one thread at a time. Allocation failures leave the text as it was.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>

class CTString {
 public:
  CTString() = default;
  CTString(const wchar_t* psz);  // NOLINT: converts like the texts it stands for
  CTString(const wchar_t* psz, int32_t n);
  // The 8-bit text converted from code page 1252.
  explicit CTString(const char* psz) { CopieDepuisA(psz, -1, 1252); }
  CTString(const CTString& s);
  CTString(CTString&& s) noexcept : m_psz(s.m_psz) { s.m_psz = nullptr; }
  // The three texts one after the other.
  CTString(const wchar_t* psz1, const wchar_t* psz2, const wchar_t* psz3);
  ~CTString();

  CTString& operator=(const wchar_t* psz);
  CTString& operator=(const CTString& s);
  CTString& operator=(CTString&& s) noexcept;
  CTString& operator=(wchar_t c);
  CTString& operator+=(const wchar_t* psz);
  CTString& operator+=(wchar_t c);
  CTString& operator+=(const CTString& s) { return *this += s.m_psz; }

  void Copie(const wchar_t* psz);
  void CopieConcatene(const wchar_t* psz1, const wchar_t* psz2, const wchar_t* psz3 = nullptr,
                      const wchar_t* psz4 = nullptr);
  void CopieN(const wchar_t* psz, int32_t n);
  // 8-bit text of n bytes (-1: NUL-terminated) in a code page.
  void CopieDepuisA(const char* pOctets, int32_t n, int32_t nPageCode);
  void Vide();

  const wchar_t* pszGet() const { return m_psz != nullptr ? m_psz : L""; }
  int32_t nLongueur() const;
  wchar_t cGetCaractere(int32_t n) const { return m_psz != nullptr ? m_psz[n] : 0; }
  // Room for n characters and the terminator, content kept; null on failure.
  wchar_t* pszAlloue(int32_t n);

  void Ajoute(const wchar_t* psz) { AjouteN(psz, -1); }
  void AjouteN(const wchar_t* psz, int32_t n);
  void AjouteCaractere(wchar_t c);
  void Insere(const wchar_t* psz, int32_t n, int32_t nPosition);
  void Supprime(int32_t nPosition, int32_t n);
  void Tronque(int32_t n);
  void SupprimeEspacesFin();
  void ElagueCaractere(wchar_t c);
  void FixeLongueur(int32_t n, wchar_t cRemplissage);
  CTString Gauche(int32_t n) const;
  CTString Droite(int32_t n) const;
  // From nDebut to the end, or n characters from nDebut (cut at the end);
  // empty when nDebut is beyond the text.
  CTString Milieu(int32_t nDebut) const;
  CTString Milieu(int32_t nDebut, int32_t n) const;
  // Leading and trailing white space removed in place (the block is kept).
  void SupprimeEspaces();
  // Case folded in place through the locale service.
  void ConvertitSansCasse();

  int32_t nChercheCaractere(wchar_t c, int32_t nDebut = 0) const;
  // The last occurrence; -1 when absent or empty.
  int32_t nChercheDernierCaractere(wchar_t c) const;
  int32_t nChercheTexte(const wchar_t* psz, int32_t nDebut = 0) const;
  int32_t nChercheTexteSansCasse(const wchar_t* psz, int32_t nDebut = 0) const;
  void Remplace(const wchar_t* pszMotif, const wchar_t* pszRemplacement, bool bSansCasse, int32_t nDebut = 0);
  void RemplaceAvecCasse(const wchar_t* pszMotif, const wchar_t* pszRemplacement, int32_t nDebut = 0) {
    Remplace(pszMotif, pszRemplacement, false, nDebut);
  }
  void RemplaceCaractere(wchar_t cDe, wchar_t cVers, int32_t nDebut = 0);
  int32_t nCompteOccurrences(const wchar_t* psz) const;
  // The n-th part (from 0) between separators; false when there are fewer.
  bool bExtraitChaine(int32_t n, const wchar_t* pszSeparateur, CTString& sPartie) const;
  bool bExtraitChaine(int32_t n, wchar_t cSeparateur, CTString& sPartie) const;

  bool bEgal(const wchar_t* psz) const;
  bool bEgal(const CTString& s) const { return bEgal(s.pszGet()); }
  bool bEgalSansCasseNiAccent(const wchar_t* psz) const;
  bool bEgalSansCasseNiAccent(const CTString& s) const { return bEgalSansCasseNiAccent(s.pszGet()); }
  bool bCommencePar(const wchar_t* psz) const;
  bool bFinitPar(const wchar_t* psz) const;
  bool bFinitParSansCasseNiAccent(const wchar_t* psz) const;
  // The string's first characters (as many as the text has) equal the text,
  // case and accents ignored; an empty text is a prefix of every string.
  bool bCommenceParSansCasseNiAccent(const wchar_t* psz) const;

  // Wide printf formatting (see wide_format.h); answers the length, or -1.
  int32_t nFormate(const wchar_t* pszFormat, ...);
  int32_t nFormateV(const wchar_t* pszFormat, va_list args);
  void SetEntier(int32_t n);
  // Appends the formatted text (any length); nothing when it cannot be formatted.
  void AjouteFormate(const wchar_t* pszFormat, ...);

 private:
  // Replaces the block by n characters of psz (the source may lie inside it).
  void Affecte(const wchar_t* psz, size_t n);
  int32_t nCherche(const wchar_t* psz, int32_t nDebut, bool bSansCasse) const;

  wchar_t* m_psz = nullptr;
};
