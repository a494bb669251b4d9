#include "base/memo/memo_image.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <initializer_list>

#include "base/array/simple_buffer.h"
#include "base/error/xerror.h"
#include "base/string/text_helpers.h"

namespace {

pfnCREEIMAGEPNT g_pfnCreationImage = nullptr;

void RemplaceTexte(wchar_t*& pszChamp, const wchar_t* psz) {
  wchar_t* pszCopie = pwszDuplique(psz);
  std::free(pszChamp);
  pszChamp = pszCopie;
}

template <class T>
void RemplaceObjet(T*& pChamp, T* pObjet) {
  if (pObjet != nullptr) pObjet->vAjouteReference();
  if (pChamp != nullptr) pChamp->vLibere();
  pChamp = pObjet;
}

// The whole file at a path, for memos that name their file in text 1.
bool bLitFichierComplet(const wchar_t* pszChemin, CSimpleBuffer& clOctets) {
  const CXYString<char> sChemin = sUTF8DepuisTexteW(pszChemin);
  const int fd = open(sChemin.pszGet(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  bool bLu = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= kTailleMaxChaine;
  if (bLu) {
    const auto nTaille = static_cast<uint64_t>(st.st_size);
    clOctets.vSetTaille(nTaille);
    bLu = clOctets.nGetTaille() == nTaille;
    uint64_t nFait = 0;
    while (bLu && nFait < nTaille) {
      const ssize_t n = read(fd, static_cast<char*>(clOctets.pGetDonnees()) + nFait, nTaille - nFait);
      if (n < 0 && errno == EINTR) continue;
      bLu = n > 0;  // a file cut short while read is a failure, not a shorter memo
      if (bLu) nFait += static_cast<uint64_t>(n);
    }
  }
  close(fd);
  return bLu;
}

}  // namespace

void InitParamSauveImage(stPARAMSAUVEIMAGE& stParam) {
  stParam = {};
  stParam.nTaille = sizeof stParam;
  stParam.nIndex = -1;
  stParam.dwCouleurCle = 0xFF00FF;
  stParam.nFormat = 2;
  stParam.nQualite = 255;
}

void DefinitCreationImage(pfnCREEIMAGEPNT pfnCreation) {
  __atomic_store_n(&g_pfnCreationImage, pfnCreation, __ATOMIC_RELEASE);
}

IImageMemo* piCreeImagePNT(ISourceMemo* pSource, int32_t nOption, uint32_t dwFlags) {
  const pfnCREEIMAGEPNT pfn = __atomic_load_n(&g_pfnCreationImage, __ATOMIC_ACQUIRE);
  return pfn != nullptr ? pfn(pSource, nOption, dwFlags) : nullptr;
}

CYJMemoImage::~CYJMemoImage() {
  for (wchar_t* psz : {m_pszTexte1, m_pszTexte2, m_pszTexte3, m_pszTexte4, m_pszTexte5}) std::free(psz);
  RemplaceObjet(m_pSourceFlux, static_cast<ISourceMemo*>(nullptr));
  RemplaceObjet(m_pImage, static_cast<IImageMemo*>(nullptr));
  RemplaceObjet(m_pSourceObjet, static_cast<ISourceMemo*>(nullptr));
}

void CYJMemoImage::vSetTexte1(const wchar_t* psz) { RemplaceTexte(m_pszTexte1, psz); }
void CYJMemoImage::vSetTexte2(const wchar_t* psz) { RemplaceTexte(m_pszTexte2, psz); }
void CYJMemoImage::vSetTexte3(const wchar_t* psz) { RemplaceTexte(m_pszTexte3, psz); }
void CYJMemoImage::vSetTexte4(const wchar_t* psz) { RemplaceTexte(m_pszTexte4, psz); }
void CYJMemoImage::vSetTexte5(const wchar_t* psz) { RemplaceTexte(m_pszTexte5, psz); }

void CYJMemoImage::vSetContenu(const CXYString<char>& sContenu) {
  m_sContenu = sContenu;
  m_dwFlags |= kMemoContenuCharge;
}

void CYJMemoImage::SetSourceFlux(ISourceMemo* pSource) {
  RemplaceObjet(m_pSourceFlux, pSource);
  m_dwFlags = pSource != nullptr ? m_dwFlags | kMemoSourceFlux : m_dwFlags & ~kMemoSourceFlux;
}

void CYJMemoImage::SetSourceObjet(ISourceMemo* pSource) {
  RemplaceObjet(m_pSourceObjet, pSource);
  m_dwFlags = pSource != nullptr ? m_dwFlags | kMemoSourceObjet : m_dwFlags & ~kMemoSourceObjet;
}

void CYJMemoImage::SetImage(IImageMemo* pImage) { RemplaceObjet(m_pImage, pImage); }

void CYJMemoImage::Copie(const CYJMemoImage& clAutre) {
  if (&clAutre == this) return;
  vSetTexte1(clAutre.m_pszTexte1);
  vSetTexte2(clAutre.m_pszTexte2);
  vSetTexte3(clAutre.m_pszTexte3);
  vSetTexte4(clAutre.m_pszTexte4);
  vSetTexte5(clAutre.m_pszTexte5);
  m_nPropriete1 = clAutre.m_nPropriete1;
  m_nPropriete2 = clAutre.m_nPropriete2;
  m_nPropriete3 = clAutre.m_nPropriete3;
  m_nPropriete4 = clAutre.m_nPropriete4;
  m_nPropriete5 = clAutre.m_nPropriete5;
  m_sContenu = clAutre.m_sContenu;
  m_pfnChargeur = clAutre.m_pfnChargeur;
  RemplaceObjet(m_pSourceFlux, clAutre.m_pSourceFlux);
  RemplaceObjet(m_pImage, clAutre.m_pImage);
  RemplaceObjet(m_pSourceObjet, clAutre.m_pSourceObjet);
  m_dwFlags = clAutre.m_dwFlags;
}

bool CYJMemoImage::bPrendOctets(CSimpleBuffer& clOctets) {
  if (clOctets.nGetTaille() > static_cast<uint64_t>(kTailleMaxChaine)) return false;
  CXYString<char> sOctets;
  const auto n = static_cast<int32_t>(clOctets.nGetTaille());
  if (n > 0 && !bSucces(sOctets.nAffecte(static_cast<const char*>(clOctets.pGetDonnees()), n))) return false;
  vSetContenu(sOctets);
  return true;
}

bool CYJMemoImage::bChargeDepuisSource(ISourceMemo*& pSource, uint32_t dwFlag) {
  CXError clErreur(nullptr);
  CSimpleBuffer clOctets;
  if (!pSource->vbProduitContenu(clOctets, clErreur) || !bPrendOctets(clOctets)) return false;
  RemplaceObjet(pSource, static_cast<ISourceMemo*>(nullptr));
  m_dwFlags &= ~dwFlag;
  return true;
}

bool CYJMemoImage::bChargeDepuisImage(IResolveurMemo* pResolveur) {
  CXError clErreur(nullptr);
  if (m_pImage == nullptr) {
    m_pImage = piCreeImagePNT(nullptr, 0, 0);
    if (m_pImage == nullptr || !m_pImage->vbCharge(pResolveur, *this, clErreur)) return false;
  }
  stPARAMSAUVEIMAGE stParam;
  InitParamSauveImage(stParam);
  CSimpleBuffer clOctets;
  if (!m_pImage->vbSauve(clOctets, stParam, m_pImage->vnFormat(), clErreur) || !bPrendOctets(clOctets)) return false;
  SetImage(nullptr);
  return true;
}

bool CYJMemoImage::bChargeDepuisTexte1(IResolveurMemo* pResolveur, CXError& clErreur) {
  if (m_pszTexte1 == nullptr || *m_pszTexte1 == 0) return false;
  CSimpleBuffer clOctets;
  const bool bLu = pResolveur != nullptr ? pResolveur->vbLitChemin(m_pszTexte1, clOctets, clErreur)
                                         : bLitFichierComplet(m_pszTexte1, clOctets);
  if (!bLu || !bPrendOctets(clOctets)) return false;
  vSetTexte1(nullptr);
  return true;
}

bool CYJMemoImage::bChargeDepuisChargeur() {
  // A loader may load nothing: only content that arrived counts, and the
  // other ways stay open.
  if (m_pfnChargeur == nullptr) return false;
  m_pfnChargeur(*this);
  return (m_dwFlags & kMemoContenuCharge) != 0;
}

bool CYJMemoImage::bChargeDepuisSources() {
  if (m_pSourceFlux != nullptr && bChargeDepuisSource(m_pSourceFlux, kMemoSourceFlux)) return true;
  return m_pSourceObjet != nullptr && bChargeDepuisSource(m_pSourceObjet, kMemoSourceObjet);
}

bool CYJMemoImage::bChargeContenu(IResolveurMemo* pResolveur) {
  if ((m_dwFlags & kMemoContenuCharge) != 0) return true;
  CXError clErreur(nullptr);
  return bChargeDepuisTexte1(pResolveur, clErreur) || bChargeDepuisChargeur() || bChargeDepuisSources() ||
         bChargeDepuisImage(pResolveur);
}
