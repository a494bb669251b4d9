// The extraction loops of the archive base: every entry, a list of names or
// a selection, each written where the extraction flags or a destination
// directory say, through the format's single extraction.
//
// A stored name comes from the archive and is not trusted: the part of the
// destination it decides is made relative (leading "/" and drive dropped)
// and refused when it climbs out with "..". The folders below the
// destination are created, and the file opened, without following symbolic
// links, so nothing is ever written outside the destination directory.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cwchar>
#include <string>

#include "archive/base/progression_zip.h"
#include "archive/base/rappel_erreur_zip.h"
#include "archive/base/zvzip_base.h"
#include "archive/outils/chemins.h"
#include "archive/zip/extraction_sure.h"
#include "archive/zip/pages_code.h"
#include "base/file/path.h"

namespace {

constexpr uint32_t kDrapeauCheminStocke = 0x01;
constexpr uint32_t kDrapeauRepertoiresStockes = 0x02;
constexpr uint32_t kDrapeauRemplace = 0x40;
constexpr uint32_t kDrapeauBoucleComplete = 0x8000;
constexpr int32_t kCodeDestination = 2;

// How a loop reports a destination it cannot create and a stop (the table
// of the loops).
enum eForme { kFormeSelection, kFormeToutSelonOptions, kFormeListe };

// The saved loop flag comes back on every exit.
class CDansBoucle {
 public:
  explicit CDansBoucle(int32_t& b) : m_b(b), m_bAvant(b) { m_b = 1; }
  ~CDansBoucle() { m_b = m_bAvant; }
  CDansBoucle(const CDansBoucle&) = delete;
  CDansBoucle& operator=(const CDansBoucle&) = delete;

 private:
  int32_t& m_b;
  int32_t m_bAvant;
};

// The k-th CR LF separated name of a list, found from the previous one.
class CCurseurListe {
 public:
  explicit CCurseurListe(const wchar_t* pszListe) : m_p(pszListe) {}
  std::wstring sSuivant() {
    const wchar_t* pszFin = std::wcsstr(m_p, L"\r\n");
    const size_t n = pszFin != nullptr ? static_cast<size_t>(pszFin - m_p) : std::wcslen(m_p);
    std::wstring s(m_p, n);
    m_p += pszFin != nullptr ? n + 2 : n;
    return s;
  }

 private:
  const wchar_t* m_p;
};

int32_t nCompteListe(const wchar_t* pszListe) {
  int32_t n = 1;
  for (const wchar_t* p = pszListe; (p = std::wcsstr(p, L"\r\n")) != nullptr; p += 2) ++n;
  return n;
}

// An archive directory as the selection compares it: "/" separators, no
// leading "/", one trailing "/"; empty for every entry.
std::wstring sRepertoireSelection(const wchar_t* pszRepertoire) {
  std::wstring s = pszRepertoire != nullptr ? pszRepertoire : L"";
  vVersSlashFinal(s);
  while (!s.empty() && s[0] == L'/') s.erase(0, 1);
  return s;
}

// The stored name lies under the archive directory, ignoring case as the
// catalogue's name lookup does.
bool bSousRepertoire(std::wstring sNom, const std::wstring& sRepertoire) {
  if (sRepertoire.empty()) return true;
  for (wchar_t& c : sNom) {
    if (c == L'\\') c = L'/';
  }
  const size_t nDebut = !sNom.empty() && sNom[0] == L'/' ? 1 : 0;
  return sNom.size() - nDebut >= sRepertoire.size() &&
         wcsncasecmp(sNom.c_str() + nDebut, sRepertoire.c_str(), sRepertoire.size()) == 0;
}

std::wstring sRepertoireCourant() {
  std::wstring s;
  if (!bRepertoireCourant(s, nullptr) || s.empty()) s = L".";
  return s;
}

}  // namespace

