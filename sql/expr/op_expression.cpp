#include "sql/expr/op_expression.h"

#include <algorithm>

#include "sql/expr/commande_for_op.h"
#include "sql/expr/texte_sql.h"

namespace {

struct stOPERATEUR {
  const wchar_t* pszNom;
  int32_t nNegation;
};

// Indexed by operator code; names are written into SQL text as they stand.
constexpr stOPERATEUR kaOperateurs[kNbOperateurs] = {
    {L"+", -1},
    {L"+", -1},
    {L"-", -1},
    {L"-", -1},
    {L"*", -1},
    {L"/", -1},
    {L"NVL", -1},
    {L"ISNULL", -1},
    {L"IFNULL", -1},
    {L"=", 10},
    {L"<>", 9},
    {L"<", 14},
    {L"<=", 13},
    {L">", 12},
    {L">=", 11},
    {L"]=", 16},
    {L"!]=", 15},
    {L"]", 18},
    {L"!]", 17},
    {L"~=", 10},
    {L"~]", 18},
    {L"~~", 10},
    {L"IN", -1},
    {L"BETWEEN", -1},
    {L"AND", 25},
    {L"OR", 24},
    {L"NOT", 26},
    {L"AVG", -1},
    {L"SUM", -1},
    {L"MIN", -1},
    {L"MAX", -1},
    {L"COUNT", -1},
    {L"LIKE", -1},
    {L"NULL", -1},
    {L"SIN", -1},
    {L"COS", -1},
    {L"TAN", -1},
    {L"ACOS", -1},
    {L"ASIN", -1},
    {L"ATAN", -1},
    {L"VARI", -1},
    {L"ECART", -1},
    {L"LEFT", -1},
    {L"RIGHT", -1},
    {L"MID", -1},
    {L"UPPER", -1},
    {L"LOWER", -1},
    {L"OPCOL", -1},
    {L"OPLIT", -1},
    {L"", -1},
    {L"SUBSTR", -1},
    {L"SUBSTRING", -1},
    {L"LTRIM", -1},
    {L"RTRIM", -1},
    {L"LENGTH", -1},
    {L"LEN", -1},
    {L"INSTR", -1},
    {L"PATINDEX", -1},
    {L"", -1},
    {L"ROUND", -1},
    {L"SQRT", -1},
    {L"ABS", -1},
    {L"EXP", -1},
    {L"FLOOR", -1},
    {L"LN", -1},
    {L"LOG", -1},
    {L"MOD", -1},
    {L"PI", -1},
    {L"POWER", -1},
    {L"SIGN", -1},
    {L"TRUNC", -1},
    {L"LOG10", -1},
    {L"CEILING", -1},
    {L"", -1},
    {L"", -1},
    {L"MID", -1},
    {L"SUBSTRING", -1},
    {L"CHARACTER_LENGTH", -1},
    {L"CHAR_LENGTH", -1},
    {L"OCTET_LENGTH", -1},
    {L"TRIM", -1},
    {L"TRIM", -1},
    {L"TRIM", -1},
    {L"TRIM", -1},
    {L"REPLACE", -1},
    {L"TRANSLATE", -1},
    {L"LPAD", -1},
    {L"RPAD", -1},
    {L"CONCAT", -1},
    {L"POSITION", -1},
    {L"ASCII", -1},
    {L"BIN", -1},
    {L"HEX", -1},
    {L"OCT", -1},
    {L"DECODE", -1},
    {L"SOUNDEX", -1},
    {L"SOUNDEX2", -1},
    {L"SYSDATE", -1},
    {L"ADD_MONTHS", -1},
    {L"LAST_DAY", -1},
    {L"MONTHS_BETWEEN", -1},
    {L"NEXT_DAY", -1},
    {L"NEW_TIME", -1},
    {L"COALESCE", -1},
    {L"TO_DATE", -1},
    {L"", -1},
    {L"CASE", -1},
    {L"CASE", -1},
    {L"UNICODE", -1},
    {L"CURRENT_DATE", -1},
    {L"CEIL", -1},
    {L"CBRT", -1},
    {L"DEGREES", -1},
    {L"DIV", -1},
    {L"RADIANS", -1},
    {L"RANDOM", -1},
    {L"UUID", -1},
    {L"LAST_INSERT_ID", -1},
    {L"UCASE", -1},
    {L"LCASE", -1},
    {L"UNHEX", -1},
    {L"SPACE", -1},
    {L"REVERSE", -1},
    {L"REPEAT", -1},
    {L"FIELD", -1},
    {L"ELT", -1},
    {L"SPLIT_PART", -1},
    {L"MD5", -1},
    {L"SHA", -1},
    {L"SHA1", -1},
    {L"EXTRACTVALUE", -1},
    {L"LEAST", -1},
    {L"GREATEST", -1},
    {L"XOR", -1},
    {L"ATAN2", -1},
    {L"CAST", -1},
    {L"STRING_AGG", -1},
    {L"STDDEV", -1},
    {L"STDDEV_POP", -1},
    {L"STDDEV_SAMP", -1},
    {L"VARIANCE", -1},
    {L"VAR_POP", -1},
    {L"VAR_SAMP", -1},
    {L"TO_CHAR", -1},
    {L"TO_CHAR", -1},
    {L"INITCAP", -1},
    {L"BTRIM", -1},
    {L"OVERLEY", -1},
    {L"FIND_IN_SET", -1},
    {L"||", -1},
    {L"CHAR", -1},
    {L"CHR", -1},
    {L"REGEXP", -1},
    {L"RLIKE", -1},
    {L"~", -1},
    {L"REGEXP_LIKE", -1},
    {L"EVERY", -1},
    {L"CONVERT", -1},
    {L"CONVERT", -1},
    {L"DAY", -1},
    {L"DAYOFWEEK", -1},
    {L"DAYOFMONTH", -1},
    {L"DAYOFYEAR", -1},
    {L"CURRENT_TIMESTAMP", -1},
    {L"CURRENT_TIMESTAMP", -1},
    {L"GETDATE", -1},
    {L"GETUTCDATE", -1},
    {L"SYSTEM_USER", -1},
    {L"USER_NAME", -1},
    {L"CURRENT_USER", -1},
    {L"RAND", -1},
    {L"", -1},
    {L"BITAND", -1},
    {L"BITOR", -1},
    {L"BITXOR", -1},
    {L"BITNOT", -1},
    {L"BITANDNOT", -1},
    {L"&", -1},
    {L"|", -1},
    {L"^", -1},
    {L"~", -1},
    {L"<<", -1},
    {L">>", -1},
    {L"NULLIF", -1},
    {L"JSON_OBJECT", -1},
    {L"JSON_OBJECTAGG", -1},
    {L"JSON_ARRAY", -1},
    {L"JSON_ARRAYAGG", -1},
    {L"IS NULL", -1},
    {L"JSON_EXISTS", -1},
    {L"JSON_VALUE", -1},
    {L"JSON_QUERY", -1},
    {L"ISDATE", -1},
    {L"EOMONTH", -1},
    {L"DATEADD", -1},
    {L"DATEDIFF", -1},
    {L"DATEDIFF_BIG", -1},
    {L"DATETIMEFROMPARTS", -1},
    {L"DATEFROMPARTS", -1},
    {L"DATEPART", -1},
    {L"MONTH", -1},
    {L"YEAR", -1},
    {L"GROUP_CONCAT", -1},
    {L"ADDDATE", -1},
    {L"SUBDATE", -1},
    {L"DATE_ADD", -1},
    {L"DATE_SUB", -1},
    {L"ST_GEOMFROMTEXT", -1},
    {L"ST_GEOMFROMTEXT2D", -1},
    {L"ST_GEOMFROMTEXTGEO", -1},
    {L"ST_MAKEPOLYGON", -1},
    {L"ST_SIMPLIFY", -1},
    {L"ST_POINT2D", -1},
    {L"ST_POINTGEO", -1},
    {L"ST_INTERSECTS", -1},
    {L"ST_CROSSES", -1},
    {L"ST_CONTAINS", -1},
    {L"ST_COVERS", -1},
    {L"ST_COVEREDBY", -1},
    {L"ST_CONTAINSPROPERLY", -1},
    {L"ST_WITHIN", -1},
    {L"ST_EQUALS", -1},
    {L"ST_OVERLAPS", -1},
    {L"ST_ISVALID", -1},
    {L"ST_AREA", -1},
    {L"ST_LENGTH", -1},
    {L"ST_PERIMETER", -1},
    {L"ST_DISTANCE", -1},
    {L"ST_ASTEXT", -1},
    {L"ST_UNION", -1},
    {L"ST_INTERSECTION", -1},
    {L"ST_DIFFERENCE", -1},
    {L"ST_SYMDIFFERENCE", -1},
    {L"ST_CENTROID", -1},
    {L"TIMEDIFF", -1},
    {L"NOW", -1},
    {L"LOCALTIME", -1},
    {L"LOCALTIMESTAMP", -1},
    {L"CURDATE", -1},
    {L"CURRENT_TIME", -1},
    {L"CURTIME", -1},
    {L"HOUR", -1},
    {L"MINUTE", -1},
    {L"SECOND", -1},
    {L"MILLISECOND", -1},
    {L"SEC_TO_TIME", -1},
    {L"VECTOR_DISTANCE", -1},
    {L"SEMANTIC_DISTANCE", -1},
};

constexpr int32_t kaCommutes[22] = {0, -1, -1, -1, 4, -1, -1, -1, -1, 9, 10, 13, 14, 11, 12, -1, -1, -1, -1, 19, -1, 21};

bool bCodeDans(int32_t n, std::initializer_list<int32_t> codes) {
  return std::find(codes.begin(), codes.end(), n) != codes.end();
}

bool bArithmetique(int32_t n) { return n == kOpPlus || n == kOpMoins || n == kOpMultiplie || n == kOpDivise; }
bool bFonctionDeux(int32_t n) { return n == kOpNvl || n == kOpIsNull || n == kOpIfNull || n == kOpNullIf; }
bool bComparaisonOuLogique(int32_t n) {
  return (n >= 9 && n <= 14) || n == 19 || n == 21 || (n >= 22 && n <= 26) || n == 32 || n == 33 || n == 133;
}

}  // namespace

