#include "xml/component/composante_xml.h"

#include <cstring>
#include <cwchar>
#include <fstream>
#include <iterator>
#include <string>

#include "base/component/component_definition.h"
#include "base/value/any.h"
#include "xml/content/contenu_initialise.h"
#include "xml/component/xml_stubs.h"
#include "xml/dom/document_xml.h"
#include "xml/dom/erreurs_xml.h"
#include "xml/dom/namespace_xml.h"
#include "xml/dom/noeud_xml.h"
#include "xml/dom/texte_xml.h"
#include "xml/dom/xpath_xml.h"

namespace {

constexpr uint32_t kErreurIndisponible = 40143;
constexpr uint8_t kTypeTexteLarge = 16;
// libxml2 reads the language's 32-bit wide text under this name only.
constexpr const char* kEncodageTexteLarge = "UTF-32LE";

}  // namespace

CComposanteXML::CComposanteXML() : CYJLibrary(&gstInfoModule) {}

stINDISPONIBLE CComposanteXML::Indisponible() {
  vpclGetErreur()->nSetErreur(&gstInfoModule, kErreurIndisponible);
  return {};
}

CObjetComposante* CComposanteXML::pclChargeDocument(const CAny* pclSource, int32_t nGenre, int32_t nDrapeaux) {
  CXError* pclErreur = vpclGetErreur();
  pclErreur->Efface();
  auto* pclDocument = new CXMLDocumentRido;
  pclDocument->SetDrapeaux(CXMLDocumentRido::kDrapeauCharge);
  const uint32_t nOptions = (nDrapeaux & 1) != 0 ? kChargeGardeBlancs : 0;
  CContenuInitialise clContenu;
  CAny clContenuLu;
  const CAny clVide;
  const CAny& clSource = pclSource != nullptr ? *pclSource : clVide;
  if (!clContenu.bLitContenuSansProjet(clSource, nGenre, clContenuLu)) {
    pclErreur->Copie(clContenu.Erreur());
    pclErreur->SetNiveau(2);
    return pclDocument;
  }
  const std::wstring sFichier = clContenu.sGetNomSource(clSource, nGenre);
  const void* pOctets = nullptr;
  size_t nOctets = 0;
  CAny_Intern& clNoyau = clContenuLu.Noyau();
  if (clNoyau.vnGetAdresseDonnee(pOctets) > 99 || clNoyau.vnGetTailleDonneeSansZero(nOctets) > 99) nOctets = 0;
  // Wide text of the language, or 32-bit text given as bytes.
  const auto* pb = static_cast<const uint8_t*>(pOctets);
  const bool bLarge = clContenuLu.nGetCode() == kTypeTexteLarge ||
                      (nOctets >= 4 && pb != nullptr && pb[1] == 0 && pb[3] != 0);
  const char* pszEncodage = bLarge ? kEncodageTexteLarge : nullptr;
  if (!pclDocument->bCharge(pOctets, nOctets, sFichier.c_str(), nullptr, pclErreur, nOptions, pszEncodage)) {
    pclErreur->SetNiveau(2);
  } else if (pszEncodage != nullptr) {
    // The program's text is not bytes in an encoding: the document declares
    // none, and saves as UTF-8.
    pclDocument->SetEncodage(nullptr);
  }
  return pclDocument;
}
