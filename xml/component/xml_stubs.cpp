#include "xml/component/xml_stubs.h"

#include "base/component/component_definition.h"
#include "base/component/component_library.h"
#include "base/component/vm_interfaces.h"
#include "base/error/xerror.h"
#include "base/string/xystring.h"
#include "base/value/any.h"
#include "xml/dom/attribut_xml.h"
#include "xml/dom/collections_xml.h"
#include "xml/dom/document_xml.h"
#include "xml/dom/erreurs_xml.h"
#include "xml/dom/namespace_xml.h"
#include "xml/dom/noeud_xml.h"
#include "xml/dom/types_xml.h"
#include "xml/dom/xpath_xml.h"
#include "xml/json/convertisseur_objet.h"

namespace {

constexpr uint16_t kTypeTexteLarge = 16;
constexpr uint32_t kCodeBooleen = 1;
constexpr uint32_t kCodeEntier = 8;
constexpr uint32_t kCodeValeur = 31;
constexpr uint32_t kCodeTampon = 28;
constexpr uint32_t kCodeChaineHuitBits = 19;
constexpr uint32_t kCodeObjet = 111;
constexpr uint32_t kErreurIndisponible = 40143;

void SignaleIndisponible(CXError* pclErreur) { LeveErreurXML(pclErreur, kErreurIndisponible); }

// Members of the XML types (element numbers of the description).
enum : int32_t {
  kEncodage = 220, kVersion = 221, kFilsDocument = 222, kSousElementsDocument = 223,
  kValeurNoeud = 229, kNomNoeud = 230, kSourceNoeud = 231, kGenreNoeud = 232, kNamespaceNoeud = 233,
  kHomonymes = 234, kExisteNoeud = 235, kFilsNoeud = 236, kAttributsNoeud = 237, kSousElementsNoeud = 239,
  kDeclarationsNoeud = 238, kHomonymesNoeud = 240,
  kAttributNomme = 241,
  kNomAttribut = 243, kValeurAttribut = 244, kNamespaceAttribut = 245, kProvisoireAttribut = 246,
  kPrefixe = 248, kURI = 249,
  kValeurXPath = 307, kScalaireXPath = 308, kNoeudsXPath = 309, kAttributsXPath = 310,
};

const wchar_t* pszValeurTexte(const void* pValeur) { return *static_cast<const wchar_t* const*>(pValeur); }
int32_t nValeurEntier(const void* pValeur) { return *static_cast<const int32_t*>(pValeur); }

int64_t nLitNoeud(int32_t nMembre, CXMLNoeudRido& cl, stCONTEXTEAPPEL* pstContexte, CXError* pclErreur) {
  const bool bInvalide = cl.nGetEtat() == CXMLNoeudRido::kInvalide;
  if (bInvalide && nMembre != kHomonymes && nMembre != kExisteNoeud) LeveErreurXML(pclErreur, kErreurNoeudInvalide);
  switch (nMembre) {
    case kValeurNoeud: PousseValeur(pstContexte, bInvalide ? std::wstring() : cl.sGetValeur()); break;
    case kNomNoeud: PousseChaine(pstContexte, bInvalide ? std::wstring() : cl.sGetNom()); break;
    case kSourceNoeud: PousseChaine(pstContexte, bInvalide ? std::wstring() : cl.sGetSource()); break;
    case kGenreNoeud: PousseEntier(pstContexte, bInvalide ? -1 : cl.nGetGenreLangage()); break;
    case kHomonymes: PousseEntier(pstContexte, cl.nCompteHomonymes(false, pclErreur)); break;
    case kExisteNoeud: PousseBooleen(pstContexte, cl.bExiste()); break;
    default: SignaleIndisponible(pclErreur);
  }
  return 0;
}

int64_t nEcritNoeud(int32_t nMembre, CXMLNoeudRido& cl, const void* pValeur, CXError* pclErreur) {
  if (cl.nGetEtat() == CXMLNoeudRido::kInvalide && nMembre != kExisteNoeud) {
    LeveErreurXML(pclErreur, kErreurNoeudInvalide);
    return 0;
  }
  switch (nMembre) {
    case kValeurNoeud: {
      const std::wstring s = sTexteValeur(static_cast<const CAny*>(pValeur));
      cl.SetTexte(s.c_str(), kGenreTexte);
      break;
    }
    case kNomNoeud: cl.SetNom(pszValeurTexte(pValeur)); break;
    case kGenreNoeud: cl.bSetGenreLangage(nValeurEntier(pValeur), pclErreur); break;
    case kExisteNoeud:
      if (nValeurEntier(pValeur) != 0) cl.RendPermanent();
      break;
    default: SignaleIndisponible(pclErreur);
  }
  return 0;
}

int64_t nLitAttribut(int32_t nMembre, CXMLAttributRido& cl, stCONTEXTEAPPEL* pstContexte, CXError* pclErreur) {
  const bool bInvalide = cl.nGetEtat() == CXMLAttributRido::kInvalide;
  if (nMembre == kProvisoireAttribut) {
    PousseBooleen(pstContexte, cl.nGetEtat() != CXMLAttributRido::kPermanent);
    return 0;
  }
  if (bInvalide && nMembre == kNomAttribut) LeveErreurXML(pclErreur, kErreurAttributInvalide);
  switch (nMembre) {
    case kNomAttribut: PousseChaine(pstContexte, bInvalide ? std::wstring() : cl.sGetNom()); break;
    case kValeurAttribut: PousseValeur(pstContexte, bInvalide ? std::wstring() : cl.sGetValeur()); break;
    default: SignaleIndisponible(pclErreur);
  }
  return 0;
}

int64_t nEcritAttribut(int32_t nMembre, CXMLAttributRido& cl, const void* pValeur, CXError* pclErreur) {
  if (cl.nGetEtat() == CXMLAttributRido::kInvalide) {
    LeveErreurXML(pclErreur, kErreurAttributInvalide);
    return 0;
  }
  switch (nMembre) {
    case kNomAttribut: cl.SetNom(pszValeurTexte(pValeur)); break;
    case kValeurAttribut: {
      const std::wstring s = sTexteValeur(static_cast<const CAny*>(pValeur));
      cl.SetValeurTexte(s.c_str());
      break;
    }
    default: SignaleIndisponible(pclErreur);
  }
  return 0;
}

}  // namespace

