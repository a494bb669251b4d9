// Benchmark of the index B-tree against SQLite's C API on the same machine,
// in the same run, on the same data: N random inserts of (8-byte key,
// record number), then N seeks of every key in another random order.
//
// The engine: one tree in an index file, all inserts in one write access
// (one commit), seeks through the key search. SQLite: a table (record
// number, key) with an index on the key, all inserts in one transaction,
// WAL journal and no sync (the engine does not sync either), seeks through
// a prepared "SELECT r FROM t WHERE k = ?" that the index answers. Both
// page caches get the same size (64 MiB by default, room for the whole
// index on both sides). Keys are distinct, so both must answer the same record
// for every seek, and reading both in key order must give the same
// records: checked, then the times and ratios are printed (above 1: the
// engine is faster).
//
// A second round commits every insert on its own (one write access, one
// SQLite transaction each), as a table does for records added one by one.
//
// Usage: btree_bench [entries, 1000000 by default] [cache MiB, 64] [folder, /tmp]
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "base/stream/stream_modes.h"
#include "engine/files/page_cache.h"
#include "engine/index/btree.h"
#include "engine/index/index_file.h"

namespace {

using Horloge = std::chrono::steady_clock;

double Secondes(Horloge::time_point debut) { return std::chrono::duration<double>(Horloge::now() - debut).count(); }

// A bijection of 64-bit numbers: distinct keys that look random.
uint64_t Melange(uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

// Big-endian bytes sort as the number does, for both sides.
void Cle(uint64_t n, uint8_t* p) {
  for (int i = 0; i < 8; ++i) p[i] = static_cast<uint8_t>(n >> (56 - 8 * i));
}

[[noreturn]] void Echec(const char* pszQuoi) {
  std::fprintf(stderr, "btree_bench: %s\n", pszQuoi);
  std::exit(1);
}

void Sql(sqlite3* db, const char* psz) {
  char* pszErreur = nullptr;
  if (sqlite3_exec(db, psz, nullptr, nullptr, &pszErreur) != SQLITE_OK) Echec(pszErreur);
}

struct stMesures {
  double dInsertion = 0;
  double dInsertionUnitaire = 0;
  double dRecherche = 0;
  std::vector<int64_t> tabTrouves;
  std::vector<int64_t> tabOrdre;
};

stMesures Moteur(const std::string& sDossier, uint64_t nCache, const std::vector<uint64_t>& tabCles,
                 const std::vector<uint32_t>& tabOrdreRecherche, size_t nUnitaires) {
  stMesures m;
  const std::string sChemin = sDossier + "/btree_bench.ndx";
  unlink(sChemin.c_str());
  const std::wstring wChemin(sChemin.begin(), sChemin.end());
  CreeCacheKQ(nCache);
  {
    CFileNdx fichier(1, 0);
    fichier.Ouvre(wChemin.c_str(), L"BENCH", L"", false, 0, 0, 0, kAccesLectureEcriture, kVerrouAucun, kCreationVide,
                  0);
    CBTree arbre;
    fichier.DebutAcces(0);
    fichier.SetRacine(0, arbre.Cree(&fichier, 8, 0, false, false));
    fichier.EcritRacines();
    fichier.FinAcces(0);
    uint8_t ab[8];
    auto debut = Horloge::now();
    fichier.DebutAcces(0);
    for (size_t i = 0; i < tabCles.size(); ++i) {
      Cle(tabCles[i], ab);
      arbre.Ajoute(ab, static_cast<int64_t>(i + 1));
    }
    fichier.FinAcces(0);
    m.dInsertion = Secondes(debut);
    m.tabTrouves.resize(tabOrdreRecherche.size());
    debut = Horloge::now();
    fichier.DebutAcces(kAccesIndexLecture);
    for (size_t i = 0; i < tabOrdreRecherche.size(); ++i) {
      Cle(tabCles[tabOrdreRecherche[i]], ab);
      int64_t n = -1;
      arbre.bChercheCle(ab, n);
      m.tabTrouves[i] = n;
    }
    m.dRecherche = Secondes(debut);
    stPositionCleArbre pos;
    int64_t n = -1;
    for (bool b = arbre.bLitExtremite(n, pos, false); b; b = arbre.bLitDeplace(n, pos, 1, 1, false))
      m.tabOrdre.push_back(n);
    fichier.FinAcces(kAccesIndexLecture);
    // The same inserts again in a second tree, each its own commit.
    CBTree unitaire;
    fichier.DebutAcces(0);
    fichier.SetRacine(0, unitaire.Cree(&fichier, 8, 0, false, false));
    fichier.EcritRacines();
    fichier.FinAcces(0);
    debut = Horloge::now();
    for (size_t i = 0; i < nUnitaires; ++i) {
      Cle(tabCles[i], ab);
      fichier.DebutAcces(0);
      unitaire.Ajoute(ab, static_cast<int64_t>(i + 1));
      fichier.FinAcces(0);
    }
    m.dInsertionUnitaire = Secondes(debut);
  }
  DetruitCacheKQ();
  unlink(sChemin.c_str());
  return m;
}

stMesures Sqlite(const std::string& sDossier, uint64_t nCache, const std::vector<uint64_t>& tabCles,
                 const std::vector<uint32_t>& tabOrdreRecherche, size_t nUnitaires) {
  stMesures m;
  const std::string sChemin = sDossier + "/btree_bench.sqlite";
  for (const char* psz : {"", "-wal", "-shm"}) unlink((sChemin + psz).c_str());
  sqlite3* db = nullptr;
  if (sqlite3_open(sChemin.c_str(), &db) != SQLITE_OK) Echec("sqlite3_open");
  Sql(db, "PRAGMA journal_mode=WAL");
  Sql(db, "PRAGMA synchronous=OFF");
  Sql(db, ("PRAGMA cache_size=-" + std::to_string(nCache / 1024)).c_str());
  Sql(db, "CREATE TABLE t(r INTEGER PRIMARY KEY, k BLOB)");
  Sql(db, "CREATE INDEX ik ON t(k)");
  sqlite3_stmt* pAjout = nullptr;
  sqlite3_stmt* pCherche = nullptr;
  if (sqlite3_prepare_v2(db, "INSERT INTO t(r, k) VALUES(?, ?)", -1, &pAjout, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v2(db, "SELECT r FROM t WHERE k = ?", -1, &pCherche, nullptr) != SQLITE_OK)
    Echec(sqlite3_errmsg(db));
  uint8_t ab[8];
  auto debut = Horloge::now();
  Sql(db, "BEGIN");
  for (size_t i = 0; i < tabCles.size(); ++i) {
    Cle(tabCles[i], ab);
    sqlite3_bind_int64(pAjout, 1, static_cast<sqlite3_int64>(i + 1));
    sqlite3_bind_blob(pAjout, 2, ab, 8, SQLITE_TRANSIENT);
    if (sqlite3_step(pAjout) != SQLITE_DONE) Echec(sqlite3_errmsg(db));
    sqlite3_reset(pAjout);
  }
  Sql(db, "COMMIT");
  m.dInsertion = Secondes(debut);
  m.tabTrouves.resize(tabOrdreRecherche.size());
  debut = Horloge::now();
  for (size_t i = 0; i < tabOrdreRecherche.size(); ++i) {
    Cle(tabCles[tabOrdreRecherche[i]], ab);
    sqlite3_bind_blob(pCherche, 1, ab, 8, SQLITE_TRANSIENT);
    m.tabTrouves[i] = sqlite3_step(pCherche) == SQLITE_ROW ? sqlite3_column_int64(pCherche, 0) : -1;
    sqlite3_reset(pCherche);
  }
  m.dRecherche = Secondes(debut);
  sqlite3_stmt* pOrdre = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT r FROM t ORDER BY k", -1, &pOrdre, nullptr) != SQLITE_OK)
    Echec(sqlite3_errmsg(db));
  while (sqlite3_step(pOrdre) == SQLITE_ROW) m.tabOrdre.push_back(sqlite3_column_int64(pOrdre, 0));
  sqlite3_finalize(pOrdre);
  Sql(db, "CREATE TABLE u(r INTEGER PRIMARY KEY, k BLOB)");
  Sql(db, "CREATE INDEX iu ON u(k)");
  sqlite3_stmt* pUnitaire = nullptr;
  if (sqlite3_prepare_v2(db, "INSERT INTO u(r, k) VALUES(?, ?)", -1, &pUnitaire, nullptr) != SQLITE_OK)
    Echec(sqlite3_errmsg(db));
  debut = Horloge::now();
  for (size_t i = 0; i < nUnitaires; ++i) {
    Cle(tabCles[i], ab);
    sqlite3_bind_int64(pUnitaire, 1, static_cast<sqlite3_int64>(i + 1));
    sqlite3_bind_blob(pUnitaire, 2, ab, 8, SQLITE_TRANSIENT);
    if (sqlite3_step(pUnitaire) != SQLITE_DONE) Echec(sqlite3_errmsg(db));
    sqlite3_reset(pUnitaire);
  }
  m.dInsertionUnitaire = Secondes(debut);
  sqlite3_finalize(pUnitaire);
  sqlite3_finalize(pAjout);
  sqlite3_finalize(pCherche);
  sqlite3_close(db);
  for (const char* psz : {"", "-wal", "-shm"}) unlink((sChemin + psz).c_str());
  return m;
}

}  // namespace

int main(int argc, char** argv) {
  const size_t n = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1000000;
  const uint64_t nCache = (argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 64) << 20;
  const std::string sDossier = argc > 3 ? argv[3] : "/tmp";
  if (n == 0) Echec("no entries");
  std::vector<uint64_t> tabCles(n);
  for (size_t i = 0; i < n; ++i) tabCles[i] = Melange(i);
  std::vector<uint32_t> tabOrdre(n);
  std::iota(tabOrdre.begin(), tabOrdre.end(), 0u);
  std::shuffle(tabOrdre.begin(), tabOrdre.end(), std::mt19937_64(12345));

  // Commits one by one are slow on both sides: a tenth of the entries.
  const size_t nUnitaires = std::max<size_t>(1, n / 10);
  const stMesures moteur = Moteur(sDossier, nCache, tabCles, tabOrdre, nUnitaires);
  const stMesures sqlite = Sqlite(sDossier, nCache, tabCles, tabOrdre, nUnitaires);

  for (size_t i = 0; i < n; ++i) {
    if (moteur.tabTrouves[i] != static_cast<int64_t>(tabOrdre[i]) + 1 || sqlite.tabTrouves[i] != moteur.tabTrouves[i])
      Echec("the seeks disagree");
  }
  if (moteur.tabOrdre != sqlite.tabOrdre || moteur.tabOrdre.size() != n) Echec("the key orders disagree");

  std::printf("%zu entries of an 8-byte key, page caches of %" PRIu64 " MiB, results checked equal\n", n,
              nCache >> 20);
  std::printf("%-18s %12s %12s %10s\n", "", "engine (s)", "SQLite (s)", "ratio");
  std::printf("%-18s %12.3f %12.3f %10.2f\n", "random inserts", moteur.dInsertion, sqlite.dInsertion,
              sqlite.dInsertion / moteur.dInsertion);
  std::printf("%-18s %12.3f %12.3f %10.2f\n", "inserts, 1 commit",
              moteur.dInsertionUnitaire, sqlite.dInsertionUnitaire, sqlite.dInsertionUnitaire / moteur.dInsertionUnitaire);
  std::printf("  (%zu inserts committed one by one)\n", nUnitaires);
  std::printf("%-18s %12.3f %12.3f %10.2f\n", "random seeks", moteur.dRecherche, sqlite.dRecherche,
              sqlite.dRecherche / moteur.dRecherche);
  return 0;
}
