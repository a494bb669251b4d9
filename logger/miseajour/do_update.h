// The installation of an update ("DOUPDATE"), run by the new version's own
// program from its unpacked folder: it moves the installation's programs
// and libraries aside into backup/, moves its own files in, writes the
// outcome to "AfterUpdateReport" and restarts the server's services.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "logger/systeme/services_systeme.h"


class CDoUpdate : public CListeServices {
 public:
  void DoUpdate(const std::wstring& sInstallation);

  // How long a restarted service may take to run, in milliseconds.
  void SetAttenteMaximale(uint32_t n) { m_nAttenteMaximale = n; }

 private:
  bool bProgrammes();
  bool bServices();
  void Redemarre(CService& clService);

  std::unique_ptr<CService> m_pclManager;
  std::unique_ptr<CService> m_pclServeur;
  std::wstring m_sNouvelle;
  std::wstring m_sInstallation;
  std::wstring m_sSauvegarde;
  uint32_t m_nAttenteMaximale = 119999;
};
