#include "archive/formats/zv_tar.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "archive/base/progression_zip.h"
#include "archive/formats/codes_archive.h"
#include "archive/formats/flux_gz.h"
#include "archive/outils/chemins.h"
#include "archive/outils/dates_disque.h"
#include "archive/zip/pages_code.h"
#include "base/array/simple_buffer.h"

namespace {

constexpr int32_t kCodeNomTropLong = 37;

// A file of its own beside the given path, created empty: "" on failure.
std::string sFichierACote(const std::string& sChemin) {
  std::string s = sChemin + ".XXXXXX";
  const int n = ::mkstemp(s.data());
  if (n < 0) return "";
  ::close(n);
  return s;
}

std::wstring sNomArchive(const wchar_t* psz) {
  std::wstring s = psz != nullptr ? psz : L"";
  if (s.size() > 2 && s[1] == L':' && s[2] == L'\\') s.erase(0, 3);
  if (!s.empty() && s[0] == L'\\') s.erase(0, 1);
  for (auto& c : s) {
    if (c == L'\\') c = L'/';
  }
  return s;
}

}  // namespace

CZVTar::CZVTar(bool bCompresse) : m_bCompresse(bCompresse) {
  m_nType = bCompresse ? kArchiveTarGz : kArchiveTar;
  m_bEcriture = 1;
  m_nVolumes = 1;
}

CZVTar::~CZVTar() { nFerme(); }

int32_t CZVTar::nFerme(CJaugeZip* pclJauge) {
  m_clTar.Ferme();
  int32_t nCode = 0;
  if (!m_sCopie.empty()) {
    if (m_bModifie) {
      const std::string sChemin = sVersUtf8(m_sChemin);
      const std::string sNouveau = sFichierACote(sChemin);
      int32_t nPosition = -1;
      const FProgressionGz fProgression = [&](uint64_t llLu, uint64_t llTotal) {
        const auto n = static_cast<int32_t>(llLu * 100 / llTotal);
        if (n == nPosition) return;
        nPosition = n;
        CJaugeZip::bAvance(pclJauge, -1, n);
      };
      if (sNouveau.empty() || !bCompresseGz(m_sCopie, sNouveau, pclJauge != nullptr ? fProgression : FProgressionGz{}) ||
          ::rename(sNouveau.c_str(), sChemin.c_str()) != 0) {
        if (!sNouveau.empty()) std::remove(sNouveau.c_str());
        nCode = nErreur(kCodeMoteur);
      }
    }
    std::remove(m_sCopie.c_str());
    m_sCopie.clear();
  }
  m_bModifie = false;
  m_bOuvert = 0;
  return nCode;
}

int32_t CZVTar::nOuvreFlux(bool bEcriture) {
  const std::string sChemin = sVersUtf8(m_sChemin);
  std::string sFlux = sChemin;
  struct stat st {};
  // The content decides over the kind asked: a compressed archive's name
  // holding a plain stream is read (and written back) plain.
  const bool bPlein = ::stat(sChemin.c_str(), &st) == 0 && st.st_size > 0;
  if (bPlein) m_bCompresse = CTarball::bEstGzip(sChemin);
  m_nType = m_bCompresse ? kArchiveTarGz : kArchiveTar;
  if (m_bCompresse) {
    m_sCopie = sFichierACote(sChemin);
    if (m_sCopie.empty()) return nErreur(kCodeCreation);
    // A gzip file that does not decode whole is not opened: its cut copy
    // would be written back over it.
    if (bPlein && !bDecompresseGz(sChemin, m_sCopie)) {
      return nErreur(kCodeEndommage);
    }
    sFlux = m_sCopie;
  }
  if (!m_clTar.bOuvre(sFlux, bEcriture)) return nErreur(kCodeCreation);
  m_bOuvert = 1;
  return 0;
}

