#include "archive/binding/zip_stubs.h"

#include <cerrno>
#include <cstring>
#include <vector>

#include "archive/base/zvzip_base.h"
#include "archive/binding/composante_zip.h"
#include "archive/binding/ostrl_zip.h"
#include "archive/objets/zip_archive.h"
#include "archive/objets/zip_fichier.h"
#include "archive/objets/zip_parametre_exe.h"
#include "base/array/simple_buffer.h"
#include "base/datetime/date_time.h"
#include "base/component/component_definition.h"
#include "base/component/component_library.h"
#include "base/component/component_records.h"
#include "base/component/vm_interfaces.h"
#include "base/error/xerror.h"

namespace {

constexpr uint32_t kTypeBooleen = 1;
constexpr uint32_t kTypeEntier = 8;
constexpr uint32_t kTypeEntier64 = 9;
constexpr uint32_t kTypeTampon = 28;
constexpr uint32_t kErreurIndisponible = 420105;
constexpr uint32_t kErreurCopieArchive = 420157;

void* g_ahTypes[3] = {};

void SignaleIndisponible(CXError* pclErreur) {
  if (pclErreur != nullptr) pclErreur->nSetErreur(&gstInfoModule, kErreurIndisponible);
}

}  // namespace

void PousseEntier(stCONTEXTEAPPEL* pstContexte, int32_t n) { StockeResultat(pstContexte, &n, kTypeEntier); }
void PousseEntier64(stCONTEXTEAPPEL* pstContexte, int64_t n) { StockeResultat(pstContexte, &n, kTypeEntier64); }

void PousseBooleen(stCONTEXTEAPPEL* pstContexte, bool b) {
  const int32_t n = b ? 1 : 0;
  StockeResultat(pstContexte, &n, kTypeBooleen);
}

void PousseTexte(stCONTEXTEAPPEL* pstContexte, const CXYString<wchar_t>& s) {
  const wchar_t* pszTexte = s.pGetTexte();
  StockeResultat(pstContexte, &pszTexte, kTypeCodeChaine);
}

void PousseValeur(stCONTEXTEAPPEL* pstContexte, const stVALEURZIP& st) {
  if (!st.bTampon) {
    PousseEntier(pstContexte, st.nCode);
    return;
  }
  const char* pTampon = st.sTampon.pGetTexte();
  StockeResultat(pstContexte, &pTampon, kTypeTampon);
}

int64_t nStubMethodeZip(void*, void**, stCONTEXTEAPPEL*, CXError* pclErreur) {
  SignaleIndisponible(pclErreur);
  return 0;
}

namespace {

constexpr int32_t kFonctionCree = 6;
constexpr int32_t kFonctionNombreFichiers = 18;
constexpr int32_t kFonctionOuvre = 21;
constexpr int32_t kFonctionTaille = 26;
constexpr int32_t kFonctionMotDePasse = 28;
constexpr int32_t kFonctionOuverte = 30;

// What a method answers when its object holds no archive, as its function's
// result gives it; zipFerme and the two file texts answer without a report.
void RepondSansArchive(int32_t nFonction, stCONTEXTEAPPEL* pstContexte, CXError* pclErreur) {
  switch (nFonction) {
    case 13: PousseEntier(pstContexte, 0); return;
    case 14: case 16: PousseTexte(pstContexte, CXYString<wchar_t>()); return;
    default: break;
  }
  if (pclErreur != nullptr) {
    const int nErrno = errno;
    pclErreur->nSetErreur(&gstInfoModule, nErreurDeCode(kCodeNonOuverte));
    pclErreur->SetErreurSysteme(nErrno);
  }
  switch (nFonction) {
    case 9: PousseBooleen(pstContexte, false); return;
    case 10: case 15: case 45: PousseTexte(pstContexte, CXYString<wchar_t>()); return;
    case 11: {
      stVALEURZIP st;
      st.nCode = kCodeNonOuverte;
      PousseValeur(pstContexte, st);
      return;
    }
    case kFonctionNombreFichiers: case 20: PousseEntier(pstContexte, 0); return;
    case kFonctionTaille: case 27: PousseEntier64(pstContexte, 0); return;
    default: PousseEntier(pstContexte, kCodeNonOuverte); return;
  }
}

}  // namespace

