#include "archive/objets/zip_archive.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <vector>

#include "archive/base/progression_zip.h"
#include "archive/base/zvzip_base.h"
#include "archive/binding/composante_zip.h"
#include "archive/binding/ostrl_zip.h"
#include "archive/binding/zip_stubs.h"
#include "archive/objets/zip_fichier.h"
#include "base/array/simple_buffer.h"
#include "base/component/component_definition.h"
#include "base/error/xerror.h"
#include "base/object/yj_tableau.h"

namespace {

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
  std::lock_guard verrou(m_mutexMotDePasse);
  m_sMotDePasse.clear();
}

std::wstring CZipArchive::sMotDePasse(CXError* pclErreur) {
  if (!bOuverte()) {
    std::lock_guard verrou(m_mutexMotDePasse);
    return m_sMotDePasse;
  }
  std::wstring s;
  const int32_t nCode = nSurArchive([&](CZVZipBase& cl) { return cl.nMotDePasse(s); });
  if (nCode != 0) Signale(pclErreur, nCode, false);
  return s;
}

void CZipArchive::SetMotDePasse(const wchar_t* pszMotDePasse, CXError* pclErreur) {
  const wchar_t* psz = pszMotDePasse != nullptr ? pszMotDePasse : L"";
  if (!bOuverte()) {
    std::lock_guard verrou(m_mutexMotDePasse);
    m_sMotDePasse = psz;
    return;
  }
  const int32_t nCode = nSurArchive([&](CZVZipBase& cl) { return cl.nChangeMotDePasse(psz); });
  if (nCode != 0) Signale(pclErreur, nCode, false);
}

