#include "engine/base/io/profile.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cwchar>
#include <new>
#include <string>
#include <vector>

#include "base/text/code_page.h"
#include "base/text/utf.h"
#include "engine/base/io/utf8_path.h"

namespace {

constexpr int32_t kPage8Bits = 0;  // the default code page of 8-bit texts

// A profile file as raw lines (each with its line feed, the last one maybe
// without): lines that an operation does not touch are written back byte for
// byte.
struct stPROFIL {
  bool bUTF16 = false;
  std::vector<std::string> vLignes;
};

std::string CheminProfil(const wchar_t* pszFichier) {
  std::wstring sNom(pszFichier);
  const bool bNomSeul = sNom.find_first_of(L"/\\") == std::wstring::npos;
  for (wchar_t& c : sNom) {
    if (c == L'\\') c = L'/';
  }
  std::string sChemin = sCheminUTF8(sNom.c_str());
  if (!bNomSeul) return sChemin;
  passwd stCompte{};
  passwd* pstResultat = nullptr;
  std::vector<char> vTampon(4096);
  if (getpwuid_r(getuid(), &stCompte, vTampon.data(), vTampon.size(), &pstResultat) != 0 || pstResultat == nullptr ||
      stCompte.pw_dir == nullptr) {
    return sChemin;
  }
  return std::string(stCompte.pw_dir) + "/" + sChemin;
}

// The whole file; false with errno set when it cannot be read.
bool bLitContenu(const std::string& sChemin, std::string& sContenu) {
  const int nFichier = open(sChemin.c_str(), O_RDONLY | O_CLOEXEC);
  if (nFichier < 0) return false;
  sContenu.clear();
  char ab[65536];
  for (;;) {
    const ssize_t n = read(nFichier, ab, sizeof ab);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int nErreur = errno;
      close(nFichier);
      errno = nErreur;
      return false;
    }
    if (n == 0) break;
    sContenu.append(ab, static_cast<size_t>(n));
  }
  close(nFichier);
  return true;
}

bool bMarqueUTF16(const std::string& s) {
  return s.size() >= 2 && static_cast<unsigned char>(s[0]) == 0xFF && static_cast<unsigned char>(s[1]) == 0xFE;
}

stPROFIL Decoupe(const std::string& sContenu) {
  stPROFIL st;
  st.bUTF16 = bMarqueUTF16(sContenu);
  const size_t nUnite = st.bUTF16 ? 2 : 1;
  size_t nDebut = st.bUTF16 ? 2 : 0;
  size_t i = nDebut;
  while (i + nUnite <= sContenu.size()) {
    const bool bFinLigne = sContenu[i] == '\n' && (nUnite == 1 || sContenu[i + 1] == '\0');
    i += nUnite;
    if (bFinLigne) {
      st.vLignes.push_back(sContenu.substr(nDebut, i - nDebut));
      nDebut = i;
    }
  }
  if (nDebut < sContenu.size()) st.vLignes.push_back(sContenu.substr(nDebut));
  return st;
}

std::wstring Decode(const std::string& s, bool bUTF16) {
  std::wstring w;
  if (s.empty()) return w;
  if (bUTF16) {
    std::u16string u(s.size() / 2, u'\0');
    for (size_t i = 0; i < u.size(); ++i) {
      u[i] = static_cast<char16_t>(static_cast<unsigned char>(s[2 * i]) | static_cast<unsigned char>(s[2 * i + 1]) << 8);
    }
    w.resize(u.size());
    w.resize(static_cast<size_t>(nUTF16VersUTF32(u.data(), static_cast<int32_t>(u.size()), w.data(),
                                                 static_cast<int32_t>(w.size()))));
    return w;
  }
  w.resize(s.size());
  const int32_t n = nMultiByteToWideChar(kPage8Bits, 0, s.data(), static_cast<int32_t>(s.size()), w.data(),
                                         static_cast<int32_t>(w.size()));
  w.resize(static_cast<size_t>(n > 0 ? n : 0));
  return w;
}