int32_t CZVTar::nCree(const wchar_t* pszChemin) {
  nFerme();
  m_entrees.clear();
  m_clRepertoire.vVide();
  m_sChemin = pszChemin != nullptr ? pszChemin : L"";
  m_sFichierErreur = m_sChemin;
  m_bEcriture = 1;
  CPosixFile cl;
  if (!cl.bOuvre(sVersUtf8(m_sChemin), kAccesLectureEcriture, kCreationVide)) return nErreur(kCodeCreation);
  cl.vFerme();
  if (const int32_t nCode = nOuvreFlux(true); nCode != 0) return nCode;
  // A new compressed archive is written even when nothing is added.
  m_bModifie = m_bCompresse;
  return nErreur(0);
}

int32_t CZVTar::nOuvre(const wchar_t* pszChemin, int32_t nOptions, int64_t) {
  nFerme();
  m_entrees.clear();
  m_clRepertoire.vVide();
  m_sChemin = pszChemin != nullptr ? pszChemin : L"";
  m_sFichierErreur = m_sChemin;
  struct stat st {};
  if (::stat(sVersUtf8(m_sChemin).c_str(), &st) != 0) return nErreur(kCodeReouverture);
  if (const int32_t nCode = nOuvreFlux((nOptions & 1) != 0); nCode != 0) {
    nFerme();
    return nCode;
  }
  if (!m_clTar.bEstValide()) {
    nFerme();
    return nErreur(kCodeEndommage);
  }
  // A load stopped at a refused header still opens: its fault stays the
  // last result.
  vCharge();
  return 0;
}

void CZVTar::vCharge() {
  m_entrees.clear();
  m_clRepertoire.vVide();
  m_bChargeIncomplet = false;
  nErreur(0);
  if (m_clTar.llTaille() == 0) return;
  stEntreeTar e;
  for (bool b = m_clTar.bLitPremierEntete(e); b; b = m_clTar.bLitEnteteSuivant(e)) {
    if (m_clTar.bFin()) return;
    std::wstring sNom = e.sNom;
    if (e.nType == '5' && (sNom.empty() || sNom.back() != L'/')) sNom += L'/';
    if (e.nType == '5' && sNom.size() > 1 && sNom.compare(sNom.size() - 2, 2, L"//") == 0) sNom.pop_back();
    vCatalogue(sNom, e);
  }
  // Stopped before the end marker: a header refused or the stream cut. The
  // entries before it stay usable; the last result names the fault.
  m_bChargeIncomplet = true;
  if (e.cRefuse != 0) m_sFichierErreur = m_sChemin + L" (type " + std::wstring(1, e.cRefuse) + L")";
  nErreur(kCodeEndommage);
}

void CZVTar::vCatalogue(const std::wstring& sNom, const stEntreeTar& e) {
  // From the header's values alone: nothing on the disk is looked at.
  auto pclEntree = std::make_unique<CRepEntree>();
  const stDateArchive stDate = stDateUnix(e.llDate);
  pclEntree->bInitValeurs(sNom, e.llTaille, e.llTaille, stDate, stDate, stDate, 0, 0, 0, 0);
  m_clRepertoire.bAjouteEntree(std::move(pclEntree));
  m_entrees.push_back(e);
}

int32_t CZVTar::nNombreFichiers() { return m_clTar.bEstOuvert() ? static_cast<int32_t>(m_entrees.size()) : 0; }

int64_t CZVTar::nTailleFichierArchive() { return m_clTar.bEstOuvert() ? m_clTar.llTaille() : 0; }
int64_t CZVTar::nTailleArchive() { return nTailleFichierArchive(); }

const stEntreeTar* CZVTar::pEntree(const wchar_t* pszNom, int& nPosition) {
  nPosition = m_clRepertoire.nPositionEntree(pszNom != nullptr ? pszNom : L"");
  if (nPosition < 0 || nPosition >= static_cast<int>(m_entrees.size())) return nullptr;
  return &m_entrees[static_cast<size_t>(nPosition)];
}

