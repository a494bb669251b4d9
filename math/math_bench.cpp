// math_bench: the mathematics component's matrices, statistics and numeric
// functions against numpy on the same data in the same run. Prints the time
// of each side, their ratio (numpy time / ours: above 1 means faster here)
// and whether the results agree.
//
//   math_bench [rows for the column statistics, 1000000 by default]
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "math/matrix/matrice_creuse.h"
#include "math/matrix/registre_matrices.h"
#include "math/numeric/fonctions_reelles.h"
#include "math/stats/statistiques.h"

namespace {

double rSecondes(const std::chrono::steady_clock::time_point& t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

template <class F>
double rMesure(F f) {
  const auto t0 = std::chrono::steady_clock::now();
  f();
  return rSecondes(t0);
}

void Ecrit(const std::string& sChemin, const std::vector<double>& v) {
  FILE* f = std::fopen(sChemin.c_str(), "wb");
  std::fwrite(v.data(), sizeof(double), v.size(), f);
  std::fclose(f);
}

// The numpy side: times and values by name.
const char* const kScript = R"(
import sys, time, numpy as np
d, rows = sys.argv[1], int(sys.argv[2])
def t(name, f, reps=1):
    f()
    t0 = time.perf_counter()
    for _ in range(reps): v = f()
    print(name, (time.perf_counter() - t0) / reps, float(v))
col = np.fromfile(d + '/col.bin').reshape(rows, 2)
c = col[:, 0]
t('sum', lambda: c.sum(), 5)
t('mean', lambda: c.mean(), 5)
t('variance', lambda: c.var(ddof=1), 5)
t('stdev', lambda: c.std(ddof=1), 5)
m = np.zeros((1000, 1000))
vals = np.fromfile(d + '/vals.bin')
def writes():
    for k in range(len(vals)):
        m[k // 1000, k % 1000] = vals[k]
    return m[999, 999]
t('writes', writes)
def reads():
    s = 0.0
    for k in range(len(vals)):
        s += m[k // 1000, k % 1000]
    return s
t('reads', reads)
for n in (50, 100, 200):
    a = np.fromfile(d + f'/a{n}.bin').reshape(n, n)
    t(f'det{n}', lambda: np.linalg.det(a), 5)
    t(f'inverse{n}', lambda: np.linalg.inv(a)[0, 0], 5)
    t(f'product{n}', lambda: (a @ a)[n - 1, n - 1], 5)
x = np.fromfile(d + '/x.bin')
t('round', lambda: np.round(x, 2).sum())
t('cos', lambda: np.cos(x * np.pi / 180).sum())
)";

struct stMESURE {
  double rTemps = 0;
  double rValeur = 0;
};

}  // namespace

int main(int argc, char** argv) {
  const uint32_t nLignes = argc > 1 ? static_cast<uint32_t>(std::strtoul(argv[1], nullptr, 10)) : 1000000;
  char szDossier[] = "/tmp/math_bench_XXXXXX";
  if (mkdtemp(szDossier) == nullptr) return 1;
  const std::string sDossier = szDossier;
  std::mt19937_64 gen(7);
  std::uniform_real_distribution<double> d(-1000, 1000);

  std::map<std::string, stMESURE> nous;
  CRegistreMatrices registre;
  stERREURMATH e;
  // Column statistics over nLignes rows of two columns.
  std::vector<double> colonnes(static_cast<size_t>(nLignes) * 2);
  for (auto& v : colonnes) v = d(gen) + 1e6;
  Ecrit(sDossier + "/col.bin", colonnes);
  registre.bCree(L"C", e);
  CMatriceCreuse* pc = registre.pclTrouveMatrice(L"C");
  for (uint32_t i = 0; i < nLignes; ++i) {
    pc->SetElement(i, 0, colonnes[2 * i]);
    pc->SetElement(i, 1, colonnes[2 * i + 1]);
  }
  CStatistiques stats(registre);
  int32_t nCode = 0;
  auto Stat = [&](const char* psz, auto f) {
    f();
    stMESURE m;
    m.rTemps = rMesure([&] {
                 for (int k = 0; k < 5; ++k) m.rValeur = f();
               }) / 5;
    nous[psz] = m;
  };
  Stat("sum", [&] { return stats.rSomme(L"C", 1, 1, nCode); });
  Stat("mean", [&] { return stats.rMoyenne(L"C", 0, 1, 1, nCode); });
  Stat("variance", [&] { return stats.rVariance(L"C", 1, 1, true, nCode); });
  Stat("stdev", [&] { return stats.rEcartType(L"C", 1, 1, true, nCode); });

  // A million element writes and reads.
  std::vector<double> valeurs(1000000);
  for (auto& v : valeurs) v = d(gen);
  Ecrit(sDossier + "/vals.bin", valeurs);
  // Both sides write once before the timed writes (numpy's first call
  // warms its array up the same way).
  CMatriceCreuse m(L"M");
  for (uint32_t k = 0; k < valeurs.size(); ++k) m.SetElement(k / 1000, k % 1000, valeurs[k]);
  nous["writes"].rTemps = rMesure([&] {
    for (uint32_t k = 0; k < valeurs.size(); ++k) m.SetElement(k / 1000, k % 1000, valeurs[k]);
  });
  nous["writes"].rValeur = m.dGetElement(999, 999);
  double rSomme = 0;
  nous["reads"].rTemps = rMesure([&] {
    for (uint32_t k = 0; k < valeurs.size(); ++k) rSomme += m.dGetElement(k / 1000, k % 1000);
  });
  nous["reads"].rValeur = rSomme;

  // Determinant, inverse and product.
  for (uint32_t n : {50u, 100u, 200u}) {
    std::vector<double> a(static_cast<size_t>(n) * n);
    for (uint32_t i = 0; i < n; ++i) {
      for (uint32_t j = 0; j < n; ++j) a[static_cast<size_t>(i) * n + j] = d(gen) / 1000 / std::sqrt(n) + (i == j ? 2 : 0);
    }
    Ecrit(sDossier + "/a" + std::to_string(n) + ".bin", a);
    CMatriceCreuse ma(L"A");
    ma.RemplitDepuisTableau(a.data(), n, n);
    const std::string s = std::to_string(n);
    stMESURE& det = nous["det" + s];
    det.rTemps = rMesure([&] {
                   for (int k = 0; k < 5; ++k) det.rValeur = dDeterminant(ma);
                 }) / 5;
    stMESURE& inv = nous["inverse" + s];
    inv.rTemps = rMesure([&] {
                   for (int k = 0; k < 5; ++k) {
                     std::unique_ptr<CMatriceCreuse> p(pclInverseMatrice(ma));
                     inv.rValeur = p->dGetElement(0, 0);
                   }
                 }) / 5;
    stMESURE& prod = nous["product" + s];
    prod.rTemps = rMesure([&] {
                    for (int k = 0; k < 5; ++k) {
                      std::unique_ptr<CMatriceCreuse> p(pclProduitMatrices(ma, ma));
                      prod.rValeur = p->dGetElement(n - 1, n - 1);
                    }
                  }) / 5;
  }

  // A million roundings and cosines.
  std::vector<double> x(1000000);
  for (auto& v : x) v = d(gen);
  Ecrit(sDossier + "/x.bin", x);
  double r = 0;
  nous["round"].rTemps = rMesure([&] {
    for (double v : x) r += rArrondiReel(v, 2);
  });
  nous["round"].rValeur = r;
  r = 0;
  nous["cos"].rTemps = rMesure([&] {
    for (double v : x) r += rCosinus(v);
  });
  nous["cos"].rValeur = r;

  std::map<std::string, stMESURE> numpy;
  const std::string sScript = sDossier + "/bench.py";
  FILE* f = std::fopen(sScript.c_str(), "w");
  std::fputs(kScript, f);
  std::fclose(f);
  FILE* q = popen(("/usr/bin/python3 '" + sScript + "' '" + sDossier + "' " + std::to_string(nLignes)).c_str(), "r");
  char szNom[64];
  double rTemps = 0, rValeur = 0;
  while (q != nullptr && std::fscanf(q, "%63s %lf %lf", szNom, &rTemps, &rValeur) == 3) numpy[szNom] = {rTemps, rValeur};
  const int nStatut = q != nullptr ? pclose(q) : -1;
  std::system(("rm -rf '" + sDossier + "'").c_str());
  if (nStatut != 0 || numpy.empty()) {
    std::fprintf(stderr, "math_bench: numpy did not run (/usr/bin/python3 with python3-numpy is needed)\n");
    return 1;
  }
  std::printf("%-12s %12s %12s %9s  %s\n", "operation", "ours (ms)", "numpy (ms)", "ratio", "results");
  int nDesaccords = 0;
  for (const auto& [sNom, m2] : nous) {
    const auto it = numpy.find(sNom);
    if (it == numpy.end()) continue;
    const double a = m2.rValeur, b = it->second.rValeur;
    const bool bAccord = std::fabs(a - b) <= 1e-9 * std::max(1.0, std::fabs(b));
    nDesaccords += bAccord ? 0 : 1;
    std::printf("%-12s %12.3f %12.3f %9.2f  %s\n", sNom.c_str(), m2.rTemps * 1e3, it->second.rTemps * 1e3,
                it->second.rTemps / m2.rTemps, bAccord ? "agree" : "DIFFER");
  }
  return nDesaccords == 0 ? 0 : 2;
}
