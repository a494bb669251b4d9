// The language type xmlNoeud: one element, text or CDATA node of a libxml2
// tree. The object never copies the XML: it designates one libxml2 node,
// whose _private field points back to it, so that a node has at most one
// object. libxml2's deregistration hook invalidates the object of every node
// it frees (state 2), whatever path freed it.
//
// States: 0 permanent (the node stays in its tree), 1 provisional (made
// because a missing child was read: removed again when the object goes
// before anything was written into it), 2 invalid (no node).
//
// The objects do not keep their document alive. Used on the thread of the
// language call; only the reference count is atomic.
#pragma once

#include <libxml/tree.h>

#include <cstdint>
#include <string>

#include "base/object/objet_composante.h"
#include "xml/dom/interfaces_xml.h"
#include "xml/dom/namespace_xml.h"

class CXError;
class CXMLDocumentRido;
class CXMLAttributRido;

// Internal kinds, also the bits of kind filters; -1 selects all three.
inline constexpr int32_t kGenreElement = 1;
inline constexpr int32_t kGenreTexte = 2;
inline constexpr int32_t kGenreCDATA = 4;

// Kind of a libxml2 node: 1, 2 or 4; 0 for null.
int32_t nGenreNoeud(const xmlNode* pNoeud);
// True for the element, text and CDATA nodes that kind filter nMasque keeps.
bool bNoeudAccepte(const xmlNode* pNoeud, int32_t nMasque);
// Unlinks and frees a node (its objects are told by the hook).
void SupprimeNoeudXML(xmlNodePtr pNoeud);
// Frees every child of a node.
void VideFilsXML(xmlNodePtr pNoeud);
// The namespace of a prefixed name in scope of the node, with the local
// part; no namespace (and the whole name as local part) otherwise.
xmlNsPtr pNamespaceDuNom(xmlNodePtr pNoeud, const std::string& sNom, std::string& sLocal);
// Exchanges two siblings; moves a node just before or after a sibling.
void EchangeNoeuds(xmlNodePtr pA, xmlNodePtr pB);
void DeplaceNoeud(xmlNodePtr pNoeud, xmlNodePtr pReference, bool bAvant);

class CXMLNoeudRido final : public CObjetComposante, public INoeudXML {
 public:
  enum EEtat : uint16_t { kPermanent = 0, kProvisoire = 1, kInvalide = 2 };

  CXMLNoeudRido() = default;
  ~CXMLNoeudRido() override;

  // The object of a node reached from an owner node object (children), or
  // from a document object (top-level nodes), with one reference for the
  // caller; a new empty object for a node that is not an element, a text or
  // a CDATA section.
  static CXMLNoeudRido* pclDepuisNoeud(CXMLNoeudRido* pclProprietaire, xmlNodePtr pNoeud);
  static CXMLNoeudRido* pclDepuisDocument(CXMLDocumentRido* pclDocument, xmlNodePtr pNoeud);
  // The object of any node of a tree: reached from its parent's object when
  // the parent has one, from the document's object at the top level.
  static CXMLNoeudRido* pclDepuisArbre(xmlNodePtr pNoeud);
  // A new object without node in state 2: what a failed lookup hands out.
  static CXMLNoeudRido* pclInvalide();

  void* vpGetObjet() override { return this; }
  ITypeLangageVM* vpGetTypeLangage() override;
  void vCopie(stCONTEXTECREATION*, void*, IObjetComposante* pclSource) override;
  int32_t vnGetClasse() override;

  uint16_t nGetEtat() const { return m_nEtat; }
  bool bExiste() const { return m_nEtat == kPermanent; }
  // The designated node; none gives error 40031 when an error object is given.
  xmlNodePtr pGetNoeudLibXML(CXError* pclErreur) const;
  // Makes the object designate another node (the current one is let go by
  // the release rule); the state becomes 0.
  void ChangeNoeud(xmlNodePtr pNoeud);
  // Provisional node and provisional ancestors become permanent.
  void RendPermanent();
  void SetProvisoire() { m_nEtat = kProvisoire; }
  // Called by the deregistration hook: the node is being freed.
  void Invalide();
  // The clean-up of the language type.
  void Reinitialise();

