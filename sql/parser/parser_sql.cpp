#include "sql/parser/parser_sql.h"

#include <algorithm>
#include <cstdio>
#include <cwchar>

#include "sql/commands/commande_sql.h"
#include "sql/errors/gestion_erreur.h"
#include "sql/expr/op_colonne.h"
#include "sql/expr/op_litteral.h"
#include "sql/expr/op_null.h"
#include "sql/expr/op_parametre.h"
#include "sql/parser/sql_lexer.h"
#include "sql/types/sql_type.h"
#include "sql_grammar.hpp"

namespace {

constexpr int32_t kErreurAgregat = 23;
constexpr int32_t kErreurParametre = 43;
constexpr int32_t kErreurGrantOption = 68;
constexpr int32_t kErreurTropComplexe = 107;
constexpr int32_t kMaxOperateursLogiques = 420;
constexpr int32_t kProfondeurLogiqueMax = 421;
constexpr uint32_t kErreurServiceIA = 1064000000;

bool bCommandeConnue(int32_t n) { return n == 1 || (n >= 3 && n <= 16 && n != 8); }

// The digits of a field of an escape's text, at a fixed place.
int32_t nChamp(const std::wstring& s, size_t nDebut, size_t nLongueur) {
  int32_t n = 0;
  for (size_t k = nDebut; k < nDebut + nLongueur && k < s.size(); ++k) n = n * 10 + (s[k] - L'0');
  return n;
}

}  // namespace

CParserSql::CParserSql(const wchar_t* pszTexte, bool bTexteLarge, int32_t nMode, bool bOptionCommande,
                       CGestionErreur& clErreurs, int32_t nForme, int32_t nDecalage)
    : CParserBison(pszTexte, clErreurs, nDecalage), m_nMode(nMode), m_bOptionCommande(bOptionCommande), m_nForme(nForme) {
  m_bTexteLarge = bTexteLarge;
}

CParserSql::~CParserSql() {
  for (CCommandeSql* p : m_apPile) p->vnRelease();
  if (m_pclEvaluable != nullptr) m_pclEvaluable->vnRelease();
  if (m_pclFiltre != nullptr) m_pclFiltre->vnRelease();
  for (CCommandeSql* p : m_apCommandes) p->vnRelease();
}

int32_t CParserSql::vnAnalyse() {
  const int32_t n = sqlparse(this);
  // An action's fatal error ends the parse at the next token it reads, or
  // here when it came with the last one.
  if (bFinParErreur() || (n == 0 && bFatal())) {
    _CXErrorModule28 clFin;
    throw clFin;
  }
  return n;
}

void CParserSql::DebutCommande(int32_t nCommande) {
  if (!bCommandeConnue(nCommande)) return;
  auto* pcl = new CCommandeSql(nCommande, m_bTexteLarge, m_nMode, m_bOptionCommande);
  pcl->nAddRef();
  m_apPile.push_back(pcl);
}

CCommandeSql* CParserSql::pclDepile() {
  if (m_apPile.empty()) return nullptr;
  CCommandeSql* pcl = m_apPile.back();
  m_apPile.pop_back();
  return pcl;
}

void CParserSql::TermineCommande(const stLOCALISATION& st) {
  CCommandeSql* pcl = pclDepile();
  if (pcl == nullptr) return;
  const std::wstring sTexte = sTranche(st);
  pcl->SetTexte(sTexte.c_str(), static_cast<int32_t>(sTexte.size()));
  pcl->SetPositionSource(st);
  m_apCommandes.push_back(pcl);
}

void CParserSql::TermineSousRequete() {
  if (CCommandeSql* pcl = pclDepile(); pcl != nullptr) pcl->vnRelease();
}

void CParserSql::AjouteTable(const wchar_t* pszNom) {
  if (CCommandeSql* pcl = pclSommet(); pcl != nullptr) pcl->AjouteTable(pszNom);
}

void CParserSql::CombineUnion(int32_t) {
  TermineSousRequete();
  if (CCommandeSql* pcl = pclSommet(); pcl != nullptr && pcl->vnGetTypeRequete() == kCommandeSelect) {
    pcl->SetCommande(kCommandeSelectUnion);
  }
}

void CParserSql::CombineIntersect() { TermineSousRequete(); }

void CParserSql::CreeExplain() {
  TermineSousRequete();
  auto* pcl = new CCommandeSql(kCommandeExplain, m_bTexteLarge, m_nMode, m_bOptionCommande);
  pcl->nAddRef();
  m_apPile.push_back(pcl);
}

void CParserSql::RefuseGrantOption(const stLOCALISATION& st) { bSignaleErreurArgs(kErreurGrantOption, st); }

