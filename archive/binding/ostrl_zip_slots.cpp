// The slots of IOstrlZip: each forwards to the bridge operation of the zip
// function it is, on the caller's component object when the caller gives
// one (its error object and context then serve), else on this object's own.
#include <algorithm>
#include <cstring>
#include <cwchar>

#include "archive/binding/composante_zip.h"
#include "archive/binding/ostrl_zip.h"
#include "base/array/simple_buffer.h"
#include "base/component/yj_library.h"

namespace {

constexpr int32_t kOptionRacine = 16;
constexpr size_t kCheminMax = 260;
constexpr int32_t kCodeAbsent = 1;

// A mode of storage: the root given with path option 16.
stMODESTOCKAGE stMode(int32_t nOptions, const wchar_t* pszRacine) {
  stMODESTOCKAGE st(nOptions);
  if ((nOptions & kOptionRacine) != 0) st.pszChemin = pszRacine;
  return st;
}

int32_t nCopieMemoire(const stVALEURZIP& st, CSimpleBuffer* pclTampon) {
  if (st.nCode == 0 && st.bTampon && pclTampon != nullptr) {
    pclTampon->vSetTaille(static_cast<uint64_t>(st.sTampon.nLongueur()));
    if (st.sTampon.nLongueur() > 0) {
      std::memcpy(pclTampon->pGetDonnees(), st.sTampon.pszGet(), static_cast<size_t>(st.sTampon.nLongueur()));
    }
  }
  return st.nCode;
}

}  // namespace

CComposanteZip& COstrlZip::Composante(IYJLibrary* pclLibrairie) {
  if (auto* pcl = dynamic_cast<CComposanteZip*>(pclLibrairie); pcl != nullptr) return *pcl;
  std::lock_guard verrou(m_mutex);
  if (m_pclComposante == nullptr) m_pclComposante = std::make_unique<CComposanteZip>();
  return *m_pclComposante;
}

int32_t COstrlZip::ezipCree(const wchar_t* pszNom, const wchar_t* pszChemin, int32_t nOptions) {
  return Composante().nCree(pszNom, pszChemin, nOptions);
}

int32_t COstrlZip::ezipOuvre(IYJLibrary* pclLibrairie, const wchar_t* pszNom, const wchar_t* pszChemin,
                             int32_t nOptions) {
  return Composante(pclLibrairie).nOuvre(pszNom, pszChemin, nOptions);
}

int32_t COstrlZip::ezipFerme(const wchar_t* pszNom) { return Composante().nFerme(pszNom, nullptr); }

int32_t COstrlZip::ezipSupprimeFichier(const wchar_t* pszNom, const wchar_t* pszEntree) {
  return Composante().nSupprimeFichier(pszNom, pszEntree);
}

int32_t COstrlZip::ezipSupprimeFichierNumero(const wchar_t* pszNom, int32_t nNumero) {
  return Composante().nSupprimeFichierIndice(pszNom, nNumero);
}

int32_t COstrlZip::ezipSupprimeTout(const wchar_t* pszNom) { return Composante().nSupprimeTout(pszNom); }
int32_t COstrlZip::ezipNbPartie(const wchar_t* pszNom) { return Composante().nNbVolumeArchive(pszNom); }

int32_t COstrlZip::ezipCalculeNbPartie(const wchar_t* pszNom, int64_t llTaille, int32_t* pnNombre) {
  const int32_t n = Composante().nNbVolumeTaille(pszNom, llTaille);
  if (pnNombre != nullptr) *pnNombre = n;
  return n > 0 ? 0 : ezipDerniereErreur(pszNom);
}

int32_t COstrlZip::ezipNbFichier(const wchar_t* pszNom) { return Composante().nNbFichier(pszNom); }

int32_t COstrlZip::ezipInfoFichier(const wchar_t* pszNom, const wchar_t* pszEntree, CXYString<wchar_t>& sInfo) {
  if (!bEstOuverte(pszNom)) return kCodeNonOuverte;
  sInfo = Composante().sInfoFichier(pszNom, pszEntree);
  return sInfo.nLongueur() > 0 ? 0 : kCodeAbsent;
}

int32_t COstrlZip::ezipInfoFichierNumero(const wchar_t* pszNom, int32_t nNumero, CXYString<wchar_t>& sInfo) {
  if (!bEstOuverte(pszNom)) return kCodeNonOuverte;
  sInfo = Composante().sInfoFichierIndice(pszNom, nNumero);
  return sInfo.nLongueur() > 0 ? 0 : kCodeAbsent;
}

