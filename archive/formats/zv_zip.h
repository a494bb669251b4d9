// Archives of the component's own format ("ZVZIP10"): a signature, the
// entries' data as blocks of the base library's block compressor (RC5
// enciphered for protected entries), then the catalogue block and its size.
// docs/own_archive_format.md gives the bytes.
//
// Contract: as every archive object, used under its own lock. The catalogue
// in memory is the truth while the object is open; the file holds it again
// after every change made at once and at the end of a batch (or when the
// object goes). A change that rewrites the data (deletes) writes the new
// archive beside the old one and renames it over, so that a failure leaves
// the old one whole. A split archive (volumes "name.001"...) is read and
// joined but not changed (zv_zip_volumes.cpp).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "archive/base/zvzip_base.h"
#include "base/compress/compresseur.h"

class CCryptRC5;

// The format's fixed parts, shared by the archive and its volumes.
namespace zvz {
inline constexpr char kSignature[7] = {'Z', 'V', 'Z', 'I', 'P', '1', '0'};
inline constexpr int64_t kTailleEntete = 8;  // signature and volume byte
// The first volume's header: the above, the volume count, the volume size.
inline constexpr int64_t kTailleEnteteVolumes = 13;
// The volume byte keeps 7 bits of index: more volumes would read as others.
inline constexpr int32_t kVolumesMax = 127;
inline constexpr uint8_t kVolumeMulti = 0x80;
inline constexpr uint8_t kIndiceVolume = 0x7F;
inline void vAjoute32(unsigned char* p, uint32_t n) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(n >> (8 * i));
}
inline uint32_t nLit32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}
}  // namespace zvz

class CZVZip : public CZVZipBase {
 public:
  CZVZip();
  ~CZVZip() override;

  int32_t nCree(const wchar_t* pszChemin) override;
  int32_t nOuvre(const wchar_t* pszChemin, int32_t nOptions, int64_t llDebut) override;
  void vAccesFichier(bool bOuvre) override;
  void vAccesFichierLecture(bool bOuvre) override;
  void vAccesFichierEcriture(bool bOuvre) override;
  int32_t nDebutModification() override;
  int32_t nFinModification() override;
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
  int32_t nSupprimeListe(const wchar_t* pszListe, CJaugeZip* pclJauge) override;
  int32_t nChangeMotDePasse(const wchar_t* pszMotDePasse) override;
  int32_t nMotDePasse(std::wstring& sMotDePasse) override;
  int32_t nChangeNiveauCompression(int32_t nNiveau) override;
  int32_t nNiveauCompression() override;
  int32_t nChangeOptionsArchive(int32_t nOptions) override;
  const wchar_t* pszExtensionVolume(int32_t nVolume) override;
  void vChangeNomsUTF8(bool bUTF8) override;
  int64_t nTailleArchive() override;
  int32_t nAjouteBuffer(const void* pDonnees, uint64_t nTaille, const wchar_t* pszNom, int32_t nOptions,
                        bool bEcritTout, CJaugeZip* pclJauge) override;

 private:
  // Open, single-file and writable, the file open for writing: 0, or 1000,
  // 101, 102, 2.
  int32_t nVerifieModifiable();
  // The data of one entry, from the archive's file or across its volumes
  // (a missing volume asked for through the question given).
  class CSource;
  std::unique_ptr<CSource> pSource(pfnQUESTIONVOLUME pfnQuestion, void* pDonnees);
  // Opens the first volume of a split archive whose header was read
  // (volume byte 0x80): count, size, reserve and catalogue, all checked.
  int32_t nOuvreVolumes(int64_t llTailleFichier);
  // The file of volume i (0: the archive path).
  std::wstring sCheminVolume(const std::wstring& sBase, int32_t nVolume) const;
  // The first data piece of a split archive, on its first volume.
  int64_t llPremierMorceau(int64_t llTailleVolume, int64_t llReserve) const;
  // Where the entries' data ends (and the catalogue begins) in the file.
  int64_t llFinDonnees() const;
  // Offset in the file of an entry's stored bytes.
  int64_t llOffsetEntree(int nPosition) const;
  // The catalogue block and its size written at the end of the data, the
  // file cut behind them: 0 or 5.
  int32_t nEcritCatalogue();
  // The catalogue block taken off the end of the file before data is
  // appended (nothing to do when it is not there): 0 or 5.
  int32_t nRetireCatalogue();
  // The RC5 cipher keyed with the password, or null without one.
  CCryptRC5* pclChiffre();
  // Adds an entry from what fLit reads (bytes, count read; false on a
  // failure): blocks appended at the end of the data, cut back on failure.
  template <class FLit>
  int32_t nCompresse(uint64_t llTaille, bool bEcritTout, CJaugeZip* pclJauge, uint64_t& llStockee, FLit fLit);
  // The common checks of an extraction: the catalogue entry of a name and
  // its password (0, 1000, 1, 21).
  int32_t nPrepareExtraction(const wchar_t* pszNom, int& nPosition);
  // The archive rewritten without the entries of the given positions
  // (sorted), beside the old file, renamed over it: 0, 2.
  int32_t nReecritSans(const std::vector<int>& positions, CJaugeZip* pclJauge);

  std::wstring m_sMotDePasse;
  std::unique_ptr<CCryptRC5> m_pclChiffre;
  std::wstring m_sCleChiffre;  // the password the cipher is keyed with
  CCompresseur m_compresseur;
  // The file holds the catalogue at its end (false while data was appended
  // in a batch and the catalogue is not written yet).
  bool m_bCatalogueEcrit = true;
  std::vector<unsigned char> m_morceau, m_bloc;
  // A split archive's volume size and the bytes its first volume keeps free.
  int64_t m_llTailleVolume = 1433600;
  int64_t m_llReserve = 0;
};
