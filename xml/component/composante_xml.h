// The XML component's library object: what pQueryProxy(60) hands to the
// virtual machine and on which the function stubs call one operation each.
// Errors of the language functions go to the object's error object
// (module 4), where the virtual machine reads them after the call.
//
// Nothing is locked here: documents are used by the thread of the call.
#pragma once

#include <cstdint>
#include <string>

#include "base/component/yj_library.h"
#include "base/value/any.h"
#include "xml/component/xml_stubs.h"

class CObjetComposante;

inline constexpr int32_t kModuleXML = 4;

class CComposanteXML : public CYJLibrary {
 public:
  CComposanteXML();

  int32_t vnGetVersion() override { return 8; }
  int32_t vnGetSousVersion() override { return 2; }
  int32_t vnGetNumeroModule() override { return kModuleXML; }

  // Function 44: a document object loaded from a content source (a file
  // path, or the content itself); always a new object, holding the loading
  // error at level 2 on failure.
  // A value that holds a file path names the file; any other value is the
  // content (wide text of the language is 32-bit little-endian).
  CObjetComposante* pclChargeDocument(const CAny* pclSource, int32_t nOptions, int32_t nDrapeaux);
  // The older interface over documents opened under a name (functions 1
  // to 39). Each looks the name up (40003), checks the position where the
  // function needs one (40004) and calls one operation of the document's
  // context; texts go back in the program's string mode.
  bool bOuvreDocument(const wchar_t* pszNom, const CAny* pclSource, int32_t nOptions);
  bool bFermeDocument(const wchar_t* pszNom);
  stTEXTEPROGRAMME stNomCourant(const wchar_t* pszNom);
  CAny clDonnee(const wchar_t* pszNom, const CAny* pclChemin, int32_t nCriteres);
  // Moves: 5 first, 6 previous, 7 next, 8 last, 10 child, 13 parent, 14 root.
  bool bDeplace(const wchar_t* pszNom, int32_t nFonction);
  bool bHorsDocument(const wchar_t* pszNom, bool bHors);
  bool bCherche(const wchar_t* pszNom, const CAny* pclTexte, int32_t nTypes, int32_t nCriteres);
  stTEXTEPROGRAMME stNomParent(const wchar_t* pszNom);
  stRIEN FinRecherche(const wchar_t* pszNom);
  int32_t nTypePosition(const wchar_t* pszNom);
  std::wstring sExtrait(const wchar_t* pszTexte, const wchar_t* pszBalise, int32_t nOccurrence, int32_t nOptions);
  std::wstring sDesechappe(const wchar_t* pszTexte);
  std::wstring sEchappe(const wchar_t* pszTexte);
  bool bModifieValeur(const wchar_t* pszNom, const CAny* pclValeur);
  bool bRenomme(const wchar_t* pszNom, const CAny* pclNouveau);
  bool bAjouteElement(const wchar_t* pszNom, const CAny* pclElement, const CAny* pclValeur, bool bDeplace,
                      int32_t nLitteral);
  bool bAjouteContenu(const wchar_t* pszNom, int32_t nGenre, const CAny* pclTampon);
  bool bAjouteAttribut(const wchar_t* pszNom, const CAny* pclAttribut, const CAny* pclValeur, bool bDeplace);
  bool bInsereElement(const wchar_t* pszNom, const CAny* pclElement, const CAny* pclValeur, int32_t nOu,
                      bool bDeplace);
  bool bSupprimePosition(const wchar_t* pszNom);
  bool bCopieVersDocument(const wchar_t* pszNom, const wchar_t* pszNouveau);
  bool bInsereCopie(const wchar_t* pszNom, const wchar_t* pszSource, int32_t nOu);
  stTEXTEPROGRAMME stTexteCourant(const wchar_t* pszNom);
  CAny clTexteDocument(const wchar_t* pszNom, int32_t nOptions, int32_t nCodage);
  int32_t nSauvePosition(const wchar_t* pszNom);
  bool bRetourPosition(const wchar_t* pszNom, int32_t nNumero, int32_t nMode);
  bool bXPath(const wchar_t* pszNom, const CAny* pclExpression);
  CAny clValeurXPath(const wchar_t* pszNom);
  bool bAEnfants(const wchar_t* pszNom, int32_t nOptions);
  stTEXTEPROGRAMME stPrefixe(const wchar_t* pszNom);
  stTEXTEPROGRAMME stURI(const wchar_t* pszNom);
  CAny clLitChemin(const wchar_t* pszNom, const CAny* pclChemin, const CAny* pclDefaut);
  bool bEcritChemin(const wchar_t* pszNom, const CAny* pclChemin, const CAny* pclValeur);

  // Functions 61 and 62: a JSON value of the machine converted to the root
  // node of a new document (null when no node could be made; 40130 when
  // the value is not the machine's JSON), and a node or a document's root
  // converted to a new JSON value of the machine (null with the error on
  // failure). Without converter the default settings apply.
  CObjetComposante* pclJSONVersXML(const CAny* pclValeur, void* pConvertisseur);
  CAny clNoeudVersJSON(void* pNoeud, void* pConvertisseur);
  CAny clDocumentVersJSON(void* pDocument, void* pConvertisseur);

  // Every function whose layer is not built yet: "not available".
  stINDISPONIBLE Indisponible();
};
