// CCommandeSql: the base of every SQL statement the parser builds, and
// ICommandeSql, the face of a statement that the database engine holds.
//
// A statement is reference counted (the count starts at 0; each holder adds
// one) and used by one thread at a time, that of its request.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/object/zv_unknown.h"
#include "base/string/xystring.h"
#include "sql/parser/zlist.h"
#include "sql/expr/commande_for_op.h"
#include "sql/model/info_parsing.h"

// The statement's operations that other components call, in the order of
// their slots.
class ICommandeSql {
 public:
  virtual int32_t vnGetTypeRequete() = 0;                                 // 0
  virtual void* vpGetTableauAffectation() = 0;                            // 1
  virtual void* vpGetTableauInsertion() = 0;                              // 2
  virtual void* vpGetEnumInfoRubrique() = 0;                              // 3
  virtual void* vpclCreeExpEvaluableWhere() = 0;                          // 4
  virtual int32_t vnGetNbRequetesUnion() = 0;                             // 5
  virtual ICommandeSql* vpGetRequeteUnion(int32_t nIndice) = 0;           // 6
  virtual void* vpGetResultatMoteur() = 0;                                // 7
  virtual void* vpclCreeExpEvaluableHaving() = 0;                         // 8
  virtual void* vpGetListeTables() = 0;                                   // 9
  virtual int32_t vnRelease() = 0;                                        // 10
  virtual bool vbMarqueur30() = 0;                                        // 11
  virtual bool vbSourceDistante34() = 0;                                  // 12
  virtual bool vbEcritSQLSimple(CXYString<wchar_t>* psTexte, bool bAjoute) = 0;  // 13
  virtual ICommandeSql* vpGetRequeteSource() = 0;                         // 14
  virtual const wchar_t* vpszGetNomTable() = 0;                           // 15
  virtual const wchar_t* vpszGetNomObjet() = 0;                           // 16
  virtual ICommandeSql* vpGetRequeteExpliquee() = 0;                      // 17
  virtual bool vbGetAll() = 0;                                            // 18
  virtual const wchar_t* vpszGetPrivilege() = 0;                          // 19
  virtual int32_t vnGetTypeObjet() = 0;                                   // 20
  virtual int32_t vnGetNbRequetesIntersect() = 0;                         // 21
  virtual ICommandeSql* vpGetRequeteIntersect(int32_t nIndice) = 0;       // 22
  virtual bool vbAvecReturning() = 0;                                     // 23
  virtual void* vpGetReturning() = 0;                                     // 24

 protected:
  ~ICommandeSql() = default;
};

// Command codes (vnGetTypeRequete).
enum ECommande : int32_t {
  kCommandeSelect = 1,
  kCommandeSelectUnion = 2,
  kCommandeUpdate = 3,
  kCommandeInsert = 4,
  kCommandeDelete = 5,
  kCommandeCreateTable = 6,
  kCommandeDrop = 7,
  kCommandeExplain = 8,
  kCommandeAlterTable = 9,
  kCommandeGrant = 10,
  kCommandeCreateView = 11,
  kCommandeTransaction = 12,
  kCommandeDropIndex = 13,
  kCommandeUnion = 14,
  kCommandeIntersect = 15,
  kCommandeOptimize = 16,
};

// The statement shell: its command code, its text and source position, its
// options, and the statement side that its expression nodes see.
class CCommandeSql : public CZList, public CZVUnknown, public ICommandeSql, public ICommandeForOp {
 public:
  // Options: the request's wide-text option, mode (0, 1 or 2) and option
  // bit 0x1000.
  CCommandeSql(int32_t nCommande, bool bOption4, int32_t nMode, bool bOption7);
  ~CCommandeSql() override;

  void SetTexte(const wchar_t* pszTexte, int32_t nLongueur);
  const std::wstring& sGetTexte() const { return m_sTexte; }
  // The statement's place in the request: first line, first offset, last
  // line, last offset.
  void SetPositionSource(const stLOCALISATION& st) { m_stPosition = st; }
  const stLOCALISATION& stGetPositionSource() const { return m_stPosition; }
  uint8_t nGetEtat() const { return m_nEtat; }
  // Names of the tables the statement reads, as written.
  void AjouteTable(const wchar_t* pszNom) { m_asTables.emplace_back(pszNom != nullptr ? pszNom : L""); }
  const std::vector<std::wstring>& Tables() const { return m_asTables; }
  void SetCommande(int32_t nCommande) { m_nCommande = nCommande; }
  void SetContexte(void* pContexte) { m_pContexte = pContexte; }
  void* pGetContexte() const { return m_pContexte; }

  // ICommandeSql
  int32_t vnGetTypeRequete() override { return m_nCommande; }
  void* vpGetTableauAffectation() override { return nullptr; }
  void* vpGetTableauInsertion() override { return nullptr; }
  void* vpGetEnumInfoRubrique() override { return nullptr; }
  void* vpclCreeExpEvaluableWhere() override { return nullptr; }
  int32_t vnGetNbRequetesUnion() override { return 0; }
  ICommandeSql* vpGetRequeteUnion(int32_t) override { return nullptr; }
  void* vpGetResultatMoteur() override { return nullptr; }
  void* vpclCreeExpEvaluableHaving() override { return nullptr; }
  void* vpGetListeTables() override { return nullptr; }
  int32_t vnRelease() override { return CZVUnknown::vnRelease(); }
  bool vbMarqueur30() override { return (m_nEtat & 0x08) != 0; }
  bool vbSourceDistante34() override { return false; }
  bool vbEcritSQLSimple(CXYString<wchar_t>* psTexte, bool bAjoute) override;
  ICommandeSql* vpGetRequeteSource() override { return nullptr; }
  const wchar_t* vpszGetNomTable() override { return nullptr; }
  const wchar_t* vpszGetNomObjet() override { return nullptr; }
  ICommandeSql* vpGetRequeteExpliquee() override { return nullptr; }
  bool vbGetAll() override { return false; }
  const wchar_t* vpszGetPrivilege() override { return nullptr; }
  int32_t vnGetTypeObjet() override { return 0; }
  int32_t vnGetNbRequetesIntersect() override { return 0; }
  ICommandeSql* vpGetRequeteIntersect(int32_t) override { return nullptr; }
  bool vbAvecReturning() override { return false; }
  void* vpGetReturning() override { return nullptr; }

  // ICommandeForOp
  CGestionErreur* vpclGetErreurs() override { return m_pclErreurs; }
  stINDICETYPE& vGetIndiceType() override { return m_stIndice; }
  bool vbPermissive() override { return false; }
  bool vbSansPrefixeLarge() override { return false; }
  const wchar_t* vpszGetUtilisateur() override { return nullptr; }
  void SetErreurs(CGestionErreur* pcl) { m_pclErreurs = pcl; }

 private:
  std::wstring m_sTexte;
  std::vector<std::wstring> m_asTables;
  int32_t m_nCommande;
  stLOCALISATION m_stPosition{};
  void* m_pContexte = nullptr;
  uint8_t m_nEtat;
  CGestionErreur* m_pclErreurs = nullptr;
  stINDICETYPE m_stIndice{};
};