  // Value, name, kind, namespace, XML texts.
  // The untyped content, trimmed unless bGardeBlancs.
  std::wstring sGetValeur(bool bGardeBlancs = false) const;
  void SetTexte(const wchar_t* pszTexte, int32_t nGenre);
  std::wstring sGetNom() const;
  // The name made valid (invalid characters replaced); always true.
  bool SetNom(const wchar_t* pszNom) override;
  bool Renomme(const char* pszNom) override;
  int32_t nGetGenre() const override { return nGenreNoeud(m_pNoeud); }
  // Language kind codes: 1 element, 8 text, 4 CDATA, -1 no node.
  int32_t nGetGenreLangage() const;
  bool bSetGenreLangage(int32_t nCode, CXError* pclErreur);
  CXMLNameSpaceRido* pclGetNamespace() override;
  bool bSetNamespace(CXMLNameSpaceRido* pclNamespace, CXError* pclErreur);
  // Namespace in scope by prefix (empty: the default one) or by URI; null
  // without node; a new empty object with error 40075 when none is in scope.
  CXMLNameSpaceRido* pclChercheNamespace(const wchar_t* pszTexte, bool bParURI, CXError* pclErreur) const;
  std::wstring sGetSource() const;
  std::string sSerialise(bool bFormate) const;
  bool bSetSourceInterne(const wchar_t* pszTexte, CXError* pclErreur);
  std::wstring sGetSourceInterne(CXError* pclErreur) const;

  // Byte forms (what typed views store): a text or CDATA node's UTF-8
  // content, any other node's indented XML; nothing without node.
  void GetContenuOctets(std::string& sOctets) const;
  // The object's node becomes a free-standing copy of the first top-level
  // node of the XML bytes (the former node leaves its tree). The bytes are
  // parsed before anything changes: a failure keeps the node, with the
  // loader's error, or 40095 for bytes without any node.
  bool bRestaureDepuisOctets(const void* pOctets, size_t nOctets, CXError* pclErreur);

  // Tree operations.
  void CopieDepuis(const CXMLNoeudRido& clSource);
  bool bAjouteElement(const char* pszNom, const char* pszTexte, CXMLNoeudRido** ppclNouveau);
  bool bInsereNoeudObjet(CXMLNoeudRido& clObjet, CXError* pclErreur, xmlNodePtr pAvant);
  bool bSupprimeNoeud() override;

  // Children: element, text and CDATA nodes that the kind filter keeps.
  int32_t nNbFils(CXError* pclErreur) const;
  // The i-th child (0-based) with one reference; error 40025 (1-based) and
  // null past the end.
  CXMLNoeudRido* pclFils(int32_t i, CXError* pclErreur);
  // The first child element of that name (prefix:local accepted); missing:
  // created in the provisional state when bCree, else error 40026 and null.
  CXMLNoeudRido* pclFilsNomme(const wchar_t* pszNom, bool bCree, CXError* pclErreur);
  bool bSupprimeFils(int32_t i, CXError* pclErreur, int32_t nFiltre);
  bool bSupprimeFils(int32_t i, CXError* pclErreur) { return bSupprimeFils(i, pclErreur, m_nFiltre); }
  void SetFiltre(int32_t nMasque) { m_nFiltre = nMasque; }

  // Homonyms: the node and its siblings of the same kind, name and
  // namespace (one declaration or equal URIs). The count (0 for a
  // provisional node unless bAvecProvisoire); error 40026 without node.
  int32_t nCompteHomonymes(bool bAvecProvisoire, CXError* pclErreur) const;
  // The i-th homonym (0-based) with one reference; past the last, a new
  // provisional homonym appended after the last sibling (null when none
  // can be made: text or CDATA, provisional, nameless).
  CXMLNoeudRido* pclHomonyme(int32_t i, CXError* pclErreur);
  bool bNouvelHomonyme(CXMLNoeudRido** ppclNouveau, int32_t* pnIndice);
  // Only this node stays of its homonyms, emptied and provisional.
  bool bVideHomonymes();

  // Namespace declarations made on the node (its xmlns attributes).
  int32_t nNbDeclarations() const;
  // The i-th declaration's object with one reference; 40025 past the end.
  CXMLNameSpaceRido* pclDeclaration(int32_t i, CXError* pclErreur);
  // A new declaration with the object's prefix and URI, which the object
  // then designates (40031 without node, 40033 on text, 40039 for a prefix
  // declared on the node already).
  bool bAjouteDeclaration(CXMLNameSpaceRido& clNamespace, CXError* pclErreur);
  // Removes the i-th declaration (all when i < 0): every element and
  // attribute of the subtree that used it is left without namespace.
  bool bSupprimeDeclaration(int32_t i, CXError* pclErreur);

