// Resolution of the plain operators: operands first, the left side's type
// handed to the right side of a comparison, NULL operands and arithmetic
// types checked.
#include "sql/errors/gestion_erreur.h"
#include "sql/expr/commande_for_op.h"
#include "sql/expr/op_expression.h"
#include "sql/expr/op_litteral.h"
#include "sql/types/type_rubrique.h"

namespace {

constexpr int32_t kErreurTypesIncompatibles = 55;
constexpr int32_t kErreurNullIf = 90;
constexpr int32_t kErreurOperandeNull = 103;
constexpr int32_t kErreurDeuxNull = 106;
constexpr int32_t kErreurTropComplexe = 107;
constexpr uint32_t kModeVerifieTypes = 1u << 3;

bool bSignale(ICommandeForOp* pclCommande, int32_t nErreur, const CInfoParsing& clPosition, ...) {
  CGestionErreur* pclErreurs = pclCommande != nullptr ? pclCommande->vpclGetErreurs() : nullptr;
  if (pclErreurs == nullptr) return false;
  va_list args;
  va_start(args, clPosition);
  const bool b = pclErreurs->bAjouteErreurV(nErreur, clPosition.nMot1(), clPosition.nMot2(), args);
  va_end(args);
  return b;
}

bool bComparaison(int32_t n) { return n >= 9 && n <= 23; }

bool bTypeTexte(uint16_t n) { return (n >= 16 && n <= 23) || n == 81 || n == 110 || n == 134; }

// The item type of an arithmetic result by the host's value rules:
// integers give 64-bit integers, currency stays currency, decimals stay
// decimals, reals and every division give a real; texts only add up.
uint32_t nTypeArithmetique(int32_t nOperateur, uint32_t nType1, uint32_t nType2) {
  const uint16_t a = nTypeValeurDeTypeRubrique(static_cast<int32_t>(nType1));
  const uint16_t b = nTypeValeurDeTypeRubrique(static_cast<int32_t>(nType2));
  if (bTypeTexte(a) || bTypeTexte(b)) {
    if (nOperateur != kOpPlus || !bTypeTexte(a) || !bTypeTexte(b)) return 0;
    return nType1 == 39 || nType2 == 39 ? 39 : 2;
  }
  auto bNombre = [](uint16_t n) { return n >= 1 && n <= 15; };
  if (!bNombre(a) || !bNombre(b)) return 0;
  if (nOperateur == kOpDivise || a == 11 || a == 12 || b == 11 || b == 12) return 7;
  if (a == 13 || b == 13) return 41;
  if (a == 10 || b == 10) return 17;
  return 25;
}

}  // namespace

bool COpExpression::bVerifieOperandesNull(ICommandeForOp* pclCommande) {
  if (m_pclOperande1 != nullptr && m_pclOperande2 != nullptr &&
      m_pclOperande1->nGetOperateur() != kOpParametre && m_pclOperande2->nGetOperateur() != kOpParametre &&
      m_pclOperande1->veGetTypeRubrique() == kTypeRubriqueNull &&
      m_pclOperande2->veGetTypeRubrique() == kTypeRubriqueNull) {
    if (!bSignale(pclCommande, kErreurDeuxNull, m_clPositionExpression)) return false;
  }
  const int32_t n = m_nOperateur;
  // NULLIF's operands were checked above: a NULL first operand is error 90,
  // two NULL operands error 106, a NULL second one is accepted.
  if (n == kOpEgal || n == kOpDifferent || n == 22 || n == kOpCount || n == kOpTestNull || n == kOpNullIf) return true;
  int32_t i = 0;
  bool bPremier = true;
  while (COpExpression* p = vpclOperandeSuivant(i)) {
    const bool bDispense = bPremier && (n == 94 || n == 106);
    if (!bDispense && p->veGetTypeRubrique() == kTypeRubriqueNull &&
        !bSignale(pclCommande, kErreurOperandeNull, p->m_clPositionNom)) {
      return false;
    }
    bPremier = false;
  }
  return true;
}

