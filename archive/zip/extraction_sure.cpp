#include "archive/zip/extraction_sure.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "archive/zip/pages_code.h"
#include "archive/zip/win_zip.h"

namespace {

constexpr size_t kTailleBloc = 32768;

// A descriptor closed when it goes out of scope.
class CDescripteur {
 public:
  explicit CDescripteur(int n = -1) : m_n(n) {}
  ~CDescripteur() { vRemplace(-1); }
  CDescripteur(const CDescripteur&) = delete;
  CDescripteur& operator=(const CDescripteur&) = delete;
  int n() const { return m_n; }
  void vRemplace(int n) {
    if (m_n >= 0) ::close(m_n);
    m_n = n;
  }
  int nLibere() {
    const int n = m_n;
    m_n = -1;
    return n;
  }

 private:
  int m_n;
};

constexpr int kFichierSortie = O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC;
constexpr int kDossier = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// Opens a relative path below a folder in one call, no symbolic link
// followed and nothing created but the final file; -1 with errno when it
// cannot.
int nOuvreSansLien(int nDossier, const std::string& sRelatif, bool bRepertoire) {
  open_how maniere{};
  maniere.flags = static_cast<uint64_t>(bRepertoire ? kDossier : kFichierSortie);
  maniere.mode = bRepertoire ? 0 : 0666;
  maniere.resolve = RESOLVE_NO_SYMLINKS | RESOLVE_BENEATH;
  return static_cast<int>(::syscall(SYS_openat2, nDossier, sRelatif.c_str(), &maniere, sizeof maniere));
}

}  // namespace

bool bCheminConfine(const std::wstring& sNomStocke, std::string& sRelatif) {
  std::wstring s = sNomStocke;
  for (wchar_t& c : s)
    if (c == L'\\') c = L'/';
  if (s.find(L'\0') != std::wstring::npos) return false;
  if (s.size() >= 2 && s[1] == L':' && ((s[0] >= L'A' && s[0] <= L'Z') || (s[0] >= L'a' && s[0] <= L'z'))) s.erase(0, 2);
  sRelatif.clear();
  size_t i = 0;
  while (i <= s.size()) {
    size_t j = s.find(L'/', i);
    if (j == std::wstring::npos) j = s.size();
    const std::wstring sPartie = s.substr(i, j - i);
    if (sPartie == L"..") return false;
    if (!sPartie.empty() && sPartie != L".") {
      if (!sRelatif.empty()) sRelatif.push_back('/');
      sRelatif += sVersUtf8(sPartie);
    }
    i = j + 1;
  }
  return !sRelatif.empty();
}

int nOuvreSousDestination(const std::string& sDestination, const std::string& sRelatif, bool bRepertoire) {
  CDescripteur dossier(::open(sDestination.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dossier.n() < 0) return -1;
  // The common case first: every folder already there, the whole path
  // opened in one call by a kernel that refuses any link on its way. Any
  // failure (a missing folder, a link, a kernel or filter that does not
  // know the call) leaves the answer to the walk below.
  if (const int n = nOuvreSansLien(dossier.n(), sRelatif, bRepertoire); n >= 0) {
    if (!bRepertoire) return n;
    ::close(n);
    return 0;
  }
  size_t i = 0;
  for (;;) {
    const size_t j = sRelatif.find('/', i);
    const std::string sPartie = sRelatif.substr(i, j == std::string::npos ? std::string::npos : j - i);
    const bool bDernier = j == std::string::npos;
    if (!bDernier || bRepertoire) {
      // O_NOFOLLOW refuses a link in place of the folder. A folder is
      // created only when missing: most exist already.
      int n = ::openat(dossier.n(), sPartie.c_str(), kDossier);
      if (n < 0 && errno == ENOENT) {
        if (::mkdirat(dossier.n(), sPartie.c_str(), 0777) != 0 && errno != EEXIST) return -1;
        n = ::openat(dossier.n(), sPartie.c_str(), kDossier);
      }
      if (n < 0) return -1;
      dossier.vRemplace(n);
      if (bDernier) return 0;
    } else {
      return ::openat(dossier.n(), sPartie.c_str(), kFichierSortie, 0666);
    }
    i = j + 1;
  }
}

int nExtraitCourantSous(CWinZip& zip, const std::string& sDestination) {
  const stFICZIP* pEntree = zip.pEntreeCourante();
  std::string sRelatif;
  if (!pEntree || !bCheminConfine(pEntree->sNom, sRelatif)) return kExtraitEntree;
  const bool bRepertoire = !pEntree->sNom.empty() && pEntree->sNom.back() == L'/' && pEntree->llTailleOrigine == 0;
  if (bRepertoire) return nOuvreSousDestination(sDestination, sRelatif, true) == 0 ? kExtraitOk : kExtraitCreation;
  const uint64_t llTaille = pEntree->llTailleOrigine;
  if (llTaille > 0) {
    const int nCode = zip.nOuvreEntree();
    if (nCode == kZipMauvaisMotDePasse) return kExtraitMotDePasse;
    if (nCode != kZipOk) return kExtraitEntree;
  }
  CDescripteur sortie(nOuvreSousDestination(sDestination, sRelatif, false));
  if (sortie.n() < 0) {
    zip.nFermeEntree(true, false);
    return kExtraitCreation;
  }
  std::vector<unsigned char> tampon(kTailleBloc);
  uint64_t llEcrits = 0;
  while (llEcrits < llTaille) {
    size_t nProduits = 0;
    if (!zip.bLitDonnees(tampon.data(), tampon.size(), nProduits) || nProduits == 0) {
      zip.nFermeEntree(true, false);
      return kExtraitLecture;
    }
    size_t nFait = 0;
    while (nFait < nProduits) {
      const ssize_t n = ::write(sortie.n(), tampon.data() + nFait, nProduits - nFait);
      if (n < 0) {
        if (errno == EINTR) continue;
        const int nErreur = errno;
        zip.nFermeEntree(true, false);
        return nErreur == ENOSPC ? kExtraitDisquePlein : kExtraitEcriture;
      }
      nFait += static_cast<size_t>(n);
    }
    llEcrits += nProduits;
  }
  if (llTaille > 0 && zip.nFermeEntree(true, false) != kZipOk) return kExtraitLecture;
  return kExtraitOk;
}
