#include "base/resource/resource_strings.h"

#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "base/component/component_library.h"
#include "base/component/component_records.h"
#include "base/component/execution.h"
#include "base/format/message_format.h"
#include "base/resource/packed_text.h"
#include "base/resource/resource_table.h"
#include "base/string/tstring.h"
#include "base/string/xystring.h"

namespace {

// The module's own string of that number in the resolved language.
bool bChercheChaineModule(const stINFOMODULE& stModule, uint32_t nNumero, stLANGUE stLangue,
                          stCHAINERESSOURCE& st) {
  if (stModule.pfnChercheChaineRessource == nullptr) return false;
  st = {nNumero, stResoutLangue(stLangue), nullptr, 0, 0, -1};
  return stModule.pfnChercheChaineRessource(&st);
}

constexpr int32_t kTamponCourt = 256;

wchar_t* pszCopie(const wchar_t* psz, int32_t n) {
  auto* p = static_cast<wchar_t*>(std::malloc((static_cast<size_t>(n) + 1) * sizeof(wchar_t)));
  if (p == nullptr) return nullptr;
  std::memcpy(p, psz, static_cast<size_t>(n) * sizeof(wchar_t));
  p[n] = 0;
  return p;
}

// The host's hook: asked with a short buffer, and again with the size it
// needs when the text is longer.
wchar_t* pszDepuisHote(uint32_t nNumero, int32_t* pnLongueur) {
  pfnCHAINEHOTE pfnHote = zvcomposante::pfnGetChaineHote();
  if (pfnHote == nullptr) return nullptr;
  wchar_t szCourt[kTamponCourt];
  int32_t n = pfnHote(nNumero, szCourt, kTamponCourt);
  if (n <= 0) return nullptr;
  if (n <= kTamponCourt) {
    *pnLongueur = n;
    return pszCopie(szCourt, n);
  }
  const int32_t nCapacite = n;
  auto* psz = static_cast<wchar_t*>(std::malloc((static_cast<size_t>(nCapacite) + 1) * sizeof(wchar_t)));
  if (psz == nullptr) return nullptr;
  n = pfnHote(nNumero, psz, nCapacite);
  if (n <= 0) {
    std::free(psz);
    return nullptr;
  }
  // An answer that grew between the two calls is cut to the buffer.
  *pnLongueur = n < nCapacite ? n : nCapacite;
  psz[*pnLongueur] = 0;
  return psz;
}

// The caller's callback: asked with a short buffer; while it fills the whole
// buffer the text may be longer, so it is asked again with 256 more.
wchar_t* pszDepuisRappel(pfnRAPPELCHAINE pfnRappel, uint32_t nNumero, int32_t* pnLongueur) {
  wchar_t szCourt[kTamponCourt];
  stDEMANDECHAINE st{sizeof(stDEMANDECHAINE), nNumero, szCourt, kTamponCourt, 0};
  pfnRappel(3, &st);
  if (st.nResultat <= 0) return nullptr;
  if (st.nResultat < kTamponCourt - 1) {
    *pnLongueur = st.nResultat;
    return pszCopie(szCourt, st.nResultat);
  }
  wchar_t* psz = nullptr;
  for (int32_t nCapacite = 2 * kTamponCourt;; nCapacite += kTamponCourt) {
    auto* p = static_cast<wchar_t*>(std::realloc(psz, static_cast<size_t>(nCapacite) * sizeof(wchar_t)));
    if (p == nullptr) {
      std::free(psz);
      return nullptr;
    }
    psz = p;
    st = {sizeof(stDEMANDECHAINE), nNumero, psz, nCapacite, 0};
    pfnRappel(3, &st);
    if (st.nResultat != nCapacite - 1) break;
  }
  // The callback writes at most the capacity, terminator included.
  const int32_t n = st.nResultat < 0 ? 0 : (st.nResultat < st.nCapacite ? st.nResultat : st.nCapacite - 1);
  psz[n] = 0;
  *pnLongueur = n;
  return psz;
}

}  // namespace

stLANGUE stResoutLangue(stLANGUE stLangue) {
  if (stLangue.nLangue != 0 || stLangue.nSousLangue != 0) return stLangue;
  if (IInfoLocale* pcl = stGetServicesVM().pclInfoLocale; pcl != nullptr) return pcl->vstGetLangueCourante();
  return {nGetLangueModule(), 1};
}

int32_t nTypeChaineRessource(const stINFOMODULE& stModule, uint32_t nNumero) {
  stCHAINERESSOURCE st;
  return bChercheChaineModule(stModule, nNumero, {0, 0}, st) ? st.nType : -1;
}

int32_t nChargeChaineRessourceTampon(const stINFOMODULE& stModule, uint32_t nNumero, wchar_t* pszTampon,
                                     int32_t nCapacite, stLANGUE stLangue) {
  if (pfnCHAINEHOTE pfnHote = zvcomposante::pfnGetChaineHote(); pfnHote != nullptr) {
    const int32_t n = pfnHote(nNumero, pszTampon, nCapacite);
    if (n > 0) return n;
  }
  stCHAINERESSOURCE st;
  if (pszTampon == nullptr || nCapacite <= 0 || !bChercheChaineModule(stModule, nNumero, stLangue, st)) return 0;
  int32_t n = nCapacite;
  switch (nDecompacteTexteRessource(pszTampon, &n, {st.pTexte, st.nLongueur, st.nEncodage})) {
    case kDecompacteComplet: return n;
    case kDecompacteTronque: return nCapacite - 1;
    default: return 0;
  }
}

