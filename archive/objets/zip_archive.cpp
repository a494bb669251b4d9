#include "archive/objets/zip_archive.h"

#include <atomic>
#include <cerrno>

#include "archive/base/zvzip_base.h"
#include "archive/binding/composante_zip.h"
#include "archive/binding/ostrl_zip.h"
#include "archive/binding/zip_stubs.h"
#include "base/component/component_definition.h"
#include "base/error/xerror.h"

namespace {

constexpr uint32_t kErreurElementAttache = 420158;
constexpr uint8_t kRefuseEnLot = 1;

// Archive kinds as the program sees them (index: the archive's own kind).
constexpr int32_t kaTypesProgramme[] = {1, 2, 0, 4, 0, 6, 7};

void Signale(CXError* pclErreur, int32_t nCode, bool bSysteme) {
  const int nErrno = errno;
  const uint32_t nErreur = nErreurDeCode(nCode);
  if (pclErreur == nullptr || nErreur == 0) return;
  pclErreur->nSetErreur(&gstInfoModule, nErreur);
  if (bSysteme) pclErreur->SetErreurSysteme(nErrno);
}

// The keyed collection of a zipArchive: its entries by position or name.
class CCollectionZip final : public IObjetCollection {
 public:
  explicit CCollectionZip(CZipArchive* pclArchive) : m_pclArchive(pclArchive) { m_pclArchive->vAjouteReference(); }
  void vAjouteReference() override { __atomic_add_fetch(&m_nRef, 1, __ATOMIC_ACQ_REL); }
  void vLibere() override {
    if (__atomic_sub_fetch(&m_nRef, 1, __ATOMIC_ACQ_REL) == 0) delete this;
  }
  IInterfaceObjetBase* vpGetInterface() override {
    vAjouteReference();
    return this;
  }
  int32_t vnGetGenreCollection() override { return kGenreCollectionCle; }
  int32_t vnNombre(int32_t* pnNombre, CXError* pclErreur) override {
    *pnNombre = m_pclArchive->nNombre(pclErreur);
    return 0;
  }
  int32_t vnElement(int32_t nIndice, IObjetComposante** ppclElement, CXError* pclErreur) override {
    *ppclElement = m_pclArchive->pclElement(nIndice, pclErreur);
    return *ppclElement != nullptr ? 0 : static_cast<int32_t>(0x80000001);
  }
  int32_t vnElementCle(const wchar_t* pszCle, bool, IObjetComposante** ppclElement, CXError* pclErreur) override {
    *ppclElement = m_pclArchive->pclElement(m_pclArchive->nPositionNom(pszCle), pclErreur);
    return *ppclElement != nullptr ? 0 : static_cast<int32_t>(0x80000001);
  }

 private:
  ~CCollectionZip() { m_pclArchive->vLibere(); }

  CZipArchive* m_pclArchive;
  int32_t m_nRef = 1;
};

}  // namespace

CZipArchive::CZipArchive() : m_pclOstrl(CComposanteZip::pclGetOstrl()) {
  static std::atomic<uint64_t> s_nSuivant{1};
  m_sNom = L"\x01zipArchive " + std::to_wstring(s_nSuivant.fetch_add(1));
}

CZipArchive::~CZipArchive() {
  nFerme();
  if (m_pclOstrl != nullptr) m_pclOstrl->vnRelease();
}

ITypeLangageVM* CZipArchive::vpGetTypeLangage() { return static_cast<ITypeLangageVM*>(pTypeZip(kTypeArchiveZip)); }

bool CZipArchive::bOuverte() const { return m_pclOstrl != nullptr && m_pclOstrl->bEstOuverte(m_sNom.c_str()); }

int32_t CZipArchive::nSurArchive(const std::function<int32_t(CZVZipBase&)>& f) {
  if (m_pclOstrl == nullptr) return kCodeNonOuverte;
  return m_pclOstrl->nSurArchive(m_sNom.c_str(), [&](CZVZipBase& cl) {
    const int32_t nLot = cl.nVerifieHorsLot(&kRefuseEnLot);
    return nLot != 0 ? nLot : f(cl);
  });
}

int32_t CZipArchive::nFerme() {
  if (!bOuverte()) return 0;
  const int32_t nCode = m_pclOstrl->nFerme(m_sNom.c_str());
  return nCode == kCodeNonOuverte ? 0 : nCode;
}

