#include "vm/services.h"
#include "vm/sql_services.h"
#include "vm/decimal_rescale.h"
#include "vm/decimal_sort_form.h"
#include "vm/unicode_manager.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <map>
#include <mutex>
#include <set>
#include <string>

#include "base/component/vm_execution_element.h"
#include "base/component/vm_value_interfaces.h"
#include "base/text/utf.h"
#include "vm/communication_services.h"
#include "vm/decimal_operations.h"
#include "vm/execution_element.h"
#include "vm/json_value.h"
#include "vm/named_services.h"
#include "vm/peintre.h"
#include "vm/zvvm.h"

namespace zvvm {
namespace {

// Strings: a header of six 32-bit words before the text (prior code page,
// code page, flags, reference count, capacity, length), then the text and a
// terminator of one wide character.
constexpr size_t kTailleEntete = 6 * sizeof(int32_t);
constexpr size_t kTailleTerminateur = sizeof(wchar_t);
constexpr size_t kTailleMax = 0x7FFFFEFF;

class CMemoire final : public IServiceMemoire {
 public:
  // Allocations still to refuse, as a memory service out of memory would.
  std::atomic<int32_t> m_nEchecs{0};

  bool bEchoue() {
    int32_t n = m_nEchecs.load();
    while (n > 0 && !m_nEchecs.compare_exchange_weak(n, n - 1)) {
    }
    return n > 0;
  }
  int32_t vnAlloue(void** pplace, size_t nOctets, uint32_t) override {
    if (nOctets > kTailleMax) return 108;
    if (bEchoue()) return 100;
    auto* p = static_cast<int32_t*>(std::calloc(1, kTailleEntete + nOctets + kTailleTerminateur));
    if (p == nullptr) return 100;
    p[3] = 1;
    p[4] = static_cast<int32_t>(nOctets);
    *pplace = reinterpret_cast<char*>(p) + kTailleEntete;
    return 0;
  }
  int32_t vnRealloue(void** pplace, size_t nOctets, uint32_t nOptions) override {
    if (*pplace == nullptr) return vnAlloue(pplace, nOctets, nOptions);
    if (nOctets > kTailleMax) return 108;
    if (bEchoue()) return 100;
    void* pBloc = static_cast<char*>(*pplace) - kTailleEntete;
    auto* p = static_cast<int32_t*>(std::realloc(pBloc, kTailleEntete + nOctets + kTailleTerminateur));
    if (p == nullptr) return 100;
    p[4] = static_cast<int32_t>(nOctets);
    *pplace = reinterpret_cast<char*>(p) + kTailleEntete;
    return 0;
  }
  void vLibere(void* pTexte) override {
    if (pTexte != nullptr) std::free(static_cast<char*>(pTexte) - kTailleEntete);
  }
};

// Locale of the stand-in: French (0x40C), comparisons and mappings that fold
// case and, with flag 2, the accents of Latin-1.
constexpr uint32_t kFlagSansCasse = 1;
constexpr uint32_t kFlagSansAccent = 2;
constexpr uint32_t kFlagMinuscules = 0x100;

wchar_t cSansAccent(wchar_t c) {
  static const wchar_t* const kDe = L"ÀÁÂÃÄÅàáâãäåÇçÈÉÊËèéêëÌÍÎÏìíîïÑñÒÓÔÕÖòóôõöÙÚÛÜùúûüÝýÿ";
  static const wchar_t* const kVers = L"AAAAAAaaaaaaCcEEEEeeeeIIIIiiiiNnOOOOOoooooUUUUuuuuYyy";
  const wchar_t* p = std::wcschr(kDe, c);
  return p != nullptr && c != 0 ? kVers[p - kDe] : c;
}

wchar_t cConvertit(wchar_t c, uint32_t dwFlags) {
  if (dwFlags & kFlagSansAccent) c = cSansAccent(c);
  if (dwFlags & kFlagMinuscules) return static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
  if (dwFlags & kFlagSansCasse) return static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
  return c;
}

int32_t nLongueur(const wchar_t* psz, int32_t n) {
  return n >= 0 ? n : static_cast<int32_t>(std::wcslen(psz));
}

// 8-bit texts of the stand-in are Latin-1 (Windows-1252 from 0xA0 on); a
// byte whose mapping has no Latin-1 form stays as it is.
int32_t nConvertitOctets(uint32_t dwFlags, const char* pszSource, int32_t nSource, char* pszDestination,
                         int32_t nDestination) {
  if (nSource < 0) nSource = static_cast<int32_t>(std::strlen(pszSource));
  if (nDestination == 0) return nSource;
  const int32_t n = nSource < nDestination ? nSource : nDestination;
  for (int32_t i = 0; i < n; ++i) {
    const wchar_t c = cConvertit(static_cast<unsigned char>(pszSource[i]), dwFlags);
    pszDestination[i] = c <= 0xFF ? static_cast<char>(c) : pszSource[i];
  }
  return n;
}

class CLocale final : public IInfoLocale {
 public:
  int32_t m_nVersion = 5;
  int32_t m_nLangue = 12;

