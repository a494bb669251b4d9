// A document of the older XML interface: a libxml2 tree opened under a name,
// with a current position that the program moves, searches, queries with
// XPath and edits through, and a bag of saved positions.
//
// The position is an element and, optionally, an item inside it (one of
// its attributes or children). Text nodes are never a position. Under an
// element the walk order is its attributes, then its non-text children.
// A move that finds nothing leaves the position as it was and sets the
// out-of-document flag.
//
// Every operation takes the context's own (recursive) mutex. Positions keep
// plain node pointers: deleting a node through the context clears every
// saved position and search start inside the deleted subtree, and nothing
// else frees nodes of the tree.
#pragma once

#include <libxml/tree.h>
#include <libxml/xpath.h>

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class CAny;
class CXError;

// Search kinds (what is compared, where the walk goes) and criteria.
inline constexpr int32_t kChercheNoms = 1;
inline constexpr int32_t kChercheNomsAttributs = 2;
inline constexpr int32_t kChercheValeurs = 4;
inline constexpr int32_t kChercheDescend = 0x10;
inline constexpr int32_t kChercheFreres = 0x20;
inline constexpr int32_t kChercheDocument = 0x40;
inline constexpr int32_t kCritereEgal = 1;
inline constexpr int32_t kCritereDebut = 2;
inline constexpr int32_t kCritereContient = 4;
inline constexpr int32_t kCritereSansCasse = 0x10;
inline constexpr int32_t kCritereNomQualifie = 0x20;

// Load modes: may be HTML, HTML only (both low bits), from a language value.
inline constexpr int32_t kModeHTMLPossible = 1;
inline constexpr int32_t kModeHTMLSeul = 3;
inline constexpr int32_t kModeDepuisValeur = 4;

// Where a copied node goes.
inline constexpr int32_t kPlaceAvant = 1;
inline constexpr int32_t kPlaceApres = 2;
inline constexpr int32_t kPlaceDernierFils = 16;

// Options of the saved-position return: keep the saved position, restore
// the search settings too.
inline constexpr int32_t kRetourGarde = 2;
inline constexpr int32_t kRetourRecherche = 8;

class CXMLDocContexte {
 public:
  explicit CXMLDocContexte(std::wstring sNom);
  ~CXMLDocContexte();
  CXMLDocContexte(const CXMLDocContexte&) = delete;
  CXMLDocContexte& operator=(const CXMLDocContexte&) = delete;

  std::recursive_mutex& Verrou() { return m_verrou; }
  const std::wstring& sGetNom() const { return m_sNom; }
  xmlDocPtr pGetDocument() const { return m_pDocument; }
  int32_t nGetMode() const { return m_nMode; }
  const std::wstring& sGetMessages() const { return m_sMessages; }

  // Loads the tree (once). With bytes: XML, then HTML when the mode allows
  // it; without: an empty document. A text without any element gives an
  // empty document too. pszEncodage forces the bytes' encoding (wide text).
  bool bCharge(const char* pOctets, size_t nOctets, int32_t nMode, const char* pszEncodage);

  // Position.
  bool bEstPositionne() const { return m_stPosition.pElement != nullptr; }
  bool bDocumentVide() const { return xmlDocGetRootElement(m_pDocument) == nullptr; }
  bool bHorsDocument() const { return m_bHorsDocument; }
  xmlNodePtr pNoeudCourant() const {
    return m_stPosition.pItem != nullptr ? m_stPosition.pItem : m_stPosition.pElement;
  }
  xmlNodePtr pElementCourant() const { return m_stPosition.pElement; }

  // Moves; true when the position changed.
  bool bRacine();
  bool bPremier();
  bool bDernier();
  bool bSuivant(CXError* pclErreur);
  bool bPrecedent(CXError* pclErreur);
  bool bFils();
  bool bParent(CXError* pclErreur);

  // Saved positions: the number (reused, most recently freed first), and
  // the return (error 40007 for a number not in use).
  int32_t nSauvePosition();
  bool bRetourPosition(int32_t nNumero, int32_t nOptions, CXError* pclErreur);

  // Reading at the position (UTF-8).
  std::string sNom() const;
  std::string sPrefixe() const;
  std::string sURI() const;
  std::string sNomParent() const;
  int32_t nTypeNoeud() const;
  // The content of a CDATA section, else of the first text child.
  static const char* pszValeur(const xmlNode* pNoeud);
  // All the text below the current node.
  std::string sTexteComplet() const;
  // The value of the current node's attribute matched by the name under
  // the criteria (the current node's own value for an empty name); error
  // 40015 with the name when there is none.
  std::optional<std::string> osLitAttribut(const std::string& sNom, int32_t nCriteres, CXError* pclErreur);
  // Child elements (bit 1) or attributes (bit 2); 40014 without either.
  bool bAEnfants(int32_t nOptions, CXError* pclErreur) const;

