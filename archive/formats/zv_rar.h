// RAR archives (kind 3), read only, on the archive base: the headers come
// from our own walk of the blocks (rar4_blocs.*), the content from the
// system's archive reading library, which decodes every method. What the
// library does not check, this object does: the CRC of every extracted
// content (a mismatch gives 3 and removes what was written) and protected
// entries, refused with 5 since the library cannot decipher them.
//
// Contract: as every archive object, used under its own lock. Between
// calls no volume is held open, except inside an extraction loop, where one
// reading walk serves the entries in archive order. A volume missing when
// the archive is opened or read is asked for through the volume question.
// Every change answers 31.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "archive/base/zvzip_base.h"
#include "archive/formats/rar4_blocs.h"

struct archive;

class CZVRar : public CZVZipBase {
 public:
  CZVRar();
  ~CZVRar() override;

  static constexpr int32_t kCodeModification = 31;

  int32_t nCree(const wchar_t*) override { return nErreur(kCodeModification); }
  int32_t nOuvre(const wchar_t* pszChemin, int32_t nOptions, int64_t llDebut) override;
  void vAccesFichier(bool) override {}
  void vAccesFichierLecture(bool) override {}
  void vAccesFichierEcriture(bool) override {}
  int32_t nDebutModification() override { return nErreur(kCodeModification); }
  int32_t nFinModification() override { return nErreur(kCodeModification); }
  int64_t nTailleFichierArchive() override;
  int32_t nRenommeEntree(int32_t, const wchar_t*, bool) override { return nErreur(kCodeModification); }
  int32_t nAjouteFichier(const wchar_t*, const wchar_t*, int32_t, bool, CJaugeZip*) override {
    return nErreur(kCodeModification);
  }
  int32_t nSupprimeFichier(const wchar_t*) override { return nErreur(kCodeModification); }
  int32_t nSupprimeTout() override { return nErreur(kCodeModification); }
  int32_t nExtraitFichier(const wchar_t* pszNom, const wchar_t* pszDestination, pfnQUESTIONVOLUME pfnQuestion,
                          void* pDonnees, int64_t llValeur, int32_t nPourcentage, uint32_t nDrapeaux,
                          CJaugeZip* pclJauge) override;
  int32_t nExtraitFichierMemoire(const wchar_t* pszNom, CSimpleBuffer& clTampon, pfnQUESTIONVOLUME pfnQuestion,
                                 void* pDonnees, CJaugeZip* pclJauge) override;
  int32_t nEcritVolume(const wchar_t*, int64_t, int32_t, int64_t) override { return nErreur(kCodeModification); }
  int32_t nEcritVolumeDeplace(const wchar_t*, int64_t, int32_t, int64_t) override { return nErreur(kCodeModification); }
  int32_t nNombreVolumes(int64_t, int64_t) override {
    nErreur(kCodeModification);
    return -1;
  }
  int32_t nNombreVolumesArchive() override { return static_cast<int32_t>(m_catalogue.Volumes().size()); }
  bool bMultiVolume() override { return m_catalogue.Volumes().size() > 1; }
  int32_t nRegroupeVolumes(const wchar_t*, pfnQUESTIONVOLUME, void*, CJaugeZip*) override {
    return nErreur(kCodeModification);
  }
  // The catalogue keeps the archive's order: it is never sorted.
  void vClasseEntrees() override {}
  bool bLectureSeule() override { return true; }
  int32_t nSupprimeListe(const wchar_t*, CJaugeZip*) override { return nErreur(kCodeModification); }
  int32_t nChangeMotDePasse(const wchar_t* pszMotDePasse) override;
  int32_t nMotDePasse(std::wstring& sMotDePasse) override;
  int32_t nChangeNiveauCompression(int32_t) override { return nErreur(kCodeModification); }
  int32_t nNiveauCompression() override { return nErreur(kCodeModification); }
  int32_t nChangeOptionsArchive(int32_t) override { return nErreur(kCodeModification); }
  const wchar_t* pszExtensionVolume(int32_t) override { return L".rar"; }
  void vChangeNomsUTF8(bool) override {}
  int64_t nTailleArchive() override { return nTailleFichierArchive(); }
  int32_t nAjouteBuffer(const void*, uint64_t, const wchar_t*, int32_t, bool, CJaugeZip*) override {
    return nErreur(kCodeModification);
  }

 private:
  // Walks the library's reading to entry nIndice (reusing the walk under
  // way inside a loop when it has not passed it) and hands its content to
  // fEcrit, checking its size and CRC: 0, 3, 5 (protected), 30 (the
  // library failed), 4 (a volume given up), or fEcrit's refusal as 2.
  int32_t nLitEntree(int32_t nIndice, pfnQUESTIONVOLUME pfnQuestion, void* pDonnees,
                     const std::function<bool(const void*, size_t)>& fEcrit);
  void vFermeLecture();
  // The entry an extraction asks for (-1 when absent), its name kept for
  // the errors.
  int32_t nDebutExtraction(const wchar_t* pszNom);

  std::wstring m_sMotDePasse;
  CCatalogueRar4 m_catalogue;
  struct archive* m_pLecture = nullptr;
  int32_t m_nProchaine = 0;  // the entry the walk under way reads next
};
