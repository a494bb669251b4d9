// The archive component's shared implementation object: the table of open
// archives by name, shared by every component object of the process.
//
// Contract: one recursive mutex guards the table. An operation locks it,
// finds the archive, takes the archive's own lock while still holding the
// table's, releases the table's and keeps the archive's for the whole
// operation: calls on one archive are serialised, calls on different
// archives run side by side. The reference count is a plain counter:
// component objects are initialised and destroyed on one thread at a time.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>

#include "archive/base/zvzip_base.h"
#include "archive/binding/interface_ostrl_zip.h"
#include "archive/outils/map_str_buffer.h"
#include "base/component/vm_interfaces.h"

// Archive result codes of the language layer.
inline constexpr int32_t kCodeCheminInvalide = 2;
inline constexpr int32_t kCodeCreationImpossible = 31;
inline constexpr int32_t kCodeNomUtilise = 104;
inline constexpr int32_t kCodeNonOuverte = 105;
inline constexpr int32_t kCodeVerrouImpossible = 110;
inline constexpr int32_t kCodeArgumentRefuse = 111;

class CComposanteZip;

// Handed to other components and the virtual machine as IOstrlZip: the zip
// functions by slot (ostrl_zip_slots.cpp), which forward to the component
// object's bridge operations, the caller's when it gives one.
class COstrlZip final : public IOstrlZip {
 public:
  COstrlZip();
  COstrlZip(const COstrlZip&) = delete;
  COstrlZip& operator=(const COstrlZip&) = delete;

  int32_t vnAddRef() { return ++m_nReferences; }
  // Destroys the object, and every archive still open, at the last release.
  int32_t vnRelease() override;

