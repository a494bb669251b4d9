// The base of every archive object (zip, own format, tar, RAR): what all
// kinds share and the format-independent operations, behind one table of
// virtual operations whose order is fixed (the language layer and other
// components drive every archive kind through it; checked by the tests).
//
// Contract: an archive object belongs to its creator (the language layer's
// table of open archives, or an archive file handed to another component).
// Every operation runs under the archive's own recursive lock, taken with
// bVerrouille by the caller for the whole operation; one thread may take it
// again inside an operation. The calling context is set only for the
// duration of one language call.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>

#include "archive/catalogue/repertoire.h"
#include "archive/zip/fichier_posix.h"

class CSimpleBuffer;
class CJaugeZip;
class CRappelErreurZip;

// Asks the user for something a format needs (a missing volume...): 1 to
// retry, 0 to give up.
using pfnQUESTIONVOLUME = int32_t (*)(int32_t nQuestion, void* pDonnees);

// What a volume question is given: the error that tells why (module 42),
// the volume's number, the prompt and path texts, and the caller's context.
struct stQUESTIONVOLUME {
  class CXError* pclErreur = nullptr;
  int32_t nVolume = 0;
  const wchar_t* pszTexte = nullptr;
  const wchar_t* pszChemin = nullptr;
  void* pContexte = nullptr;
};

// Kinds of archive (nTypeArchive).
inline constexpr int32_t kArchiveZVZip = 0;
inline constexpr int32_t kArchiveZip = 1;
inline constexpr int32_t kArchiveRar = 3;
inline constexpr int32_t kArchiveTar = 5;
inline constexpr int32_t kArchiveTarGz = 6;

// Archive result codes produced by the base.
inline constexpr int32_t kCodeIndiceHorsCatalogue = 1;
inline constexpr int32_t kCodeNonSupporte = 26;
inline constexpr int32_t kCodeLotOuvert = 40;
inline constexpr int32_t kCodeIndisponible = 5;
// An entry whose stored name would lead outside the destination folder.
inline constexpr int32_t kCodeNomHorsDestination = 42;

// Error of module 42 built by the base: the hint after many single
// extractions.
inline constexpr uint32_t kErreurExtractionsUnitaires = 420164;
inline constexpr int32_t kSeuilExtractionsUnitaires = 20;

// The calling context's side that the base uses: whether it takes the hint
// and its report operation.
class IContexteAppelZip {
 public:
  virtual bool vbAccepteConseil() = 0;
  virtual void vSignaleConseil(uint32_t nErreur, int32_t nNombre, const wchar_t* pszArchive) = 0;

 protected:
  ~IContexteAppelZip() = default;
};

class CZVZipBase {
 public:
  CZVZipBase();
  CZVZipBase(const CZVZipBase&) = delete;
  CZVZipBase& operator=(const CZVZipBase&) = delete;

