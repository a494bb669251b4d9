// Evaluation of the plain operators: arithmetic and comparisons by the
// host's calculation callbacks, three-valued logic, NULL replacement.
#include <pwd.h>
#include <unistd.h>

#include <cmath>
#include <cstring>

#include "base/value/any_vm_calls.h"
#include "sql/errors/gestion_erreur.h"
#include "sql/expr/commande_for_op.h"
#include "sql/expr/op_expression.h"

namespace {

// Where evaluation failures are raised from (internal location pairs).
constexpr uint32_t kLieuEvaluation = 21;

bool bEchec(int32_t nCode) { return nCode >= 100; }

// Booleans stored as integers of 2 or more read as true.
void NormaliseBooleen(CAny& cl) {
  if (cl.nGetCode() == 1 && !cl.bNull() && cl.Noyau().tLit<int32_t>() >= 2) cl.Noyau().Ecrit<int32_t>(1);
}

[[noreturn]] void LeveEchecCalcul(int32_t nOperateur, uint32_t nLieu) {
  LeveErreurInterne(kLieuEvaluation, nLieu, kErreurCalcul, pszNomOperateur(nOperateur));
}

// True when the value is a number equal to zero (as the host compares).
bool bZeroNumerique(CAny& cl) {
  CAny clZero;
  clZero.ChangeType(8);
  clZero.Noyau().Ecrit<int32_t>(0);
  int32_t nEgal = 0;
  return !bEchec(nTestVM("nEgaliteEx", cl, clZero, nEgal, 0)) && nEgal != 0;
}

void Evalue(COpExpression* pcl, CAny& cl, void* pContexte) {
  if (pcl == nullptr) {
    SetNullBooleen(cl);
    return;
  }
  pcl->vEvalue(cl, pContexte);
}

}  // namespace

void COpExpression::EvalueArithmetique(CAny& clResultat, void* pContexte) {
  Evalue(m_pclOperande1, m_clTravail1, pContexte);
  Evalue(m_pclOperande2, m_clTravail2, pContexte);
  NormaliseBooleen(m_clTravail1);
  NormaliseBooleen(m_clTravail2);
  if (m_clTravail1.bNull() || m_clTravail2.bNull()) {
    SetNullBooleen(clResultat);
    return;
  }
  int32_t nCode = 0;
  switch (m_nOperateur) {
    case kOpPlus: nCode = nOperationVM("nAdditionEx", m_clTravail1, m_clTravail2, clResultat, 0); break;
    case kOpMoins: nCode = nOperationVM("nSoustractionEx", m_clTravail1, m_clTravail2, clResultat, 0); break;
    case kOpMultiplie: nCode = nOperationVM("nMultiplicationEx", m_clTravail1, m_clTravail2, clResultat, 0); break;
    default:
      // A division by zero gives 0.0 by the dialect's rule; any other
      // failure (a text operand, an overflow) is an error, not a zero.
      if (bZeroNumerique(m_clTravail2)) {
        clResultat.ChangeType(12);
        clResultat.Noyau().Ecrit<double>(0.0);
        clResultat.SetNull(false);
        return;
      }
      nCode = nOperationVM("nDivisionEx", m_clTravail1, m_clTravail2, clResultat, 0);
      break;
  }
  if (bEchec(nCode)) LeveEchecCalcul(m_nOperateur, 1);
}

void COpExpression::PrepareComparaison(void* pContexte) {
  Evalue(m_pclOperande1, m_clTravail1, pContexte);
  Evalue(m_pclOperande2, m_clTravail2, pContexte);
  NormaliseBooleen(m_clTravail1);
  NormaliseBooleen(m_clTravail2);
}

