// COpExpression: the node of every value expression and condition of an SQL
// statement, and itself the node of the plain operators (arithmetic,
// comparisons, logic, NVL and the like). Special nodes (literals,
// parameters, IS NULL, column references) derive from it.
//
// Nodes are reference counted: the count starts at 0, whoever stores a node
// adds one, the release that reaches 0 destroys it; a node holds one
// reference on each operand. Counts change atomically; everything else in a
// node is used by one thread at a time (its statement's).
#pragma once

#include <cstdint>
#include <memory>

#include "base/object/zv_unknown.h"
#include "base/value/any.h"
#include "sql/model/info_parsing.h"

class CTexteSql;
class ICommandeForOp;

// Operator codes of the table (248 entries) that the nodes name here.
enum EOperateur : int32_t {
  kOpPlus = 0,
  kOpPlusUnaire = 1,
  kOpMoins = 2,
  kOpMoinsUnaire = 3,
  kOpMultiplie = 4,
  kOpDivise = 5,
  kOpNvl = 6,
  kOpIsNull = 7,
  kOpIfNull = 8,
  kOpEgal = 9,
  kOpDifferent = 10,
  kOpInferieur = 11,
  kOpInferieurEgal = 12,
  kOpSuperieur = 13,
  kOpSuperieurEgal = 14,
  kOpPresqueEgal = 19,
  kOpTresSoupleEgal = 21,
  kOpEt = 24,
  kOpOu = 25,
  kOpNon = 26,
  kOpCount = 31,
  kOpLike = 32,
  kOpTestNull = 33,
  kOpColonne = 47,
  kOpLitteral = 48,
  kOpParametre = 49,
  kOpXor = 133,
  kOpSystemUser = 167,
  kOpUserName = 168,
  kOpCurrentUser = 169,
  kOpNullIf = 183,
};
inline constexpr int32_t kNbOperateurs = 248;

// Name of an operator (empty for special nodes) and the code of its logical
// negation (-1 when none).
const wchar_t* pszNomOperateur(int32_t nCode);
int32_t nNegationOperateur(int32_t nCode);
// The operator that keeps a comparison true with its operands swapped, -1.
int32_t nOperateurCommute(int32_t nCode);

// Flag bits of a node.
inline constexpr uint16_t kDrapeauCopieBrute = 1u << 2;
inline constexpr uint16_t kDrapeauTypesCalcules = 1u << 3;
inline constexpr uint16_t kDrapeauTestParametre = 1u << 6;
inline constexpr uint16_t kDrapeauParametreNonType = 1u << 7;
inline constexpr uint16_t kDrapeauNouveau = 1u << 8;
inline constexpr uint16_t kDrapeauCollation = 1u << 9;
inline constexpr uint16_t kDrapeauComplexe = 1u << 10;
inline constexpr uint16_t kDrapeauNegation = 1u << 11;

// Item type of a bare NULL.
inline constexpr uint32_t kTypeRubriqueNull = 49;
inline constexpr uint32_t kTypeRubriqueBooleen = 37;
// Depth from which resolution refuses a tree (error 107).
inline constexpr int32_t kProfondeurMax = 6001;

class COpExpression : public CZVUnknown {
 public:
  COpExpression(int32_t nOperateur, COpExpression* pclOperande1, COpExpression* pclOperande2,
                ICommandeForOp* pclCommande);
  COpExpression();
  ~COpExpression() override;

  int32_t nGetOperateur() const { return m_nOperateur; }
  COpExpression* pclGetOperande1() const { return m_pclOperande1; }
  COpExpression* pclGetOperande2() const { return m_pclOperande2; }
  ICommandeForOp* pclGetCommande() const { return m_pclCommande; }
  uint16_t nGetDrapeaux() const { return m_nDrapeaux; }
  bool bNegation() const { return (m_nDrapeaux & kDrapeauNegation) != 0; }
  // Range of the operator or function-name token, and of the whole
  // expression (every error about the node is reported at the latter).
  CInfoParsing& PositionNom() { return m_clPositionNom; }
  CInfoParsing& PositionExpression() { return m_clPositionExpression; }
  const CInfoParsing& PositionExpression() const { return m_clPositionExpression; }