int64_t nAppelleMethodeZip(int32_t nFonction, pfnSTUB pfnStub, int32_t nArguments, void* pObjet,
                           void** ppArguments, stCONTEXTEAPPEL* pstContexte, CXError* pclErreur) {
  auto* pclArchive = static_cast<CZipArchive*>(pObjet);
  if (pclArchive == nullptr) {
    SignaleIndisponible(pclErreur);
    return 0;
  }
  const bool bNouvelle = nFonction == kFonctionCree || nFonction == kFonctionOuvre;
  if (bNouvelle) {
    // The archive held so far goes first; a batch still open there is the
    // result.
    const int32_t nCode = pclArchive->nFerme();
    if (nCode != 0) {
      if (pclErreur != nullptr) pclErreur->nSetErreur(&gstInfoModule, nErreurDeCode(nCode));
      PousseEntier(pstContexte, nCode);
      return 0;
    }
  } else if (nFonction != kFonctionOuverte && !pclArchive->bOuverte()) {
    RepondSansArchive(nFonction, pstContexte, pclErreur);
    return 0;
  }
  if (nFonction == kFonctionMotDePasse) {
    // The object's password goes to the archive as given: the zip
    // function's checks are not made here.
    PousseEntier(pstContexte, pclArchive->nChangeMotDePasse(pszArgTexte(ppArguments[0]), pclErreur));
    return 0;
  }
  // The function's own stub runs on the archive's name in the shared table;
  // what it reports goes to the caller's error object.
  const wchar_t* pszNom = pclArchive->pszNom();
  std::vector<void*> apArguments{&pszNom};
  apArguments.insert(apArguments.end(), ppArguments, ppArguments + nArguments);
  CComposanteZip clZip;
  pfnStub(pstContexte, &clZip, apArguments.data());
  if (pclErreur != nullptr && clZip.vpclGetErreur()->bEstErreur()) pclErreur->Copie(*clZip.vpclGetErreur());
  if (nFonction == kFonctionCree) pclArchive->AppliqueMotDePasseEnAttente(pclErreur);
  return 0;
}

int32_t nAjouteElementMethode(void* pObjet, IObjetComposante* pclElement, const wchar_t* pszProcedure, void* pJauge,
                              CXError* pclErreur) {
  return static_cast<CZipArchive*>(pObjet)->nAjouteElement(pclElement, pszProcedure, pJauge, pclErreur);
}

int32_t nAjouteTableauMethode(void* pObjet, IYJTableau* pclTableau, const wchar_t* pszProcedure, void* pJauge,
                              CXError* pclErreur) {
  return static_cast<CZipArchive*>(pObjet)->nAjouteTableau(pclTableau, pszProcedure, pJauge, pclErreur);
}

int32_t nSupprimeTableauMethode(void* pObjet, IYJTableau* pclTableau, const wchar_t* pszProcedure, void* pJauge,
                                CXError* pclErreur) {
  return static_cast<CZipArchive*>(pObjet)->nSupprimeTableau(pclTableau, pszProcedure, pJauge, pclErreur);
}

int32_t nMotDePasseMethode(void* pObjet, const wchar_t* pszMotDePasse, CXError* pclErreur) {
  return static_cast<CZipArchive*>(pObjet)->nChangeMotDePasse(pszMotDePasse, pclErreur);
}

