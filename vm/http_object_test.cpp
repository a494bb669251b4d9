// The stand-in's HTTP object as callers get it, through the service root
// (module 10, object 105), against a small loopback server of the test.
#include "vm/http_object.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

#include "base/error/xerror.h"
#include "base/value/any.h"
#include "vm/openssl_interface.h"

extern "C" int64_t Execution(int32_t nCode, void* pArgument, void*, void*, void*);

namespace {

IServiceRacine* piRacine() {
  return reinterpret_cast<IServiceRacine*>(Execution(kExecutionService, reinterpret_cast<void*>(intptr_t{7}), nullptr,
                                                     nullptr, nullptr));
}

// Answers each connection with the given bytes, or never when empty.
class CServeurEssai {
 public:
  explicit CServeurEssai(std::string sReponse) : m_sReponse(std::move(sReponse)) {
    m_nSocket = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in st{};
    st.sin_family = AF_INET;
    st.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(m_nSocket, reinterpret_cast<sockaddr*>(&st), sizeof st);
    socklen_t n = sizeof st;
    getsockname(m_nSocket, reinterpret_cast<sockaddr*>(&st), &n);
    m_nPort = ntohs(st.sin_port);
    listen(m_nSocket, 4);
    m_thread = std::thread([this] {
      for (;;) {
        const int n = accept(m_nSocket, nullptr, nullptr);
        if (n < 0 || m_bFin) break;
        char ab[4096];
        std::string sRequete;
        while (sRequete.find("\r\n\r\n") == std::string::npos) {
          const ssize_t nLu = read(n, ab, sizeof ab);
          if (nLu <= 0) break;
          sRequete.append(ab, static_cast<size_t>(nLu));
        }
        m_sRequete = sRequete;
        if (m_sReponse.empty()) {
          while (!m_bFin) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        } else {
          write(n, m_sReponse.data(), m_sReponse.size());
        }
        close(n);
      }
    });
  }
  ~CServeurEssai() {
    m_bFin = true;
    shutdown(m_nSocket, SHUT_RDWR);
    close(m_nSocket);
    m_thread.join();
  }
  std::wstring sURL(const char* pszChemin) const {
    const std::string s = "http://127.0.0.1:" + std::to_string(m_nPort) + pszChemin;
    return std::wstring(s.begin(), s.end());
  }
  std::string m_sRequete;

 private:
  std::string m_sReponse;
  int m_nSocket = -1;
  int m_nPort = 0;
  std::atomic<bool> m_bFin{false};
  std::thread m_thread;
};

std::string sReponse(int nStatut, const std::string& sCorps) {
  return "HTTP/1.1 " + std::to_string(nStatut) + " X\r\nContent-Length: " + std::to_string(sCorps.size()) +
         "\r\nConnection: close\r\n\r\n" + sCorps;
}

class ObjetHTTP : public ::testing::Test {
 protected:
  void SetUp() override {
    m_pi = static_cast<IObjetHTTP*>(piRacine()->vpGetServiceComposante(105, 10, 10, 1, L"HTTP", 603, nullptr));
    ASSERT_NE(m_pi, nullptr);
  }
  void TearDown() override { EXPECT_EQ(m_pi->vnRelease(), 0); }
  bool bGet(const std::wstring& sURL) {
    STParametreRequeteHTTP st;
    st.sURL = sURL;
    return m_pi->vbEnvoieRequete(st, nullptr);
  }
  int32_t nStatut() {
    CAny cl;
    int32_t n = -1;
    EXPECT_TRUE(m_pi->vbGetReponse(kItemReponseStatut, cl));
    cl.nGetEntierDirect(n);
    return n;
  }
  std::string sCorps() {
    CAny cl;
    EXPECT_TRUE(m_pi->vbGetReponse(kItemReponseCorps, cl));
    const char* psz = nullptr;
    int32_t n = 0;
    cl.Noyau().vnGetChaineA(psz);
    cl.Noyau().vnGetLongueur(n);
    return std::string(psz, static_cast<size_t>(n));
  }
  IObjetHTTP* m_pi = nullptr;
};

}  // namespace

