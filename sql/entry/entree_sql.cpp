#include "sql/entry/entree_sql.h"

#include "sql/commands/requete_manager.h"
#include "sql/commands/sql_manager.h"
#include "sql/commands/sql_sauve.h"
#include "sql/types/type_rubrique.h"

namespace {

constexpr int32_t kAppelantMoteur = 7;
constexpr uint32_t kVersionMoteur = 74;
constexpr uint32_t kVersionAutres = 44;

bool bAutreAppelant(int32_t n) {
  switch (n) {
    case 15: case 16: case 17: case 32: case 33: case 34: case 35: case 38: case 39:
    case 47: case 49: case 50: case 57: case 74: case 76: case 101: return true;
    default: return false;
  }
}

}  // namespace

void* pServiceSql(int32_t nNumero) {
  switch (nNumero) {
    case 6: return static_cast<ISqlSauve*>(new CSqlSauve);
    case 30: return static_cast<IRequeteManager*>(new CRequeteManager);
    case 31: return static_cast<ISQLFilterManager*>(new CSQLFilterManager);
    case 32: return static_cast<ISQLManager*>(new CSQLManager);
    default: return nullptr;
  }
}

bool bPremiereInitialisationSql() {
  CreeMapTypeRubrique();
  return true;
}

// Whatever the map holds (even nothing), the last termination frees it.
void DerniereTerminaisonSql() { LibereMapTypeRubrique(); }

int64_t bDLLCompatible(int32_t nAppelant, uint32_t nVersion, uint32_t* pnVersionRequise) {
  uint32_t nRequise;
  if (nAppelant == kAppelantMoteur) {
    nRequise = kVersionMoteur;
  } else if (bAutreAppelant(nAppelant)) {
    nRequise = kVersionAutres;
  } else {
    return 0;
  }
  if (pnVersionRequise != nullptr) *pnVersionRequise = nRequise;
  return nVersion >= nRequise ? 1 : 0;
}