void CParserSql::RefuseAgregat(const stLOCALISATION& st) {
  if (!m_bAgregatsPermis) bSignaleErreurArgs(kErreurAgregat, st);
}

void CParserSql::SetExpressionFiltre(COpExpression* pclCondition) {
  if (pclCondition == nullptr) return;
  pclCondition->nAddRef();
  if (m_pclFiltre != nullptr) m_pclFiltre->vnRelease();
  m_pclFiltre = pclCondition;
  Consomme(pclCondition);
}

void CParserSql::SetExpressionEvaluable(COpExpression* pclExpression) {
  if (pclExpression == nullptr) return;
  pclExpression->nAddRef();
  if (m_pclEvaluable != nullptr) m_pclEvaluable->vnRelease();
  m_pclEvaluable = pclExpression;
  Consomme(pclExpression);
}

COpExpression* CParserSql::pclCreeOperation(int32_t nCode, COpExpression* pclGauche, COpExpression* pclDroite,
                                           const stLOCALISATION& stNom, const stLOCALISATION& stExpression) {
  const bool bUnaire = nCode == kOpPlusUnaire || nCode == kOpMoinsUnaire || nCode == kOpNon;
  // Operators whose operands were not built give nothing either; the
  // flexible comparisons turn into LIKE patterns, not built here.
  const bool bSouple = (nCode >= 15 && nCode <= 18) || nCode == 20 || ((nCode == 19 || nCode == 21) && m_nForme == 0);
  if (pclGauche == nullptr || (!bUnaire && pclDroite == nullptr) || bSouple) {
    Consomme(pclGauche);
    Consomme(pclDroite);
    return nullptr;
  }
  const bool bLogique = nCode == kOpEt || nCode == kOpOu || nCode == kOpXor;
  if (bLogique && ++m_nOperateursLogiques > kMaxOperateursLogiques &&
      pclGauche->vnGetProfondeur() >= kProfondeurLogiqueMax) {
    bSignaleErreurArgs(kErreurTropComplexe, stExpression);
  }
  const int32_t nProfondeur =
      1 + std::max(pclGauche->vnGetProfondeur(), pclDroite != nullptr ? pclDroite->vnGetProfondeur() : 0);
  if (nProfondeur > kProfondeurMax) bSignaleErreurArgs(kErreurTropComplexe, stExpression);
  COpExpression* pclResultat;
  if (nCode == kOpNon && m_nForme == 1) {
    // In execution form NOT is the negated operand itself.
    pclGauche->vInverse();
    pclResultat = pclGauche;
  } else {
    pclResultat = pclEnAttente(new COpExpression(nCode, pclGauche, pclDroite, nullptr));
  }
  pclResultat->PositionNom().InitPosition(stNom);
  pclResultat->PositionExpression().InitPosition(stExpression);
  if (pclResultat != pclGauche) Consomme(pclGauche);
  Consomme(pclDroite);
  return pclResultat;
}

COpExpression* CParserSql::pclCreeBetween(COpExpression* pclTeste, COpExpression* pclBas, COpExpression* pclHaut,
                                          bool bNegation, const stLOCALISATION& st) {
  // Outside execution form BETWEEN is a node of its own, not built here.
  if (m_nForme != 1 || pclTeste == nullptr || pclBas == nullptr || pclHaut == nullptr) {
    Consomme(pclTeste);
    Consomme(pclBas);
    Consomme(pclHaut);
    return nullptr;
  }
  CRefOp clCopie(pclTeste->pclDuplique());
  CRefOp clBas(new COpExpression(bNegation ? kOpInferieur : kOpSuperieurEgal, clCopie.get(), pclBas, nullptr));
  CRefOp clHaut(new COpExpression(bNegation ? kOpSuperieur : kOpInferieurEgal, pclTeste, pclHaut, nullptr));
  COpExpression* pcl = pclEnAttente(new COpExpression(bNegation ? kOpOu : kOpEt, clBas.get(), clHaut.get(), nullptr));
  for (COpExpression* p : {clBas.get(), clHaut.get(), pcl}) {
    p->PositionNom().InitPosition(st);
    p->PositionExpression().InitPosition(st);
  }
  Consomme(pclTeste);
  Consomme(pclBas);
  Consomme(pclHaut);
  return pcl;
}

COpExpression* CParserSql::pclCreeIsNull(COpExpression* pclTeste, bool bNegation, const stLOCALISATION& st) {
  if (pclTeste == nullptr) return nullptr;
  COpExpression* pcl = pclEnAttente(new COpNull(pclTeste, bNegation, nullptr));
  pcl->PositionNom().InitPosition(st);
  pcl->PositionExpression().InitPosition(st);
  Consomme(pclTeste);
  return pcl;
}

