#include "xml/content/charge_document.h"

#include <string>

#include "base/error/xerror.h"
#include "base/value/any.h"
#include "xml/content/contenu_initialise.h"
#include "xml/dom/document_xml.h"

namespace {

constexpr uint8_t kTypeTexteLarge = 16;
// libxml2 reads the language's 32-bit wide text under this name only.
constexpr const char* kEncodageTexteLarge = "UTF-32LE";

}  // namespace

bool bChargeDocumentSource(CXMLDocumentRido& clDocument, const CAny& clSource, int32_t nGenre, uint32_t nOptions,
                           CXError* pclErreur) {
  CContenuInitialise clContenu;
  CAny clContenuLu;
  if (!clContenu.bLitContenuSansProjet(clSource, nGenre, clContenuLu)) {
    if (pclErreur != nullptr) {
      pclErreur->Copie(clContenu.Erreur());
      pclErreur->SetNiveau(2);
    }
    return false;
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
  if (!clDocument.bCharge(pOctets, nOctets, sFichier.c_str(), nullptr, pclErreur, nOptions, pszEncodage)) {
    if (pclErreur != nullptr) pclErreur->SetNiveau(2);
    return false;
  }
  // The program's text is not bytes in an encoding: the document declares
  // none, and saves as UTF-8.
  if (pszEncodage != nullptr) clDocument.SetEncodage(nullptr);
  return true;
}