  // Attributes of an element.
  int32_t nNbAttributs() const;
  CXMLAttributRido* pclAttribut(int32_t i, CXError* pclErreur);
  // Missing: created on access in the provisional state when bCree. A
  // prefixed name matches the attribute of exactly that prefix; ":a" one
  // without prefix; a name without colon any namespace.
  CXMLAttributRido* pclAttributNomme(const wchar_t* pszNom, bool bCree, CXError* pclErreur);
  // Another attribute object's record moved onto this element, before the
  // given attribute or last (40031, 40033, 40034 for a name already there,
  // 40038 for a namespace not declared alike here).
  bool bInsereAttributObjet(CXMLAttributRido& clAttribut, CXError* pclErreur, xmlAttrPtr pAvant);
  bool bSupprimeAttributIndice(int32_t i, CXError* pclErreur);
  void SupprimeAttributs();

  // INoeudXML (interfaces_xml.h), for the component's own code and other
  // components; objects handed out carry one reference for the caller.
  int32_t vnGetVersionXML() override { return 26; }
  void vAjouteReference() override { CObjetComposante::vAjouteReference(); }
  void vLibere() override { CObjetComposante::vLibere(); }
  const char* pszGetNomUTF8() override;
  void GetNom(CXYString<wchar_t>& sNom) override;
  void GetTexteContenu(CXYString<wchar_t>& sTexte) override { GetTexteContenu(false, sTexte); }
  const char* pszGetTexteUTF8() override;
  const char* pszGetTexteAttribut(const char* pszNom) override;
  INoeudXML* pclGetFilsIndice(int32_t nIndice) override { return pclGetFilsIndiceGenre(nIndice, -1); }
  IAttributXML* pclGetAttributIndice(int32_t nIndice) override;
  INoeudXML* pclGetFilsIndiceGenre(int32_t nIndice, int32_t nFiltre) override;
  bool bSetAttribut(const char* pszNom, const char* pszValeur) override;
  bool bAjouteElement(const char* pszNom, const wchar_t* pszTexte, INoeudXML** ppiNouveau) override;
  bool bAjouteCopieNoeud(INoeudXML* piAutre, INoeudXML** ppiNouveau) override;
  INoeudXML* pclGetFilsNomme(const char* pszNom, int32_t nOccurrence) override;
  void GetTexteAttribut(const char* pszNom, CXYString<wchar_t>& sTexte) override;
  INamespaceXML* pclGetNamespaceHref(const char* pszURI) override;
  INamespaceXML* pclGetNamespacePrefixe(const char* pszPrefixe) override;
  bool SetNamespace(INamespaceXML* piNamespace) override;
  bool bDeclareNamespace(const char* pszPrefixe, const char* pszURI, INamespaceXML** ppiNamespace) override;
  bool SetTexte(const wchar_t* pszTexte) override;
  void GetSource(CXYString<wchar_t>& sSource) override;
  bool bSupprimeFilsNomme(const char* pszNom, int32_t nOccurrence) override;
  bool bSupprimeFilsIndice(int32_t nIndice) override { return bSupprimeFils(nIndice, nullptr, -1); }
  bool bInsereElement(const char* pszNom, const wchar_t* pszTexte, int32_t nPosition, INoeudXML** ppiNouveau) override;
  const char* pszGetCommentaire(int32_t nIndice) override;
  bool bAjouteCommentaire(const char* pszTexte) override;
  bool bAjouteCommentaire(const wchar_t* pszTexte) override;
  bool bSupprimeAttribut(const char* pszNom) override;
  bool bAjouteElement(const char* pszNom, INoeudXML** ppiNouveau) override {
    return bAjouteElement(pszNom, static_cast<const char*>(nullptr), ppiNouveau);
  }
  INoeudXML* pclCopieDansDocument(IDocumentXML* piDocument, CXError* pclErreur) override;
  bool bDeplaceSuivant(int32_t nFiltre, bool bSupprime) override;
  void DetacheNoeud() override;
  bool bAjouteElement(const char* pszNom, const char* pszTexte, INoeudXML** ppiNouveau) override;
  bool bSetAttribut(const char* pszNom, const wchar_t* pszValeur) override;
  INoeudXML* pclGetFilsNomme(const wchar_t* pszNom, int32_t nOccurrence) override;
  bool bSetAttribut(const wchar_t* pszNom, const wchar_t* pszValeur) override;
  bool bAjouteElement(const wchar_t* pszNom, const wchar_t* pszTexte, INoeudXML** ppiNouveau) override;
  void GetTexteContenu(bool bGardeBlancs, CXYString<wchar_t>& sTexte) override;
  const char* pszGetPremierTexte() override;
  bool bAjouteNoeud(INoeudXML* piAutre, bool bDeplace, INoeudXML** ppiNouveau) override;
  IAttributXML* pclGetAttribut(const wchar_t* pszNom) override;
  void GetChemin(CXYString<wchar_t>& sChemin) override;
  INoeudXML* pclGetSuivant(int32_t nFiltre, const wchar_t* pszNom) override;
  INoeudXML* pclGetPrecedent(int32_t nFiltre, const wchar_t* pszNom) override;
  INoeudXML* pclGetDernierFils() override;
  INoeudXML* pclGetParent() override;
  INoeudXML* pclGetFilsSouple(const wchar_t* pszNom) override;
  void GenerePrefixeLibre(const char* pszFormat, CXYString<char>& sPrefixe) override;
  char* pszGetValeurAttributNS(const char* pszNom, const char* pszURI) override;
  IAttributXML* pclGetAttributNS(const char* pszNom, const char* pszURI) override;
  void GetContenuOctets(CXYString<char>& sOctets) override;
  IAttributXML* pclGetAttribut(const char* pszNom) override;
  bool bInsereNoeudAvant(INoeudXML* piAutre, bool bDeplace, INoeudXML** ppiNouveau) override;
  INoeudXML* pclGetFilsNommeNS(const char* pszLocal, const char* pszURI) override;
  bool SetTexteCDATA(const wchar_t* pszTexte) override;
  int32_t nParcourtAttributs(IVisiteurXML* piVisiteur) override;
  int32_t nParcourtNamespace(IVisiteurXML* piVisiteur) override;
  int32_t nParcourtDefinitionsNamespace(IVisiteurXML* piVisiteur) override;
  int32_t nParcourtFils(IVisiteurXML* piVisiteur) override { return nParcourtFilsGenre(piVisiteur, -1); }
  int32_t nParcourtFilsGenre(IVisiteurXML* piVisiteur, int32_t nFiltre) override;
  bool bADuTexte() override;
  bool bEstVide() override { return !bADesElementsFils() && !bADuTexte(); }
  bool bADesElementsFils() override;
  bool bSetAttributValeur(const wchar_t* pszNom, const CAny& clValeur) override;

