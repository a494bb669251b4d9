#include "archive/objets/zip_fichier.h"

#include <cstring>

#include "archive/base/question_volume.h"
#include "archive/base/zvzip_base.h"
#include "archive/binding/zip_stubs.h"
#include "archive/objets/zip_archive.h"
#include "base/component/component_definition.h"
#include "base/error/xerror.h"

namespace {

constexpr uint32_t kErreurElementAttache = 420158;
constexpr uint32_t kErreurAttribut = 420159;
constexpr uint32_t kErreurCryptage = 420160;
constexpr int32_t kAttributCache = static_cast<int32_t>(0x80000000);

CDateTime dhDeArchive(const stDateArchive& st) {
  CDateTime dh;
  dh.Init(st.nAnnee, st.nMois, st.nJour, st.nHeure, st.nMinute, st.nSeconde, 0);
  return dh;
}

stDateArchive stDateEntree(CZVZipBase& cl, int32_t nPosition, eDateFichierZip eDate) {
  switch (eDate) {
    case eDateFichierZip::kPremiere: return cl.stDateCreationEntree(nPosition);
    case eDateFichierZip::kTroisieme: return cl.stDateAccesEntree(nPosition);
    case eDateFichierZip::kModification: break;
  }
  return cl.stDateModificationEntree(nPosition);
}

void CopieOctets(const CSimpleConstBufferBase& clSource, CSimpleBuffer& clCible) {
  clCible.SetDonnees(clSource.pGetDonnees(), clSource.nGetTaille());
}

int32_t nContenuEntree(CZVZipBase& cl, int32_t nPosition, CSimpleBuffer& clContenu) {
  const std::wstring sNom = cl.pszNomEntree(nPosition);
  return cl.nExtraitFichierMemoireFiltre(sNom.c_str(), clContenu, &nQuestionVolumeLangage, nullptr, nullptr);
}

}  // namespace

CZipFichier::CZipFichier() = default;

CZipFichier::CZipFichier(CZipArchive* pclArchive, int32_t nPosition)
    : m_pclArchive(pclArchive), m_nPosition(nPosition) {
  m_pclArchive->vAjouteReference();
}

CZipFichier::~CZipFichier() {
  if (m_pclArchive != nullptr) m_pclArchive->vLibere();
}

ITypeLangageVM* CZipFichier::vpGetTypeLangage() { return static_cast<ITypeLangageVM*>(pTypeZip(kTypeFichierZip)); }

CZipFichier* CZipFichier::pclDe(IObjetComposante* pclObjet) {
  // Known by the handle the virtual machine gave the type: before it gave
  // one, no object can be told from another component's.
  const void* pType = pTypeZip(kTypeFichierZip);
  if (pclObjet == nullptr || pType == nullptr || pclObjet->vpGetTypeLangage() != pType) return nullptr;
  return static_cast<CZipFichier*>(pclObjet->vpGetObjet());
}

void CZipFichier::vCopie(stCONTEXTECREATION*, void*, IObjetComposante* pclSource) {
  bCopie(pclDe(pclSource), nullptr);
}

void CZipFichier::Reinitialise() {
  CZipArchive* pclArchive = m_pclArchive;
  m_pclArchive = nullptr;
  m_nPosition = -1;
  m_sNom.clear();
  m_llTaille = m_llTailleStockee = 0;
  m_dhModification.Vide();
  m_dhPremiere.Vide();
  m_dhTroisieme.Vide();
  m_nAttributs = 0;
  m_bCrypte = 0;
  m_clContenu.SetDonnees(nullptr, 0);
  if (pclArchive != nullptr) pclArchive->vLibere();
}

bool CZipFichier::bRefuseSiAttache(CXError* pclErreur) const {
  if (!bAttache()) return false;
  if (pclErreur != nullptr) pclErreur->nSetErreur(&gstInfoModule, kErreurElementAttache);
  return true;
}

bool CZipFichier::bCopie(const CZipFichier* pclSource, CXError* pclErreur) {
  if (pclSource == nullptr || pclSource == this) return true;
  if (bRefuseSiAttache(pclErreur)) return false;
  if (!pclSource->bAttache()) {
    m_sNom = pclSource->m_sNom;
    m_llTaille = pclSource->m_llTaille;
    m_llTailleStockee = pclSource->m_llTailleStockee;
    m_dhModification = pclSource->m_dhModification;
    m_dhPremiere = pclSource->m_dhPremiere;
    m_dhTroisieme = pclSource->m_dhTroisieme;
    m_nAttributs = pclSource->m_nAttributs;
    m_bCrypte = pclSource->m_bCrypte;
    CopieOctets(pclSource->m_clContenu, m_clContenu);
    return true;
  }
  // A snapshot of the entry, read in one go under the archive's lock.
  const int32_t nPosition = pclSource->m_nPosition;
  return pclSource->m_pclArchive->nSurEntree(nPosition, pclErreur, [&](CZVZipBase& cl) {
    CSimpleBuffer clContenu;
    const int32_t nCode = nContenuEntree(cl, nPosition, clContenu);
    if (nCode != 0) return nCode;
    m_sNom = cl.pszNomEntree(nPosition);
    m_llTaille = static_cast<int64_t>(cl.nTailleEntree(nPosition));
    m_llTailleStockee = static_cast<int64_t>(cl.nTailleStockeeEntree(nPosition));
    m_dhModification = dhDeArchive(cl.stDateModificationEntree(nPosition));
    m_dhPremiere = dhDeArchive(cl.stDateCreationEntree(nPosition));
    m_dhTroisieme = dhDeArchive(cl.stDateAccesEntree(nPosition));
    m_nAttributs = cl.nAttributsEntree(nPosition);
    m_bCrypte = cl.bEntreeCryptee(nPosition) ? 1 : 0;
    const uint64_t nTaille = clContenu.nGetTaille();
    m_clContenu.Adopte(clContenu.pAbandonne(), nTaille);
    return 0;
  }) == 0;
}