  // Walks the operands: the caller starts the counter at 0.
  virtual COpExpression* vpclOperandeSuivant(int32_t& nPosition) const;
  virtual CAny* vpclGetValeur() { return m_pclValeur.get(); }
  virtual bool vbAValeur() { return m_pclValeur != nullptr; }
  virtual uint16_t veGetTypeResultat();
  virtual uint32_t veGetTypeRubrique();
  virtual int32_t vnGetMarque() { return 0; }

  // SQL text; every node's text ends with a space.
  virtual bool vbEcritSQL(CTexteSql& clTexte, uint32_t nMode, uint32_t nDrapeaux, int32_t* pnCompteur);
  // A text equal for equal trees (a lookup key); starts with a space.
  virtual bool vbEcritTexteNormalise(CTexteSql& clTexte);
  virtual bool vbEgal(const COpExpression& clAutre) const;
  bool vbEgalCommute(const COpExpression& clAutre) const;
  // Deep copy attached to the same statement.
  virtual COpExpression* pclDuplique();
  void vCopieAttributs(COpExpression& clCopie) const;
  // Logical negation in place.
  virtual void vInverse();
  virtual void vSetCommande(ICommandeForOp* pclCommande);
  // Resolution against the statement (depth from 0 at a root); false when
  // an error was recorded.
  virtual bool vbResout(ICommandeForOp* pclCommande, int32_t nProfondeur, uint32_t nMode);
  // Evaluation into the result.
  virtual void vEvalue(CAny& clResultat, void* pContexte);
  // Computes a constant subtree once into the cached value.
  virtual bool vbPrecalcule();
  virtual bool vbEstConstante(bool bUtilisateurConstant = false) const;
  virtual bool vbEstDeterministe() const;
  virtual bool vbAParametreNonType();
  // 1 + the larger depth of the operands, kept up to date by SetOperandes.
  int32_t vnGetProfondeur() const { return m_nProfondeur; }

  // The operand slots, for the parser's building operations.
  void SetOperandes(COpExpression* pclOperande1, COpExpression* pclOperande2);

 protected:
  // Evaluation helpers shared by the operators.
  void EvalueArithmetique(CAny& clResultat, void* pContexte);
  void EvalueComparaison(CAny& clResultat, void* pContexte);
  void EvalueLogique(CAny& clResultat, void* pContexte);
  void PrepareComparaison(void* pContexte);
  bool bVerifieOperandesNull(ICommandeForOp* pclCommande);

  int32_t m_nOperateur = 0;
  COpExpression* m_pclOperande1 = nullptr;
  COpExpression* m_pclOperande2 = nullptr;
  ICommandeForOp* m_pclCommande = nullptr;
  CInfoParsing m_clPositionNom;
  CInfoParsing m_clPositionExpression;
  CAny m_clTravail1;
  CAny m_clTravail2;
  std::unique_ptr<CAny> m_pclValeur;
  uint32_t m_nTypeRubrique = 0;
  int32_t m_nPrecision = -1;
  int32_t m_nEchelle = -1;
  uint16_t m_nTypeComparaison = 0;
  int32_t m_nProfondeur = 1;
  uint16_t m_nDrapeaux = kDrapeauNouveau;
};

// Holds one reference on a node for the lifetime of a scope.
class CRefOp {
 public:
  explicit CRefOp(COpExpression* p = nullptr) : m_p(p) {
    if (m_p != nullptr) m_p->nAddRef();
  }
  // Takes over a reference the caller already holds.
  static CRefOp Adopte(COpExpression* p) { return CRefOp(p, 0); }
  CRefOp(CRefOp&& cl) noexcept : m_p(cl.m_p) { cl.m_p = nullptr; }
  ~CRefOp() {
    if (m_p != nullptr) m_p->vnRelease();
  }
  CRefOp(const CRefOp&) = delete;
  CRefOp& operator=(const CRefOp&) = delete;
  COpExpression* get() const { return m_p; }
  COpExpression* operator->() const { return m_p; }
  COpExpression& operator*() const { return *m_p; }

 private:
  CRefOp(COpExpression* p, int) : m_p(p) {}
  COpExpression* m_p;
};

// The typed-value helpers of the nodes.
void SetNullBooleen(CAny& cl);
void SetBooleen(CAny& cl, bool b);
// Reads a boolean from a value of type 1, 4 or 8; other types are false.
bool bLitBooleen(const CAny& cl);
