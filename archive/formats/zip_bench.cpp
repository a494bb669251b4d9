// Benchmark of the archives: generates a tree of text-like and random
// files, archives and extracts it at level 6 with this component's zip
// archive object (and with its own format's object, and as tar and tar.gz
// against GNU tar and Python's tarfile), with the system's zip and unzip commands and with Python's
// zipfile module, checks every extraction byte for byte against the tree and
// that unzip finds no fault in our archive, and prints the wall and
// processor times, the archive sizes and our figures over theirs. Raw
// deflate of the same files (each read, compressed into memory, then
// inflated and written out) by zlib's stream and by libdeflate's
// whole-buffer calls gives the floor of what the compression itself costs.
// Processor time (user and system, of this process and of the tools it
// waits for) is the steadier figure on a busy machine.
//
// Usage: zip_bench [megabytes of corpus, default 200] [rounds, default 1]
// With several rounds the fastest time of each step is shown.
// The corpus and everything made from it live in a temporary folder (under
// $TMPDIR, else /tmp) removed at the end. Exit status 1 when an extraction
// differs or a step fails.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include <libdeflate.h>
#include <zlib.h>

#include "archive/formats/zv_tar.h"
#include "archive/formats/zv_win_zip.h"
#include "archive/formats/zv_zip.h"
#include "archive/zip/pages_code.h"

namespace fs = std::filesystem;

namespace {

constexpr uint64_t kGraine = 20261217;
constexpr const char* kRacine = "corpus";

struct stCorpus {
  std::vector<std::string> dossiers;  // relative to the work folder, parents first
  std::vector<std::string> fichiers;  // relative to the work folder
  uint64_t llOctets = 0;
};

// Text with the skew of natural language: a vocabulary of made-up words
// drawn with a heavily uneven frequency, in lines of varied length.
class CGenerateurTexte {
 public:
  explicit CGenerateurTexte(std::mt19937_64& alea) : m_alea(alea) {
    for (int i = 0; i < 4096; ++i) {
      std::string s(2 + alea() % 9, 'a');
      for (char& c : s) c = static_cast<char>('a' + alea() % 26);
      m_mots.push_back(std::move(s));
    }
    for (size_t i = 0; i < m_tirage.size(); ++i) {
      const double u = static_cast<double>(i) / static_cast<double>(m_tirage.size());
      m_tirage[i] = static_cast<uint16_t>(u * u * u * static_cast<double>(m_mots.size()));
    }
  }

  const std::string& sMot() { return m_mots[m_tirage[m_alea() & 0xFFFF]]; }

  void vRemplit(std::string& s, size_t nTaille) {
    s.clear();
    int nMotsLigne = 0;
    while (s.size() < nTaille) {
      const uint64_t r = m_alea();
      s += sMot();
      if (r % 97 == 0) s += std::to_string(r % 100000);
      if (++nMotsLigne >= static_cast<int>(4 + (r >> 8) % 12)) {
        s += (r >> 20) % 5 == 0 ? ".\n" : "\n";
        nMotsLigne = 0;
      } else {
        s += (r >> 20) % 13 == 0 ? ", " : " ";
      }
    }
    s.resize(nTaille);
  }