int32_t COstrlZip::ezipListeFichier(const wchar_t* pszNom, CXYString<wchar_t>& sListe) {
  if (!bEstOuverte(pszNom)) return kCodeNonOuverte;
  sListe = Composante().sListeFichier(pszNom);
  return 0;
}

int32_t COstrlZip::ezipCherche(const wchar_t* pszNom, const wchar_t* pszTexte, bool bExact, int32_t nPremier,
                               int32_t* pnNumero) {
  if (!bEstOuverte(pszNom)) return kCodeNonOuverte;
  const int32_t n = Composante().nChercheFichier(pszNom, pszTexte, bExact, nPremier);
  if (pnNumero != nullptr) *pnNumero = n;
  return 0;
}

int32_t COstrlZip::ezipCheminFichierTampon(const wchar_t* pszNom, int32_t nNumero, int32_t nParties,
                                           wchar_t* pszTampon) {
  CXYString<wchar_t> s;
  const int32_t nCode = ezipCheminFichier(pszNom, nNumero, nParties, s);
  if (pszTampon != nullptr) {
    const size_t n = std::min(static_cast<size_t>(std::max(s.nLongueur(), 0)), kCheminMax);
    if (n > 0) std::wmemcpy(pszTampon, s.pszGet(), n);
    pszTampon[n] = 0;
  }
  return nCode;
}

int32_t COstrlZip::ezipTailleFichier(const wchar_t* pszNom, const wchar_t* pszEntree, bool bCompresse,
                                     int64_t* pllTaille) {
  const int64_t ll = Composante().llTailleFichier(pszNom, pszEntree, bCompresse);
  if (pllTaille != nullptr) *pllTaille = ll;
  return ll < 0 ? (bEstOuverte(pszNom) ? kCodeAbsent : kCodeNonOuverte) : 0;
}

int32_t COstrlZip::ezipTailleFichierNumero(const wchar_t* pszNom, int32_t nNumero, bool bCompresse,
                                           int64_t* pllTaille) {
  const int64_t ll = Composante().llTailleFichierIndice(pszNom, nNumero, bCompresse);
  if (pllTaille != nullptr) *pllTaille = ll;
  return ll < 0 ? (bEstOuverte(pszNom) ? kCodeAbsent : kCodeNonOuverte) : 0;
}

int32_t COstrlZip::ezipTaille(const wchar_t* pszNom, bool bCompresse, int64_t* pllTaille) {
  if (!bEstOuverte(pszNom)) return kCodeNonOuverte;
  const int64_t ll = Composante().llTailleTotale(pszNom, bCompresse);
  if (pllTaille != nullptr) *pllTaille = ll;
  return 0;
}

bool COstrlZip::ezipEstMultiPartie(const wchar_t* pszNom) { return Composante().bEstMultiVolume(pszNom); }

int32_t COstrlZip::ezipDerniereErreur(const wchar_t* pszNom) {
  int32_t nDernier = kCodeNonOuverte;
  nSurArchive(pszNom, [&](CZVZipBase& cl) { return nDernier = cl.nDerniereErreur(); });
  return nDernier;
}

CXYString<wchar_t> COstrlZip::ezipFichierEnErreur(const wchar_t* pszNom) { return Composante().sFichierErreur(pszNom); }

int32_t COstrlZip::ezipRenommeFichierNumero(const wchar_t* pszNom, int32_t nNumero, const wchar_t* pszNouveau, bool) {
  return Composante().nRenommeIndice(pszNom, nNumero, pszNouveau);
}

int32_t COstrlZip::ezipRenommeFichier(const wchar_t* pszNom, const wchar_t* pszEntree, const wchar_t* pszNouveau) {
  return Composante().nRenomme(pszNom, pszEntree, pszNouveau);
}

int32_t COstrlZip::ezipCreeExe(const wchar_t* pszNom, const wchar_t* pszCible, int32_t nOption, void* hFenetre,
                               const wchar_t* pszChemin1, const wchar_t* pszChemin2, int32_t nOption2) {
  return ezipCreeExeEx(pszNom, pszCible, nOption, hFenetre, pszChemin1, pszChemin2, 0, nOption2);
}

bool COstrlZip::ezipExiste(const wchar_t* pszNom) { return bEstOuverte(pszNom); }

