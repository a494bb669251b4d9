#include "sql/parser/parser_bison.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "base/text/utf.h"
#include "sql/errors/gestion_erreur.h"
#include "sql/expr/op_expression.h"
#include "sql/parser/sql_lexer.h"
#include "sql_grammar.hpp"

namespace {

constexpr int32_t kErreurSyntaxe = 1;
constexpr int32_t kErreurFinTexte = 2;
constexpr int32_t kErreurCaractere = 14;
constexpr int32_t kErreurMemoBinaire = 39;
constexpr int32_t kErreurBinaireImpair = 91;
constexpr int32_t kErreurBinaireHexa = 92;

int nHexa(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Adds with saturation: an exponent of any size cannot wrap the counts.
int64_t nSature(int64_t a, int64_t b) {
  constexpr int64_t kMax = int64_t{1} << 40;
  return std::clamp(a + std::clamp(b, -kMax, kMax), -kMax, kMax);
}

}  // namespace

CParserBison::CParserBison(const wchar_t* pszTexte, CGestionErreur& clErreurs, int32_t nDecalage)
    : m_clErreurs(clErreurs), m_nDecalage(nDecalage), m_sSource(pszTexte != nullptr ? pszTexte : L"") {
  const int32_t nOctets = nTailleUTF8(m_sSource.c_str(), static_cast<int32_t>(m_sSource.size()));
  m_sUTF8.resize(static_cast<size_t>(std::max(nOctets, 0)));
  if (nOctets > 0) {
    nUTF32VersUTF8(m_sUTF8.data(), nOctets, m_sSource.c_str(), static_cast<int32_t>(m_sSource.size()));
  }
  m_pclScanner = std::make_unique<CSqlFlexLexerParser>(m_sUTF8.data(), m_sUTF8.size());
}

CParserBison::~CParserBison() {
  m_clValeurs.DetruitAnneau();
  m_clAnneau.DetruitAnneau();
  for (COpExpression* p : m_apEnAttente) p->vnRelease();
  for (void* p : m_apPiles) std::free(p);
}

void CParserBison::SetModeCrochet(int32_t nMode) { m_pclScanner->SetModeCrochet(nMode); }

COpExpression* CParserBison::pclEnAttente(COpExpression* pcl) {
  if (pcl == nullptr) return nullptr;
  try {
    m_apEnAttente.push_back(pcl);
  } catch (...) {
    // A node nobody holds yet goes with the failure.
    if (pcl->nGetRef() == 0) delete pcl;
    throw;
  }
  pcl->nAddRef();
  return pcl;
}

void CParserBison::Consomme(COpExpression* pcl) {
  if (pcl == nullptr) return;
  auto it = std::find(m_apEnAttente.rbegin(), m_apEnAttente.rend(), pcl);
  if (it == m_apEnAttente.rend()) return;
  m_apEnAttente.erase(std::next(it).base());
  pcl->vnRelease();
}

std::wstring CParserBison::sTranche(const stLOCALISATION& st) const {
  const int32_t nPremier = st.nPremiereColonne, nDernier = st.nDerniereColonne;
  if (nPremier < 0 || nDernier < nPremier || static_cast<size_t>(nPremier) >= m_sSource.size()) return {};
  const size_t nFin = std::min(m_sSource.size(), static_cast<size_t>(nDernier) + 1);
  return m_sSource.substr(static_cast<size_t>(nPremier), nFin - static_cast<size_t>(nPremier));
}

void* CParserBison::pAllouePile(size_t nOctets) {
  void* p = std::malloc(nOctets);
  if (p != nullptr) m_apPiles.push_back(p);
  return p;
}

void CParserBison::LiberePile(void* p) {
  auto it = std::find(m_apPiles.begin(), m_apPiles.end(), p);
  if (it != m_apPiles.end()) m_apPiles.erase(it);
  std::free(p);
}

bool CParserBison::bSignaleErreur(int32_t nErreur) {
  const CInfoParsing& cl = m_clJeton.Position();
  if (m_clErreurs.bAjouteErreur(nErreur, cl.nMot1(), cl.nMot2(), m_clJeton.pszGetTexte())) return true;
  m_bFatal = true;
  return false;
}

bool CParserBison::bSignaleErreurArgs(int32_t nErreur, const stLOCALISATION& st, ...) {
  CInfoParsing cl;
  cl.InitPosition(st);
  va_list args;
  va_start(args, st);
  const bool b = m_clErreurs.bAjouteErreurV(nErreur, cl.nMot1(), cl.nMot2(), args);
  va_end(args);
  if (!b) m_bFatal = true;
  return b;
}

void CParserBison::SignaleTexte(const stLOCALISATION& st) {
  const std::wstring s = sTranche(st);
  bSignaleErreurArgs(0, st, s.c_str());
}

void CParserBison::SignaleErreurObjet(CXError& clErreur, const stLOCALISATION& st) {
  CInfoParsing cl;
  cl.InitPosition(st);
  m_clErreurs.bAjouteErreurXError(clErreur, cl.nMot1(), cl.nMot2());
  m_bFatal = true;
}

void CParserBison::SignaleLexicale(int32_t nErreur) {
  bSignaleErreur(nErreur);
  m_bFatal = true;
  m_bFinParErreur = true;
}

const wchar_t* CParserBison::pszGardeTexte(std::wstring s) {
  auto* pcl = new CZString(std::move(s));
  m_clValeurs.Insere(pcl);
  return pcl->pszGet();
}

int32_t CParserBison::nLexemeSuivant(bool bTexteLarge, stLOCALISATION& stPosition) {
  if (m_bFatal) {
    m_bFinParErreur = true;
    return SQLerror;
  }
  int32_t nJeton;
  for (;;) {
    nJeton = m_pclScanner->nLexeme();
    const char* pszTexte = m_pclScanner->pszTexte();
    int32_t n = nNbCaracteresUTF8(pszTexte, static_cast<int32_t>(std::strlen(pszTexte)));
    if (nJeton == SQL_BINARYSTRING || nJeton == SQL_STRINGUTF8 || nJeton == SQL_STRINGW ||
        nJeton == SQL_DINOVECTSEMANTIC) {
      n += m_pclScanner->nLongueurPrefixe();
    } else if (std::strstr(pszTexte, "\xC2\xA0") != nullptr) {
      m_bEspaceInsecable = true;
    }
    if (nJeton == LEX_ERREUR_1) {
      // An unterminated form runs to the end of the text.
      const int32_t nRestant = static_cast<int32_t>(m_sSource.size()) - (m_nDerniereColonne + 1);
      stPosition = {0, m_nDerniereColonne + 1, 0, m_nDerniereColonne + std::max(nRestant, 1)};
      m_clJeton.Position().InitPosition(stPosition);
      m_clJeton.SetTexte(m_sSource.c_str(), stPosition.nPremiereColonne,
                         std::min(stPosition.nDerniereColonne, static_cast<int32_t>(m_sSource.size()) - 1));
      break;
    }
    if (nJeton == 0) {
      stPosition = {0, m_nDerniereColonne + 1, 0, m_nDerniereColonne + 1};
      m_clJeton.Vide();
      m_clJeton.Position().InitPosition(stPosition);
      break;
    }
    if (m_bPremierJeton) {
      stPosition = {0, 0, 0, n + m_nDecalage - 1};
      m_bPremierJeton = false;
    } else {
      stPosition = {0, m_nDerniereColonne + 1, 0, m_nDerniereColonne + n};
    }
    m_nDerniereColonne = stPosition.nDerniereColonne;
    if (nJeton != SQL_BLANK) {
      m_clJeton.Position().InitPosition(stPosition);
      if (nJeton == SQL_BINARYSTRING) {
        m_clJeton.SetTexteUTF8("");
      } else {
        // UTF-8 strings keep their characters whatever the wide-text flag:
        // texts are wide throughout this component.
        (void)bTexteLarge;
        m_clJeton.SetTexteUTF8(pszTexte);
      }
      if (nJeton == SQL_STRINGUTF8) nJeton = SQL_STRINGW;
      break;
    }
  }
  m_nJeton = nJeton;
  return nJeton;
}

bool CParserBison::bLitNombre(const std::wstring& sTexte, stVALEURSQL& stValeur) {
  // Digits of the integer and fraction parts, and the exponent.
  const size_t nExposant = sTexte.find_first_of(L"eE");
  const std::wstring sMantisse = sTexte.substr(0, nExposant);
  const size_t nPoint = sMantisse.find(L'.');
  const std::wstring sEntier = sMantisse.substr(0, nPoint);
  const std::wstring sFraction = nPoint == std::wstring::npos ? L"" : sMantisse.substr(nPoint + 1);
  int64_t x = 0;
  if (nExposant != std::wstring::npos) {
    size_t k = nExposant + 1;
    bool bNegatif = false;
    if (k < sTexte.size() && (sTexte[k] == L'+' || sTexte[k] == L'-')) bNegatif = sTexte[k++] == L'-';
    for (; k < sTexte.size(); ++k) x = nSature(x * 10 > (int64_t{1} << 40) ? x : x * 10, sTexte[k] - L'0');
    if (bNegatif) x = -x;
  }
  int64_t i = static_cast<int64_t>(sEntier.size()), f = static_cast<int64_t>(sFraction.size());
  if (x > 0) {
    i = nSature(i, x);
    f = std::max<int64_t>(0, f - x);
  } else if (x < 0) {
    f = nSature(f, -x);
    i = std::max<int64_t>(0, nSature(i, x));
  }
  if (f == 0 && i <= 18) {
    // All digits with the exponent applied: an exact integer.
    std::wstring sChiffres = sEntier + sFraction;
    const int64_t nZeros = x - static_cast<int64_t>(sFraction.size());
    sChiffres.append(static_cast<size_t>(std::max<int64_t>(0, nZeros)), L'0');
    int64_t v = 0;
    for (wchar_t c : sChiffres) v = v * 10 + (c - L'0');
    stValeur.n = v;
    stValeur.nGenre = i <= 9 ? 0 : 1;
    return true;
  }
  if (i + f >= 16 && i + f <= 38) {
    // The exact decimal, written out without an exponent.
    std::wstring sChiffres = sEntier + sFraction;
    int64_t nVirgule = static_cast<int64_t>(sEntier.size()) + x;
    if (nVirgule > static_cast<int64_t>(sChiffres.size())) {
      sChiffres.append(static_cast<size_t>(nVirgule - static_cast<int64_t>(sChiffres.size())), L'0');
    }
    if (nVirgule < 0) {
      sChiffres.insert(0, static_cast<size_t>(-nVirgule), L'0');
      nVirgule = 0;
    }
    std::wstring sDecimal = sChiffres.substr(0, static_cast<size_t>(nVirgule));
    if (sDecimal.empty()) sDecimal = L"0";
    if (static_cast<size_t>(nVirgule) < sChiffres.size()) sDecimal += L"." + sChiffres.substr(static_cast<size_t>(nVirgule));
    auto* pcl = new CZString(std::move(sDecimal));
    m_clValeurs.Insere(pcl);
    stValeur.psz = pcl->pszGet();
    stValeur.nGenre = 3;
    return true;
  }
  const double r = std::wcstod(sTexte.c_str(), nullptr);
  // A number beyond the range of a real is no number.
  if (!std::isfinite(r)) return false;
  stValeur.r = r;
  stValeur.nGenre = 2;
  return true;
}

bool CParserBison::bLitBinaire(const stLOCALISATION& stPosition, stVALEURSQL& stValeur) {
  std::string s = m_pclScanner->pszTexte();
  if (!s.empty()) s.pop_back();  // the closing quote
  if (s.size() % 2 != 0) {
    SignaleLexicale(kErreurBinaireImpair);
    return false;
  }
  std::vector<uint8_t> ab;
  ab.reserve(s.size() / 2);
  for (size_t k = 0; k < s.size(); k += 2) {
    const int h = nHexa(s[k]), l = nHexa(s[k + 1]);
    if (h < 0 || l < 0) {
      const int32_t nColonne = stPosition.nPremiereColonne + 2 + static_cast<int32_t>(h < 0 ? k : k + 1);
      m_clJeton.Position().InitPosition(stPosition.nPremiereLigne, nColonne, stPosition.nDerniereLigne, nColonne);
      SignaleLexicale(kErreurBinaireHexa);
      return false;
    }
    ab.push_back(static_cast<uint8_t>(h << 4 | l));
  }
  auto* pcl = new CZBinaryString(std::move(ab));
  m_clValeurs.Insere(pcl);
  stValeur.p = pcl;
  return true;
}

int32_t CParserBison::nLexeme(stVALEURSQL& stValeur, stLOCALISATION& stPosition) {
  stValeur = stVALEURSQL{};
  const int32_t nJeton = nLexemeSuivant(m_bTexteLarge, stPosition);
  switch (nJeton) {
    case SQL_NAME:
    case SQL_STRING:
    case SQL_STRINGW:
    case SQL_PARAM:
    case SQL_PARAM_REQ_YJ:
    case SQL_ODBC_DATE:
    case SQL_ODBC_TIME:
    case SQL_ODBC_DATETIME: {
      auto* pcl = new CZString(m_clJeton.pszGetTexte());
      m_clValeurs.Insere(pcl);
      stValeur.psz = pcl->pszGet();
      break;
    }
    case SQL_BINARYSTRING:
      if (!bLitBinaire(stPosition, stValeur)) return SQLerror;
      break;
    case SQL_DINOVECTSEMANTIC: {
      auto* pcl = new CZBinaryString({});
      m_clValeurs.Insere(pcl);
      stValeur.p = pcl;
      break;
    }
    case SQL_ENTIER:
    case SQL_REEL:
    case SQL_REEL_EXP:
      if (!bLitNombre(m_clJeton.pszGetTexte(), stValeur)) {
        SignaleLexicale(kErreurCaractere);
        return SQLerror;
      }
      break;
    case LEX_ERREUR_1: SignaleLexicale(kErreurFinTexte); return SQLerror;
    case LEX_ERREUR_2: SignaleLexicale(kErreurCaractere); return SQLerror;
    case LEX_ERREUR_3:
      SignaleLexicale(std::wcsstr(m_clJeton.pszGetTexte(), L"ZVMEMOBINAIRE") != nullptr ? kErreurMemoBinaire
                                                                                        : kErreurCaractere);
      return SQLerror;
    default: stValeur.n = nJeton; break;
  }
  return nJeton;
}