  virtual ~CZVZipBase();                                                                     // 0, 1
  virtual int32_t nCree(const wchar_t* pszChemin) = 0;                                       // 2
  virtual int32_t nCreeDansFichier(CPosixFile& clFichier, int64_t llDebut);                  // 3
  virtual int32_t nOuvre(const wchar_t* pszChemin, int32_t nOptions, int64_t llDebut) = 0;   // 4
  virtual int32_t nOuvreDansFichier(CPosixFile& clFichier, int32_t nOptions, int64_t llDebut);  // 5
  virtual void vAccesFichier(bool bOuvre) = 0;                                               // 6
  virtual void vAccesFichierLecture(bool bOuvre) = 0;                                        // 7
  virtual void vAccesFichierEcriture(bool bOuvre) = 0;                                       // 8
  virtual int32_t nDebutModification() = 0;                                                  // 9
  virtual int32_t nFinModification() = 0;                                                    // 10
  virtual int64_t nTailleCatalogue();                                                        // 11
  virtual int64_t nTailleFichierArchive();                                                   // 12
  virtual int32_t nRenommeEntree(int32_t nIndice, const wchar_t* pszNom, bool bValide) = 0;  // 13
  virtual bool bFiltreDefini();                                                              // 14
  virtual bool bVerifieFiltre(const wchar_t* pszNom);                                        // 15
  virtual int32_t nAjouteFichier(const wchar_t* pszFichier, const wchar_t* pszChemin, int32_t nOptions,
                                 bool bEcritTout, CJaugeZip* pclJauge) = 0;  // 16
  virtual int32_t nAjouteFichierFiltre(const wchar_t* pszFichier, const wchar_t* pszChemin, int32_t nOptions,
                                       bool bEcritTout, CJaugeZip* pclJauge);  // 17
  virtual int32_t nSupprimeFichier(const wchar_t* pszNom) = 0;                 // 18
  virtual int32_t nSupprimeFichierFiltre(const wchar_t* pszNom);               // 19
  virtual int32_t nSupprimeTout() = 0;                                         // 20
  virtual int32_t nSupprimeToutFiltre();                                       // 21
  virtual int32_t nExtraitFichier(const wchar_t* pszNom, const wchar_t* pszDestination, pfnQUESTIONVOLUME pfnQuestion,
                                  void* pDonnees, int64_t llValeur, int32_t nPourcentage, uint32_t nDrapeaux,
                                  CJaugeZip* pclJauge) = 0;  // 22
  virtual int32_t nExtraitFichierFiltre(const wchar_t* pszNom, const wchar_t* pszDestination,
                                        pfnQUESTIONVOLUME pfnQuestion, void* pDonnees, int64_t llValeur,
                                        int32_t nPourcentage, uint32_t nDrapeaux, CJaugeZip* pclJauge);  // 23
  virtual int32_t nExtraitFichierMemoire(const wchar_t* pszNom, CSimpleBuffer& clTampon, pfnQUESTIONVOLUME pfnQuestion,
                                         void* pDonnees, CJaugeZip* pclJauge) = 0;  // 24
  virtual int32_t nExtraitFichierMemoireFiltre(const wchar_t* pszNom, CSimpleBuffer& clTampon,
                                               pfnQUESTIONVOLUME pfnQuestion, void* pDonnees,
                                               CJaugeZip* pclJauge);  // 25
  virtual int32_t nEcritVolume(const wchar_t* pszCible, int64_t llTailleVolume, int32_t nVolume,
                               int64_t llReserve) = 0;  // 26
  virtual int32_t nEcritVolumeDeplace(const wchar_t* pszCible, int64_t llTailleVolume, int32_t nVolume,
                                      int64_t llReserve) = 0;  // 27
  // Volumes of that size the archive needs when the last one keeps llReserve
  // bytes free; -1 (with the last error set) when the size is refused.
  virtual int32_t nNombreVolumes(int64_t llTailleVolume, int64_t llReserve) = 0;  // 28
  virtual int32_t nNombreVolumesArchive();                     // 29
  virtual bool bMultiVolume();                                 // 30
  virtual const wchar_t* pszFiltre();                          // 31
  virtual const wchar_t* pszChangeFiltre(std::wstring& sAncien, const wchar_t* pszMasque);  // 32
  virtual int32_t nRegroupeVolumes(const wchar_t* pszChemin, pfnQUESTIONVOLUME pfnQuestion, void* pDonnees,
                                   CJaugeZip* pclJauge) = 0;  // 33
  virtual int32_t nNombreFichiers();                          // 34
  virtual int32_t nTypeArchive();                             // 35
  virtual void vClasseEntrees();                              // 36
  virtual int32_t nNombreEntrees();                           // 37
  virtual const wchar_t* pszNomEntree(int32_t nIndice);       // 38
  virtual bool bEntreeRepertoire(int32_t nIndice);            // 39
  virtual bool bEntreeSelectionnee(int32_t nIndice);          // 40
  virtual uint64_t nTailleEntree(int32_t nIndice);            // 41
  virtual uint64_t nTailleStockeeEntree(int32_t nIndice);     // 42
  virtual stDateArchive stDateCreationEntree(int32_t nIndice);      // 43
  virtual stDateArchive stDateAccesEntree(int32_t nIndice);         // 44
  virtual stDateArchive stDateModificationEntree(int32_t nIndice);  // 45
  virtual int32_t nAttributsEntree(int32_t nIndice);          // 46
  virtual bool bEntreeCryptee(int32_t nIndice);               // 47
  virtual int32_t nChercheEntree(const wchar_t* pszNom);      // 48
  virtual int32_t nDerniereErreur();                          // 49
  virtual const wchar_t* pszFichierErreur();                  // 50
  virtual int32_t nCreeExecutable(const wchar_t* pszExecutable, const void* pParametres,
                                  const wchar_t* const* ppszTextes, int32_t nValeur);  // 51
  virtual bool bLectureSeule();                                                        // 52
  virtual bool bEstFichierArchive(const wchar_t* pszFichier);                          // 53
  virtual int32_t nSupprimeListe(const wchar_t* pszListe, CJaugeZip* pclJauge) = 0;    // 54
  virtual int32_t nSupprimeListeFiltre(const wchar_t* pszListe, CJaugeZip* pclJauge);  // 55
  virtual int32_t nChangeMotDePasse(const wchar_t* pszMotDePasse) = 0;                 // 56
  virtual int32_t nMotDePasse(std::wstring& sMotDePasse) = 0;                          // 57
  virtual int32_t nChangeNiveauCompression(int32_t nNiveau) = 0;                       // 58
  virtual int32_t nNiveauCompression() = 0;                                            // 59
  virtual int32_t nChangeOptionsArchive(int32_t nOptions) = 0;                         // 60
  virtual const wchar_t* pszExtensionVolume(int32_t nVolume) = 0;                      // 61
  virtual void vChangeNomsUTF8(bool bUTF8) = 0;                                        // 62
  virtual void vChangeReserve(int32_t nReserve);                                       // 63
  virtual int64_t nTailleArchive();                                                    // 64
  virtual int32_t nAjouteBuffer(const void* pDonnees, uint64_t nTaille, const wchar_t* pszNom, int32_t nOptions,
                                bool bEcritTout, CJaugeZip* pclJauge) = 0;  // 65
  virtual int32_t nAjouteBufferFiltre(const void* pDonnees, uint64_t nTaille, const wchar_t* pszNom,
                                      int32_t nOptions, bool bEcritTout, CJaugeZip* pclJauge);  // 66
  virtual int32_t nApresModification();                                                         // 67
  virtual int32_t nApresModificationHorsLot();                                                  // 68
  // The extraction loops over the catalogue or a list of names, shared by
  // every format (extraction_boucles.cpp).
  virtual int32_t nExtraitTout(const wchar_t* pszDestination, pfnQUESTIONVOLUME pfnQuestion, void* pDonnees,
                               int64_t llValeur, void* pReserve, uint32_t nDrapeaux, CRappelErreurZip* pclRappel,
                               CJaugeZip* pclJauge);  // 69
  // The entries under an archive directory (every entry when it is null or
  // empty), in directory mode or flag mode.
  virtual int32_t nExtraitSelection(const wchar_t* pszRepertoireArchive, const wchar_t* pszDestination,
                                    pfnQUESTIONVOLUME pfnQuestion, void* pDonnees, int64_t llValeur, void* pReserve2,
                                    uint32_t nDrapeaux, CRappelErreurZip* pclRappel, CJaugeZip* pclJauge,
                                    bool bSelonDrapeaux);  // 70
  virtual int32_t nExtraitToutFiltre(const wchar_t* pszDestination, pfnQUESTIONVOLUME pfnQuestion, void* pDonnees,
                                     int64_t llValeur, void* pReserve, uint32_t nDrapeaux, CRappelErreurZip* pclRappel,
                                     CJaugeZip* pclJauge);  // 71
  virtual int32_t nExtraitToutSelonOptions(uint32_t nDrapeaux, pfnQUESTIONVOLUME pfnQuestion, int64_t llValeur,
                                           CRappelErreurZip* pclRappel, CJaugeZip* pclJauge);  // 72
  virtual int32_t nExtraitToutSelonOptionsFiltre(uint32_t nDrapeaux, pfnQUESTIONVOLUME pfnQuestion, int64_t llValeur,
                                                 CRappelErreurZip* pclRappel, CJaugeZip* pclJauge);  // 73
  virtual int32_t nExtraitListe(const wchar_t* pszDestination, const wchar_t* pszListe, pfnQUESTIONVOLUME pfnQuestion,
                                void* pDonnees, int64_t llValeur, void* pReserve, uint32_t nDrapeaux,
                                CRappelErreurZip* pclRappel, CJaugeZip* pclJauge);  // 74
  virtual int32_t nExtraitListeSelonOptions(uint32_t nDrapeaux, const wchar_t* pszListe, pfnQUESTIONVOLUME pfnQuestion,
                                            int64_t llValeur, CRappelErreurZip* pclRappel,
                                            CJaugeZip* pclJauge);  // 75
  virtual int32_t nDebutLot();                                     // 76
  virtual int32_t nFinLot();                                       // 77

