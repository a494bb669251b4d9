// The zip engine: the entry table of one zip archive read from its central
// directory, the reading of one entry at a time (inflate, decrypt, CRC
// check), the writing of one new entry at a time (deflate, encrypt, local
// header fixed afterwards), the central directory and end records, deletion
// and renaming in place, and the offsets of split volumes.
//
// Contract: an engine belongs to one archive object and is called under that
// object's lock, by one thread at a time. It works on the stream the owner
// hands it (vChangeFlux) and never closes it. At most one entry is open for
// reading and one being written. Every size, count and offset read from the
// archive is checked against the file before anything is allocated or read;
// a damaged archive gives an engine code, never a crash.
#pragma once

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "archive/zip/chiffre_zip.h"
#include "archive/zip/deflate_entier.h"
#include "archive/zip/nom_insensible.h"
#include "archive/zip/zip_format.h"

class CPosixFile;

class CWinZip {
 public:
  CWinZip();
  ~CWinZip();
  CWinZip(const CWinZip&) = delete;
  CWinZip& operator=(const CWinZip&) = delete;

  // The stream of the archive (owned by the caller) and the number of bytes
  // in front of the archive in it (given before nOuvre).
  void vChangeFlux(CPosixFile* pFlux) { m_pFlux = pFlux; }
  CPosixFile* pFlux() const { return m_pFlux; }
  void vChangeDecalage(int64_t llDecalage) { m_llDecalageOuverture = llDecalage; }
  int64_t llDecalage() const { return m_llDecalage; }

  int nOuvre(const std::string& sChemin, bool bCreation);

  bool bChangeMotDePasse(const wchar_t* pszMotDePasse);
  const wchar_t* pszMotDePasse() const { return m_sMotDePasse.c_str(); }
  void vChangeNiveau(int nNiveau) { m_nNiveau = nNiveau; }
  int nNiveau() const { return m_nNiveau; }
  void vChangeNomsUTF8(bool bUtf8) { m_bUtf8 = bUtf8; }
  void vChangeZip64(bool bZip64) { m_bZip64 = bZip64; }
  bool bZip64() const { return m_bZip64; }
  bool bMultiDisque() const { return m_bMultiDisque; }
  uint32_t nDisque() const { return m_fin.nDisque; }
  uint32_t nDisqueRepertoire() const { return m_fin.nDisqueRepertoire; }

  // The entry table, in central directory order.
  int nNombreEntrees() const { return static_cast<int>(m_entrees.size()); }
  const stFICZIP& Entree(int i) const { return *m_entrees[static_cast<size_t>(i)]; }
  const stFICZIP* pEntreeCourante() const;
  int nIndiceCourant() const { return m_nCourant; }

  int nPremiereEntree();
  int nEntreeSuivante(bool bRedemarre = false);
  int nChercheNom(const std::wstring& sNom, bool bSensibleCasse);

  int nOuvreEntree();
  bool bLitDonnees(void* pBuffer, size_t nLongueur, size_t& nProduits);
  int nFermeEntree(bool bLecture, bool bGarde);

  int nDebutAjout(const std::string& sSource, const std::wstring& sNom, uint64_t llTaille);
  bool bEcritDonnees(const void* pDonnees, size_t nLongueur);
  int nAjouteRepertoire(const std::string& sSource, const std::wstring& sNom);

  int nMemoriseRepertoire(bool bVolumes, bool bGarde);
  int nEcritRepertoire(bool bVolumes, bool bAvecMemorise);

  bool bSupprime(const std::wstring& sNom);
  int nRenomme(const std::wstring& sAncien, const std::wstring& sNouveau);

  int64_t llTailleEstimee() const;

  void vRepartitVolumes(int64_t llTailleVolume, int nNombreVolumes, int64_t llReserve, int64_t llTailleArchive);
  // The byte range [llDebut, llFin) of the archive that volume nVolume
  // holds (0: the last one, with the directory) after vRepartitVolumes;
  // false for an index out of range.
  bool bPlageVolume(int nVolume, int64_t& llDebut, int64_t& llFin) const;
  // Joining: disk nDisque's bytes are appended behind llLongueurSortie
  // bytes of output (the first disk without its marker).
  void vRegroupeVolume(uint32_t nDisque, int64_t llLongueurSortie);
  const wchar_t* pszExtensionVolumeEntree(int nDisque);
  const wchar_t* pszNomCourant();

 private:
  // Compressed input and deflate output go through buffers of this size.
  static constexpr size_t kTailleTamponDonnees = 16384;