  int32_t vnGetLocaleCourante() override { return 0x40C; }
  int32_t vnGetVersion() override { return m_nVersion; }
  int32_t vnCompareChaines(int32_t, uint32_t dwFlags, const wchar_t* pszA, int32_t nA, const wchar_t* pszB,
                           int32_t nB) override {
    nA = nLongueur(pszA, nA);
    nB = nLongueur(pszB, nB);
    for (int32_t i = 0; i < nA && i < nB; ++i) {
      const wchar_t a = cConvertit(pszA[i], dwFlags);
      const wchar_t b = cConvertit(pszB[i], dwFlags);
      if (a != b) return a < b ? -1 : 1;
    }
    return nA == nB ? 0 : (nA < nB ? -1 : 1);
  }
  int32_t vnCompareChainesCourante(uint32_t dwFlags, const wchar_t* pszA, int32_t nA, const wchar_t* pszB,
                                   int32_t nB) override {
    return vnCompareChaines(vnGetLocaleCourante(), dwFlags, pszA, nA, pszB, nB);
  }
  int32_t vnConvertitChaine(int32_t, uint32_t dwFlags, const wchar_t* pszSource, int32_t nSource,
                            wchar_t* pszDestination, int32_t nDestination) override {
    nSource = nLongueur(pszSource, nSource);
    if (nDestination == 0) return nSource;
    const int32_t n = nSource < nDestination ? nSource : nDestination;
    for (int32_t i = 0; i < n; ++i) pszDestination[i] = cConvertit(pszSource[i], dwFlags);
    return n;
  }
  int32_t vnGetPageDeCodeCourante() override { return 1252; }
  int32_t vnGetSeparateurDecimal() override { return L','; }
  int32_t vnGetSeparateurMilliers() override { return L' '; }
  void vReserve9() override {}
  // The ordering form of the stand-in: case folded and accents removed.
  int32_t vnTransformeZoneA(int32_t, const char* pSource, int32_t nSource, char* pDestination,
                            int32_t nDestination) override {
    return nConvertitOctets(kFlagSansCasse | kFlagSansAccent, pSource, nSource, pDestination, nDestination);
  }
  void vReserve11() override {}
  int32_t vnConvertitChaineA(int32_t, uint32_t dwFlags, const char* pszSource, int32_t nSource,
                             char* pszDestination, int32_t nDestination) override {
    return nConvertitOctets(dwFlags, pszSource, nSource, pszDestination, nDestination);
  }
  void vReserve13() override {}
  void vReserve14() override {}
  int32_t vnGetLocaleFormat(int32_t) override { return vnGetLocaleCourante(); }
  int32_t vnConvertitChaineEx(int32_t nLocale, uint32_t dwFlags, const wchar_t* pszSource, int32_t nSource,
                              wchar_t* pszDestination, int32_t nDestination) override {
    return vnConvertitChaine(nLocale, dwFlags, pszSource, nSource, pszDestination, nDestination);
  }
  void vReserve17() override {}
  void vReserve18() override {}
  IInfoLocale* vpGetInterface() override { return this; }
  int32_t vnGetLangueCourante() override { return m_nLangue; }
  void vReserve21() override {}
  stLANGUE vstGetLangueCourante() override { return {m_nLangue, 1}; }
};

// A language type of the stand-in: no type derives from another.
class CTypeLangage final : public ITypeLangageVM {
 public:
  void vReserve1() override {}
  void vReserve2() override {}
  void vReserve3() override {}
  void vReserve4() override {}
  void vReserve5() override {}
  bool vbDeriveDe(const ITypeLangageVM*) override { return false; }
};

std::atomic<int32_t> g_nObjetsHote{0};
std::atomic<int32_t> g_nCibles{0};

// Host twin of the stand-in: answers the component object it is paired with
// (slot 4 and calls) or the creation argument (slot 3), and knows no
// interface.
class CObjetHote final : public IObjetHoteVM {
 public:
  CObjetHote(IObjetComposante* pclObjet, void* pArgument) : m_pclObjet(pclObjet), m_pArgument(pArgument) {
    ++g_nObjetsHote;
  }
  void vReserve1() override {}
  void vLibere() override {
    --g_nObjetsHote;
    delete this;
  }
  void* vpGetReponseType() override { return m_pArgument; }
  void* vpGetReponse(void*, void*, void*) override { return m_pclObjet; }
  void vReserve5() override {}
  bool vbQueryInterface(void** ppReponse, ITypeLangageVM*, void*, void*) override {
    *ppReponse = nullptr;
    return false;
  }
  void* vpAppelle(IObjetComposante* pclObjet, ITypeLangageVM*, int32_t, void*, void*) override { return pclObjet; }