int32_t CZVTar::nAjoute(stEntreeTar& e, const std::function<bool(void*, size_t)>& fLit) {
  const int32_t nCode = m_clTar.nAjoute(e, fLit);
  if (nCode != 0) return nErreur(nCode);
  std::wstring sNom = sDepuisUtf8(CTarball::sNomNettoye(sVersUtf8(e.sNom)).data(),
                                  CTarball::sNomNettoye(sVersUtf8(e.sNom)).size());
  if (e.nType == '5' && sNom.back() != L'/') sNom += L'/';
  vCatalogue(sNom, e);
  m_bModifie = true;
  return nErreur(0);
}

int32_t CZVTar::nAjouteFichier(const wchar_t* pszFichier, const wchar_t* pszChemin, int32_t, bool,
                               CJaugeZip* pclJauge) {
  m_sFichierErreur = pszFichier != nullptr ? pszFichier : L"";
  if (!m_bEcriture) return nErreur(kCodeLectureSeule);
  if (!m_bOuvert) return nErreur(kCodeFermee);
  if (bMemeFichier(m_sFichierErreur, m_sChemin)) return nErreur(kCodeArchiveElleMeme);
  const std::string sSource = sVersUtf8(m_sFichierErreur);
  struct stat st {};
  if (::stat(sSource.c_str(), &st) != 0) return nErreur(kCodeAbsent);
  std::wstring sNom = sNomArchive(pszChemin);
  const bool bRepertoire = S_ISDIR(st.st_mode);
  if (bRepertoire && !sNom.empty() && sNom.back() == L'/') sNom.pop_back();
  if (m_clRepertoire.nPositionEntree(sNom) >= 0 || m_clRepertoire.nPositionEntree(sNom + L"/") >= 0) {
    return nErreur(kCodeExisteDeja);
  }
  stEntreeTar e;
  e.sNom = sNom;
  e.nType = bRepertoire ? '5' : '0';
  e.llTaille = bRepertoire ? 0 : static_cast<uint64_t>(st.st_size);
  e.llDate = st.st_mtime;
  CPosixFile clSource;
  if (!bRepertoire && !clSource.bOuvre(sSource, kAccesLecture)) return nErreur(kCodeLectureSource);
  const int32_t nCode = nAjoute(e, [&](void* p, size_t n) {
    size_t nLu = 0;
    return clSource.bLit(p, n, nLu) && nLu == n;
  });
  if (nCode != 0) return nCode;
  CJaugeZip::bAvance(pclJauge, 100, -1);
  return 0;
}

int32_t CZVTar::nAjouteBuffer(const void* pDonnees, uint64_t nTaille, const wchar_t* pszNom, int32_t, bool,
                              CJaugeZip* pclJauge) {
  const std::wstring sNom = sNomArchive(pszNom);
  m_sFichierErreur = sNom;
  if (!m_bEcriture) return nErreur(kCodeLectureSeule);
  if (!m_bOuvert) return nErreur(kCodeFermee);
  if (m_clRepertoire.nPositionEntree(sNom) >= 0) return nErreur(kCodeExisteDeja);
  stEntreeTar e;
  e.sNom = sNom;
  e.nType = '0';
  e.llTaille = nTaille;
  uint64_t llLu = 0;
  const int32_t nCode = nAjoute(e, [&](void* p, size_t n) {
    std::memcpy(p, static_cast<const unsigned char*>(pDonnees) + llLu, n);
    llLu += n;
    return true;
  });
  if (nCode != 0) return nCode;
  CJaugeZip::bAvance(pclJauge, 100, -1);
  return 0;
}

int32_t CZVTar::nSupprimeTout() {
  if (!m_bEcriture) return nErreur(kCodeLectureSeule);
  if (!m_clTar.bVide()) return nErreur(kCodeMoteur);
  m_entrees.clear();
  m_clRepertoire.vVide();
  m_bModifie = true;
  return nErreur(0);
}