TEST_F(ObjetHTTP, GetStatusAndBody) {
  const std::string sBinaire("a\0b\xff", 4);
  CServeurEssai serveur(sReponse(200, sBinaire));
  ASSERT_TRUE(bGet(serveur.sURL("/x/info.json")));
  EXPECT_EQ(nStatut(), 200);
  EXPECT_EQ(sCorps(), sBinaire);
  EXPECT_EQ(serveur.m_sRequete.rfind("GET /x/info.json HTTP/1.1\r\n", 0), 0u);
  EXPECT_EQ(m_pi->vclGetDerniereErreur().nGetNiveau(), 1);
  CServeurEssai absent(sReponse(404, "no"));
  ASSERT_TRUE(bGet(absent.sURL("/y")));
  EXPECT_EQ(nStatut(), 404);
  CAny cl;
  EXPECT_FALSE(m_pi->vbGetReponse(7, cl));
}

TEST_F(ObjetHTTP, BodyIntoAFile) {
  CServeurEssai serveur(sReponse(200, "package bytes"));
  char sz[] = "/tmp/zvhttpXXXXXX";
  const int n = mkstemp(sz);
  close(n);
  const std::string s(sz);
  m_pi->vSetFichierSortie(std::wstring(s.begin(), s.end()).c_str());
  ASSERT_TRUE(bGet(serveur.sURL("/p.zip")));
  std::ifstream f(sz);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>()), "package bytes");
  m_pi->vSetFichierSortie(nullptr);
  ASSERT_TRUE(bGet(serveur.sURL("/p.zip")));
  EXPECT_EQ(sCorps(), "package bytes");
  std::remove(sz);
  // A file that cannot be written fails the request.
  m_pi->vSetFichierSortie(L"/nonexistent/folder/p.zip");
  EXPECT_FALSE(bGet(serveur.sURL("/p.zip")));
  EXPECT_EQ(m_pi->vclGetDerniereErreur().nGetNiveau(), 3);
}

TEST_F(ObjetHTTP, TimeOutInterruptionAndRefusedAddresses) {
  CServeurEssai muet("");
  m_pi->vSetTimeOut(300);
  const auto debut = std::chrono::steady_clock::now();
  EXPECT_FALSE(bGet(muet.sURL("/")));
  EXPECT_LT(std::chrono::steady_clock::now() - debut, std::chrono::seconds(5));
  EXPECT_EQ(m_pi->vclGetDerniereErreur().nGetNiveau(), 3);
  EXPECT_FALSE(m_pi->vbGetReponse(kItemReponseStatut, *std::make_unique<CAny>()));
  m_pi->vSetTimeOut(-1);

  class CStop final : public IInterruptionSocket {
   public:
    int32_t vnGetVersion() override { return 1; }
    bool vbInterrompre() override { return true; }
  } stop;
  STParametreRequeteHTTP st;
  st.sURL = muet.sURL("/");
  EXPECT_FALSE(m_pi->vbEnvoieRequete(st, &stop));

  for (const wchar_t* psz : {L"http://192.0.2.1/", L"http://10.1.2.3:8080/x", L"ftp://127.0.0.1/x"}) {
    EXPECT_FALSE(bGet(psz)) << psz;
    EXPECT_EQ(m_pi->vclGetDerniereErreur().nGetNiveau(), 3);
  }
  EXPECT_FALSE(bGet(L"http://192.0.2.1/"));
  EXPECT_NE(std::wstring(m_pi->vclGetDerniereErreur().pszGetDetail()).find(L"Only loopback addresses are reached."),
            std::wstring::npos);
}

TEST(InterfaceOpenSSL, ServedByNameOnly) {
  auto* pi = static_cast<IInterfaceOpenSSL*>(piRacine()->vpGetServiceVM(1010, 10, L"InterfaceOpenSSL", nullptr, nullptr));
  ASSERT_NE(pi, nullptr);
  EXPECT_EQ(pi->vnGetVersion(), 1);
  EXPECT_EQ(pi->OPENSSL_init_crypto(8, nullptr), 1);
  EXPECT_EQ(piRacine()->vpGetServiceVM(1010, 10, L"Other", nullptr, nullptr), nullptr);
  EXPECT_EQ(piRacine()->vpGetServiceComposante(105, 10, 10, 1, L"HTTPS", 603, nullptr), nullptr);
}