 private:
  IObjetComposante* m_pclObjet;
  void* m_pArgument;
};

// Inner target of the stand-in: an attach hands out the next number through
// the target's word; a relay answers 0.
class CCible final : public ICibleVM {
 public:
  CCible() { ++g_nCibles; }
  void vReserve1() override {}
  void vLibere() override {
    --g_nCibles;
    delete this;
  }
  void vReserve3() override {}
  void vReserve4() override {}
  void vReserve5() override {}
  void vReserve6() override {}
  void vReserve7() override {}
  void vReserve8() override {}
  bool vbAttache(void*, void*, void*, uint64_t* pnMot, void*) override {
    *pnMot = ++m_nAttaches;
    return true;
  }
  void vDetache() override {}
  void vReserve11() override {}
  void vReserve12() override {}
  void vReserve13() override {}
  void vReserve14() override {}
  void vReserve15() override {}
  void vReserve16() override {}
  int64_t vnRelaie(void*, void*, void*, void*) override { return 0; }

 private:
  uint64_t m_nAttaches = 0;
};

// Decimals: the exchange form is the storage.
class CDecimal final : public IDecimalVM {
 public:
  const void* pGetDonnees() override { return m_abForme; }
  int32_t nGetTailleDonnees() override { return sizeof m_abForme; }
  void EcritForme(void* pForme) override { std::memcpy(pForme, m_abForme, sizeof m_abForme); }
  void LitForme(const void* pForme) override { std::memcpy(m_abForme, pForme, sizeof m_abForme); }
  void CopieDepuis(IDecimalVM* pAutre) override { pAutre->EcritForme(m_abForme); }
  int32_t bEstNegatif() override { return (m_abForme[15] & 0x80) != 0; }
  // The decimals hold 38 digits: the extremes are plus or minus 38 nines.
  void MetMinimum() override { MetEntier(-nPlusGrand()); }
  void MetMaximum() override { MetEntier(nPlusGrand()); }
  void ValeurAbsolue() override { Applique(stValeurAbsolueDecimal(stLitDecimal(this))); }
  void Arrondit(int32_t n) override { Applique(stArrondiDecimal(stLitDecimal(this), n)); }
  void PartieEntiere() override { Applique(stPartieEntiereDecimal(stLitDecimal(this))); }
  void PartieDecimale() override { Applique(stPartieDecimaleDecimal(stLitDecimal(this))); }
  void ArrondiSens(int32_t n, int32_t nSens) override { Applique(stArrondiSensDecimal(stLitDecimal(this), n, nSens)); }
  // The mantissa holds 38 digits whatever is asked.
  void SetPrecision(int32_t, int32_t) override {}
  void EcritFormeTriable(void* pForme) override { EcritFormeTriableDecimal(stLitDecimal(this), pForme); }
  int32_t nReechelonne(int32_t nPrecision, int32_t nEchelle) override {
    stDECIMAL st = stLitDecimal(this);
    if (!bReechelonneDecimal(st, nPrecision, nEchelle)) return 106;
    Applique(st);
    return 0;
  }

