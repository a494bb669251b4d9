// Benchmark of a native table beside SQLite (C API, WAL journal) on the same
// rows in the same run: N rows (id, a 20-character name, a real) with an
// index on the name; then inserting them, reading N/10 of them by id,
// reading all of them along the name index, and a full scan. Each side's
// results are checked against the other's; the times and the ratios
// (ours / SQLite, below 1 is faster) are printed.
//   table_kq_bench [rows] [folder]
#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/access/data_access.h"
#include "engine/descriptions/table_desc.h"
#include "engine/files/page_cache.h"
#include "engine/files/table_kq.h"
#include "engine/files/test_table_desc.h"
#include "engine/index/btree.h"
#include "engine/items/item.h"
#include "engine/records/end_of_file.h"
#include "engine/records/record_kq.h"

namespace {

class CAccesBanc : public CDataAccess {
 public:
  const wchar_t* pszGetNom() const override { return L"BANC"; }
};

struct stLigne {
  int64_t llId;
  char szNom[21];
  double dValeur;
};

// What both sides must agree on: a count and sums over what was read.
struct stSomme {
  int64_t nLignes = 0;
  int64_t llIds = 0;
  double dValeurs = 0;
  bool operator==(const stSomme& a) const {
    return nLignes == a.nLignes && llIds == a.llIds && std::abs(dValeurs - a.dValeurs) < 1e-6 * (1 + std::abs(dValeurs));
  }
};

double Secondes(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// ID (8-byte integer, unique key), NOM (text, key with duplicates), VALEUR.
CTableDesc* pDescription() {
  return pDescriptionEssai(L"BANC", {{L"ID", 25, 8, CItem::kOptionCleUnique},
                                     {L"NOM", 2, 21, CItem::kOptionCleDoublons},
                                     {L"VALEUR", 7, 8, 0}});
}

void Verifie(const char* pszEtape, const stSomme& a, const stSomme& b) {
  if (a == b) return;
  std::fprintf(stderr, "%s: results differ (%lld rows, ids %lld, values %.3f / %lld rows, ids %lld, values %.3f)\n",
               pszEtape, static_cast<long long>(a.nLignes), static_cast<long long>(a.llIds), a.dValeurs,
               static_cast<long long>(b.nLignes), static_cast<long long>(b.llIds), b.dValeurs);
  std::exit(1);
}

void Sql(sqlite3* db, const char* psz) {
  char* pszErreur = nullptr;
  if (sqlite3_exec(db, psz, nullptr, nullptr, &pszErreur) != SQLITE_OK) {
    std::fprintf(stderr, "SQLite: %s\n", pszErreur != nullptr ? pszErreur : "?");
    std::exit(1);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const int64_t N = argc > 1 ? std::strtoll(argv[1], nullptr, 10) : 1000000;
  const std::filesystem::path dossier =
      argc > 2 ? std::filesystem::path(argv[2]) : std::filesystem::temp_directory_path() / "table_kq_bench";
  std::filesystem::remove_all(dossier);
  std::filesystem::create_directories(dossier);

  std::mt19937_64 alea(11);
  std::vector<stLigne> lignes(static_cast<size_t>(N));
  for (int64_t i = 0; i < N; ++i) {
    stLigne& l = lignes[static_cast<size_t>(i)];
    l.llId = i + 1;
    for (int c = 0; c < 20; ++c) l.szNom[c] = static_cast<char>('A' + alea() % 26);
    l.szNom[20] = 0;
    l.dValeur = static_cast<double>(alea() % 1000000) / 100.0;
  }
  std::vector<int64_t> cherches(static_cast<size_t>(std::max<int64_t>(N / 10, 1)));
  for (int64_t& n : cherches) n = 1 + static_cast<int64_t>(alea() % static_cast<uint64_t>(std::max<int64_t>(N, 1)));

  // --- ours.
  CreeCacheKQ();
  CAccesBanc acces;
  double aNous[4];
  stSomme aSommesNous[4];
  {
    auto t = std::make_unique<CTableKQ>((dossier / "banc").wstring().c_str(), 1, 1031, 0);
    CTableDesc* d = pDescription();
    d->nAddRef();
    t->vAttacheDescription(&acces, d);
    d->nRelease();
    stParametresCreation st;
    t->vCree(&acces, st);
    const CItem& id = *d->pGetRubrique(0);
    const CItem& nom = *d->pGetRubrique(1);
    const CItem& val = *d->pGetRubrique(2);
    std::unique_ptr<CRecordKQ> r(t->vpCreeEnregistrement());
    auto Somme = [&](stSomme& s) {
      int64_t ll = 0;
      double dv = 0;
      std::memcpy(&ll, r->vpGetAdresseLecture(id.nPosition), 8);
      std::memcpy(&dv, r->vpGetAdresseLecture(val.nPosition), 8);
      ++s.nLignes;
      s.llIds += ll;
      s.dValeurs += dv;
    };
    auto t0 = std::chrono::steady_clock::now();
    for (const stLigne& l : lignes) {
      std::memcpy(r->vpGetAdresseEcriture(id.nPosition), &l.llId, 8);
      std::memcpy(r->vpGetAdresseEcriture(nom.nPosition), l.szNom, 21);
      std::memcpy(r->vpGetAdresseEcriture(val.nPosition), &l.dValeur, 8);
      t->vAjoute(&acces, *r, 0);
      aSommesNous[0].nLignes++;
    }
    aNous[0] = Secondes(t0);
    t0 = std::chrono::steady_clock::now();
    for (int64_t n : cherches) {
      if (t->bLitRecherche(&acces, id, reinterpret_cast<const uint8_t*>(&n), 8, 0x3, *r)) Somme(aSommesNous[1]);
    }
    aNous[1] = Secondes(t0);
    t0 = std::chrono::steady_clock::now();
    stPositionCleArbre pos;
    try {
      for (int32_t nSens = 0;; nSens = 2) {
        t->vLitSuivantCle(&acces, 1, pos, nSens, 1, *r);
        Somme(aSommesNous[2]);
      }
    } catch (const CXException_EOF&) {
    }
    aNous[2] = Secondes(t0);
    t0 = std::chrono::steady_clock::now();
    for (int64_t n = 1; n <= N; ++n) {
      t->vLitNumero(&acces, n, *r, 0);
      Somme(aSommesNous[3]);
    }
    aNous[3] = Secondes(t0);
  }
  DetruitCacheKQ();

  // --- SQLite, WAL journal, one transaction for the inserts.
  double aSqlite[4];
  stSomme aSommesSqlite[4];
  {
    sqlite3* db = nullptr;
    if (sqlite3_open((dossier / "banc.db").string().c_str(), &db) != SQLITE_OK) return 1;
    Sql(db, "PRAGMA journal_mode=WAL");
    Sql(db, "CREATE TABLE banc(id INTEGER PRIMARY KEY, nom TEXT, valeur REAL)");
    Sql(db, "CREATE INDEX banc_nom ON banc(nom)");
    sqlite3_stmt* s = nullptr;
    auto t0 = std::chrono::steady_clock::now();
    Sql(db, "BEGIN");
    sqlite3_prepare_v2(db, "INSERT INTO banc VALUES(?,?,?)", -1, &s, nullptr);
    for (const stLigne& l : lignes) {
      sqlite3_bind_int64(s, 1, l.llId);
      sqlite3_bind_text(s, 2, l.szNom, 20, SQLITE_STATIC);
      sqlite3_bind_double(s, 3, l.dValeur);
      if (sqlite3_step(s) == SQLITE_DONE) aSommesSqlite[0].nLignes++;
      sqlite3_reset(s);
    }
    sqlite3_finalize(s);
    Sql(db, "COMMIT");
    aSqlite[0] = Secondes(t0);
    auto Somme = [&](stSomme& st) {
      ++st.nLignes;
      st.llIds += sqlite3_column_int64(s, 0);
      st.dValeurs += sqlite3_column_double(s, 2);
    };
    t0 = std::chrono::steady_clock::now();
    sqlite3_prepare_v2(db, "SELECT id, nom, valeur FROM banc WHERE id = ?", -1, &s, nullptr);
    for (int64_t n : cherches) {
      sqlite3_bind_int64(s, 1, n);
      if (sqlite3_step(s) == SQLITE_ROW) Somme(aSommesSqlite[1]);
      sqlite3_reset(s);
    }
    sqlite3_finalize(s);
    aSqlite[1] = Secondes(t0);
    const char* apszSql[2] = {"SELECT id, nom, valeur FROM banc INDEXED BY banc_nom ORDER BY nom",
                              "SELECT id, nom, valeur FROM banc"};
    for (int i = 0; i < 2; ++i) {
      t0 = std::chrono::steady_clock::now();
      sqlite3_prepare_v2(db, apszSql[i], -1, &s, nullptr);
      while (sqlite3_step(s) == SQLITE_ROW) Somme(aSommesSqlite[2 + i]);
      sqlite3_finalize(s);
      aSqlite[2 + i] = Secondes(t0);
    }
    sqlite3_close(db);
  }

  const char* apszEtapes[4] = {"insert", "key read", "index read", "full scan"};
  std::printf("%lld rows (ours / SQLite WAL; below 1 is faster)\n", static_cast<long long>(N));
  for (int i = 0; i < 4; ++i) {
    Verifie(apszEtapes[i], aSommesNous[i], aSommesSqlite[i]);
    std::printf("%-10s %9.3f s %9.3f s  ratio %6.2f\n", apszEtapes[i], aNous[i], aSqlite[i], aNous[i] / aSqlite[i]);
  }
  std::filesystem::remove_all(dossier);
  return 0;
}
