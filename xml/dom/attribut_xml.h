// The language type xmlAttribut: one attribute of an element, held as a
// libxml2 attribute record whose _private field points back to the object.
//
// States as for node objects: 0 permanent, 1 provisional (created because a
// missing attribute was read; removed when the object goes before anything
// was written), 2 invalid (detached, or freed by libxml2). Used on the
// thread of the language call; only the reference count is atomic.
#pragma once

#include <libxml/tree.h>

#include <cstdint>
#include <string>

#include "base/object/objet_composante.h"
#include "xml/dom/interfaces_xml.h"

class CXError;
class CXMLNoeudRido;
class CXMLNameSpaceRido;

class CXMLAttributRido final : public CObjetComposante, public IAttributXML {
 public:
  enum EEtat : uint16_t { kPermanent = 0, kProvisoire = 1, kInvalide = 2 };

  CXMLAttributRido() = default;
  ~CXMLAttributRido() override;

  // The record's object with one more reference, or a new one bound to it;
  // a new empty object for no record.
  static CXMLAttributRido* pclGetAttribut(CXMLNoeudRido* pclProprietaire, xmlAttrPtr pAttribut);

  void* vpGetObjet() override { return this; }
  ITypeLangageVM* vpGetTypeLangage() override;
  void vCopie(stCONTEXTECREATION*, void*, IObjetComposante* pclSource) override;
  int32_t vnGetClasse() override;

  uint16_t nGetEtat() const { return m_nEtat; }
  void SetProvisoire() { m_nEtat = kProvisoire; }
  xmlAttrPtr pGetAttribut(CXError* pclErreur) const;
  // State 1: the record is removed and freed; 0: the record stays; then
  // the object is invalid.
  void Detache();
  // Called by the deregistration hook: libxml2 is freeing the record.
  void OublieRecord();
  // The record now belongs to the element of that node object: the object
  // is permanent and its own namespace record goes when no longer used.
  void PrendPlace(CXMLNoeudRido* pclProprietaire);

  // IAttributXML.
  int32_t vnGetVersionXML() override { return 3; }
  void vAjouteReference() override { CObjetComposante::vAjouteReference(); }
  void vLibere() override { CObjetComposante::vLibere(); }
  const char* vpszGetNomA() override;
  void vGetNom(CXYString<wchar_t>& sNom) override;
  void vGetValeur(CXYString<wchar_t>& sValeur) override;
  const char* vpszGetValeurA() override;
  void vSetValeur(const wchar_t* pszValeur) override { SetValeurTexte(pszValeur); }
  void vSetValeurA(const char* pszValeur) override { SetValeur(pszValeur); }
  INamespaceXML* vpclGetNamespace() override;

  std::wstring sGetNom() const;
  void SetNom(const wchar_t* pszNom);
  std::wstring sGetValeur() const;
  void SetValeur(const char* pszValeur);
  void SetValeurTexte(const wchar_t* pszValeur);
  CXMLNameSpaceRido* pclGetNamespace() const;
  bool bSetNamespace(CXMLNameSpaceRido* pclNamespace, CXError* pclErreur);
  void Copie(const CXMLAttributRido& clAutre);
  void Vide();

 private:
  void QuitteProvisoire();
  bool bAssureRecord(const char* pszNom);
  void LibereNamespacePropre();

  xmlAttrPtr m_pAttribut = nullptr;
  uint16_t m_nEtat = kPermanent;
  CXMLNoeudRido* m_pclProprietaire = nullptr;  // one reference
  xmlNsPtr m_pNsPropre = nullptr;  // made for an attribute without element
  bool m_bRecordPropre = false;    // a standalone record made by this object
};
