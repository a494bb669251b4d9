#include "archive/base/jauge_parcours_repertoire.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "archive/zip/pages_code.h"
#include "base/component/vm_interfaces.h"

CJaugeParcoursRepertoire::CJaugeParcoursRepertoire(IJaugeExec* pParent) : m_pParent(nullptr) {
  Rattache(pParent, 0, 100);
}

void CJaugeParcoursRepertoire::Rattache(IJaugeExec* pParent, int32_t nMinimum, int32_t nMaximum) {
  m_pParent = pParent;
  m_nMinimum = nMinimum;
  m_nMaximum = std::max(nMinimum, nMaximum);
  m_nAffiche = -1;
  if (m_pParent != nullptr) m_pParent->vSetIntervalle(m_nMinimum, m_nMaximum);
}

void CJaugeParcoursRepertoire::Ferme() {
  if (m_pParent != nullptr) m_pParent->vFerme();
  m_pParent = nullptr;
}

void CJaugeParcoursRepertoire::vSetPosition(double dPosition) {
  m_dPosition = std::clamp(dPosition, static_cast<double>(m_nMinimum), static_cast<double>(m_nMaximum));
  const auto n = static_cast<int32_t>(m_dPosition);
  if (n != m_nAffiche) vRafraichit();
}

void CJaugeParcoursRepertoire::vRafraichit() {
  m_nAffiche = static_cast<int32_t>(m_dPosition);
  if (m_pParent != nullptr) m_pParent->vSetPosition(m_nAffiche);
}

CJaugeParcoursRepertoire::stRepartition CJaugeParcoursRepertoire::vRepartitRepertoire(const wchar_t* pszRepertoire,
                                                                                      bool bRecursif) {
  const bool bCourant = pszRepertoire == nullptr || *pszRepertoire == 0;
  const std::string sRepertoire = bCourant ? std::string(".") : sVersUtf8(pszRepertoire);
  int32_t nElements = 0;
  int32_t nRepertoires = 0;
  if (DIR* pDir = ::opendir(sRepertoire.c_str()); pDir != nullptr) {
    while (const dirent* e = ::readdir(pDir)) {
      if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
      struct stat st {};
      const bool bRepertoire =
          ::fstatat(::dirfd(pDir), e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode);
      if (bRepertoire && !bRecursif) continue;
      ++nElements;
      if (bRepertoire) ++nRepertoires;
    }
    ::closedir(pDir);
  }
  const double dEtendue = rEtendue();
  int32_t nParties = (nElements - nRepertoires) * (nRepertoires + 1);
  if (nParties < 2) nParties = 1;
  m_dPas = dEtendue / nParties;
  if (nRepertoires > 0) {
    m_dPasRepertoire = nElements == nRepertoires ? m_dPas / nRepertoires : m_dPas * (nElements - nRepertoires);
  }
  if (nElements == 0) vAvance();
  m_bEstime = true;
  return {nParties, m_dPas};
}

void CJaugeParcoursRepertoire::vChangePas(double dPas) {
  m_dPasRepertoire = dPas;
  m_dPas = dPas;
}

double CJaugeParcoursRepertoire::vRepartitElements(int32_t nNombre) {
  m_dPas = rEtendue() / std::max(nNombre, 1);
  m_bEstime = true;
  return m_dPas;
}

double CJaugeParcoursRepertoire::vPositionPourcentage(double dPourcentage) {
  vSetPosition(m_dDebut + rEtendue() * dPourcentage / 100);
  return m_dPosition;
}
