#include "xml/component/composante_xml.h"

#include <sys/stat.h>

#include <cstring>
#include <cwchar>
#include <fstream>
#include <iterator>
#include <string>

#include "base/component/component_definition.h"
#include "xml/component/valeur_xml.h"
#include "xml/dom/document_xml.h"
#include "xml/dom/erreurs_xml.h"
#include "xml/dom/namespace_xml.h"
#include "xml/dom/noeud_xml.h"
#include "xml/dom/texte_xml.h"
#include "xml/dom/xpath_xml.h"

namespace {

constexpr uint32_t kErreurIndisponible = 40143;
constexpr size_t kLongueurCheminMax = 260;

// The content source's kind: a text naming an existing regular file is a
// file; a text beginning with an http or https scheme is an address; any
// other value is the content itself.
bool bEstFichier(const std::wstring& s) {
  if (s.empty() || s.size() >= kLongueurCheminMax) return false;
  std::wstring sChemin = s;
  for (auto& c : sChemin) {
    if (c == L'\\') c = L'/';
  }
  struct stat st {};
  return stat(sVersUTF8(sChemin).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

CComposanteXML::CComposanteXML() : CYJLibrary(&gstInfoModule) {}

void CComposanteXML::SignaleIndisponible() { vpclGetErreur()->nSetErreur(&gstInfoModule, kErreurIndisponible); }

CXMLDocumentRido* CComposanteXML::pclChargeDocument(const stVALEURXML& stSource, int32_t, int32_t nDrapeaux) {
  CXError* pclErreur = vpclGetErreur();
  pclErreur->Efface();
  auto* pclDocument = new CXMLDocumentRido;
  pclDocument->SetDrapeaux(CXMLDocumentRido::kDrapeauCharge);
  const uint32_t nOptions = (nDrapeaux & 1) != 0 ? kChargeGardeBlancs : 0;
  std::string sOctets;
  std::wstring sFichier;
  const char* pszEncodage = nullptr;
  const void* pOctets = stSource.pDonnees;
  size_t nOctets = stSource.nTaille;
  if (stSource.eGenre == stVALEURXML::EGenre::TexteLarge) {
    const std::wstring sTexte(static_cast<const wchar_t*>(stSource.pDonnees), stSource.nTaille);
    if (bEstFichier(sTexte)) {
      sFichier = sTexte;
      std::ifstream f(sVersUTF8(sTexte), std::ios::binary);
      sOctets.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
      pOctets = sOctets.data();
      nOctets = sOctets.size();
    } else {
      // Wide text of the language: 32-bit little-endian characters.
      pszEncodage = "UTF-32LE";
      nOctets = stSource.nTaille * sizeof(wchar_t);
    }
  } else if (nOctets >= 4) {
    const auto* p = static_cast<const uint8_t*>(pOctets);
    if (p[1] == 0 && p[3] != 0) pszEncodage = "UTF-32LE";
  }
  if (!pclDocument->bCharge(pOctets, nOctets, sFichier.c_str(), nullptr, pclErreur, nOptions, pszEncodage)) {
    pclErreur->SetNiveau(2);
  }
  return pclDocument;
}

void CComposanteXML::SauveDocument(CXMLDocumentRido* pclDocument, const wchar_t* pszChemin, int32_t nOptions) {
  vpclGetErreur()->Efface();
  if (pclDocument != nullptr) pclDocument->bSauve(vpclGetErreur(), pszChemin, nOptions);
}

std::string CComposanteXML::sTexteDocument(CXMLDocumentRido* pclDocument, int32_t nOptions) {
  vpclGetErreur()->Efface();
  return pclDocument != nullptr ? pclDocument->sExporteTexte(vpclGetErreur(), nOptions) : std::string();
}

CXPathResultatRido* CComposanteXML::pclXPath(CXMLDocumentRido* pclDocument, const wchar_t* pszExpression) {
  vpclGetErreur()->Efface();
  if (pclDocument == nullptr) return nullptr;
  return pclDocument->pEvalueXPath(pszExpression, vpclGetErreur());
}

CXMLNameSpaceRido* CComposanteXML::pclNamespaceParPrefixe(CXMLNoeudRido* pclNoeud, const wchar_t* pszPrefixe) {
  vpclGetErreur()->Efface();
  return pclNoeud != nullptr ? pclNoeud->pclChercheNamespace(pszPrefixe, false, vpclGetErreur()) : nullptr;
}

CXMLNameSpaceRido* CComposanteXML::pclNamespaceParURI(CXMLNoeudRido* pclNoeud, const wchar_t* pszURI) {
  vpclGetErreur()->Efface();
  return pclNoeud != nullptr ? pclNoeud->pclChercheNamespace(pszURI, true, vpclGetErreur()) : nullptr;
}