std::string Encode(const std::wstring& w, bool bUTF16) {
  std::string s;
  if (w.empty()) return s;
  if (bUTF16) {
    std::u16string u(2 * w.size(), u'\0');
    u.resize(static_cast<size_t>(nUTF32VersUTF16(w.data(), static_cast<int32_t>(w.size()), u.data(),
                                                 static_cast<int32_t>(u.size()))));
    for (char16_t c : u) {
      s += static_cast<char>(c & 0xFF);
      s += static_cast<char>(c >> 8);
    }
    return s;
  }
  const int32_t n = nWideCharToMultiByte(kPage8Bits, 0, w.data(), static_cast<int32_t>(w.size()), nullptr, 0, nullptr,
                                         nullptr);
  s.resize(static_cast<size_t>(n > 0 ? n : 0));
  nWideCharToMultiByte(kPage8Bits, 0, w.data(), static_cast<int32_t>(w.size()), s.data(), n, nullptr, nullptr);
  return s;
}

// Where a line starts for the rules: after its leading spaces and tabs.
const wchar_t* pDebutUtile(const std::wstring& s) {
  const size_t n = s.find_first_not_of(L" \t");
  return n == std::wstring::npos ? s.c_str() + s.size() : s.c_str() + n;
}

bool bLigneVide(const wchar_t* p) { return *p == 0 || *p == L'\r' || *p == L'\n'; }

// A line that starts with '[' and holds a ']': a section header (and the end
// of the section before it).
bool bEntete(const wchar_t* p) { return p[0] == L'[' && std::wcschr(p, L']') != nullptr; }

bool bEnteteDe(const wchar_t* p, const wchar_t* pszSection) {
  if (!bEntete(p)) return false;
  const size_t n = std::wcslen(pszSection);
  return ::wcsncasecmp(p + 1, pszSection, n) == 0 && p[1 + n] == L']';
}

// The value of the entry of that key on the line, or null.
const wchar_t* pValeurEntree(const wchar_t* p, const wchar_t* pszCle) {
  if (*p == L':') return nullptr;
  const size_t n = std::wcslen(pszCle);
  if (n == 0 || ::wcsncasecmp(p, pszCle, n) != 0) return nullptr;
  if (p[n] != L'\t' && p[n] != L' ' && p[n] != L'=') return nullptr;
  const wchar_t* pEgal = std::wcschr(p + n, L'=');
  if (pEgal == nullptr) return nullptr;
  ++pEgal;
  while (*pEgal == L' ' || *pEgal == L'\t') ++pEgal;
  return pEgal;
}

size_t nLongueurValeur(const wchar_t* p) { return std::wcscspn(p, L"\r\n"); }

// Bounded writing into the caller's output.
class CSortie {
 public:
  CSortie(wchar_t* psz, int32_t nTaille) : m_psz(psz), m_nMax(static_cast<size_t>(nTaille) - 1) { m_psz[0] = 0; }
  // Appends what fits; false when not all of it did.
  bool bAjoute(const wchar_t* p, size_t n) {
    const size_t nPlace = m_nMax - m_n;
    const size_t nCopie = n < nPlace ? n : nPlace;
    std::wmemcpy(m_psz + m_n, p, nCopie);
    m_n += nCopie;
    m_psz[m_n] = 0;
    return nCopie == n;
  }
  bool bTiendrait(size_t n) const { return n <= m_nMax - m_n; }
  size_t nLongueur() const { return m_n; }

 private:
  wchar_t* m_psz;
  size_t m_nMax;
  size_t m_n = 0;
};

bool bFinitParSautDeLigne(const std::string& s, bool bUTF16) {
  return bUTF16 ? s.size() >= 2 && s[s.size() - 2] == '\n' && s[s.size() - 1] == '\0' : !s.empty() && s.back() == '\n';
}

