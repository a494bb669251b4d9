// The archive component's library object: what pQueryProxy(60) and the
// description record's creation function hand to the virtual machine, and
// on which every plain-form stub calls one bridge operation. It owns nothing
// of the archives: the shared COstrlZip keeps them. Each bridge operation
// forwards to it, then tells the virtual machine which file was touched and
// turns the archive result code into an error of module 42.
//
// The object takes no lock (the archives' locks are COstrlZip's). The
// globals behind the shared object are set by initialisation and
// destruction, expected on one thread at a time.
#pragma once

#include <cstdint>

#include "base/component/yj_library.h"
#include "base/string/xystring.h"

class COstrlZip;
class CJaugeZip;
class CSimpleBuffer;
class IObjetComposante;
class CZVZipBase;

inline constexpr int32_t kModuleZip = 42;
// Volume size when a program gives none.
inline constexpr int64_t kTailleVolumeDefaut = 1457660;

// Kinds of the file notifications sent after a successful operation.
inline constexpr int32_t kNotificationAjout = 1;
inline constexpr int32_t kNotificationFichier = 15;
inline constexpr int32_t kNotificationRepertoire = 21;

// Options the component itself acts on.
inline constexpr int32_t kOptionMemoire = 32;
inline constexpr int32_t kOptionNomsUTF8 = 8;
inline constexpr int32_t kOptionSansUTF8Auto = 0x10;
inline constexpr int32_t kOptionCreeSiAbsente = 2;
// Host text mode in which new archives store their names in UTF-8.
inline constexpr int32_t kModeTexteUnicode = 3;

// The error number of an archive result code; 0 for codes that raise none.
uint32_t nErreurDeCode(int32_t nCode);
// The message text number of an archive result code for the language
// function that describes a code; 0 for the empty text.
uint32_t nTexteDeCode(int32_t nCode);
// Options of a new archive: UTF-8 names are added when the host works in
// Unicode and the program did not refuse them.
int32_t nOptionsNouvelleArchive(int32_t nOptions, int32_t nModeTexteHote);

// How a program gives the stored path of an added file: a mode number, or a
// text that is either "0", "1", "2" or an explicit stored path.
struct stMODESTOCKAGE {
  stMODESTOCKAGE(int32_t n) : nMode(n) {}  // NOLINT: a mode is given as a number
  stMODESTOCKAGE(const wchar_t* psz);      // NOLINT: or as a text
  int32_t nMode;
  const wchar_t* pszChemin = nullptr;  // with mode 18
};
inline constexpr int32_t kModeCheminExplicite = 18;

// The result of the function that extracts one entry: the result code, or
// the entry's content after an extraction into memory.
struct stVALEURZIP {
  int32_t nCode = 0;
  bool bTampon = false;
  CXYString<char> sTampon;
};

class CComposanteZip : public CYJLibrary {
 public:
  CComposanteZip();
  ~CComposanteZip() override;

  int32_t vnGetVersion() override { return 8; }
  int32_t vnGetSousVersion() override { return 2; }
  int32_t vnGetNumeroModule() override { return kModuleZip; }
  // Request 1: the shared implementation object with one more reference
  // (null before the first initialisation).
  void* vpQueryInterface(int32_t nRequete) override;
  // Makes sure the shared implementation object exists.
  bool vbInitialise() override;

  // The shared implementation object with one more reference, or null.
  static COstrlZip* pclGetOstrl();
  static bool bComposantePrete();

