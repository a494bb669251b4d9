// The driver of the SQL parser: the objects a parse owns until it hands them
// on, the token fetch over the scanner with source positions, and the
// reporting of lexical, syntax and building errors.
//
// Every object built during a parse is owned by one of the driver's lists
// (the pooled-object ring, the token-value list, the pending-node list)
// until an action hands it on, so that destroying the driver frees all of a
// failed parse. A driver serves one text on one thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "sql/model/info_parsing.h"
#include "sql/parser/zlist.h"

class CGestionErreur;
class CXError;
class COpExpression;
class CSqlFlexLexerParser;
struct stVALEURSQL;

class CParserBison {
 public:
  // The source text, the error collector (not owned) and the start offset
  // of the positions.
  CParserBison(const wchar_t* pszTexte, CGestionErreur& clErreurs, int32_t nDecalage);
  virtual ~CParserBison();
  CParserBison(const CParserBison&) = delete;
  CParserBison& operator=(const CParserBison&) = delete;

  // The next non-blank token and its position; with bTexteLarge the texts
  // of UTF-8 strings keep every character. After a fatal error it answers
  // the error token, which ends the parse without a further report.
  int32_t nLexemeSuivant(bool bTexteLarge, stLOCALISATION& stPosition);
  // The token reader of the generated parser: the token and its value.
  int32_t nLexeme(stVALEURSQL& stValeur, stLOCALISATION& stPosition);

  // Error n at the current token, with the token's text.
  bool bSignaleErreur(int32_t nErreur);
  // Error n at a position, with further message arguments.
  bool bSignaleErreurArgs(int32_t nErreur, const stLOCALISATION& st, ...);
  // The non-fatal error 0 with the source slice of the position.
  void SignaleTexte(const stLOCALISATION& st);
  // Records an error object as the fatal condition of the parse.
  void SignaleErreurObjet(CXError& clErreur, const stLOCALISATION& st);
  bool bFatal() const { return m_bFatal; }
  // True when a lexical or building error ended the parse (the parse then
  // ends by the component's error rather than by its result).
  bool bFinParErreur() const { return m_bFinParErreur; }
  // Keeps a text for as long as the parser lives.
  const wchar_t* pszGardeTexte(std::wstring s);
  bool bEspaceInsecable() const { return m_bEspaceInsecable; }
  const CTextePositionne& JetonCourant() const { return m_clJeton; }

  // Bracket mode of the scanner ("[" opens an index).
  void SetModeCrochet(int32_t nMode);
  // Ownership: pooled objects and pending nodes.
  template <class T>
  T* pclPoole(T* pcl) {
    m_clAnneau.Insere(pcl);
    return pcl;
  }
  COpExpression* pclEnAttente(COpExpression* pcl);
  // Takes a node out of the pending list (its last occurrence); a node not
  // found is left alone.
  void Consomme(COpExpression* pcl);
  // The slice of the source from the first to the last column.
  std::wstring sTranche(const stLOCALISATION& st) const;
  const std::wstring& sGetSource() const { return m_sSource; }

  // The parser's stacks, tracked so that a parse left by an exception frees
  // them.
  void* pAllouePile(size_t nOctets);
  void LiberePile(void* p);

 protected:
  CGestionErreur& m_clErreurs;
  bool m_bTexteLarge = false;

 private:
  bool bLitNombre(const std::wstring& sTexte, stVALEURSQL& stValeur);
  bool bLitBinaire(const stLOCALISATION& stPosition, stVALEURSQL& stValeur);
  void SignaleLexicale(int32_t nErreur);

  CZList m_clAnneau;
  CZList m_clValeurs;
  std::vector<COpExpression*> m_apEnAttente;
  bool m_bFatal = false;
  bool m_bFinParErreur = false;
  CTextePositionne m_clJeton;
  int32_t m_nJeton = 0;
  bool m_bPremierJeton = true;
  int32_t m_nDecalage;
  bool m_bEspaceInsecable = false;
  std::wstring m_sSource;
  std::string m_sUTF8;
  std::unique_ptr<CSqlFlexLexerParser> m_pclScanner;
  int32_t m_nDerniereColonne = -1;
  std::vector<void*> m_apPiles;
};
