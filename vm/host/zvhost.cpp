// zvhost: loads component libraries through the stand-in virtual machine,
// runs their life cycle and shows what they describe; calls a function of a
// component through its argument stub.
//
//   zvhost                       describe every component found, then show
//                                the archive component at work
//   zvhost describe <lib>...     describe the given libraries
//   zvhost call <lib> <function>[/<overload>] [arguments...]
//                                calls one function (typed arguments, see
//                                typed_call.h; a given overload whatever
//                                their kinds) and prints its result line
//   zvhost batch <lib>           one call a line from the standard input
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/component/yj_library.h"
#include "vm/host/archive_demo.h"
#include "vm/host/typed_call.h"
#include "vm/zvvm.h"

namespace {

std::string sChemin(const std::string& s) {
  return s.find('/') == std::string::npos ? zvvm::sDossierComposantes() + "/" + s : s;
}

std::string sUtf8(const wchar_t* psz) {
  std::string s;
  for (; psz != nullptr && *psz != 0; ++psz) {
    const auto c = static_cast<uint32_t>(*psz);
    if (c < 0x80) {
      s += static_cast<char>(c);
    } else if (c < 0x800) {
      s += static_cast<char>(0xC0 | (c >> 6));
      s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      s += static_cast<char>(0xE0 | (c >> 12));
      s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      s += static_cast<char>(0xF0 | (c >> 18));
      s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      s += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return s;
}

// Type codes of a signature: result, then the declared arguments.
std::vector<uint32_t> Signature(const stSURCHARGE& st) {
  std::vector<uint32_t> codes;
  const uint64_t nArguments = st.nNbArguments & kNbArgumentsDeclares;
  for (uint64_t i = 0; st.pSignature != nullptr && i <= nArguments; ++i) {
    uint32_t n;
    std::memcpy(&n, st.pSignature + 4 * i, sizeof n);
    codes.push_back(n);
  }
  return codes;
}

// A started component with its component object; undone in reverse order.
class CSession {
 public:
  bool bOuvre(const std::string& sLibrairie) {
    std::string sErreur;
    m_pComposante = zvvm::CComposante::pOuvre(sChemin(sLibrairie), sErreur);
    if (m_pComposante == nullptr || !m_pComposante->bDemarre(sErreur)) {
      std::fprintf(stderr, "zvhost: %s\n", sErreur.c_str());
      m_pComposante.reset();
      return false;
    }
    m_pclObjet = static_cast<IYJLibrary*>(m_pComposante->stGetExports().pfnQueryProxy(60));
    return true;
  }
  ~CSession() {
    if (m_pclObjet != nullptr) m_pclObjet->vnDetruit();
    if (m_pComposante != nullptr) m_pComposante->Termine();
  }
  zvvm::CComposante& Composante() { return *m_pComposante; }
  IYJLibrary* pclObjet() { return m_pclObjet; }

 private:
  std::unique_ptr<zvvm::CComposante> m_pComposante;
  IYJLibrary* m_pclObjet = nullptr;
};

int nDecrit(const std::string& sLibrairie) {
  CSession session;
  if (!session.bOuvre(sLibrairie)) return 1;
  const auto& st = session.Composante().stGetExports();
  const stINFOCOMPOSANTE* pst = session.Composante().pstGetDescription();
  CXError* pclErreur = session.pclObjet() != nullptr ? session.pclObjet()->vpclGetErreur() : nullptr;
  std::printf("%s\n", sLibrairie.c_str());
  std::printf("  interface version  %lld\n", static_cast<long long>(st.pfnCheckVersion()));
  if (pclErreur != nullptr) std::printf("  version            %s\n", sUtf8(pclErreur->pszGetVersionModule()).c_str());
  if (pst == nullptr) {
    std::printf("  no description record\n");
    return 0;
  }
  std::printf("  module             %d (%s)\n", pst->nModule, sUtf8(pst->pszTagModule).c_str());
  std::printf("  functions          %d\n", pst->nNbFonctions);
  std::printf("  constants          %d\n", pst->nNbConstantes);
  std::printf("  types              %d\n", pst->nNbTypes);
  for (int32_t i = 0; i < pst->nNbFonctions; ++i) {
    const stDESCFONCTION& f = pst->pstFonctions[i];
    std::printf("  function %d:", f.nNumero);
    for (int s = 0; s < f.nNbSurcharges; ++s) {
      std::printf(" %s(", f.pstSurcharges[s].nNbArguments & kFormeMethode ? "method " : "");
      const auto codes = Signature(f.pstSurcharges[s]);
      for (size_t c = 1; c < codes.size(); ++c) std::printf("%s0x%X", c > 1 ? ", " : "", codes[c]);
      if (f.pstSurcharges[s].nNbArguments & kArgumentsVariables) std::printf(", ...");
      std::printf(") -> 0x%X", codes.empty() ? 0 : codes[0]);
    }
    std::printf("\n");
  }
  const stPROXY* p1 = nullptr;
  const stPROXY* p2 = nullptr;
  uint16_t n1 = 0, n2 = 0;
  st.pfnDeclareProxy(&p1, &n1, &p2, &n2);
  if (n1 + n2 > 0) std::printf("  proxy declarations %u + %u\n", n1, n2);
  return 0;
}

int nAppelle(const std::string& sLibrairie, int32_t nFonction, int32_t nSurcharge,
             const std::vector<std::string>& arguments) {
  CSession session;
  if (!session.bOuvre(sLibrairie)) return 1;
  const stINFOCOMPOSANTE* pst = session.Composante().pstGetDescription();
  std::string sResultat;
  if (pst == nullptr || session.pclObjet() == nullptr ||
      !zvhost::bAppelleFonction(*pst, *session.pclObjet(), nFonction, arguments, sResultat, nSurcharge)) {
    std::fprintf(stderr, "zvhost: %s\n", pst == nullptr ? "no description record" : sResultat.c_str());
    return 1;
  }
  CXError* pclErreur = session.pclObjet()->vpclGetErreur();
  if (pclErreur->bEstErreur()) {
    std::printf("error %u (level %d)\n", pclErreur->dwGetNumero(), pclErreur->nGetNiveau());
    return 2;
  }
  // The value alone: what follows the error number and the kind.
  const size_t nValeur = sResultat.find('\t', sResultat.find('\t') + 1);
  const bool bSansResultat = sResultat.find("\t-\t") != std::string::npos || nValeur == std::string::npos;
  std::printf("%s\n", bSansResultat ? "(no result)" : sResultat.c_str() + nValeur + 1);
  return 0;
}

// One call a line from the standard input, in one session: what a call
// leaves in the component (named matrices, last-error codes) stays for the
// next lines.
int nLot(const std::string& sLibrairie) {
  CSession session;
  if (!session.bOuvre(sLibrairie)) return 1;
  const stINFOCOMPOSANTE* pst = session.Composante().pstGetDescription();
  if (pst == nullptr || session.pclObjet() == nullptr) return 1;
  return zvhost::nTraiteLot(*pst, *session.pclObjet(), stdin, stdout) == 0 ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty() || args[0] == "describe") {
    std::vector<std::string> librairies(args.empty() ? args.end() : args.begin() + 1, args.end());
    if (librairies.empty()) {
      for (int32_t nModule : {7, 28, 26, 8, 4, 29, 61, 42, 70, 46, 5, 3, 83}) {
        const std::string s = zvvm::sFichierModule(nModule);
        if (FILE* f = std::fopen(sChemin(s).c_str(), "rb")) {
          std::fclose(f);
          librairies.push_back(s);
        }
      }
    }
    int nCode = 0;
    for (const auto& s : librairies) nCode |= nDecrit(s);
    if (args.empty()) nCode |= zvhost::nDemontreArchive();
    return nCode;
  }
  if (args[0] == "call" && args.size() >= 3) {
    const std::vector<std::string> arguments(args.begin() + 3, args.end());
    const auto [nFonction, nSurcharge] = zvhost::FonctionEtSurcharge(args[2]);
    return nAppelle(args[1], nFonction, nSurcharge, arguments);
  }
  if (args[0] == "batch" && args.size() == 2) return nLot(args[1]);
  std::fprintf(stderr, "usage: zvhost [describe <lib>...] | call <lib> <function>[/<overload>] [arguments...] | batch <lib>\n");
  return 64;
}
