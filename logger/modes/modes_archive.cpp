#include "logger/modes/modes_archive.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "archive/zip/pages_code.h"
#include "logger/entry/ligne_commande.h"
#include "logger/modes/parcours_repertoire.h"
#include "logger/zip/zv_win_zip.h"

namespace {

constexpr char kCadreProgression = 0x04;
constexpr uint32_t kMessageFichier = 28139;
constexpr uint32_t kMessageTropLong = 28130;

struct stCOLLECTE {
  std::wstring sChemin;
  bool bSupprimable;  // in the tree itself, not reached through a link
};

void AfficheProgression(int64_t nPourMille) {
  std::printf("%c%lld%c", kCadreProgression, static_cast<long long>(nPourMille), kCadreProgression);
  std::fflush(stdout);
}

// Removes what the job moved into the archive: the files added, the links
// to directories met in the tree, then the directories that are left empty,
// deepest first, and the root. Nothing is reached through a link, and a
// file created in the tree during the job stays with its directory.
void SupprimeCollecte(const std::wstring& sRacine, const std::vector<stCOLLECTE>& fichiers,
                      const std::vector<stCOLLECTE>& repertoires) {
  for (const stCOLLECTE& st : fichiers) {
    if (st.bSupprimable) ::unlink(sVersUtf8(st.sChemin).c_str());
  }
  for (auto it = repertoires.rbegin(); it != repertoires.rend(); ++it) {
    if (!it->bSupprimable) continue;
    const std::string s = sVersUtf8(it->sChemin);
    struct stat st {};
    if (::lstat(s.c_str(), &st) != 0) continue;
    if (S_ISLNK(st.st_mode)) {
      ::unlink(s.c_str());
    } else {
      ::rmdir(s.c_str());
    }
  }
  ::rmdir(sVersUtf8(sRacine).c_str());
}

}  // namespace

bool bModeZip(const std::wstring& sArchive, const std::wstring& sSource, int64_t) {
  CZVWinZip zip;
  uint32_t nCode = zip.vnCree(sArchive.c_str());
  if (nCode == 0) nCode = zip.vnOuvre(sArchive.c_str(), 3, 0);
  if (nCode != 0) {
    AfficheErreurArchive(nCode);
    return false;
  }
  zip.vnSetModeZip64(1);
  std::vector<stCOLLECTE> fichiers;
  std::vector<stCOLLECTE> repertoires;
  std::wstring sTropLong;
  const bool bParcouru = bParcourtRepertoire(
      sSource, [](const stENTREEPARCOURS&) { return 1; },
      [&](const stENTREEPARCOURS& e, bool bRepertoire) {
        (bRepertoire ? repertoires : fichiers).push_back({e.sChemin, !e.bSousLien});
      },
      sTropLong);
  // A cut path would archive a file under another name and then delete it.
  if (!bParcouru) {
    AfficheMessage(kMessageTropLong, sTropLong.c_str());
    return false;
  }
  std::wstring sRacine = sSource;
  for (wchar_t& c : sRacine) {
    if (c == L'\\') c = L'/';
  }
  if (!sRacine.empty() && sRacine.back() != L'/') sRacine += L'/';
  const int64_t n = static_cast<int64_t>(fichiers.size());
  int64_t nAffiche = -1;
  for (int64_t i = 0; i < n; ++i) {
    const std::wstring& sChemin = fichiers[static_cast<size_t>(i)].sChemin;
    const std::wstring sNom = sChemin.substr(sRacine.size());
    nCode = zip.vnAjouteFichier(sChemin.c_str(), sNom.c_str(), 0, 1, 0);
    if (nCode != 0) {
      AfficheErreurArchive(nCode);
      AfficheMessage(kMessageFichier, sChemin.c_str());
      return false;
    }
    const int64_t nPourMille = (i + 1) * 1000 / n;
    if (nPourMille != nAffiche) {
      AfficheProgression(nPourMille);
      nAffiche = nPourMille;
    }
  }
  zip.Ferme();
  SupprimeCollecte(sRacine, fichiers, repertoires);
  return true;
}

bool bModeUnzip(const std::wstring& sArchive, const std::wstring& sDestination) {
  CZVWinZip zip;
  uint32_t nCode = zip.vnOuvre(sArchive.c_str(), 0, 0);
  if (nCode != 0) {
    AfficheErreurArchive(nCode);
    return false;
  }
  std::wstring sDossier = sDestination;
  for (wchar_t& c : sDossier) {
    if (c == L'\\') c = L'/';
  }
  for (int32_t i = 0; i < zip.nNombreEntrees(); ++i) {
    nCode = zip.nExtraitEntreeSous(i, sDossier.c_str());
    if (nCode != 0) {
      AfficheErreurArchive(nCode);
      return false;
    }
  }
  return true;
}
