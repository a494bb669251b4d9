#include "sql/commands/requete_manager.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <new>
#include <string>
#include <vector>

#include "base/text/utf.h"
#include "sql/commands/commande_sql.h"
#include "sql/errors/gestion_erreur.h"
#include "sql/expr/exp_evaluable.h"
#include "sql/expr/op_expression.h"
#include "sql/parser/parser_sql.h"
#include "sql/parser/sql_lexer.h"
#include "sql_grammar.hpp"

namespace {

// Internal locations of the manager's errors: (1, n).
constexpr uint32_t kLieuManager = 1;
constexpr uint32_t kLieuNonDisponible = 99;
constexpr uint32_t kRessourceInfoModule = 28140;
constexpr uint64_t kDrapeauUnicode = 0x40;
constexpr uint64_t kDrapeauMode0 = 0x80;
constexpr uint64_t kDrapeauMode1 = 0x4000000;
constexpr uint64_t kDrapeauOptionEvaluable = 0x800;

int32_t nMode(uint64_t nDrapeaux) {
  if ((nDrapeaux & kDrapeauMode0) != 0) return 0;
  return (nDrapeaux & kDrapeauMode1) != 0 ? 1 : 2;
}

// The statements of one analysis, one reference each.
class CTableauCommandes final : public ITableauCommandes {
 public:
  explicit CTableauCommandes(std::vector<CCommandeSql*> apCommandes) : m_apCommandes(std::move(apCommandes)) {}
  int32_t vnGetNombre() override { return static_cast<int32_t>(m_apCommandes.size()); }
  ICommandeSql* vpGetElement(int32_t i) override {
    return i >= 0 && i < vnGetNombre() ? static_cast<ICommandeSql*>(m_apCommandes[static_cast<size_t>(i)]) : nullptr;
  }
  void vLibere() override {
    for (CCommandeSql* p : m_apCommandes) p->vnRelease();
    delete this;
  }

 private:
  std::vector<CCommandeSql*> m_apCommandes;
};

// Runs an entry's work: the component's errors and running out of memory
// go to the caller's error object and the answer is the failure value.
template <class T, class F>
T tProtege(CXError* pclErreur, T tEchec, F fn) {
  try {
    return fn();
  } catch (const _CXErrorModule28& e) {
    if (pclErreur != nullptr) pclErreur->Copie(e);
  } catch (const std::bad_alloc&) {
    if (pclErreur != nullptr) pclErreur->nSetErreur(&gstInfoModule, kErreurRequeteSql, L"", L"Out of memory.");
  }
  return tEchec;
}

void NonDisponible(CXError* pclErreur, const wchar_t* pszNom) {
  tProtege(pclErreur, 0, [&]() -> int {
    LeveErreurInterne(kLieuManager, kLieuNonDisponible, kErreurRequeteSql, pszNom != nullptr ? pszNom : L"",
                      L"This operation is not available in the SQL component.");
  });
}

// Parses a text; a failure (syntax, lexical or building error) is raised as
// error nErreur at location nLieu with the collection's message.
void Analyse(CParserSql& clParser, CSqlErreur& clErreurs, const wchar_t* pszTexte, const wchar_t* pszNom,
             uint32_t nErreur, uint32_t nLieu) {
  int32_t n = 1;
  try {
    n = clParser.vnAnalyse();
  } catch (const _CXErrorModule28&) {
    n = 1;
  }
  if (n != 0 || clErreurs.bFatal()) {
    if (nErreur == kErreurExpression) {
      LeveErreurCollectionTexte(pszTexte, clErreurs, kLieuManager, nLieu, nErreur, clErreurs.pszGetMessage());
    }
    LeveErreurCollectionTexte(pszTexte, clErreurs, kLieuManager, nLieu, nErreur, pszNom, clErreurs.pszGetMessage());
  }
}

std::wstring sDepuisCodePage(const char* p, int32_t n, int32_t nPageCode) {
  std::wstring s;
  if (n <= 0) return s;
  s.resize(static_cast<size_t>(n) + 1);
  const int32_t nEcrits = nMultiByteToWideCharEx(nPageCode, 0, p, n, s.data(), n + 1);
  s.resize(nEcrits > 0 ? static_cast<size_t>(nEcrits) : 0);
  return s;
}

}  // namespace

int32_t CRequeteManager::vnDetruit() {
  delete this;
  return 0;
}

void* CRequeteManager::vpclAnalyseEtPrepare(CXError* pclErreur, const wchar_t* pszNom, uint64_t, const int32_t*,
                                           void*, const wchar_t*, void*, void*, void*) {
  NonDisponible(pclErreur, pszNom);
  return nullptr;
}

void* CRequeteManager::vpclAnalyseRequete(CXError* pclErreur, const wchar_t* pszNom, uint64_t*, const int32_t*, void*,
                                         const stBLOCOCTETS*, int32_t, CAny*, void*, void*) {
  NonDisponible(pclErreur, pszNom);
  return nullptr;
}

