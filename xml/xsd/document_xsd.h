// One XML Schema held in compiled form: loaded from a text (with the
// location its relative schemaLocation values are resolved against) or from
// an already parsed document, compiled by libxml2 with everything it imports
// and includes, with the compiler's messages and the namespaces it could
// not resolve kept for the caller.
//
// Imports of the xml: namespace are answered offline from a built-in copy of
// its schema (the four xml: attributes), whatever location they name. A
// document load answers an import without schemaLocation from the schema
// documents registered for its namespace: a pass over the schema documents
// before compiling names them by an internal location that the component's
// input hook serves.
//
// Reference counted (atomic); the lazy global lists are built under the
// document's recursive lock. Loads are serialised by the callers.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include <libxml/tree.h>
#include <libxml/schemasInternals.h>
#include <libxml/xmlschemas.h>

#include "xml/xsd/interface_xsd.h"

class CXError;

class CDocumentXSD final : public IDocumentXSD {
 public:
  // Load option kept: the declarations of the SOAP 1.1 encoding namespace
  // are listed too.
  static constexpr int32_t kAvecEncodageSOAP = 8;

  CDocumentXSD();
  CDocumentXSD(const CDocumentXSD&) = delete;
  CDocumentXSD& operator=(const CDocumentXSD&) = delete;

  int32_t vnGetVersion() override { return 4; }
  int32_t vnAddRef() override;
  int32_t vnRelease() override;
  xmlSchemaElementPtr vpGetElementGlobal(int32_t nIndice) override { return pGetElementGlobal(nIndice); }
  xmlSchemaTypePtr vpGetTypeGlobal(int32_t nIndice) override { return pGetTypeGlobal(nIndice); }
  const char* vpszGetEspaceNomCible() override { return pszGetEspaceNomCible(); }
  void vRecupereEmplacements(std::vector<std::wstring>& tab) override { RecupereEmplacements(tab); }

  // Text of nLongueur bytes; the location (may be empty) is the base of
  // relative schema locations.
  bool bChargeTexte(const char* pTexte, int32_t nLongueur, CXError* pclErreur, int32_t nOptions,
                    const wchar_t* pszEmplacement);
  // A text whose imports and includes may name the internal locations of
  // the given texts (location → schema text), served while it compiles.
  bool bChargeTexteAvecSources(const std::string& sTexte, const std::map<std::string, std::string>& sources,
                               CXError* pclErreur);
  // The main schema document as text (empty when nothing is loaded), and
  // the internal location other schemas name it by in such a load.
  std::string sTexteSchema() const;
  static const char* pszEmplacementInterne();
  // The location the schema was compiled from (URI form), null without one.
  const char* pszEmplacement() const {
    return m_pDocument != nullptr ? reinterpret_cast<const char*>(m_pDocument->URL) : nullptr;
  }
  // A parsed schema document (not taken over), its location as given.
  bool bChargeDocument(xmlDocPtr pDocument, const char* pszEmplacement, CXError* pclErreur);
  // A document that answers imports of the namespace (not taken over).
  void AjouteDocumentSchema(xmlDocPtr pDocument, const char* pszEspaceNom);

  xmlSchemaPtr pGetSchema() const { return m_pSchema; }
  const std::wstring& sGetMessages() const { return m_sMessages; }
  const std::set<std::string>& EspacesNonResolus() const { return m_espacesNonResolus; }

  xmlSchemaElementPtr pGetElementGlobal(int32_t nIndice);
  xmlSchemaTypePtr pGetTypeGlobal(int32_t nIndice);
  int32_t nNbElementsGlobaux();
  int32_t nNbTypesGlobaux();
  xmlSchemaElementPtr pChercheElement(const char* pszNom);
  xmlSchemaElementPtr pChercheElementNS(const char* pszNom, const char* pszEspace);
  xmlSchemaTypePtr pChercheTypeNS(const char* pszNom, const char* pszEspace);
  xmlSchemaElementPtr pChercheElementUnique(const char* pszNom, bool& bAmbigu);
  xmlSchemaTypePtr pChercheTypeUnique(const char* pszNom, bool& bAmbigu);
  const char* pszGetEspaceNomCible() const;
  void RecupereEmplacements(std::vector<std::wstring>& tab);

  // The particle cache: one particle per compiled item, which the cache
  // holds by one reference. Callers hold the lock around a lookup and the
  // addition that follows it.
  std::recursive_mutex& Verrou() { return m_verrou; }
  void* pGetParticule(const void* pItem) const;
  void AjouteParticule(const void* pItem, void* pParticule) { m_particules[pItem] = pParticule; }
  // Only when the cache maps the item to that very particle.
  bool bRetireParticule(const void* pItem, const void* pParticule);

  void AjouteMessage(const std::wstring& s);
  void AjouteEspaceNomNonResolu(const char* pszEspace);

  // Location escaping for the parser and its reverse for reports.
  static std::string EchappeEmplacement(const std::string& sUTF8);
  static std::wstring DesechappeEmplacement(const std::string& sUTF8);

 private:
  ~CDocumentXSD();
  void Vide();
  bool bCompile(xmlDocPtr pDocument, bool bAvertissements, CXError* pclErreur, bool bDoublePourcent);
  void ConstruitListes();

  int32_t m_nRef = 1;
  std::wstring m_sMessages;
  xmlSchemaPtr m_pSchema = nullptr;
  xmlDocPtr m_pDocument = nullptr;  // the tree the schema was compiled from, owned
  std::map<std::string, xmlDocPtr> m_documentsEnregistres;
  std::vector<xmlSchemaElementPtr> m_elements;
  std::vector<xmlSchemaTypePtr> m_types;
  uint16_t m_nDrapeaux = 0;
  std::recursive_mutex m_verrou;
  std::set<std::string> m_espacesNonResolus;
  std::map<const void*, void*> m_particules;
};
