// Tests only: sets the process's time zone for the life of the object, so that
// local-time results do not depend on the machine. POSIX rule strings need no
// zone database.
#pragma once

#include <cstdlib>
#include <ctime>
#include <string>

// Central European time: UTC+1, summer time UTC+2 from the last Sunday of March
// 02:00 to the last Sunday of October 03:00.
inline constexpr const char* kZoneEuropeCentrale = "CET-1CEST,M3.5.0,M10.5.0/3";

class ZoneHorairePourTest {
 public:
  explicit ZoneHorairePourTest(const char* pszZone) {
    const char* pszAvant = std::getenv("TZ");
    m_bAvait = pszAvant != nullptr;
    if (m_bAvait) m_sAvant = pszAvant;
    setenv("TZ", pszZone, 1);
    tzset();
  }
  ~ZoneHorairePourTest() {
    if (m_bAvait) {
      setenv("TZ", m_sAvant.c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }
  ZoneHorairePourTest(const ZoneHorairePourTest&) = delete;
  ZoneHorairePourTest& operator=(const ZoneHorairePourTest&) = delete;

 private:
  bool m_bAvait;
  std::string m_sAvant;
};