  // Operations that are not virtual.
  bool bVerrouille();
  void vDeverrouille();
  // 40 (also kept as the last error) when a batch is open and *pbRefuse is
  // non-zero; else 0.
  int32_t nVerifieHorsLot(const uint8_t* pbRefuse);
  // Counts one single-entry operation made outside the loops: the formats
  // call it at the start of each single extraction, the filtered additions
  // for each entry written at once (outside a batch). The 20th gives the
  // hint to the calling context, once, unless it was silenced.
  void vCompteExtractionUnitaire();
  // The text line of one entry: name, sizes, dates, hidden and password
  // marks separated by tabs; 1 when the index is not below nNombreFichiers.
  int32_t nLigneEntree(int32_t nIndice, std::wstring& sLigne);
  uint64_t nTailleTotale();

  // Writes every volume of a multi-volume copy, from the last one down to
  // the first, with the format's volume writer; before each volume the free
  // space of the target's file system is checked and, when short, the
  // question (given a stQUESTIONVOLUME) asked until it gives up (3) or room
  // is found. A volume that fails stops the writing with its code; else
  // the result is 0.
  int32_t nEcritVolumes(const wchar_t* pszCible, const wchar_t* pszTexte, int64_t llTailleVolume, bool bDeplace,
                        int64_t llReserve, pfnQUESTIONVOLUME pfnQuestion, void* pContexte, CJaugeZip* pclJauge);

