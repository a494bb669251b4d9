#include "xml/dom/writer_push_xml.h"

#include <libxml/xmlerror.h>
#include <libxml/xmlwriter.h>

#include <string>

#include "base/error/xerror.h"
#include "base/mask/masque.h"
#include "xml/dom/bibliotheque_xml.h"
#include "xml/dom/erreurs_xml.h"
#include "xml/dom/texte_xml.h"

namespace {

const xmlChar* X(const char* psz) { return reinterpret_cast<const xmlChar*>(psz); }
const xmlChar* XOuNul(const char* psz) { return psz != nullptr && *psz != 0 ? X(psz) : nullptr; }

class CWriterPushXML final : public CAddRefRelease, public IWriterPushXML {
 public:
  explicit CWriterPushXML(ISortieWriterPushXML* piSortie) : m_piSortie(piSortie) {}
  ~CWriterPushXML() override { LibereWriter(); }

  int32_t AddRef() override { return nAddRef(); }
  int32_t Release() override { return nRelease(); }
  int32_t vnGetVersion() override { return 2; }

  bool vbEcritDebutDocument(const char* pszEncodage, CXError* pclErreur, const char* pszVersion,
                            int32_t nAutonome) override {
    if (!bAssureWriter()) return false;
    const char* pszAutonome = nAutonome == 1 ? "yes" : nAutonome == 2 ? "no" : nullptr;
    return bResultat(xmlTextWriterStartDocument(m_pWriter, pszVersion, pszEncodage, pszAutonome), pclErreur);
  }
  bool vbEcritFinDocument(CXError* pclErreur) override {
    const bool b = bResultat(xmlTextWriterEndDocument(m_pWriter), pclErreur);
    LibereWriter();
    return b;
  }
  bool vbEcritDebutElement(const char* pszNom, CXError* pclErreur, const char* pszPrefixe, const char* pszURI) override {
    return bResultat(xmlTextWriterStartElementNS(m_pWriter, XOuNul(pszPrefixe), X(pszNom), XOuNul(pszURI)), pclErreur);
  }
  bool vbEcritFinElement(const char*, CXError* pclErreur) override {
    return bResultat(xmlTextWriterEndElement(m_pWriter), pclErreur);
  }
  bool vbEcritDeclarationNamespace(const char* pszPrefixe, const char* pszURI, CXError* pclErreur) override {
    // The attribute name is held in 50 bytes: a longer prefix is cut.
    std::string sNom = pszPrefixe != nullptr && *pszPrefixe != 0 ? std::string("xmlns:") + pszPrefixe : "xmlns";
    if (sNom.size() > 49) sNom.resize(49);
    return bResultat(xmlTextWriterWriteAttribute(m_pWriter, X(sNom.c_str()), X(pszURI != nullptr ? pszURI : "")),
                     pclErreur);
  }
  bool vbEcritAttribut(const char* pszNom, const char* pszValeur, CXError* pclErreur, const char* pszPrefixe,
                       const char* pszURI) override {
    return bResultat(xmlTextWriterWriteAttributeNS(m_pWriter, XOuNul(pszPrefixe), X(pszNom), XOuNul(pszURI),
                                                   X(pszValeur != nullptr ? pszValeur : "")),
                     pclErreur);
  }
  bool vbEcritTexteA(const char* pszTexte, CXError* pclErreur) override {
    return bResultat(xmlTextWriterWriteString(m_pWriter, X(pszTexte)), pclErreur);
  }
  bool vbEcritTexte(const wchar_t* pszTexte, CXError* pclErreur) override {
    const std::string s = sUTF8(pszTexte);
    return bResultat(xmlTextWriterWriteString(m_pWriter, XOuNul(s.c_str())), pclErreur);
  }
  bool vbEcritCommentaire(const wchar_t* pszTexte, CXError* pclErreur) override {
    const std::string s = sUTF8(pszTexte);
    return bResultat(xmlTextWriterWriteComment(m_pWriter, XOuNul(s.c_str())), pclErreur);
  }
  int32_t vnSetIndentation(int32_t nIndente) override {
    if (!bAssureWriter()) return -1;
    return xmlTextWriterSetIndent(m_pWriter, nIndente != 0 ? 1 : 0);
  }
  bool vbEcritBrut(const wchar_t* pszTexte, CXError* pclErreur) override {
    const std::string s = sUTF8(pszTexte);
    return bResultat(xmlTextWriterWriteRaw(m_pWriter, XOuNul(s.c_str())), pclErreur);
  }

 private:
  static std::string sUTF8(const wchar_t* psz) { return psz != nullptr ? sVersUTF8(psz) : std::string(); }

  static int Ecrit(void* pContexte, const char* pOctets, int nOctets) {
    auto* pcl = static_cast<CWriterPushXML*>(pContexte);
    return pcl->m_piSortie != nullptr ? pcl->m_piSortie->vnEcrit(pOctets, nOctets) : -1;
  }

  bool bAssureWriter() {
    if (m_pWriter != nullptr) return true;
    AssureThreadXML();
    xmlOutputBufferPtr pSortie = xmlOutputBufferCreateIO(&Ecrit, nullptr, this, nullptr);
    if (pSortie == nullptr) return false;
    m_pWriter = xmlNewTextWriter(pSortie);
    if (m_pWriter == nullptr) xmlOutputBufferClose(pSortie);
    return m_pWriter != nullptr;
  }
  void LibereWriter() {
    if (m_pWriter == nullptr) return;
    xmlFreeTextWriter(m_pWriter);
    m_pWriter = nullptr;
  }
  // A refused call raises 40040 with libxml2's last message, when it has one.
  static bool bResultat(int nResultat, CXError* pclErreur) {
    if (nResultat != -1) return true;
    const xmlError* pst = xmlGetLastError();
    std::wstring sTexte = L".";
    if (pst != nullptr && pst->message != nullptr) {
      std::string sMessage = pst->message;
      while (!sMessage.empty() && (sMessage.back() == '\n' || sMessage.back() == '.')) sMessage.pop_back();
      sTexte = L".\n" + sDepuis1252(sMessage.c_str()) + L".";
    }
    LeveErreurXML(pclErreur, kErreurEcriture, sTexte.c_str());
    return false;
  }

  ISortieWriterPushXML* m_piSortie;
  xmlTextWriterPtr m_pWriter = nullptr;
};

}  // namespace

IWriterPushXML* pclNouveauWriterPushXML(ISortieWriterPushXML* piSortie) { return new CWriterPushXML(piSortie); }