 private:
  static __int128 nPlusGrand() {
    __int128 n = 0;
    for (int i = 0; i < 38; ++i) n = n * 10 + 9;
    return n;
  }
  void Applique(const stDECIMAL& st) {
    std::memcpy(m_abForme, &st.nMantisse, sizeof st.nMantisse);
    m_abForme[sizeof st.nMantisse] = static_cast<unsigned char>(st.nEchelle);
  }
  void MetEntier(__int128 n) {
    std::memcpy(m_abForme, &n, sizeof n);
    m_abForme[sizeof n] = 0;  // scale
    m_abForme[sizeof n + 1] = 0;
  }

  unsigned char m_abForme[kTailleFormeDecimal] = {};
};
static_assert(kTailleFormeDecimal == sizeof(__int128) + 2);

// Objects of type code 160: a content of bytes, reference-counted.
class CObjetMDPS final : public IObjetMDPS {
 public:
  int32_t vnAddRef() override { return m_nRef.fetch_add(1) + 1; }
  int32_t vnRelease() override {
    const int32_t n = m_nRef.fetch_sub(1) - 1;
    if (n == 0) delete this;
    return n;
  }
  void CopieDepuis(IObjetMDPS* pAutre) override { m_sContenu = static_cast<CObjetMDPS*>(pAutre)->m_sContenu; }
  int32_t nSauveDansBuffer(void** ppBuffer) override {
    *ppBuffer = pCreeChaine(m_sContenu.data(), m_sContenu.size());
    return *ppBuffer != nullptr || m_sContenu.empty() ? 0 : 100;
  }
  int32_t nChargeDepuisBuffer(const void* pBuffer, int32_t) override {
    m_sContenu.assign(static_cast<const char*>(pBuffer), pBuffer != nullptr ? nOctetsChaine(pBuffer) : 0);
    return 0;
  }
  std::string m_sContenu;

 private:
  std::atomic<int32_t> m_nRef{1};
};

// Type registry: the types that the stand-in knows, by registration string,
// each known on first lookup; lookups are counted for the tests.
class CRegistreTypes final : public IRegistreTypesVM {
 public:
  IDecimalVM* pCreeDecimal(int32_t) override { return new CDecimal; }
  void LibereDecimal(IDecimalVM* pDecimal) override { delete static_cast<CDecimal*>(pDecimal); }
  IObjetMDPS* pCreeObjetMDPS() override { return new CObjetMDPS; }
  void vReserve1() override {}
  IObjetHoteVM* vpCreeObjetHote(IObjetComposante* pclObjet, void* a, void*, void*) override {
    return new CObjetHote(pclObjet, a);
  }
  void vReserve3() override {}
  ICibleVM* vpCreeCible(IObjetCible*, void*, void*, void*) override { return new CCible; }
  void vReserve6() override {}
  void vReserve7() override {}
  void vSignaleErreur(CXError*, int32_t, int64_t, int64_t) override {}
  ITypeLangageVM* vpChercheType(const char* pszEnregistrement, void*) override {
    if (pszEnregistrement == nullptr) return nullptr;
    std::lock_guard verrou(m_mutex);
    stTYPE& st = m_types[pszEnregistrement];
    ++st.nRecherches;
    return &st.clType;
  }
  const wchar_t* vpszGetNomTypeObjet(IZVInterface* pclObjet) override {
    std::lock_guard verrou(m_mutex);
    auto it = m_typesObjets.find(pclObjet);
    return it != m_typesObjets.end() ? it->second->sNom.c_str() : nullptr;
  }