  // Bridge operations, one per language operation.
  int32_t nAjouteFichier(const wchar_t* pszArchive, const wchar_t* pszFichier, stMODESTOCKAGE stMode,
                         const wchar_t* pszProcedure, void* pJauge);
  int32_t nAjouteMemoire(const wchar_t* pszArchive, void* pValeur, int32_t nOptions, const wchar_t* pszNom,
                         const wchar_t* pszProcedure, void* pJauge);
  // The bytes of a buffer as an entry (the archive slots' form).
  int32_t nAjouteTampon(const wchar_t* pszArchive, const CSimpleBuffer* pclTampon, const wchar_t* pszNom,
                        const wchar_t* pszProcedure, void* pJauge);
  // The same under a progress context the caller prepared (one for many
  // additions).
  int32_t nAjouteOctetsSuivis(const wchar_t* pszArchive, const void* pDonnees, size_t nTaille, const wchar_t* pszNom,
                              CJaugeZip* pclProgression);
  int32_t nAjouteListeFichier(const wchar_t* pszArchive, const wchar_t* pszListe, int32_t nOptions, void* pJauge,
                              const wchar_t* pszProcedure);
  int32_t nAjouteRepertoire(const wchar_t* pszArchive, const wchar_t* pszRepertoire, bool bRecursif,
                            stMODESTOCKAGE stMode, const wchar_t* pszFiltre, const wchar_t* pszProcedure,
                            void* pJauge);
  int32_t nRenommeIndice(const wchar_t* pszArchive, int32_t nIndice, const wchar_t* pszNom);
  int32_t nRenomme(const wchar_t* pszArchive, const wchar_t* pszAncien, const wchar_t* pszNouveau);
  int32_t nChercheFichier(const wchar_t* pszArchive, const wchar_t* pszNom, bool bExact, int32_t nDebut);
  int32_t nCree(const wchar_t* pszArchive, const wchar_t* pszChemin, int32_t nOptions);
  int32_t nCreeExecutable(const wchar_t* pszArchive, const wchar_t* pszExecutable, int32_t nOption,
                          const wchar_t* pszTexte1, const wchar_t* pszTexte2, const wchar_t* pszTexte3,
                          const wchar_t* pszTexte4, int32_t nValeur);
  // The parameters of a zipParamètreCréationExe (another object: 111,
  // silently).
  int32_t nCreeExecutableParametres(const wchar_t* pszArchive, IObjetComposante* pclParametres);
  int32_t nDecoupeVolumes(const wchar_t* pszArchive, const wchar_t* pszCible, int64_t llTaille,
                          const wchar_t* pszProcedure, bool bRemplace, int32_t nValeur, void* pJauge);
  bool bEstMultiVolume(const wchar_t* pszArchive);
  CXYString<wchar_t> sNomEntree(const wchar_t* pszArchive, int32_t nIndice, int32_t nParties);
  stVALEURZIP vExtraitFichier(const wchar_t* pszArchive, const wchar_t* pszNom, const wchar_t* pszDestination,
                              const wchar_t* pszProcedure, void* pJauge);
  stVALEURZIP vExtraitFichierOption(const wchar_t* pszArchive, const wchar_t* pszNom, int32_t nOptions,
                                    const wchar_t* pszProcedure, void* pJauge);
  stVALEURZIP vExtraitFichierIndice(const wchar_t* pszArchive, int32_t nIndice, const wchar_t* pszDestination,
                                    const wchar_t* pszProcedure, void* pJauge);
  stVALEURZIP vExtraitFichierIndiceOption(const wchar_t* pszArchive, int32_t nIndice, int32_t nOptions,
                                          const wchar_t* pszProcedure, void* pJauge);
  int32_t nExtraitToutOption(const wchar_t* pszArchive, int32_t nOptions, const wchar_t* pszQuestion,
                             const wchar_t* pszProcedure, const wchar_t* pszProcedure2, void* pJauge);
  int32_t nExtraitTout(const wchar_t* pszArchive, const wchar_t* pszDestination, const wchar_t* pszQuestion,
                       int32_t nOptions, const wchar_t* pszProcedure, const wchar_t* pszProcedure2, void* pJauge);
  int32_t nFerme(const wchar_t* pszArchive, void* pJauge);
  CXYString<wchar_t> sFichierErreur(const wchar_t* pszArchive);
  CXYString<wchar_t> sInfoFichier(const wchar_t* pszArchive, const wchar_t* pszNom);
  CXYString<wchar_t> sInfoFichierIndice(const wchar_t* pszArchive, int32_t nIndice);
  CXYString<wchar_t> sListeFichier(const wchar_t* pszArchive);
  CXYString<wchar_t> sMessageCode(int32_t nCode);
  int32_t nNbFichier(const wchar_t* pszArchive);
  int32_t nNbVolumeArchive(const wchar_t* pszArchive);
  int32_t nNbVolumeTaille(const wchar_t* pszArchive, int64_t llTaille);
  int32_t nOuvre(const wchar_t* pszArchive, const wchar_t* pszChemin, int32_t nOptions);
  int32_t nRegroupeVolumes(const wchar_t* pszArchive, const wchar_t* pszChemin, const wchar_t* pszQuestion,
                           void* pJauge);
  int32_t nSupprimeFichier(const wchar_t* pszArchive, const wchar_t* pszNom);
  int32_t nSupprimeFichierIndice(const wchar_t* pszArchive, int32_t nIndice);
  int32_t nSupprimeListe(const wchar_t* pszArchive, const wchar_t* pszListe, const wchar_t* pszProcedure,
                         void* pJauge);
  int32_t nSupprimeTout(const wchar_t* pszArchive);
  int64_t llTailleTotale(const wchar_t* pszArchive, bool bStockee);
  int64_t llTailleFichier(const wchar_t* pszArchive, const wchar_t* pszNom, bool bStockee);
  int64_t llTailleFichierIndice(const wchar_t* pszArchive, int32_t nIndice, bool bStockee);
  int32_t nChangeMotDePasse(const wchar_t* pszArchive, const wchar_t* pszMotDePasse);
  int32_t nChangeNiveauCompression(const wchar_t* pszArchive, int32_t nNiveau);
  bool bEstOuverte(const wchar_t* pszArchive);
  int32_t nExtraitListe(const wchar_t* pszArchive, const wchar_t* pszListe, int32_t nOptions,
                        const wchar_t* pszProcedure, const wchar_t* pszProcedure2, void* pJauge);
  int32_t nExtraitListeVers(const wchar_t* pszArchive, const wchar_t* pszListe, const wchar_t* pszDestination,
                            int32_t nOptions, const wchar_t* pszProcedure, const wchar_t* pszProcedure2,
                            void* pJauge);
  int32_t nExtraitSelection(const wchar_t* pszArchive, const wchar_t* pszTexte1, const wchar_t* pszTexte2,
                            int32_t nOptions, const wchar_t* pszErreur, const wchar_t* pszProcedure, void* pJauge);
  CXYString<wchar_t> sChangeFiltre(const wchar_t* pszArchive, const wchar_t* pszFiltre);
  CXYString<wchar_t> sFiltresFichiers();
  int32_t nDebutLot(const wchar_t* pszArchive);
  int32_t nFinLot(const wchar_t* pszArchive);