  // The slots.
  int32_t vnGetVersion() override { return 10; }
  int32_t vnGetSousVersion() override { return 3; }
  int32_t vnGetNumeroModule() override { return 42; }
  void vReserve3() override {}
  void vReserve4() override {}
  void vReserve5() override {}
  void vAddRef() override { vnAddRef(); }
  int32_t ezipCree(const wchar_t* pszNom, const wchar_t* pszChemin, int32_t nOptions) override;
  int32_t ezipOuvre(IYJLibrary* pclLibrairie, const wchar_t* pszNom, const wchar_t* pszChemin,
                    int32_t nOptions) override;
  int32_t ezipFerme(const wchar_t* pszNom) override;
  int32_t ezipSupprimeFichier(const wchar_t* pszNom, const wchar_t* pszEntree) override;
  int32_t ezipSupprimeFichierNumero(const wchar_t* pszNom, int32_t nNumero) override;
  int32_t ezipSupprimeTout(const wchar_t* pszNom) override;
  int32_t ezipNbPartie(const wchar_t* pszNom) override;
  int32_t ezipCalculeNbPartie(const wchar_t* pszNom, int64_t llTaille, int32_t* pnNombre) override;
  int32_t ezipNbFichier(const wchar_t* pszNom) override;
  int32_t ezipInfoFichier(const wchar_t* pszNom, const wchar_t* pszEntree, CXYString<wchar_t>& sInfo) override;
  int32_t ezipInfoFichierNumero(const wchar_t* pszNom, int32_t nNumero, CXYString<wchar_t>& sInfo) override;
  int32_t ezipListeFichier(const wchar_t* pszNom, CXYString<wchar_t>& sListe) override;
  int32_t ezipCherche(const wchar_t* pszNom, const wchar_t* pszTexte, bool bExact, int32_t nPremier,
                      int32_t* pnNumero) override;
  int32_t ezipCheminFichierTampon(const wchar_t* pszNom, int32_t nNumero, int32_t nParties,
                                  wchar_t* pszTampon) override;
  int32_t ezipTailleFichier(const wchar_t* pszNom, const wchar_t* pszEntree, bool bCompresse,
                            int64_t* pllTaille) override;
  int32_t ezipTailleFichierNumero(const wchar_t* pszNom, int32_t nNumero, bool bCompresse,
                                  int64_t* pllTaille) override;
  int32_t ezipTaille(const wchar_t* pszNom, bool bCompresse, int64_t* pllTaille) override;
  bool ezipEstMultiPartie(const wchar_t* pszNom) override;
  int32_t ezipDerniereErreur(const wchar_t* pszNom) override;
  CXYString<wchar_t> ezipFichierEnErreur(const wchar_t* pszNom) override;
  int32_t ezipRenommeFichierNumero(const wchar_t* pszNom, int32_t nNumero, const wchar_t* pszNouveau,
                                   bool bValide) override;
  int32_t ezipRenommeFichier(const wchar_t* pszNom, const wchar_t* pszEntree, const wchar_t* pszNouveau) override;
  int32_t ezipCreeExe(const wchar_t* pszNom, const wchar_t* pszCible, int32_t nOption, void* hFenetre,
                      const wchar_t* pszChemin1, const wchar_t* pszChemin2, int32_t nOption2) override;
  bool ezipExiste(const wchar_t* pszNom) override;
  int32_t ezipMotDePasse(const wchar_t* pszNom, const wchar_t* pszMotDePasse) override;
  int32_t ezipMessageErreur(int32_t nReserve, int32_t nCode, wchar_t* pszTampon, int32_t nLongueur) override;
  int32_t ezipNiveauCompression(const wchar_t* pszNom, int32_t nNiveau) override;
  int32_t ezipAjouteFichier(const wchar_t* pszNom, const wchar_t* pszFichier, int32_t nOptionsChemin, void* hFenetre,
                            bool bEcritTout, const wchar_t* pszRacine, int32_t nPourcentage, IYJLibrary* pclLibrairie,
                            const wchar_t* pszProcedure, IJaugeExec* pclJauge) override;
  int32_t ezipAjouteMemoire(const wchar_t* pszNom, const CSimpleBuffer* pclTampon, void* hFenetre, bool bEcritTout,
                            const wchar_t* pszEntree, IYJLibrary* pclLibrairie, const wchar_t* pszProcedure,
                            IJaugeExec* pclJauge) override;
  int32_t ezipAjouteListeFichier(IYJLibrary* pclLibrairie, const wchar_t* pszNom, const wchar_t* pszListe,
                                 void* hFenetre, int32_t nOptions, IJaugeExec* pclJauge,
                                 const wchar_t* pszProcedure) override;
  int32_t ezipExtraitFichierVers(IYJLibrary* pclLibrairie, const wchar_t* pszNom, const wchar_t* pszEntree,
                                 const wchar_t* pszDestination, void* hFenetre, int64_t llValeur, int32_t nPourcentage,
                                 IJaugeExec* pclJauge, const wchar_t* pszProcedure) override;
  int32_t ezipExtraitFichier(IYJLibrary* pclLibrairie, const wchar_t* pszNom, const wchar_t* pszEntree,
                             int32_t nOptions, void* hFenetre, int64_t llValeur, int32_t nPourcentage,
                             IJaugeExec* pclJauge, const wchar_t* pszProcedure) override;
  int32_t ezipExtraitFichierNumeroVers(IYJLibrary* pclLibrairie, const wchar_t* pszNom, int32_t nNumero,
                                       const wchar_t* pszDestination, void* hFenetre, int64_t llValeur,
                                       int32_t nPourcentage, IJaugeExec* pclJauge,
                                       const wchar_t* pszProcedure) override;
  int32_t ezipExtraitFichierNumero(IYJLibrary* pclLibrairie, const wchar_t* pszNom, int32_t nNumero,
                                   int32_t nOptions, void* hFenetre, int64_t llValeur, int32_t nPourcentage,
                                   IJaugeExec* pclJauge, const wchar_t* pszProcedure) override;
  int32_t ezipExtraitFichierMemoire(IYJLibrary* pclLibrairie, const wchar_t* pszNom, const wchar_t* pszEntree,
                                    CSimpleBuffer* pclTampon, void* hFenetre, int64_t llValeur, int32_t nOption,
                                    IJaugeExec* pclJauge, const wchar_t* pszProcedure) override;
  int32_t ezipExtraitFichierNumeroMemoire(IYJLibrary* pclLibrairie, const wchar_t* pszNom, int32_t nNumero,
                                          CSimpleBuffer* pclTampon, void* hFenetre, int64_t llValeur,
                                          int32_t nOption, IJaugeExec* pclJauge,
                                          const wchar_t* pszProcedure) override;
  int32_t ezipExtraitFichierVersEx(IYJLibrary* pclLibrairie, const wchar_t* pszNom, const wchar_t* pszEntree,
                                   const wchar_t* pszDestination, int32_t nOptions, void* hFenetre, int64_t llValeur,
                                   int32_t nPourcentage, IJaugeExec* pclJauge, const wchar_t* pszProcedure) override;
  int32_t ezipExtraitFichierNumeroVersEx(IYJLibrary* pclLibrairie, const wchar_t* pszNom, int32_t nNumero,
                                         const wchar_t* pszDestination, int32_t nOptions, void* hFenetre,
                                         int64_t llValeur, int32_t nPourcentage, IJaugeExec* pclJauge,
                                         const wchar_t* pszProcedure) override;
  int32_t ezipExtraitListe(IYJLibrary* pclLibrairie, const wchar_t* pszNom, const wchar_t* pszListe, int32_t nOptions,
                           const wchar_t* pszErreur, IJaugeExec* pclJauge, const wchar_t* pszProcedure) override;
  int32_t ezipExtraitListeVers(IYJLibrary* pclLibrairie, const wchar_t* pszNom, const wchar_t* pszListe,
                               const wchar_t* pszDestination, void* hFenetre, int64_t llValeur, void* pInutilise,
                               const wchar_t* pszErreur, IJaugeExec* pclJauge, const wchar_t* pszProcedure) override;
  int32_t ezipExtraitListeVersEx(IYJLibrary* pclLibrairie, const wchar_t* pszNom, const wchar_t* pszListe,
                                 const wchar_t* pszDestination, int32_t nOptions, void* hFenetre, int64_t llValeur,
                                 void* pInutilise, const wchar_t* pszErreur, IJaugeExec* pclJauge,
                                 const wchar_t* pszProcedure) override;
  int32_t ezipExtraitToutVers(IYJLibrary* pclLibrairie, const wchar_t* pszNom, const wchar_t* pszDestination,
                              void* hFenetre, const wchar_t* pszErreur, int64_t llValeur, IJaugeExec* pclJauge,
                              const wchar_t* pszProcedure) override;
  int32_t ezipExtraitToutOption(IYJLibrary* pclLibrairie, const wchar_t* pszNom, int32_t nOption, void* hFenetre,
                                const wchar_t* pszErreur, int64_t llValeur, IJaugeExec* pclJauge,
                                const wchar_t* pszProcedure) override;
  int32_t ezipExtraitToutVersEx(IYJLibrary* pclLibrairie, const wchar_t* pszNom, const wchar_t* pszDestination,
                                int32_t nOptions, void* hFenetre, const wchar_t* pszErreur, int64_t llValeur,
                                IJaugeExec* pclJauge, const wchar_t* pszProcedure) override;
  int32_t ezipSupprimeListe(const wchar_t* pszNom, const wchar_t* pszListe, IYJLibrary* pclLibrairie,
                            IJaugeExec* pclJauge, const wchar_t* pszProcedure) override;
  int32_t ezipDecoupe(IYJLibrary* pclLibrairie, const wchar_t* pszNom, const wchar_t* pszDestination, int64_t llTaille,
                      bool bFerme, int32_t nReserve, IJaugeExec* pclJauge) override;
  int32_t ezipReconstitue(IYJLibrary* pclLibrairie, const wchar_t* pszNom, const wchar_t* pszDestination,
                          const wchar_t* pszQuestion, IJaugeExec* pclJauge) override;
  int32_t ezipAjouteRepertoire(IYJLibrary* pclLibrairie, const wchar_t* pszNom, const wchar_t* pszRepertoire,
                               bool bRecursif, int32_t nOptionsChemin, void* hFenetre, const wchar_t* pszRacine,
                               const wchar_t* pszFiltre, IJaugeExec* pclJauge, const wchar_t* pszProcedure) override;
  int32_t ezipExtraitTout(IYJLibrary* pclLibrairie, const wchar_t* pszNom, const wchar_t* pszRepertoireArchive,
                          const wchar_t* pszDestination, int32_t nOptions, const wchar_t* pszErreur,
                          IJaugeExec* pclJauge, const wchar_t* pszProcedure) override;
  int32_t ezipRepertoireCourant(const wchar_t* pszNom, CXYString<wchar_t>& sPrecedent,
                                const wchar_t* pszNouveau) override;
  int32_t ezipCheminFichier(const wchar_t* pszNom, int32_t nNumero, int32_t nParties,
                            CXYString<wchar_t>& sChemin) override;
  int32_t ezipCreeExeEx(const wchar_t* pszNom, const wchar_t* pszCible, int32_t nOption, void* hFenetre,
                        const wchar_t* pszChemin1, const wchar_t* pszChemin2, int32_t nArgument,
                        int32_t nOption2) override;
  int32_t ezipDebutModification(const wchar_t* pszNom) override;
  int32_t ezipFinModification(const wchar_t* pszNom) override;