void* pArgObjet(void* p) {
  auto* pclObjet = *static_cast<IObjetComposante* const*>(p);
  return pclObjet != nullptr ? pclObjet->vpGetObjet() : nullptr;
}

void PousseBooleen(stCONTEXTEAPPEL* pstContexte, bool b) {
  const int32_t n = b ? 1 : 0;
  StockeResultat(pstContexte, &n, kCodeBooleen);
}

void PousseEntier(stCONTEXTEAPPEL* pstContexte, int32_t n) { StockeResultat(pstContexte, &n, kCodeEntier); }

void PousseChaine(stCONTEXTEAPPEL* pstContexte, const std::wstring& s) {
  CXYString<wchar_t> sChaine;
  sChaine.nAffecte(s.data(), static_cast<int32_t>(s.size()));
  const wchar_t* psz = sChaine.pGetTexte();
  StockeResultat(pstContexte, &psz, kTypeCodeChaine);
}

void PousseTampon(stCONTEXTEAPPEL* pstContexte, const std::string& s) {
  CXYString<char> sOctets;
  sOctets.nAffecte(s.data(), static_cast<int32_t>(s.size()));
  const char* p = sOctets.pGetTexte();
  StockeResultat(pstContexte, &p, kCodeTampon);
}

void PousseValeur(stCONTEXTEAPPEL* pstContexte, const std::wstring& s) {
  CAny clValeur;
  clValeur.ChangeType(kTypeTexteLarge);
  clValeur.Noyau().vSetChaineWTaille(s.data(), static_cast<int32_t>(s.size()));
  StockeResultat(pstContexte, &clValeur, kCodeValeur);
}

void PousseValeur(stCONTEXTEAPPEL* pstContexte, const CAny& clValeur) {
  StockeResultat(pstContexte, &clValeur, kCodeValeur);
}

void PousseEcrit(stCONTEXTEAPPEL* pstContexte, const stTEXTEPROGRAMME& stTexte) {
  if (!stTexte.bHuitBits) {
    PousseChaine(pstContexte, stTexte.sLarge);
    return;
  }
  CXYString<char> sOctets;
  sOctets.nAffecte(stTexte.sOctets.data(), static_cast<int32_t>(stTexte.sOctets.size()));
  const char* p = sOctets.pGetTexte();
  StockeResultat(pstContexte, &p, kCodeChaineHuitBits);
}

void PousseObjet(stCONTEXTEAPPEL* pstContexte, CObjetComposante* pclObjet) {
  IObjetComposante* pcl = pclObjet;
  StockeResultat(pstContexte, &pcl, kCodeObjet);
}

