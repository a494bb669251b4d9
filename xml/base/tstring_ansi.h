// The plain 8-bit string of the XML component: one pointer to a malloc'ed,
// NUL-terminated text, null for the empty string (operations that would
// leave an empty text free it). Lengths and positions are byte counts. A
// value held inside other objects; no allocation failure is reported.
#pragma once

#include <cstdarg>
#include <cstdint>

class CTStringAnsi {
 public:
  CTStringAnsi() = default;
  explicit CTStringAnsi(const char* psz) { Copie(psz); }
  // The wide text converted to code page 1252.
  explicit CTStringAnsi(const wchar_t* psz) { CopieDepuisW(psz, -1, 1252); }
  CTStringAnsi(const CTStringAnsi& s) { Copie(s.m_psz); }
  CTStringAnsi& operator=(const CTStringAnsi& s) {
    if (&s != this) Copie(s.m_psz);
    return *this;
  }
  CTStringAnsi& operator=(const char* psz) {
    Copie(psz);
    return *this;
  }
  ~CTStringAnsi() { Vide(); }

  void Vide();
  void Copie(const char* psz);
  void CopieN(const char* psz, int32_t n);
  void CopieDepuisW(const wchar_t* psz, int32_t nLongueur, int32_t nPageCode);
  // The buffer resized to n + 1 bytes, content kept.
  char* pszAlloue(int32_t n);

  const char* pszGet() const { return m_psz != nullptr ? m_psz : ""; }
  int32_t nGetLongueur() const;
  bool bEstVide() const { return m_psz == nullptr || *m_psz == 0; }
  uint8_t nGetCaractere(int32_t nPosition) const;

  void Tronque(int32_t n);
  void FixeLongueur(int32_t n, char c);
  void Ajoute(const char* psz);
  void AjouteCaractere(char c);
  void Insere(const char* psz, int32_t nLongueur, int32_t nPosition);
  void RemplaceCaractere(char cAncien, char cNouveau, int32_t nDebut);
  void RemplaceTout(const char* pszMotif, const char* pszRemplacement);
  void Majuscules();
  void Minuscules();

  CTStringAnsi Gauche(int32_t n) const;
  CTStringAnsi Milieu(int32_t nPosition, int32_t n) const;
  CTStringAnsi Fin(int32_t nPosition) const;
  CTStringAnsi PrefixeDe(const char* pszCaracteres) const;

  int32_t nChercheCaractere(char c, int32_t nDebut = 0) const;
  int32_t nChercheDernierCaractere(char c) const;
  int32_t nChercheTexte(const char* pszMotif, int32_t nDebut = 0) const;
  int32_t nChercheDernierTexte(const char* pszMotif) const;
  int32_t nChercheUnDe(const char* pszCaracteres) const;

  bool bEgal(const char* psz) const;
  bool bEgalSansCasse(const char* psz) const;
  bool bCommencePar(const char* psz) const;
  bool bCommenceParSansCasse(const char* psz) const;

  int32_t nFormate(const char* pszFormat, ...) __attribute__((format(printf, 2, 3)));
  int32_t nFormateV(const char* pszFormat, va_list args);

 private:
  char* m_psz = nullptr;
};
