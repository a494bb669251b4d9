#include "base/datetime/date_time_iso.h"

#include <cwchar>

namespace {

// Reads a text from left to right; every step answers false when the text
// does not go on as asked.
class Lecteur {
 public:
  explicit Lecteur(const wchar_t* psz) : m_p(psz) {}
  bool bFin() const { return *m_p == L'\0'; }
  bool bCaractere(wchar_t c) {
    if (*m_p != c) return false;
    ++m_p;
    return true;
  }
  // One to nine decimal digits.
  bool bNombre(int32_t* pnValeur) {
    int32_t nValeur = 0;
    int nChiffres = 0;
    for (; *m_p >= L'0' && *m_p <= L'9'; ++m_p) {
      if (++nChiffres > 9) return false;
      nValeur = nValeur * 10 + (*m_p - L'0');
    }
    *pnValeur = nValeur;
    return nChiffres > 0;
  }
  // A fraction of a second in milliseconds: padded or cut to three digits.
  bool bFraction(int32_t* pnMillisecondes) {
    int32_t nValeur = 0;
    int nChiffres = 0;
    for (; *m_p >= L'0' && *m_p <= L'9'; ++m_p, ++nChiffres) {
      if (nChiffres < 3) nValeur = nValeur * 10 + (*m_p - L'0');
    }
    for (int k = nChiffres; k < 3; ++k) nValeur *= 10;
    *pnMillisecondes = nValeur;
    return nChiffres > 0;
  }

 private:
  const wchar_t* m_p;
};

// False when the text is not a date; *pbValide tells whether the date it
// names exists.
bool bLitDate(Lecteur& lecteur, CDateTime& dt, bool* pbValide) {
  int32_t nAnnee, nMois, nJour;
  if (!lecteur.bNombre(&nAnnee)) return false;
  *pbValide = dt.bSetAnnee(nAnnee);
  if (!lecteur.bCaractere(L'-') || !lecteur.bNombre(&nMois)) return false;
  *pbValide &= dt.bSetMois(nMois);
  if (!lecteur.bCaractere(L'-') || !lecteur.bNombre(&nJour)) return false;
  // The setter cuts the day to the month's length; the text must not need it.
  *pbValide &= dt.bSetJour(nJour) && nJour <= nJoursDansMois(nMois, nAnnee);
  return true;
}

// False when the text is not a valid time of day.
bool bLitHeure(Lecteur& lecteur, CDateTime& dt) {
  int32_t nHeure, nMinute = 0, nSeconde = 0, nMillisecondes = 0;
  if (!lecteur.bNombre(&nHeure)) return false;
  if (lecteur.bCaractere(L':')) {
    if (!lecteur.bNombre(&nMinute)) return false;
    if (lecteur.bCaractere(L':') && !lecteur.bNombre(&nSeconde)) return false;
  }
  if (lecteur.bCaractere(L'.') && !lecteur.bFraction(&nMillisecondes)) return false;
  return dt.bSetHeureComplete(nHeure, nMinute, nSeconde, nMillisecondes);
}

// The zone as UTC minus local time; none (or "Z") gives zeros.
bool bLitZone(Lecteur& lecteur, int32_t* pnHeures, int32_t* pnMinutes) {
  *pnHeures = *pnMinutes = 0;
  if (lecteur.bCaractere(L'Z') || lecteur.bFin()) return true;
  int32_t nSigne;
  if (lecteur.bCaractere(L'+')) {
    nSigne = -1;
  } else if (lecteur.bCaractere(L'-')) {
    nSigne = 1;
  } else {
    return false;
  }
  int32_t nHeures, nMinutes = 0;
  if (!lecteur.bNombre(&nHeures)) return false;
  if (lecteur.bCaractere(L':') && !lecteur.bNombre(&nMinutes)) return false;
  if (nHeures > 23 || nMinutes > 59) return false;
  *pnHeures = nSigne * nHeures;
  *pnMinutes = nSigne * nMinutes;
  return true;
}

}  // namespace

int32_t nDateHeureVersISO8601(const STDateHeureISO& st, wchar_t* pszTexte, size_t nTaille) {
  if (pszTexte == nullptr || nTaille < kTailleTexteISO8601) return kErreurTamponTropPetit;
  const CDateTime& dt = st.dtDateHeure;
  if (st.bDateSeule != 0) {
    std::swprintf(pszTexte, nTaille, L"%04d-%02d-%02dZ", dt.nGetAnnee(), dt.nGetMois(), dt.nGetJour());
    return 0;
  }
  const uint32_t nTemps = dt.nGetTemps();
  int nLongueur = std::swprintf(pszTexte, nTaille, L"%04d-%02d-%02dT%02u:%02u:%02u.%03u", dt.nGetAnnee(),
                                dt.nGetMois(), dt.nGetJour(), nTemps / 3600000, nTemps % 3600000 / 60000,
                                nTemps % 60000 / 1000, nTemps % 1000);
  const int32_t nHeures = st.nZoneHeures >= -12 && st.nZoneHeures <= 12 ? st.nZoneHeures : 0;
  const int32_t nMinutes = st.nZoneMinutes >= -59 && st.nZoneMinutes <= 59 ? st.nZoneMinutes : 0;
  if (nHeures == 0 && nMinutes == 0) {
    std::swprintf(pszTexte + nLongueur, nTaille - static_cast<size_t>(nLongueur), L"Z");
  } else {
    std::swprintf(pszTexte + nLongueur, nTaille - static_cast<size_t>(nLongueur), L"%lc%02d:%02d",
                  static_cast<wint_t>((nHeures | nMinutes) < 0 ? L'+' : L'-'), nHeures < 0 ? -nHeures : nHeures,
                  nMinutes < 0 ? -nMinutes : nMinutes);
  }
  return 0;
}

int32_t nDateHeureDepuisISO8601(STDateHeureISO* pst, const wchar_t* pszTexte, bool bVersUTC) {
  *pst = STDateHeureISO();
  if (pszTexte == nullptr || *pszTexte == L'\0') return 0;
  Lecteur lecteur(pszTexte);
  CDateTime& dt = pst->dtDateHeure;
  bool bDateValide = false;
  if (!bLitDate(lecteur, dt, &bDateValide)) return kErreurTexteISO8601;
  if (lecteur.bFin() || lecteur.bCaractere(L'Z')) {
    pst->bDateSeule = 1;
    return bDateValide && lecteur.bFin() ? 0 : kErreurTexteISO8601;
  }
  int32_t nHeures, nMinutes;
  if (!lecteur.bCaractere(L'T') || !bLitHeure(lecteur, dt) || !bLitZone(lecteur, &nHeures, &nMinutes) ||
      !lecteur.bFin()) {
    return kErreurTexteISO8601;
  }
  if (!bVersUTC) {
    pst->nZoneHeures = nHeures;
    pst->nZoneMinutes = nMinutes;
    return bDateValide ? 0 : kErreurTexteISO8601;
  }
  const int64_t nDecalage = int64_t{nHeures} * 3600000 + int64_t{nMinutes} * 60000;
  return bDateValide && dt.bAjouteMillisecondes(nDecalage) ? 0 : kErreurTexteISO8601;
}
