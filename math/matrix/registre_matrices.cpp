#include "math/matrix/registre_matrices.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cwchar>
#include <memory>
#include <string>

#include "math/base/erreurs_math.h"
#include "math/matrix/matrice_creuse.h"

namespace {

constexpr size_t kLongueurFormatMax = 10;
constexpr int32_t kLargeurMax = 254;
// The precision is bounded so that one element's text is bounded too.
constexpr int32_t kPrecisionMax = 340;
constexpr size_t kTailleElement = kLargeurMax + kPrecisionMax + 400;

// The number at the start of a text (0 when there is none), as a signed
// 16-bit value.
int32_t nNombreCourt(const std::wstring& s) {
  const long n = std::wcstol(s.c_str(), nullptr, 10);
  return static_cast<int16_t>(static_cast<uint16_t>(n));
}

// A real truncated toward zero to 32 bits, saturated.
int32_t nTronque32(double v) {
  if (std::isnan(v)) return 0;
  if (v >= 2147483647.0) return INT32_MAX;
  if (v <= -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(v);
}

}  // namespace

bool bFormatElement(const wchar_t* pszFormat, wchar_t* pszSortie, size_t nTaille) {
  std::wstring f = pszFormat != nullptr ? pszFormat : L"";
  if (f.empty() || f.size() > kLongueurFormatMax) return false;
  const wchar_t cDernier = f.back();
  if (cDernier != L'E' && cDernier != L'd' && cDernier != L'e' && cDernier != L'f') return false;
  if (f[0] == L'%') f.erase(0, 1);
  if (f.empty()) return false;
  const std::wstring sCorps = f.substr(0, f.size() - 1);
  const size_t nPoint = sCorps.find(L'.');
  std::wstring sPrecision;
  if (cDernier != L'd' && nPoint != std::wstring::npos) {
    const int32_t p = nNombreCourt(sCorps.substr(nPoint + 1));
    if (p < -1 || p > kPrecisionMax) return false;
    if (p != -1) sPrecision = L"." + std::to_wstring(p);
  }
  std::wstring sLargeur;
  const std::wstring sAvant = sCorps.substr(0, nPoint);
  if (!sAvant.empty()) {
    int32_t w = nNombreCourt(sAvant);
    if (w >= kLargeurMax) w = kLargeurMax;
    if (w != -1) sLargeur = std::to_wstring(w);
  }
  const std::wstring s = L"%" + sLargeur + sPrecision + cDernier;
  if (s.size() + 1 > nTaille) return false;
  std::wmemcpy(pszSortie, s.c_str(), s.size() + 1);
  return true;
}

CMatriceCreuse* CRegistreMatrices::pclTrouveMatrice(const wchar_t* pszNom) const {
  if (pszNom == nullptr) return nullptr;
  // Names are kept cut to their length in a matrix.
  wchar_t szNom[kLongueurNomMatrice + 1];
  std::wcsncpy(szNom, pszNom, kLongueurNomMatrice);
  szNom[kLongueurNomMatrice] = 0;
  for (auto it = m_apMatrices.rbegin(); it != m_apMatrices.rend(); ++it) {
    if (::wcscasecmp((*it)->pszGetNom(), szNom) == 0) return *it;
  }
  return nullptr;
}

bool CRegistreMatrices::bEnregistreMatrice(CMatriceCreuse* pcl) {
  m_apMatrices.push_back(pcl);
  return true;
}

bool CRegistreMatrices::bDetruitMatrice(CMatriceCreuse* pcl) {
  const auto it = std::find(m_apMatrices.rbegin(), m_apMatrices.rend(), pcl);
  if (it == m_apMatrices.rend()) return false;
  m_apMatrices.erase(std::next(it).base());
  delete pcl;
  return true;
}

void CRegistreMatrices::SupprimeMatriceNommee(const wchar_t* pszNom) {
  if (CMatriceCreuse* p = pclTrouveMatrice(pszNom)) bDetruitMatrice(p);
}

bool CRegistreMatrices::bMatriceEnregistree(const CMatriceCreuse* pcl) const {
  return std::find(m_apMatrices.begin(), m_apMatrices.end(), pcl) != m_apMatrices.end();
}

void CRegistreMatrices::DetruitTout() {
  for (CMatriceCreuse* p : m_apMatrices) delete p;
  m_apMatrices.clear();
}

void CRegistreMatrices::Remplace(const wchar_t* pszNom, CMatriceCreuse* pcl) {
  SupprimeMatriceNommee(pszNom);
  pcl->SetNom(pszNom);
  bEnregistreMatrice(pcl);
}

CMatriceCreuse* CRegistreMatrices::pclTrouve(const wchar_t* pszNom, stERREURMATH& e) const {
  CMatriceCreuse* p = pclTrouveMatrice(pszNom);
  if (p == nullptr) e.Set(kErrMatriceInconnue);
  return p;
}

bool CRegistreMatrices::bCree(const wchar_t* pszNom, stERREURMATH& e) {
  SupprimeMatriceNommee(pszNom);
  auto p = std::make_unique<CMatriceCreuse>(pszNom);
  if (p->nGetErreur() != 0) {
    e.Set(kErrMemoire);
    return false;
  }
  return bEnregistreMatrice(p.release());
}

bool CRegistreMatrices::bRemplit(const wchar_t* pszNom, double v, int32_t nLignes, int32_t nColonnes,
                                 stERREURMATH& e) {
  CMatriceCreuse* m = pclTrouve(pszNom, e);
  if (m == nullptr) return false;
  if (nLignes < 1 || nColonnes < 1) {
    e.Set(kErrRemplissage);
    return false;
  }
  auto bEcrit = [&](uint32_t i, uint32_t j) {
    m->SetElement(i, j, v);
    if (m->nGetErreur() == 0) return true;
    if (m->nGetErreur() != kErrMemoire) e.Set(m->nGetErreur());
    return false;
  };
  const auto n = static_cast<uint32_t>(nLignes), p = static_cast<uint32_t>(nColonnes);
  if (!bEcrit(n - 1, p - 1)) return false;
  for (uint32_t i = 0; i < n; ++i) {
    for (uint32_t j = 0; j < p; ++j) {
      if (!bEcrit(i, j)) return false;
    }
  }
  return true;
}

bool CRegistreMatrices::bCopie(const wchar_t* pszSource, const wchar_t* pszDestination, stERREURMATH& e) {
  CMatriceCreuse* s = pclTrouve(pszSource, e);
  if (s == nullptr) return false;
  CMatriceCreuse* p = pclCopieMatrice(*s);
  if (p == nullptr) return false;
  Remplace(pszDestination, p);
  return true;
}

bool CRegistreMatrices::bEcritElement(const wchar_t* pszNom, double v, int32_t r, int32_t c, stERREURMATH& e) {
  CMatriceCreuse* m = pclTrouve(pszNom, e);
  if (m == nullptr) return false;
  if (r < 1 || c < 1) {
    e.Set(kErrIndiceElement, r < 1 ? r : c);
    return false;
  }
  m->SetElement(static_cast<uint32_t>(r - 1), static_cast<uint32_t>(c - 1), v);
  if (m->nGetErreur() == 0) return true;
  if (m->nGetErreur() != kErrMemoire) e.Set(m->nGetErreur());
  return false;
}

double CRegistreMatrices::rLitElement(const wchar_t* pszNom, int32_t r, int32_t c, stERREURMATH& e) {
  CMatriceCreuse* m = pclTrouve(pszNom, e);
  if (m == nullptr) return -1;
  // Numbers below 1 fall outside the matrix through the unsigned positions.
  const double v = m->dGetElement(static_cast<uint32_t>(r - 1), static_cast<uint32_t>(c - 1));
  if (m->nGetErreur() != 0) {
    e.Set(m->nGetErreur());
    return -1;
  }
  return v;
}

void CRegistreMatrices::Compacte(const wchar_t* pszNom, stERREURMATH& e) {
  CMatriceCreuse* m = pclTrouve(pszNom, e);
  if (m == nullptr) return;
  CMatriceCreuse* p = pclCopieMatrice(*m);
  if (p == nullptr) return;
  bDetruitMatrice(m);
  bEnregistreMatrice(p);
}

int32_t CRegistreMatrices::nLignes(const wchar_t* pszNom, stERREURMATH& e) {
  CMatriceCreuse* m = pclTrouve(pszNom, e);
  return m == nullptr ? -1 : static_cast<int32_t>(m->nGetLignes());
}

int32_t CRegistreMatrices::nColonnes(const wchar_t* pszNom, stERREURMATH& e) {
  CMatriceCreuse* m = pclTrouve(pszNom, e);
  return m == nullptr ? -1 : static_cast<int32_t>(m->nGetColonnes());
}

bool CRegistreMatrices::bProduit(const wchar_t* a, const wchar_t* b, const wchar_t* pszDestination,
                                 stERREURMATH& e) {
  CMatriceCreuse* ma = pclTrouve(a, e);
  CMatriceCreuse* mb = ma != nullptr ? pclTrouve(b, e) : nullptr;
  if (mb == nullptr) return false;
  if (ma->nGetColonnes() != mb->nGetLignes()) {
    e.Set(kErrDimensions);
    return false;
  }
  CMatriceCreuse* p = pclProduitMatrices(*ma, *mb);
  if (p == nullptr) return false;
  Remplace(pszDestination, p);
  return true;
}

void CRegistreMatrices::MultiplieParNombre(const wchar_t* pszNom, double x, stERREURMATH& e) {
  CMatriceCreuse* m = pclTrouve(pszNom, e);
  if (m == nullptr) return;
  m->MultiplieParNombre(x);
  if (m->nGetErreur() != 0) e.Set(m->nGetErreur());
}

bool CRegistreMatrices::bSomme(const wchar_t* a, const wchar_t* b, const wchar_t* pszDestination,
                               stERREURMATH& e) {
  CMatriceCreuse* ma = pclTrouve(a, e);
  CMatriceCreuse* mb = ma != nullptr ? pclTrouve(b, e) : nullptr;
  if (mb == nullptr) return false;
  CMatriceCreuse* p = pclSommeMatrices(*ma, *mb);
  if (p == nullptr) {
    if (ma->nGetErreur() != kErrMemoire) e.Set(ma->nGetErreur());
    return false;
  }
  Remplace(pszDestination, p);
  return true;
}

void CRegistreMatrices::AjouteNombre(const wchar_t* pszNom, double x, stERREURMATH& e) {
  CMatriceCreuse* m = pclTrouve(pszNom, e);
  if (m == nullptr) return;
  for (uint32_t i = 0; i < m->nGetLignes(); ++i) {
    for (uint32_t j = 0; j < m->nGetColonnes(); ++j) {
      m->SetElement(i, j, m->dLitElement(i, j) + x);
      if (m->nGetErreur() != 0) {
        e.Set(m->nGetErreur());
        return;
      }
    }
  }
}

double CRegistreMatrices::rDeterminant(const wchar_t* pszNom, stERREURMATH& e) {
  CMatriceCreuse* m = pclTrouve(pszNom, e);
  if (m == nullptr) return -1;
  const double d = dDeterminant(*m);
  const uint16_t n = m->nGetErreur();
  if (n == 0) return d;
  if (n == kErrMemoire || n == kErrSinguliere) return 0;
  e.Set(n);
  return -1;
}

bool CRegistreMatrices::bTranspose(const wchar_t* pszSource, const wchar_t* pszDestination, stERREURMATH& e) {
  CMatriceCreuse* m = pclTrouve(pszSource, e);
  if (m == nullptr) return false;
  CMatriceCreuse* p = pclTransposeMatrice(*m);
  if (p == nullptr) {
    if (m->nGetErreur() != kErrMemoire) e.Set(m->nGetErreur());
    return false;
  }
  Remplace(pszDestination, p);
  return true;
}

bool CRegistreMatrices::bInverse(const wchar_t* pszSource, const wchar_t* pszDestination, stERREURMATH& e) {
  CMatriceCreuse* m = pclTrouve(pszSource, e);
  if (m == nullptr) return false;
  CMatriceCreuse* p = pclInverseMatrice(*m);
  if (p == nullptr) {
    const uint16_t n = m->nGetErreur();
    if (n != kErrMemoire && n != kErrNonInversible && n != kErrSinguliere) e.Set(n);
    return false;
  }
  Remplace(pszDestination, p);
  return true;
}

int32_t CRegistreMatrices::nDerniereErreur(const wchar_t* pszNom, stERREURMATH& e) {
  CMatriceCreuse* m = pclTrouve(pszNom, e);
  return m == nullptr ? -1 : static_cast<int16_t>(m->nGetErreur());
}

CXYString<wchar_t> CRegistreMatrices::sEnTexte(const wchar_t* pszNom, int32_t k, const wchar_t* pszFormat, bool bLigne,
                                               stERREURMATH& e) {
  CXYString<wchar_t> sResultat;
  CMatriceCreuse* m = pclTrouve(pszNom, e);
  if (m == nullptr) return sResultat;
  wchar_t szFormat[kLongueurFormatMax + 8];
  if (!bFormatElement(pszFormat, szFormat, std::size(szFormat))) {
    e.Set(kErrFormat);
    return sResultat;
  }
  const uint32_t nLimite = bLigne ? m->nGetLignes() : m->nGetColonnes();
  if (k > 0 && static_cast<uint32_t>(k) > nLimite) {
    m->SetErreur(static_cast<uint16_t>(kErrMemoire));
    e.Set(kErrMemoire);
    return sResultat;
  }
  const uint32_t n = bLigne ? m->nGetColonnes() : m->nGetLignes();
  const bool bEntier = std::wcschr(szFormat, L'd') != nullptr;
  std::wstring s;
  wchar_t szElement[kTailleElement];
  const auto nFixe = static_cast<uint32_t>(k - 1);
  for (uint32_t i = 0; i < n; ++i) {
    const double v = bLigne ? m->dGetElement(nFixe, i) : m->dGetElement(i, nFixe);
    int nLongueur = bEntier ? std::swprintf(szElement, kTailleElement, szFormat, nTronque32(v))
                            : std::swprintf(szElement, kTailleElement, szFormat, v);
    if (nLongueur < 0) nLongueur = 0;
    s.append(szElement, static_cast<size_t>(nLongueur));
    if (i + 1 < n) s += L'\t';
  }
  if (s.empty()) return sResultat;
  if (const int32_t nCode = sResultat.nAffecte(s.c_str(), static_cast<int32_t>(s.size())); nCode != 0) {
    e.nStatutChaine = nCode;
    return CXYString<wchar_t>();
  }
  return sResultat;
}
