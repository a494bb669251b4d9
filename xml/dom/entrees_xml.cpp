#include "xml/dom/entrees_xml.h"

#include <libxml/uri.h>
#include <libxml/xmlIO.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "base/component/component_definition.h"
#include "base/error/xerror.h"
#include "xml/base/conversions_xml.h"
#include "xml/content/adresse_http.h"
#include "xml/content/fichier_import.h"
#include "xml/dom/texte_xml.h"

namespace {

thread_local const CFichierImport* t_pclBundle = nullptr;

bool bCommenceSansCasse(const char* psz, const char* pszPrefixe) {
  return strncasecmp(psz, pszPrefixe, std::strlen(pszPrefixe)) == 0;
}

// The location of a name: addresses as they stand but "%20" read as a
// space, other names unescaped first.
std::wstring sLocation(const char* pszNom) {
  const size_t n = std::strlen(pszNom);
  if ((n > 6 && bCommenceSansCasse(pszNom, "http://")) || (n > 7 && bCommenceSansCasse(pszNom, "https://"))) {
    std::wstring s = sDepuisUTF8(pszNom);
    for (size_t i = 0; (i = s.find(L"%20", i)) != std::wstring::npos;) s.replace(i, 3, L" ");
    return s;
  }
  char* pszClair = xmlURIUnescapeString(pszNom, 0, nullptr);
  std::wstring s = sDepuisUTF8(pszClair != nullptr ? pszClair : pszNom);
  xmlFree(pszClair);
  return s;
}

int TesteBundle(const char* pszNom) { return pszNom != nullptr && pclFichierBundle(pszNom) != nullptr ? 1 : 0; }

void* OuvreBundle(const char* pszNom) {
  CFichierImport* pcl = pszNom != nullptr ? pclFichierBundle(pszNom) : nullptr;
  if (pcl != nullptr) pcl->Contenu().PositionneDebut(0);
  return pcl;
}

int LitBundle(void* pContexte, char* pTampon, int nTaille) {
  if (pContexte == nullptr || nTaille <= 0) return 0;
  return static_cast<int>(static_cast<CFichierImport*>(pContexte)->Contenu().nLit(pTampon, static_cast<uint64_t>(nTaille)));
}

// The bundle owns its files.
int FermeBundle(void*) { return 0; }

bool bEstAdresse(const char* pszNom) {
  return bCommenceSansCasse(pszNom, "http://") || bCommenceSansCasse(pszNom, "https://");
}

int TesteHTTP(const char* pszNom) { return pszNom != nullptr && bEstAdresse(pszNom) ? 1 : 0; }

// The whole reply body, read from the front.
struct STReponseHTTP {
  std::string sOctets;
  size_t nPosition = 0;
};

// Only a 200 reply opens; its error goes nowhere, libxml2 reports the load
// failure.
void* OuvreHTTP(const char* pszNom) {
  if (pszNom == nullptr) return nullptr;
  STLectureHTTP st;
  st.bReglagesEntree = true;
  st.nStatutExige = 200;
  CXError clErreur(&gstInfoModule);
  auto* pst = new (std::nothrow) STReponseHTTP;
  if (pst == nullptr) return nullptr;
  if (!bLitAdresseHTTP(sLocation(pszNom), st, pst->sOctets, clErreur)) {
    delete pst;
    return nullptr;
  }
  return pst;
}

int LitHTTP(void* pContexte, char* pTampon, int nTaille) {
  if (pContexte == nullptr || nTaille <= 0) return 0;
  auto* pst = static_cast<STReponseHTTP*>(pContexte);
  const size_t n = std::min(static_cast<size_t>(nTaille), pst->sOctets.size() - pst->nPosition);
  std::memcpy(pTampon, pst->sOctets.data() + pst->nPosition, n);
  pst->nPosition += n;
  return static_cast<int>(n);
}

int FermeHTTP(void* pContexte) {
  delete static_cast<STReponseHTTP*>(pContexte);
  return 0;
}

}  // namespace

CBundleCourant::CBundleCourant(const CFichierImport* pclBundle) : m_pclAvant(t_pclBundle) { t_pclBundle = pclBundle; }
CBundleCourant::~CBundleCourant() { t_pclBundle = m_pclAvant; }

CFichierImport* pclFichierBundle(const char* pszNom) {
  const CFichierImport* pclBundle = t_pclBundle;
  if (pclBundle == nullptr || pszNom == nullptr) return nullptr;
  const std::wstring sChemin = sLocation(pszNom);
  if (CFichierImport* pcl = CFichierImport::pclCherche(pclBundle, sChemin.c_str())) return pcl;
  std::wstring sPropre = pclBundle->sGetChemin().pszGet();
  std::replace(sPropre.begin(), sPropre.end(), L'\\', L'/');
  if (!sPropre.empty() && sFormeSouple(sPropre) == sFormeSouple(sChemin)) return const_cast<CFichierImport*>(pclBundle);
  return nullptr;
}

void EnregistreEntreesXML() {
  // libxml2's own sets first: registering before them would keep them out.
  xmlRegisterDefaultInputCallbacks();
  // The last registered set is asked first: the bundle, then addresses.
  xmlRegisterInputCallbacks(&TesteHTTP, &OuvreHTTP, &LitHTTP, &FermeHTTP);
  xmlRegisterInputCallbacks(&TesteBundle, &OuvreBundle, &LitBundle, &FermeBundle);
}