  // Beside the interface: the path as 8-bit text, an attribute set by its
  // exact name without namespace, and two predicates.
  std::string GetCheminA() const;
  bool bSetAttributSansNamespace(const wchar_t* pszNom, const wchar_t* pszValeur);
  bool bAElementFils() { return bADesElementsFils(); }
  bool bADesAttributs() const { return nNbAttributs() > 0; }
  // The node object of a libxml2 node handed in through INoeudXML, when it
  // is one of this component's (null otherwise).
  static CXMLNoeudRido* pclDepuisInterface(INoeudXML* piNoeud);

 private:
  bool bEtatValide(CXError* pclErreur) const;
  void LacheNoeud();
  void SetProprietaire(CXMLNoeudRido* pclProprietaire);
  xmlNodePtr pFilsAccepte(int32_t i, int32_t nFiltre) const;
  xmlNodePtr pFilsAccepte(int32_t i) const { return pFilsAccepte(i, m_nFiltre); }
  // The node object of a sibling, owned as the siblings of this one are.
  CXMLNoeudRido* pclFrere(xmlNodePtr pNoeud);
  int32_t nParcourtContenu(IVisiteurXML* piVisiteur, int32_t nFiltre);
  // The other object's node moved out of its place (adopted by this node's
  // document), or a copy of it; null when it cannot be placed here.
  xmlNodePtr pNoeudAPlacer(CXMLNoeudRido& clAutre, bool bDeplace, xmlNodePtr pParent);

  // The last child reached by index, so that a loop over the children walks
  // the list once; trusted only while no tree changed since.
  struct stCurseur {
    uint64_t nGeneration = ~uint64_t{0};
    xmlNodePtr pNoeud = nullptr;
    int32_t nIndice = -1;
    int32_t nFiltre = 0;
  };
  // The count of children, under the same rule.
  struct stNombre {
    uint64_t nGeneration = ~uint64_t{0};
    xmlNodePtr pParent = nullptr;
    int32_t nNombre = 0;
    int32_t nFiltre = 0;
  };

  xmlNodePtr m_pNoeud = nullptr;
  uint16_t m_nEtat = kPermanent;
  int32_t m_nFiltre = -1;
  CXMLNoeudRido* m_pclProprietaire = nullptr;  // one reference
  CXMLDocumentRido* m_pclDocument = nullptr;   // one reference
  mutable stCurseur m_stCurseur;
  mutable stNombre m_stNombre;
};