 private:
  std::mt19937_64& m_alea;
  std::vector<std::string> m_mots;
  std::vector<uint16_t> m_tirage = std::vector<uint16_t>(65536);
};

bool bEcritFichier(const std::string& sChemin, const std::string& sContenu) {
  FILE* f = std::fopen(sChemin.c_str(), "wb");
  if (f == nullptr) return false;
  const bool bOk = std::fwrite(sContenu.data(), 1, sContenu.size(), f) == sContenu.size();
  return std::fclose(f) == 0 && bOk;
}

// A size drawn evenly on a logarithmic scale between two bounds.
size_t nTailleLog(std::mt19937_64& alea, double dMin, double dMax) {
  const double u = std::uniform_real_distribution<double>(0, 1)(alea);
  return static_cast<size_t>(std::exp(std::log(dMin) + u * (std::log(dMax) - std::log(dMin))));
}

// Mostly small text files, some larger ones and a few incompressible ones,
// in about forty folders; the same bytes for the same size every time.
bool bGenereCorpus(const std::string& sTravail, uint64_t llCible, stCorpus& corpus) {
  std::mt19937_64 alea(kGraine);
  CGenerateurTexte texte(alea);
  corpus.dossiers.push_back(kRacine);
  for (int i = 0; i < 40; ++i) {
    const std::string& sParent = corpus.dossiers[alea() % corpus.dossiers.size()];
    corpus.dossiers.push_back(sParent + "/" + texte.sMot() + std::to_string(i));
  }
  for (const std::string& s : corpus.dossiers) {
    std::error_code ec;
    if (!fs::create_directory(sTravail + "/" + s, ec) && ec) return false;
  }
  std::string sContenu;
  for (int i = 0; corpus.llOctets < llCible; ++i) {
    const uint64_t nGenre = alea() % 100;
    bool bAleatoire = false;
    size_t nTaille = 0;
    if (nGenre < 4) {
      bAleatoire = true;
      nTaille = nTailleLog(alea, 1024, 1 << 20);
    } else if (nGenre < 88) {
      nTaille = i == 0 ? 0 : nTailleLog(alea, 16, 16384);
    } else if (nGenre < 99) {
      nTaille = nTailleLog(alea, 16384, 256 << 10);
    } else {
      nTaille = nTailleLog(alea, 256 << 10, 4 << 20);
    }
    nTaille = static_cast<size_t>(std::min<uint64_t>(nTaille, llCible - corpus.llOctets + 16));
    if (bAleatoire) {
      sContenu.resize(nTaille);
      for (char& c : sContenu) c = static_cast<char>(alea());
    } else {
      texte.vRemplit(sContenu, nTaille);
    }
    const std::string sRelatif = corpus.dossiers[alea() % corpus.dossiers.size()] + "/" + texte.sMot() +
                                 std::to_string(i) + (bAleatoire ? ".bin" : ".txt");
    if (!bEcritFichier(sTravail + "/" + sRelatif, sContenu)) return false;
    corpus.fichiers.push_back(sRelatif);
    corpus.llOctets += nTaille;
  }
  return true;
}

// Runs a program with a fixed argument list from a folder: its exit status,
// 127 when it could not be started.
int nLance(const std::string& sDossier, const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  for (const std::string& s : arguments) argv.push_back(const_cast<char*>(s.c_str()));
  argv.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    if (::chdir(sDossier.c_str()) == 0) ::execvp(argv[0], argv.data());
    ::_exit(127);
  }
  int nStatut = 0;
  while (::waitpid(pid, &nStatut, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(nStatut) ? WEXITSTATUS(nStatut) : -1;
}

bool bMemeContenu(const std::string& sA, const std::string& sB) {
  const int a = ::open(sA.c_str(), O_RDONLY | O_CLOEXEC);
  const int b = ::open(sB.c_str(), O_RDONLY | O_CLOEXEC);
  bool bEgal = a >= 0 && b >= 0;
  std::vector<char> ta(1 << 20), tb(1 << 20);
  while (bEgal) {
    const ssize_t na = ::read(a, ta.data(), ta.size());
    ssize_t nb = 0;
    // A short read of one side is made up before comparing.
    while (nb < na) {
      const ssize_t n = ::read(b, tb.data() + nb, static_cast<size_t>(na - nb));
      if (n <= 0) break;
      nb += n;
    }
    if (na < 0 || nb != na || std::memcmp(ta.data(), tb.data(), static_cast<size_t>(na)) != 0) bEgal = false;
    if (na == 0) {
      char c;
      bEgal = bEgal && ::read(b, &c, 1) == 0;
      break;
    }
  }
  if (a >= 0) ::close(a);
  if (b >= 0) ::close(b);
  return bEgal;
}

// Every corpus file present below the extraction folder with the same bytes,
// and no other file there.
bool bVerifieExtraction(const std::string& sTravail, const std::string& sExtraction, const stCorpus& corpus) {
  for (const std::string& s : corpus.fichiers) {
    if (!bMemeContenu(sTravail + "/" + s, sExtraction + "/" + s)) {
      std::fprintf(stderr, "%s: %s differs from the corpus\n", sExtraction.c_str(), s.c_str());
      return false;
    }
  }
  size_t nFichiers = 0;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(sExtraction, ec), fin; !ec && it != fin; it.increment(ec))
    if (it->is_regular_file()) ++nFichiers;
  if (ec || nFichiers != corpus.fichiers.size()) {
    std::fprintf(stderr, "%s: %zu files instead of %zu\n", sExtraction.c_str(), nFichiers, corpus.fichiers.size());
    return false;
  }
  return true;
}

struct stTemps {
  double dMur = 0, dProcesseur = 0;
};

double dProcesseur() {
  double d = 0;
  for (int nQui : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
    struct rusage r {};
    ::getrusage(nQui, &r);
    d += static_cast<double>(r.ru_utime.tv_sec + r.ru_stime.tv_sec) +
         static_cast<double>(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
  }
  return d;
}

stTemps Chronometre(const std::function<bool()>& f, bool& bOk) {
  const double dAvant = dProcesseur();
  const auto debut = std::chrono::steady_clock::now();
  bOk = f();
  return {std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count(), dProcesseur() - dAvant};
}

// Our archive objects: the zip one, or the own format's (same calls).
template <class Archive, class... Args>
bool bArchiveNous(const std::string& sTravail, const std::string& sArchive, const stCorpus& corpus, Args... args) {
  Archive zip(args...);
  const std::wstring sChemin = sDepuisUtf8(sArchive.data(), sArchive.size());
  if (zip.nCree(sChemin.c_str()) != 0 || zip.nOuvre(sChemin.c_str(), 1, 0) != 0) return false;
  // The own format has one compression of its own, without levels.
  if constexpr (std::is_same_v<Archive, CZVWinZip>) {
    if (zip.nChangeNiveauCompression(6) != 0) return false;
  }
  // One batch, as a tree is added: the directory is written once at its end.
  zip.nDebutLot();
  auto bAjoute = [&](const std::string& sRelatif) {
    const std::string sSource = sTravail + "/" + sRelatif;
    return zip.nAjouteFichierFiltre(sDepuisUtf8(sSource.data(), sSource.size()).c_str(),
                                    sDepuisUtf8(sRelatif.data(), sRelatif.size()).c_str(), 0, true, nullptr) == 0;
  };
  for (const std::string& s : corpus.dossiers)
    if (!bAjoute(s)) return false;
  for (const std::string& s : corpus.fichiers)
    if (!bAjoute(s)) return false;
  return zip.nFinLot() == 0 && zip.nDerniereErreur() == 0;
}

template <class Archive, class... Args>
bool bExtraitNous(const std::string& sArchive, const std::string& sDestination, Args... args) {
  Archive zip(args...);
  const std::wstring sChemin = sDepuisUtf8(sArchive.data(), sArchive.size());
  if (zip.nOuvre(sChemin.c_str(), 0, 0) != 0) return false;
  const std::wstring sVers = sDepuisUtf8(sDestination.data(), sDestination.size());
  return zip.nExtraitTout(sVers.c_str(), nullptr, nullptr, 0, nullptr, 0, nullptr, nullptr) == 0;
}

// Python's side, given its mode, the archive and the tree or the folder.
constexpr const char* kScriptPython = R"(import os, sys, zipfile
mode, archive, cible = sys.argv[1:4]
if mode == "archive":
    with zipfile.ZipFile(archive, "w", zipfile.ZIP_DEFLATED, compresslevel=6) as z:
        for racine, dossiers, fichiers in os.walk(cible):
            z.write(racine)
            for f in fichiers:
                z.write(os.path.join(racine, f))
else:
    with zipfile.ZipFile(archive) as z:
        z.extractall(cible)
)";

// The same with Python's tarfile, plain or gzip (mode "archive:gz").
constexpr const char* kScriptTarfile = R"(import sys, tarfile
mode, archive, cible = sys.argv[1:4]
gz = mode.endswith(":gz")
if mode.startswith("archive"):
    with tarfile.open(archive, "w:gz" if gz else "w", format=tarfile.USTAR_FORMAT) as t:
        t.add(cible)
else:
    with tarfile.open(archive, "r:gz" if gz else "r") as t:
        t.extractall(cible)
)";