void CZVZipBase::vSupprimeSiRemplace(uint32_t nDrapeaux, const wchar_t* pszDestination) {
  if ((nDrapeaux & kDrapeauRemplace) == 0 || pszDestination == nullptr) return;
  const std::string s = sVersUtf8(pszDestination);
  struct stat st;
  if (::lstat(s.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(s.c_str());
}

int CZVZipBase::nOuvreDestination(const wchar_t* pszDestination, bool bRepertoire) {
  if (!m_sRelatifExtraction.empty() && pszDestination != nullptr && m_sDestinationConfinee == pszDestination) {
    return nOuvreSousDestination(m_sRacineExtraction, m_sRelatifExtraction, bRepertoire);
  }
  const std::string s = sVersUtf8(pszDestination != nullptr ? pszDestination : L"");
  if (bRepertoire) return bCreeRepertoireComplet(pszDestination != nullptr ? pszDestination : L"", nullptr) ? 0 : -1;
  return ::open(s.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
}

int32_t CZVZipBase::nPrepareDestination(const wchar_t* pszNom, const wchar_t* pszDestination, bool bSelonDrapeaux,
                                        uint32_t nDrapeaux, bool bCree, std::wstring& sDestination) {
  m_sDestinationConfinee.clear();
  m_sRacineExtraction.clear();
  m_sRelatifExtraction.clear();
  std::wstring sNom = pszNom != nullptr ? pszNom : L"";
  for (wchar_t& c : sNom) {
    if (c == L'\\') c = L'/';
  }
  const size_t nSeparateur = sNom.rfind(L'/');
  std::wstring sPartie = nSeparateur == std::wstring::npos ? std::wstring() : sNom.substr(0, nSeparateur + 1);
  const std::wstring sFichier = nSeparateur == std::wstring::npos ? sNom : sNom.substr(nSeparateur + 1);

  std::wstring sRacine;
  if (bSelonDrapeaux) {
    sRacine = sRepertoireCourant();
    if ((nDrapeaux & (kDrapeauCheminStocke | kDrapeauRepertoiresStockes)) == 0) sPartie.clear();
  } else {
    // "destination TAB prefix": the prefix is cut off the stored folders. A
    // tab in first position belongs to the directory name.
    std::wstring sTexte = pszDestination != nullptr ? pszDestination : L"";
    const size_t nTab = sTexte.size() > 1 ? sTexte.find(L'\t', 1) : std::wstring::npos;
    std::wstring sPrefixe;
    if (nTab != std::wstring::npos) {
      const size_t nFinPrefixe = sTexte.find(L'\t', nTab + 1);
      sPrefixe = sTexte.substr(nTab + 1, nFinPrefixe == std::wstring::npos ? std::wstring::npos : nFinPrefixe - nTab - 1);
      sTexte.resize(nTab);
    }
    sRacine = sTexte.empty() ? sRepertoireCourant() : sTexte;
    for (wchar_t& c : sPrefixe) {
      if (c == L'\\') c = L'/';
    }
    if (!sPrefixe.empty() && sPartie.size() >= sPrefixe.size() &&
        wcsncasecmp(sPartie.c_str(), sPrefixe.c_str(), sPrefixe.size()) == 0) {
      sPartie.erase(0, sPrefixe.size());
    }
  }
  vVersSlashSansFinal(sRacine);
  if (sRacine.empty()) sRacine = L"/";

  std::string sRelatif;
  if (!bCheminConfine(sPartie + sFichier, sRelatif)) return nErreur(kCodeNomHorsDestination);
  const std::string sRacine8 = sVersUtf8(sRacine);
  std::string sRepertoireRelatif;
  const size_t nDernier = sRelatif.rfind('/');
  if (nDernier != std::string::npos) sRepertoireRelatif = sRelatif.substr(0, nDernier);
  if (bCree) {
    // The destination itself may be missing: it is the caller's choice and
    // is created as given; below it nothing follows a link.
    if (nOuvreDestination(sRacine.c_str(), true) != 0) return kCodeDestination;
    if (!sRepertoireRelatif.empty() && nOuvreSousDestination(sRacine8, sRepertoireRelatif, true) != 0) {
      return kCodeDestination;
    }
  }
  sDestination = sRacine;
  if (sDestination.back() != L'/') sDestination += L'/';
  sDestination += sDepuisUtf8(sRelatif.data(), sRelatif.size());
  m_sDestinationConfinee = sDestination;
  m_sRacineExtraction = sRacine8;
  m_sRelatifExtraction = std::move(sRelatif);
  return 0;
}

int32_t CZVZipBase::nBoucleExtraction(const wchar_t* pszListe, const wchar_t* pszRepertoireArchive,
                                      const wchar_t* pszDestination, bool bSelonDrapeaux,
                                      pfnQUESTIONVOLUME pfnQuestion, void* pDonnees, int64_t llValeur,
                                      uint32_t nDrapeaux, CRappelErreurZip* pclRappel, CJaugeZip* pclJauge,
                                      int nForme) {
  CDansBoucle dansBoucle(m_bDansBoucle);
  const int32_t nCompte = pszListe != nullptr ? nCompteListe(pszListe) : nNombreEntrees();
  CJaugeZip::vNombreEtapes(pclJauge, nCompte);
  if (nCompte <= 0) return 0;
  CCurseurListe curseur(pszListe != nullptr ? pszListe : L"");
  const std::wstring sRepertoireArchive = sRepertoireSelection(pszRepertoireArchive);
  int32_t nPrecedent = 0;
  for (int32_t k = 0; k < nCompte; ++k) {
    const int32_t nPourcentage = static_cast<int32_t>(int64_t{k} * 100 / nCompte);
    const std::wstring sNom = pszListe != nullptr ? curseur.sSuivant() : std::wstring(pszNomEntree(k));
    const bool bSelectionne = bVerifieFiltre(sNom.c_str()) && bSousRepertoire(sNom, sRepertoireArchive);
    std::wstring sDestination;
    int32_t nResultat = 0;
    if (bSelectionne) {
      nResultat = nPrepareDestination(sNom.c_str(), pszDestination, bSelonDrapeaux, nDrapeaux, true, sDestination);
      if (nResultat == kCodeDestination) {
        m_sRelatifExtraction.clear();
        if (nForme == kFormeSelection) return nPrecedent != 0 ? nPrecedent : kCodeDestination;
        return m_nDerniereErreur != 0 ? m_nDerniereErreur : nErreur(kCodeDestination);
      }
    }
    for (;;) {
      if (bSelectionne && nResultat == 0) {
        CJaugeZip::vTexte(pclJauge, sDestination.c_str());
        nResultat = nExtraitFichierFiltre(sNom.c_str(), sDestination.c_str(), pfnQuestion, pDonnees, llValeur,
                                          nPourcentage, nDrapeaux, pclJauge);
      }
      if (nResultat == 0) break;
      // A stop asked through the progress procedure is the program's own
      // answer: its error procedure is not asked to go on.
      const bool bArret = nResultat == kCodeArretProgression;
      const int32_t nReponse =
          pclRappel != nullptr && !bArret ? pclRappel->nDemande(nResultat, sNom.c_str()) : kRappelArrete;
      if (nReponse == kRappelArrete) {
        m_sRelatifExtraction.clear();
        return nForme == kFormeToutSelonOptions ? m_nDerniereErreur : nResultat;
      }
      if (nReponse != kRappelReessaie) break;
      // A name refused before the extraction stays refused: retrying it
      // would loop for ever.
      if (nResultat == kCodeNomHorsDestination && m_sRelatifExtraction.empty()) break;
      nResultat = 0;
    }
    nPrecedent = nResultat;
  }
  m_sRelatifExtraction.clear();
  return 0;
}

int32_t CZVZipBase::nExtraitTout(const wchar_t* pszDestination, pfnQUESTIONVOLUME pfnQuestion, void* pDonnees,
                                 int64_t llValeur, void* pReserve, uint32_t nDrapeaux, CRappelErreurZip* pclRappel,
                                 CJaugeZip* pclJauge) {
  return nExtraitSelection(nullptr, pszDestination, pfnQuestion, pDonnees, llValeur, pReserve, nDrapeaux, pclRappel,
                           pclJauge, false);
}

int32_t CZVZipBase::nExtraitSelection(const wchar_t* pszRepertoireArchive, const wchar_t* pszDestination,
                                      pfnQUESTIONVOLUME pfnQuestion, void* pDonnees, int64_t llValeur, void*,
                                      uint32_t nDrapeaux, CRappelErreurZip* pclRappel, CJaugeZip* pclJauge,
                                      bool bSelonDrapeaux) {
  return nBoucleExtraction(nullptr, pszRepertoireArchive, pszDestination, bSelonDrapeaux, pfnQuestion, pDonnees,
                           llValeur, nDrapeaux | kDrapeauBoucleComplete, pclRappel, pclJauge, kFormeSelection);
}

int32_t CZVZipBase::nExtraitToutFiltre(const wchar_t* pszDestination, pfnQUESTIONVOLUME pfnQuestion, void* pDonnees,
                                       int64_t llValeur, void* pReserve, uint32_t nDrapeaux,
                                       CRappelErreurZip* pclRappel, CJaugeZip* pclJauge) {
  if (!bFiltreDefini()) {
    return nExtraitTout(pszDestination, pfnQuestion, pDonnees, llValeur, pReserve, nDrapeaux, pclRappel, pclJauge);
  }
  return nExtraitSelection(nullptr, pszDestination, pfnQuestion, pDonnees, llValeur, pReserve, nDrapeaux, pclRappel,
                           pclJauge, false);
}

int32_t CZVZipBase::nExtraitToutSelonOptions(uint32_t nDrapeaux, pfnQUESTIONVOLUME pfnQuestion, int64_t llValeur,
                                             CRappelErreurZip* pclRappel, CJaugeZip* pclJauge) {
  return nBoucleExtraction(nullptr, nullptr, nullptr, true, pfnQuestion, nullptr, llValeur, nDrapeaux, pclRappel,
                           pclJauge, kFormeToutSelonOptions);
}

int32_t CZVZipBase::nExtraitToutSelonOptionsFiltre(uint32_t nDrapeaux, pfnQUESTIONVOLUME pfnQuestion,
                                                   int64_t llValeur, CRappelErreurZip* pclRappel,
                                                   CJaugeZip* pclJauge) {
  if (!bFiltreDefini()) return nExtraitToutSelonOptions(nDrapeaux, pfnQuestion, llValeur, pclRappel, pclJauge);
  return nExtraitSelection(nullptr, nullptr, pfnQuestion, nullptr, llValeur, nullptr, nDrapeaux, pclRappel, pclJauge,
                           true);
}

int32_t CZVZipBase::nExtraitListe(const wchar_t* pszDestination, const wchar_t* pszListe,
                                  pfnQUESTIONVOLUME pfnQuestion, void* pDonnees, int64_t llValeur, void*,
                                  uint32_t nDrapeaux, CRappelErreurZip* pclRappel, CJaugeZip* pclJauge) {
  return nBoucleExtraction(pszListe != nullptr ? pszListe : L"", nullptr, pszDestination, false, pfnQuestion,
                           pDonnees, llValeur, nDrapeaux, pclRappel, pclJauge, kFormeListe);
}

int32_t CZVZipBase::nExtraitListeSelonOptions(uint32_t nDrapeaux, const wchar_t* pszListe,
                                              pfnQUESTIONVOLUME pfnQuestion, int64_t llValeur,
                                              CRappelErreurZip* pclRappel, CJaugeZip* pclJauge) {
  return nBoucleExtraction(pszListe != nullptr ? pszListe : L"", nullptr, nullptr, true, pfnQuestion, nullptr,
                           llValeur, nDrapeaux, pclRappel, pclJauge, kFormeListe);
}

int32_t CZVZipBase::nExtraitDansRepertoire(const wchar_t* pszNom, const wchar_t* pszDestination, uint32_t nDrapeaux,
                                           pfnQUESTIONVOLUME pfnQuestion, void* pDonnees, CJaugeZip* pclJauge) {
  std::wstring sDestination;
  int32_t nCode = nPrepareDestination(pszNom, pszDestination, false, nDrapeaux, bVerifieFiltre(pszNom), sDestination);
  m_bDossierNonCree = nCode == kCodeDestination;
  if (nCode == 0) {
    nCode = nExtraitFichierFiltre(pszNom, sDestination.c_str(), pfnQuestion, pDonnees, 0, 0, nDrapeaux, pclJauge);
  }
  m_sRelatifExtraction.clear();
  return nCode != 0 ? nErreur(nCode) : 0;
}

int32_t CZVZipBase::nExtraitSelonDrapeaux(const wchar_t* pszNom, uint32_t nDrapeaux, pfnQUESTIONVOLUME pfnQuestion,
                                          void* pDonnees, CJaugeZip* pclJauge) {
  std::wstring sDestination;
  int32_t nCode = nPrepareDestination(pszNom, nullptr, true, nDrapeaux, bVerifieFiltre(pszNom), sDestination);
  m_bDossierNonCree = nCode == kCodeDestination;
  if (nCode == 0) {
    nCode = nExtraitFichierFiltre(pszNom, sDestination.c_str(), pfnQuestion, pDonnees, 0, 0, nDrapeaux, pclJauge);
  }
  m_sRelatifExtraction.clear();
  return nCode != 0 ? nErreur(nCode) : 0;
}