  // The language type of an object, as the objects that the stand-in makes
  // would tell it; null forgets the object.
  void AssocieTypeObjet(const void* pclObjet, const char* pszEnregistrement) {
    std::lock_guard verrou(m_mutex);
    if (pszEnregistrement == nullptr) {
      m_typesObjets.erase(pclObjet);
      return;
    }
    auto [it, bNouveau] = m_types.try_emplace(pszEnregistrement);
    if (bNouveau) it->second.sNom = sNomType(pszEnregistrement);
    m_typesObjets[pclObjet] = &it->second;
  }

  ITypeLangageVM* pclType(const char* pszEnregistrement) {
    std::lock_guard verrou(m_mutex);
    return &m_types[pszEnregistrement].clType;
  }
  int32_t nRecherches(const char* pszEnregistrement) {
    std::lock_guard verrou(m_mutex);
    auto it = m_types.find(pszEnregistrement);
    return it != m_types.end() ? it->second.nRecherches : 0;
  }

 private:
  struct stTYPE {
    CTypeLangage clType;
    int32_t nRecherches = 0;
    std::wstring sNom;
  };
  // The name that ends a registration string "+:061:5:PNT:Trait" (UTF-8).
  static std::wstring sNomType(const std::string& sEnregistrement) {
    const std::string sNom = sEnregistrement.substr(sEnregistrement.rfind(':') + 1);
    const auto n = static_cast<int32_t>(sNom.size());
    std::wstring s(static_cast<size_t>(nTailleUTF32DepuisUTF8(sNom.c_str(), n)), L'\0');
    s.resize(static_cast<size_t>(nUTF8VersUTF32(s.data(), static_cast<int32_t>(s.size()), sNom.c_str(), n)));
    return s;
  }
  std::mutex m_mutex;
  std::map<std::string, stTYPE> m_types;
  std::map<const void*, const stTYPE*> m_typesObjets;
};

class CEvenements final : public IServiceEvenement {
 public:
  void vSignale(int32_t, const wchar_t*) override {}
};

class CDescripteurs final : public IServiceDescripteur {
 public:
  const wchar_t* vpszGetNom(const void*, int64_t, int64_t) override { return nullptr; }
};

class CRacine final : public IServiceRacine {
 public:
  void vReserve1() override {}
  void vReserve2() override {}
  void vReserve3() override {}
  void vReserve4() override {}
  void vReserve5() override {}
  void vReserve6() override {}
  // The host's own services, else what the module's component hands out
  // for the service number.
  void* vpGetServiceVM(int32_t nService, int32_t nModule, const wchar_t* pszNom, CXError*, void*) override {
    if (std::optional<void*> p = pServiceJSON(nService, nModule, pszNom)) return *p;
    if (std::optional<void*> p = pServiceHote(nService, nModule, pszNom)) return *p;
    if (nModule == 10) return pServiceCommunication(nService, pszNom);
    if (nModule == kModuleDessin) return pServicePeinture(nService, pszNom);
    if (std::optional<void*> p = pServiceUnicode(nService, nModule, pszNom)) return *p;
    if (nModule == 28 && !bServiceSqlAdmis(nService, pszNom)) return nullptr;
    CComposante* pcl = pclCharge(nModule);
    return pcl == nullptr ? nullptr : pcl->stGetExports().pfnQueryProxy(nService);
  }
  void* vpGetLibrairieModule(int32_t nModule, CXError*) override {
    CComposante* pcl = pclCharge(nModule);
    return pcl == nullptr ? nullptr : pcl->hGetLibrairie();
  }
  void vReserve9() override {}
  // Hands out what the module's component's pQueryProxy gives for the proxy
  // number; the SQL component's services are checked by name and version.
  IZVInterface* vpGetServiceComposante(int32_t nProxy, int32_t nModule, int32_t nVersion, int32_t,
                                       const wchar_t* pszService, int32_t nDemandeur, CXError*) override {
    if (nModule == 10) return pclObjetCommunication(nProxy, pszService, nDemandeur);
    if (nModule == 28 && !bServiceSqlAdmis(nProxy, pszService)) return nullptr;
    CComposante* pcl = pclCharge(nModule);
    if (pcl == nullptr) return nullptr;
    void* p = pcl->stGetExports().pfnQueryProxy(nProxy);
    if (nModule == 28) p = pVerifieVersionSql(p, nProxy, nVersion);
    return static_cast<IZVInterface*>(p);
  }