void COpExpression::EvalueComparaison(CAny& clResultat, void* pContexte) {
  PrepareComparaison(pContexte);
  if (m_clTravail1.bNull() || m_clTravail2.bNull()) {
    SetNullBooleen(clResultat);
    return;
  }
  int32_t n = 0;
  int32_t nCode = 0;
  bool bInverse = false;
  switch (m_nOperateur) {
    case kOpEgal: nCode = nTestVM("nEgaliteEx", m_clTravail1, m_clTravail2, n, 0); break;
    case kOpDifferent:
      nCode = nTestVM("nEgaliteEx", m_clTravail1, m_clTravail2, n, 0);
      bInverse = true;
      break;
    case kOpInferieur: nCode = nTestVM("nInferieurEx", m_clTravail1, m_clTravail2, n, 0); break;
    case kOpInferieurEgal:
      nCode = nTestVM("nSuperieurEx", m_clTravail1, m_clTravail2, n, 0);
      bInverse = true;
      break;
    case kOpSuperieur: nCode = nTestVM("nSuperieurEx", m_clTravail1, m_clTravail2, n, 0); break;
    case kOpSuperieurEgal:
      nCode = nTestVM("nInferieurEx", m_clTravail1, m_clTravail2, n, 0);
      bInverse = true;
      break;
    case kOpPresqueEgal: nCode = nTestVM("nPresqueEgalEx", m_clTravail1, m_clTravail2, n, 0); break;
    default: nCode = nTestVM("nSoupleEgalEx", m_clTravail1, m_clTravail2, n, 0); break;
  }
  if (bEchec(nCode)) LeveEchecCalcul(m_nOperateur, 2);
  SetBooleen(clResultat, bInverse ? n == 0 : n != 0);
}

void COpExpression::EvalueLogique(CAny& clResultat, void* pContexte) {
  const bool bEt = m_nOperateur == kOpEt;
  Evalue(m_pclOperande1, m_clTravail1, pContexte);
  const bool bNull1 = m_clTravail1.bNull();
  const bool b1 = !bNull1 && bLitBooleen(m_clTravail1);
  if (!bNull1 && b1 != bEt) {
    SetBooleen(clResultat, b1);
    return;
  }
  Evalue(m_pclOperande2, m_clTravail2, pContexte);
  const bool bNull2 = m_clTravail2.bNull();
  const bool b2 = !bNull2 && bLitBooleen(m_clTravail2);
  if (!bNull2 && b2 != bEt) {
    // The side that decided is tried first on the next row.
    if (m_pclOperande2 != nullptr && m_pclOperande2->veGetTypeRubrique() != kTypeRubriqueNull) {
      std::swap(m_pclOperande1, m_pclOperande2);
    }
    SetBooleen(clResultat, b2);
    return;
  }
  if (bNull1 || bNull2) {
    SetNullBooleen(clResultat);
    return;
  }
  SetBooleen(clResultat, bEt);
}

