#include "archive/outils/dates_disque.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace {

bool bTemps(const stDateArchive& st, struct timespec (&ats)[2]) {
  if (st.bVide()) return false;
  struct tm tm {};
  tm.tm_year = st.nAnnee - 1900;
  tm.tm_mon = st.nMois - 1;
  tm.tm_mday = st.nJour;
  tm.tm_hour = st.nHeure;
  tm.tm_min = st.nMinute;
  tm.tm_sec = st.nSeconde;
  tm.tm_isdst = -1;
  const time_t ll = std::mktime(&tm);
  if (ll == static_cast<time_t>(-1)) return false;
  ats[0] = ats[1] = {ll, 0};
  return true;
}

}  // namespace

stDateArchive stDateUnix(time_t ll) {
  stDateArchive st;
  zvzip::bTempsUnixVersDate(ll, st);
  return st;
}

stDateArchive stMaintenant() { return stDateUnix(std::time(nullptr)); }

void PoseDate(int nDescripteur, const stDateArchive& st) {
  struct timespec ats[2];
  if (bTemps(st, ats)) ::futimens(nDescripteur, ats);
}

void PoseDateRepertoire(const std::string& sChemin, const stDateArchive& st) {
  struct timespec ats[2];
  if (bTemps(st, ats)) ::utimensat(AT_FDCWD, sChemin.c_str(), ats, AT_SYMLINK_NOFOLLOW);
}