int32_t COstrlZip::ezipMotDePasse(const wchar_t* pszNom, const wchar_t* pszMotDePasse) {
  return Composante().nChangeMotDePasse(pszNom, pszMotDePasse);
}

int32_t COstrlZip::ezipMessageErreur(int32_t, int32_t nCode, wchar_t* pszTampon, int32_t nLongueur) {
  if (pszTampon == nullptr || nLongueur <= 0) return 0;
  const CXYString<wchar_t> s = Composante().sMessageCode(nCode);
  const int32_t n = std::min(std::max(s.nLongueur(), 0), nLongueur - 1);
  if (n > 0) std::wmemcpy(pszTampon, s.pszGet(), static_cast<size_t>(n));
  pszTampon[n] = 0;
  return n;
}

int32_t COstrlZip::ezipNiveauCompression(const wchar_t* pszNom, int32_t nNiveau) {
  return Composante().nChangeNiveauCompression(pszNom, nNiveau);
}

int32_t COstrlZip::ezipAjouteFichier(const wchar_t* pszNom, const wchar_t* pszFichier, int32_t nOptionsChemin, void*,
                                     bool, const wchar_t* pszRacine, int32_t, IYJLibrary* pclLibrairie,
                                     const wchar_t* pszProcedure, IJaugeExec* pclJauge) {
  return Composante(pclLibrairie)
      .nAjouteFichier(pszNom, pszFichier, stMode(nOptionsChemin, pszRacine), pszProcedure, pclJauge);
}

int32_t COstrlZip::ezipAjouteMemoire(const wchar_t* pszNom, const CSimpleBuffer* pclTampon, void*, bool,
                                     const wchar_t* pszEntree, IYJLibrary* pclLibrairie, const wchar_t* pszProcedure,
                                     IJaugeExec* pclJauge) {
  return Composante(pclLibrairie).nAjouteTampon(pszNom, pclTampon, pszEntree, pszProcedure, pclJauge);
}

int32_t COstrlZip::ezipAjouteListeFichier(IYJLibrary* pclLibrairie, const wchar_t* pszNom, const wchar_t* pszListe,
                                          void*, int32_t nOptions, IJaugeExec* pclJauge, const wchar_t* pszProcedure) {
  return Composante(pclLibrairie).nAjouteListeFichier(pszNom, pszListe, nOptions, pclJauge, pszProcedure);
}

int32_t COstrlZip::ezipExtraitFichierVers(IYJLibrary* pclLibrairie, const wchar_t* pszNom, const wchar_t* pszEntree,
                                          const wchar_t* pszDestination, void* hFenetre, int64_t llValeur,
                                          int32_t nPourcentage, IJaugeExec* pclJauge, const wchar_t* pszProcedure) {
  return ezipExtraitFichierVersEx(pclLibrairie, pszNom, pszEntree, pszDestination, 0, hFenetre, llValeur, nPourcentage,
                                  pclJauge, pszProcedure);
}

int32_t COstrlZip::ezipExtraitFichier(IYJLibrary* pclLibrairie, const wchar_t* pszNom, const wchar_t* pszEntree,
                                      int32_t nOptions, void*, int64_t, int32_t, IJaugeExec* pclJauge,
                                      const wchar_t* pszProcedure) {
  return Composante(pclLibrairie).vExtraitFichierOption(pszNom, pszEntree, nOptions, pszProcedure, pclJauge).nCode;
}

int32_t COstrlZip::ezipExtraitFichierNumeroVers(IYJLibrary* pclLibrairie, const wchar_t* pszNom, int32_t nNumero,
                                                const wchar_t* pszDestination, void* hFenetre, int64_t llValeur,
                                                int32_t nPourcentage, IJaugeExec* pclJauge,
                                                const wchar_t* pszProcedure) {
  return ezipExtraitFichierNumeroVersEx(pclLibrairie, pszNom, nNumero, pszDestination, 0, hFenetre, llValeur,
                                        nPourcentage, pclJauge, pszProcedure);
}

int32_t COstrlZip::ezipExtraitFichierNumero(IYJLibrary* pclLibrairie, const wchar_t* pszNom, int32_t nNumero,
                                            int32_t nOptions, void*, int64_t, int32_t, IJaugeExec* pclJauge,
                                            const wchar_t* pszProcedure) {
  return Composante(pclLibrairie).vExtraitFichierIndiceOption(pszNom, nNumero, nOptions, pszProcedure, pclJauge).nCode;
}

