// The language type xmlNamespace: one namespace (prefix and URI) held as a
// libxml2 namespace record, whose _private field points back to the object
// while it is bound.
//
// A namespace object never refers to a freed record: records are freed with
// the element or document that declares them, and the deregistration of
// that element or document tells their objects first. A standalone record
// that the object made itself (a copy, or a prefix or URI set on an empty
// object) belongs to the object and is freed when the object lets go of it.
// Used on the thread of the language call; only the count is atomic.
#pragma once

#include <libxml/tree.h>

#include <string>

#include "base/object/objet_composante.h"
#include "xml/dom/interfaces_xml.h"

class CXError;

class CXMLNameSpaceRido final : public CObjetComposante, public INamespaceXML {
 public:
  // Bound to the record (null: an object without record).
  explicit CXMLNameSpaceRido(xmlNsPtr pNs = nullptr);
  ~CXMLNameSpaceRido() override;

  // The record's object with one more reference, or a new object bound to it.
  static CXMLNameSpaceRido* pclGetNamespace(xmlNsPtr pNs);

  void* vpGetObjet() override { return this; }
  ITypeLangageVM* vpGetTypeLangage() override;
  void vCopie(stCONTEXTECREATION*, void*, IObjetComposante* pclSource) override;
  int32_t vnGetClasse() override;

  // The record; none gives error 40037 when an error object is given.
  xmlNsPtr pGetNamespace(CXError* pclErreur) const;
  // Binds another record (the former one loses its back pointer).
  void SetNamespace(xmlNsPtr pNs);
  // Forgets the record without freeing it (reset of the language type).
  void Libere() { SetNamespace(nullptr); }
  // Called when the declaring element or document frees the record.
  void OublieRecord();

  // INamespaceXML.
  int32_t vnGetVersionXML() override { return 1; }
  void vAjouteReference() override { CObjetComposante::vAjouteReference(); }
  void vLibere() override { CObjetComposante::vLibere(); }
  const char* vpszGetPrefixe() override;
  const char* vpszGetURI() override;

  void Copie(const CXMLNameSpaceRido& clAutre);
  std::wstring sGetPrefixe() const;
  std::wstring sGetURI() const;
  void SetPrefixe(const wchar_t* pszPrefixe);
  void SetURI(const wchar_t* pszURI);

 private:
  bool bAssureRecord();
  void LacheRecord();

  xmlNsPtr m_pNs = nullptr;
  bool m_bPropre = false;  // the record is a standalone one made by this object
};

// The record is being freed by its declaring element or document.
void DesenregistreNamespaceXML(xmlNsPtr pNs);

// Gives the node the namespace of the URI: the declaration in scope with
// that URI, unless there is none or it is an unprefixed one that is not the
// default namespace in force at the node; then a declaration "ns<n>" (the
// smallest n from 1 free in the node's scope) is added on the node. An
// empty URI does nothing; a node that cannot carry a declaration is left
// without namespace.
void DeclareNamespaceHref(xmlNodePtr pNoeud, const char* pszURI);
// The declaration in scope with the URI, else a new one on the node: an
// empty prefix becomes "ns<n>", a null prefix declares the default
// namespace. Null when nothing could be declared.
xmlNsPtr pGetOuDeclareNamespace(xmlNodePtr pNoeud, const char* pszURI, const char* pszPrefixe);
// Every use of one declaration in the subtree (nodes and attributes) moves
// to the other.
void RemplaceNamespace(xmlNodePtr pNoeud, xmlNsPtr pAncien, xmlNsPtr pNouveau);