  // One entry extracted into a destination directory (its stored folders
  // recreated below it, as the loops' directory mode does), or to the path
  // the extraction flags give (flag mode); never outside that directory.
  int32_t nExtraitDansRepertoire(const wchar_t* pszNom, const wchar_t* pszDestination, uint32_t nDrapeaux,
                                 pfnQUESTIONVOLUME pfnQuestion, void* pDonnees, CJaugeZip* pclJauge);
  int32_t nExtraitSelonDrapeaux(const wchar_t* pszNom, uint32_t nDrapeaux, pfnQUESTIONVOLUME pfnQuestion,
                                void* pDonnees, CJaugeZip* pclJauge);
  // After one of the two: its 2 came from a folder of the destination that
  // could not be created (not from the file).
  bool bDossierNonCree() const { return m_bDossierNonCree; }

  static bool bSignatureZVZip(const wchar_t* pszChemin);
  // A RAR 5 file is refused; with an error object, information 10998
  // naming the file is added to it.
  static bool bSignatureRar(const wchar_t* pszChemin, class CXError* pclErreur);
  static bool bEstTarGz(const wchar_t* pszChemin);
  static bool bExtensionTar(const wchar_t* pszChemin);

  // Context fields that the language layer sets around a call.
  void SetContexte(IContexteAppelZip* pclContexte) { m_pclContexte = pclContexte; }
  void SetConseilDonne(bool b) { m_bConseilDonne = b; }
  bool bConseilDonne() const { return m_bConseilDonne != 0; }
  void SetValeurFermeture(uint64_t n) { m_nValeurFermeture = n; }
  const std::wstring& sGetChemin() const { return m_sChemin; }
  int32_t nGetExtractionsUnitaires() const { return m_nExtractionsUnitaires; }

