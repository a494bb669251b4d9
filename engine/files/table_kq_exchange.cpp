// Exchanging the files of a native table with those of a rebuilt copy, and
// applying a new password to every file of the table.
#include <fcntl.h>
#include <stdio.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "base/file/path.h"
#include "engine/base/errors/engine_error.h"
#include "engine/base/io/file_operations.h"
#include "engine/base/system/engine_utilities.h"
#include "engine/descriptions/table_desc.h"
#include "engine/files/data_file.h"
#include "engine/files/file_keys.h"
#include "engine/files/table_kq.h"
#include "engine/index/index_file.h"

namespace {

constexpr uint32_t kSource = 30;

// The kinds in the order they are exchanged, with their internal points.
struct stGenre {
  const wchar_t* pszExtension;  // null: the data file
  uint32_t nPoint;
  bool bToleranceAbsent;
};
constexpr stGenre kaGenres[kNbGenresFichiers] = {
    {nullptr, 28, false}, {L".mmo", 29, false}, {L".ndx", 37, true},
    {L".ftx", 38, true},  {L".sdx", 39, true},  {L".vex", 59, true},
};

bool bEchangeAtomique(const wchar_t* pszA, const wchar_t* pszB) {
  const CCheminSysteme a(pszA);
  const CCheminSysteme b(pszB);
  if (!a.bValide() || !b.bValide()) return false;
  return renameat2(AT_FDCWD, a.psz(), AT_FDCWD, b.psz(), RENAME_EXCHANGE) == 0;
}

}  // namespace

bool bEchangeFichiers(const wchar_t* pszA, const wchar_t* pszB, CXError* pclErreur) {
  // One step when the file system can swap two names; else through a
  // temporary name, each failing step undoing the ones before it.
  if (bEchangeAtomique(pszA, pszB)) return true;
  std::wstring sRepertoire;
  SepareCheminNom(pszA, &sRepertoire, nullptr);
  std::vector<wchar_t> szTemporaire(kCapaciteChemin + 1, 0);
  if (!bCreeFichierTemporaireDans(szTemporaire.data(), sRepertoire.empty() ? L"." : sRepertoire.c_str(), L"kq",
                                  pclErreur)) {
    return false;
  }
  const wchar_t* pszT = szTemporaire.data();
  if (!bRemplaceFichier(pszT, pszB, pclErreur)) {
    bSupprimeFichier(pszT, nullptr);
    return false;
  }
  if (!bRenommeFichier(pszB, pszA, pclErreur)) {
    bRenommeFichier(pszB, pszT, nullptr);
    return false;
  }
  if (!bRenommeFichier(pszA, pszT, pclErreur)) {
    bRenommeFichier(pszA, pszB, nullptr);
    bRenommeFichier(pszB, pszT, nullptr);
    return false;
  }
  return true;
}

void CTableKQ::EchangeFichiers(CDataAccess* pclAcces, const wchar_t* pszAutreDonnees, const bool abGenres[6],
                               bool bToleranceAbsent) {
  std::wstring asMiens[kNbGenresFichiers], asAutres[kNbGenresFichiers];
  std::wstring sAutreBase = pszAutreDonnees;
  const size_t nPoint = sAutreBase.find_last_of(L"./\\");
  if (nPoint != std::wstring::npos && sAutreBase[nPoint] == L'.') sAutreBase.resize(nPoint);
  for (size_t i = 0; i < kNbGenresFichiers; ++i) {
    asMiens[i] = kaGenres[i].pszExtension == nullptr ? NomFichierDonnees() : NomFichier(kaGenres[i].pszExtension);
    asAutres[i] = kaGenres[i].pszExtension == nullptr ? pszAutreDonnees : sAutreBase + kaGenres[i].pszExtension;
  }
  CVerrou v(*this);
  const bool bOuvert = vbEstOuvert();
  if (bOuvert) FermeFichiers();
  _CXErrorModule7 clErreur;
  bool abFaits[kNbGenresFichiers] = {};
  size_t nEchec = kNbGenresFichiers;
  for (size_t i = 0; i < kNbGenresFichiers && nEchec == kNbGenresFichiers; ++i) {
    if (!abGenres[i]) continue;
    const bool bMienExiste = bFichierExisteSimple(asMiens[i].c_str());
    bool b;
    if (kaGenres[i].bToleranceAbsent && bToleranceAbsent && !bMienExiste) {
      b = bRenommeFichier(asMiens[i].c_str(), asAutres[i].c_str(), &clErreur);
    } else {
      b = bEchangeFichiers(asMiens[i].c_str(), asAutres[i].c_str(), &clErreur);
    }
    if (b) {
      abFaits[i] = true;
    } else {
      nEchec = i;
    }
  }
  if (nEchec != kNbGenresFichiers) {
    for (size_t i = 0; i < kNbGenresFichiers; ++i) {
      if (!abFaits[i]) continue;
      if (bFichierExisteSimple(asAutres[i].c_str())) {
        bEchangeFichiers(asMiens[i].c_str(), asAutres[i].c_str(), nullptr);
      } else {
        bRenommeFichier(asAutres[i].c_str(), asMiens[i].c_str(), nullptr);
      }
    }
  }
  // Open again as it was, also after a failure.
  if (bOuvert) {
    try {
      OuvreEnsemble(pclAcces, m_nModeOuverture, nullptr);
    } catch (...) {
      if (nEchec == kNbGenresFichiers) throw;
    }
  }
  if (nEchec != kNbGenresFichiers) {
    if (clErreur.dwGetNumero() == 0) clErreur.SetNumero(70001);
    AjouteLigneErreurInterne(clErreur, kSource, kaGenres[nEchec].nPoint);
    throw clErreur;
  }
}

void CTableKQ::AppliqueCleFichiers(CDataAccess*, const wchar_t* pszMotDePasse) {
  CVerrou v(*this);
  if (pszMotDePasse != nullptr && pszMotDePasse[0] != 0) {
    uint8_t ab[32];
    CalculeCleFichier(m_pDescription->pszGetNom().c_str(), ab, pszMotDePasse, m_pDescription->m_nCryptageFic);
    pclFic->SetMotDePasse(ab, 32);
    EffaceSecret(ab, sizeof ab);
  } else {
    pclFic->SetMotDePasse(nullptr, 0);
  }
  if (pclNdx != nullptr) pclNdx->SetCle(pclFic->pGetCle(), CKQFile::nTailleCle(m_pDescription->m_nCryptageNdx));
}
