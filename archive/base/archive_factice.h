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
  // Records the file and the overall percentage the archive holds then.
  int32_t nAjouteFichier(const wchar_t* pszFichier, const wchar_t*, int32_t, bool bEcritTout, CJaugeZip*) override {
    m_pourcentages.push_back(m_nReserve);
    return Trace(std::wstring(L"ajoute ") + pszFichier + (bEcritTout ? L" ecrit" : L""), 0);
  }
  int32_t nSupprimeFichier(const wchar_t* pszNom) override { return Trace(std::wstring(L"supprime ") + pszNom, 0); }
  int32_t nSupprimeTout() override { return Trace(L"tout", 0); }
  // Records "name -> destination flags" and answers the next planned
  // result (0 when none is left).
  int32_t nExtraitFichier(const wchar_t* pszNom, const wchar_t* pszDestination, pfnQUESTIONVOLUME, void*, int64_t,
                          int32_t, uint32_t nDrapeaux, CJaugeZip*) override {
    vCompteExtractionUnitaire();
    m_extractions.push_back(std::wstring(pszNom) + L" -> " + pszDestination + L" " + std::to_wstring(nDrapeaux));
    if (m_resultats.empty()) return 0;
    const int32_t n = m_resultats.front();
    m_resultats.erase(m_resultats.begin());
    return n;
  }
  int32_t nExtraitFichierMemoire(const wchar_t*, CSimpleBuffer&, pfnQUESTIONVOLUME, void*, CJaugeZip*) override {
    vCompteExtractionUnitaire();
    return 0;
  }
  // Volume writes are recorded; volume 1 answers m_nResultatVolume1.
  int32_t nEcritVolume(const wchar_t*, int64_t, int32_t nVolume, int64_t) override {
    return Trace(L"volume " + std::to_wstring(nVolume), nVolume == 1 ? m_nResultatVolume1 : 0);
  }
  int32_t nEcritVolumeDeplace(const wchar_t*, int64_t, int32_t nVolume, int64_t) override {
    return Trace(L"deplace " + std::to_wstring(nVolume), 0);
  }
  // The count grows by one volume per volume size of reserve asked, so
  // that a caller that forgets the reserve writes too few volumes.
  int32_t nNombreVolumes(int64_t llTaille, int64_t llReserve) override {
    return m_nNombreVolumes + static_cast<int32_t>(llTaille > 0 ? llReserve / llTaille : 0);
  }
  int32_t nRegroupeVolumes(const wchar_t*, pfnQUESTIONVOLUME, void*, CJaugeZip*) override { return 0; }
  int32_t nSupprimeListe(const wchar_t* pszListe, CJaugeZip*) override {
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
  std::vector<std::wstring> m_appels;
  std::vector<std::wstring> m_extractions;
  std::vector<int32_t> m_resultats;
  std::vector<int32_t> m_pourcentages;
  int32_t m_nResultatDebut = 0;
  int32_t m_nNombreVolumes = 1;
  int32_t m_nResultatVolume1 = 0;

 private:
  int32_t Trace(const std::wstring& s, int32_t nResultat) {
    m_appels.push_back(s);
    return nResultat;
  }
};
