#include "xml/component/composante_xml.h"

#include <sys/stat.h>

#include <cstring>
#include <cwchar>
#include <fstream>
#include <iterator>
#include <string>

#include "base/component/component_definition.h"
#include "base/value/any.h"
#include "xml/component/xml_stubs.h"
#include "xml/dom/document_xml.h"
#include "xml/dom/erreurs_xml.h"
#include "xml/dom/namespace_xml.h"
#include "xml/dom/noeud_xml.h"
#include "xml/dom/texte_xml.h"
#include "xml/dom/xpath_xml.h"

namespace {

constexpr uint32_t kErreurIndisponible = 40143;
constexpr size_t kLongueurCheminMax = 260;
constexpr uint8_t kTypeTexteLarge = 16;
// libxml2 reads the language's 32-bit wide text under this name only.
constexpr const char* kEncodageTexteLarge = "UTF-32LE";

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

stINDISPONIBLE CComposanteXML::Indisponible() {
  vpclGetErreur()->nSetErreur(&gstInfoModule, kErreurIndisponible);
  return {};
}

CObjetComposante* CComposanteXML::pclChargeDocument(const CAny* pclSource, int32_t, int32_t nDrapeaux) {
  CXError* pclErreur = vpclGetErreur();
  pclErreur->Efface();
  auto* pclDocument = new CXMLDocumentRido;
  pclDocument->SetDrapeaux(CXMLDocumentRido::kDrapeauCharge);
  const uint32_t nOptions = (nDrapeaux & 1) != 0 ? kChargeGardeBlancs : 0;
  std::string sOctets;
  std::wstring sFichier;
  const char* pszEncodage = nullptr;
  const void* pOctets = nullptr;
  size_t nOctets = 0;
  if (pclSource != nullptr && pclSource->nGetCode() == kTypeTexteLarge) {
    const std::wstring sTexte = sTexteValeur(pclSource);
    if (bEstFichier(sTexte)) {
      sFichier = sTexte;
      std::ifstream f(sVersUTF8(sTexte), std::ios::binary);
      sOctets.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    } else {
      sOctets.assign(reinterpret_cast<const char*>(sTexte.data()), sTexte.size() * sizeof(wchar_t));
      pszEncodage = kEncodageTexteLarge;
    }
  } else if (pclSource != nullptr) {
    CAny_Intern& clNoyau = const_cast<CAny&>(*pclSource).Noyau();
    const void* pDonnees = nullptr;
    if (clNoyau.vnGetAdresseDonnee(pDonnees) <= 99 && clNoyau.vnGetTailleDonneeSansZero(nOctets) <= 99 &&
        pDonnees != nullptr) {
      sOctets.assign(static_cast<const char*>(pDonnees), nOctets);
    }
    // 32-bit text given as bytes.
    if (sOctets.size() >= 4 && sOctets[1] == 0 && sOctets[3] != 0) pszEncodage = kEncodageTexteLarge;
  }
  pOctets = sOctets.data();
  nOctets = sOctets.size();
  if (!pclDocument->bCharge(pOctets, nOctets, sFichier.c_str(), nullptr, pclErreur, nOptions, pszEncodage)) {
    pclErreur->SetNiveau(2);
  } else if (pszEncodage != nullptr) {
    // The program's text is not bytes in an encoding: the document declares
    // none, and saves as UTF-8.
    pclDocument->SetEncodage(nullptr);
  }
  return pclDocument;
}