std::wstring CZipFichier::sNom(CXError* pclErreur) const {
  if (!bAttache()) return m_sNom;
  std::wstring s;
  m_pclArchive->nSurEntree(m_nPosition, pclErreur, [&](CZVZipBase& cl) {
    s = cl.pszNomEntree(m_nPosition);
    return 0;
  });
  return s;
}

int64_t CZipFichier::llTaille(bool bStockee, CXError* pclErreur) const {
  if (!bAttache()) return bStockee ? m_llTailleStockee : m_llTaille;
  int64_t ll = 0;
  m_pclArchive->nSurEntree(m_nPosition, pclErreur, [&](CZVZipBase& cl) {
    ll = static_cast<int64_t>(bStockee ? cl.nTailleStockeeEntree(m_nPosition) : cl.nTailleEntree(m_nPosition));
    return 0;
  });
  return ll;
}

CDateTime CZipFichier::dhDate(eDateFichierZip eDate, CXError* pclErreur) const {
  if (!bAttache()) return const_cast<CZipFichier*>(this)->dhChamp(eDate);
  CDateTime dh;
  m_pclArchive->nSurEntree(m_nPosition, pclErreur, [&](CZVZipBase& cl) {
    dh = dhDeArchive(stDateEntree(cl, m_nPosition, eDate));
    return 0;
  });
  return dh;
}

int32_t CZipFichier::nAttributs(CXError* pclErreur) const {
  if (!bAttache()) return m_nAttributs;
  int32_t n = 0;
  m_pclArchive->nSurEntree(m_nPosition, pclErreur, [&](CZVZipBase& cl) {
    n = cl.nAttributsEntree(m_nPosition);
    return 0;
  });
  return n;
}

bool CZipFichier::bCrypte(CXError* pclErreur) const {
  if (!bAttache()) return m_bCrypte != 0;
  bool b = false;
  m_pclArchive->nSurEntree(m_nPosition, pclErreur, [&](CZVZipBase& cl) {
    b = cl.bEntreeCryptee(m_nPosition);
    return 0;
  });
  return b;
}

int32_t CZipFichier::nContenu(CSimpleBuffer& clContenu, CXError* pclErreur) const {
  if (!bAttache()) {
    CopieOctets(m_clContenu, clContenu);
    return 0;
  }
  return m_pclArchive->nSurEntree(m_nPosition, pclErreur, [&](CZVZipBase& cl) {
    CSimpleBuffer clLu;
    const int32_t nCode = nContenuEntree(cl, m_nPosition, clLu);
    const uint64_t nTaille = clLu.nGetTaille();
    if (nCode == 0) clContenu.Adopte(clLu.pAbandonne(), nTaille);
    return nCode;
  });
}

CDateTime& CZipFichier::dhChamp(eDateFichierZip eDate) {
  switch (eDate) {
    case eDateFichierZip::kPremiere: return m_dhPremiere;
    case eDateFichierZip::kTroisieme: return m_dhTroisieme;
    case eDateFichierZip::kModification: break;
  }
  return m_dhModification;
}

void CZipFichier::SetNom(const wchar_t* pszNom, CXError* pclErreur) {
  if (bRefuseSiAttache(pclErreur)) return;
  m_sNom = pszNom != nullptr ? pszNom : L"";
}

void CZipFichier::SetDate(eDateFichierZip eDate, const CDateTime& dh, CXError* pclErreur) {
  if (bRefuseSiAttache(pclErreur)) return;
  dhChamp(eDate) = dh;
}

void CZipFichier::SetAttributs(const wchar_t* pszTexte, CXError* pclErreur) {
  if (bRefuseSiAttache(pclErreur)) return;
  const wchar_t* psz = pszTexte != nullptr ? pszTexte : L"";
  for (int32_t i = 0; psz[i] != 0; ++i) {
    if (psz[i] != L'H') {
      if (pclErreur != nullptr) pclErreur->nSetErreur(&gstInfoModule, kErreurAttribut, static_cast<int32_t>(psz[i]), i);
      return;
    }
  }
  m_nAttributs = psz[0] != 0 ? kAttributCache : 0;
}

void CZipFichier::SetCrypte(const wchar_t* pszTexte, CXError* pclErreur) {
  if (bRefuseSiAttache(pclErreur)) return;
  const wchar_t* psz = pszTexte != nullptr ? pszTexte : L"";
  if (psz[0] == 0 || psz[1] != 0 || (psz[0] != L'+' && psz[0] != L'N' && psz[0] != L'n')) {
    if (pclErreur != nullptr) pclErreur->nSetErreur(&gstInfoModule, kErreurCryptage, psz);
    return;
  }
  m_bCrypte = psz[0] == L'+' ? 1 : 0;
}

void CZipFichier::SetContenu(const void* pOctets, uint64_t nTaille, CXError* pclErreur) {
  if (bRefuseSiAttache(pclErreur)) return;
  m_clContenu.SetDonnees(pOctets, nTaille);
}