bool COpExpression::vbResout(ICommandeForOp* pclCommande, int32_t nProfondeur, uint32_t nMode) {
  if (pclCommande != nullptr) m_pclCommande = pclCommande;
  if (nProfondeur >= kProfondeurMax) {
    bSignale(pclCommande, kErreurTropComplexe, m_clPositionExpression);
    return false;
  }
  stINDICETYPE stVide{};
  stINDICETYPE& stIndice = pclCommande != nullptr ? pclCommande->vGetIndiceType() : stVide;
  stIndice.Vide();
  if (m_pclOperande1 != nullptr) {
    m_pclOperande1->m_nDrapeaux &= static_cast<uint16_t>(~kDrapeauNouveau);
    if (!m_pclOperande1->vbResout(pclCommande, nProfondeur + 1, nMode)) return false;
    stIndice.Vide();
    stIndice.anMots[0] = m_pclOperande1->veGetTypeRubrique();
  }
  const bool bLitteralInapte = m_pclOperande2 != nullptr && m_pclOperande2->nGetOperateur() == kOpLitteral &&
                               m_pclOperande2->vpclGetValeur() != nullptr &&
                               bReelNonEntierPourEntier(*m_pclOperande2->vpclGetValeur(), stIndice.anMots[0]);
  if (!bComparaison(m_nOperateur) || bLitteralInapte ||
      (m_pclOperande1 != nullptr && m_pclOperande1->vbAParametreNonType())) {
    stIndice.Vide();
  }
  if (m_pclOperande2 != nullptr) {
    m_pclOperande2->m_nDrapeaux &= static_cast<uint16_t>(~kDrapeauNouveau);
    if (!m_pclOperande2->vbResout(pclCommande, nProfondeur + 1, nMode)) return false;
  }
  if (m_nOperateur == kOpNullIf && m_pclOperande1 != nullptr &&
      m_pclOperande1->nGetOperateur() == kOpLitteral && m_pclOperande1->vpclGetValeur() != nullptr &&
      m_pclOperande1->vpclGetValeur()->bNull()) {
    bSignale(pclCommande, kErreurNullIf, m_pclOperande1->m_clPositionNom);
    return false;
  }
  // A lenient statement (a stand-alone expression) takes NULL operands and
  // types as they come: evaluation gives NULL or raises the failure.
  const bool bPermissive = pclCommande != nullptr && pclCommande->vbPermissive();
  if (!bPermissive && !bVerifieOperandesNull(pclCommande)) return false;
  const bool bArith = m_nOperateur == kOpPlus || m_nOperateur == kOpMoins || m_nOperateur == kOpMultiplie ||
                      m_nOperateur == kOpDivise;
  if (bArith && m_nTypeRubrique == 0 && m_pclOperande1 != nullptr && m_pclOperande2 != nullptr) {
    const uint32_t a = m_pclOperande1->veGetTypeRubrique(), b = m_pclOperande2->veGetTypeRubrique();
    if (a != kTypeRubriqueNull && b != kTypeRubriqueNull) m_nTypeRubrique = nTypeArithmetique(m_nOperateur, a, b);
  }
  if (bArith && veGetTypeRubrique() == 0 && !vbAParametreNonType() && (!bPermissive || (nMode & kModeVerifieTypes))) {
    const uint32_t a = m_pclOperande1 != nullptr ? m_pclOperande1->veGetTypeRubrique() : 0;
    const uint32_t b = m_pclOperande2 != nullptr ? m_pclOperande2->veGetTypeRubrique() : 0;
    if (a != kTypeRubriqueNull && b != kTypeRubriqueNull) {
      bSignale(pclCommande, kErreurTypesIncompatibles, m_clPositionExpression, pszNomOperateur(m_nOperateur),
               pszNomTypeRubrique(static_cast<int32_t>(a)), pszNomTypeRubrique(static_cast<int32_t>(b)));
      return false;
    }
  }
  return true;
}