bool bLitFichier(const std::string& sChemin, std::string& s) {
  FILE* f = std::fopen(sChemin.c_str(), "rb");
  if (f == nullptr) return false;
  s.clear();
  char tampon[65536];
  size_t n = 0;
  while ((n = std::fread(tampon, 1, sizeof tampon, f)) > 0) s.append(tampon, n);
  return std::fclose(f) == 0;
}

// Raw deflate of each corpus file at level 6 into memory, by one of two
// libraries; the total is written out as one file so that its size shows.
class CDeflateBrut {
 public:
  explicit CDeflateBrut(bool bLibdeflate) : m_bLibdeflate(bLibdeflate) {}
  ~CDeflateBrut() {
    if (m_bFlux) deflateEnd(&m_flux);
    libdeflate_free_compressor(m_pCompresseur);
    libdeflate_free_decompressor(m_pDecompresseur);
  }

  bool bCompresse(const std::string& sTravail, const stCorpus& corpus, const std::string& sSortie) {
    m_blocs.assign(corpus.fichiers.size(), {});
    m_tailles.assign(corpus.fichiers.size(), 0);
    std::string sDonnees;
    size_t nTotal = 0;
    for (size_t i = 0; i < corpus.fichiers.size(); ++i) {
      if (!bLitFichier(sTravail + "/" + corpus.fichiers[i], sDonnees) || !bCompresseUn(sDonnees, m_blocs[i]))
        return false;
      m_tailles[i] = sDonnees.size();
      nTotal += m_blocs[i].size();
    }
    std::string sTout;
    sTout.reserve(nTotal);
    for (const std::string& s : m_blocs) sTout += s;
    return bEcritFichier(sSortie, sTout);
  }