const wchar_t* pszNomOperateur(int32_t nCode) {
  return nCode >= 0 && nCode < kNbOperateurs ? kaOperateurs[nCode].pszNom : L"";
}

int32_t nNegationOperateur(int32_t nCode) {
  return nCode >= 0 && nCode < kNbOperateurs ? kaOperateurs[nCode].nNegation : -1;
}

int32_t nOperateurCommute(int32_t nCode) { return nCode >= 0 && nCode < 22 ? kaCommutes[nCode] : -1; }

COpExpression::COpExpression(int32_t nOperateur, COpExpression* pclOperande1, COpExpression* pclOperande2,
                             ICommandeForOp* pclCommande)
    : m_nOperateur(nOperateur), m_pclCommande(pclCommande) {
  SetOperandes(pclOperande1, pclOperande2);
}

COpExpression::COpExpression() = default;

COpExpression::~COpExpression() {
  if (m_pclOperande1 != nullptr) m_pclOperande1->vnRelease();
  if (m_pclOperande2 != nullptr) m_pclOperande2->vnRelease();
}

void COpExpression::SetOperandes(COpExpression* pclOperande1, COpExpression* pclOperande2) {
  if (pclOperande1 != nullptr) pclOperande1->nAddRef();
  if (pclOperande2 != nullptr) pclOperande2->nAddRef();
  if (m_pclOperande1 != nullptr) m_pclOperande1->vnRelease();
  if (m_pclOperande2 != nullptr) m_pclOperande2->vnRelease();
  m_pclOperande1 = pclOperande1;
  m_pclOperande2 = pclOperande2;
  m_nProfondeur = 1 + std::max(pclOperande1 != nullptr ? pclOperande1->vnGetProfondeur() : 0,
                               pclOperande2 != nullptr ? pclOperande2->vnGetProfondeur() : 0);
}