  // Search and XPath.
  bool bCherche(const char* pszTexte, int32_t nTypes, int32_t nCriteres);
  void TermineRecherche();
  bool bExecuteXPath(const char* pszExpression, CXError* pclErreur);
  // The scalar of the last XPath evaluation into the value; 40012 for a
  // node set; false without an evaluation.
  bool bValeurXPath(CAny& clValeur, int32_t nModeChaines, CXError* pclErreur);

  // Editing (names are already checked by the caller).
  bool bAjouteFils(const char* pszNom, const char* pszValeur, bool bDeplace, bool bLitteral);
  bool bAjouteAttribut(const char* pszNom, const char* pszValeur, bool bDeplace);
  bool bInsereElement(const char* pszNom, const char* pszValeur, int32_t nOu, bool bDeplace);
  bool bAjouteCDATA(const char* pOctets, size_t nOctets);
  bool bModifieValeur(const char* pszTexte);
  bool bRenomme(const char* pszNom);
  bool bSupprime();
  bool bCopieDepuis(CXMLDocContexte& clSource, int32_t nOu);
  // Writes the value at the path (created when missing); the position is
  // the same afterwards. bAscii selects the ASCII name rule for new steps.
  // The value of the node at the path (checked as for writing), or nothing;
  // the position is the same afterwards.
  std::optional<std::string> osLitChemin(const std::string& sChemin, CXError* pclErreur);
  bool bModifieChemin(const std::string& sChemin, const char* pszValeur, bool bAscii, CXError* pclErreur);

  // The XML of the document, or of the current node (bit 1); no declaration
  // (bit 2); indented (bit 8 or 0x100000); in the encoding of the code
  // (the declared one for codes outside the table). False when the current
  // node is an attribute or the encoding is unknown.
  bool bConstruitTexte(std::string& sTexte, int32_t nOptions, int32_t nCodeCodage);

 private:
  struct stCRITERES {
    bool bActive = false;
    bool bDebutTeste = false;  // the start node was a candidate itself
    xmlNodePtr pDebutElement = nullptr;
    xmlNodePtr pDebutItem = nullptr;
    bool bTexte = false;
    std::string sTexte;
    int32_t nTypes = 0;
    int32_t nCriteres = 0;
  };
  struct stPOSITION {
    xmlNodePtr pElement = nullptr;
    xmlNodePtr pItem = nullptr;
    stCRITERES stRecherche;
  };

  bool bDeplaceVers(xmlNodePtr pElement, xmlNodePtr pItem);
  bool bEchec();
  void PlaceSurNoeud(xmlNodePtr pNoeud);
  void VideXPath();
  bool bCorrespond(const xmlNode* pNoeud, const stCRITERES& st) const;
  bool bCompareTexte(const char* pszTexte, const stCRITERES& st) const;
  xmlNodePtr pSuivantRecherche(xmlNodePtr pNoeud, const stCRITERES& st) const;
  xmlNodePtr pProchaineCorrespondance(xmlNodePtr pDepuis, const stCRITERES& st) const;
  xmlNodePtr pCorrespondancePrecedente(xmlNodePtr pAvant, const stCRITERES& st) const;
  bool bSuivantXPath(int32_t nPas);
  void OublieSousArbre(xmlNodePtr pNoeud);
  bool bNormaliseChemin(std::string& sChemin, bool bEtoile, CXError* pclErreur) const;
  bool bCreeChemin(const std::string& sChemin, const char* pszValeur, bool bAscii, CXError* pclErreur);
  bool bCreeEtape(const std::string& sParent, const std::string& sEtape, bool bDerniere, const char* pszValeur,
                  bool bAscii, CXError* pclErreur);
  bool bChercheXPathSeul(const std::string& sExpression);

  std::recursive_mutex m_verrou;
  std::wstring m_sNom;
  xmlDocPtr m_pDocument = nullptr;
  int32_t m_nMode = 0;
  std::wstring m_sMessages;
  bool m_bHorsDocument = false;
  stPOSITION m_stPosition;
  // The XPath state of the position (never saved).
  bool m_bXPath = false;
  xmlXPathContextPtr m_pContexteXPath = nullptr;
  xmlXPathObjectPtr m_pResultatXPath = nullptr;
  std::vector<xmlNodePtr> m_apNoeudsXPath;  // the positions of the node set
  int32_t m_nCurseur = -1;
  // Saved positions and the free numbers, last freed at the back.
  std::vector<std::optional<stPOSITION>> m_aPositions;
  std::vector<int32_t> m_anLibres;
};