void COpExpression::vEvalue(CAny& clResultat, void* pContexte) {
  switch (m_nOperateur) {
    case kOpPlus:
    case kOpMoins:
    case kOpMultiplie:
    case kOpDivise: EvalueArithmetique(clResultat, pContexte); return;
    case kOpPlusUnaire:
      Evalue(m_pclOperande1, m_clTravail1, pContexte);
      clResultat = m_clTravail1;
      return;
    case kOpMoinsUnaire: {
      Evalue(m_pclOperande1, m_clTravail1, pContexte);
      if (m_clTravail1.bNull()) {
        SetNullBooleen(clResultat);
        return;
      }
      // The negation is the host's subtraction from zero, whose rules give
      // the result its type.
      CAny clZero;
      clZero.ChangeType(8);
      clZero.Noyau().Ecrit<int32_t>(0);
      if (bEchec(nOperationVM("nSoustractionEx", clZero, m_clTravail1, clResultat, 0))) LeveEchecCalcul(3, 3);
      return;
    }
    case kOpNvl:
    case kOpIsNull:
    case kOpIfNull:
      Evalue(m_pclOperande1, clResultat, pContexte);
      if (clResultat.bNull()) Evalue(m_pclOperande2, clResultat, pContexte);
      if (bNegation() && !clResultat.bNull()) {
        CAny clCopie(clResultat);
        SetBooleen(clResultat, bZeroNumerique(clCopie));
      }
      return;
    case kOpEgal:
    case kOpDifferent:
    case kOpInferieur:
    case kOpInferieurEgal:
    case kOpSuperieur:
    case kOpSuperieurEgal:
    case kOpPresqueEgal:
    case kOpTresSoupleEgal: EvalueComparaison(clResultat, pContexte); return;
    case kOpEt:
    case kOpOu: EvalueLogique(clResultat, pContexte); return;
    case kOpNon:
      Evalue(m_pclOperande1, m_clTravail1, pContexte);
      if (m_clTravail1.bNull()) {
        SetNullBooleen(clResultat);
      } else {
        SetBooleen(clResultat, !bLitBooleen(m_clTravail1));
      }
      return;
    case kOpTestNull:
      Evalue(m_pclOperande1, m_clTravail1, pContexte);
      SetBooleen(clResultat, m_clTravail1.bNull() != bNegation());
      return;
    case kOpXor:
      Evalue(m_pclOperande1, m_clTravail1, pContexte);
      Evalue(m_pclOperande2, m_clTravail2, pContexte);
      if (m_clTravail1.bNull() || m_clTravail2.bNull()) {
        SetNullBooleen(clResultat);
      } else {
        SetBooleen(clResultat, bLitBooleen(m_clTravail1) != bLitBooleen(m_clTravail2));
      }
      return;
    case kOpSystemUser:
    case kOpUserName:
    case kOpCurrentUser: {
      const wchar_t* pszNom = m_pclCommande != nullptr ? m_pclCommande->vpszGetUtilisateur() : nullptr;
      clResultat.ChangeType(16);
      if (pszNom != nullptr) {
        clResultat.Noyau().vSetChaineW(pszNom);
        return;
      }
      char szTampon[1024];
      passwd stUtilisateur{};
      passwd* pst = nullptr;
      std::wstring sNom;
      if (getpwuid_r(geteuid(), &stUtilisateur, szTampon, sizeof szTampon, &pst) == 0 && pst != nullptr) {
        for (const char* p = pst->pw_name; *p != 0; ++p) sNom.push_back(static_cast<unsigned char>(*p));
      }
      clResultat.Noyau().vSetChaineW(sNom.c_str());
      return;
    }
    case kOpNullIf: {
      PrepareComparaison(pContexte);
      clResultat = m_clTravail1;
      if (m_clTravail1.bNull() || m_clTravail2.bNull()) {
        if (m_clTravail1.bNull()) SetNullBooleen(clResultat);
        return;
      }
      int32_t nEgal = 0;
      if (bEchec(nTestVM("nEgaliteEx", m_clTravail1, m_clTravail2, nEgal, 0))) LeveEchecCalcul(m_nOperateur, 4);
      if (nEgal != 0) SetNullBooleen(clResultat);
      return;
    }
    default:
      // Nodes of the other operators evaluate themselves; a plain node of
      // such a code has nothing to compute.
      LeveErreurInterne(kLieuEvaluation, 5, kErreurNonDisponible);
  }
}

bool COpExpression::vbPrecalcule() {
  if (m_pclOperande1 == nullptr && m_pclOperande2 == nullptr) return true;
  int32_t i = 0;
  while (COpExpression* p = vpclOperandeSuivant(i)) {
    if (!p->vbPrecalcule()) return false;
  }
  const int32_t n = m_nOperateur;
  const bool bCalculable = (n >= 0 && n <= 14) || n == 19 || n == 21 || n == 24 || n == 25 || n == 26 ||
                           n == kOpTestNull || n == kOpXor || n == kOpNullIf;
  if (n == kOpLike) {
    m_pclValeur = std::make_unique<CAny>();
    return true;
  }
  if (!bCalculable) return false;
  auto pclValeur = std::make_unique<CAny>();
  try {
    vEvalue(*pclValeur, nullptr);
  } catch (const _CXErrorModule28&) {
    return false;
  }
  m_pclValeur = std::move(pclValeur);
  return true;
}
