#include "archive/binding/zip_stubs.h"

#include <cerrno>
#include <vector>

#include "archive/base/zvzip_base.h"
#include "archive/binding/composante_zip.h"
#include "archive/binding/ostrl_zip.h"
#include "archive/objets/zip_archive.h"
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
constexpr int32_t kFonctionOuvre = 21;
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
    case 20: PousseEntier(pstContexte, 0); return;
    case 27: PousseEntier64(pstContexte, 0); return;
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

namespace {

constexpr int32_t kMotDePasse = 120;
constexpr int32_t kNiveauCompression = 123;
constexpr int32_t kTypeArchive = 126;
constexpr int32_t kContenu = 127;
constexpr int32_t kNomFichier = 129;
constexpr int32_t kTailleFichier = 130;
constexpr int32_t kTailleStockee = 131;
constexpr int32_t kAttributs = 135;
constexpr int32_t kCrypte = 136;
constexpr uint32_t kErreurElementAttache = 420158;

int64_t nLitFichier(int32_t nMembre, CZipFichier& clFichier, stCONTEXTEAPPEL* pstContexte, CXError* pclErreur) {
  CXYString<wchar_t> s;
  int64_t ll = 0;
  const int32_t nPosition = clFichier.nPosition();
  const int32_t nCode = clFichier.pclArchive()->nSurArchive([&](CZVZipBase& cl) {
    if (nPosition >= cl.nNombreFichiers()) return kCodeIndiceHorsCatalogue;
    switch (nMembre) {
      case kNomFichier: s = cl.pszNomEntree(nPosition); break;
      case kTailleFichier: ll = static_cast<int64_t>(cl.nTailleEntree(nPosition)); break;
      case kTailleStockee: ll = static_cast<int64_t>(cl.nTailleStockeeEntree(nPosition)); break;
      case kAttributs: s = cl.nAttributsEntree(nPosition) < 0 ? L"H" : L""; break;
      case kCrypte: s = cl.bEntreeCryptee(nPosition) ? L"+" : L"N"; break;
      default: return 5;
    }
    return 0;
  });
  if (nCode != 0 && pclErreur != nullptr) pclErreur->nSetErreur(&gstInfoModule, nErreurDeCode(nCode));
  if (nMembre == kTailleFichier || nMembre == kTailleStockee) {
    PousseEntier64(pstContexte, ll);
  } else if (nCode != 5) {
    PousseTexte(pstContexte, s);
  }
  return 0;
}

}  // namespace

int64_t nLitProprieteZip(int32_t nMembre, void* pObjet, stCONTEXTEAPPEL* pstContexte, CXError* pclErreur) {
  if (pObjet == nullptr) return 0;
  if (nMembre >= kNomFichier) {
    if (static_cast<CObjetComposante*>(pObjet)->vnGetClasse() != kTypeFichierZip) {
      SignaleIndisponible(pclErreur);
      return 0;
    }
    return nLitFichier(nMembre, *static_cast<CZipFichier*>(pObjet), pstContexte, pclErreur);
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
  if (nMembre >= kNomFichier) {
    // Elements are entries of an archive: they change only through it.
    if (static_cast<CObjetComposante*>(pObjet)->vnGetClasse() == kTypeFichierZip) {
      if (pclErreur != nullptr) pclErreur->nSetErreur(&gstInfoModule, kErreurElementAttache);
    } else {
      SignaleIndisponible(pclErreur);
    }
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
  if (nType != kTypeArchiveZip) return nullptr;
  return static_cast<IObjetComposante*>(new CZipArchive);
}

bool bCopieArchiveZip(void*, const void*, CXError* pclErreur) {
  if (pclErreur != nullptr) pclErreur->nSetErreur(&gstInfoModule, kErreurCopieArchive);
  return false;
}

bool bCopieObjetZip(void*, const void*, CXError* pclErreur) {
  SignaleIndisponible(pclErreur);
  return false;
}

void* pTypeZip(int32_t nType) { return nType >= 0 && nType < 3 ? g_ahTypes[nType] : nullptr; }

void LibereObjetZip(void* pObjet) {
  if (pObjet != nullptr) static_cast<CObjetComposante*>(pObjet)->vLibere();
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
