// XPath 1.0 through libxml2: a compiled expression evaluated against a
// document or relative to a node (CXPathExpression), and the language type
// xpathRésultat that holds one evaluation's outcome as the program sees it:
// a scalar, or the element/text/CDATA nodes and the attributes of a node
// set in document order. Items of other kinds (comments, processing
// instructions, namespace nodes, the document node) are never handed out.
//
// One thread at a time per object; the reference counts are atomic.
#pragma once

#include <libxml/xpath.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/object/objet_composante.h"

class CXError;
class CXMLDocumentRido;
class CXMLNoeudRido;
class CXMLAttributRido;

class CXPathExpression {
 public:
  // Null with error 40010 (empty) or 40108 (with the compiler's reason).
  static CXPathExpression* pclCompile(const char* pszExpression, CXError* pclErreur);
  void AjouteReference() { __atomic_add_fetch(&m_nRef, 1, __ATOMIC_ACQ_REL); }
  void Libere();

  // Evaluates on the whole document / relative to a node; false with error
  // 40024, 40031 or 40109. A failed evaluation leaves nothing evaluated.
  bool bEvalue(CXMLDocumentRido* pclDocument, CXError* pclErreur);
  bool bEvalueSurNoeud(CXMLNoeudRido* pclNoeud, CXError* pclErreur);

  bool bEstScalaire() const;
  // The scalar: 1 boolean, 12 real, 16 text; 0 for a node set or nothing.
  int32_t nTypeScalaire() const;
  bool bGetBooleen() const { return m_pResultat->boolval != 0; }
  double rGetNombre() const { return m_pResultat->floatval; }
  std::wstring sGetTexte() const;
  int32_t nNbNoeuds() const;
  int32_t nNbAttributs() const;
  // The next node (attribute) item from the position, which moves past it;
  // null at the end. One reference for the caller.
  CXMLNoeudRido* pNoeudSuivant(int32_t& nPosition) const;
  CXMLAttributRido* pAttributSuivant(int32_t& nPosition) const;

 private:
  explicit CXPathExpression(xmlXPathCompExprPtr pCompilee) : m_pCompilee(pCompilee) {}
  ~CXPathExpression();
  void Efface();
  bool bEvalueDans(xmlDocPtr pDocument, xmlNodePtr pContexte, CXError* pclErreur);

  int32_t m_nRef = 1;
  xmlXPathCompExprPtr m_pCompilee;
  xmlXPathContextPtr m_pContexte = nullptr;
  xmlXPathObjectPtr m_pResultat = nullptr;
  CXMLDocumentRido* m_pclDocument = nullptr;  // one reference
};

class CXPathResultatRido final : public CObjetComposante {
 public:
  CXPathResultatRido() = default;
  ~CXPathResultatRido() override;

  void* vpGetObjet() override { return this; }
  ITypeLangageVM* vpGetTypeLangage() override;
  void vCopie(stCONTEXTECREATION*, void*, IObjetComposante* pclSource) override;
  int32_t vnGetClasse() override;

  void Remplit(const CXPathExpression& clExpression);
  void Vide();
  void Copie(const CXPathResultatRido& clAutre);

  bool bEstScalaire() const { return m_nType != 0; }
  int32_t nGetTypeValeur() const { return m_nType; }
  bool bGetBooleen() const { return m_bValeur; }
  double rGetNombre() const { return m_rValeur; }
  const std::wstring& sGetTexte() const { return m_sValeur; }
  // The value as a text (a number in its shortest form).
  std::wstring sGetValeurTexte() const;

  int32_t nNbNoeuds() const { return static_cast<int32_t>(m_apNoeuds.size()); }
  int32_t nNbAttributs() const { return static_cast<int32_t>(m_apAttributs.size()); }
  // Not referenced: the result keeps its items.
  CXMLNoeudRido* pclGetNoeud(int32_t i) const;
  CXMLAttributRido* pclGetAttribut(int32_t i) const;

 private:
  int32_t m_nType = 0;
  bool m_bValeur = false;
  double m_rValeur = 0;
  std::wstring m_sValeur;
  std::vector<CXMLNoeudRido*> m_apNoeuds;
  std::vector<CXMLAttributRido*> m_apAttributs;
};