void* CRequeteManager::vpclCreeDepuisTexte(CXError* pclErreur, const wchar_t* pszNom, void*, const wchar_t*, uint64_t,
                                          void*) {
  NonDisponible(pclErreur, pszNom);
  return nullptr;
}

void* CRequeteManager::vpclCreeDepuisSauvegarde(CXError* pclErreur, const wchar_t* pszNom, void*, const stBLOCOCTETS*,
                                               uint64_t, int32_t, CAny*) {
  NonDisponible(pclErreur, pszNom);
  return nullptr;
}

ICommandeSql* CRequeteManager::vpclVerifieRequeteSauvee(void*, const wchar_t* pszNom, const stBLOCOCTETS*, uint64_t,
                                                        CXError* pclErreur) {
  NonDisponible(pclErreur, pszNom);
  return nullptr;
}

ICommandeSql* CRequeteManager::vpclVerifieRequeteEdition(void*, const wchar_t* pszNom, const wchar_t*, uint64_t,
                                                         CXError* pclErreur) {
  NonDisponible(pclErreur, pszNom);
  return nullptr;
}

bool CRequeteManager::vbEstSauvegardeRecente(const stBLOCOCTETS* pstSauve) {
  if (pstSauve == nullptr || pstSauve->pOctets == nullptr || pstSauve->nTaille < 4) return false;
  uint32_t nVersion;
  std::memcpy(&nVersion, pstSauve->pOctets, sizeof nVersion);
  return nVersion > 0x30001u;
}

bool CRequeteManager::vbGetTexteRequeteSauvee(void*, const wchar_t* pszNom, uint64_t*, const stBLOCOCTETS*, int32_t,
                                              CAny*, CXYString<wchar_t>*, CXError* pclErreur) {
  NonDisponible(pclErreur, pszNom);
  return false;
}

void CRequeteManager::vAnalyseLexicale(const char* pszTexte, CXYString<wchar_t>* psSortie) {
  if (pszTexte == nullptr || psSortie == nullptr) return;
  CSqlFlexLexerParser clScanner(pszTexte, std::strlen(pszTexte));
  for (;;) {
    const int32_t nJeton = clScanner.nLexeme();
    if (nJeton == 0) break;
    const char* psz = clScanner.pszTexte();
    const auto n = static_cast<int32_t>(std::strlen(psz));
    std::wstring s;
    switch (nJeton) {
      case SQL_STRINGW:
      case SQL_STRINGUTF8: {
        s = L"L";
        const int32_t nLarge = nTailleUTF32DepuisUTF8(psz, n);
        std::wstring sTexte(static_cast<size_t>(std::max(nLarge, 0)), L'\0');
        if (nLarge > 0) nUTF8VersUTF32(sTexte.data(), nLarge, psz, n);
        s += sTexte;
        break;
      }
      case SQL_BINARYSTRING: s = L"X'" + sDepuisCodePage(psz, n, 1252); break;
      case SQL_DINOVECTSEMANTIC: s = L"@@@" + sDepuisCodePage(psz, n, 1252); break;
      default: s = sDepuisCodePage(psz, n, 1252); break;
    }
    psSortie->nAjoute(s.c_str(), static_cast<int32_t>(s.size()));
  }
}

ICommandeSql* CRequeteManager::vpclLieValeursSource(ICommandeSql* pclCommande, void* pSource, CXError* pclErreur) {
  return vpclLieParametres(pclCommande, pSource, pclErreur);
}

ICommandeSql* CRequeteManager::vpclLieParametres(ICommandeSql* pclCommande, void*, CXError* pclErreur) {
  if (pclCommande == nullptr) return nullptr;
  const int32_t nCommande = pclCommande->vnGetTypeRequete();
  if (nCommande < kCommandeSelect || nCommande > kCommandeDelete) {
    static_cast<CCommandeSql*>(pclCommande)->nAddRef();
    return pclCommande;
  }
  // Binding values needs the statements' parameter lists, which the
  // statement shells do not hold yet.
  NonDisponible(pclErreur, L"");
  return nullptr;
}

ITableauCommandes* CRequeteManager::vpclAnalyseSeule(CXError* pclErreur, void* pContexte, const wchar_t* pszTexte,
                                                     uint64_t nDrapeaux) {
  return tProtege<ITableauCommandes*>(pclErreur, nullptr, [&]() -> ITableauCommandes* {
    CSqlErreur clErreurs(CSqlErreur::kStricte);
    CParserSql clParser(pszTexte, (nDrapeaux & kDrapeauUnicode) != 0, nMode(nDrapeaux), false, clErreurs, 0, 0);
    Analyse(clParser, clErreurs, pszTexte, L"", kErreurRequeteSql, 10);
    if (clParser.Commandes().empty()) {
      LeveErreurCollection(clErreurs, kLieuManager, 18, kErreurRequeteSql, L"", L"");
    }
    std::vector<CCommandeSql*> apCommandes;
    apCommandes.reserve(clParser.Commandes().size());
    for (CCommandeSql* p : clParser.Commandes()) {
      p->SetContexte(pContexte);
      p->nAddRef();
      apCommandes.push_back(p);
    }
    return new CTableauCommandes(std::move(apCommandes));
  });
}

