// The archive object of zip archives: the archive base's operations over the
// zip engine, which it owns, with the base's catalogue loaded from the
// engine's entry table.
//
// Contract: used under the archive's own lock (the language layer's table
// of open archives takes it around every call). The archive file stays open
// between calls once the archive is open, for reading and writing when the
// archive is writable. The catalogue lists the engine's entries with "/"
// separators; a name given with "\" is converted before any lookup or write.
// Changes are written at once (the entry, then the directory behind it), or
// within a batch of the base once at its end.
//
// An archive may also live inside a file the caller holds open, behind bytes
// of its own (a program...). The object then keeps a descriptor of its own
// on that open file (the foreign stream) for as long as the archive stays
// open, never the caller's object: either side may close or go first, and
// the caller's file is never closed by the object. While it is held the
// engine works on it and the archive path is not opened again; the bytes in
// front of the start offset are never written.
#pragma once

#include <string>
#include <vector>

#include "archive/base/zvzip_base.h"
#include "archive/formats/codes_archive.h"
#include "archive/zip/fichier_posix.h"
#include "archive/zip/win_zip.h"


// The archive code of every zip engine code: none passes through as a code
// that means something else here (1002 for a code the engine never gives).
int32_t nCodeDeMoteur(int nMoteur);

class CZVWinZip : public CZVZipBase {
 public:
  CZVWinZip();
  ~CZVWinZip() override;

  int32_t nCree(const wchar_t* pszChemin) override;
  int32_t nCreeDansFichier(CPosixFile& clFichier, int64_t llDebut) override;
  int32_t nOuvre(const wchar_t* pszChemin, int32_t nOptions, int64_t llDebut) override;
  int32_t nOuvreDansFichier(CPosixFile& clFichier, int32_t nOptions, int64_t llDebut) override;
  void vAccesFichier(bool bOuvre) override;
  void vAccesFichierLecture(bool bOuvre) override;
  void vAccesFichierEcriture(bool bOuvre) override;
  int32_t nDebutModification() override;
  int32_t nFinModification() override;
  int64_t nTailleFichierArchive() override;
  int32_t nRenommeEntree(int32_t nIndice, const wchar_t* pszNom, bool bValide) override;
  int32_t nAjouteFichier(const wchar_t* pszFichier, const wchar_t* pszChemin, int32_t nOptions, bool bEcritTout,
                         CJaugeZip* pclJauge) override;
  int32_t nSupprimeFichier(const wchar_t* pszNom) override;
  int32_t nSupprimeTout() override;
  int32_t nExtraitFichier(const wchar_t* pszNom, const wchar_t* pszDestination, pfnQUESTIONVOLUME pfnQuestion,
                          void* pDonnees, int64_t llValeur, int32_t nPourcentage, uint32_t nDrapeaux,
                          CJaugeZip* pclJauge) override;
  int32_t nExtraitFichierMemoire(const wchar_t* pszNom, CSimpleBuffer& clTampon, pfnQUESTIONVOLUME pfnQuestion,
                                 void* pDonnees, CJaugeZip* pclJauge) override;
  int32_t nEcritVolume(const wchar_t* pszCible, int64_t llTailleVolume, int32_t nVolume, int64_t llReserve) override;
  int32_t nEcritVolumeDeplace(const wchar_t* pszCible, int64_t llTailleVolume, int32_t nVolume,
                              int64_t llReserve) override;
  int32_t nNombreVolumes(int64_t llTailleVolume, int64_t llReserve) override;
  int32_t nRegroupeVolumes(const wchar_t* pszChemin, pfnQUESTIONVOLUME pfnQuestion, void* pDonnees,
                           CJaugeZip* pclJauge) override;
  int32_t nChercheEntree(const wchar_t* pszNom) override;
  int32_t nSupprimeListe(const wchar_t* pszListe, CJaugeZip* pclJauge) override;
  int32_t nChangeMotDePasse(const wchar_t* pszMotDePasse) override;
  int32_t nMotDePasse(std::wstring& sMotDePasse) override;
  int32_t nChangeNiveauCompression(int32_t nNiveau) override;
  int32_t nNiveauCompression() override;
  int32_t nChangeOptionsArchive(int32_t nOptions) override;
  const wchar_t* pszExtensionVolume(int32_t nVolume) override;
  void vChangeNomsUTF8(bool bUTF8) override;
  int32_t nAjouteBuffer(const void* pDonnees, uint64_t nTaille, const wchar_t* pszNom, int32_t nOptions,
                        bool bEcritTout, CJaugeZip* pclJauge) override;

