// The language type xmlDocument: one XML document held as a libxml2 tree,
// whose _private field points back to the object while it holds it.
//
// The object loads documents from bytes, creates an empty tree on demand,
// carries encoding and version, hands out its top-level nodes, evaluates
// XPath and saves. Node objects of its tree do not keep it alive: freeing
// the tree invalidates them through libxml2's deregistration hook. Used on
// the thread of the language call; only the reference count is atomic.
#pragma once

#include <libxml/tree.h>

#include <cstdint>
#include <string>

#include "base/object/objet_composante.h"
#include "xml/dom/interfaces_xml.h"

class CXError;
class CXMLNoeudRido;
class CXPathResultatRido;
class IContenuXMLSortie;

// Load options.
inline constexpr uint32_t kChargeDTD = 1;        // load and validate the DTD
inline constexpr uint32_t kChargeHTML = 2;       // HTML parser
inline constexpr uint32_t kChargeEntites = 4;    // substitute entities
inline constexpr uint32_t kChargeGardeBlancs = 8;  // keep ignorable blank text

class CXMLDocumentRido final : public CObjetComposante, public IDocumentXML {
 public:
  // Flags.
  static constexpr uint32_t kDrapeauCharge = 1;     // made by the loading function
  static constexpr uint32_t kDrapeauEmprunte = 2;   // the tree is borrowed

  CXMLDocumentRido() = default;
  ~CXMLDocumentRido() override;

  void* vpGetObjet() override { return this; }
  ITypeLangageVM* vpGetTypeLangage() override;
  void vCopie(stCONTEXTECREATION*, void*, IObjetComposante* pclSource) override;
  int32_t vnGetClasse() override;

  // Loads the bytes (encoding: null to read it from the content). With an
  // error object, a failure raises 40057 with the parser's messages.
  bool bCharge(const void* pOctets, size_t nOctets, const wchar_t* pszFichier, const wchar_t* pszBase,
               CXError* pclErreur, uint32_t nOptions, const char* pszEncodage);
  void AttacheDocument(xmlDocPtr pDocument, bool bEmprunte);
  xmlDocPtr pDetacheDocument();
  xmlDocPtr pGetDocumentSiPresent() const { return m_pDocument; }
  // The tree, created empty when there is none.
  xmlDocPtr pGetDocument();
  xmlDocPtr pCreeDocumentVide(const char* pszVersion, const char* pszEncodage);
  void Copie(CXMLDocumentRido& clAutre);
  void Transfere(CXMLDocumentRido& clAutre);
  void Vide();

  void SetDrapeaux(uint32_t n) { m_nDrapeaux = n; }
  uint32_t nGetDrapeaux() const { return m_nDrapeaux; }
  const std::wstring& sGetMessages() const { return m_sMessages; }
  int32_t nGetDerniereErreur() const { return m_nDerniereErreur; }
  const std::wstring& sGetFichier() const { return m_sFichier; }

  void SetEncodage(const char* pszEncodage);
  void SetVersion(const char* pszVersion);
  std::wstring sGetEncodageTexte() const;
  std::wstring sGetVersionTexte() const;
  void SetEncodageTexte(const wchar_t* pszEncodage);
  void SetVersionTexte(const wchar_t* pszVersion);

  // Top-level element, text and CDATA nodes.
  int32_t nNbFils();
  CXMLNoeudRido* pclGetFils(int32_t i, CXError* pclErreur);
  // The first top-level element of that name; created provisional when
  // bCree (error 40041 otherwise).
  CXMLNoeudRido* pclGetFilsNomme(const wchar_t* pszNom, bool bCree, CXError* pclErreur);
  bool bInsereNoeud(CXMLNoeudRido& clNoeud, CXError* pclErreur, xmlNodePtr pAvant);
  bool bSupprimeFils(int32_t i, CXError* pclErreur);
  // New top-level element from a wide name made valid (mode 3 rule).
  bool bCreeRacine(const wchar_t* pszNom, CXMLNoeudRido** ppclNoeud);

  CXPathResultatRido* pEvalueXPath(const wchar_t* pszExpression, CXError* pclErreur);

  bool vbSauveVers(IContenuXMLSortie& clCible, uint32_t nDrapeaux, CXError* pclErreur) override;
  // The language save to a file (path empty: the remembered file name).
  bool bSauve(CXError* pclErreur, const wchar_t* pszChemin, int32_t nOptions);
  // The language export of the document's text.
  std::string sExporteTexte(CXError* pclErreur, int32_t nOptions);

  // IDocumentXML (interfaces_xml.h), for the component's own code and other
  // components.
  int32_t vnGetVersionXML() override { return 9; }
  void vAjouteReference() override { CObjetComposante::vAjouteReference(); }
  void vLibere() override { CObjetComposante::vLibere(); }
  INoeudXML* vpGetFils(int32_t nIndice) override;
  const char* vpszGetEncodage() override;
  bool vbSauveVersSupport(void* pSupport, uint32_t nDrapeaux, CXError* pclErreur) override;
  bool vbCreeRacineA(const char* pszNom, INoeudXML** ppiNoeud) override;
  bool vbSetEncodage(const char* pszEncodage) override;
  bool vbSetVersion(const char* pszVersion) override;
  bool vbSauveVersFlux(IXStream* pclFlux, uint32_t nDrapeaux, CXError* pclErreur) override;
  IDocumentXML* vpDuplique() override;
  bool vbImporteNoeud(INoeudXML* piNoeud, INoeudXML** ppiCopie) override;
  void vAjouteInstruction(const wchar_t* pszCible, const wchar_t* pszContenu) override;
  void* vpSetAutonome(int32_t nAutonome) override;
  bool vbCreeRacine(const wchar_t* pszNom, INoeudXML** ppiNoeud) override;
  int32_t vnParcours(IVisiteurXML* piVisiteur) override;
  // Schemas are attached by the schema layer; this one takes none.
  bool vbSetSchema(void* piSchema) override { return piSchema == nullptr; }

  // Collects a parser message (with line and column when known).
  void AjouteMessage(const char* pszTexte, int32_t nLigne, int32_t nColonne);

 private:
  void LacheDocument();

  xmlDocPtr m_pDocument = nullptr;
  std::wstring m_sMessages;
  int32_t m_nDerniereErreur = 0;
  std::wstring m_sFichier;
  uint32_t m_nDrapeaux = 0;
};

// The save flags of the language options: 0x8 or 0x100000 indent, 0x2 no
// declaration, 0x4 no validation.
uint32_t nDrapeauxSauveDepuisOptions(int32_t nOptions);
