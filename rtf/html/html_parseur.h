// The HTML reader: scanner, parser and owner of the element tree. The
// grammar (a list of texts, comments and tags with attribute lists) is
// parsed by hand-written shift/reduce steps equivalent to its LALR(1)
// tables; every finished element is inserted into the tree at once, with the
// repairs of table markup described in README.md.
//
// A parser is created for one conversion and used by one thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "rtf/html/html_elements.h"
#include "rtf/html/html_scanner.h"

class CHtmlParseur : public ZVRTFFlexLexer {
 public:
  explicit CHtmlParseur(int32_t nOption = 0);
  ~CHtmlParseur() override;

  // Parses a whole text; nPageCode -1 is the host's. False for an empty text
  // or a syntax error (message, line and column then readable).
  bool bAnalyse(const char* pOctets, size_t nLongueur, int32_t nPageCode);
  // The visitors' results; a target code page -1 is the host's.
  void GenereTexte(std::wstring& sSortie, int32_t nPageCodeCible, const wchar_t* pszSeparateur, int32_t nOptions);
  void GenereRTF(std::string& sSortie, int32_t nPageCodeCible, const wchar_t* pszSeparateur);

  const std::wstring& sGetErreur() const { return m_sErreur; }
  int32_t nGetLigneErreur() const { return m_nLigneErreur; }
  int32_t nGetColonneErreur() const { return m_nColonneErreur; }
  int32_t nGetPageCode() const { return m_nPageCode; }
  int32_t nGetOption() const { return m_nOption; }
  CHtmlRacine* pGetRacine() const { return m_pRacine.get(); }

 private:
  class CArene;

  int32_t nLexeme();
  const wchar_t* pszTexteLexeme();
  const wchar_t* pszNomBalise(const wchar_t* pszTexte);
  bool bGrammaire();
  void Erreur(const char* pszAttendus);
  void AjouteElement(CHtmlElement* pElement);
  bool bHorsCellule(const CHtmlElement& e) const;
  void Remonte(CHtmlBaliseOuvrante* pCible);
  void Devient(CHtmlBaliseOuvrante* pBalise);
  void FermeBalise(const CHtmlElement& fermante);
  void Reinitialise();

  int32_t m_nOption;
  int32_t m_nPageCode = -1;
  std::wstring m_sErreur;
  int32_t m_nLigneErreur = -1;
  int32_t m_nColonneErreur = 0;
  int32_t m_nLigne = 1;
  std::string m_sSource;
  std::unique_ptr<CArene> m_pArene;
  std::unique_ptr<CHtmlRacine> m_pRacine;
  CHtmlBaliseOuvrante* m_pCourant = nullptr;
  std::vector<CHtmlBaliseOuvrante*> m_pileTableaux;
  // How many open tags of each name lie on the path from the root to the
  // current element: a closing tag with no match costs no walk.
  std::unordered_map<std::wstring_view, int32_t> m_mapOuverts;
  int32_t m_nLexeme = 0;
};
