// The XML component's view of the HTTP object: a thin layer over the
// stand-in's loopback-only transfer (http_object.cpp) that keeps the
// settings it is given and records every send for the tests.
#include "vm/http_service.h"

#include <atomic>
#include <mutex>

#include "base/error/xerror.h"
#include "base/value/any.h"
#include "vm/communication_services.h"
#include "vm/http_object.h"

namespace zvvm {
namespace {

std::mutex g_mutexEnvois;
std::vector<STEnvoiHTTP> g_vecEnvois;

// A location may hold spaces (the XML component reads "%20" as one); the
// request line may not.
std::wstring sLocationRequete(const wchar_t* psz) {
  std::wstring s;
  for (; *psz != 0; ++psz) {
    if (*psz == L' ') {
      s += L"%20";
    } else {
      s += *psz;
    }
  }
  return s;
}

class CServiceHTTP final : public IServiceHTTP {
 public:
  CServiceHTTP() : m_piObjet(pclCreeObjetHTTP()) {}
  ~CServiceHTTP() { m_piObjet->vnRelease(); }

  int32_t vnAddRef() override { return m_nRef.fetch_add(1) + 1; }
  int32_t vnRelease() override {
    const int32_t n = m_nRef.fetch_sub(1) - 1;
    if (n == 0) delete this;
    return n;
  }
  int32_t vnGetVersion() override { return 6; }
  void vReserve4() override {}
  void vReserve5() override {}
  void vReserve6() override {}
  void vReserve7() override {}
  bool vbEnvoie(const wchar_t* pszLocation, int32_t, const wchar_t*, int32_t, const wchar_t*,
                const wchar_t* pszUtilisateur, const wchar_t* pszMotDePasse) override {
    {
      std::lock_guard<std::mutex> verrou(g_mutexEnvois);
      g_vecEnvois.push_back({pszLocation != nullptr ? pszLocation : L"", m_vecReglages});
    }
    STParametreRequeteHTTP st;
    st.nTypeRequete = kRequeteHTTPGet;
    st.sURL = sLocationRequete(pszLocation != nullptr ? pszLocation : L"");
    if (pszUtilisateur != nullptr) st.sUtilisateur = pszUtilisateur;
    if (pszMotDePasse != nullptr) st.sMotDePasse = pszMotDePasse;
    return m_piObjet->vbEnvoieRequete(st, nullptr);
  }
  bool vbGetResultat(int32_t nIndex, CAny& clValeur) override {
    if (nIndex == kResultatHTTPStatut) return m_piObjet->vbGetReponse(kItemReponseStatut, clValeur);
    if (nIndex != kResultatHTTPCorps) return false;
    CAny clTexte;
    if (!m_piObjet->vbGetReponse(kItemReponseCorps, clTexte)) return false;
    const void* p = nullptr;
    size_t n = 0;
    clTexte.Noyau().vnGetAdresseDonnee(p);
    clTexte.Noyau().vnGetTailleDonneeSansZero(n);
    clValeur.ChangeType(28);
    clValeur.Noyau().vSetDonneeTaille(p, p != nullptr ? n : 0);
    return true;
  }
  const CXError& vclGetDerniereErreur() override { return m_piObjet->vclGetDerniereErreur(); }
  void vReserve11() override {}
  void vReserve12() override {}
  void vReserve13() override {}
  void vReserve14() override {}
  void vReserve15() override {}
  void vReserve16() override {}
  void vReglage17(int32_t nValeur) override { m_vecReglages.emplace_back(17, nValeur); }
  void vReserve18() override {}
  void vReserve19() override {}
  void vReserve20() override {}
  void vReserve21() override {}
  void vReserve22() override {}
  void vReserve23() override {}
  void vReglage24(int32_t nValeur) override { m_vecReglages.emplace_back(24, nValeur); }

 private:
  std::atomic<int32_t> m_nRef{1};
  IObjetHTTP* m_piObjet;
  std::vector<std::pair<int32_t, int32_t>> m_vecReglages;
};

}  // namespace

IServiceHTTP* pclCreeServiceHTTP() { return new CServiceHTTP; }

std::vector<STEnvoiHTTP> vecEnvoisHTTP() {
  std::lock_guard<std::mutex> verrou(g_mutexEnvois);
  return g_vecEnvois;
}

void OublieEnvoisHTTP() {
  std::lock_guard<std::mutex> verrou(g_mutexEnvois);
  g_vecEnvois.clear();
}

}  // namespace zvvm