  bool bDecompresse(const std::string& sVers, const stCorpus& corpus) {
    std::error_code ec;
    for (const std::string& s : corpus.dossiers) fs::create_directories(sVers + "/" + s, ec);
    std::string sDonnees;
    for (size_t i = 0; i < corpus.fichiers.size(); ++i) {
      sDonnees.resize(m_tailles[i]);
      if (!bDecompresseUn(m_blocs[i], sDonnees) || !bEcritFichier(sVers + "/" + corpus.fichiers[i], sDonnees))
        return false;
    }
    return true;
  }

 private:
  bool bCompresseUn(const std::string& s, std::string& sSortie) {
    if (m_bLibdeflate) {
      if (m_pCompresseur == nullptr) m_pCompresseur = libdeflate_alloc_compressor(6);
      sSortie.resize(libdeflate_deflate_compress_bound(m_pCompresseur, s.size()));
      sSortie.resize(libdeflate_deflate_compress(m_pCompresseur, s.data(), s.size(), sSortie.data(), sSortie.size()));
      return !sSortie.empty() || s.empty();
    }
    // One stream reset between files, as a zip writer keeps it.
    if (!m_bFlux) m_bFlux = deflateInit2(&m_flux, 6, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) == Z_OK;
    if (!m_bFlux || deflateReset(&m_flux) != Z_OK) return false;
    sSortie.resize(deflateBound(&m_flux, s.size()));
    m_flux.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(s.data()));
    m_flux.avail_in = static_cast<uInt>(s.size());
    m_flux.next_out = reinterpret_cast<Bytef*>(sSortie.data());
    m_flux.avail_out = static_cast<uInt>(sSortie.size());
    if (deflate(&m_flux, Z_FINISH) != Z_STREAM_END) return false;
    sSortie.resize(m_flux.total_out);
    return true;
  }

  bool bDecompresseUn(const std::string& s, std::string& sSortie) {
    if (m_bLibdeflate) {
      if (m_pDecompresseur == nullptr) m_pDecompresseur = libdeflate_alloc_decompressor();
      return libdeflate_deflate_decompress(m_pDecompresseur, s.data(), s.size(), sSortie.data(), sSortie.size(),
                                           nullptr) == LIBDEFLATE_SUCCESS;
    }
    z_stream z{};
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK) return false;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(s.data()));
    z.avail_in = static_cast<uInt>(s.size());
    z.next_out = reinterpret_cast<Bytef*>(sSortie.data());
    z.avail_out = static_cast<uInt>(sSortie.size());
    const bool bOk = inflate(&z, Z_FINISH) == Z_STREAM_END && z.total_out == sSortie.size();
    inflateEnd(&z);
    return bOk;
  }

  bool m_bLibdeflate;
  z_stream m_flux{};
  bool m_bFlux = false;
  libdeflate_compressor* m_pCompresseur = nullptr;
  libdeflate_decompressor* m_pDecompresseur = nullptr;
  std::vector<std::string> m_blocs;
  std::vector<size_t> m_tailles;
};

