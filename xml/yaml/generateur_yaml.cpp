#include "xml/yaml/generateur_yaml.h"

#include <yaml-cpp/yaml.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "base/datetime/date_time.h"
#include "base/mask/masque.h"
#include "base/value/any.h"
#include "xml/yaml/contenu_yaml.h"
#include "xml/yaml/presentation_yaml.h"
#include "xml/yaml/typage_yaml.h"

namespace YAML {

namespace {

constexpr uint16_t kTypeNullVide = 0;
constexpr uint16_t kTypeBooleen = 1;
constexpr uint16_t kTypeEntier = 8;
constexpr uint16_t kTypeTexteLarge = 16;
constexpr uint16_t kTypeTexte8 = 19;
constexpr uint16_t kTypeDate = 24;
constexpr uint16_t kTypeHeure = 25;
constexpr uint16_t kTypeDateHeure = 26;
constexpr uint16_t kTypeDuree = 27;
constexpr uint16_t kTypeBinaire = 28;
constexpr uint16_t kTypeDateA = 128;
constexpr uint16_t kTypeHeureA = 129;

// The bytes a value holds (text or binary), without conversion.
std::string_view sDonnee(const CAny& clValeur) {
  auto& clNoyau = const_cast<CAny&>(clValeur).Noyau();
  size_t n = 0;
  const void* p = nullptr;
  if (clNoyau.vnGetTailleDonnee(n) != 0 || clNoyau.vnGetAdresseDonnee(p) != 0 || p == nullptr) return {};
  return {static_cast<const char*>(p), n};
}

// The digits of a date ("YYYYMMDD") or time ("HHMMSSmmm") text value, wide
// or 8-bit; false for anything else.
bool bChiffres(const CAny& clValeur, bool bLarge, char* pszChiffres, size_t nChiffres) {
  const std::string_view s = sDonnee(clValeur);
  const size_t nUnite = bLarge ? sizeof(wchar_t) : 1;
  if (s.size() < nChiffres * nUnite) return false;
  for (size_t i = 0; i < nChiffres; ++i) {
    uint32_t c;
    if (bLarge) {
      wchar_t w;
      std::memcpy(&w, s.data() + i * nUnite, sizeof w);
      c = static_cast<uint32_t>(w);
    } else {
      c = static_cast<unsigned char>(s[i]);
    }
    if (c < '0' || c > '9') return false;
    pszChiffres[i] = static_cast<char>(c);
  }
  return true;
}

uint32_t nNombre(const char* p, size_t n) {
  uint32_t v = 0;
  for (size_t i = 0; i < n; ++i) v = v * 10 + static_cast<uint32_t>(p[i] - '0');
  return v;
}

// The value as a date-time: all fields 0 when it cannot be read as one.
CDateTimeBase stDateHeure(const CAny& clValeur) {
  CDateTimeBase st;
  char a[9];
  switch (clValeur.nGetType()) {
    case kTypeDate: case kTypeDateA:
      if (bChiffres(clValeur, clValeur.nGetType() == kTypeDate, a, 8)) {
        st.m_nAnnee = static_cast<uint16_t>(nNombre(a, 4));
        st.m_nMois = static_cast<uint8_t>(nNombre(a + 4, 2));
        st.m_nJour = static_cast<uint8_t>(nNombre(a + 6, 2));
      }
      break;
    case kTypeHeure: case kTypeHeureA:
      if (bChiffres(clValeur, clValeur.nGetType() == kTypeHeure, a, 6)) {
        uint32_t nMillis = 0;
        if (bChiffres(clValeur, clValeur.nGetType() == kTypeHeure, a, 9)) nMillis = nNombre(a + 6, 3);
        st.m_nTemps = ((nNombre(a, 2) * 60 + nNombre(a + 2, 2)) * 60 + nNombre(a + 4, 2)) * 1000 + nMillis;
      }
      break;
    default: st = clValeur.Noyau().tLit<CDateTimeBase>();
  }
  return st;
}

// True for a text that a reader would not take as a string when written
// plain: what our scalar typing gives another type, the null word "~", and
// the older YAML words for booleans that other readers still honour.
bool bSeraitType(std::string_view s) {
  if (s.empty()) return false;
  if (eFormeScalaire(s.data(), s.size()) != eSCALAIRE::Chaine || s == "~") return true;
  std::string sMinuscule(s);
  for (char& c : sMinuscule) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return sMinuscule == "yes" || sMinuscule == "no" || sMinuscule == "on" || sMinuscule == "off";
}

class CGenerateurYAML final : public CAddRefRelease, public IGenerateurYAML {
 public:
  int32_t vnGetVersion() override { return 3; }
  int32_t AddRef() override { return nAddRef(); }
  int32_t Release() override { return nRelease(); }

  void vEcritPresentation(IPresentationYAML* pi, bool bSautLigne) override {
    if (const auto* paEntrees = pEntreesPresentationYAML(pi)) {
      for (const auto& st : *paEntrees) {
        if (st.nGenre == kTexte) {
          m_clEmetteur << Comment(st.sTexte);
        } else if (st.nGenre == kSautLigne) {
          m_clEmetteur << Newline;
        }
      }
    }
    if (bSautLigne) m_clEmetteur << Newline;
  }

