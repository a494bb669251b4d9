// Fuzz entry of the older interface: the text up to the first NUL byte is
// a document, every following byte one operation (moves, searches, XPath,
// saved positions, editing, deletion, paths) on its context. Nothing may
// crash or touch freed nodes, and the document stays well formed.
#include <libxml/parser.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/component/component_definition.h"
#include "base/error/xerror.h"
#include "xml/dom/bibliotheque_xml.h"
#include "xml/legacy/contexte_xml.h"

namespace {

void Operation(CXMLDocContexte& cl, uint8_t b, CXError& clErreur, int32_t& nSauve) {
  static const char* const kapszNoms[] = {"a", "b", "p:c", "@a", "x"};
  static const char* const kapszXPath[] = {"//*", "//@*", "count(//a)", "/*/*[2]", "//text()", "string(/*)"};
  const char* pszNom = kapszNoms[(b >> 4) % 5];
  switch (b & 0x1F) {
    case 0: cl.bRacine(); break;
    case 1: cl.bPremier(); break;
    case 2: cl.bDernier(); break;
    case 3: cl.bSuivant(&clErreur); break;
    case 4: cl.bPrecedent(&clErreur); break;
    case 5: cl.bFils(); break;
    case 6: cl.bParent(&clErreur); break;
    case 7: nSauve = cl.nSauvePosition(); break;
    case 8: cl.bRetourPosition(nSauve, b & 0x20 ? kRetourGarde : kRetourRecherche, &clErreur); break;
    case 9: cl.bCherche(b & 0x20 ? nullptr : "a", b >> 5, b >> 3); break;
    case 10: cl.bExecuteXPath(kapszXPath[(b >> 5) % 6], &clErreur); break;
    case 11: cl.bAjouteFils(pszNom[0] == '@' ? "e" : pszNom, "v&lt;", b & 0x20, b & 0x40); break;
    case 12: cl.bAjouteAttribut(pszNom[0] == '@' ? "k" : pszNom, "1", b & 0x20); break;
    case 13: cl.bInsereElement("i", "t", b & 0x20 ? kPlaceApres : kPlaceAvant, b & 0x40); break;
    case 14: cl.bAjouteCDATA("]]>", 3); break;
    case 15: cl.bModifieValeur("w"); break;
    case 16: cl.bRenomme(pszNom[0] == '@' ? "r" : pszNom); break;
    case 17: cl.bSupprime(); break;
    case 18: cl.bCopieDepuis(cl, b & 0x20 ? kPlaceDernierFils : kPlaceApres); break;
    case 19: cl.bModifieChemin(std::string("/*/") + (pszNom[0] == '@' ? "@z" : "n/m"), "v", false, &clErreur); break;
    case 20: cl.osLitChemin("n/m", &clErreur); break;
    case 21: cl.TermineRecherche(); break;
    case 22: cl.bAjouteAttribut(b & 0x20 ? "xmlns" : "xmlns:q", "urn:q", false); break;
    default: {
      std::string s;
      cl.bConstruitTexte(s, b & 3, 2);
      break;
    }
  }
  clErreur.Efface();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pDonnees, size_t nTaille) {
  static const bool bPret = (InitialiseBibliothequeXML(), true);
  static_cast<void>(bPret);
  const auto* pFin = static_cast<const uint8_t*>(std::memchr(pDonnees, 0, nTaille));
  const size_t nTexte = pFin != nullptr ? static_cast<size_t>(pFin - pDonnees) : nTaille;
  CXMLDocContexte cl(L"fuzz");
  if (!cl.bCharge(reinterpret_cast<const char*>(pDonnees), nTexte, 0, nullptr)) return 0;
  cl.bRacine();
  CXError clErreur(&gstInfoModule);
  int32_t nSauve = -1;
  for (size_t i = nTexte + 1; i < nTaille; ++i) Operation(cl, pDonnees[i], clErreur, nSauve);
  // What the operations left must read back as XML (an empty document
  // has no element to read).
  std::string s;
  if (!cl.bDocumentVide() && cl.bConstruitTexte(s, 0, 2)) {
    xmlDocPtr p = xmlReadMemory(s.data(), static_cast<int>(s.size()), nullptr, nullptr, XML_PARSE_NONET);
    if (p == nullptr) {
      std::fprintf(stderr, "not well formed:\n%s\n", s.c_str());
      __builtin_trap();
    }
    xmlFreeDoc(p);
  }
  return 0;
}