 protected:
  // Bytes available on the file system of a directory (-1 when unknown);
  // the volume writing asks through here.
  virtual int64_t llEspaceLibre(const std::string& sRepertoire);
  // Opens a volume file for reading; while it does not open, the question
  // is asked (error 420126 with the volume's number and path, joined to the
  // system's error): 1 tries again, anything else gives up. 0, or 4 when
  // given up (or without a question).
  int32_t nOuvreVolumeDemande(CPosixFile& clVolume, const std::wstring& sChemin, int32_t nNumero,
                              pfnQUESTIONVOLUME pfnQuestion, void* pDonnees);
  // Sets the last error and answers it.
  int32_t nErreur(int32_t nCode) { return m_nDerniereErreur = nCode; }

  // With flag 0x40, an existing regular file at the destination goes first.
  void vSupprimeSiRemplace(uint32_t nDrapeaux, const wchar_t* pszDestination);
  // Opens for writing (created or truncated) the destination of an
  // extraction, or creates it as a directory (answer 0). A destination the
  // base computed from a stored name is opened below its root without
  // following any symbolic link; another one is opened as given. -1 on
  // failure (errno kept).
  int nOuvreDestination(const wchar_t* pszDestination, bool bRepertoire);

  std::wstring m_sChemin;
  int32_t m_nOptions = 0;
  int32_t m_bMultiVolume = 0;
  int32_t m_bEcriture = 1;
  int32_t m_bOuvert = 0;
  CRepertoire m_clRepertoire;
  int32_t m_nVolumes = 0;
  int32_t m_nDerniereErreur = 0;
  std::wstring m_sFichierErreur;
  CPosixFile m_clFichier;
  int32_t m_bOuvertEcriture = 0;
  int64_t m_llDebut = 0;
  int32_t m_nType = -1;
  int32_t m_nReserve = 0;
  std::wstring m_sExtensionVolume;
  std::recursive_mutex m_mutex;
  pfnQUESTIONVOLUME m_pfnQuestion = nullptr;  // the volume dialogue's default comes with the volumes
  int32_t m_bDansBoucle = 0;
  int32_t m_nExtractionsUnitaires = 0;
  uint8_t m_bConseilDonne = 0;
  IContexteAppelZip* m_pclContexte = nullptr;
  uint64_t m_nValeurFermeture = 0;
  std::wstring m_sFiltre;
  uint8_t m_bLot = 0;
  // The destination computed for the extraction under way: the folder it
  // must stay in and the path relative to it.
  std::wstring m_sDestinationConfinee;
  std::string m_sRacineExtraction;
  std::string m_sRelatifExtraction;
  bool m_bDossierNonCree = false;

 private:
  // The destination of one entry (directory mode with a destination text,
  // else flag mode), its folder created when bCree; 0, 2 when the folder
  // cannot be created, 3 when the stored name would leave the destination.
  int32_t nPrepareDestination(const wchar_t* pszNom, const wchar_t* pszDestination, bool bSelonDrapeaux,
                              uint32_t nDrapeaux, bool bCree, std::wstring& sDestination);
  // The loops' common scheme over the catalogue (pszListe null) or a list.
  // pszRepertoireArchive, when not empty, limits the catalogue walk to the
  // entries under that archive directory.
  int32_t nBoucleExtraction(const wchar_t* pszListe, const wchar_t* pszRepertoireArchive,
                            const wchar_t* pszDestination, bool bSelonDrapeaux, pfnQUESTIONVOLUME pfnQuestion,
                            void* pDonnees, int64_t llValeur, uint32_t nDrapeaux, CRappelErreurZip* pclRappel,
                            CJaugeZip* pclJauge, int nForme);
};

// The whole name against a mask, case-sensitive: "*" any run of characters
// (none included), "?" exactly one character.
bool bCorrespondMasque(const wchar_t* pszNom, const wchar_t* pszMasque);
