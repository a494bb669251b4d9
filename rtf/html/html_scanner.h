// The HTML scanner: cuts HTML bytes into the tokens of the HTML parser with
// start conditions and longest-match rules (README.md of this folder lists
// them). The automaton is written as code: each start condition is one
// function that finds the longest match of its rules at the read position.
//
// One scanner serves one parse on one thread; the script flag is per
// instance.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

inline constexpr int32_t TOK_STARTTAG = 258;
inline constexpr int32_t TOK_ENDTAG = 259;
inline constexpr int32_t TOK_COMMENTAIRES = 260;
inline constexpr int32_t TOK_TEXT = 261;
inline constexpr int32_t TOK_TEXT_ENTRE_GUILLEMETS = 262;
inline constexpr int32_t TOK_EGAL = '=';
inline constexpr int32_t TOK_FIN = 0;

class ZVRTFFlexLexer {
 public:
  enum eCondition { INITIAL, BALISE, ATTRIBUTS, VALEUR, GUILLEMETS, APOSTROPHES };

  ZVRTFFlexLexer() = default;
  virtual ~ZVRTFFlexLexer() = default;

  // Starts over on new input, which must outlive the scan.
  void yyrestart(std::string_view sEntree);
  // The next token kind; its text is sTexte().
  int32_t yylex();
  std::string_view sTexte() const { return m_sTexte; }
  size_t nPosition() const { return m_nPosition; }
  eCondition eGetCondition() const { return m_eCondition; }
  void EffaceScript() { m_bScript = false; }

 private:
  int32_t nInitial();
  int32_t nBalise();
  int32_t nAttributs();
  int32_t nValeur();
  int32_t nGuillemets(char cFin);
  size_t nLongueurNom(size_t nDebut) const;
  int32_t nRetourne(int32_t nToken, size_t nDebut, size_t nFin);

  std::string_view m_sEntree;
  size_t m_nPosition = 0;
  std::string_view m_sTexte;
  eCondition m_eCondition = INITIAL;
  bool m_bScript = false;
  size_t m_nDebutAccumule = 0;  // start of the text accumulated for a value
};