void CRequeteManager::vEcritInfoModule(const wchar_t* pszChemin) {
  std::string sChemin;
  if (pszChemin != nullptr) {
    const int32_t n = nTailleUTF8(pszChemin, -1);
    sChemin.resize(static_cast<size_t>(std::max(n, 0)));
    if (n > 0) nUTF32VersUTF8(sChemin.data(), n, pszChemin, -1);
    while (!sChemin.empty() && sChemin.back() == 0) sChemin.pop_back();
  }
  FILE* pFichier = std::fopen(sChemin.c_str(), "a");
  if (pFichier == nullptr) {
    _CXErrorModule28 clErreur;
    clErreur.nSetErreur(&gstInfoModule, kErreurRequeteSql, pszChemin != nullptr ? pszChemin : L"", L"");
    clErreur.AjouteMessageRessource(&gstInfoModule, kRessourceInfoModule, pszChemin != nullptr ? pszChemin : L"");
    clErreur.SetErreurSysteme(errno);
    throw clErreur;
  }
  std::fputs("## ZVSQL 31.7.792.0\n## XAllocCount disabled\n", pFichier);
  std::fclose(pFichier);
}

bool CRequeteManager::vbGetTexteVue(const wchar_t* pszNom, const wchar_t*, CXYString<wchar_t>*, void*,
                                    CXError* pclErreur) {
  NonDisponible(pclErreur, pszNom);
  return false;
}

IExpEvaluable* CRequeteManager::vpclCreeExpression(const wchar_t* pszTexte, void*, void*, void*, uint64_t nDrapeaux,
                                                   CXError* pclErreur) {
  return tProtege<IExpEvaluable*>(pclErreur, nullptr, [&]() -> IExpEvaluable* {
    CSqlErreur clErreurs(CSqlErreur::kStricte);
    CParserSql clParser(pszTexte, (nDrapeaux & kDrapeauUnicode) != 0, 2, false, clErreurs, 1, 0);
    Analyse(clParser, clErreurs, pszTexte, L"", kErreurExpression, 25);
    // A condition is an expression of the boolean type.
    COpExpression* pclExpression = clParser.pclGetExpressionEvaluable();
    if (pclExpression == nullptr) pclExpression = clParser.pclGetExpressionFiltre();
    if (pclExpression == nullptr) LeveErreurCollection(clErreurs, kLieuManager, 26, kErreurExpression, L"");
    auto* pclEvaluable = new CExpEvaluableAutonome(pclExpression, static_cast<int64_t>(nDrapeaux & kDrapeauOptionEvaluable));
    pclEvaluable->nAddRef();
    if (!pclEvaluable->bResout(clErreurs)) {
      pclEvaluable->vnRelease();
      LeveErreurCollectionTexte(pszTexte, clErreurs, kLieuManager, 27, kErreurExpression, clErreurs.pszGetMessage());
    }
    return pclEvaluable;
  });
}

bool CRequeteManager::vbGetTexteSelect(const wchar_t* pszTexte, CXYString<wchar_t>* psTexte1,
                                       CXYString<wchar_t>* psTexte2, void*) {
  return tProtege<bool>(nullptr, false, [&]() -> bool {
    CSqlErreur clErreurs(CSqlErreur::kStricte);
    CParserSql clParser(pszTexte, true, 2, false, clErreurs, 0, 0);
    if (clParser.vnAnalyse() != 0 || clParser.Commandes().empty()) return false;
    CCommandeSql* pcl = clParser.Commandes().front();
    if (pcl->vnGetTypeRequete() != kCommandeSelect && pcl->vnGetTypeRequete() != kCommandeSelectUnion) return false;
    const auto& asTables = pcl->Tables();
    if (asTables.empty()) return false;
    if (asTables.size() == 1 && wcscasecmp(asTables[0].c_str(), L"DUAL") == 0) return false;
    if (psTexte1 != nullptr && !pcl->vbEcritSQLSimple(psTexte1, false)) return false;
    if (psTexte2 != nullptr && !pcl->vbEcritSQLSimple(psTexte2, false)) return false;
    return true;
  });
}

void* CRequeteManager::vpclCreeDepuisSauvegardeEx(CXError* pclErreur, const wchar_t* pszNom, void*,
                                                 const stBLOCOCTETS*, uint64_t, int32_t, CAny*, void*) {
  NonDisponible(pclErreur, pszNom);
  return nullptr;
}