int32_t COstrlZip::ezipExtraitFichierMemoire(IYJLibrary* pclLibrairie, const wchar_t* pszNom, const wchar_t* pszEntree,
                                             CSimpleBuffer* pclTampon, void*, int64_t, int32_t, IJaugeExec* pclJauge,
                                             const wchar_t* pszProcedure) {
  return nCopieMemoire(
      Composante(pclLibrairie).vExtraitFichierOption(pszNom, pszEntree, kOptionMemoire, pszProcedure, pclJauge),
      pclTampon);
}

int32_t COstrlZip::ezipExtraitFichierNumeroMemoire(IYJLibrary* pclLibrairie, const wchar_t* pszNom, int32_t nNumero,
                                                   CSimpleBuffer* pclTampon, void*, int64_t, int32_t,
                                                   IJaugeExec* pclJauge, const wchar_t* pszProcedure) {
  return nCopieMemoire(
      Composante(pclLibrairie).vExtraitFichierIndiceOption(pszNom, nNumero, kOptionMemoire, pszProcedure, pclJauge),
      pclTampon);
}

int32_t COstrlZip::ezipExtraitFichierVersEx(IYJLibrary* pclLibrairie, const wchar_t* pszNom, const wchar_t* pszEntree,
                                            const wchar_t* pszDestination, int32_t, void*, int64_t, int32_t,
                                            IJaugeExec* pclJauge, const wchar_t* pszProcedure) {
  return Composante(pclLibrairie).vExtraitFichier(pszNom, pszEntree, pszDestination, pszProcedure, pclJauge).nCode;
}

int32_t COstrlZip::ezipExtraitFichierNumeroVersEx(IYJLibrary* pclLibrairie, const wchar_t* pszNom, int32_t nNumero,
                                                  const wchar_t* pszDestination, int32_t, void*, int64_t, int32_t,
                                                  IJaugeExec* pclJauge, const wchar_t* pszProcedure) {
  return Composante(pclLibrairie).vExtraitFichierIndice(pszNom, nNumero, pszDestination, pszProcedure, pclJauge).nCode;
}

int32_t COstrlZip::ezipExtraitListe(IYJLibrary* pclLibrairie, const wchar_t* pszNom, const wchar_t* pszListe,
                                    int32_t nOptions, const wchar_t* pszErreur, IJaugeExec* pclJauge,
                                    const wchar_t* pszProcedure) {
  return Composante(pclLibrairie).nExtraitListe(pszNom, pszListe, nOptions, pszErreur, pszProcedure, pclJauge);
}

int32_t COstrlZip::ezipExtraitListeVers(IYJLibrary* pclLibrairie, const wchar_t* pszNom, const wchar_t* pszListe,
                                        const wchar_t* pszDestination, void* hFenetre, int64_t llValeur,
                                        void* pInutilise, const wchar_t* pszErreur, IJaugeExec* pclJauge,
                                        const wchar_t* pszProcedure) {
  return ezipExtraitListeVersEx(pclLibrairie, pszNom, pszListe, pszDestination, 0, hFenetre, llValeur, pInutilise,
                                pszErreur, pclJauge, pszProcedure);
}

int32_t COstrlZip::ezipExtraitListeVersEx(IYJLibrary* pclLibrairie, const wchar_t* pszNom, const wchar_t* pszListe,
                                          const wchar_t* pszDestination, int32_t nOptions, void*, int64_t, void*,
                                          const wchar_t* pszErreur, IJaugeExec* pclJauge, const wchar_t* pszProcedure) {
  return Composante(pclLibrairie)
      .nExtraitListeVers(pszNom, pszListe, pszDestination, nOptions, pszErreur, pszProcedure, pclJauge);
}

int32_t COstrlZip::ezipExtraitToutVers(IYJLibrary* pclLibrairie, const wchar_t* pszNom, const wchar_t* pszDestination,
                                       void* hFenetre, const wchar_t* pszErreur, int64_t llValeur, IJaugeExec* pclJauge,
                                       const wchar_t* pszProcedure) {
  return ezipExtraitToutVersEx(pclLibrairie, pszNom, pszDestination, 0, hFenetre, pszErreur, llValeur, pclJauge,
                               pszProcedure);
}

int32_t COstrlZip::ezipExtraitToutOption(IYJLibrary* pclLibrairie, const wchar_t* pszNom, int32_t nOption, void*,
                                         const wchar_t* pszErreur, int64_t, IJaugeExec* pclJauge,
                                         const wchar_t* pszProcedure) {
  return Composante(pclLibrairie).nExtraitToutOption(pszNom, nOption, nullptr, pszErreur, pszProcedure, pclJauge);
}

