#include "logger/modes/parcours_repertoire.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cstring>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "archive/zip/pages_code.h"

namespace {

struct stNIVEAU {
  std::unique_ptr<DIR, int (*)(DIR*)> pRepertoire;
  std::wstring sRepertoire;
  bool bSousLien;
};

std::unique_ptr<DIR, int (*)(DIR*)> pOuvre(const std::wstring& s) {
  return {::opendir(sVersUtf8(s).c_str()), [](DIR* p) { return p != nullptr ? ::closedir(p) : 0; }};
}

}  // namespace

bool bParcourtRepertoire(const std::wstring& sRepertoireDonne, const FILTREPARCOURS& filtre,
                         const COLLECTEURPARCOURS& collecteur, std::wstring& sTropLong) {
  if (!filtre || !collecteur) throw std::bad_function_call();
  std::wstring sRacine = sRepertoireDonne;
  for (wchar_t& c : sRacine) {
    if (c == L'\\') c = L'/';
  }
  if (!sRacine.empty() && sRacine.back() != L'/') sRacine += L'/';
  if (sRacine.size() + 1 > kLongueurMaxParcours) {
    sTropLong = sRacine;
    return false;
  }
  std::set<std::pair<dev_t, ino_t>> entres;
  struct stat st {};
  if (::stat(sVersUtf8(sRacine).c_str(), &st) == 0) entres.emplace(st.st_dev, st.st_ino);
  std::vector<stNIVEAU> pile;
  pile.push_back({pOuvre(sRacine), sRacine, false});
  while (!pile.empty()) {
    stNIVEAU& niveau = pile.back();
    const dirent* pst = niveau.pRepertoire ? ::readdir(niveau.pRepertoire.get()) : nullptr;
    if (pst == nullptr) {
      pile.pop_back();
      continue;
    }
    if (std::strcmp(pst->d_name, ".") == 0 || std::strcmp(pst->d_name, "..") == 0) continue;
    const std::wstring sNom = sDepuisUtf8(pst->d_name, std::strlen(pst->d_name));
    const std::wstring sChemin = niveau.sRepertoire + sNom;
    if (sChemin.size() > kLongueurMaxParcours) {
      sTropLong = sChemin;
      return false;
    }
    const std::string sSysteme = sVersUtf8(sChemin);
    struct stat stLien {};
    if (::lstat(sSysteme.c_str(), &stLien) != 0) continue;
    const bool bLien = S_ISLNK(stLien.st_mode);
    if (::stat(sSysteme.c_str(), &st) != 0) continue;  // a dangling link
    const stENTREEPARCOURS entree{niveau.sRepertoire, sNom, sChemin, static_cast<uint32_t>(st.st_mode), bLien,
                                  niveau.bSousLien};
    if (!S_ISDIR(st.st_mode)) {
      if (filtre(entree) != 0) collecteur(entree, false);
      continue;
    }
    if (filtre(entree) == 0) continue;
    const bool bNouveau = entres.emplace(st.st_dev, st.st_ino).second;
    // A link back to a directory already entered is reported, not entered.
    collecteur(entree, true);
    if (!bNouveau) continue;
    const bool bSousLien = niveau.bSousLien || bLien;
    // The parent's search stays where it is and goes on afterwards.
    pile.push_back({pOuvre(sChemin), sChemin + L'/', bSousLien});
  }
  return true;
}
