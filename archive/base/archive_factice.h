// Test aid: an archive kind that keeps its entries in its catalogue only,
// so that the base's and the component's format-independent operations can
// be exercised without a file format. It records the calls the base makes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "archive/base/zvzip_base.h"

class CArchiveFactice : public CZVZipBase {
 public:
  CArchiveFactice() { m_nType = kArchiveZip; }

  // Adds an entry of that name and size.
  void Ajoute(const std::wstring& sNom, uint64_t nTaille = 0, int32_t nAttributs = 0, int32_t nMotDePasse = 0) {
    const stDateArchive st{2024, 2, 29, 23, 5, 9, 0};
    auto pEntree = std::make_unique<CRepEntree>();
    pEntree->bInitValeurs(sNom, nTaille, nTaille / 2, st, st, st, nAttributs, nMotDePasse, 0, 0);
    m_clRepertoire.bAjouteEntree(std::move(pEntree));
  }
  void SetDerniereErreur(int32_t n) { m_nDerniereErreur = n; }
  void SetDansBoucle(bool b) { m_bDansBoucle = b; }

  int32_t nCree(const wchar_t*) override { return 0; }
  int32_t nOuvre(const wchar_t*, int32_t, int64_t) override { return 0; }
  void vAccesFichier(bool) override {}
  void vAccesFichierLecture(bool) override {}
  void vAccesFichierEcriture(bool) override {}
  int32_t nDebutModification() override { return Trace(L"debut", m_nResultatDebut); }
  int32_t nFinModification() override { return Trace(L"fin", 0); }
  int32_t nRenommeEntree(int32_t, const wchar_t*, bool) override { return 0; }
  int32_t nAjouteFichier(const wchar_t* pszFichier, const wchar_t*, int32_t, bool bEcritTout, CJaugeZip*) override {
    return Trace(std::wstring(L"ajoute ") + pszFichier + (bEcritTout ? L" ecrit" : L""), 0);
  }
  int32_t nSupprimeFichier(const wchar_t* pszNom) override { return Trace(std::wstring(L"supprime ") + pszNom, 0); }
  int32_t nSupprimeTout() override { return Trace(L"tout", 0); }
  int32_t nExtraitFichier(const wchar_t*, const wchar_t*, pfnQUESTIONVOLUME, void*, int64_t, int32_t, uint32_t,
                          CJaugeZip*) override {
    vCompteExtractionUnitaire();
    return 0;
  }
  int32_t nExtraitFichierMemoire(const wchar_t*, CSimpleBuffer&, pfnQUESTIONVOLUME, void*, CJaugeZip*) override {
    vCompteExtractionUnitaire();
    return 0;
  }
  int32_t nEcritVolume(const wchar_t*, int64_t, int32_t, int64_t) override { return 0; }
  int32_t nEcritVolumeDeplace(const wchar_t*, int64_t, int32_t, int64_t) override { return 0; }
  int32_t nNombreVolumes(int64_t) override { return 1; }
  int32_t nRegroupeVolumes(const wchar_t*, pfnQUESTIONVOLUME, void*, CJaugeZip*) override { return 0; }
  int32_t nSupprimeListe(const wchar_t* pszListe, void*) override {
    return Trace(std::wstring(L"liste ") + pszListe, 0);
  }
  int32_t nChangeMotDePasse(const wchar_t*) override { return 0; }
  int32_t nMotDePasse(std::wstring&) override { return 0; }
  int32_t nChangeNiveauCompression(int32_t) override { return 0; }
  int32_t nNiveauCompression() override { return 0; }
  int32_t nChangeOptionsArchive(int32_t) override { return 0; }
  const wchar_t* pszExtensionVolume(int32_t) override { return L""; }
  void vChangeNomsUTF8(bool) override {}
  int32_t nAjouteBuffer(const void*, uint64_t, const wchar_t* pszNom, int32_t, bool bEcritTout, CJaugeZip*) override {
    return Trace(std::wstring(L"tampon ") + pszNom + (bEcritTout ? L" ecrit" : L""), 0);
  }
  int32_t nApresModification() override { return Trace(L"apres", 7); }
  int32_t nExtraitTout(const wchar_t*, pfnQUESTIONVOLUME, void*, int64_t, void*, uint32_t, CRappelErreurZip*,
                       CJaugeZip*) override {
    return 0;
  }
  int32_t nExtraitSelection(void*, const wchar_t*, pfnQUESTIONVOLUME, void*, int64_t, void*, uint32_t,
                            CRappelErreurZip*, CJaugeZip*, bool) override {
    return 0;
  }
  int32_t nExtraitToutFiltre(const wchar_t*, pfnQUESTIONVOLUME, void*, int64_t, void*, uint32_t, CRappelErreurZip*,
                             CJaugeZip*) override {
    return 0;
  }
  int32_t nExtraitToutSelonOptions(uint32_t, pfnQUESTIONVOLUME, int64_t, CRappelErreurZip*, CJaugeZip*) override {
    return 0;
  }
  int32_t nExtraitToutSelonOptionsFiltre(uint32_t, pfnQUESTIONVOLUME, int64_t, CRappelErreurZip*,
                                         CJaugeZip*) override {
    return 0;
  }
  int32_t nExtraitListe(const wchar_t*, const wchar_t*, pfnQUESTIONVOLUME, void*, int64_t, void*, uint32_t,
                        CRappelErreurZip*, CJaugeZip*) override {
    return 0;
  }
  int32_t nExtraitListeSelonOptions(uint32_t, const wchar_t*, pfnQUESTIONVOLUME, int64_t, CRappelErreurZip*,
                                    CJaugeZip*) override {
    return 0;
  }

  std::vector<std::wstring> m_appels;
  int32_t m_nResultatDebut = 0;

 private:
  int32_t Trace(const std::wstring& s, int32_t nResultat) {
    m_appels.push_back(s);
    return nResultat;
  }
};