COpExpression* COpExpression::vpclOperandeSuivant(int32_t& nPosition) const {
  if (nPosition == 0) {
    nPosition = 1;
    if (m_pclOperande1 != nullptr) return m_pclOperande1;
  }
  if (nPosition == 1) {
    nPosition = 2;
    if (m_pclOperande2 != nullptr) return m_pclOperande2;
  }
  return nullptr;
}

bool COpExpression::vbEcritSQL(CTexteSql& clTexte, uint32_t nMode, uint32_t nDrapeaux, int32_t* pnCompteur) {
  const wchar_t* pszNom = pszNomOperateur(m_nOperateur);
  if (m_pclOperande1 != nullptr && m_pclOperande2 != nullptr) {
    if (bFonctionDeux(m_nOperateur)) {
      clTexte << pszNom << L"( ";
      if (!m_pclOperande1->vbEcritSQL(clTexte, nMode, nDrapeaux, pnCompteur)) return false;
      clTexte << L", ";
      if (!m_pclOperande2->vbEcritSQL(clTexte, nMode, nDrapeaux, pnCompteur)) return false;
      clTexte << L") ";
      return true;
    }
    clTexte << L"( ";
    if (!m_pclOperande1->vbEcritSQL(clTexte, nMode, nDrapeaux, pnCompteur)) return false;
    clTexte << pszNom << L" ";
    if (!m_pclOperande2->vbEcritSQL(clTexte, nMode, nDrapeaux, pnCompteur)) return false;
    clTexte << L") ";
    return true;
  }
  clTexte << pszNom;
  if (m_pclOperande1 != nullptr) {
    clTexte << L"( ";
    if (!m_pclOperande1->vbEcritSQL(clTexte, nMode, nDrapeaux, pnCompteur)) return false;
    clTexte << L") ";
  }
  return true;
}

