#include "xml/json/analyse_json.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "xml/base/codecs_xml.h"
#include "xml/json/nombre_json.h"

namespace {

enum class eJETON { Fin, Chaine, Entier, Nombre, NombreExp, Vrai, Faux, Null, DebutObjet, FinObjet, DebutTableau,
                   FinTableau, Virgule, DeuxPoints };

// Releases on leaving the scope unless taken.
template <class T>
struct CRef {
  T* p = nullptr;
  ~CRef() {
    if (p != nullptr) p->nRelease();
  }
  T* pPrend() {
    T* q = p;
    p = nullptr;
    return q;
  }
};

class CAnalyseurJSON {
 public:
  explicit CAnalyseurJSON(const char* psz) : m_p(psz), m_pFin(psz + std::strlen(psz)) {}

  // Iterative, so that the nesting depth costs heap, not machine stack.
  CElementJSON* pclAnalyse() {
    Suivant();
    CPile clPile;
    while (true) {
      CRef<CElementJSON> cl;
      cl.p = new CElementJSON;
      if (m_eJeton == eJETON::DebutObjet || m_eJeton == eJETON::DebutTableau) {
        const bool bObjet = m_eJeton == eJETON::DebutObjet;
        m_nPile += bObjet ? 3 : 1;
        if (m_nPile > kPileMaxJSON) return nullptr;
        if (bObjet) {
          cl.p->AdopteObjet(new CObjetJSON);
        } else {
          cl.p->AdopteTableau(new CTableauJSON);
        }
        clPile.a.push_back({cl.pPrend(), {}});
        Suivant();
        if (m_eJeton != eFin(clPile.a.back())) {
          if (bObjet && !bCle(clPile.a.back())) return nullptr;
          continue;  // the first member's or item's value
        }
        cl.p = pclFerme(clPile);
      } else if (!bScalaire(*cl.p)) {
        return nullptr;
      } else {
        Suivant();
      }
      // A complete value: into its container, closing every container that
      // ends here.
      while (true) {
        if (clPile.a.empty()) {
          if (m_eJeton != eJETON::Fin || m_bErreur) return nullptr;
          return cl.pPrend();
        }
        stNIVEAU& st = clPile.a.back();
        if (CObjetJSON* pclObjet = st.pclElement->pclObjet()) {
          pclObjet->AjouteMembre(new CMembreJSON(st.sNom.c_str(), cl.pPrend()));
        } else {
          st.pclElement->pclTableau()->AjouteElement(cl.pPrend());
        }
        if (m_eJeton == eJETON::Virgule) {
          Suivant();  // one trailing comma is allowed
          if (m_eJeton != eFin(st)) {
            if (st.pclElement->pclObjet() != nullptr && !bCle(st)) return nullptr;
            break;
          }
        }
        if (m_eJeton != eFin(st)) return nullptr;
        cl.p = pclFerme(clPile);
      }
    }
  }

 private:
  struct stNIVEAU {
    CElementJSON* pclElement;
    std::wstring sNom;  // the key of the member being read
  };
  // The open containers, released when the parse fails.
  struct CPile {
    std::vector<stNIVEAU> a;
    ~CPile() {
      for (stNIVEAU& st : a) st.pclElement->nRelease();
    }
  };

  static eJETON eFin(const stNIVEAU& st) {
    return st.pclElement->pclObjet() != nullptr ? eJETON::FinObjet : eJETON::FinTableau;
  }

  // At the closing token of the innermost container: takes it off the stack.
  CElementJSON* pclFerme(CPile& clPile) {
    CElementJSON* p = clPile.a.back().pclElement;
    m_nPile -= p->pclObjet() != nullptr ? 3 : 1;
    clPile.a.pop_back();
    Suivant();
    return p;
  }

  // A key and its colon; leaves the value's first token current.
  bool bCle(stNIVEAU& st) {
    if (m_eJeton != eJETON::Chaine) return false;
    st.sNom = m_sChaine;
    Suivant();
    if (m_eJeton != eJETON::DeuxPoints) return false;
    Suivant();
    return true;
  }

