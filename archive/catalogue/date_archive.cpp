#include "archive/catalogue/date_archive.h"

#include "base/system/system_time.h"

namespace zvzip {

namespace {

constexpr uint64_t kTicksParSeconde = 10000000;

// The archive's record is the system's broken-down time without the day of
// the week.
stDATEHEURESYSTEME stSysteme(const stDateArchive& st) {
  return {st.nAnnee, st.nMois, 0, st.nJour, st.nHeure, st.nMinute, st.nSeconde, st.nMilliseconde};
}

stDateArchive stArchive(const stDATEHEURESYSTEME& st) {
  return {st.nAnnee, st.nMois, st.nJour, st.nHeure, st.nMinute, st.nSeconde, st.nMillisecondes};
}

}  // namespace

bool bDateLocaleVersUTC(const stDateArchive& stLocale, stDateArchive& stUTC) {
  const stDATEHEURESYSTEME stSource = stSysteme(stLocale);
  stDATEHEURESYSTEME stResultat{};
  if (!bConvertitHeureLocaleVersUTC(&stSource, &stResultat)) return false;
  stUTC = stArchive(stResultat);
  return true;
}

bool bDateVersTemps(const stDateArchive& stUTC, uint64_t& llTemps) {
  const stDATEHEURESYSTEME st = stSysteme(stUTC);
  return bDateHeureVersFileTime(&st, &llTemps);
}

bool bTempsVersDate(uint64_t llTemps, stDateArchive& stLocale) {
  uint64_t llLocal = 0;
  stDATEHEURESYSTEME st{};
  if (!bFileTimeVersLocal(llTemps, &llLocal) || !bFileTimeVersDateHeure(llLocal, &st)) return false;
  stLocale = stArchive(st);
  return true;
}

bool bDateDOSVersDate(uint32_t nDateDOS, stDateArchive& stDate) {
  stDate.nAnnee = static_cast<uint16_t>(((nDateDOS >> 25) & 0x7F) + 1980);
  stDate.nMois = static_cast<uint16_t>((nDateDOS >> 21) & 0x0F);
  stDate.nJour = static_cast<uint16_t>((nDateDOS >> 16) & 0x1F);
  stDate.nHeure = static_cast<uint16_t>((nDateDOS >> 11) & 0x1F);
  stDate.nMinute = static_cast<uint16_t>((nDateDOS >> 5) & 0x3F);
  stDate.nSeconde = static_cast<uint16_t>((nDateDOS & 0x1F) * 2);
  stDate.nMilliseconde = 0;
  return true;
}

bool bTempsUnixVersDate(int64_t llTemps, stDateArchive& stLocale) {
  // The moment must have a file time: after 1601 and within 64 bits.
  constexpr int64_t kMin = -static_cast<int64_t>(kFileTimeEpoqueUnix / kTicksParSeconde);
  constexpr int64_t kMax = static_cast<int64_t>((UINT64_MAX - kFileTimeEpoqueUnix) / kTicksParSeconde);
  if (llTemps < kMin || llTemps > kMax) return false;
  return bTempsVersDate(kFileTimeEpoqueUnix + static_cast<uint64_t>(llTemps) * kTicksParSeconde, stLocale);
}

}  // namespace zvzip