bool COpExpression::vbEcritTexteNormalise(CTexteSql& clTexte) {
  const int32_t n = m_nOperateur;
  auto ecrit = [&](COpExpression* p) { return p == nullptr || p->vbEcritTexteNormalise(clTexte); };
  if (bArithmetique(n) || (n >= 9 && n <= 21) || n == kOpEt || n == kOpOu || n == kOpXor) {
    clTexte << L" (";
    if (!ecrit(m_pclOperande1)) return false;
    clTexte << L" " << pszNomOperateur(n);
    if (!ecrit(m_pclOperande2)) return false;
    clTexte << L" )";
    return true;
  }
  if (n == kOpPlusUnaire || n == kOpMoinsUnaire || n == kOpNon) {
    clTexte << L" " << pszNomOperateur(n);
    return ecrit(m_pclOperande1);
  }
  if (bFonctionDeux(n)) {
    clTexte << L" " << pszNomOperateur(n) << L"(";
    if (!ecrit(m_pclOperande1)) return false;
    clTexte << L",";
    if (!ecrit(m_pclOperande2)) return false;
    clTexte << L" )";
    return true;
  }
  return ecrit(m_pclOperande1) && ecrit(m_pclOperande2);
}

bool COpExpression::vbEgal(const COpExpression& clAutre) const {
  if (m_nOperateur != clAutre.m_nOperateur) return false;
  int32_t i = 0, j = 0;
  for (;;) {
    COpExpression* a = vpclOperandeSuivant(i);
    COpExpression* b = clAutre.vpclOperandeSuivant(j);
    if (a == nullptr || b == nullptr) return a == b;
    if (!a->vbEgal(*b)) return false;
  }
}

bool COpExpression::vbEgalCommute(const COpExpression& clAutre) const {
  if (vbEgal(clAutre)) return true;
  if (m_pclOperande1 == nullptr || m_pclOperande2 == nullptr || clAutre.m_pclOperande1 == nullptr ||
      clAutre.m_pclOperande2 == nullptr || m_nOperateur != clAutre.m_nOperateur) {
    return false;
  }
  if (m_nOperateur >= 9 && m_nOperateur <= 23) return false;
  return m_pclOperande1->vbEgal(*clAutre.m_pclOperande2) && m_pclOperande2->vbEgal(*clAutre.m_pclOperande1);
}

COpExpression* COpExpression::pclDuplique() {
  CRefOp clCopie1(m_pclOperande1 != nullptr ? m_pclOperande1->pclDuplique() : nullptr);
  CRefOp clCopie2(m_pclOperande2 != nullptr ? m_pclOperande2->pclDuplique() : nullptr);
  auto* pclCopie = new COpExpression(m_nOperateur, clCopie1.get(), clCopie2.get(), m_pclCommande);
  vCopieAttributs(*pclCopie);
  return pclCopie;
}

void COpExpression::vCopieAttributs(COpExpression& clCopie) const {
  constexpr uint16_t kCopies = (3u << 4) | kDrapeauNouveau | kDrapeauComplexe | kDrapeauNegation;
  clCopie.m_pclCommande = m_pclCommande;
  clCopie.m_clPositionNom = m_clPositionNom;
  clCopie.m_clPositionExpression = m_clPositionExpression;
  clCopie.m_nTypeRubrique = m_nTypeRubrique;
  clCopie.m_nPrecision = m_nPrecision;
  clCopie.m_nEchelle = m_nEchelle;
  clCopie.m_nDrapeaux = static_cast<uint16_t>((clCopie.m_nDrapeaux & ~kCopies) | (m_nDrapeaux & kCopies));
}

void COpExpression::vInverse() {
  const int32_t nNegation = nNegationOperateur(m_nOperateur);
  if (nNegation < 0) {
    m_nDrapeaux ^= kDrapeauNegation;
    return;
  }
  if (m_nOperateur == kOpEt || m_nOperateur == kOpOu || m_nOperateur == kOpNon) {
    if (m_pclOperande1 != nullptr) m_pclOperande1->vInverse();
    if (m_pclOperande2 != nullptr) m_pclOperande2->vInverse();
  }
  m_nOperateur = nNegation;
}

void COpExpression::vSetCommande(ICommandeForOp* pclCommande) {
  m_pclCommande = pclCommande;
  if (m_pclOperande1 != nullptr) m_pclOperande1->vSetCommande(pclCommande);
  if (m_pclOperande2 != nullptr) m_pclOperande2->vSetCommande(pclCommande);
}