wchar_t* pszChargeChaineRessource(const stINFOMODULE& stModule, uint32_t nNumero, pfnRAPPELCHAINE pfnRappel,
                                  stLANGUE stLangue, int32_t* pnLongueur) {
  int32_t nLongueur = 0;
  wchar_t* psz = pszDepuisHote(nNumero, &nLongueur);
  if (psz == nullptr && pfnRappel != nullptr) psz = pszDepuisRappel(pfnRappel, nNumero, &nLongueur);
  stCHAINERESSOURCE st;
  if (psz == nullptr && bChercheChaineModule(stModule, nNumero, stLangue, st)) {
    psz = pwszDecompacteTexteRessource({st.pTexte, st.nLongueur, st.nEncodage});
    if (psz != nullptr) nLongueur = static_cast<int32_t>(std::wcslen(psz));
  }
  if (psz != nullptr && pnLongueur != nullptr) *pnLongueur = nLongueur;
  return psz;
}

wchar_t* pszChargeChaineRessourceFormatV(const stINFOMODULE& stModule, uint32_t nNumero, stLANGUE stLangue,
                                         va_list args) {
  wchar_t* pszTexte = pszChargeChaineRessource(stModule, nNumero, nullptr, stLangue, nullptr);
  if (pszTexte == nullptr) return nullptr;
  wchar_t* pszFormate = nullptr;
  if (*pszTexte == 0) {
    pszFormate = pszTexte;  // nothing to format
  } else {
    va_list copie;
    va_copy(copie, args);
    nFormateMessageSysteme(kFormateMessageTexte | kFormateMessageAlloue, pszTexte, 0, 0, &pszFormate, 0, copie);
    va_end(copie);
    std::free(pszTexte);
  }
  return pszFormate;
}

namespace {

// Stores a malloc'd text into a destination and frees it; false for none.
bool bStocke(wchar_t* psz, CTString& sDestination) {
  if (psz == nullptr) return false;
  sDestination = psz;
  std::free(psz);
  return true;
}

bool bStocke(wchar_t* psz, CXYString<wchar_t>& sDestination) {
  if (psz == nullptr) return false;
  const bool bStocke = sDestination.nAffecte(psz) < 100;
  std::free(psz);
  return bStocke;
}

}  // namespace

bool bChargeChaineRessource(const stINFOMODULE& stModule, uint32_t nNumero, CTString& sDestination,
                            pfnRAPPELCHAINE pfnRappel, stLANGUE stLangue) {
  return bStocke(pszChargeChaineRessource(stModule, nNumero, pfnRappel, stLangue, nullptr), sDestination);
}

bool bChargeChaineRessourceDefaut(const stINFOMODULE& stModule, uint32_t nNumero, CTString& sDestination,
                                  stLANGUE stLangue) {
  return bChargeChaineRessource(stModule, nNumero, sDestination, nullptr, stLangue);
}

bool bChargeChaineRessourceXY(const stINFOMODULE& stModule, uint32_t nNumero, CXYString<wchar_t>& sDestination,
                              pfnRAPPELCHAINE pfnRappel, stLANGUE stLangue) {
  return bStocke(pszChargeChaineRessource(stModule, nNumero, pfnRappel, stLangue, nullptr), sDestination);
}

bool bChargeChaineRessourceXYDefaut(const stINFOMODULE& stModule, uint32_t nNumero,
                                    CXYString<wchar_t>& sDestination, stLANGUE stLangue) {
  return bChargeChaineRessourceXY(stModule, nNumero, sDestination, nullptr, stLangue);
}

bool bChargeChaineRessourceFormat(const stINFOMODULE& stModule, uint32_t nNumero, CTString* psDestination, ...) {
  va_list args;
  va_start(args, psDestination);
  const bool b = bChargeChaineRessourceFormatV(stModule, nNumero, *psDestination, args);
  va_end(args);
  return b;
}

bool bChargeChaineRessourceFormatV(const stINFOMODULE& stModule, uint32_t nNumero, CTString& sDestination,
                                   va_list args) {
  return bChargeChaineRessourceFormatLangueV(stModule, nNumero, {0, 0}, sDestination, args);
}

bool bChargeChaineRessourceFormatLangueV(const stINFOMODULE& stModule, uint32_t nNumero, stLANGUE stLangue,
                                         CTString& sDestination, va_list args) {
  return bStocke(pszChargeChaineRessourceFormatV(stModule, nNumero, stLangue, args), sDestination);
}

bool bChargeChaineRessourceFormatXYV(const stINFOMODULE& stModule, uint32_t nNumero,
                                     CXYString<wchar_t>& sDestination, va_list args) {
  return bChargeChaineRessourceFormatXYLangueV(stModule, nNumero, {0, 0}, sDestination, args);
}

bool bChargeChaineRessourceFormatXYLangueV(const stINFOMODULE& stModule, uint32_t nNumero, stLANGUE stLangue,
                                           CXYString<wchar_t>& sDestination, va_list args) {
  return bStocke(pszChargeChaineRessourceFormatV(stModule, nNumero, stLangue, args), sDestination);
}
