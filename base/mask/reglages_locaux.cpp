#include "base/mask/reglages_locaux.h"

#include <langinfo.h>
#include <locale.h>

#include <climits>
#include <cstdlib>
#include <cwchar>
#include <mutex>

#include "base/string/text_helpers.h"

namespace {

STReglagesLocaux g_stReglages{};

struct stValeursProcessus {
  wchar_t cSeparateurDecimal = 0;
  wchar_t cSeparateurGroupe = 0;
  wchar_t szSymbole[33] = {};
};
stValeursProcessus g_stProcessus;
std::once_flag g_unLecture;

}  // namespace

STCommutateursLocaux gstCommutateursLocaux;

const wchar_t* pszReglageLocal(int32_t nIndex, const wchar_t* pszDefaut) {
  if (nIndex < 0 || nIndex >= kNbReglagesLocaux) return pszDefaut;
  const STReglagesLocaux::stReglage& st = g_stReglages.astReglages[nIndex];
  return st.bDefini ? st.szTexte : pszDefaut;
}

void DefinitReglageLocal(int32_t nIndex, const wchar_t* pszTexte) {
  if (nIndex < 0 || nIndex >= kNbReglagesLocaux) return;
  STReglagesLocaux::stReglage& st = g_stReglages.astReglages[nIndex];
  st.bDefini = pszTexte != nullptr;
  nCopieChaineW(st.szTexte, kLongueurReglageLocal + 1, pszTexte != nullptr ? pszTexte : L"", -1);
}

int32_t nReglageLocalEntier(int32_t nIndex, const wchar_t* pszDefaut) {
  return static_cast<int32_t>(std::wcstol(pszReglageLocal(nIndex, pszDefaut), nullptr, 10));
}

const wchar_t* pszReglageSymboleMonetaire() { return pszReglageLocal(kReglageSymboleMonetaire, L"\u20AC"); }

int32_t nReglageMotifMonetairePositif() { return nReglageLocalEntier(kReglageMotifMonetairePositif, L"3"); }

int32_t nReglageMotifMonetaireNegatif() {
  const wchar_t* psz = pszReglageLocal(kReglageMotifMonetaireNegatif, L"8");
  return *psz == 0 ? 8 : static_cast<int32_t>(std::wcstol(psz, nullptr, 10));
}

void InitSeparateursProcessus() {
  std::call_once(g_unLecture, [] {
    g_stProcessus.cSeparateurDecimal = *pszReglageLocal(kReglageSeparateurDecimal, L",");
    g_stProcessus.cSeparateurGroupe = *pszReglageLocal(kReglageSeparateurGroupe, L" ");
    nCopieChaineW(g_stProcessus.szSymbole, 33, pszReglageSymboleMonetaire(), 32);
  });
}

wchar_t cSeparateurDecimalProcessus() {
  InitSeparateursProcessus();
  return g_stProcessus.cSeparateurDecimal;
}

wchar_t cSeparateurGroupeProcessus() {
  InitSeparateursProcessus();
  return g_stProcessus.cSeparateurGroupe;
}

const wchar_t* pszSymboleMonetaireProcessus() {
  InitSeparateursProcessus();
  return g_stProcessus.szSymbole;
}

int32_t nDecimalesMonetairesEnvironnement() {
  // A private locale object: the process locale and other threads' are left alone.
  locale_t lc = newlocale(LC_MONETARY_MASK, "", static_cast<locale_t>(nullptr));
  if (lc == static_cast<locale_t>(nullptr)) return 2;
  const char* psz = nl_langinfo_l(FRAC_DIGITS, lc);
  const int32_t n = psz != nullptr ? static_cast<unsigned char>(*psz) : CHAR_MAX;
  freelocale(lc);
  return n >= 101 ? 2 : n;
}
