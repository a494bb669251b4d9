#include "xml/dom/sauve_xml.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <libxml/xmlsave.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <vector>

#include "base/component/component_definition.h"
#include "base/error/xerror.h"
#include "base/stream/xstream.h"
#include "xml/dom/bibliotheque_xml.h"
#include "xml/dom/texte_xml.h"

namespace {

constexpr int kOptionEnXML = XML_SAVE_AS_XML;

int nEcritDansChaine(void* pContexte, const char* pOctets, int nOctets) {
  try {
    static_cast<std::string*>(pContexte)->append(pOctets, static_cast<size_t>(nOctets));
  } catch (const std::bad_alloc&) {
    return -1;
  }
  return nOctets;
}

int nOptions(uint32_t nDrapeaux) { return static_cast<int>(nDrapeaux & 3) | kOptionEnXML; }

// libxml2 2.9 writes a namespace value as it stands, choosing the quotes by
// its content. The escaped form contains no double quote, so it is written
// between double quotes: the values are swapped for their escaped forms for
// the time of the save.
class CNamespacesEchappes {
 public:
  CNamespacesEchappes(xmlNodePtr pRacine, bool bActif) {
    if (bActif && pRacine != nullptr) Parcourt(pRacine);
  }
  ~CNamespacesEchappes() {
    for (auto& [pNs, pszAncien] : m_aRemplaces) {
      xmlFree(const_cast<xmlChar*>(pNs->href));
      pNs->href = pszAncien;
    }
  }
  CNamespacesEchappes(const CNamespacesEchappes&) = delete;
  CNamespacesEchappes& operator=(const CNamespacesEchappes&) = delete;

 private:
  void Parcourt(xmlNodePtr pNoeud) {
    if (pNoeud->type == XML_ELEMENT_NODE) {
      for (xmlNsPtr pNs = pNoeud->nsDef; pNs != nullptr; pNs = pNs->next) Echappe(pNs);
    }
    if (pNoeud->type == XML_ENTITY_REF_NODE) return;
    for (xmlNodePtr p = pNoeud->children; p != nullptr; p = p->next) Parcourt(p);
  }
  void Echappe(xmlNsPtr pNs) {
    if (pNs->href == nullptr) return;
    std::string s;
    for (const xmlChar* p = pNs->href; *p != 0; ++p) {
      switch (*p) {
        case '&': s += "&amp;"; break;
        case '<': s += "&lt;"; break;
        case '>': s += "&gt;"; break;
        case '"': s += "&quot;"; break;
        case '\n': s += "&#10;"; break;
        case '\r': s += "&#13;"; break;
        case '\t': s += "&#9;"; break;
        default: s += static_cast<char>(*p);
      }
    }
    if (s == reinterpret_cast<const char*>(pNs->href)) return;
    m_aRemplaces.emplace_back(pNs, pNs->href);
    pNs->href = xmlStrdup(reinterpret_cast<const xmlChar*>(s.c_str()));
  }

  std::vector<std::pair<xmlNsPtr, const xmlChar*>> m_aRemplaces;
};

}  // namespace

const char* CSauveXML::pszEncodage(const char* pszDemande) const {
  if (pszDemande != nullptr) return pszDemande;
  if (m_pDocument != nullptr && m_pDocument->encoding != nullptr) {
    return reinterpret_cast<const char*>(m_pDocument->encoding);
  }
  return "UTF-8";
}

bool CSauveXML::bSauve(std::string& sSortie, uint32_t nDrapeaux, const char* pszDemande) const {
  AssureThreadXML();
  sSortie.clear();
  const xmlNodePtr pRacine = m_pDepart != nullptr ? m_pDepart : reinterpret_cast<xmlNodePtr>(m_pDocument);
  CNamespacesEchappes clEchappes(pRacine, (nDrapeaux & kSauveNamespacesEchappes) != 0);
  xmlSaveCtxtPtr pContexte =
      xmlSaveToIO(&nEcritDansChaine, nullptr, &sSortie, pszEncodage(pszDemande), nOptions(nDrapeaux));
  if (pContexte == nullptr) return false;
  const long nResultat = m_pDepart != nullptr ? xmlSaveTree(pContexte, m_pDepart) : xmlSaveDoc(pContexte, m_pDocument);
  if (nResultat == -1) {
    xmlSaveClose(pContexte);
    sSortie.clear();
    return false;
  }
  while (xmlSaveFlush(pContexte) > 0) {
  }
  if (xmlSaveClose(pContexte) < 0) {
    sSortie.clear();
    return false;
  }
  return true;
}

