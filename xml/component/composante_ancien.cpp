// The older XML interface of the component object: functions 1 to 39 over
// documents opened under a name (xml/legacy/).
#include <cstring>
#include <mutex>
#include <string>

#include "base/component/component_definition.h"
#include "base/component/vm_execution_element.h"
#include "base/string/xystring.h"
#include "base/value/any.h"
#include "xml/component/composante_xml.h"
#include "xml/dom/erreurs_xml.h"
#include "xml/dom/texte_xml.h"
#include "xml/legacy/contexte_xml.h"
#include "xml/legacy/table_documents.h"
#include "xml/legacy/textes_ancien.h"

namespace {

constexpr uint32_t kErreurExiste = 40001;
constexpr uint32_t kErreurChargementNomme = 40002;
constexpr uint32_t kErreurInconnu = 40003;
constexpr uint32_t kErreurSansPosition = 40004;
constexpr uint32_t kErreurNom = 40008;
constexpr uint32_t kErreurOption = 40014;
constexpr int32_t kGenreCDATA = 4;
constexpr uint8_t kCodeChaineLarge = 16;
constexpr uint8_t kCodeChaineHuitBits = 19;
constexpr uint8_t kCodeTampon = 28;
// The bytes of wide text of the language.
constexpr const char* kEncodageTexteLarge = "UTF-32LE";

// Moves by function number.
constexpr int32_t kFonctionPremier = 5, kFonctionPrecedent = 6, kFonctionSuivant = 7, kFonctionDernier = 8,
                  kFonctionFils = 10, kFonctionParent = 13, kFonctionRacine = 14;

// The function's context, locked; errors 40003 and 40004 as the function
// asks.
class CAcces {
 public:
  CAcces(const wchar_t* pszNom, bool bPositionne, CXError* pclErreur)
      : m_sNom(pszNom != nullptr ? pszNom : L""), m_pclErreur(pclErreur) {
    pclErreur->Efface();
    m_p = pChercheContexte(m_sNom);
    if (m_p == nullptr) {
      LeveErreurXML(pclErreur, kErreurInconnu, m_sNom.c_str());
      return;
    }
    m_verrou = std::unique_lock(m_p->Verrou());
    if (bPositionne && !m_p->bEstPositionne()) {
      LeveErreurXML(pclErreur, kErreurSansPosition, m_sNom.c_str());
      m_verrou.unlock();
      m_p = nullptr;
    }
  }
  explicit operator bool() const { return m_p != nullptr; }
  CXMLDocContexte* operator->() const { return m_p.get(); }
  CXMLDocContexte& operator*() const { return *m_p; }
  int32_t nMode() const { return m_nMode; }
  CXError* pclErreur() const { return m_pclErreur; }
  // UTF-8 of a value for the document; false for no text.
  bool bUTF8(const CAny* pclValeur, std::string& s, bool* pbHuitBits = nullptr) const {
    bool bHuitBits = false;
    const bool b = bValeurVersUTF8(pclValeur, m_nMode, m_p->pGetDocument(), s, bHuitBits);
    if (pbHuitBits != nullptr) *pbHuitBits = bHuitBits;
    return b;
  }
  // The UTF-8 name when it passes the name rule; else 40008.
  bool bNom(const CAny* pclNom, std::string& s) const {
    bool bHuitBits = false;
    bUTF8(pclNom, s, &bHuitBits);
    if (bNomAncienValide(s, bHuitBits)) return true;
    LeveErreurXML(m_pclErreur, kErreurNom, sDepuisUTF8(s.c_str()).c_str());
    return false;
  }
  // Adding needs a position, or a document without root element yet.
  bool bPositionneOuVide() const {
    if (m_p->bEstPositionne() || m_p->bDocumentVide()) return true;
    LeveErreurXML(m_pclErreur, kErreurSansPosition, m_sNom.c_str());
    return false;
  }
  stTEXTEPROGRAMME stTexte(const char* pszUTF8) const {
    return stTexteProgramme(pszUTF8, m_nMode, m_p->pGetDocument());
  }

