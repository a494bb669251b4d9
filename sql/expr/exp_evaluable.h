// IExpEvaluable: an expression compiled once from text that the database
// engine evaluates per record (computed items, default values, expression
// texts of the language). CExpEvaluableAutonome is the stand-alone form: it
// owns its tree and the command expression that plays the tree's statement.
//
// Reference counted (0 at construction, each holder adds one); used by one
// thread at a time.
#pragma once

#include <cstdint>
#include <memory>

#include "base/object/zv_unknown.h"
#include "base/string/xystring.h"
#include "sql/errors/sql_errors.h"
#include "sql/expr/commande_for_op.h"

class CAny;
class COpExpression;

class IExpEvaluable : public CZVUnknown {
 public:
  virtual bool vbEvalue(CAny& clValeur) = 0;                                   // 3
  virtual void vLieSource(void* pArgument) = 0;                                // 4
  virtual IExpEvaluable* vpclDupliqueSimple(void* pMap, void* pTableau, int64_t nOption) = 0;  // 5
  virtual bool vbChercheCopie(IExpEvaluable** ppclCopie, void* pMap) = 0;     // 6
  virtual void vSetSource(void* pSource, void* pArgument) = 0;                 // 7
  virtual bool vbEstConstante() = 0;                                           // 8
  virtual CXError* vpclGetErreur() = 0;                                        // 9
  virtual int32_t vnTransmetContexteFonction(void*, void*, void*, void*, void*) = 0;  // 10
  virtual bool vbEcritSQL(CXYString<wchar_t>* psTexte) = 0;                    // 11
  virtual bool vbEstDeterministe() = 0;                                        // 12
  virtual bool vbTypesAdmis() = 0;                                             // 13
  virtual uint32_t veGetType() = 0;                                            // 14
  virtual int32_t vnGetPrecision() = 0;                                        // 15
  virtual int32_t vnGetEchelle() = 0;                                          // 16
  virtual int32_t vnGetTaille() = 0;                                           // 17
  virtual void* vpclGetConvertisseur() = 0;                                    // 18
  virtual void* vpclGetConvertisseur2() = 0;                                   // 19
  virtual void vLieContexteCommande(void*, void*, void*) = 0;                  // 20
  virtual bool vbSansSource() = 0;                                             // 21
  virtual void vAjouteSource(void* pListe) = 0;                                // 22
  virtual int32_t vnTransmetContexteVecteur(void*, void*, void*, void*, void*) = 0;  // 23
  virtual void vPrepareExecution(void*, void*, void*) = 0;                     // 24
  virtual bool vbCopieDepuis(void* pContexte, IExpEvaluable* pclSource, void* pMap, void* pTableau,
                             int64_t nOption) = 0;                             // 25
  virtual IExpEvaluable* vpclDuplique(void* pContexte, void* pMap, void* pTableau, int64_t nOption) = 0;  // 26
};

// The statement of a stand-alone expression: lenient (an expression is
// resolved without tables), collecting its resolution's errors.
class CCommandeExpression final : public ICommandeForOp {
 public:
  explicit CCommandeExpression(CGestionErreur* pclErreurs) : m_pclErreurs(pclErreurs) {}
  CGestionErreur* vpclGetErreurs() override { return m_pclErreurs; }
  stINDICETYPE& vGetIndiceType() override { return m_stIndice; }
  bool vbPermissive() override { return true; }
  bool vbSansPrefixeLarge() override { return false; }
  const wchar_t* vpszGetUtilisateur() override { return nullptr; }
  void SetErreurs(CGestionErreur* pcl) { m_pclErreurs = pcl; }

 private:
  CGestionErreur* m_pclErreurs;
  stINDICETYPE m_stIndice{};
};

class CExpEvaluableAutonome final : public IExpEvaluable {
 public:
  // Takes a reference on the tree and attaches it to its own statement.
  CExpEvaluableAutonome(COpExpression* pclExpression, int64_t nOption);
  ~CExpEvaluableAutonome() override;

  // Resolves the tree (its errors go to the collection); false stops.
  bool bResout(CGestionErreur& clErreurs);

  bool vbEvalue(CAny& clValeur) override;
  void vLieSource(void*) override {}
  IExpEvaluable* vpclDupliqueSimple(void*, void*, int64_t) override { return nullptr; }
  bool vbChercheCopie(IExpEvaluable** ppclCopie, void*) override;
  void vSetSource(void* pSource, void*) override { m_pSource = pSource; }
  bool vbEstConstante() override;
  CXError* vpclGetErreur() override { return &m_clErreur; }
  int32_t vnTransmetContexteFonction(void*, void*, void*, void*, void*) override { return 0; }
  bool vbEcritSQL(CXYString<wchar_t>* psTexte) override;
  bool vbEstDeterministe() override;
  bool vbTypesAdmis() override;
  uint32_t veGetType() override;
  int32_t vnGetPrecision() override { return -1; }
  int32_t vnGetEchelle() override { return -1; }
  int32_t vnGetTaille() override { return 0; }
  void* vpclGetConvertisseur() override { return nullptr; }
  void* vpclGetConvertisseur2() override { return nullptr; }
  void vLieContexteCommande(void*, void*, void*) override {}
  bool vbSansSource() override { return true; }
  void vAjouteSource(void*) override {}
  int32_t vnTransmetContexteVecteur(void*, void*, void*, void*, void*) override { return 0; }
  void vPrepareExecution(void*, void*, void*) override {}
  bool vbCopieDepuis(void*, IExpEvaluable*, void*, void*, int64_t) override { return false; }
  IExpEvaluable* vpclDuplique(void*, void*, void*, int64_t) override { return nullptr; }

 private:
  COpExpression* m_pclExpression;
  CCommandeExpression m_clCommande;
  _CXErrorModule28 m_clErreur;
  void* m_pSource = nullptr;
  int64_t m_nOption;
};