COpExpression* CParserSql::pclCreeFonctionUtilisateur(int32_t nCode, const stLOCALISATION& st) {
  COpExpression* pcl = pclEnAttente(new COpExpression(nCode, nullptr, nullptr, nullptr));
  pcl->PositionNom().InitPosition(st);
  pcl->PositionExpression().InitPosition(st);
  return pcl;
}

COpExpression* CParserSql::pclCreeOpLitteral(void* pclLitteral, const stLOCALISATION& st, int32_t nBorneMax) {
  auto* pclLit = static_cast<CLitteral*>(pclLitteral);
  if (pclLit == nullptr) return nullptr;
  COpExpression* pcl = pclEnAttente(new COpLitteral(pclLit->Valeur(), nBorneMax, false, nullptr));
  pcl->PositionNom().InitPosition(st);
  pcl->PositionExpression().InitPosition(st);
  delete pclLit;
  return pcl;
}

COpExpression* CParserSql::pclCreeOpNull(const stLOCALISATION& st) {
  COpExpression* pcl = pclEnAttente(COpLitteral::pclCreeNull(nullptr));
  pcl->PositionNom().InitPosition(st);
  pcl->PositionExpression().InitPosition(st);
  return pcl;
}

COpExpression* CParserSql::pclCreeParametre(const wchar_t* pszNom, int32_t nGenre, const stLOCALISATION& st) {
  if (!m_bParametresPermis) {
    bSignaleErreurArgs(kErreurParametre, st);
    return nullptr;
  }
  CInfoParsing clPosition;
  clPosition.InitPosition(st);
  return pclEnAttente(new COpParametre(++m_nParametres, pszNom, nGenre, &clPosition));
}

COpExpression* CParserSql::pclCreeOpColonne(const wchar_t* pszTable, const wchar_t* pszNom, int64_t nIndice,
                                           int64_t nJointure, const stLOCALISATION& st) {
  COpExpression* pcl = pclEnAttente(
      new COpColonne(pszTable, pszNom, static_cast<int32_t>(nIndice), static_cast<int32_t>(nJointure)));
  pcl->PositionNom().InitPosition(st);
  pcl->PositionExpression().InitPosition(st);
  return pcl;
}

void CParserSql::SetPositionNoeud(COpExpression* pcl, const stLOCALISATION& st) {
  if (pcl != nullptr) pcl->PositionExpression().InitPosition(st);
}

void* CParserSql::pclCreeLitteralNombre(const stVALEURSQL& stNombre, bool bNegatif) {
  CAny cl;
  switch (stNombre.nGenre) {
    case 0:
      cl.ChangeType(8);
      cl.Noyau().Ecrit<int32_t>(static_cast<int32_t>(bNegatif ? -stNombre.n : stNombre.n));
      break;
    case 1:
      cl.ChangeType(9);
      cl.Noyau().Ecrit<int64_t>(bNegatif ? -stNombre.n : stNombre.n);
      break;
    case 2:
      cl.ChangeType(12);
      cl.Noyau().Ecrit<double>(bNegatif ? -stNombre.r : stNombre.r);
      break;
    default: {
      // The exact decimal from its digits; a host without decimals keeps
      // the nearest real.
      std::wstring sTexte = bNegatif ? L"-" : L"";
      sTexte += stNombre.psz != nullptr ? stNombre.psz : L"0";
      cl.ChangeType(16);
      cl.Noyau().vSetChaineW(sTexte.c_str());
      if (cl.nConvertit(13, nullptr, 0) >= 100) {
        cl.ChangeType(12);
        cl.Noyau().Ecrit<double>(std::wcstod(sTexte.c_str(), nullptr));
      }
      break;
    }
  }
  return pclPoole(new CLitteral(cl));
}

void* CParserSql::pclCreeLitteralChaine(const wchar_t* pszTexte, int32_t bLarge) {
  std::wstring s;
  const size_t n = pszTexte != nullptr ? std::wcslen(pszTexte) : 0;
  // The text between the quotes, its escapes undone: a doubled quote, a
  // backslash before a quote and a doubled backslash each stand for one
  // character.
  for (size_t k = 1; k + 1 < n; ++k) {
    const wchar_t c = pszTexte[k];
    if ((c == L'\'' || c == L'\\') && k + 2 < n && (pszTexte[k + 1] == L'\'' || (c == L'\\' && pszTexte[k + 1] == L'\\'))) {
      s.push_back(pszTexte[k + 1]);
      ++k;
    } else {
      s.push_back(c);
    }
  }
  CAny cl;
  cl.ChangeType(bLarge != 0 || m_bTexteLarge ? 16 : 19);
  cl.Noyau().vSetChaineWTaille(s.c_str(), static_cast<int32_t>(s.size()));
  return pclPoole(new CLitteral(cl));
}