 private:
  std::wstring m_sNom;
  CXError* m_pclErreur;
  std::shared_ptr<CXMLDocContexte> m_p;
  std::unique_lock<std::recursive_mutex> m_verrou;
  int32_t m_nMode = nModeChainesProgramme();
};

const char* pszOuNul(const std::string& s, bool bPresent) { return bPresent ? s.c_str() : nullptr; }

// An empty text in the program's string mode.
CAny clTexteVide() {
  CAny cl;
  cl.ChangeType(bModeChainesHuitBits(nModeChainesProgramme()) ? kCodeChaineHuitBits : kCodeChaineLarge);
  return cl;
}

CAny clTexte(const stTEXTEPROGRAMME& st) {
  CAny cl;
  if (st.bHuitBits) {
    cl.ChangeType(kCodeChaineHuitBits);
    cl.Noyau().vSetChaineATaille(st.sOctets.data(), static_cast<int32_t>(st.sOctets.size()));
  } else {
    cl.ChangeType(kCodeChaineLarge);
    cl.Noyau().vSetChaineWTaille(st.sLarge.data(), static_cast<int32_t>(st.sLarge.size()));
  }
  return cl;
}

stTEXTEPROGRAMME stVide() {
  stTEXTEPROGRAMME st;
  st.bHuitBits = bModeChainesHuitBits(nModeChainesProgramme());
  return st;
}

// The bytes of a source value and the encoding they must be read in.
bool bOctetsSource(const CAny* pclSource, std::string& sOctets, const char*& pszEncodage) {
  pszEncodage = nullptr;
  if (pclSource == nullptr || pclSource->bNull()) return false;
  CAny clCopie(*pclSource);
  if (clCopie.nGetCode() == kCodeChaineLarge) {
    const wchar_t* psz = nullptr;
    if (clCopie.nGetChaineWConvertie(&psz, nullptr) != 0 || psz == nullptr) return false;
    size_t nOctets = 0;
    clCopie.Noyau().vnGetTailleDonneeSansZero(nOctets);
    sOctets.assign(reinterpret_cast<const char*>(psz), nOctets);
    pszEncodage = kEncodageTexteLarge;
    return true;
  }
  const void* p = nullptr;
  size_t nOctets = 0;
  CAny_Intern& clNoyau = clCopie.Noyau();
  if (clCopie.nGetCode() == kCodeChaineHuitBits || clCopie.nGetCode() == kCodeTampon) {
    if (clNoyau.vnGetAdresseDonnee(p) > 99 || clNoyau.vnGetTailleDonneeSansZero(nOctets) > 99) return false;
    sOctets.assign(static_cast<const char*>(p), p != nullptr ? nOctets : 0);
    return true;
  }
  CXYString<char> s;
  if (clCopie.nGetChaineA(s, nullptr) != 0) return false;
  sOctets.assign(s.pGetTexte() != nullptr ? s.pGetTexte() : "", static_cast<size_t>(s.nLongueur()));
  return true;
}

// Creates and loads a document under the name; the name is taken back when
// loading fails.
bool bCreeDocument(const std::wstring& sNom, const char* pOctets, size_t nOctets, int32_t nMode,
                   const char* pszEncodage, CXError* pclErreur) {
  std::shared_ptr<CXMLDocContexte> p = pCreeContexte(sNom);
  if (p == nullptr) {
    LeveErreurXML(pclErreur, kErreurExiste, sNom.c_str());
    return false;
  }
  std::lock_guard verrou(p->Verrou());
  if (!p->bCharge(pOctets, nOctets, nMode, pszEncodage)) {
    bSupprimeContexte(sNom);
    LeveErreurXML(pclErreur, kErreurChargementNomme);
    return false;
  }
  // Wide text is not bytes in an encoding: the document declares none.
  if (pszEncodage != nullptr && p->pGetDocument()->encoding != nullptr) {
    xmlFree(const_cast<xmlChar*>(p->pGetDocument()->encoding));
    p->pGetDocument()->encoding = nullptr;
  }
  p->bRacine();
  return !pclErreur->bEstErreur();
}

}  // namespace

bool CComposanteXML::bOuvreDocument(const wchar_t* pszNom, const CAny* pclSource, int32_t nOptions) {
  CXError* pclErreur = vpclGetErreur();
  pclErreur->Efface();
  std::string sOctets;
  const char* pszEncodage = nullptr;
  const bool bSource = bOctetsSource(pclSource, sOctets, pszEncodage);
  const int32_t nMode = bSource ? nOptions | kModeDepuisValeur : nOptions;
  return bCreeDocument(pszNom != nullptr ? pszNom : L"", sOctets.data(), bSource ? sOctets.size() : 0, nMode,
                       pszEncodage, pclErreur);
}