bool CSauveXML::bSauveFils(std::string& sSortie, uint32_t nDrapeaux, const char* pszDemande) const {
  AssureThreadXML();
  sSortie.clear();
  const xmlNodePtr pParent = m_pDepart != nullptr ? m_pDepart : reinterpret_cast<xmlNodePtr>(m_pDocument);
  if (pParent == nullptr || pParent->children == nullptr) return true;
  CNamespacesEchappes clEchappes(pParent, (nDrapeaux & kSauveNamespacesEchappes) != 0);
  xmlSaveCtxtPtr pContexte =
      xmlSaveToIO(&nEcritDansChaine, nullptr, &sSortie, pszEncodage(pszDemande), nOptions(nDrapeaux));
  for (xmlNodePtr p = pParent->children; p != nullptr; p = p->next) {
    if (pContexte != nullptr && xmlSaveTree(pContexte, p) != -1) {
      while (xmlSaveFlush(pContexte) > 0) {
      }
    }
    if ((nDrapeaux & kSauveIndente) != 0 && p->next != nullptr) sSortie += '\n';
  }
  if (pContexte != nullptr) xmlSaveClose(pContexte);
  return true;
}

bool CContenuXMLSortieMemoire::vbEcritContenu(const void* pOctets, size_t nOctets, CXError* pclErreur) {
  try {
    m_sSortie.append(static_cast<const char*>(pOctets), nOctets);
  } catch (const std::bad_alloc&) {
    if (pclErreur != nullptr) pclErreur->SetErreurMemoire(&gstInfoModule);
    return false;
  }
  return true;
}

namespace {

void ErreurFichier(CXError* pclErreur, int nErrno, const std::wstring& sChemin) {
  if (pclErreur == nullptr) return;
  pclErreur->Efface();
  pclErreur->SetInfoModule(&gstInfoModule, true);
  pclErreur->SetErreurSysteme(nErrno);
  pclErreur->AjouteDetail(sChemin.c_str());
  pclErreur->SetNiveau(2);
}

}  // namespace

bool CContenuXMLSortieFichier::vbEcritContenu(const void* pOctets, size_t nOctets, CXError* pclErreur) {
  std::wstring sChemin(m_pszChemin != nullptr ? m_pszChemin : L"");
  for (auto& c : sChemin) {
    if (c == L'\\') c = L'/';
  }
  const std::string sFinal = sVersUTF8(sChemin);
  std::string sTemporaire = sFinal + ".XXXXXX";
  const int nFichier = mkstemp(sTemporaire.data());
  if (nFichier < 0) {
    ErreurFichier(pclErreur, errno, sChemin);
    return false;
  }
  // The new file takes the usual permissions of a created file.
  const mode_t nMasque = umask(0);
  umask(nMasque);
  fchmod(nFichier, 0666 & ~nMasque);
  const auto* p = static_cast<const char*>(pOctets);
  size_t nReste = nOctets;
  int nErreur = 0;
  while (nReste > 0) {
    const ssize_t n = write(nFichier, p, nReste);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      nErreur = n < 0 ? errno : EIO;
      break;
    }
    p += n;
    nReste -= static_cast<size_t>(n);
  }
  if (nErreur == 0 && fsync(nFichier) != 0) nErreur = errno;
  if (close(nFichier) != 0 && nErreur == 0) nErreur = errno;
  if (nErreur == 0 && std::rename(sTemporaire.c_str(), sFinal.c_str()) != 0) nErreur = errno;
  if (nErreur != 0) {
    unlink(sTemporaire.c_str());
    ErreurFichier(pclErreur, nErreur, sChemin);
    return false;
  }
  return true;
}

bool CContenuXMLSortieFlux::vbEcritContenu(const void* pOctets, size_t nOctets, CXError* pclErreur) {
  const auto* p = static_cast<const char*>(pOctets);
  while (nOctets > 0) {
    const auto nBloc = static_cast<uint32_t>(std::min<size_t>(nOctets, 1u << 30));
    uint32_t nEcrits = 0;
    if (!m_clFlux.vbEcrit(p, nBloc, &nEcrits) || nEcrits == 0) {
      CXError* pclFlux = m_clFlux.vpclGetErreur();
      if (pclErreur != nullptr && pclFlux != nullptr && pclFlux->bEstErreur()) pclErreur->Copie(*pclFlux);
      return false;
    }
    p += nEcrits;
    nOctets -= nEcrits;
  }
  return true;
}