  void vReinitialise();
  int nLitRepertoire();
  // The headers of the directory that starts at llDebut of a stream.
  int nLitEntetesCentraux(CPosixFile& flux, int64_t llDebut, int64_t llTailleFichier);
  int nLitRepertoireVolumes();
  // The file of an earlier volume of a split archive: "name.zNN".
  std::string sCheminVolume(uint32_t nDisque) const;
  int nVerifieEnteteLocale(stFICZIP& entree, int64_t& llDonnees);
  void vFermeLecture();
  // The whole stored data of the entry open for reading, inflated at once;
  // data that does not inflate to the announced size goes on through the
  // zlib stream from what was read. False when the data cannot be read.
  bool bPrepareLectureEntiere();
  int nFinitEcriture();
  void vAbandonneEcriture();
  bool bVideSortie(size_t nLongueur);
  // Feeds bytes to the zlib stream of the entry being written.
  bool bDeflateFlux(const unsigned char* p, size_t nLongueur);
  // The entry announced small got more data: the zlib stream takes over
  // with what came so far.
  bool bPasseAuFlux();
  // Compresses, encrypts and writes the data gathered whole; the stored
  // length through llSortie.
  bool bEcritEntier(uint64_t& llSortie);
  // Ends the zlib stream of the entry being written and writes its rest.
  bool bFinitFlux();
  // The deflate stream of a new entry at the current level (a zlib code):
  // the one of the previous entry reset when the level is the same.
  int nPrepareDeflate();
  int nEcritEnteteLocale(stFICZIP& entree, bool bAvecChiffre);
  void vAjouteEntree(std::unique_ptr<stFICZIP> pEntree);
  void vRetireEntree(size_t nIndice);
  void vReconstruitIndex();
  int nEcritCentral(CPosixFile& flux, bool bVolumes, bool bAvecMemorise);
  bool bTronqueAjout();
  uint64_t llLongueurDescripteur(const stFICZIP& entree);
  bool bCopieVersTemporaire(int64_t llDepuis, std::string& sTemporaire);
  bool bAjouteDepuis(const std::string& sTemporaire);
  void vDeplaceApres(int64_t llOffset, int64_t llDelta);
  stFICZIP* pNouvelleEntree(const std::string& sSource, const std::wstring& sNom, uint16_t nMethode);

  CPosixFile* m_pFlux = nullptr;
  std::string m_sChemin;
  int64_t m_llDecalageOuverture = 0;
  int64_t m_llDecalage = 0;  // leading bytes in front of the archive
  bool m_bZip64 = false;
  bool m_bMultiDisque = false;
  int m_nNiveau = 6;
  bool m_bUtf8 = false;

  stFINZIP m_fin;
  int64_t m_llPositionFin = 0;  // of the end record (or the zip64 record)
  int64_t m_llAjout = 0;        // end of the last entry's data
  // Values of the end records when split volumes are written.
  uint32_t m_nDisqueVolumes = 0;
  int64_t m_llRepertoireVolumes = 0;
  std::vector<int64_t> m_debutsVolumes;

  std::wstring m_sMotDePasse;
  CCleZip m_cle;

  std::vector<std::unique_ptr<stFICZIP>> m_entrees;
  std::unordered_map<std::wstring, int, HachageNomInsensible, EgaliteNomInsensible> m_index;
  int m_nCourant = -1;
  int m_nCurseur = 0;
  std::wstring m_sNomCourant;
  std::wstring m_sExtension;

  // Reading one entry.
  bool m_bLecture = false;
  z_stream m_inflate{};
  bool m_bInflate = false;
  std::vector<unsigned char> m_entree;  // compressed input
  size_t m_nEntreeDebut = 0, m_nEntreeFin = 0;
  int64_t m_llPositionDonnees = 0;
  uint64_t m_llStockesRestants = 0;
  uint64_t m_llOrigineRestants = 0;
  uint16_t m_nMethodeLecture = 0;
  uint32_t m_nCrcLecture = 0, m_nCrcAttendu = 0;
  bool m_bChiffreLecture = false;
  CCleZip m_cleLecture;
  // Whole-entry reading: the stored bytes, the inflated data and how much
  // of it was handed out.
  bool m_bEntierLecture = false;
  bool m_bEntierPret = false;
  std::vector<unsigned char> m_stockesEntiers;
  std::vector<unsigned char> m_donneesLues;
  size_t m_nServis = 0;

  // Writing one entry.
  bool m_bEcriture = false;
  // Kept from one entry to the next and ended with the engine: building it
  // again would allocate, clear and free a quarter of a megabyte per entry,
  // which costs more than deflating a small file.
  z_stream m_deflate{};
  bool m_bDeflate = false;  // m_deflate is initialised
  int m_nNiveauDeflate = -1;
  std::vector<unsigned char> m_sortie;
  size_t m_nSortie = 0;
  int64_t m_llEcriture = 0;  // file position of the next data byte
  uint32_t m_nCrcEcriture = 0;
  bool m_bChiffreEcriture = false;
  CCleZip m_cleEcriture;
  bool m_bEchecEcriture = false;
  // Whole-entry writing: the data gathered and its compressed form.
  bool m_bEntierEcriture = false;
  std::vector<unsigned char> m_donneesEntieres;
  std::vector<unsigned char> m_compresseEntier;
  CDeflateEntier m_deflateEntier;

  std::string m_repertoireMemorise;
};