bool CComposanteXML::bFermeDocument(const wchar_t* pszNom) {
  vpclGetErreur()->Efface();
  return bSupprimeContexte(pszNom != nullptr ? pszNom : L"");
}

stTEXTEPROGRAMME CComposanteXML::stNomCourant(const wchar_t* pszNom) {
  CAcces cl(pszNom, true, vpclGetErreur());
  return cl ? cl.stTexte(cl->sNom().c_str()) : stVide();
}

CAny CComposanteXML::clDonnee(const wchar_t* pszNom, const CAny* pclChemin, int32_t nCriteres) {
  CAcces cl(pszNom, true, vpclGetErreur());
  if (!cl) return clTexteVide();
  std::string sChemin;
  cl.bUTF8(pclChemin, sChemin);
  std::optional<std::string> os = cl->osLitAttribut(sChemin, nCriteres, cl.pclErreur());
  return os.has_value() ? clTexte(cl.stTexte(os->c_str())) : clTexteVide();
}

bool CComposanteXML::bDeplace(const wchar_t* pszNom, int32_t nFonction) {
  CAcces cl(pszNom, nFonction == kFonctionParent, vpclGetErreur());
  if (!cl) return false;
  switch (nFonction) {
    case kFonctionPremier: return cl->bPremier();
    case kFonctionPrecedent: return cl->bPrecedent(cl.pclErreur());
    case kFonctionSuivant: return cl->bSuivant(cl.pclErreur());
    case kFonctionDernier: return cl->bDernier();
    case kFonctionFils: return cl->bFils();
    case kFonctionParent: return cl->bParent(cl.pclErreur());
    case kFonctionRacine: return cl->bRacine();
    default: return false;
  }
}

bool CComposanteXML::bHorsDocument(const wchar_t* pszNom, bool bHors) {
  CAcces cl(pszNom, false, vpclGetErreur());
  if (!cl) return true;
  return cl->bHorsDocument() == bHors;
}

bool CComposanteXML::bCherche(const wchar_t* pszNom, const CAny* pclTexte, int32_t nTypes, int32_t nCriteres) {
  CAcces cl(pszNom, false, vpclGetErreur());
  if (!cl) return false;
  std::string sTexte;
  const bool bTexte = cl.bUTF8(pclTexte, sTexte);
  return cl->bCherche(pszOuNul(sTexte, bTexte), nTypes, nCriteres);
}

stTEXTEPROGRAMME CComposanteXML::stNomParent(const wchar_t* pszNom) {
  CAcces cl(pszNom, true, vpclGetErreur());
  return cl ? cl.stTexte(cl->sNomParent().c_str()) : stVide();
}

stRIEN CComposanteXML::FinRecherche(const wchar_t* pszNom) {
  CAcces cl(pszNom, false, vpclGetErreur());
  if (cl) cl->TermineRecherche();
  return {};
}

int32_t CComposanteXML::nTypePosition(const wchar_t* pszNom) {
  CAcces cl(pszNom, true, vpclGetErreur());
  return cl ? cl->nTypeNoeud() : -1;
}

std::wstring CComposanteXML::sExtrait(const wchar_t* pszTexte, const wchar_t* pszBalise, int32_t nOccurrence,
                                      int32_t nOptions) {
  vpclGetErreur()->Efface();
  return sExtraitElement(pszTexte != nullptr ? pszTexte : L"", pszBalise != nullptr ? pszBalise : L"", nOccurrence,
                         nOptions, vpclGetErreur());
}

std::wstring CComposanteXML::sDesechappe(const wchar_t* pszTexte) {
  return sDesechappeTexteXML(pszTexte != nullptr ? pszTexte : L"");
}

std::wstring CComposanteXML::sEchappe(const wchar_t* pszTexte) {
  return sEchappeTexteXML(pszTexte != nullptr ? pszTexte : L"");
}

bool CComposanteXML::bModifieValeur(const wchar_t* pszNom, const CAny* pclValeur) {
  CAcces cl(pszNom, true, vpclGetErreur());
  if (!cl) return false;
  std::string s;
  cl.bUTF8(pclValeur, s);
  cl->bModifieValeur(s.c_str());
  return true;
}