namespace {

constexpr int32_t kMotDePasse = 120;
constexpr int32_t kNiveauCompression = 123;
constexpr int32_t kTypeArchive = 126;
constexpr int32_t kContenu = 127;
constexpr int32_t kNomFichier = 129;
constexpr int32_t kTailleFichier = 130;
constexpr int32_t kTailleStockee = 131;
constexpr int32_t kDatePremiere = 132;
constexpr int32_t kDateModification = 133;
constexpr int32_t kDateTroisieme = 134;
constexpr int32_t kAttributs = 135;
constexpr int32_t kCrypte = 136;
constexpr int32_t kContenuFichier = 137;
constexpr int32_t kPremierParametre = 139;
constexpr uint32_t kTypeDate = 26;

int32_t nClasse(void* pObjet) { return static_cast<CObjetComposante*>(pObjet)->vnGetClasse(); }

eDateFichierZip eDateMembre(int32_t nMembre) {
  if (nMembre == kDatePremiere) return eDateFichierZip::kPremiere;
  return nMembre == kDateTroisieme ? eDateFichierZip::kTroisieme : eDateFichierZip::kModification;
}

void PousseDate(stCONTEXTEAPPEL* pstContexte, const CDateTime& dh) { StockeResultat(pstContexte, &dh, kTypeDate); }

void LitFichier(int32_t nMembre, const CZipFichier& cl, stCONTEXTEAPPEL* pstContexte, CXError* pclErreur) {
  switch (nMembre) {
    case kNomFichier: PousseTexte(pstContexte, CXYString<wchar_t>(cl.sNom(pclErreur).c_str())); return;
    case kTailleFichier:
    case kTailleStockee: PousseEntier64(pstContexte, cl.llTaille(nMembre == kTailleStockee, pclErreur)); return;
    case kDatePremiere:
    case kDateModification:
    case kDateTroisieme: PousseDate(pstContexte, cl.dhDate(eDateMembre(nMembre), pclErreur)); return;
    case kAttributs: PousseTexte(pstContexte, CXYString<wchar_t>(cl.nAttributs(pclErreur) < 0 ? L"H" : L"")); return;
    case kCrypte: PousseTexte(pstContexte, CXYString<wchar_t>(cl.bCrypte(pclErreur) ? L"+" : L"N")); return;
    case kContenuFichier: {
      CSimpleBuffer clContenu;
      cl.nContenu(clContenu, pclErreur);
      CXYString<char> s(static_cast<const char*>(clContenu.pGetDonnees()),
                        static_cast<int32_t>(clContenu.nGetTaille()));
      stVALEURZIP st;
      st.bTampon = true;
      st.sTampon = s;
      PousseValeur(pstContexte, st);
      return;
    }
    default: return;
  }
}

void EcritFichier(int32_t nMembre, CZipFichier& cl, const void* pValeur, CXError* pclErreur) {
  const auto pszTexte = [&] { return *static_cast<const wchar_t* const*>(pValeur); };
  switch (nMembre) {
    case kNomFichier: cl.SetNom(pszTexte(), pclErreur); return;
    case kDatePremiere:
    case kDateModification:
    case kDateTroisieme: {
      CDateTime dh;
      std::memcpy(static_cast<CDateTimeBase*>(&dh), pValeur, sizeof(CDateTimeBase));
      cl.SetDate(eDateMembre(nMembre), dh, pclErreur);
      return;
    }
    case kAttributs: cl.SetAttributs(pszTexte(), pclErreur); return;
    case kCrypte: cl.SetCrypte(pszTexte(), pclErreur); return;
    case kContenuFichier: {
      // A counted byte string: its length sits just before its bytes.
      const char* p = *static_cast<const char* const*>(pValeur);
      int32_t nOctets = 0;
      if (p != nullptr) std::memcpy(&nOctets, p - sizeof(int32_t), sizeof nOctets);
      cl.SetContenu(p, nOctets > 0 ? static_cast<uint64_t>(nOctets) : 0, pclErreur);
      return;
    }
    default: return;
  }
}

}  // namespace

int64_t nLitProprieteZip(int32_t nMembre, void* pObjet, stCONTEXTEAPPEL* pstContexte, CXError* pclErreur) {
  if (pObjet == nullptr) return 0;
  if (nMembre >= kPremierParametre) {
    if (nClasse(pObjet) != kTypeParametreExeZip) return 0;
    const auto& cl = *static_cast<CZipParametreCreationExe*>(pObjet);
    if (CZipParametreCreationExe::bTexte(nMembre)) {
      PousseTexte(pstContexte, CXYString<wchar_t>(cl.sTexte(nMembre).c_str()));
    } else {
      const int32_t n = cl.nMot(nMembre);
      StockeResultat(pstContexte, &n, nMembre == 140 ? kTypeEntier : kTypeBooleen);
    }
    return 0;
  }
  if (nMembre >= kNomFichier) {
    if (nClasse(pObjet) == kTypeFichierZip) LitFichier(nMembre, *static_cast<CZipFichier*>(pObjet), pstContexte, pclErreur);
    return 0;
  }
  auto& clArchive = *static_cast<CZipArchive*>(pObjet);
  if (nMembre == kMotDePasse) {
    PousseTexte(pstContexte, CXYString<wchar_t>(clArchive.sMotDePasse(pclErreur).c_str()));
  } else if (nMembre == 124 || nMembre == 125) {
    PousseEntier64(pstContexte, clArchive.llPropriete(nMembre, pclErreur));
  } else if (nMembre <= kTypeArchive) {
    PousseEntier(pstContexte, static_cast<int32_t>(clArchive.llPropriete(nMembre, pclErreur)));
  }
  return 0;
}