  // Skips white space and comments; false at an invalid byte.
  void Blancs() {
    while (m_p < m_pFin) {
      const char c = *m_p;
      if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
        ++m_p;
      } else if (c == '/' && m_pFin - m_p >= 2 && m_p[1] == '/') {
        // The end of the text ends a final line comment too.
        const void* q = std::memchr(m_p, '\n', static_cast<size_t>(m_pFin - m_p));
        m_p = q != nullptr ? static_cast<const char*>(q) + 1 : m_pFin;
      } else if (c == '/' && m_pFin - m_p >= 2 && m_p[1] == '*') {
        // Up to the first "*/", across lines; the end of the text ends it.
        const char* q = m_p + 2;
        while (q < m_pFin && !(q[0] == '*' && q + 1 < m_pFin && q[1] == '/')) ++q;
        m_p = q < m_pFin ? q + 2 : m_pFin;
      } else {
        return;
      }
    }
  }

  static bool bChiffre(char c) { return c >= '0' && c <= '9'; }

  void Suivant() {
    Blancs();
    if (m_p >= m_pFin) {
      m_eJeton = eJETON::Fin;
      return;
    }
    const char c = *m_p;
    switch (c) {
      case '{': ++m_p; m_eJeton = eJETON::DebutObjet; return;
      case '}': ++m_p; m_eJeton = eJETON::FinObjet; return;
      case '[': ++m_p; m_eJeton = eJETON::DebutTableau; return;
      case ']': ++m_p; m_eJeton = eJETON::FinTableau; return;
      case ',': ++m_p; m_eJeton = eJETON::Virgule; return;
      case ':': ++m_p; m_eJeton = eJETON::DeuxPoints; return;
      case '"': case '\'': Chaine(c); return;
      default: break;
    }
    for (const auto& [psz, e] : {std::pair{"true", eJETON::Vrai}, std::pair{"false", eJETON::Faux},
                                 std::pair{"null", eJETON::Null}}) {
      const size_t n = std::strlen(psz);
      if (static_cast<size_t>(m_pFin - m_p) >= n && std::memcmp(m_p, psz, n) == 0) {
        m_p += n;
        m_eJeton = e;
        return;
      }
    }
    if (c == '-' || bChiffre(c)) {
      if (Nombre()) return;
    }
    // Any other byte fails the parse; it is skipped and scanning goes on.
    m_bErreur = true;
    ++m_p;
    Suivant();
  }

  // -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?, longest match.
  bool Nombre() {
    const char* q = m_p;
    if (*q == '-') ++q;
    if (q >= m_pFin || !bChiffre(*q)) return false;
    if (*q == '0') {
      ++q;
    } else {
      while (q < m_pFin && bChiffre(*q)) ++q;
    }
    eJETON e = eJETON::Entier;
    if (q + 1 < m_pFin && *q == '.' && bChiffre(q[1])) {
      q += 2;
      while (q < m_pFin && bChiffre(*q)) ++q;
      e = eJETON::Nombre;
    }
    if (q < m_pFin && (*q == 'e' || *q == 'E')) {
      const char* r = q + 1;
      if (r < m_pFin && (*r == '+' || *r == '-')) ++r;
      if (r < m_pFin && bChiffre(*r)) {
        while (r < m_pFin && bChiffre(*r)) ++r;
        q = r;
        e = eJETON::NombreExp;
      }
    }
    m_sTexte.assign(m_p, q);
    m_p = q;
    m_eJeton = e;
    return true;
  }

  void Chaine(char cQuote) {
    ++m_p;
    std::string sCorps;
    while (true) {
      if (m_p >= m_pFin) {
        // The end of the text inside a string ends the parse.
        m_bErreur = true;
        m_eJeton = eJETON::Fin;
        return;
      }
      const char c = *m_p++;
      if (c == cQuote) break;
      if (c == '\\' && m_p < m_pFin) {
        if (*m_p != cQuote) sCorps += '\\';
        sCorps += *m_p++;
      } else {
        sCorps += c;
      }
    }
    const CXYString<wchar_t> s = sChaineUnicodeDepuisUTF8N(sCorps.data(), static_cast<int32_t>(sCorps.size()));
    m_sChaine.clear();
    Echappements(s.pszGet(), s.nLongueur());
    m_eJeton = eJETON::Chaine;
  }

