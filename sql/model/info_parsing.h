// Source positions of the parsed SQL: where each token, node and statement
// stood in the request text. Lines are never advanced by the scanner (they
// stay 0); columns are character offsets from the start of the request,
// both ends inclusive.
#pragma once

#include <cstdint>
#include <string>

// The parser's location value, in the parser's order.
struct stLOCALISATION {
  int32_t nPremiereLigne;
  int32_t nPremiereColonne;
  int32_t nDerniereLigne;
  int32_t nDerniereColonne;
};

// Rectangle form handed to errors and exports.
struct stRECTPOSITION {
  int32_t nGauche;  // first column
  int32_t nHaut;    // first line
  int32_t nDroite;  // last column
  int32_t nBas;     // last line
};

// A position in storage order: lines first, then columns.
class CInfoParsing {
 public:
  void VideRect() { *this = CInfoParsing(); }
  void InitPosition(int32_t nPremiereLigne, int32_t nPremiereColonne, int32_t nDerniereLigne,
                    int32_t nDerniereColonne) {
    m_nPremiereLigne = nPremiereLigne;
    m_nDerniereLigne = nDerniereLigne;
    m_nPremiereColonne = nPremiereColonne;
    m_nDerniereColonne = nDerniereColonne;
  }
  void InitPosition(const stLOCALISATION& st) {
    InitPosition(st.nPremiereLigne, st.nPremiereColonne, st.nDerniereLigne, st.nDerniereColonne);
  }
  void CopieRect(const CInfoParsing& cl) { *this = cl; }
  void CopiePositionSiNonNulle(const CInfoParsing* pcl) {
    if (pcl != nullptr) *this = *pcl;
  }
  // The span from the start of the first to the end of the second.
  void FusionnePositions(const CInfoParsing& clDebut, const CInfoParsing& clFin) {
    m_nPremiereLigne = clDebut.m_nPremiereLigne;
    m_nPremiereColonne = clDebut.m_nPremiereColonne;
    m_nDerniereLigne = clFin.m_nDerniereLigne;
    m_nDerniereColonne = clFin.m_nDerniereColonne;
  }
  void InitColonnes(int32_t nPremiere, int32_t nDerniere) { InitLigne(nPremiere, nDerniere, 0); }
  void InitLigne(int32_t nPremiere, int32_t nDerniere, int32_t nLigne) {
    m_nPremiereLigne = m_nDerniereLigne = nLigne;
    m_nPremiereColonne = nPremiere;
    m_nDerniereColonne = nDerniere;
  }
  stRECTPOSITION PositionVersRect() const {
    return {m_nPremiereColonne, m_nPremiereLigne, m_nDerniereColonne, m_nDerniereLigne};
  }

  int32_t nGetPremiereLigne() const { return m_nPremiereLigne; }
  int32_t nGetDerniereLigne() const { return m_nDerniereLigne; }
  int32_t nGetPremiereColonne() const { return m_nPremiereColonne; }
  int32_t nGetDerniereColonne() const { return m_nDerniereColonne; }
  // The two position words of the error collection.
  uint64_t nMot1() const;
  uint64_t nMot2() const;
  bool bVide() const {
    return m_nPremiereLigne == 0 && m_nDerniereLigne == 0 && m_nPremiereColonne == 0 && m_nDerniereColonne == 0;
  }
  bool operator==(const CInfoParsing&) const = default;

 private:
  int32_t m_nPremiereLigne = 0;
  int32_t m_nDerniereLigne = 0;
  int32_t m_nPremiereColonne = 0;
  int32_t m_nDerniereColonne = 0;
};

// A text with its position: the parser's current token.
class CTextePositionne {
 public:
  void Vide() {
    m_clPosition.VideRect();
    m_sTexte.clear();
  }
  // Characters first to last (inclusive) of the buffer, at those columns.
  void InitDepuisTexte(const wchar_t* pszTampon, int32_t nPremier, int32_t nDernier);
  void Copie(const CTextePositionne& cl) { *this = cl; }
  const wchar_t* pszGetTexte() const { return m_sTexte.c_str(); }
  void SetTexte(const wchar_t* pszTampon, int32_t nPremier, int32_t nDernier);
  void SetTexteUTF8(const char* pszOctets);
  CInfoParsing& Position() { return m_clPosition; }
  const CInfoParsing& Position() const { return m_clPosition; }

 private:
  CInfoParsing m_clPosition;
  std::wstring m_sTexte;
};