int32_t CZVTar::nRenommeEntree(int32_t nIndice, const wchar_t* pszNom, bool) {
  const std::wstring sNouveau = sNomArchive(pszNom);
  m_sFichierErreur = sNouveau;
  if (nIndice < 1 || nIndice > static_cast<int32_t>(m_entrees.size())) return nErreur(kCodeAbsent);
  if (!m_bEcriture) return nErreur(kCodeLectureSeule);
  stEntreeTar& e = m_entrees[static_cast<size_t>(nIndice - 1)];
  std::wstring sCatalogue = sNouveau;
  if (e.nType == '5' && (sCatalogue.empty() || sCatalogue.back() != L'/')) sCatalogue += L'/';
  const int nExistant = m_clRepertoire.nPositionEntree(sCatalogue);
  if (nExistant >= 0 && nExistant != nIndice - 1) return nErreur(kCodeExisteDeja);
  if (const int32_t nCode = m_clTar.nRenomme(e, sNouveau); nCode != 0) return nErreur(nCode);
  e.sNom = sNouveau;
  m_clRepertoire.bRenommeEntree(nIndice - 1, sCatalogue);
  m_bModifie = true;
  return nErreur(0);
}

int32_t CZVTar::nExtraitFichier(const wchar_t* pszNom, const wchar_t* pszDestination, pfnQUESTIONVOLUME, void*,
                                int64_t, int32_t, uint32_t nDrapeaux, CJaugeZip* pclJauge) {
  vSupprimeSiRemplace(nDrapeaux, pszDestination);
  m_sFichierErreur = pszDestination != nullptr ? pszDestination : L"";
  int nPosition = -1;
  const stEntreeTar* e = pEntree(pszNom, nPosition);
  if (e == nullptr) return nErreur(kCodeReouverture);
  const CRepEntree& r = *m_clRepertoire.pEntree(nPosition);
  if (e->nType == '5') {
    if (!m_sFichierErreur.empty()) nOuvreDestination(pszDestination, true);
  } else {
    // The destination is opened by the base's confined path: no symbolic
    // link is followed and the stored name never leads outside.
    const int nDescripteur = nOuvreDestination(pszDestination, false);
    if (nDescripteur < 0) return nErreur(kCodeCreation);
    int32_t nCode = m_clTar.nLit(*e, [&](const void* p, size_t n) { return bEcritDescripteur(nDescripteur, p, n); });
    if (nCode == 0) PoseDate(nDescripteur, r.m_stModification);
    ::close(nDescripteur);
    if (nCode != 0) return nErreur(kCodeCreation);
  }
  return nErreur(CJaugeZip::bAvance(pclJauge, 100, -1) ? 0 : 39);
}

int32_t CZVTar::nExtraitFichierMemoire(const wchar_t* pszNom, CSimpleBuffer& clTampon, pfnQUESTIONVOLUME, void*,
                                       CJaugeZip* pclJauge) {
  m_sFichierErreur = pszNom != nullptr ? pszNom : L"";
  int nPosition = -1;
  const stEntreeTar* e = pEntree(pszNom, nPosition);
  if (e == nullptr) return nErreur(kCodeReouverture);
  clTampon.vSetTaille(e->llTaille);
  if (clTampon.nGetTaille() != e->llTaille) return nErreur(kCodeMemoire);
  auto* p = static_cast<unsigned char*>(clTampon.pGetDonnees());
  uint64_t llFait = 0;
  const int32_t nCode = m_clTar.nLit(*e, [&](const void* q, size_t n) {
    std::memcpy(p + llFait, q, n);
    llFait += n;
    return true;
  });
  if (nCode != 0) return nErreur(kCodeCreation);
  CJaugeZip::bAvance(pclJauge, 100, -1);
  return nErreur(0);
}

int32_t CZVTar::nExtraitTout(const wchar_t* pszDestination, pfnQUESTIONVOLUME pfnQuestion, void* pDonnees,
                             int64_t llValeur, void* pReserve, uint32_t nDrapeaux, CRappelErreurZip* pclRappel,
                             CJaugeZip* pclJauge) {
  const int32_t nCode = CZVZipBase::nExtraitTout(pszDestination, pfnQuestion, pDonnees, llValeur, pReserve,
                                                 nDrapeaux, pclRappel, pclJauge);
  if (nCode == 0 && m_bChargeIncomplet) return nErreur(kCodeEndommage);
  return nCode;
}