struct stMesure {
  stTemps archivage{1e300, 1e300}, extraction{1e300, 1e300};
  uint64_t llTaille = 0;
  bool bOk = true;
};

struct stOutil {
  const char* pszNom;
  std::string sArchive;  // file name in the work folder
  std::function<bool()> fArchive;
  std::function<bool(const std::string&)> fExtrait;  // into the folder given
  stMesure mesure;
};

void vGardeMeilleur(stTemps& meilleur, const stTemps& t) {
  meilleur.dMur = std::min(meilleur.dMur, t.dMur);
  meilleur.dProcesseur = std::min(meilleur.dProcesseur, t.dProcesseur);
}

// One round of a tool: archives (from scratch: zip would update an archive
// left by a previous round) and extracts, checks the extraction and removes
// it; the fastest round counts.
void vMesure(stOutil& outil, const std::string& sTravail, const stCorpus& corpus) {
  stMesure& m = outil.mesure;
  const std::string sArchive = sTravail + "/" + outil.sArchive;
  const std::string sExtraction = sTravail + "/x_" + outil.sArchive.substr(0, outil.sArchive.find('.'));
  std::error_code ec;
  fs::remove(sArchive, ec);
  bool bOk = false;
  vGardeMeilleur(m.archivage, Chronometre(outil.fArchive, bOk));
  if (!bOk) {
    std::fprintf(stderr, "%s: archiving failed\n", outil.pszNom);
    m.bOk = false;
    return;
  }
  m.llTaille = fs::file_size(sArchive, ec);
  vGardeMeilleur(m.extraction, Chronometre([&] { return outil.fExtrait(sExtraction); }, bOk));
  if (!bOk) std::fprintf(stderr, "%s: extraction failed\n", outil.pszNom);
  m.bOk = m.bOk && bOk && bVerifieExtraction(sTravail, sExtraction, corpus);
  fs::remove_all(sExtraction, ec);
}

void vAfficheRapport(const char* pszNom, const stMesure& nous, const stMesure& eux) {
  if (!nous.bOk || !eux.bOk) return;
  std::printf("%-20s %9.2f %9.2f %9.2f %9.2f %9.3f\n", pszNom, nous.archivage.dMur / eux.archivage.dMur,
              nous.archivage.dProcesseur / eux.archivage.dProcesseur, nous.extraction.dMur / eux.extraction.dMur,
              nous.extraction.dProcesseur / eux.extraction.dProcesseur,
              static_cast<double>(nous.llTaille) / static_cast<double>(eux.llTaille));
}

}  // namespace

