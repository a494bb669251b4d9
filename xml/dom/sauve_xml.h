// Writing a libxml2 document, a subtree or the children of a node into
// bytes in memory through libxml2's save module, and the output targets that
// receive the bytes of a document's save.
#pragma once

#include <libxml/tree.h>

#include <cstdint>
#include <string>

#include "xml/dom/interfaces_xml.h"

class CXError;
class IXStream;

// Flags of a save.
inline constexpr uint32_t kSauveIndente = 1;       // indented output
inline constexpr uint32_t kSauveSansDeclaration = 2;  // no XML declaration
inline constexpr uint32_t kSauveSansValidation = 4;   // the document's save only
// Namespace declaration values between double quotes, escaped as attribute
// values are.
inline constexpr uint32_t kSauveNamespacesEchappes = 8;

class CSauveXML {
 public:
  CSauveXML(xmlDocPtr pDocument, xmlNodePtr pDepart) : m_pDocument(pDocument), m_pDepart(pDepart) {}
  virtual ~CSauveXML() = default;

  // The document (or the start node's subtree) into the output, which is
  // replaced; false with an empty output when libxml2 refuses (an unknown
  // encoding among others).
  bool bSauve(std::string& sSortie, uint32_t nDrapeaux, const char* pszEncodage) const;
  // The children of the start node (of the document without one), one after
  // the other, "\n" between two with flag 1. Always true.
  bool bSauveFils(std::string& sSortie, uint32_t nDrapeaux, const char* pszEncodage) const;

 private:
  const char* pszEncodage(const char* pszDemande) const;

  xmlDocPtr m_pDocument;
  xmlNodePtr m_pDepart;
};


// A file written beside its final place and renamed over it, so that a
// failed write leaves the former file whole.
class CContenuXMLSortieFichier final : public IContenuXMLSortie {
 public:
  explicit CContenuXMLSortieFichier(const wchar_t* pszChemin) : m_pszChemin(pszChemin) {}
  bool vbEcritContenu(const void* pOctets, size_t nOctets, CXError* pclErreur) override;

 private:
  const wchar_t* m_pszChemin;
};

// A stream of the caller, written in one or more writes; a failed write
// hands the stream's error over.
class CContenuXMLSortieFlux final : public IContenuXMLSortie {
 public:
  explicit CContenuXMLSortieFlux(IXStream& clFlux) : m_clFlux(clFlux) {}
  bool vbEcritContenu(const void* pOctets, size_t nOctets, CXError* pclErreur) override;

 private:
  IXStream& m_clFlux;
};

// A byte buffer of the caller.
class CContenuXMLSortieMemoire final : public IContenuXMLSortie {
 public:
  explicit CContenuXMLSortieMemoire(std::string& sSortie) : m_sSortie(sSortie) {}
  bool vbEcritContenu(const void* pOctets, size_t nOctets, CXError* pclErreur) override;
  std::string* vpGetTampon() override { return m_sSortie.empty() ? &m_sSortie : nullptr; }

 private:
  std::string& m_sSortie;
};