// Writes the profile into a temporary file beside the target, then renames it
// over the target: the file is either the old one or the new one.
bool bEcritAtomique(const std::string& sChemin, const stPROFIL& st) {
  std::string sCible = sChemin;
  struct stat stInfo {};
  const bool bExiste = stat(sChemin.c_str(), &stInfo) == 0;
  if (bExiste) {
    char* pszReel = realpath(sChemin.c_str(), nullptr);
    if (pszReel == nullptr) return false;
    sCible = pszReel;
    std::free(pszReel);
  }
  std::string sTemporaire = sCible + ".XXXXXX";
  const int nFichier = mkstemp(sTemporaire.data());
  if (nFichier < 0) return false;
  bool bOk = true;
  std::string sTout = st.bUTF16 ? std::string("\xFF\xFE", 2) : std::string();
  for (const std::string& s : st.vLignes) sTout += s;
  for (size_t nEcrit = 0; bOk && nEcrit < sTout.size();) {
    const ssize_t n = write(nFichier, sTout.data() + nEcrit, sTout.size() - nEcrit);
    if (n < 0 && errno == EINTR) continue;
    bOk = n > 0;
    if (bOk) nEcrit += static_cast<size_t>(n);
  }
  if (bOk) {
    mode_t nMode = stInfo.st_mode & 07777;
    if (!bExiste) {
      const mode_t nMasque = umask(0);
      umask(nMasque);
      nMode = 0666 & ~nMasque;
    }
    bOk = fchmod(nFichier, nMode) == 0 && fsync(nFichier) == 0;
  }
  bOk = close(nFichier) == 0 && bOk;
  if (bOk) bOk = rename(sTemporaire.c_str(), sCible.c_str()) == 0;
  if (!bOk) unlink(sTemporaire.c_str());
  return bOk;
}

// Texts that would not read back as written: a line break would split the
// line, a ']' would end a section name early, an '=' would end a key early.
bool bTexteEcrivable(const wchar_t* psz, const wchar_t* pszInterdits) {
  return psz == nullptr || std::wcspbrk(psz, pszInterdits) == nullptr;
}

}  // namespace

int32_t nLitProfil(const wchar_t* pszSection, const wchar_t* pszCle, const wchar_t* pszDefaut, wchar_t* pszSortie,
                   int32_t nTaille, const wchar_t* pszFichier) {
  if (pszSortie == nullptr || nTaille <= 0) return 0;
  CSortie sortie(pszSortie, nTaille);
  bool bTrouve = false;
  try {
    std::string sContenu;
    if (pszFichier != nullptr && bLitContenu(CheminProfil(pszFichier), sContenu)) {
      const stPROFIL st = Decoupe(sContenu);
      bool bDansSection = false;
      for (const std::string& sBrute : st.vLignes) {
        const std::wstring sLigne = Decode(sBrute, st.bUTF16);
        const wchar_t* p = pDebutUtile(sLigne);
        if (pszSection == nullptr) {
          if (!bEntete(p)) continue;
          const wchar_t* pFin = std::wcschr(p, L']');
          if (!sortie.bAjoute(p + 1, static_cast<size_t>(pFin - p - 1)) || !sortie.bAjoute(L"\r\n", 2)) break;
          continue;
        }
        if (!bDansSection) {
          bDansSection = bEnteteDe(p, pszSection);
          continue;
        }
        if (bEntete(p)) break;
        if (pszCle != nullptr) {
          const wchar_t* pValeur = pValeurEntree(p, pszCle);
          if (pValeur == nullptr) continue;
          sortie.bAjoute(pValeur, nLongueurValeur(pValeur));
          bTrouve = true;
          break;
        }
        const wchar_t* pEgal = *p == L':' ? nullptr : std::wcschr(p, L'=');
        if (pEgal == nullptr) continue;
        const wchar_t* pFinCle = pEgal;
        while (pFinCle > p && (pFinCle[-1] == L' ' || pFinCle[-1] == L'\t')) --pFinCle;
        const auto nCle = static_cast<size_t>(pFinCle - p);
        if (!sortie.bTiendrait(nCle + 2)) break;
        sortie.bAjoute(p, nCle);
        sortie.bAjoute(L"\r\n", 2);
      }
    }
  } catch (const std::bad_alloc&) {
    // Short of memory: answer what was read so far.
  }
  if (sortie.nLongueur() == 0 && !bTrouve && pszDefaut != nullptr) sortie.bAjoute(pszDefaut, std::wcslen(pszDefaut));
  return static_cast<int32_t>(sortie.nLongueur());
}