 private:
  // Loads the component of the module on first need; it then stays loaded
  // and started until the process ends.
  CComposante* pclCharge(int32_t nModule) {
    std::lock_guard verrou(m_mutex);
    auto it = m_composantes.find(nModule);
    if (it == m_composantes.end()) {
      const std::string sFichier = sFichierModule(nModule);
      if (sFichier.empty()) return nullptr;
      std::string sErreur;
      auto p = CComposante::pOuvre(sDossierComposantes() + "/" + sFichier, sErreur);
      if (p == nullptr || !p->bDemarre(sErreur)) return nullptr;
      it = m_composantes.emplace(nModule, std::move(p)).first;
    }
    return it->second.get();
  }

  std::mutex m_mutex;
  std::map<int32_t, std::unique_ptr<CComposante>> m_composantes;
};

CMemoire g_memoire;
CLocale g_locale;
CRegistreTypes g_registre;
CEvenements g_evenements;
CDescripteurs g_descripteurs;
CRacine g_racine;

std::mutex g_mutexReglages;
std::set<int32_t> g_servicesAbsents;
std::set<void*> g_librairiesEnregistrees;

int64_t nAdresse(const void* p) { return reinterpret_cast<int64_t>(p); }

}  // namespace

int64_t nService(int32_t nIndice) {
  {
    std::lock_guard verrou(g_mutexReglages);
    if (g_servicesAbsents.count(nIndice) != 0) return 0;
  }
  constexpr int32_t kModeExecutionStandard = 1;
  switch (nIndice) {
    case 1: return kModeExecutionStandard;
    case 3: return nAdresse(L"TAMREL");
    case 7: return nAdresse(static_cast<IServiceRacine*>(&g_racine));
    case 9: return nAdresse(static_cast<IRegistreTypesVM*>(&g_registre));
    case 10: return nAdresse(static_cast<IServiceEvenement*>(&g_evenements));
    case 12: return nAdresse(static_cast<IInfoLocale*>(&g_locale));
    case 13: return nAdresse(static_cast<IServiceMemoire*>(&g_memoire));
    case 15: return nAdresse(static_cast<IServiceDescripteur*>(&g_descripteurs));
    case kServiceElementExecution: return nAdresse(pclElementExecution());
    default: return 0;
  }
}

ITypeLangageVM* pclTypeConnu(const char* pszEnregistrement) { return g_registre.pclType(pszEnregistrement); }

int32_t nNbRecherchesType(const char* pszEnregistrement) { return g_registre.nRecherches(pszEnregistrement); }
int32_t nNbObjetsHote() { return g_nObjetsHote; }
int32_t nNbCibles() { return g_nCibles; }
void* pCreeChaine(const void* pOctets, size_t nOctets) {
  void* pTexte = nullptr;
  if (g_memoire.vnAlloue(&pTexte, nOctets, 0) != 0) return nullptr;
  if (nOctets > 0) std::memcpy(pTexte, pOctets, nOctets);
  const auto nLongueur = static_cast<int32_t>(nOctets);
  std::memcpy(static_cast<char*>(pTexte) - sizeof(int32_t), &nLongueur, sizeof nLongueur);
  return pTexte;
}

size_t nOctetsChaine(const void* pTexte) {
  int32_t n;
  std::memcpy(&n, static_cast<const char*>(pTexte) - sizeof(int32_t), sizeof n);
  return static_cast<size_t>(n);
}

void LibereChaine(void* pTexte) {
  if (pTexte == nullptr) return;
  auto* pnRef = reinterpret_cast<int32_t*>(static_cast<char*>(pTexte) - kTailleEntete) + 3;
  if (std::atomic_ref<int32_t>(*pnRef).fetch_sub(1) == 1) g_memoire.vLibere(pTexte);
}

IDecimalVM* pCreeDecimal(const stDECIMAL& st) {
  unsigned char abForme[kTailleFormeDecimal] = {};
  std::memcpy(abForme, &st.nMantisse, sizeof st.nMantisse);
  abForme[sizeof st.nMantisse] = static_cast<unsigned char>(st.nEchelle);
  IDecimalVM* p = g_registre.pCreeDecimal(0);
  p->LitForme(abForme);
  return p;
}

stDECIMAL stLitDecimal(IDecimalVM* pDecimal) {
  unsigned char abForme[kTailleFormeDecimal];
  pDecimal->EcritForme(abForme);
  stDECIMAL st{};
  std::memcpy(&st.nMantisse, abForme, sizeof st.nMantisse);
  st.nEchelle = abForme[sizeof st.nMantisse];
  return st;
}

void LibereDecimal(IDecimalVM* pDecimal) { g_registre.LibereDecimal(pDecimal); }

void SetVersionLocale(int32_t nVersion) { g_locale.m_nVersion = nVersion; }
void SetLangueLocale(int32_t nLangue) { g_locale.m_nLangue = nLangue; }

void SetServiceAbsent(int32_t nIndice, bool bAbsent) {
  std::lock_guard verrou(g_mutexReglages);
  if (bAbsent) {
    g_servicesAbsents.insert(nIndice);
  } else {
    g_servicesAbsents.erase(nIndice);
  }
}

int32_t nNbLibrairiesEnregistrees() {
  std::lock_guard verrou(g_mutexReglages);
  return static_cast<int32_t>(g_librairiesEnregistrees.size());
}

}  // namespace zvvm

