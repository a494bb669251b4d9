#include "xml/dom/gestionnaire_xml.h"

#include <mutex>
#include <new>
#include <string>

#include "base/string/xystring.h"
#include "xml/dom/noms_xml.h"

namespace {

std::recursive_mutex g_mutexGestionnaire;
CGestionnaireXML* g_pclGestionnaire = nullptr;

}  // namespace

void CGestionnaireXML::vnRelease() {
  if (__atomic_sub_fetch(&m_nRef, 1, __ATOMIC_ACQ_REL) == 0) delete this;
}

void CGestionnaireXML::vNomXMLValide(const wchar_t* pszTexte, CXYString<char>& sSortie, int32_t nMode) {
  std::string s;
  NomXMLValide(pszTexte, s, nMode);
  if (!s.empty()) sSortie.nAffecte(s.data(), static_cast<int32_t>(s.size()));
}

CGestionnaireXML* pclGetGestionnaireXML() {
  std::lock_guard<std::recursive_mutex> verrou(g_mutexGestionnaire);
  if (g_pclGestionnaire == nullptr) g_pclGestionnaire = new (std::nothrow) CGestionnaireXML;
  if (g_pclGestionnaire != nullptr) g_pclGestionnaire->vnAddRef();
  return g_pclGestionnaire;
}

void LibereGestionnaireXML() {
  CGestionnaireXML* pcl = nullptr;
  {
    std::lock_guard<std::recursive_mutex> verrou(g_mutexGestionnaire);
    pcl = g_pclGestionnaire;
    g_pclGestionnaire = nullptr;
  }
  if (pcl != nullptr) pcl->vnRelease();
}