int32_t COstrlZip::ezipExtraitToutVersEx(IYJLibrary* pclLibrairie, const wchar_t* pszNom, const wchar_t* pszDestination,
                                         int32_t nOptions, void*, const wchar_t* pszErreur, int64_t,
                                         IJaugeExec* pclJauge, const wchar_t* pszProcedure) {
  return Composante(pclLibrairie)
      .nExtraitTout(pszNom, pszDestination, nullptr, nOptions, pszErreur, pszProcedure, pclJauge);
}

int32_t COstrlZip::ezipSupprimeListe(const wchar_t* pszNom, const wchar_t* pszListe, IYJLibrary* pclLibrairie,
                                     IJaugeExec* pclJauge, const wchar_t* pszProcedure) {
  return Composante(pclLibrairie).nSupprimeListe(pszNom, pszListe, pszProcedure, pclJauge);
}

int32_t COstrlZip::ezipDecoupe(IYJLibrary* pclLibrairie, const wchar_t* pszNom, const wchar_t* pszDestination,
                               int64_t llTaille, bool bFerme, int32_t nReserve, IJaugeExec* pclJauge) {
  return Composante(pclLibrairie)
      .nDecoupeVolumes(pszNom, pszDestination, llTaille, nullptr, bFerme, nReserve, pclJauge);
}

int32_t COstrlZip::ezipReconstitue(IYJLibrary* pclLibrairie, const wchar_t* pszNom, const wchar_t* pszDestination,
                                   const wchar_t* pszQuestion, IJaugeExec* pclJauge) {
  return Composante(pclLibrairie).nRegroupeVolumes(pszNom, pszDestination, pszQuestion, pclJauge);
}

int32_t COstrlZip::ezipAjouteRepertoire(IYJLibrary* pclLibrairie, const wchar_t* pszNom, const wchar_t* pszRepertoire,
                                        bool bRecursif, int32_t nOptionsChemin, void*, const wchar_t* pszRacine,
                                        const wchar_t* pszFiltre, IJaugeExec* pclJauge, const wchar_t* pszProcedure) {
  return Composante(pclLibrairie)
      .nAjouteRepertoire(pszNom, pszRepertoire, bRecursif, stMode(nOptionsChemin, pszRacine), pszFiltre, pszProcedure,
                         pclJauge);
}

int32_t COstrlZip::ezipExtraitTout(IYJLibrary* pclLibrairie, const wchar_t* pszNom, const wchar_t* pszRepertoireArchive,
                                   const wchar_t* pszDestination, int32_t nOptions, const wchar_t* pszErreur,
                                   IJaugeExec* pclJauge, const wchar_t* pszProcedure) {
  return Composante(pclLibrairie)
      .nExtraitSelection(pszNom, pszRepertoireArchive, pszDestination, nOptions, pszErreur, pszProcedure, pclJauge);
}

int32_t COstrlZip::ezipRepertoireCourant(const wchar_t* pszNom, CXYString<wchar_t>& sPrecedent,
                                         const wchar_t* pszNouveau) {
  if (!bEstOuverte(pszNom)) return kCodeNonOuverte;
  sPrecedent = Composante().sChangeFiltre(pszNom, pszNouveau);
  return 0;
}

int32_t COstrlZip::ezipCheminFichier(const wchar_t* pszNom, int32_t nNumero, int32_t nParties,
                                     CXYString<wchar_t>& sChemin) {
  if (!bEstOuverte(pszNom)) return kCodeNonOuverte;
  sChemin = Composante().sNomEntree(pszNom, nNumero, nParties);
  return sChemin.nLongueur() > 0 ? 0 : kCodeAbsent;
}

int32_t COstrlZip::ezipCreeExeEx(const wchar_t* pszNom, const wchar_t* pszCible, int32_t nOption, void*,
                                 const wchar_t* pszChemin1, const wchar_t* pszChemin2, int32_t nArgument, int32_t) {
  return Composante().nCreeExecutable(pszNom, pszCible, nOption, pszChemin1, pszChemin2, nullptr, nullptr, nArgument);
}

int32_t COstrlZip::ezipDebutModification(const wchar_t* pszNom) { return Composante().nDebutLot(pszNom); }
int32_t COstrlZip::ezipFinModification(const wchar_t* pszNom) { return Composante().nFinLot(pszNom); }
