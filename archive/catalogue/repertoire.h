// The catalogue of an archive: its entries in order, with counts and a name
// index that ignores case, and the catalogue block the own archive format
// stores in its file. Every archive object embeds one.
//
// Contract: used under the owning archive's lock. Invariants: the entry
// count equals the number of entries, the file count the entries that are
// not directories, and every name maps to a position holding that name
// (a name present twice maps to one of its positions). Entries belong to the
// catalogue from the moment they are appended.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "archive/catalogue/date_archive.h"
#include "archive/zip/nom_insensible.h"

class CPosixFile;

inline constexpr uint8_t kProtectionEmpreinte = 2;

class CRepEntree {
 public:
  int bInitValeurs(const std::wstring& sNom, uint64_t llTaille, uint64_t llTailleStockee, const stDateArchive& stCreation,
                   const stDateArchive& stModification, const stDateArchive& stAcces, int32_t nAttributs,
                   int32_t nMotDePasse, uint8_t nReserve, uint8_t nMethodeProtection);
  // 1, 2 when the disk item cannot be opened (dates stay zero), 0 when its
  // attributes or dates cannot be read.
  int nInitFichier(const std::wstring& sChemin, const std::wstring& sNom, uint64_t llTailleStockee,
                   const int32_t* pnAttributs);
  void vChangeMotDePasse(int32_t nMotDePasse, uint8_t nMethode, const wchar_t* pszMotDePasse);
  bool bVerifieMotDePasse(const wchar_t* pszMotDePasse) const;
  bool bEstRepertoire() const;
  // 0, 1 when the name has no form in the code page, 5 on a failed write or
  // a date that cannot be converted.
  int nEcritEntree(CPosixFile& flux) const;
  bool bLitEntree(CPosixFile& fichier);

  std::wstring m_sNom;
  uint64_t m_llTaille = 0;
  uint64_t m_llTailleStockee = 0;
  stDateArchive m_stCreation;
  stDateArchive m_stModification;
  stDateArchive m_stAcces;
  int32_t m_nAttributs = 0;
  int32_t m_nMotDePasse = 0;
  uint8_t m_nReserve = 0;
  uint8_t m_nMethodeProtection = 0;
  uint8_t m_abEmpreinte[16] = {};
};

class CRepertoire {
 public:
  CRepertoire();
  ~CRepertoire();

  int nEcritCatalogue(CPosixFile& flux) const;
  bool bLitCatalogue(CPosixFile& fichier);
  int64_t nTailleCatalogue() const;

  int bAjouteEntree(std::unique_ptr<CRepEntree> pEntree);
  int bAjouteEntreeFichier(const std::wstring& sChemin, const std::wstring& sNom, uint64_t llTailleStockee,
                           int32_t nMotDePasse, const wchar_t* pszMotDePasse);
  int bAjouteEntreeValeurs(const std::wstring& sNom, const std::wstring& sNomDisque, uint64_t llTailleStockee,
                           uint64_t llTaille, int32_t nAttributs, const stDateArchive& stCreation,
                           const stDateArchive& stModification, const stDateArchive& stAcces, int32_t nMotDePasse,
                           const wchar_t* pszMotDePasse, bool bAttributsDisque);
  int bAjouteEntreeMemoire(const std::wstring& sNom, uint64_t llTailleStockee, uint64_t llTaille, int32_t nAttributs,
                           int32_t nMotDePasse, const wchar_t* pszMotDePasse);
  bool bContientEntree(const std::wstring& sNom) const;
  int nPositionEntree(const std::wstring& sNom) const;
  void vSupprimeEntree(int nPosition);
  int bRenommeEntree(int nPosition, const std::wstring& sNouveauNom);
  void vClasseEntrees();
  void vVide();

  int nNombreEntrees() const { return m_nEntrees; }
  int nNombreFichiers() const { return m_nFichiers; }
  CRepEntree* pEntree(int nPosition) const;

 private:
  void vReconstruit();

  std::vector<std::unique_ptr<CRepEntree>> m_entrees;
  int m_nEntrees = 0;
  int m_nFichiers = 0;
  std::unordered_map<std::wstring, int, HachageNomInsensible, EgaliteNomInsensible> m_index;
};