// The virtual machine's own exports that components look up by name.
extern "C" ZVVM_API int64_t Execution(int32_t nCode, void* pArgument, void*, void*, void*) {
  if (nCode != kExecutionService) return 0;
  return zvvm::nService(static_cast<int32_t>(reinterpret_cast<intptr_t>(pArgument)));
}

// Registration of a native access driver library with the virtual machine.
extern "C" ZVVM_API int64_t InitDLLEx(void* hLibrairie, int32_t, int32_t) {
  if (hLibrairie == nullptr) return 0;
  std::lock_guard verrou(zvvm::g_mutexReglages);
  zvvm::g_librairiesEnregistrees.insert(hLibrairie);
  return 1;
}

extern "C" ZVVM_API int64_t InitDLL(void* hLibrairie) { return InitDLLEx(hLibrairie, 1, 0); }

extern "C" ZVVM_API void zvvm_RefuseAllocations(int32_t nNombre) { zvvm::g_memoire.m_nEchecs = nNombre; }

extern "C" ZVVM_API void zvvm_AssocieTypeObjet(const void* pclObjet, const char* pszEnregistrement) {
  zvvm::g_registre.AssocieTypeObjet(pclObjet, pszEnregistrement);
}

extern "C" ZVVM_API void TermDLL(void* hLibrairie) {
  std::lock_guard verrou(zvvm::g_mutexReglages);
  zvvm::g_librairiesEnregistrees.erase(hLibrairie);
}