uint16_t COpExpression::veGetTypeResultat() {
  const int32_t n = m_nOperateur;
  if ((n >= 9 && n <= 14) || n == 19 || (n >= 21 && n <= 26) || n == 32 || n == 33 || n == 133 || n == 156) return 1;
  if (m_pclOperande1 == nullptr) return bCodeDans(n, {167, 168, 169}) ? 16 : n == kOpCount ? 8 : 50;
  if (n == kOpPlusUnaire || bFonctionDeux(n)) return m_pclOperande1->veGetTypeResultat();
  return 50;
}

uint32_t COpExpression::veGetTypeRubrique() {
  if (m_nTypeRubrique != 0) return m_nTypeRubrique;
  const int32_t n = m_nOperateur;
  uint32_t nType = 0;
  auto remplace = [](uint32_t t) { return t == 24 ? 25u : t == 38 ? 5u : t; };
  if (m_pclOperande1 == nullptr) {
    nType = bCodeDans(n, {167, 168, 169}) ? 40 : 0;
  } else if (bArithmetique(n)) {
    const uint32_t a = m_pclOperande1->veGetTypeRubrique();
    const uint32_t b = m_pclOperande2 != nullptr ? m_pclOperande2->veGetTypeRubrique() : 0;
    if (a == kTypeRubriqueNull || b == kTypeRubriqueNull) {
      nType = 0;
    } else if (n == kOpPlus && (a == 30 || b == 30)) {
      nType = 30;
    } else if (n == kOpPlus && (a == 40 || b == 40)) {
      nType = 40;
    } else if (n == kOpPlus && (a == 29 || b == 29)) {
      nType = 29;
    } else if (n == kOpPlus && (bCodeDans(static_cast<int32_t>(a), {10, 11, 14}) ||
                                bCodeDans(static_cast<int32_t>(b), {10, 11, 14}))) {
      nType = a == 39 || b == 39 ? 39 : 2;
    }
    // Other combinations depend on the host's value rules and stay unknown
    // until evaluation.
  } else if (n == kOpPlusUnaire || n == kOpMoinsUnaire || n == kOpNullIf) {
    nType = remplace(m_pclOperande1->veGetTypeRubrique());
  } else if (n == kOpNvl || n == kOpIsNull || n == kOpIfNull) {
    nType = m_pclOperande1->veGetTypeRubrique();
    if (nType == 0 && m_pclOperande2 != nullptr) nType = m_pclOperande2->veGetTypeRubrique();
    nType = remplace(nType);
  } else if (bComparaisonOuLogique(n) && n != 22 && n != 23) {
    nType = kTypeRubriqueBooleen;
  }
  m_nTypeRubrique = nType;
  return nType;
}

bool COpExpression::vbEstConstante(bool bUtilisateurConstant) const {
  if (bCodeDans(m_nOperateur, {kOpSystemUser, kOpUserName, kOpCurrentUser})) return bUtilisateurConstant;
  if (!vbEstDeterministe()) return false;
  int32_t i = 0;
  while (COpExpression* p = vpclOperandeSuivant(i)) {
    if (!p->vbEstConstante(bUtilisateurConstant)) return false;
  }
  return true;
}

bool COpExpression::vbEstDeterministe() const {
  return !bCodeDans(m_nOperateur, {kOpSystemUser, kOpUserName, kOpCurrentUser});
}

bool COpExpression::vbAParametreNonType() {
  const int32_t n = m_nOperateur;
  if (n == 1 || n == 3 || (n >= 6 && n <= 8) || n == 28 || n == 29 || n == 30 || n == kOpNullIf) {
    return m_pclOperande1 != nullptr && m_pclOperande1->vbAParametreNonType();
  }
  if (bArithmetique(n)) {
    return (m_pclOperande1 != nullptr && m_pclOperande1->vbAParametreNonType()) ||
           (m_pclOperande2 != nullptr && m_pclOperande2->vbAParametreNonType());
  }
  return false;
}

void SetNullBooleen(CAny& cl) {
  cl.ChangeType(1);
  cl.Noyau().Ecrit<int32_t>(0);
  cl.SetNull(true);
}

void SetBooleen(CAny& cl, bool b) {
  cl.ChangeType(1);
  cl.Noyau().Ecrit<int32_t>(b ? 1 : 0);
  cl.SetNull(false);
}

bool bLitBooleen(const CAny& cl) {
  switch (cl.nGetCode()) {
    case 1: case 8: return cl.Noyau().tLit<int32_t>() != 0;
    case 4: return cl.Noyau().tLit<uint32_t>() != 0;
    default: return false;
  }
}
