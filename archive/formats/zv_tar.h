// Tar archives, plain (kind 5) or gzip-compressed (kind 6), on the archive
// base. The entries live in the base's catalogue (a directory's name ends
// with "/") and, in the same order, their places in the tar stream.
//
// Contract: as every archive object, used under its own lock. Every change
// is written at once. A compressed archive is worked on through an
// uncompressed copy beside it; when it changed, closing compresses the copy
// into a third file beside it and renames that over the archive, so that a
// failure leaves the old archive whole. Deleting entries, passwords,
// compression levels and volumes answer 34.
#pragma once

#include <string>
#include <vector>

#include "archive/base/zvzip_base.h"
#include "archive/formats/tarball.h"

class CZVTar : public CZVZipBase {
 public:
  explicit CZVTar(bool bCompresse);
  ~CZVTar() override;

  int32_t nCree(const wchar_t* pszChemin) override;
  int32_t nOuvre(const wchar_t* pszChemin, int32_t nOptions, int64_t llDebut) override;
  void vAccesFichier(bool) override {}
  void vAccesFichierLecture(bool) override {}
  void vAccesFichierEcriture(bool) override {}
  int32_t nDebutModification() override { return 0; }
  int32_t nFinModification() override { return 0; }
  int64_t nTailleFichierArchive() override;
  int32_t nRenommeEntree(int32_t nIndice, const wchar_t* pszNom, bool bValide) override;
  int32_t nAjouteFichier(const wchar_t* pszFichier, const wchar_t* pszChemin, int32_t nOptions, bool bEcritTout,
                         CJaugeZip* pclJauge) override;
  int32_t nSupprimeFichier(const wchar_t*) override { return nErreur(kCodeTarNonGere); }
  int32_t nSupprimeTout() override;
  int32_t nExtraitFichier(const wchar_t* pszNom, const wchar_t* pszDestination, pfnQUESTIONVOLUME pfnQuestion,
                          void* pDonnees, int64_t llValeur, int32_t nPourcentage, uint32_t nDrapeaux,
                          CJaugeZip* pclJauge) override;
  int32_t nExtraitFichierMemoire(const wchar_t* pszNom, CSimpleBuffer& clTampon, pfnQUESTIONVOLUME pfnQuestion,
                                 void* pDonnees, CJaugeZip* pclJauge) override;
  int32_t nEcritVolume(const wchar_t*, int64_t, int32_t, int64_t) override { return nErreur(kCodeTarNonGere); }
  int32_t nEcritVolumeDeplace(const wchar_t*, int64_t, int32_t, int64_t) override { return nErreur(kCodeTarNonGere); }
  int32_t nNombreVolumes(int64_t, int64_t) override { return nErreur(kCodeTarNonGere); }
  int32_t nNombreVolumesArchive() override { return 1; }
  int32_t nRegroupeVolumes(const wchar_t*, pfnQUESTIONVOLUME, void*, CJaugeZip*) override {
    return nErreur(kCodeTarNonGere);
  }
  // Every entry counts, directories too.
  int32_t nNombreFichiers() override;
  // The catalogue keeps the stream's order: it is never sorted.
  void vClasseEntrees() override {}
  // A tar header keeps one time, the modification's: the two other dates
  // are null.
  stDateArchive stDateCreationEntree(int32_t) override { return {}; }
  stDateArchive stDateAccesEntree(int32_t) override { return {}; }
  int32_t nSupprimeListe(const wchar_t*, CJaugeZip*) override { return nErreur(kCodeTarNonGere); }
  int32_t nChangeMotDePasse(const wchar_t*) override { return nErreur(kCodeTarNonGere); }
  int32_t nMotDePasse(std::wstring&) override { return nErreur(kCodeTarNonGere); }
  int32_t nChangeNiveauCompression(int32_t) override { return nErreur(kCodeTarNonGere); }
  int32_t nNiveauCompression() override { return nErreur(kCodeTarNonGere); }
  int32_t nChangeOptionsArchive(int32_t) override { return 0; }
  const wchar_t* pszExtensionVolume(int32_t) override { return m_bCompresse ? L"tar.gz" : L"tar"; }
  void vChangeNomsUTF8(bool) override {}
  int64_t nTailleArchive() override;
  int32_t nAjouteBuffer(const void* pDonnees, uint64_t nTaille, const wchar_t* pszNom, int32_t nOptions,
                        bool bEcritTout, CJaugeZip* pclJauge) override;
  int32_t nApresModification() override { return 0; }
  // A load stopped at a refused header answers 3 after extracting the rest.
  int32_t nExtraitTout(const wchar_t* pszDestination, pfnQUESTIONVOLUME pfnQuestion, void* pDonnees, int64_t llValeur,
                       void* pReserve, uint32_t nDrapeaux, CRappelErreurZip* pclRappel, CJaugeZip* pclJauge) override;

  static constexpr int32_t kCodeTarNonGere = 34;

  // Closes, writing a changed compressed archive back: 0, or 5 when it
  // could not be written (the archive on disk is then the old one). The
  // compression moves the gauge, when one is given, from 0 to 100 (it
  // cannot be stopped: the changes would be lost).
  int32_t nFerme(CJaugeZip* pclJauge = nullptr);

 private:
  // Opens the stream (through an uncompressed copy for a gzip file): 0, 2, 3.
  int32_t nOuvreFlux(bool bEcriture);
  void vCharge();
  // Appends an entry to the catalogue and to the stream places, together.
  void vCatalogue(const std::wstring& sNom, const stEntreeTar& e);
  int32_t nAjoute(stEntreeTar& e, const std::function<bool(void*, size_t)>& fLit);
  const stEntreeTar* pEntree(const wchar_t* pszNom, int& nPosition);

  bool m_bCompresse;
  CTarball m_clTar;
  std::vector<stEntreeTar> m_entrees;
  std::string m_sCopie;  // the uncompressed copy of a gzip archive
  bool m_bModifie = false;
  bool m_bChargeIncomplet = false;
};
