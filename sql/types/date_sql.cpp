#include "sql/types/date_sql.h"

#include <algorithm>
#include <cstring>

#include "base/datetime/date_digits.h"
#include "base/datetime/date_time.h"

int32_t nJourDeLAnnee(const CDateTime& clDate) {
  int32_t n = clDate.nGetJour();
  for (int32_t nMois = 1; nMois < clDate.nGetMois() && nMois <= 12; ++nMois) {
    n += nJoursDansMois(nMois, clDate.nGetAnnee());
  }
  return n;
}

void VersChiffresA(const CDateTime& clDate, char* pszBuffer, int32_t n) {
  char szChiffres[kLongueurChiffresDateHeure + 1];
  ChiffresDateHeure(clDate, szChiffres);
  n = std::clamp(n, 1, kLongueurChiffresDateHeure);
  std::memcpy(pszBuffer, szChiffres, static_cast<size_t>(n));
  pszBuffer[n] = '\0';
}

namespace {

int32_t nNumeroJourSansControle(const CDateTime& cl) {
  const int32_t nJour = cl.nGetJour();
  if (nJour == 0 || nJour > nJoursDansMois(cl.nGetMois(), cl.nGetAnnee())) return 0;
  return nNumeroJourDate(nJour, cl.nGetMois(), cl.nGetAnnee());
}

}  // namespace

int32_t nEcartMillisecondes(const CDateTime& a, const CDateTime& b, bool bVerifie, int64_t* pnEcart) {
  if (bVerifie) return a.nEcartMillisecondes(b, pnEcart);
  const int64_t nJours = int64_t{nNumeroJourSansControle(a)} - nNumeroJourSansControle(b);
  if (pnEcart != nullptr) {
    *pnEcart = nJours * kMillisecondesParJour + (int64_t{a.nGetTemps()} - int64_t{b.nGetTemps()});
  }
  return 0;
}