void* CParserSql::pclCreeLitteralBinaire(void* pclOctets) {
  auto* pcl = static_cast<CZBinaryString*>(pclOctets);
  CAny cl;
  cl.ChangeType(28);
  if (pcl != nullptr) cl.Noyau().vSetDonneeTaille(pcl->Octets().data(), pcl->Octets().size());
  return pclPoole(new CLitteral(cl));
}

void* CParserSql::pclCreeLitteralVecteur(void*) {
  // Vectors are objects of the AI component, which this host does not
  // offer: the literal cannot be built.
  _CXErrorModule28 clErreur;
  clErreur.nSetErreur(&gstInfoModule, kErreurServiceIA);
  const CInfoParsing& cl = JetonCourant().Position();
  SignaleErreurObjet(clErreur, {cl.nGetPremiereLigne(), cl.nGetPremiereColonne(), cl.nGetDerniereLigne(),
                                cl.nGetDerniereColonne()});
  return nullptr;
}

void* CParserSql::pclCreeLitteralODBC(const wchar_t* pszTexte, uint16_t nType) {
  const std::wstring s = pszTexte != nullptr ? pszTexte : L"";
  const size_t nQuote = s.find(L'\'');
  char sz[32] = {};
  if (nQuote != std::wstring::npos) {
    const size_t d = nQuote + 1;
    if (nType == 128) {
      std::snprintf(sz, sizeof sz, "%04d%02d%02d", nChamp(s, d, 4), nChamp(s, d + 5, 2), nChamp(s, d + 8, 2));
    } else if (nType == 129) {
      std::snprintf(sz, sizeof sz, "%02d%02d%02d000", nChamp(s, d, 2), nChamp(s, d + 3, 2), nChamp(s, d + 6, 2));
    } else {
      size_t h = d + 10;
      while (h < s.size() && s[h] == L' ') ++h;
      const int32_t nMs = h + 8 < s.size() && s[h + 8] == L'.' ? nChamp(s, h + 9, 3) : 0;
      std::snprintf(sz, sizeof sz, "%04d%02d%02d%02d%02d%02d%03d", nChamp(s, d, 4), nChamp(s, d + 5, 2),
                    nChamp(s, d + 8, 2), nChamp(s, h, 2), nChamp(s, h + 3, 2), nChamp(s, h + 6, 2), nMs);
    }
  }
  CAny cl;
  cl.ChangeType(19);
  cl.Noyau().vSetChaineA(sz);
  if (cl.nConvertit(nType, nullptr, 0) >= 100) {
    // Without the host's date types the literal keeps its digits.
    cl.ChangeType(19);
    cl.Noyau().vSetChaineA(sz);
  }
  return pclPoole(new CLitteral(cl));
}

void* CParserSql::pclCreeType(int32_t nCode, int32_t nTaille, int32_t nEchelle) {
  return pclPoole(new CSQLType(nCode, nTaille, nEchelle));
}

const wchar_t* CParserSql::pszNettoieIdentifiant(const wchar_t* psz) {
  if (psz == nullptr) return nullptr;
  std::wstring s = psz;
  if (!s.empty() && s[0] == L'"') {
    std::wstring r;
    for (size_t k = 1; k + 1 < s.size(); ++k) {
      r.push_back(s[k]);
      if (s[k] == L'"' && k + 2 < s.size() && s[k + 1] == L'"') ++k;
    }
    s = std::move(r);
  } else if (!s.empty() && s[0] == L'[') {
    s = s.size() >= 2 ? s.substr(1, s.size() - 2) : std::wstring();
  } else {
    return psz;
  }
  return pszGardeTexte(std::move(s));
}

const wchar_t* CParserSql::pszTexteMotCle(int64_t nJeton) {
  const wchar_t* psz = CSqlFlexLexerParser::pszTexteMotCle(static_cast<int32_t>(nJeton));
  return psz != nullptr ? psz : L"";
}

int32_t CParserSql::nValeurEntiere(const stVALEURSQL& stNombre) const {
  if (stNombre.nGenre == 0) return static_cast<int32_t>(stNombre.n);
  if (stNombre.nGenre == 1 && stNombre.n < 2147483648LL) return static_cast<int32_t>(stNombre.n);
  return 2147483647;
}