int64_t nEcritProprieteZip(int32_t nMembre, void* pObjet, const void* pValeur, stCONTEXTEAPPEL*,
                           CXError* pclErreur) {
  if (pObjet == nullptr || pValeur == nullptr) return 0;
  if (nMembre >= kPremierParametre) {
    if (nClasse(pObjet) != kTypeParametreExeZip) return 0;
    auto& cl = *static_cast<CZipParametreCreationExe*>(pObjet);
    if (CZipParametreCreationExe::bTexte(nMembre)) {
      cl.SetTexte(nMembre, *static_cast<const wchar_t* const*>(pValeur));
    } else {
      cl.SetMot(nMembre, *static_cast<const int32_t*>(pValeur));
    }
    return 0;
  }
  if (nMembre >= kNomFichier) {
    if (nClasse(pObjet) == kTypeFichierZip) EcritFichier(nMembre, *static_cast<CZipFichier*>(pObjet), pValeur, pclErreur);
    return 0;
  }
  auto& clArchive = *static_cast<CZipArchive*>(pObjet);
  if (nMembre == kMotDePasse) {
    clArchive.SetMotDePasse(*static_cast<const wchar_t* const*>(pValeur), pclErreur);
  } else if (nMembre == kNiveauCompression) {
    clArchive.SetNiveauCompression(*static_cast<const int32_t*>(pValeur), pclErreur);
  }
  return 0;
}

void* pAccedeCollectionZip(int32_t nMembre, void* pObjet) {
  if (pObjet == nullptr || nMembre != kContenu) return nullptr;
  return static_cast<CZipArchive*>(pObjet)->pclCollection();
}

void* pCreeObjetZip(int32_t nType) {
  switch (nType) {
    case kTypeArchiveZip: return static_cast<IObjetComposante*>(new CZipArchive);
    case kTypeFichierZip: return static_cast<IObjetComposante*>(new CZipFichier);
    case kTypeParametreExeZip: return static_cast<IObjetComposante*>(new CZipParametreCreationExe);
    default: return nullptr;
  }
}

bool bCopieArchiveZip(void*, const void*, CXError* pclErreur) {
  if (pclErreur != nullptr) pclErreur->nSetErreur(&gstInfoModule, kErreurCopieArchive);
  return false;
}

bool bCopieObjetZip(void* pDestination, const void* pSource, CXError* pclErreur) {
  if (pDestination == nullptr) return false;
  auto* pclSource = static_cast<CObjetComposante*>(const_cast<void*>(pSource));
  const int32_t nClasseCible = nClasse(pDestination);
  if (pclSource != nullptr && pclSource->vnGetClasse() != nClasseCible) return false;
  if (nClasseCible == kTypeFichierZip) {
    return static_cast<CZipFichier*>(pDestination)->bCopie(static_cast<CZipFichier*>(pclSource), pclErreur);
  }
  if (nClasseCible == kTypeParametreExeZip) {
    static_cast<CZipParametreCreationExe*>(pDestination)->Copie(static_cast<CZipParametreCreationExe*>(pclSource));
    return true;
  }
  return false;
}

void* pTypeZip(int32_t nType) { return nType >= 0 && nType < 3 ? g_ahTypes[nType] : nullptr; }

void ReinitialiseObjetZip(void* pObjet) {
  if (pObjet == nullptr) return;
  switch (nClasse(pObjet)) {
    case kTypeArchiveZip: static_cast<CZipArchive*>(pObjet)->Reinitialise(); return;
    case kTypeFichierZip: static_cast<CZipFichier*>(pObjet)->Reinitialise(); return;
    case kTypeParametreExeZip: static_cast<CZipParametreCreationExe*>(pObjet)->Reinitialise(); return;
    default: return;
  }
}

void** ppStockeType0(void* hType) {
  g_ahTypes[0] = hType;
  return &g_ahTypes[0];
}

void** ppStockeType1(void* hType) {
  g_ahTypes[1] = hType;
  return &g_ahTypes[1];
}

void** ppStockeType2(void* hType) {
  g_ahTypes[2] = hType;
  return &g_ahTypes[2];
}

int64_t nZeroZip() { return 0; }