std::wstring sTexteValeur(const CAny* pclValeur) {
  if (pclValeur == nullptr) return {};
  CAny clCopie(*pclValeur);
  const wchar_t* psz = nullptr;
  if (clCopie.nGetChaineWConvertie(&psz, nullptr) != 0 || psz == nullptr) return {};
  size_t nTaille = 0;
  clCopie.Noyau().vnGetTailleDonneeSansZero(nTaille);
  return std::wstring(psz, nTaille / sizeof(wchar_t));
}

stINDISPONIBLE Indisponible(CXError* pclErreur) {
  SignaleIndisponible(pclErreur);
  return {};
}

std::string sTexteDocument(void* pDocument, int32_t nOptions, CXError* pclErreur) {
  if (pclErreur != nullptr) pclErreur->Efface();
  return pDocument != nullptr ? static_cast<CXMLDocumentRido*>(pDocument)->sExporteTexte(pclErreur, nOptions)
                              : std::string();
}

CObjetComposante* pclXPathDocument(void* pDocument, const wchar_t* pszExpression, CXError* pclErreur) {
  if (pclErreur != nullptr) pclErreur->Efface();
  return pDocument != nullptr ? static_cast<CXMLDocumentRido*>(pDocument)->pEvalueXPath(pszExpression, pclErreur)
                              : nullptr;
}

stRIEN SauveDocument(void* pDocument, const CAny* pclChemin, int32_t nOptions, CXError* pclErreur) {
  if (pclErreur != nullptr) pclErreur->Efface();
  if (pDocument != nullptr) {
    const std::wstring sChemin = sTexteValeur(pclChemin);
    static_cast<CXMLDocumentRido*>(pDocument)->bSauve(pclErreur, sChemin.c_str(), nOptions);
  }
  return {};
}

CObjetComposante* pclNamespaceNoeud(void* pNoeud, const wchar_t* pszTexte, bool bParURI, CXError* pclErreur) {
  if (pclErreur != nullptr) pclErreur->Efface();
  return pNoeud != nullptr ? static_cast<CXMLNoeudRido*>(pNoeud)->pclChercheNamespace(pszTexte, bParURI, pclErreur)
                           : nullptr;
}

int64_t nLitProprieteXML(int32_t nMembre, void* pObjet, stCONTEXTEAPPEL* pstContexte, CXError* pclErreur) {
  if (pObjet == nullptr) return 0;
  switch (nMembre) {
    case kEncodage: PousseChaine(pstContexte, static_cast<CXMLDocumentRido*>(pObjet)->sGetEncodageTexte()); return 0;
    case kVersion: PousseChaine(pstContexte, static_cast<CXMLDocumentRido*>(pObjet)->sGetVersionTexte()); return 0;
    case kValeurNoeud: case kNomNoeud: case kSourceNoeud: case kGenreNoeud: case kHomonymes: case kExisteNoeud:
      return nLitNoeud(nMembre, *static_cast<CXMLNoeudRido*>(pObjet), pstContexte, pclErreur);
    case kNomAttribut: case kValeurAttribut: case kProvisoireAttribut:
      return nLitAttribut(nMembre, *static_cast<CXMLAttributRido*>(pObjet), pstContexte, pclErreur);
    case kPrefixe: PousseChaine(pstContexte, static_cast<CXMLNameSpaceRido*>(pObjet)->sGetPrefixe()); return 0;
    case kURI: PousseChaine(pstContexte, static_cast<CXMLNameSpaceRido*>(pObjet)->sGetURI()); return 0;
    case kValeurXPath:
      PousseValeur(pstContexte, static_cast<CXPathResultatRido*>(pObjet)->sGetValeurTexte());
      return 0;
    case kScalaireXPath: PousseBooleen(pstContexte, static_cast<CXPathResultatRido*>(pObjet)->bEstScalaire()); return 0;
    default:
      if (nMembre >= CJSONXMLConvertisseur::kPremierMembre && nMembre <= CJSONXMLConvertisseur::kDernierMembre) {
        auto& cl = *static_cast<CJSONXMLConvertisseur*>(pObjet);
        if (const std::wstring* ps = cl.psTexte(nMembre)) {
          PousseChaine(pstContexte, *ps);
        } else {
          PousseBooleen(pstContexte, *cl.pbSwitch(nMembre));
        }
        return 0;
      }
      SignaleIndisponible(pclErreur);
      return 0;
  }
}