int main(int argc, char** argv) {
  const double dMega = argc > 1 ? std::strtod(argv[1], nullptr) : 200;
  const int nTours = argc > 2 ? std::atoi(argv[2]) : 1;
  if (!(dMega > 0) || nTours < 1) {
    std::fprintf(stderr, "usage: %s [megabytes of corpus, default 200] [rounds, default 1]\n", argv[0]);
    return 2;
  }
  const char* pszTmp = std::getenv("TMPDIR");
  std::string sModele = std::string(pszTmp != nullptr && *pszTmp ? pszTmp : "/tmp") + "/zip_benchXXXXXX";
  if (::mkdtemp(sModele.data()) == nullptr) {
    std::perror("mkdtemp");
    return 1;
  }
  const std::string sTravail = sModele;
  stCorpus corpus;
  if (!bGenereCorpus(sTravail, static_cast<uint64_t>(dMega * 1e6), corpus)) {
    std::fprintf(stderr, "cannot write the corpus in %s\n", sTravail.c_str());
    fs::remove_all(sTravail);
    return 1;
  }
  std::printf("corpus: %zu files in %zu folders, %.1f MB (seed %llu)\n", corpus.fichiers.size(), corpus.dossiers.size(),
              static_cast<double>(corpus.llOctets) / 1e6, static_cast<unsigned long long>(kGraine));
  std::fflush(stdout);

  const std::string sOurs = sTravail + "/ours.zip";
  std::vector<stOutil> outils;
  outils.push_back({"ours (level 6)",
                    "ours.zip",
                    [&] { return bArchiveNous<CZVWinZip>(sTravail, sOurs, corpus); },
                    [&](const std::string& sVers) { return bExtraitNous<CZVWinZip>(sOurs, sVers); },
                    {}});
  outils.push_back({"zip -6 / unzip",
                    "zip.zip",
                    [&] {
                      return nLance(sTravail, {"zip", "-6", "-r", "-q", "zip.zip", kRacine}) == 0;
                    },
                    [&](const std::string& sVers) {
                      return nLance(sTravail, {"unzip", "-q", "zip.zip", "-d", sVers}) == 0;
                    },
                    {}});
  outils.push_back({"python zipfile",
                    "python.zip",
                    [&] {
                      return nLance(sTravail, {"python3", "-c", kScriptPython, "archive", "python.zip", kRacine}) == 0;
                    },
                    [&](const std::string& sVers) {
                      return nLance(sTravail, {"python3", "-c", kScriptPython, "extract", "python.zip", sVers}) == 0;
                    },
                    {}});
  CDeflateBrut zlibBrut(false), libdeflateBrut(true);
  outils.push_back({"raw zlib deflate",
                    "zlib.raw",
                    [&] { return zlibBrut.bCompresse(sTravail, corpus, sTravail + "/zlib.raw"); },
                    [&](const std::string& sVers) { return zlibBrut.bDecompresse(sVers, corpus); },
                    {}});
  outils.push_back({"raw libdeflate",
                    "libdeflate.raw",
                    [&] { return libdeflateBrut.bCompresse(sTravail, corpus, sTravail + "/libdeflate.raw"); },
                    [&](const std::string& sVers) { return libdeflateBrut.bDecompresse(sVers, corpus); },
                    {}});
  const std::string sPropre = sTravail + "/ours.zvz";
  outils.push_back({"ours, own format",
                    "ours.zvz",
                    [&] { return bArchiveNous<CZVZip>(sTravail, sPropre, corpus); },
                    [&](const std::string& sVers) { return bExtraitNous<CZVZip>(sPropre, sVers); },
                    {}});
  // Tar, plain and gzip: ours against GNU tar and Python's tarfile.
  const std::string sTar = sTravail + "/ours.tar", sTarGz = sTravail + "/ours.tar.gz";
  outils.push_back({"ours, tar", "ours.tar", [&] { return bArchiveNous<CZVTar>(sTravail, sTar, corpus, false); },
                    [&](const std::string& sVers) { return bExtraitNous<CZVTar>(sTar, sVers, false); }, {}});
  outils.push_back({"GNU tar -cf / -xf", "gnu.tar",
                    [&] { return nLance(sTravail, {"tar", "-cf", "gnu.tar", kRacine}) == 0; },
                    [&](const std::string& sVers) {
                      fs::create_directories(sVers);
                      return nLance(sTravail, {"tar", "-xf", "gnu.tar", "-C", sVers}) == 0;
                    },
                    {}});
  outils.push_back({"python tarfile", "py.tar",
                    [&] { return nLance(sTravail, {"python3", "-c", kScriptTarfile, "archive", "py.tar", kRacine}) == 0; },
                    [&](const std::string& sVers) {
                      return nLance(sTravail, {"python3", "-c", kScriptTarfile, "extract", "py.tar", sVers}) == 0;
                    },
                    {}});
  outils.push_back({"ours, tar.gz", "ours.tar.gz",
                    [&] { return bArchiveNous<CZVTar>(sTravail, sTarGz, corpus, true); },
                    [&](const std::string& sVers) { return bExtraitNous<CZVTar>(sTarGz, sVers, true); }, {}});
  outils.push_back({"GNU tar -czf / -xzf", "gnu.tar.gz",
                    [&] { return nLance(sTravail, {"tar", "-czf", "gnu.tar.gz", kRacine}) == 0; },
                    [&](const std::string& sVers) {
                      fs::create_directories(sVers);
                      return nLance(sTravail, {"tar", "-xzf", "gnu.tar.gz", "-C", sVers}) == 0;
                    },
                    {}});
  outils.push_back({"python tarfile gz", "py.tar.gz",
                    [&] {
                      return nLance(sTravail, {"python3", "-c", kScriptTarfile, "archive:gz", "py.tar.gz", kRacine}) == 0;
                    },
                    [&](const std::string& sVers) {
                      return nLance(sTravail, {"python3", "-c", kScriptTarfile, "extract:gz", "py.tar.gz", sVers}) == 0;
                    },
                    {}});
  // Rounds alternate the tools, so that a change in the machine's load
  // weighs on all of them alike.
  for (int nTour = 0; nTour < nTours; ++nTour)
    for (stOutil& outil : outils) vMesure(outil, sTravail, corpus);
  const bool bTestUnzip = nLance(sTravail, {"unzip", "-tq", "ours.zip"}) == 0;
  std::error_code ec;
  fs::remove_all(sTravail, ec);

  std::printf("\n%-20s %9s %9s %9s %9s %9s %8s\n", nTours > 1 ? "best seconds" : "seconds", "archive", "(cpu)",
              "extract", "(cpu)", "size MB", "checked");
  for (const stOutil& o : outils) {
    const stMesure& m = o.mesure;
    std::printf("%-20s %9.2f %9.2f %9.2f %9.2f %9.1f %8s\n", o.pszNom, m.archivage.dMur, m.archivage.dProcesseur,
                m.extraction.dMur, m.extraction.dProcesseur, static_cast<double>(m.llTaille) / 1e6,
                m.bOk ? "same" : "FAILED");
  }
  std::printf("\n%-20s %9s %9s %9s %9s %9s\n", "ours / theirs", "archive", "(cpu)", "extract", "(cpu)", "size");
  vAfficheRapport("vs zip -6 / unzip", outils[0].mesure, outils[1].mesure);
  vAfficheRapport("vs python zipfile", outils[0].mesure, outils[2].mesure);
  vAfficheRapport("vs raw zlib", outils[0].mesure, outils[3].mesure);
  vAfficheRapport("vs raw libdeflate", outils[0].mesure, outils[4].mesure);
  vAfficheRapport("own fmt vs zip -6", outils[5].mesure, outils[1].mesure);
  vAfficheRapport("tar vs GNU tar", outils[6].mesure, outils[7].mesure);
  vAfficheRapport("tar vs tarfile", outils[6].mesure, outils[8].mesure);
  vAfficheRapport("tar.gz vs GNU tar", outils[9].mesure, outils[10].mesure);
  vAfficheRapport("tar.gz vs tarfile", outils[9].mesure, outils[11].mesure);
  std::printf("\nunzip -t of our archive: %s\n", bTestUnzip ? "no errors" : "FAILED");
  if (!bTestUnzip) return 1;
  for (const stOutil& o : outils)
    if (!o.mesure.bOk) return 1;
  return 0;
}