  // The common tail of every bridge operation: the file notification after
  // a success, then the error of module 42 of a failing code (added to what
  // the error already holds, with the system error). Answers the code.
  int32_t nTermine(int32_t nCode, int32_t nNotification = 0, const wchar_t* pszChemin = nullptr);

 protected:
  // The host's text mode (3: Unicode); 0 when the host does not tell.
  virtual int32_t vnModeTexteHote() { return 0; }

 private:
  // What an operation does while a batch of modifications is open on its
  // archive: refused with 40 (most), allowed (single additions, the end of
  // the batch), or a query that answers its empty value, the archive
  // keeping 40 as its last code for the check that follows.
  enum class eEnLot { kRefuse, kPermis, kRequete };
  // Runs f on the archive of that name, with this object as the calling
  // context of the archive's hint: 105 when none is open, or before the
  // shared object exists.
  template <class F>
  int32_t nSurArchive(const wchar_t* pszArchive, F f, eEnLot eLot = eEnLot::kRefuse);
  // The host's file notification of that kind, when there is a host.
  void Notifie(int32_t nNotification, const wchar_t* pszChemin);
  // The operations that answer a value check the archive's last code after
  // the call: 40 raises the batch error.
  void VerifieDernierCode(const wchar_t* pszArchive);
  void AjouteErreur(uint32_t nErreur);
  // Message 10984 naming the entry whose destination folder could not be made.
  void SignaleDossierNonCree(const wchar_t* pszNom);
  CXYString<wchar_t> sLigneEntree(const wchar_t* pszArchive, int32_t nIndice);
  int32_t nAjouteOctets(const wchar_t* pszArchive, const void* pDonnees, size_t nTaille, const wchar_t* pszNom,
                        const wchar_t* pszProcedure, void* pJauge);

  bool m_bInitialise = false;
};