int64_t nEcritProprieteXML(int32_t nMembre, void* pObjet, const void* pValeur, stCONTEXTEAPPEL*, CXError* pclErreur) {
  if (pObjet == nullptr || pValeur == nullptr) return 0;
  switch (nMembre) {
    case kEncodage: static_cast<CXMLDocumentRido*>(pObjet)->SetEncodageTexte(pszValeurTexte(pValeur)); return 0;
    case kVersion: static_cast<CXMLDocumentRido*>(pObjet)->SetVersionTexte(pszValeurTexte(pValeur)); return 0;
    case kValeurNoeud: case kNomNoeud: case kGenreNoeud: case kExisteNoeud:
      return nEcritNoeud(nMembre, *static_cast<CXMLNoeudRido*>(pObjet), pValeur, pclErreur);
    case kNomAttribut: case kValeurAttribut:
      return nEcritAttribut(nMembre, *static_cast<CXMLAttributRido*>(pObjet), pValeur, pclErreur);
    case kPrefixe: static_cast<CXMLNameSpaceRido*>(pObjet)->SetPrefixe(pszValeurTexte(pValeur)); return 0;
    case kURI: static_cast<CXMLNameSpaceRido*>(pObjet)->SetURI(pszValeurTexte(pValeur)); return 0;
    default:
      if (nMembre >= CJSONXMLConvertisseur::kPremierMembre && nMembre <= CJSONXMLConvertisseur::kDernierMembre) {
        auto& cl = *static_cast<CJSONXMLConvertisseur*>(pObjet);
        if (std::wstring* ps = cl.psTexte(nMembre)) {
          const wchar_t* psz = pszValeurTexte(pValeur);
          *ps = psz != nullptr ? psz : L"";
        } else {
          *cl.pbSwitch(nMembre) = nValeurEntier(pValeur) != 0;
        }
        return 0;
      }
      SignaleIndisponible(pclErreur);
      return 0;
  }
}

int64_t nAccedeObjetXML(int32_t nMembre, void* pObjet, stCONTEXTEAPPEL* pstContexte, CXError* pclErreur) {
  if (pObjet == nullptr) return 0;
  switch (nMembre) {
    case kNamespaceNoeud: {
      auto& cl = *static_cast<CXMLNoeudRido*>(pObjet);
      if (cl.nGetEtat() == CXMLNoeudRido::kInvalide) {
        LeveErreurXML(pclErreur, kErreurNoeudInvalide);
      } else if (cl.nGetEtat() == CXMLNoeudRido::kProvisoire) {
        LeveErreurXML(pclErreur, kErreurSansNoeud);
      } else {
        PousseObjet(pstContexte, cl.pclGetNamespace());
      }
      return 0;
    }
    case kNamespaceAttribut: {
      auto& cl = *static_cast<CXMLAttributRido*>(pObjet);
      if (cl.nGetEtat() == CXMLAttributRido::kInvalide) {
        LeveErreurXML(pclErreur, kErreurAttributInvalide);
      } else if (cl.nGetEtat() == CXMLAttributRido::kPermanent) {
        PousseObjet(pstContexte, cl.pclGetNamespace());
      }
      return 0;
    }
    default: SignaleIndisponible(pclErreur); return 0;
  }
}

int64_t nAffecteObjetXML(int32_t nMembre, void* pObjet, const void* pValeur, stCONTEXTEAPPEL*, CXError* pclErreur) {
  if (pObjet == nullptr || pValeur == nullptr) return 0;
  auto* pclNamespace = static_cast<CXMLNameSpaceRido*>(pArgObjet(const_cast<void*>(pValeur)));
  switch (nMembre) {
    case kNamespaceNoeud: {
      auto& cl = *static_cast<CXMLNoeudRido*>(pObjet);
      if (cl.nGetEtat() == CXMLNoeudRido::kInvalide) {
        LeveErreurXML(pclErreur, kErreurNoeudInvalide);
      } else {
        cl.bSetNamespace(pclNamespace, pclErreur);
      }
      return 0;
    }
    case kNamespaceAttribut: {
      auto& cl = *static_cast<CXMLAttributRido*>(pObjet);
      if (cl.nGetEtat() == CXMLAttributRido::kInvalide) {
        LeveErreurXML(pclErreur, kErreurAttributInvalide);
      } else {
        cl.bSetNamespace(pclNamespace, pclErreur);
      }
      return 0;
    }
    case kValeurXPath: return 0;  // the value of a result is its own
    default: SignaleIndisponible(pclErreur); return 0;
  }
}