  // Runs f(archive) on the archive of that name under its own lock; 105
  // when no archive of that name is open.
  template <class F>
  int32_t nSurArchive(const wchar_t* pszNom, F f) {
    CZVZipBase* pclArchive = pclVerrouille(pszNom);
    if (pclArchive == nullptr) return kCodeNonOuverte;
    const int32_t nResultat = f(*pclArchive);
    pclArchive->vDeverrouille();
    return nResultat;
  }

  // Puts a new archive under a name; 104 when the name is in use.
  int32_t nAjouteArchive(const wchar_t* pszNom, std::unique_ptr<CZVZipBase> pclArchive);
  // Destroys the archive of that name (it writes what it still holds);
  // 105 when none is open, 40 (closed all the same) when a batch was open.
  // A compressed tar reports on the gauge the compression it does then.
  int32_t nFerme(const wchar_t* pszNom, CJaugeZip* pclJauge = nullptr);
  bool bEstOuverte(const wchar_t* pszNom);
  // Reports every open archive: f(archive, catalogue size, name).
  template <class F>
  void PourChaqueArchive(F f) {
    std::lock_guard verrou(m_mutex);
    for (void* p = m_archives.pPremier(); p != nullptr; p = m_archives.pSuivant()) {
      CZVZipBase* pclArchive = *static_cast<CZVZipBase**>(p);
      f(*pclArchive, pclArchive->nTailleCatalogue(), m_archives.pszCleCourante());
    }
  }

 private:
  ~COstrlZip();
  // The archive of that name with its lock taken, or null.
  CZVZipBase* pclVerrouille(const wchar_t* pszNom);
  // The component object a slot works through: the caller's, or one of
  // this object's own.
  CComposanteZip& Composante(IYJLibrary* pclLibrairie = nullptr);

  int32_t m_nReferences = 0;
  std::recursive_mutex m_mutex;
  // Archive name -> the archive object (owned).
  CMapStrBuffer m_archives;
  std::unique_ptr<CComposanteZip> m_pclComposante;
};
