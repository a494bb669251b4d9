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
class CAny;
class IDocumentXML;
class INoeudXML;
class IAttributXML;
class CXMLDocumentRido;
class CXMLNoeudRido;
class CXMLAttributRido;

// An expression as other code and components hold it (manager slot 14);
// items handed out carry one reference for the caller. The slot order is a
// contract between components.
class IXPathExpression {
 public:
  virtual int32_t vnGetVersion() = 0;                                    // 0: 1
  virtual void AddRef() = 0;                                             // 1
  virtual void Release() = 0;                                            // 2
  virtual bool vbEvalue(IDocumentXML* piDocument, CXError* pclErreur) = 0;  // 3
  virtual bool vbEstScalaire() = 0;                                      // 4
  // Text 16, real 12 or boolean 1; false for a node set or nothing.
  virtual bool vbGetValeur(CAny& clValeur) = 0;                          // 5
  virtual int32_t vnNbNoeuds() = 0;                                      // 6
  virtual INoeudXML* vpGetNoeudInterface(int32_t n) = 0;                 // 7
  virtual int32_t vnNbAttributs() = 0;                                   // 8
  virtual IAttributXML* vpGetAttribut(int32_t n) = 0;                    // 9
  virtual CXMLNoeudRido* vpGetNoeud(int32_t n) = 0;                      // 10
  virtual ~IXPathExpression() = default;                                 // 11, 12
};

class CXPathExpression final : public IXPathExpression {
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

  int32_t vnGetVersion() override { return 1; }
  void AddRef() override { AjouteReference(); }
  void Release() override { Libere(); }
  bool vbEvalue(IDocumentXML* piDocument, CXError* pclErreur) override;
  bool vbEstScalaire() override { return bEstScalaire(); }
  bool vbGetValeur(CAny& clValeur) override;
  int32_t vnNbNoeuds() override { return nNbNoeuds(); }
  INoeudXML* vpGetNoeudInterface(int32_t n) override;
  int32_t vnNbAttributs() override { return nNbAttributs(); }
  IAttributXML* vpGetAttribut(int32_t n) override;
  CXMLNoeudRido* vpGetNoeud(int32_t n) override;

 private:
  // The positions in the node set of the node items and of the attribute
  // items, found once per evaluation.
  void Indexe() const;
  explicit CXPathExpression(xmlXPathCompExprPtr pCompilee) : m_pCompilee(pCompilee) {}
  ~CXPathExpression() override;
  void Efface();
  bool bEvalueDans(xmlDocPtr pDocument, xmlNodePtr pContexte, CXError* pclErreur);

  int32_t m_nRef = 1;
  xmlXPathCompExprPtr m_pCompilee;
  xmlXPathContextPtr m_pContexte = nullptr;
  xmlXPathObjectPtr m_pResultat = nullptr;
  CXMLDocumentRido* m_pclDocument = nullptr;  // one reference
  mutable std::vector<int32_t> m_anNoeuds;
  mutable std::vector<int32_t> m_anAttributs;
  mutable bool m_bIndexe = false;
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
