// IOstrlZip: the zip functions as one object's slots, for the virtual
// machine and for other components (proxy object 1 of the component). The
// slot order and each slot's arguments are fixed: callers reach them by
// position (checked by the tests). Names are archive names of the table of
// open archives; entry numbers are 1-based; a result is 0 or an archive
// result code unless said otherwise. Window handles are accepted and not
// used. A library, when given, is the caller's component object: its error
// object receives the errors and its context gives the procedures.
#pragma once

#include <cstdint>

#include "base/string/xystring.h"

class IYJLibrary;
class IJaugeExec;
class CSimpleBuffer;

class IOstrlZip {
 public:
  virtual int32_t vnGetVersion() = 0;                                                               // 0: 10
  virtual int32_t vnGetSousVersion() = 0;                                                           // 1: 3
  virtual int32_t vnGetNumeroModule() = 0;                                                          // 2: 42
  virtual void vReserve3() = 0;                                                                     // 3
  virtual void vReserve4() = 0;                                                                     // 4
  virtual void vReserve5() = 0;                                                                     // 5
  virtual void vAddRef() = 0;                                                                       // 6
  virtual int32_t vnRelease() = 0;                                                                  // 7
  virtual int32_t ezipCree(const wchar_t* pszNom, const wchar_t* pszChemin, int32_t nOptions) = 0;  // 8
  virtual int32_t ezipOuvre(IYJLibrary* pclLibrairie, const wchar_t* pszNom, const wchar_t* pszChemin,
                            int32_t nOptions) = 0;                                                      // 9
  virtual int32_t ezipFerme(const wchar_t* pszNom) = 0;                                                 // 10
  virtual int32_t ezipSupprimeFichier(const wchar_t* pszNom, const wchar_t* pszEntree) = 0;             // 11
  virtual int32_t ezipSupprimeFichierNumero(const wchar_t* pszNom, int32_t nNumero) = 0;                // 12
  virtual int32_t ezipSupprimeTout(const wchar_t* pszNom) = 0;                                          // 13
  virtual int32_t ezipNbPartie(const wchar_t* pszNom) = 0;                                              // 14
  virtual int32_t ezipCalculeNbPartie(const wchar_t* pszNom, int64_t llTaille, int32_t* pnNombre) = 0;  // 15
  virtual int32_t ezipNbFichier(const wchar_t* pszNom) = 0;                                             // 16
  virtual int32_t ezipInfoFichier(const wchar_t* pszNom, const wchar_t* pszEntree,
                                  CXYString<wchar_t>& sInfo) = 0;                                                // 17
  virtual int32_t ezipInfoFichierNumero(const wchar_t* pszNom, int32_t nNumero, CXYString<wchar_t>& sInfo) = 0;  // 18
  virtual int32_t ezipListeFichier(const wchar_t* pszNom, CXYString<wchar_t>& sListe) = 0;                       // 19
  virtual int32_t ezipCherche(const wchar_t* pszNom, const wchar_t* pszTexte, bool bExact, int32_t nPremier,
                              int32_t* pnNumero) = 0;  // 20
  // At most 260 characters and the terminator are copied into the buffer.
  virtual int32_t ezipCheminFichierTampon(const wchar_t* pszNom, int32_t nNumero, int32_t nParties,
                                          wchar_t* pszTampon) = 0;  // 21
  virtual int32_t ezipTailleFichier(const wchar_t* pszNom, const wchar_t* pszEntree, bool bCompresse,
                                    int64_t* pllTaille) = 0;  // 22
  virtual int32_t ezipTailleFichierNumero(const wchar_t* pszNom, int32_t nNumero, bool bCompresse,
                                          int64_t* pllTaille) = 0;                             // 23
  virtual int32_t ezipTaille(const wchar_t* pszNom, bool bCompresse, int64_t* pllTaille) = 0;  // 24
  virtual bool ezipEstMultiPartie(const wchar_t* pszNom) = 0;                                  // 25
  virtual int32_t ezipDerniereErreur(const wchar_t* pszNom) = 0;                               // 26: 105 when unknown
  virtual CXYString<wchar_t> ezipFichierEnErreur(const wchar_t* pszNom) = 0;                   // 27
  virtual int32_t ezipRenommeFichierNumero(const wchar_t* pszNom, int32_t nNumero, const wchar_t* pszNouveau,
                                           bool bValide) = 0;  // 28
  virtual int32_t ezipRenommeFichier(const wchar_t* pszNom, const wchar_t* pszEntree,
                                     const wchar_t* pszNouveau) = 0;  // 29
  virtual int32_t ezipCreeExe(const wchar_t* pszNom, const wchar_t* pszCible, int32_t nOption, void* hFenetre,
                              const wchar_t* pszChemin1, const wchar_t* pszChemin2, int32_t nOption2) = 0;  // 30
  virtual bool ezipExiste(const wchar_t* pszNom) = 0;                                                       // 31
  virtual int32_t ezipMotDePasse(const wchar_t* pszNom, const wchar_t* pszMotDePasse) = 0;                  // 32
  // Copies at most nLongueur characters of the code's message, terminator
  // included; answers the characters copied.
  virtual int32_t ezipMessageErreur(int32_t nReserve, int32_t nCode, wchar_t* pszTampon, int32_t nLongueur) = 0;  // 33
  virtual int32_t ezipNiveauCompression(const wchar_t* pszNom, int32_t nNiveau) = 0;                              // 34
  virtual int32_t ezipAjouteFichier(const wchar_t* pszNom, const wchar_t* pszFichier, int32_t nOptionsChemin,
                                    void* hFenetre, bool bEcritTout, const wchar_t* pszRacine, int32_t nPourcentage,
                                    IYJLibrary* pclLibrairie, const wchar_t* pszProcedure,
                                    IJaugeExec* pclJauge) = 0;  // 35
  virtual int32_t ezipAjouteMemoire(const wchar_t* pszNom, const CSimpleBuffer* pclTampon, void* hFenetre,
                                    bool bEcritTout, const wchar_t* pszEntree, IYJLibrary* pclLibrairie,
                                    const wchar_t* pszProcedure, IJaugeExec* pclJauge) = 0;  // 36
  virtual int32_t ezipAjouteListeFichier(IYJLibrary* pclLibrairie, const wchar_t* pszNom, const wchar_t* pszListe,
                                         void* hFenetre, int32_t nOptions, IJaugeExec* pclJauge,
                                         const wchar_t* pszProcedure) = 0;  // 37
  virtual int32_t ezipExtraitFichierVers(IYJLibrary* pclLibrairie, const wchar_t* pszNom, const wchar_t* pszEntree,
                                         const wchar_t* pszDestination, void* hFenetre, int64_t llValeur,
                                         int32_t nPourcentage, IJaugeExec* pclJauge,
                                         const wchar_t* pszProcedure) = 0;  // 38
  virtual int32_t ezipExtraitFichier(IYJLibrary* pclLibrairie, const wchar_t* pszNom, const wchar_t* pszEntree,
                                     int32_t nOptions, void* hFenetre, int64_t llValeur, int32_t nPourcentage,
                                     IJaugeExec* pclJauge, const wchar_t* pszProcedure) = 0;  // 39
  virtual int32_t ezipExtraitFichierNumeroVers(IYJLibrary* pclLibrairie, const wchar_t* pszNom, int32_t nNumero,
                                               const wchar_t* pszDestination, void* hFenetre, int64_t llValeur,
                                               int32_t nPourcentage, IJaugeExec* pclJauge,
                                               const wchar_t* pszProcedure) = 0;  // 40
  virtual int32_t ezipExtraitFichierNumero(IYJLibrary* pclLibrairie, const wchar_t* pszNom, int32_t nNumero,
                                           int32_t nOptions, void* hFenetre, int64_t llValeur, int32_t nPourcentage,
                                           IJaugeExec* pclJauge, const wchar_t* pszProcedure) = 0;  // 41
  virtual int32_t ezipExtraitFichierMemoire(IYJLibrary* pclLibrairie, const wchar_t* pszNom, const wchar_t* pszEntree,
                                            CSimpleBuffer* pclTampon, void* hFenetre, int64_t llValeur, int32_t nOption,
                                            IJaugeExec* pclJauge,
                                            const wchar_t* pszProcedure) = 0;  // 42
  virtual int32_t ezipExtraitFichierNumeroMemoire(IYJLibrary* pclLibrairie, const wchar_t* pszNom, int32_t nNumero,
                                                  CSimpleBuffer* pclTampon, void* hFenetre, int64_t llValeur,
                                                  int32_t nOption, IJaugeExec* pclJauge,
                                                  const wchar_t* pszProcedure) = 0;  // 43
  virtual int32_t ezipExtraitFichierVersEx(IYJLibrary* pclLibrairie, const wchar_t* pszNom, const wchar_t* pszEntree,
                                           const wchar_t* pszDestination, int32_t nOptions, void* hFenetre,
                                           int64_t llValeur, int32_t nPourcentage, IJaugeExec* pclJauge,
                                           const wchar_t* pszProcedure) = 0;  // 44
  virtual int32_t ezipExtraitFichierNumeroVersEx(IYJLibrary* pclLibrairie, const wchar_t* pszNom, int32_t nNumero,
                                                 const wchar_t* pszDestination, int32_t nOptions, void* hFenetre,
                                                 int64_t llValeur, int32_t nPourcentage, IJaugeExec* pclJauge,
                                                 const wchar_t* pszProcedure) = 0;  // 45
  virtual int32_t ezipExtraitListe(IYJLibrary* pclLibrairie, const wchar_t* pszNom, const wchar_t* pszListe,
                                   int32_t nOptions, const wchar_t* pszErreur, IJaugeExec* pclJauge,
                                   const wchar_t* pszProcedure) = 0;  // 46
  virtual int32_t ezipExtraitListeVers(IYJLibrary* pclLibrairie, const wchar_t* pszNom, const wchar_t* pszListe,
                                       const wchar_t* pszDestination, void* hFenetre, int64_t llValeur,
                                       void* pInutilise, const wchar_t* pszErreur, IJaugeExec* pclJauge,
                                       const wchar_t* pszProcedure) = 0;  // 47
  virtual int32_t ezipExtraitListeVersEx(IYJLibrary* pclLibrairie, const wchar_t* pszNom, const wchar_t* pszListe,
                                         const wchar_t* pszDestination, int32_t nOptions, void* hFenetre,
                                         int64_t llValeur, void* pInutilise, const wchar_t* pszErreur,
                                         IJaugeExec* pclJauge, const wchar_t* pszProcedure) = 0;  // 48
  virtual int32_t ezipExtraitToutVers(IYJLibrary* pclLibrairie, const wchar_t* pszNom, const wchar_t* pszDestination,
                                      void* hFenetre, const wchar_t* pszErreur, int64_t llValeur, IJaugeExec* pclJauge,
                                      const wchar_t* pszProcedure) = 0;  // 49
  virtual int32_t ezipExtraitToutOption(IYJLibrary* pclLibrairie, const wchar_t* pszNom, int32_t nOption,
                                        void* hFenetre, const wchar_t* pszErreur, int64_t llValeur,
                                        IJaugeExec* pclJauge, const wchar_t* pszProcedure) = 0;  // 50
  virtual int32_t ezipExtraitToutVersEx(IYJLibrary* pclLibrairie, const wchar_t* pszNom, const wchar_t* pszDestination,
                                        int32_t nOptions, void* hFenetre, const wchar_t* pszErreur, int64_t llValeur,
                                        IJaugeExec* pclJauge,
                                        const wchar_t* pszProcedure) = 0;  // 51
  virtual int32_t ezipSupprimeListe(const wchar_t* pszNom, const wchar_t* pszListe, IYJLibrary* pclLibrairie,
                                    IJaugeExec* pclJauge, const wchar_t* pszProcedure) = 0;  // 52
  virtual int32_t ezipDecoupe(IYJLibrary* pclLibrairie, const wchar_t* pszNom, const wchar_t* pszDestination,
                              int64_t llTaille, bool bFerme, int32_t nReserve, IJaugeExec* pclJauge) = 0;  // 53
  virtual int32_t ezipReconstitue(IYJLibrary* pclLibrairie, const wchar_t* pszNom, const wchar_t* pszDestination,
                                  const wchar_t* pszQuestion, IJaugeExec* pclJauge) = 0;  // 54
  virtual int32_t ezipAjouteRepertoire(IYJLibrary* pclLibrairie, const wchar_t* pszNom, const wchar_t* pszRepertoire,
                                       bool bRecursif, int32_t nOptionsChemin, void* hFenetre, const wchar_t* pszRacine,
                                       const wchar_t* pszFiltre, IJaugeExec* pclJauge,
                                       const wchar_t* pszProcedure) = 0;  // 55
  virtual int32_t ezipExtraitTout(IYJLibrary* pclLibrairie, const wchar_t* pszNom, const wchar_t* pszRepertoireArchive,
                                  const wchar_t* pszDestination, int32_t nOptions, const wchar_t* pszErreur,
                                  IJaugeExec* pclJauge, const wchar_t* pszProcedure) = 0;  // 56
  virtual int32_t ezipRepertoireCourant(const wchar_t* pszNom, CXYString<wchar_t>& sPrecedent,
                                        const wchar_t* pszNouveau) = 0;  // 57
  virtual int32_t ezipCheminFichier(const wchar_t* pszNom, int32_t nNumero, int32_t nParties,
                                    CXYString<wchar_t>& sChemin) = 0;  // 58
  virtual int32_t ezipCreeExeEx(const wchar_t* pszNom, const wchar_t* pszCible, int32_t nOption, void* hFenetre,
                                const wchar_t* pszChemin1, const wchar_t* pszChemin2, int32_t nArgument,
                                int32_t nOption2) = 0;               // 59
  virtual int32_t ezipDebutModification(const wchar_t* pszNom) = 0;  // 60
  virtual int32_t ezipFinModification(const wchar_t* pszNom) = 0;    // 61

 protected:
  ~IOstrlZip() = default;
};