void CZipArchive::Reinitialise() {
  nFerme();
  m_sMotDePasse.clear();
}

std::wstring CZipArchive::sMotDePasse(CXError* pclErreur) {
  if (!bOuverte()) return m_sMotDePasse;
  std::wstring s;
  const int32_t nCode = nSurArchive([&](CZVZipBase& cl) { return cl.nMotDePasse(s); });
  if (nCode != 0) Signale(pclErreur, nCode, false);
  return s;
}

void CZipArchive::SetMotDePasse(const wchar_t* pszMotDePasse, CXError* pclErreur) {
  const wchar_t* psz = pszMotDePasse != nullptr ? pszMotDePasse : L"";
  if (!bOuverte()) {
    m_sMotDePasse = psz;
    return;
  }
  const int32_t nCode = nSurArchive([&](CZVZipBase& cl) { return cl.nChangeMotDePasse(psz); });
  if (nCode != 0) Signale(pclErreur, nCode, false);
}

void CZipArchive::AppliqueMotDePasseEnAttente(CXError* pclErreur) {
  if (m_sMotDePasse.empty()) return;
  const std::wstring s = std::move(m_sMotDePasse);
  m_sMotDePasse.clear();
  if (bOuverte()) SetMotDePasse(s.c_str(), pclErreur);
}

int64_t CZipArchive::llPropriete(int32_t nMembre, CXError* pclErreur) {
  if (!bOuverte()) return 0;
  int64_t ll = 0;
  const int32_t nCode = nSurArchive([&](CZVZipBase& cl) {
    switch (nMembre) {
      case 121: ll = cl.nNombreFichiers(); break;
      case 122: ll = cl.nNombreVolumesArchive(); break;
      case 123: ll = cl.nNiveauCompression(); break;
      case 124: ll = static_cast<int64_t>(cl.nTailleTotale()); break;
      case 125: ll = cl.nTailleArchive(); break;
      case 126: {
        const int32_t nType = cl.nTypeArchive();
        ll = nType >= 0 && nType <= 6 ? kaTypesProgramme[nType] : 0;
        break;
      }
      default: break;
    }
    return 0;
  });
  if (nCode == 0) return ll;
  Signale(pclErreur, nCode, true);
  return nMembre == 126 ? -1 : 0;
}

void CZipArchive::SetNiveauCompression(int32_t nNiveau, CXError* pclErreur) {
  const int32_t nCode = nSurArchive([&](CZVZipBase& cl) { return cl.nChangeNiveauCompression(nNiveau); });
  if (nCode != 0) Signale(pclErreur, nCode, true);
}

IObjetCollection* CZipArchive::pclCollection() { return new CCollectionZip(this); }

int32_t CZipArchive::nNombre(CXError* pclErreur) { return static_cast<int32_t>(llPropriete(121, pclErreur)); }

IObjetComposante* CZipArchive::pclElement(int32_t nPosition, CXError* pclErreur) {
  if (!bOuverte()) {
    Signale(pclErreur, kCodeNonOuverte, false);
    return nullptr;
  }
  int32_t nNombre = 0;
  const int32_t nCode = nSurArchive([&](CZVZipBase& cl) { return (nNombre = cl.nNombreFichiers()), 0; });
  if (nCode != 0) {
    Signale(pclErreur, nCode, true);
    return nullptr;
  }
  if (nPosition < 0 || nPosition >= nNombre) {
    Signale(pclErreur, kCodeIndiceHorsCatalogue, false);
    return nullptr;
  }
  return new CZipFichier(this, nPosition);
}

int32_t CZipArchive::nPositionNom(const wchar_t* pszNom) {
  int32_t nPosition = -1;
  nSurArchive([&](CZVZipBase& cl) { return (nPosition = cl.nChercheEntree(pszNom != nullptr ? pszNom : L"")), 0; });
  return nPosition;
}

CZipFichier::CZipFichier(CZipArchive* pclArchive, int32_t nPosition)
    : m_pclArchive(pclArchive), m_nPosition(nPosition) {
  m_pclArchive->vAjouteReference();
}

CZipFichier::~CZipFichier() { m_pclArchive->vLibere(); }

ITypeLangageVM* CZipFichier::vpGetTypeLangage() { return static_cast<ITypeLangageVM*>(pTypeZip(kTypeFichierZip)); }