  bool vbEcritValeur(const CAny& clValeur) override {
    if (clValeur.bNull()) {
      // A null stays a null, whatever the type it was given.
      m_clEmetteur << Null;
      return true;
    }
    char sz[64];
    switch (clValeur.nGetType()) {
      case kTypeNullVide: m_clEmetteur << Null; break;
      case kTypeBooleen: m_clEmetteur << (clValeur.Noyau().tLit<int32_t>() != 0); break;
      case kTypeEntier: m_clEmetteur << clValeur.Noyau().tLit<int32_t>(); break;
      case kTypeTexteLarge: {
        CXYString<wchar_t> s;
        const_cast<CAny&>(clValeur).nGetChaine(s, nullptr);
        const CXYString<char> sUTF8 = sUTF8DepuisTexteW(s.pszGet());
        EcritChaine(std::string_view(sUTF8.pszGet(), static_cast<size_t>(sUTF8.nGetLongueurOctets())));
        break;
      }
      case kTypeTexte8: EcritChaine(sDonnee(clValeur)); break;
      case kTypeDate: case kTypeDateA: {
        const CDateTimeBase st = stDateHeure(clValeur);
        std::snprintf(sz, sizeof sz, "%04u-%02u-%02u", unsigned{st.m_nAnnee}, unsigned{st.m_nMois}, unsigned{st.m_nJour});
        m_clEmetteur << SecondaryTag("timestamp") << sz;
        break;
      }
      case kTypeHeure: case kTypeHeureA: {
        // Untagged: other readers take no time of day as a timestamp.
        const uint32_t n = stDateHeure(clValeur).m_nTemps;
        std::snprintf(sz, sizeof sz, "%02u:%02u:%02u.%03u", n / 3600000, n / 60000 % 60, n / 1000 % 60, n % 1000);
        m_clEmetteur << sz;
        break;
      }
      case kTypeDateHeure: {
        const CDateTimeBase st = stDateHeure(clValeur);
        const uint32_t n = st.m_nTemps;
        std::snprintf(sz, sizeof sz, "%04u-%02u-%02uT%02u:%02u:%02u.%03u", unsigned{st.m_nAnnee}, unsigned{st.m_nMois},
                      unsigned{st.m_nJour}, n / 3600000, n / 60000 % 60, n / 1000 % 60, n % 1000);
        m_clEmetteur << SecondaryTag("timestamp") << sz;
        break;
      }
      case kTypeDuree: m_clEmetteur << static_cast<long long>(clValeur.Noyau().tLit<int64_t>()); break;
      case kTypeBinaire: {
        const std::string_view s = sDonnee(clValeur);
        m_clEmetteur << Binary(reinterpret_cast<const unsigned char*>(s.data()), s.size());
        break;
      }
      default: {
        CXYString<wchar_t> s;
        if (const_cast<CAny&>(clValeur).nGetChaine(s, nullptr) != 0) {
          m_clEmetteur << Null;
          break;
        }
        const CXYString<char> sUTF8 = sUTF8DepuisTexteW(s.pszGet());
        m_clEmetteur << std::string(sUTF8.pszGet(), static_cast<size_t>(sUTF8.nGetLongueurOctets()));
      }
    }
    return true;
  }

  int32_t vnDebutObjet() override {
    m_clEmetteur << BeginMap;
    return 0;
  }
  int32_t vnEcritNomMembre(const wchar_t* pszNom) override {
    const CXYString<char> s = sUTF8DepuisTexteW(pszNom != nullptr ? pszNom : L"");
    EcritChaine(std::string_view(s.pszGet(), static_cast<size_t>(s.nGetLongueurOctets())));
    return 0;
  }
  void vApresNomMembre() override {}
  void vFinObjet() override { m_clEmetteur << EndMap; }
  int32_t vnDebutTableau() override {
    m_clEmetteur << BeginSeq;
    return 0;
  }
  int32_t vnStyleBloc() override {
    m_clEmetteur << Block;
    return 0;
  }
  void vApresElement() override {}
  void vFinTableau() override { m_clEmetteur << EndSeq; }

  CXYString<char> vsGetTexte() override {
    CXYString<char> s;
    if (m_clEmetteur.size() > 0) s.nAffecte(m_clEmetteur.c_str(), static_cast<int32_t>(m_clEmetteur.size()));
    return s;
  }
  CXError* vpclGetErreur() override { return nullptr; }
  void vEcritAncre(const wchar_t* pszNom) override {
    const CXYString<char> s = sUTF8DepuisTexteW(pszNom != nullptr ? pszNom : L"");
    m_clEmetteur << Anchor(s.pszGet() != nullptr ? s.pszGet() : "");
  }
  void vEcritAlias(const wchar_t* pszNom) override {
    const CXYString<char> s = sUTF8DepuisTexteW(pszNom != nullptr ? pszNom : L"");
    m_clEmetteur << Alias(s.pszGet() != nullptr ? s.pszGet() : "");
  }
  void vTermine() override {}

 private:
  // A string that would read back as another type is double-quoted; the
  // library quotes the others it cannot write plain.
  void EcritChaine(std::string_view s) {
    if (bSeraitType(s)) m_clEmetteur << DoubleQuoted;
    m_clEmetteur << std::string(s);
  }

  Emitter m_clEmetteur;
};

}  // namespace

}  // namespace YAML

IGenerateurYAML* pclNouveauGenerateurYAML() { return new YAML::CGenerateurYAML; }
