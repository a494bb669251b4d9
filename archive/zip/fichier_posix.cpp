#include "archive/zip/fichier_posix.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

CPosixFile::~CPosixFile() { vFerme(); }

bool CPosixFile::bEchec() {
  m_nErreur = errno;
  return false;
}

bool CPosixFile::bOuvre(const std::string& sChemin, int nAcces, int nCreation) {
  vFerme();
  int nFlags = O_CLOEXEC;
  nFlags |= nAcces == kAccesLecture ? O_RDONLY : nAcces == kAccesEcriture ? O_WRONLY : O_RDWR;
  if (nCreation & kCreationSiAbsent) nFlags |= O_CREAT;
  if ((nCreation & kCreationVide) == kCreationVide) nFlags |= O_TRUNC;
  const int nDescripteur = ::open(sChemin.c_str(), nFlags, 0666);
  if (nDescripteur < 0) return bEchec();
  m_nDescripteur = nDescripteur;
  m_llPosition = 0;
  m_nErreur = 0;
  m_sChemin = sChemin;
  return true;
}

void CPosixFile::vAdopte(int nDescripteur) {
  vFerme();
  m_nDescripteur = nDescripteur;
  m_llPosition = 0;
  m_sChemin.clear();
}

bool CPosixFile::bDuplique(const CPosixFile& source) {
  vFerme();
  if (source.m_nDescripteur < 0) {
    m_nErreur = EBADF;
    return false;
  }
  const int nDescripteur = ::fcntl(source.m_nDescripteur, F_DUPFD_CLOEXEC, 0);
  if (nDescripteur < 0) return bEchec();
  m_nDescripteur = nDescripteur;
  m_llPosition = 0;
  m_nErreur = 0;
  m_sChemin = source.m_sChemin;
  return true;
}

bool CPosixFile::bEcritureAutorisee() const {
  if (m_nDescripteur < 0) return false;
  const int nFlags = ::fcntl(m_nDescripteur, F_GETFL);
  return nFlags >= 0 && (nFlags & O_ACCMODE) != O_RDONLY;
}

void CPosixFile::vFerme() {
  if (m_nDescripteur >= 0) ::close(m_nDescripteur);
  m_nDescripteur = -1;
  m_llPosition = 0;
}

bool CPosixFile::bLit(void* pBuffer, size_t nLongueur, size_t& nLu) {
  nLu = 0;
  auto* p = static_cast<unsigned char*>(pBuffer);
  while (nLu < nLongueur) {
    const ssize_t n = ::pread(m_nDescripteur, p + nLu, nLongueur - nLu, m_llPosition);
    if (n < 0) {
      if (errno == EINTR) continue;
      return bEchec();
    }
    if (n == 0) break;
    nLu += static_cast<size_t>(n);
    m_llPosition += n;
  }
  return true;
}

bool CPosixFile::bEcrit(const void* pBuffer, size_t nLongueur) {
  const auto* p = static_cast<const unsigned char*>(pBuffer);
  size_t nFait = 0;
  while (nFait < nLongueur) {
    const ssize_t n = ::pwrite(m_nDescripteur, p + nFait, nLongueur - nFait, m_llPosition);
    if (n < 0) {
      if (errno == EINTR) continue;
      return bEchec();
    }
    nFait += static_cast<size_t>(n);
    m_llPosition += n;
  }
  return true;
}

bool bEcritDescripteur(int nDescripteur, const void* pDonnees, size_t nLongueur) {
  const auto* p = static_cast<const unsigned char*>(pDonnees);
  for (size_t nFait = 0; nFait < nLongueur;) {
    const ssize_t n = ::write(nDescripteur, p + nFait, nLongueur - nFait);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    nFait += static_cast<size_t>(n);
  }
  return true;
}

bool CPosixFile::bPositionne(int64_t llPosition) {
  if (m_nDescripteur < 0 || llPosition < 0) {
    m_nErreur = EINVAL;
    return false;
  }
  m_llPosition = llPosition;
  return true;
}

bool CPosixFile::bPositionneFin() {
  const int64_t llFin = llTaille();
  return llFin >= 0 && bPositionne(llFin);
}

int64_t CPosixFile::llTaille() {
  struct stat st {};
  if (m_nDescripteur < 0 || ::fstat(m_nDescripteur, &st) != 0) {
    bEchec();
    return -1;
  }
  return st.st_size;
}

bool CPosixFile::bChangeTaille(int64_t llTaille) {
  if (::ftruncate(m_nDescripteur, llTaille) != 0) return bEchec();
  return true;
}

CLecteurTampon::CLecteurTampon(CPosixFile& fichier, size_t nTaille) : m_fichier(fichier), m_tampon(nTaille) {}

bool CLecteurTampon::bPositionne(int64_t llPosition) {
  if (llPosition < 0) return false;
  m_llPosition = llPosition;
  return true;
}

bool CLecteurTampon::bLitExact(void* pBuffer, size_t nLongueur) {
  auto* p = static_cast<unsigned char*>(pBuffer);
  while (nLongueur > 0) {
    const int64_t llDecalage = m_llPosition - m_llDebutFenetre;
    if (llDecalage >= 0 && static_cast<uint64_t>(llDecalage) < m_nDansFenetre) {
      const size_t n = std::min(nLongueur, m_nDansFenetre - static_cast<size_t>(llDecalage));
      std::memcpy(p, m_tampon.data() + llDecalage, n);
      p += n;
      nLongueur -= n;
      m_llPosition += static_cast<int64_t>(n);
      continue;
    }
    if (nLongueur >= m_tampon.size()) {
      // A large request goes straight to the file.
      size_t nLu = 0;
      if (!m_fichier.bPositionne(m_llPosition) || !m_fichier.bLit(p, nLongueur, nLu) || nLu != nLongueur)
        return false;
      m_llPosition += static_cast<int64_t>(nLu);
      return true;
    }
    m_llDebutFenetre = m_llPosition;
    m_nDansFenetre = 0;
    if (!m_fichier.bPositionne(m_llPosition) || !m_fichier.bLit(m_tampon.data(), m_tampon.size(), m_nDansFenetre))
      return false;
    if (m_nDansFenetre == 0) return false;
  }
  return true;
}

CEcrivainTampon::CEcrivainTampon(CPosixFile& fichier, size_t nTaille) : m_fichier(fichier), m_tampon(nTaille) {}

bool CEcrivainTampon::bEcrit(const void* pBuffer, size_t nLongueur) {
  if (m_bEchec) return false;
  m_llEcrits += nLongueur;
  const auto* p = static_cast<const unsigned char*>(pBuffer);
  if (m_nEnAttente + nLongueur > m_tampon.size()) {
    if (!bVide()) return false;
    if (nLongueur >= m_tampon.size()) {
      m_bEchec = !m_fichier.bEcrit(p, nLongueur);
      return !m_bEchec;
    }
  }
  std::memcpy(m_tampon.data() + m_nEnAttente, p, nLongueur);
  m_nEnAttente += nLongueur;
  return true;
}

bool CEcrivainTampon::bVide() {
  if (m_bEchec) return false;
  if (m_nEnAttente > 0) m_bEchec = !m_fichier.bEcrit(m_tampon.data(), m_nEnAttente);
  m_nEnAttente = 0;
  return !m_bEchec;
}
