#include "vm/host/typed_call.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "base/component/component_records.h"
#include "base/component/yj_library.h"
#include "base/datetime/date_time.h"
#include "base/error/xerror.h"
#include "base/text/utf.h"
#include "base/value/any.h"
#include "vm/zvvm.h"

extern "C" int32_t nConversionDepassementExt(const void* pSource, int32_t nTypeSource, void* pDestination,
                                             uint16_t nTypeDestination, int32_t, const void*);
extern "C" void FinConversion(void* pValeur, uint16_t nType);

namespace zvhost {
namespace {

constexpr size_t kTailleZone = 40;
constexpr uint16_t kTypeTexteAlloue = 110;

std::wstring sLarge(const std::string& s) {
  std::wstring r(s.size() + 1, 0);
  const int32_t n = nUTF8VersUTF32(r.data(), static_cast<int32_t>(r.size()), s.c_str(), static_cast<int32_t>(s.size()));
  r.resize(n > 0 ? static_cast<size_t>(n) : 0);
  return r;
}

std::string sEtroit(const std::wstring& s) {
  std::string r(static_cast<size_t>(nTailleUTF8(s.c_str(), static_cast<int32_t>(s.size()))) + 1, 0);
  const int32_t n = nUTF32VersUTF8(r.data(), static_cast<int32_t>(r.size()), s.c_str(), static_cast<int32_t>(s.size()));
  r.resize(n > 0 ? static_cast<size_t>(n) : 0);
  return r;
}

// One argument's storage: a 40-byte area the frame points at, and what it
// owns (a text, a decimal made by the stand-in's conversion, a typed value).
struct stARGUMENT {
  uint8_t nCode = 0;
  alignas(16) unsigned char abZone[kTailleZone] = {};
  std::wstring sTexte;
  bool bDecimal = false;
  std::unique_ptr<CAny> pValeur;
  ~stARGUMENT() {
    if (bDecimal) FinConversion(abZone, 13);
  }
  void* pPointeur() { return pValeur != nullptr ? static_cast<void*>(pValeur.get()) : abZone; }
};

template <class T>
void Ecrit(stARGUMENT& a, const T& t) {
  static_assert(sizeof(T) <= kTailleZone);
  std::memcpy(a.abZone, &t, sizeof t);
}

// A text converted by the stand-in's rules into the type's raw form.
bool bConvertitTexte(const std::string& s, uint16_t nType, unsigned char* pDestination) {
  std::wstring w = sLarge(s);
  alignas(8) unsigned char abSource[kTailleZone] = {};
  const wchar_t* psz = w.c_str();
  std::memcpy(abSource, &psz, sizeof psz);
  return nConversionDepassementExt(abSource, kTypeTexteAlloue, pDestination, nType, 0, nullptr) == 0;
}

bool bLitArgument(const std::string& sMot, stARGUMENT& a, std::string& sErreur) {
  const size_t nDeux = sMot.find(':');
  const std::string sGenre = nDeux == std::string::npos ? "i" : sMot.substr(0, nDeux);
  const std::string s = nDeux == std::string::npos ? sMot : sMot.substr(nDeux + 1);
  if (sGenre == "i") { a.nCode = 8; Ecrit(a, static_cast<int32_t>(std::strtol(s.c_str(), nullptr, 0))); }
  else if (sGenre == "l" || sGenre == "dur") { a.nCode = sGenre == "l" ? 9 : 27; Ecrit(a, static_cast<int64_t>(std::strtoll(s.c_str(), nullptr, 0))); }
  else if (sGenre == "u") { a.nCode = 14; Ecrit(a, static_cast<uint64_t>(std::strtoull(s.c_str(), nullptr, 0))); }
  else if (sGenre == "r") { a.nCode = 12; Ecrit(a, std::strtod(s.c_str(), nullptr)); }
  else if (sGenre == "b") { a.nCode = 1; Ecrit(a, static_cast<int32_t>(std::strtol(s.c_str(), nullptr, 0) != 0)); }
  else if (sGenre == "t") {
    a.nCode = 122;
    a.sTexte = sLarge(s);
    Ecrit(a, a.sTexte.c_str());
  } else if (sGenre == "c" || sGenre == "d") {
    a.nCode = sGenre == "c" ? 10 : 13;
    if (!bConvertitTexte(s, a.nCode, a.abZone)) {
      sErreur = "cannot read " + sMot;
      return false;
    }
    a.bDecimal = a.nCode == 13;
  } else if (sGenre == "dt") {
    a.nCode = 26;
    auto nChamp = [&s](size_t i, size_t n) { return s.size() >= i + n ? std::atoi(s.substr(i, n).c_str()) : 0; };
    CDateTime dt;
    dt.Init(nChamp(0, 4), nChamp(4, 2), nChamp(6, 2), nChamp(8, 2), nChamp(10, 2), nChamp(12, 2), nChamp(14, 3));
    Ecrit(a, dt);
  } else if (sGenre == "v") {
    a.nCode = 31;
    stARGUMENT interne;
    if (!bLitArgument(s, interne, sErreur)) return false;
    if (interne.nCode != 8 && interne.nCode != 9 && interne.nCode != 12 && interne.nCode != 10) {
      sErreur = "typed values hold i, l, r or c: " + sMot;
      return false;
    }
    a.pValeur = std::make_unique<CAny>();
    a.pValeur->ChangeType(interne.nCode);
    a.pValeur->Noyau().vSetDonneeTaille(interne.abZone, interne.nCode == 10 ? 10 : 8);
  } else {
    sErreur = "unknown kind " + sGenre;
    return false;
  }
  return true;
}

std::vector<uint32_t> Codes(const stSURCHARGE& st) {
  std::vector<uint32_t> codes;
  for (uint64_t i = 0; st.pSignature != nullptr && i <= (st.nNbArguments & kNbArgumentsDeclares); ++i) {
    uint32_t n;
    std::memcpy(&n, st.pSignature + 4 * i, sizeof n);
    codes.push_back(n);
  }
  return codes;
}

std::string sResultat(uint32_t nErreur, const zvvm::stRESULTAT& r) {
  std::string s = std::to_string(nErreur) + "\t";
  if (!r.bPresent) return s + "-\t";
  char ac[64];
  switch (r.nTypeCode & 0xFF) {
    case 1: return s + "B\t" + std::to_string(r.nEntier);
    case 8: return s + "I\t" + std::to_string(r.nEntier);
    case 9: return s + "L\t" + std::to_string(r.nEntier);
    case 27: return s + "dur\t" + std::to_string(r.nEntier);
    case 12:
      std::snprintf(ac, sizeof ac, "%.17g", r.rReel);
      return s + "R\t" + ac;
    case 26: {
      const auto n = static_cast<uint64_t>(r.nEntier);
      CDateTime dt;
      dt.SetDateCompacte(static_cast<uint32_t>(n));
      dt.m_nTemps = static_cast<uint32_t>(n >> 32);
      wchar_t sz[18];
      dt.VersChiffres(sz, 17);
      return s + "dt\t" + sEtroit(sz);
    }
    case 31:
      if (r.nTypeValeur == 12) {
        std::snprintf(ac, sizeof ac, "%.17g", r.rReel);
        return s + "V12\t" + ac;
      }
      return s + "V" + std::to_string(r.nTypeValeur) + "\t" + sEtroit(r.sTexte);
    default: return s + "S\t" + sEtroit(r.sTexte);
  }
}

}  // namespace

std::vector<std::string> MotsDeLigne(const std::string& sLigne) {
  std::vector<std::string> mots;
  std::string sMot;
  bool bGuillemets = false, bMot = false;
  for (char c : sLigne) {
    if (c == '"') {
      bGuillemets = !bGuillemets;
      bMot = true;
    } else if ((c == ' ' || c == '\t' || c == '\r' || c == '\n') && !bGuillemets) {
      if (bMot) mots.push_back(sMot);
      sMot.clear();
      bMot = false;
    } else {
      sMot += c;
      bMot = true;
    }
  }
  if (bMot) mots.push_back(sMot);
  return mots;
}

// The descriptor of a function by number; a synonym gives the descriptor at
// its index.
const stDESCFONCTION* pstFonction(const stINFOCOMPOSANTE& st, int32_t nFonction) {
  for (int32_t i = 0; i < st.nNbFonctions; ++i) {
    if (st.pstFonctions[i].nNumero == nFonction) return &st.pstFonctions[i];
  }
  for (int32_t i = 0; st.pstFonctionsSupplementaires != nullptr && i < st.nNbFonctionsSupplementaires; ++i) {
    const stDESCFONCTION& s = st.pstFonctionsSupplementaires[i];
    if (s.nNumero == nFonction && s.nIndice < st.nNbFonctions) return &st.pstFonctions[s.nIndice];
  }
  return nullptr;
}

bool bAppelleFonction(const stINFOCOMPOSANTE& stDescription, IYJLibrary& clObjet, int32_t nFonction,
                      const std::vector<std::string>& arguments, std::string& sSortie, int32_t nSurcharge) {
  std::vector<stARGUMENT> valeurs(arguments.size());
  for (size_t i = 0; i < arguments.size(); ++i) {
    if (!bLitArgument(arguments[i], valeurs[i], sSortie)) return false;
  }
  const stDESCFONCTION* pf = pstFonction(stDescription, nFonction);
  if (pf == nullptr) {
    sSortie = "no function " + std::to_string(nFonction);
    return false;
  }
  const stDESCFONCTION& f = *pf;
  if (nSurcharge >= static_cast<int32_t>(f.nNbSurcharges)) {
    sSortie = "function " + std::to_string(nFonction) + " has no overload " + std::to_string(nSurcharge);
    return false;
  }
  for (int s = 0; s < f.nNbSurcharges; ++s) {
    const stSURCHARGE& surcharge = f.pstSurcharges[s];
    if (nSurcharge >= 0 && s != nSurcharge) continue;
    if ((surcharge.nNbArguments & kFormeMethode) != 0 || surcharge.pfnStub == nullptr) {
      if (nSurcharge < 0) continue;
      sSortie = "overload " + std::to_string(nSurcharge) + " of function " + std::to_string(nFonction) +
                " has no stub";
      return false;
    }
    const auto codes = Codes(surcharge);
    if (nSurcharge < 0) {
      // Chosen by the arguments' kinds.
      if (codes.size() != arguments.size() + 1) continue;
      bool bConvient = true;
      for (size_t k = 0; k < arguments.size(); ++k) bConvient = bConvient && (codes[k + 1] & 0xFF) == valeurs[k].nCode;
      if (!bConvient) continue;
    } else if (arguments.size() + 1 > codes.size() && (surcharge.nNbArguments & kArgumentsVariables) == 0) {
      sSortie = "too many arguments for overload " + std::to_string(nSurcharge);
      return false;
    }
    // Named by number, the arguments are passed as given; the declared
    // ones the call lacks read as zero (null texts and objects).
    std::vector<void*> pointeurs;
    for (auto& v : valeurs) pointeurs.push_back(v.pPointeur());
    std::vector<std::array<uint64_t, 4>> zeros(codes.size() - 1 > valeurs.size() ? codes.size() - 1 - valeurs.size() : 0);
    for (auto& z : zeros) pointeurs.push_back(z.data());
    CXError* pclErreur = clObjet.vpclGetErreur();
    pclErreur->Efface();
    const zvvm::stRESULTAT r = zvvm::stAppelleStub(surcharge.pfnStub, &clObjet, pointeurs.data());
    sSortie = sResultat(pclErreur->dwGetNumero(), r);
    return true;
  }
  sSortie = "function " + std::to_string(nFonction) + " has no overload of these arguments";
  return false;
}

std::pair<int32_t, int32_t> FonctionEtSurcharge(const std::string& s) {
  const size_t n = s.find('/');
  const auto nFonction = static_cast<int32_t>(std::strtol(s.c_str(), nullptr, 0));
  return {nFonction, n == std::string::npos ? -1 : static_cast<int32_t>(std::strtol(s.c_str() + n + 1, nullptr, 10))};
}

int32_t nTraiteLot(const stINFOCOMPOSANTE& stDescription, IYJLibrary& clObjet, std::FILE* pEntree, std::FILE* pSortie) {
  int32_t nEchecs = 0;
  std::string sLigne;
  for (int c = 0; c != EOF;) {
    sLigne.clear();
    while ((c = std::fgetc(pEntree)) != EOF && c != '\n') sLigne += static_cast<char>(c);
    const auto mots = MotsDeLigne(sLigne);
    if (mots.empty() || mots[0][0] == '#') continue;
    std::string sSortie;
    const std::vector<std::string> arguments(mots.begin() + 1, mots.end());
    const auto [nFonction, nSurcharge] = FonctionEtSurcharge(mots[0]);
    if (!bAppelleFonction(stDescription, clObjet, nFonction, arguments, sSortie, nSurcharge)) {
      ++nEchecs;
      sSortie = "!\t" + sSortie;
    }
    std::fprintf(pSortie, "%s\n", sSortie.c_str());
  }
  std::fflush(pSortie);
  return nEchecs;
}

}  // namespace zvhost
