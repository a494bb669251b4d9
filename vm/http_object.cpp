// The stand-in's HTTP object over libcurl. It is a test host: only
// loopback peers are reached (no socket is opened towards any other
// address), redirections are not followed and only http and https are
// spoken.
#include "vm/http_object.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <atomic>
#include <cstdio>
#include <memory>
#include <mutex>

#include "base/error/xerror.h"
#include "base/value/any.h"
#include "vm/communication_services.h"

namespace zvvm {
namespace {

void InitialiseCurl() {
  static std::once_flag s_once;
  std::call_once(s_once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool bAdresseBouclage(const sockaddr* pst) {
  if (pst->sa_family == AF_INET) {
    const auto* pst4 = reinterpret_cast<const sockaddr_in*>(pst);
    return (ntohl(pst4->sin_addr.s_addr) >> 24) == 127;
  }
  if (pst->sa_family == AF_INET6) {
    const in6_addr& st = reinterpret_cast<const sockaddr_in6*>(pst)->sin6_addr;
    return IN6_IS_ADDR_LOOPBACK(&st) || (IN6_IS_ADDR_V4MAPPED(&st) && st.s6_addr[12] == 127);
  }
  return false;
}

struct stRECEPTION {
  std::string* psCorps = nullptr;
  std::FILE* pFichier = nullptr;
  bool bRefusee = false;
};

// Opens the socket of a connection only towards a loopback address.
curl_socket_t nOuvreSocket(void* pUtilisateur, curlsocktype, curl_sockaddr* pst) {
  if (!bAdresseBouclage(&pst->addr)) {
    static_cast<stRECEPTION*>(pUtilisateur)->bRefusee = true;
    return CURL_SOCKET_BAD;
  }
  return ::socket(pst->family, pst->socktype, pst->protocol);
}

size_t nRecoit(char* p, size_t nTaille, size_t nNombre, void* pUtilisateur) {
  auto* st = static_cast<stRECEPTION*>(pUtilisateur);
  const size_t n = nTaille * nNombre;
  if (st->pFichier != nullptr) return std::fwrite(p, 1, n, st->pFichier);
  st->psCorps->append(p, n);
  return n;
}

int nProgression(void* pUtilisateur, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto* pi = static_cast<IInterruptionSocket*>(pUtilisateur);
  return pi != nullptr && pi->vbInterrompre() ? 1 : 0;
}

class CObjetHTTP final : public IObjetHTTP {
 public:
  CObjetHTTP() : m_clErreur(nullptr) { InitialiseCurl(); }

  int32_t vnAddRef() override { return m_nRef.fetch_add(1) + 1; }
  int32_t vnRelease() override {
    const int32_t n = m_nRef.fetch_sub(1) - 1;
    if (n == 0) delete this;
    return n;
  }
  void vSetOption(int32_t nValeur) override { m_nOption = nValeur; }
  void vSetTimeOut(int32_t nMillisecondes) override { m_nTimeOut = nMillisecondes; }
  void vSetFichierSortie(const wchar_t* pszChemin) override {
    m_sFichierSortie = pszChemin != nullptr ? pszChemin : L"";
  }
  bool vbEnvoieRequete(const STParametreRequeteHTTP& st, IInterruptionSocket* piInterruption) override;
  bool vbGetReponse(int32_t nItem, CAny& clValeur) override {
    if (!m_bReponse) return false;
    if (nItem == kItemReponseStatut) {
      clValeur.ChangeType(8);
      clValeur.Noyau().Ecrit<int32_t>(static_cast<int32_t>(m_nStatut));
      return true;
    }
    if (nItem == kItemReponseCorps) {
      clValeur.ChangeType(19);
      clValeur.Noyau().vSetChaineATaille(m_sCorps.data(), static_cast<int32_t>(m_sCorps.size()));
      return true;
    }
    return false;
  }
  const CXError& vclGetDerniereErreur() override { return m_clErreur; }

 private:
  bool bEchec(const std::wstring& sURL, const std::wstring& sTexte) {
    m_clErreur.Efface();
    m_clErreur.SetNiveau(kNiveauErreur);
    m_clErreur.AjouteMessage((L"The HTTP request to <" + sURL + L"> failed.").c_str());
    m_clErreur.AjouteDetail(sTexte.c_str());
    return false;
  }

  std::atomic<int32_t> m_nRef{1};
  int32_t m_nOption = 0;
  int32_t m_nTimeOut = -1;
  std::wstring m_sFichierSortie;
  bool m_bReponse = false;
  long m_nStatut = 0;
  std::string m_sCorps;
  CXError m_clErreur;
};

bool CObjetHTTP::vbEnvoieRequete(const STParametreRequeteHTTP& st, IInterruptionSocket* piInterruption) {
  m_bReponse = false;
  m_nStatut = 0;
  m_sCorps.clear();
  m_clErreur.Efface();
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> pCurl(curl_easy_init(), &curl_easy_cleanup);
  if (pCurl == nullptr) return bEchec(st.sURL, L"Not enough memory.");
  CURL* h = pCurl.get();
  const std::string sURL = sUtf8(st.sURL);
  stRECEPTION stReception{&m_sCorps, nullptr};
  std::unique_ptr<std::FILE, decltype(&std::fclose)> pFichier(nullptr, &std::fclose);
  if (!m_sFichierSortie.empty()) {
    pFichier.reset(std::fopen(sUtf8(m_sFichierSortie).c_str(), "wb"));
    if (pFichier == nullptr) return bEchec(st.sURL, L"The output file <" + m_sFichierSortie + L"> cannot be written.");
    stReception.pFichier = pFichier.get();
  }
  char szErreur[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(h, CURLOPT_URL, sURL.c_str());
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_OPENSOCKETFUNCTION, &nOuvreSocket);
  curl_easy_setopt(h, CURLOPT_OPENSOCKETDATA, &stReception);
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, szErreur);
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &nRecoit);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &stReception);
  curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &nProgression);
  curl_easy_setopt(h, CURLOPT_XFERINFODATA, piInterruption);
  const int32_t nTimeOut = st.nTimeOut >= 0 ? st.nTimeOut : m_nTimeOut;
  if (nTimeOut > 0) curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(nTimeOut));
  if (st.nTimeOutConnexion > 0) curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(st.nTimeOutConnexion));
  std::string sTypeContenu;
  std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> pEntetes(nullptr, &curl_slist_free_all);
  if (st.nTypeRequete == kRequeteHTTPPost) {
    curl_easy_setopt(h, CURLOPT_POST, 1L);
    curl_easy_setopt(h, CURLOPT_POSTFIELDS, st.sCorps.data());
    curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(st.sCorps.size()));
    if (!st.sTypeContenu.empty()) {
      sTypeContenu = "Content-Type: " + sUtf8(st.sTypeContenu);
      pEntetes.reset(curl_slist_append(nullptr, sTypeContenu.c_str()));
      curl_easy_setopt(h, CURLOPT_HTTPHEADER, pEntetes.get());
    }
  } else if (st.nTypeRequete != kRequeteHTTPGet) {
    return bEchec(st.sURL, L"The request kind is not supported.");
  }
  const std::string sUtilisateur = sUtf8(st.sUtilisateur);
  const std::string sMotDePasse = sUtf8(st.sMotDePasse);
  if (!sUtilisateur.empty()) {
    curl_easy_setopt(h, CURLOPT_USERNAME, sUtilisateur.c_str());
    curl_easy_setopt(h, CURLOPT_PASSWORD, sMotDePasse.c_str());
  }
  const CURLcode nCode = curl_easy_perform(h);
  if (pFichier != nullptr && std::fflush(pFichier.get()) != 0 && nCode == CURLE_OK) {
    return bEchec(st.sURL, L"The output file <" + m_sFichierSortie + L"> cannot be written.");
  }
  if (nCode != CURLE_OK) {
    const char* psz = szErreur[0] != 0 ? szErreur : curl_easy_strerror(nCode);
    if (stReception.bRefusee) psz = "Only loopback addresses are reached.";
    return bEchec(st.sURL, sDepuisUtf8(psz));
  }
  curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &m_nStatut);
  m_bReponse = true;
  return true;
}

}  // namespace

IObjetHTTP* pclCreeObjetHTTP() { return new CObjetHTTP; }

}  // namespace zvvm
