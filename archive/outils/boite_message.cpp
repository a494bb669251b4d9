#include "archive/outils/boite_message.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstring>
#include <cwchar>
#include <string>

#include "archive/zip/pages_code.h"

namespace {

using pfnMESSAGEBOX = int32_t (*)(void*, const wchar_t*, const wchar_t*, uint32_t);

const char* pszInvite(uint32_t nStyle) {
  switch (nStyle & 0xF) {
    case 0: return "Appuyez sur ENTREE pour continuer : \n";
    case 1: return "Entrez votre choix (o = OK, c = CANCEL) pour continuer (exemple : o + ENTREE) : \n";
    case 3: return "Entrez votre choix (y = YES, n = NO, c = CANCEL) pour continuer (exemple : y + ENTREE) : \n";
    case 4: return "Entrez votre choix (y = YES, n = NO) pour continuer (exemple : y + ENTREE) : \n";
    case 5: return "Entrez votre choix (r = RETRY, c = CANCEL) pour continuer (exemple : r + ENTREE) : \n";
    default:
      return "Entrez votre choix (r = RETRY, a = ABORT, i = IGNORE) pour continuer (exemple : r + ENTREE) : \n";
  }
}

// The object library when the process has it loaded, from the executable's
// directory or else the current one; null otherwise.
void* hBibliothequeObjets() {
  constexpr char kNom[] = "zvobj.so";
  std::string sExe(4096, '\0');
  const ssize_t n = ::readlink("/proc/self/exe", sExe.data(), sExe.size() - 1);
  if (n > 0) {
    sExe.resize(static_cast<size_t>(n));
    const std::string sChemin = sExe.substr(0, sExe.rfind('/') + 1) + kNom;
    if (void* h = ::dlopen(sChemin.c_str(), RTLD_LAZY | RTLD_NOLOAD)) return h;
  }
  std::string sCourant(4096, '\0');
  if (::getcwd(sCourant.data(), sCourant.size()) == nullptr) return nullptr;
  return ::dlopen((std::string(sCourant.c_str()) + "/" + kNom).c_str(), RTLD_LAZY | RTLD_NOLOAD);
}

}  // namespace

int32_t nMessageBoxFlux(FILE* pEntree, FILE* pSortie, const void* pTexte, const wchar_t* pszTitre, uint32_t nStyle,
                        bool bTexteLarge) {
  const std::string sTitre = sVersUtf8(pszTitre != nullptr ? pszTitre : L"");
  const std::string sTexte = bTexteLarge ? sVersUtf8(pTexte != nullptr ? static_cast<const wchar_t*>(pTexte) : L"")
                                         : std::string(pTexte != nullptr ? static_cast<const char*>(pTexte) : "");
  std::fprintf(pSortie, "%s\n%s\n%s", sTitre.c_str(), sTexte.c_str(), pszInvite(nStyle));
  std::fflush(pSortie);
  // One word, blank lines skipped; only its first character counts. Read as
  // bytes so that the input stream keeps its byte orientation.
  char szMot[256] = {};
  if (std::fscanf(pEntree, "%255s", szMot) != 1) return kReponseOK;
  switch (szMot[0]) {
    case 'a': return kReponseAbandonner;
    case 'c': return kReponseAnnuler;
    case 'i': return kReponseIgnorer;
    case 'n': return kReponseNon;
    case 'r':
      std::fprintf(pSortie,
                   "Dans Anjuta, utiliser la Stack Trace pour voir la fonction en cours et F7 pour reprendre "
                   "l'execution\n");
      return kReponseReessayer;
    case 'y': return kReponseOui;
    default: return kReponseOK;
  }
}

int32_t nMessageBoxConsole(const void* pTexte, const wchar_t* pszTitre, uint32_t nStyle, bool bTexteLarge) {
  return nMessageBoxFlux(stdin, stderr, pTexte, pszTitre, nStyle, bTexteLarge);
}

int32_t nMessageBox(void* pParent, const wchar_t* pszTexte, const wchar_t* pszTitre, uint32_t nStyle) {
  if (void* h = hBibliothequeObjets()) {
    auto pfn = reinterpret_cast<pfnMESSAGEBOX>(::dlsym(h, "MessageBox_QT_W"));
    const int32_t nReponse = pfn != nullptr ? pfn(pParent, pszTexte, pszTitre, nStyle) : -1;
    ::dlclose(h);
    if (nReponse != -1) return nReponse;
  }
  return nMessageBoxConsole(pszTexte, pszTitre, nStyle, true);
}