 private:
  // Archive open, single-volume and writable, then the file open for
  // reading and writing: 0, or 1000, 101, 102, 4.
  int32_t nVerifieModifiable();
  // The object back to an empty single-volume archive at a path, nothing
  // open, before a create.
  void vPrepareCreation(std::wstring sChemin, int64_t llDebut);
  // The empty archive (its end record alone) written at llDebut of an open
  // stream, whatever followed cut off; the engine is left on that stream.
  // 0 or 2.
  int32_t nEcritArchiveVide(CPosixFile& clFlux, int64_t llDebut);
  bool bFluxEtranger() const { return m_clFluxEtranger.bEstOuvert(); }
  // Closes the object's own descriptor of a foreign stream (the caller's
  // file stays open) and puts the engine back on the archive file.
  void vLibereFluxEtranger();
  int32_t nChargeCatalogue();
  // The common part of adding a file or a buffer: the entry is written from
  // what fLit reads (bytes, count read; false on a read failure). The
  // progress object is told the share done after each chunk; a stop asked
  // before the entry is closed abandons it (106).
  template <class FLit>
  int32_t nCompresse(const std::string& sSource, const std::wstring& sNom, uint64_t llTaille, bool bEcritTout,
                     CJaugeZip* pclJauge, FLit fLit);
  // Catalogue entry of the engine's last entry.
  void AjouteAuCatalogue(const std::wstring& sNom, const stDateArchive& stCreation,
                         const stDateArchive& stModification, const stDateArchive& stAcces);
  // The engine's current entry copied to the descriptor (nothing beyond
  // llTaille), the share written told to the progress object after each
  // block: 0, 30, 35, 36, or 39 when it asks to stop; the count written in
  // llEcrits.
  class CLectureVolumes;
  int32_t nCopieEntree(int nDescripteur, uint64_t llTaille, uint64_t& llEcrits, CLectureVolumes& clVolumes,
                       CJaugeZip* pclJauge);
  // The buffer the source chunks and the extracted blocks go through, at
  // least nTaille bytes; null when it cannot grow. Kept for the next entry:
  // a tree of small files would otherwise allocate and clear it per file.
  unsigned char* pTampon(size_t nTaille);

  // The volume count for that size with r bytes kept free in the last
  // volume: -1 with the last error 103 under the minimum size.
  int32_t nCompteVolumes(int64_t llTailleVolume, int64_t llReserve);
  // Disk nDisque of a split archive: the archive's own file for the disk
  // of the directory, else the archive's path with the disk's extension.
  std::wstring sCheminDisque(uint32_t nDisque);
  // Opens a volume for reading; while it does not open the question is
  // asked (1 tries again, anything else gives up): 0, or 4.
  int32_t nDemandeVolume(CPosixFile& clVolume, uint32_t nDisque, pfnQUESTIONVOLUME pfnQuestion, void* pDonnees);
  // The bytes [llDebut, llFin) of the archive appended to the target.
  bool bCopiePlage(CPosixFile& clSource, int64_t llDebut, int64_t llFin, CPosixFile& clCible);

  CPosixFile m_clFluxEtranger;
  CWinZip m_zip;
  std::vector<unsigned char> m_tampon;
};

// The volumes an entry of a split archive is read from: the volume of the
// entry's disk, then the following ones as its data goes on, each asked for
// through the volume request when missing. At the end the archive's own
// file is the engine's stream again. Does nothing for a single archive.
class CZVWinZip::CLectureVolumes {
 public:
  CLectureVolumes(CZVWinZip& clArchive, pfnQUESTIONVOLUME pfnQuestion, void* pDonnees)
      : m_clArchive(clArchive), m_pfnQuestion(pfnQuestion), m_pDonnees(pDonnees) {}
  ~CLectureVolumes();
  CLectureVolumes(const CLectureVolumes&) = delete;
  CLectureVolumes& operator=(const CLectureVolumes&) = delete;

  // The current entry's volume becomes the engine's stream: 0, or 4.
  int32_t nDebut();
  // Some bytes of the open entry (at least one): 0, 30, or 4.
  int32_t nLit(void* pBuffer, size_t nLongueur, size_t& nProduits);

 private:
  int32_t nOuvreDisque(uint32_t nDisque);

  CZVWinZip& m_clArchive;
  pfnQUESTIONVOLUME m_pfnQuestion;
  void* m_pDonnees;
  CPosixFile m_clVolume;
  uint32_t m_nDisque = 0;
};