void* pAccedeCollectionXML(int32_t nMembre, void* pObjet) {
  if (pObjet == nullptr) return nullptr;
  using E = CCollectionXML::EGenre;
  IObjetCollection* pcl = nullptr;
  switch (nMembre) {
    case kFilsDocument: case kSousElementsDocument:
      pcl = new CCollectionXML(E::FilsDocument, static_cast<CXMLDocumentRido*>(pObjet));
      break;
    case kFilsNoeud: case kSousElementsNoeud:
      pcl = new CCollectionXML(E::FilsNoeud, static_cast<CXMLNoeudRido*>(pObjet));
      break;
    case kHomonymesNoeud:
      pcl = new CCollectionXML(E::Homonymes, static_cast<CXMLNoeudRido*>(pObjet));
      break;
    case kDeclarationsNoeud:
      pcl = new CCollectionXML(E::Declarations, static_cast<CXMLNoeudRido*>(pObjet));
      break;
    case kAttributsNoeud: case kAttributNomme:
      pcl = new CCollectionXML(E::AttributsNoeud, static_cast<CXMLNoeudRido*>(pObjet));
      break;
    case kNoeudsXPath: pcl = new CCollectionXML(E::NoeudsXPath, static_cast<CXPathResultatRido*>(pObjet)); break;
    case kAttributsXPath:
      pcl = new CCollectionXML(E::AttributsXPath, static_cast<CXPathResultatRido*>(pObjet));
      break;
    default: break;
  }
  return pcl;
}

void* pCreeObjetXML(int32_t nType) {
  CObjetComposante* pcl = nullptr;
  switch (nType) {
    case kTypeDocumentXML: pcl = new CXMLDocumentRido; break;
    case kTypeNoeudXML: pcl = new CXMLNoeudRido; break;
    case kTypeAttributXML: pcl = new CXMLAttributRido; break;
    case kTypeNamespaceXML: pcl = new CXMLNameSpaceRido; break;
    case kTypeResultatXPath: pcl = new CXPathResultatRido; break;
    case kTypeConvertisseurJSONXML: pcl = new CJSONXMLConvertisseur; break;
    default: return nullptr;
  }
  return static_cast<IObjetComposante*>(pcl);
}

bool bCopieObjetXML(int32_t nType, void* pDestination, const void* pSource, CXError* pclErreur) {
  if (pDestination == nullptr || pSource == nullptr) return false;
  void* pAutre = const_cast<void*>(pSource);
  switch (nType) {
    case kTypeDocumentXML:
      static_cast<CXMLDocumentRido*>(pDestination)->Copie(*static_cast<CXMLDocumentRido*>(pAutre));
      return true;
    case kTypeNoeudXML:
      static_cast<CXMLNoeudRido*>(pDestination)->CopieDepuis(*static_cast<CXMLNoeudRido*>(pAutre));
      return true;
    case kTypeAttributXML:
      static_cast<CXMLAttributRido*>(pDestination)->Copie(*static_cast<CXMLAttributRido*>(pAutre));
      return true;
    case kTypeNamespaceXML:
      static_cast<CXMLNameSpaceRido*>(pDestination)->Copie(*static_cast<CXMLNameSpaceRido*>(pAutre));
      return true;
    case kTypeResultatXPath:
      static_cast<CXPathResultatRido*>(pDestination)->Copie(*static_cast<CXPathResultatRido*>(pAutre));
      return true;
    case kTypeConvertisseurJSONXML:
      static_cast<CJSONXMLConvertisseur*>(pDestination)->Reglages() =
          static_cast<CJSONXMLConvertisseur*>(pAutre)->Reglages();
      return true;
    default: SignaleIndisponible(pclErreur); return false;
  }
}

void DetruitObjetXML(int32_t nType, void* pObjet) {
  if (pObjet == nullptr) return;
  switch (nType) {
    case kTypeDocumentXML: static_cast<CXMLDocumentRido*>(pObjet)->vLibere(); break;
    case kTypeNoeudXML: static_cast<CXMLNoeudRido*>(pObjet)->vLibere(); break;
    case kTypeAttributXML: static_cast<CXMLAttributRido*>(pObjet)->vLibere(); break;
    case kTypeNamespaceXML: static_cast<CXMLNameSpaceRido*>(pObjet)->vLibere(); break;
    case kTypeResultatXPath: static_cast<CXPathResultatRido*>(pObjet)->vLibere(); break;
    case kTypeConvertisseurJSONXML: static_cast<CJSONXMLConvertisseur*>(pObjet)->vLibere(); break;
    default: break;
  }
}

int64_t nZeroXML() { return 0; }