bool bEcritProfil(const wchar_t* pszSection, const wchar_t* pszCle, const wchar_t* pszValeur,
                  const wchar_t* pszFichier) {
  if (pszSection == nullptr || pszFichier == nullptr) return false;
  if (!bTexteEcrivable(pszSection, L"\r\n]") || !bTexteEcrivable(pszCle, L"\r\n=") ||
      !bTexteEcrivable(pszValeur, L"\r\n")) {
    return false;
  }
  try {
    const std::string sChemin = CheminProfil(pszFichier);
    std::string sContenu;
    if (!bLitContenu(sChemin, sContenu) && errno != ENOENT) return false;
    stPROFIL st = Decoupe(sContenu);
    const bool bUTF16 = st.bUTF16;
    std::vector<std::string>& v = st.vLignes;
    const size_t n = v.size();

    auto Entree = [&] { return Encode(std::wstring(pszCle) + L" = " + pszValeur + L"\n", bUTF16); };
    // Appending after a last line without its line feed must not glue lines.
    auto TermineDerniereLigne = [&] {
      if (!v.empty() && !bFinitParSautDeLigne(v.back(), bUTF16)) v.back() += Encode(L"\n", bUTF16);
    };

    size_t nEntete = n;
    for (size_t i = 0; i < n && nEntete == n; ++i) {
      if (bEnteteDe(pDebutUtile(Decode(v[i], bUTF16)), pszSection)) nEntete = i;
    }
    if (nEntete == n) {
      if (pszCle == nullptr) return true;
      TermineDerniereLigne();
      v.push_back(Encode(L"[" + std::wstring(pszSection) + L"]\n", bUTF16));
      if (pszValeur != nullptr) v.push_back(Entree());
      return bEcritAtomique(sChemin, st);
    }

    // The section runs to the next header; its first blank line is where a
    // new key goes, but a key is searched for in the whole section.
    size_t nFin = n;
    size_t nCorrespondance = n;
    size_t nInsertion = n;
    for (size_t i = nEntete + 1; i < n; ++i) {
      const std::wstring sLigne = Decode(v[i], bUTF16);
      const wchar_t* p = pDebutUtile(sLigne);
      if (bEntete(p)) {
        nFin = i;
        break;
      }
      if (pszCle != nullptr && nCorrespondance == n && pValeurEntree(p, pszCle) != nullptr) nCorrespondance = i;
      if (nInsertion == n && bLigneVide(p)) nInsertion = i;
    }
    if (pszCle == nullptr) {
      v.erase(v.begin() + static_cast<std::ptrdiff_t>(nEntete), v.begin() + static_cast<std::ptrdiff_t>(nFin));
    } else if (nCorrespondance != n) {
      if (pszValeur != nullptr) {
        v[nCorrespondance] = Entree();
      } else {
        v.erase(v.begin() + static_cast<std::ptrdiff_t>(nCorrespondance));
      }
    } else {
      if (pszValeur == nullptr) return true;  // nothing to delete
      if (nInsertion > nFin) nInsertion = nFin;
      if (nInsertion == n) TermineDerniereLigne();
      v.insert(v.begin() + static_cast<std::ptrdiff_t>(nInsertion), Entree());
    }
    return bEcritAtomique(sChemin, st);
  } catch (const std::bad_alloc&) {
    return false;
  }
}