bool CComposanteXML::bRenomme(const wchar_t* pszNom, const CAny* pclNouveau) {
  CAcces cl(pszNom, true, vpclGetErreur());
  std::string s;
  return cl && cl.bNom(pclNouveau, s) && cl->bRenomme(s.c_str());
}

bool CComposanteXML::bAjouteElement(const wchar_t* pszNom, const CAny* pclElement, const CAny* pclValeur,
                                    bool bDeplace, int32_t nLitteral) {
  CAcces cl(pszNom, false, vpclGetErreur());
  std::string sElement, sValeur;
  if (!cl || !cl.bPositionneOuVide() || !cl.bNom(pclElement, sElement)) return false;
  const bool bValeur = cl.bUTF8(pclValeur, sValeur);
  return cl->bAjouteFils(sElement.c_str(), pszOuNul(sValeur, bValeur), bDeplace, nLitteral != 0);
}

bool CComposanteXML::bAjouteContenu(const wchar_t* pszNom, int32_t nGenre, const CAny* pclTampon) {
  CAcces cl(pszNom, true, vpclGetErreur());
  if (!cl) return false;
  if (nGenre != kGenreCDATA) {
    LeveErreurXML(cl.pclErreur(), kErreurOption);
    return false;
  }
  std::string sOctets;
  const char* pszEncodage = nullptr;
  bOctetsSource(pclTampon, sOctets, pszEncodage);
  return cl->bAjouteCDATA(sOctets.data(), sOctets.size());
}

bool CComposanteXML::bAjouteAttribut(const wchar_t* pszNom, const CAny* pclAttribut, const CAny* pclValeur,
                                     bool bDeplace) {
  CAcces cl(pszNom, true, vpclGetErreur());
  std::string sAttribut, sValeur;
  if (!cl || !cl.bNom(pclAttribut, sAttribut)) return false;
  const bool bValeur = cl.bUTF8(pclValeur, sValeur);
  return cl->bAjouteAttribut(sAttribut.c_str(), pszOuNul(sValeur, bValeur), bDeplace);
}

bool CComposanteXML::bInsereElement(const wchar_t* pszNom, const CAny* pclElement, const CAny* pclValeur,
                                    int32_t nOu, bool bDeplace) {
  CAcces cl(pszNom, false, vpclGetErreur());
  std::string sElement, sValeur;
  if (!cl || !cl.bPositionneOuVide() || !cl.bNom(pclElement, sElement)) return false;
  const bool bValeur = cl.bUTF8(pclValeur, sValeur);
  return cl->bInsereElement(sElement.c_str(), pszOuNul(sValeur, bValeur), nOu, bDeplace);
}

bool CComposanteXML::bSupprimePosition(const wchar_t* pszNom) {
  CAcces cl(pszNom, true, vpclGetErreur());
  return cl && cl->bSupprime();
}

bool CComposanteXML::bCopieVersDocument(const wchar_t* pszNom, const wchar_t* pszNouveau) {
  std::string sTexte;
  int32_t nMode = 0;
  {
    CAcces cl(pszNom, true, vpclGetErreur());
    if (!cl || !cl->bConstruitTexte(sTexte, 1, 2)) return false;
    if ((cl->nGetMode() & kModeHTMLSeul) == kModeHTMLSeul) nMode = cl->nGetMode();
  }
  return bCreeDocument(pszNouveau != nullptr ? pszNouveau : L"", sTexte.data(), sTexte.size(),
                       nMode | kModeDepuisValeur, nullptr, vpclGetErreur());
}

bool CComposanteXML::bInsereCopie(const wchar_t* pszNom, const wchar_t* pszSource, int32_t nOu) {
  CXError* pclErreur = vpclGetErreur();
  pclErreur->Efface();
  // Both documents are locked together (in a fixed order), never one after
  // the other.
  std::shared_ptr<CXMLDocContexte> ap[2];
  const wchar_t* apszNoms[2] = {pszNom != nullptr ? pszNom : L"", pszSource != nullptr ? pszSource : L""};
  for (int i = 0; i < 2; ++i) {
    ap[i] = pChercheContexte(apszNoms[i]);
    if (ap[i] == nullptr) {
      LeveErreurXML(pclErreur, kErreurInconnu, apszNoms[i]);
      return false;
    }
  }
  std::scoped_lock verrous(ap[0]->Verrou(), ap[1]->Verrou());
  for (int i = 0; i < 2; ++i) {
    if (!ap[i]->bEstPositionne()) {
      LeveErreurXML(pclErreur, kErreurSansPosition, apszNoms[i]);
      return false;
    }
  }
  return ap[0]->bCopieDepuis(*ap[1], nOu);
}