  static int32_t nUnite(const wchar_t* p, int32_t nReste) { return nReste < 4 ? -1 : nLitQuatreChiffresHexa(p); }

  static bool bEchappe(wchar_t c) { return c == L'\\' || c == 0xFF3C; }

  void Echappements(const wchar_t* p, int32_t n) {
    for (int32_t i = 0; i < n; ++i) {
      if (!bEchappe(p[i])) {
        m_sChaine += p[i];
        continue;
      }
      if (i + 1 >= n) {
        m_bErreur = true;
        m_sChaine.append(p + i, p + n);
        return;
      }
      const wchar_t c = p[++i];
      switch (c) {
        case '"': case '\'': case '/': case '\\': m_sChaine += c; continue;
        case 'b': m_sChaine += L'\b'; continue;
        case 'f': m_sChaine += L'\f'; continue;
        case 'n': m_sChaine += L'\n'; continue;
        case 'r': m_sChaine += L'\r'; continue;
        case 't': m_sChaine += L'\t'; continue;
        case 'u': {
          const int32_t u = nUnite(p + i + 1, n - i - 1);
          if (u >= 0) {
            i += 4;
            if (u >= 0xD800 && u <= 0xDBFF && i + 2 < n && bEchappe(p[i + 1]) && p[i + 2] == 'u') {
              const int32_t v = nUnite(p + i + 3, n - i - 3);
              if (v >= 0xDC00 && v <= 0xDFFF) {
                m_sChaine += static_cast<wchar_t>(0x10000 + ((u - 0xD800) << 10) + (v - 0xDC00));
                i += 6;
                continue;
              }
            }
            m_sChaine += static_cast<wchar_t>(u);
            continue;
          }
          break;
        }
        default: break;
      }
      // A bad escape fails the parse; the rest is copied unchanged.
      m_bErreur = true;
      m_sChaine.append(p + i - 1, p + n);
      return;
    }
  }

  std::unique_ptr<CAny> pclNombre() {
    auto pcl = std::make_unique<CAny>();
    const eNOMBRE e = m_eJeton == eJETON::Entier ? eNOMBRE::Entier
                      : m_eJeton == eJETON::Nombre ? eNOMBRE::Fraction : eNOMBRE::Exposant;
    if (!bTypeNombre(m_sTexte.data(), m_sTexte.size(), e, *pcl)) return nullptr;
    return pcl;
  }

  bool bScalaire(CElementJSON& clElement) {
    auto pcl = std::make_unique<CAny>();
    switch (m_eJeton) {
      case eJETON::Entier: case eJETON::Nombre: case eJETON::NombreExp:
        pcl = pclNombre();
        if (pcl == nullptr) return false;
        break;
      case eJETON::Chaine:
        pcl->ChangeType(16);
        pcl->Noyau().vSetChaineWTaille(m_sChaine.data(), static_cast<int32_t>(m_sChaine.size()));
        break;
      case eJETON::Vrai: case eJETON::Faux:
        pcl->ChangeType(1);
        pcl->Noyau().Ecrit<int32_t>(m_eJeton == eJETON::Vrai ? 1 : 0);
        break;
      case eJETON::Null:
        pcl->ChangeType(8);
        pcl->SetNull(true);
        break;
      default: return false;
    }
    clElement.AdopteValeur(std::move(pcl));
    return true;
  }

  const char* m_p;
  const char* m_pFin;
  eJETON m_eJeton = eJETON::Fin;
  std::string m_sTexte;
  std::wstring m_sChaine;
  bool m_bErreur = false;
  int32_t m_nPile = 0;
};

}  // namespace

CElementJSON* pclAnalyseJSON(const char* pszTexte) {
  if (pszTexte == nullptr) return nullptr;
  CAnalyseurJSON cl(pszTexte);
  return cl.pclAnalyse();
}