void CZipArchive::AppliqueMotDePasseEnAttente(CXError* pclErreur) {
  std::wstring s;
  {
    std::lock_guard verrou(m_mutexMotDePasse);
    s.swap(m_sMotDePasse);
  }
  if (!s.empty() && bOuverte()) SetMotDePasse(s.c_str(), pclErreur);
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

int32_t CZipArchive::nSurEntree(int32_t nPosition, CXError* pclErreur,
                                const std::function<int32_t(CZVZipBase&)>& f) {
  const int32_t nCode = nSurArchive([&](CZVZipBase& cl) {
    if (nPosition < 0 || nPosition >= cl.nNombreFichiers()) return kCodeIndiceHorsCatalogue;
    return f(cl);
  });
  if (nCode != 0) Signale(pclErreur, nCode, nCode == kCodeLotOuvert);
  return nCode;
}

namespace {

// Runs an operation of the component object on this object's archive and
// hands what it reported to the caller's error object.
template <class F>
int32_t nParComposante(CXError* pclErreur, F f) {
  CComposanteZip clZip;
  const int32_t nCode = f(clZip);
  if (pclErreur != nullptr && clZip.vpclGetErreur()->bEstErreur()) pclErreur->Copie(*clZip.vpclGetErreur());
  return nCode;
}

}  // namespace

int32_t CZipArchive::nAjouteElement(IObjetComposante* pclElement, const wchar_t* pszProcedure, void* pJauge,
                                    CXError* pclErreur) {
  if (!bOuverte()) {
    Signale(pclErreur, kCodeNonOuverte, true);
    return kCodeNonOuverte;
  }
  CZipFichier* pclFichier = CZipFichier::pclDe(pclElement);
  if (pclFichier == nullptr) {
    Signale(pclErreur, kCodeArgumentRefuse, false);
    return kCodeArgumentRefuse;
  }
  if (pclFichier->pclArchive() == this) return 0;
  // The entry is read first, under its own archive's lock alone, so that
  // two archives copying into each other never wait on one another.
  CSimpleBuffer clContenu;
  if (const int32_t nCode = pclFichier->nContenu(clContenu, pclErreur); nCode != 0) return nCode;
  const std::wstring sNomEntree = pclFichier->sNom(pclErreur);
  return nParComposante(pclErreur, [&](CComposanteZip& clZip) {
    return clZip.nAjouteTampon(m_sNom.c_str(), &clContenu, sNomEntree.c_str(), pszProcedure, pJauge);
  });
}

int32_t CZipArchive::nAjouteTableau(IYJTableau* pclTableau, const wchar_t* pszProcedure, void* pJauge,
                                    CXError* pclErreur) {
  int32_t nCode = nSurArchive([](CZVZipBase&) { return 0; });
  if (nCode == 0 && pclTableau == nullptr) nCode = kCodeArgumentRefuse;
  if (nCode != 0) {
    Signale(pclErreur, nCode, true);
    return nCode;
  }
  // One progress context for the whole walk: a step per entry to add.
  const int32_t nNombre = pclTableau->vnNombre();
  int32_t nAjouts = 0;
  for (int32_t i = 0; i < nNombre; ++i) {
    IObjetComposante* pclElement = nullptr;
    const CZipFichier* pclFichier = pclTableau->vbElement(i, &pclElement) ? CZipFichier::pclDe(pclElement) : nullptr;
    if (pclFichier != nullptr && pclFichier->pclArchive() != this) ++nAjouts;
  }
  return nParComposante(pclErreur, [&](CComposanteZip& clZip) {
    CJaugeZip clProgression;
    PrepareProgression(&clZip, pszProcedure, static_cast<IJaugeExec*>(pJauge), &clProgression, nullptr);
    nProgressionDebut(&clProgression, nAjouts);
    for (int32_t i = 0; i < nNombre; ++i) {
      IObjetComposante* pclElement = nullptr;
      if (!pclTableau->vbElement(i, &pclElement)) return clZip.nTermine(kCodeArgumentRefuse);
      const CZipFichier* pclFichier = CZipFichier::pclDe(pclElement);
      if (pclFichier == nullptr || pclFichier->pclArchive() == this) continue;
      CSimpleBuffer clContenu;
      if (const int32_t n = pclFichier->nContenu(clContenu, clZip.vpclGetErreur()); n != 0) return n;
      const std::wstring sEntree = pclFichier->sNom(clZip.vpclGetErreur());
      nProgressionFichier(&clProgression, sEntree.c_str());
      const CSimpleConstBufferBase& clOctets = clContenu;
      const int32_t n = clZip.nAjouteOctetsSuivis(m_sNom.c_str(), clOctets.pGetDonnees(), clOctets.nGetTaille(),
                                                  sEntree.c_str(), &clProgression);
      if (n != 0) return n;
    }
    return 0;
  });
}

int32_t CZipArchive::nSupprimeTableau(IYJTableau* pclTableau, const wchar_t* pszProcedure, void* pJauge,
                                      CXError* pclErreur) {
  int32_t nCode = nSurArchive([](CZVZipBase&) { return 0; });
  if (nCode == 0 && pclTableau == nullptr) nCode = kCodeArgumentRefuse;
  // Every element is resolved before anything is deleted.
  std::vector<int32_t> anPositions;
  const int32_t nNombre = nCode == 0 ? pclTableau->vnNombre() : 0;
  for (int32_t i = 0; i < nNombre && nCode == 0; ++i) {
    IObjetComposante* pclElement = nullptr;
    if (!pclTableau->vbElement(i, &pclElement)) {
      nCode = kCodeArgumentRefuse;
      break;
    }
    const CZipFichier* pclFichier = CZipFichier::pclDe(pclElement);
    if (pclFichier == nullptr) continue;
    if (pclFichier->pclArchive() != this) nCode = kCodeNonOuverte;
    anPositions.push_back(pclFichier->nPosition());
  }
  if (nCode != 0) {
    Signale(pclErreur, nCode, true);
    return nCode;
  }
  // Highest position first; an element given twice deletes its entry once.
  std::sort(anPositions.begin(), anPositions.end(), std::greater<>());
  anPositions.erase(std::unique(anPositions.begin(), anPositions.end()), anPositions.end());
  return nParComposante(pclErreur, [&](CComposanteZip& clZip) {
    CJaugeZip clProgression;
    PrepareProgression(&clZip, pszProcedure, static_cast<IJaugeExec*>(pJauge), &clProgression, nullptr);
    nProgressionDebut(&clProgression, static_cast<int32_t>(anPositions.size()));
    return clZip.nTermine(nSurArchive([&](CZVZipBase& cl) {
      const int32_t nFichiers = cl.nNombreFichiers();
      if (!anPositions.empty() && (anPositions.back() < 0 || anPositions.front() >= nFichiers)) {
        return kCodeIndiceHorsCatalogue;
      }
      for (const int32_t nPosition : anPositions) {
        const std::wstring sEntree = cl.pszNomEntree(nPosition);
        nProgressionFichier(&clProgression, sEntree.c_str());
        const int32_t n = cl.nSupprimeFichier(sEntree.c_str());
        if (n != 0) return n;
        if (!bProgressionAvance(&clProgression, -1, -1)) return kCodeArretProgression;
      }
      return cl.nApresModification();
    }));
  });
}

int32_t CZipArchive::nChangeMotDePasse(const wchar_t* pszMotDePasse, CXError* pclErreur) {
  const wchar_t* psz = pszMotDePasse != nullptr ? pszMotDePasse : L"";
  const int32_t nCode = nSurArchive([&](CZVZipBase& cl) { return cl.nChangeMotDePasse(psz); });
  if (nCode != 0) Signale(pclErreur, nCode, true);
  return nCode;
}
