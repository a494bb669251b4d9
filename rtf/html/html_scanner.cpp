#include "rtf/html/html_scanner.h"

#include <strings.h>

#include <algorithm>

namespace {

bool bCaractereNom(uint8_t c) {
  return c == '#' || c == '-' || c == '/' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || c == '_' ||
         (c >= 'a' && c <= 'z') || c == '|' || c == 0xE0 || c == 0xE8 || c == 0xE9;
}

bool bDebutBalise(uint8_t c) {
  return c == '!' || c == '/' || c == '?' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '|';
}

bool bBlancAttribut(uint8_t c) { return c == ' ' || c == '\t' || c == '\n' || c == 0xA0; }

bool bFinValeur(uint8_t c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\\' || c == 0xA0; }

}  // namespace

void ZVRTFFlexLexer::yyrestart(std::string_view sEntree) {
  m_sEntree = sEntree;
  m_nPosition = 0;
  m_sTexte = {};
  m_eCondition = INITIAL;
}

// A name: name characters (not "/" first) in groups joined by single dots.
size_t ZVRTFFlexLexer::nLongueurNom(size_t nDebut) const {
  const size_t n = m_sEntree.size();
  if (nDebut >= n) return 0;
  const auto c = static_cast<uint8_t>(m_sEntree[nDebut]);
  if (!bCaractereNom(c) || c == '/') return 0;
  size_t i = nDebut + 1;
  for (;;) {
    while (i < n && bCaractereNom(static_cast<uint8_t>(m_sEntree[i]))) ++i;
    if (i + 1 < n && m_sEntree[i] == '.' && bCaractereNom(static_cast<uint8_t>(m_sEntree[i + 1]))) {
      i += 2;
      continue;
    }
    return i - nDebut;
  }
}

int32_t ZVRTFFlexLexer::nRetourne(int32_t nToken, size_t nDebut, size_t nFin) {
  m_sTexte = m_sEntree.substr(nDebut, nFin - nDebut);
  return nToken;
}

int32_t ZVRTFFlexLexer::yylex() {
  for (;;) {
    int32_t nToken = -1;
    switch (m_eCondition) {
      case INITIAL: nToken = nInitial(); break;
      case BALISE: nToken = nBalise(); break;
      case ATTRIBUTS: nToken = nAttributs(); break;
      case VALEUR: nToken = nValeur(); break;
      case GUILLEMETS: nToken = nGuillemets('"'); break;
      case APOSTROPHES: nToken = nGuillemets('\''); break;
    }
    if (nToken >= 0) return nToken;
  }
}

int32_t ZVRTFFlexLexer::nInitial() {
  const size_t n = m_sEntree.size();
  const size_t p = m_nPosition;
  if (p >= n) {
    m_sTexte = {};
    return TOK_FIN;
  }
  const char c = m_sEntree[p];
  if (c == '<') {
    if (m_sEntree.substr(p, 4) == "<!--") {
      // Ends at a ">" whose two preceding characters, read after the
      // opening, are "--"; an open comment runs to the end.
      size_t nFin = n;
      for (size_t k = p + 6; k < n; ++k) {
        if (m_sEntree[k] == '>' && m_sEntree[k - 1] == '-' && m_sEntree[k - 2] == '-') {
          nFin = k + 1;
          break;
        }
      }
      m_nPosition = nFin;
      return nRetourne(TOK_COMMENTAIRES, p, nFin);
    }
    size_t k = p + 1;
    while (k < n && bDebutBalise(static_cast<uint8_t>(m_sEntree[k]))) ++k;
    if (k > p + 1) {
      if (m_bScript && (k - p < 6 || strncasecmp(m_sEntree.data() + p, "</scri", 6) != 0)) {
        m_nPosition = k;
        return nRetourne(TOK_TEXT, p, k);
      }
      m_nPosition = p + 1;
      m_eCondition = BALISE;
      return nRetourne(TOK_STARTTAG, p, p + 1);
    }
    m_nPosition = p + 1;
    return nRetourne(TOK_TEXT, p, p + 1);
  }
  if (c == '>') {
    m_nPosition = p + 1;
    return nRetourne(TOK_TEXT, p, p + 1);
  }
  size_t k = p;
  while (k < n && m_sEntree[k] != '<' && m_sEntree[k] != '>') ++k;
  m_nPosition = k;
  return nRetourne(TOK_TEXT, p, k);
}

int32_t ZVRTFFlexLexer::nBalise() {
  const size_t n = m_sEntree.size();
  const size_t p = m_nPosition;
  if (p >= n) {
    m_eCondition = INITIAL;
    m_sTexte = {};
    return TOK_FIN;
  }
  const auto c = static_cast<uint8_t>(m_sEntree[p]);
  const char c1 = p + 1 < n ? m_sEntree[p + 1] : '\0';
  const size_t nScript = n - p >= 6 && strncasecmp(m_sEntree.data() + p, "script", 6) == 0 ? 6 : 0;
  const size_t nFinScript = n - p >= 7 && c == '/' && strncasecmp(m_sEntree.data() + p + 1, "script", 6) == 0 ? 7 : 0;
  size_t nNom = 0;
  if (c == '!') {
    const size_t l = nLongueurNom(p + 1);
    nNom = l > 0 ? l + 1 : 0;
  } else if (c == '/') {
    const size_t lExclamation = c1 == '!' ? nLongueurNom(p + 2) : 0;
    const size_t l = nLongueurNom(p + 1);
    nNom = lExclamation > 0 ? lExclamation + 2 : l > 0 ? l + 1 : 1;
  } else {
    nNom = nLongueurNom(p);
  }
  const size_t nFinBalise = c == '>' ? 1 : c == '/' && c1 == '>' ? 2 : 0;
  const size_t nPlusLong = std::max({nScript, nFinScript, nNom, nFinBalise});
  if (nPlusLong == 0) {
    ++m_nPosition;
    return -1;
  }
  m_nPosition = p + nPlusLong;
  if (nPlusLong == nScript || nPlusLong == nFinScript) {
    m_bScript = nPlusLong == nScript;
    m_eCondition = ATTRIBUTS;
    return nRetourne(TOK_TEXT, p, p + nPlusLong);
  }
  if (nPlusLong == nNom) {
    m_eCondition = ATTRIBUTS;
    return nRetourne(TOK_TEXT, p, p + nPlusLong);
  }
  m_eCondition = INITIAL;
  return nRetourne(TOK_ENDTAG, p, p + nPlusLong);
}

int32_t ZVRTFFlexLexer::nAttributs() {
  const size_t n = m_sEntree.size();
  const size_t p = m_nPosition;
  if (p >= n) {
    m_eCondition = INITIAL;
    m_sTexte = {};
    return TOK_FIN;
  }
  const auto c = static_cast<uint8_t>(m_sEntree[p]);
  const char c1 = p + 1 < n ? m_sEntree[p + 1] : '\0';
  m_nPosition = p + 1;
  switch (c) {
    case '"':
      m_eCondition = GUILLEMETS;
      m_nDebutAccumule = p + 1;
      return -1;
    case '\'':
      m_eCondition = APOSTROPHES;
      m_nDebutAccumule = p + 1;
      return -1;
    case '=':
      m_eCondition = VALEUR;
      m_nDebutAccumule = p + 1;
      return nRetourne(TOK_EGAL, p, p + 1);
    case '>':
      m_eCondition = INITIAL;
      return nRetourne(TOK_ENDTAG, p, p + 1);
    default: break;
  }
  if (bBlancAttribut(c)) return -1;
  if (c == '\r' && c1 == '\n') {
    m_nPosition = p + 2;
    return -1;
  }
  if (c == '/') {
    if (c1 == '>') {
      m_nPosition = p + 2;
      m_eCondition = INITIAL;
      return nRetourne(TOK_ENDTAG, p, p + 2);
    }
    m_nPosition = p + 1 + nLongueurNom(p + 1);
    return nRetourne(TOK_TEXT, p, m_nPosition);
  }
  const size_t nNom = nLongueurNom(p);
  if (nNom == 0) return -1;
  m_nPosition = p + nNom;
  return nRetourne(TOK_TEXT, p, m_nPosition);
}

int32_t ZVRTFFlexLexer::nValeur() {
  const size_t n = m_sEntree.size();
  for (;;) {
    const size_t p = m_nPosition;
    if (p >= n) {
      m_eCondition = INITIAL;
      m_sTexte = {};
      return TOK_FIN;
    }
    const auto c = static_cast<uint8_t>(m_sEntree[p]);
    if (c == '>' || (c == '/' && p + 1 < n && m_sEntree[p + 1] == '>')) {
      // The value is read again as attributes.
      m_eCondition = ATTRIBUTS;
      m_nPosition = m_nDebutAccumule;
      return -1;
    }
    if (c == '"' || c == '\'') {
      m_eCondition = c == '"' ? GUILLEMETS : APOSTROPHES;
      m_nPosition = p + 1;
      m_nDebutAccumule = p + 1;
      return -1;
    }
    if (bFinValeur(c)) {
      m_eCondition = ATTRIBUTS;
      return nRetourne(TOK_TEXT, m_nDebutAccumule, p);
    }
    m_nPosition = p + 1;
  }
}

int32_t ZVRTFFlexLexer::nGuillemets(char cFin) {
  const size_t n = m_sEntree.size();
  for (;;) {
    const size_t p = m_nPosition;
    if (p >= n) {
      m_eCondition = INITIAL;
      m_sTexte = {};
      return TOK_FIN;
    }
    const char c = m_sEntree[p];
    m_nPosition = p + 1;
    if (c == cFin) {
      m_eCondition = ATTRIBUTS;
      return nRetourne(TOK_TEXT_ENTRE_GUILLEMETS, m_nDebutAccumule, p);
    }
    if (c == '\n') m_nDebutAccumule = p + 1;
  }
}