stTEXTEPROGRAMME CComposanteXML::stTexteCourant(const wchar_t* pszNom) {
  CAcces cl(pszNom, true, vpclGetErreur());
  return cl ? cl.stTexte(cl->sTexteComplet().c_str()) : stVide();
}

CAny CComposanteXML::clTexteDocument(const wchar_t* pszNom, int32_t nOptions, int32_t nCodage) {
  CAcces cl(pszNom, false, vpclGetErreur());
  CAny clResultat;
  std::string sTexte;
  if (!cl || !cl->bConstruitTexte(sTexte, nOptions, nCodage)) return clResultat;
  if (bModeChainesHuitBits(cl.nMode())) {
    clResultat.ChangeType(kCodeChaineHuitBits);
    clResultat.Noyau().vSetChaineATaille(sTexte.data(), static_cast<int32_t>(sTexte.size()));
  } else {
    clResultat.ChangeType(kCodeTampon);
    clResultat.Noyau().vSetDonneeTaille(sTexte.data(), sTexte.size());
  }
  return clResultat;
}

int32_t CComposanteXML::nSauvePosition(const wchar_t* pszNom) {
  CAcces cl(pszNom, true, vpclGetErreur());
  return cl ? cl->nSauvePosition() : -1;
}

bool CComposanteXML::bRetourPosition(const wchar_t* pszNom, int32_t nNumero, int32_t nMode) {
  CAcces cl(pszNom, false, vpclGetErreur());
  return cl && cl->bRetourPosition(nNumero, nMode, cl.pclErreur());
}

bool CComposanteXML::bXPath(const wchar_t* pszNom, const CAny* pclExpression) {
  CAcces cl(pszNom, false, vpclGetErreur());
  if (!cl) return false;
  std::string sExpression;
  const bool b = cl.bUTF8(pclExpression, sExpression);
  return cl->bExecuteXPath(pszOuNul(sExpression, b), cl.pclErreur());
}

CAny CComposanteXML::clValeurXPath(const wchar_t* pszNom) {
  CAcces cl(pszNom, false, vpclGetErreur());
  CAny clValeur;
  if (cl) cl->bValeurXPath(clValeur, cl.nMode(), cl.pclErreur());
  return clValeur;
}

bool CComposanteXML::bAEnfants(const wchar_t* pszNom, int32_t nOptions) {
  CAcces cl(pszNom, true, vpclGetErreur());
  return cl && cl->bAEnfants(nOptions, cl.pclErreur());
}

stTEXTEPROGRAMME CComposanteXML::stPrefixe(const wchar_t* pszNom) {
  CAcces cl(pszNom, true, vpclGetErreur());
  return cl ? cl.stTexte(cl->sPrefixe().c_str()) : stVide();
}

stTEXTEPROGRAMME CComposanteXML::stURI(const wchar_t* pszNom) {
  CAcces cl(pszNom, true, vpclGetErreur());
  return cl ? cl.stTexte(cl->sURI().c_str()) : stVide();
}

CAny CComposanteXML::clLitChemin(const wchar_t* pszNom, const CAny* pclChemin, const CAny* pclDefaut) {
  CAcces cl(pszNom, false, vpclGetErreur());
  const CAny clDefaut = pclDefaut != nullptr ? *pclDefaut : clTexteVide();
  if (!cl) return clDefaut;
  std::string sChemin;
  cl.bUTF8(pclChemin, sChemin);
  std::optional<std::string> os = cl->osLitChemin(sChemin, cl.pclErreur());
  return os.has_value() ? clTexte(cl.stTexte(os->c_str())) : clDefaut;
}

bool CComposanteXML::bEcritChemin(const wchar_t* pszNom, const CAny* pclChemin, const CAny* pclValeur) {
  CAcces cl(pszNom, false, vpclGetErreur());
  if (!cl) return false;
  std::string sChemin, sValeur;
  bool bHuitBits = false;
  cl.bUTF8(pclChemin, sChemin);
  const bool bValeur = cl.bUTF8(pclValeur, sValeur, &bHuitBits);
  return cl->bModifieChemin(sChemin, pszOuNul(sValeur, bValeur), bHuitBits, cl.pclErreur());
}
