// The push writer of XML text that the XML service hands out: a stream of
// calls (document, elements, attributes, text, comments) becomes XML text
// pushed chunk by chunk to the creator's sink, without a tree. libxml2's
// text writer keeps the open elements and escapes text and values. The
// slot orders are a contract between components. One thread at a time.
#pragma once

#include <cstdint>

class CXError;

// Where the bytes go: slot 1 takes a chunk and answers the bytes taken, or
// -1 to stop the writing.
class ISortieWriterPushXML {
 public:
  virtual void vReserve0() {}
  virtual int32_t vnEcrit(const char* pOctets, int32_t nOctets) = 0;

 protected:
  ~ISortieWriterPushXML() = default;
};

// Texts of 8-bit type are UTF-8; a missing or empty wide text is passed as
// none. Each writing call answers false with error 40040 when libxml2
// refuses it (out of order, no document started, the sink stopped).
class IWriterPushXML {
 public:
  virtual int32_t AddRef() = 0;                                                                   // 0
  virtual int32_t Release() = 0;                                                                  // 1
  virtual int32_t vnGetVersion() = 0;                                                             // 2: 2
  // Standalone 1 "yes", 2 "no", otherwise none.
  virtual bool vbEcritDebutDocument(const char* pszEncodage, CXError* pclErreur, const char* pszVersion,
                                    int32_t nAutonome) = 0;                                       // 3
  virtual bool vbEcritFinDocument(CXError* pclErreur) = 0;                                        // 4
  virtual bool vbEcritDebutElement(const char* pszNom, CXError* pclErreur, const char* pszPrefixe,
                                   const char* pszURI) = 0;                                       // 5
  virtual bool vbEcritFinElement(const char* pszIgnore, CXError* pclErreur) = 0;                  // 6
  virtual bool vbEcritDeclarationNamespace(const char* pszPrefixe, const char* pszURI, CXError* pclErreur) = 0;  // 7
  virtual bool vbEcritAttribut(const char* pszNom, const char* pszValeur, CXError* pclErreur, const char* pszPrefixe,
                               const char* pszURI) = 0;                                           // 8
  virtual bool vbEcritTexteA(const char* pszTexte, CXError* pclErreur) = 0;                       // 9
  virtual bool vbEcritTexte(const wchar_t* pszTexte, CXError* pclErreur) = 0;                     // 10
  virtual bool vbEcritCommentaire(const wchar_t* pszTexte, CXError* pclErreur) = 0;               // 11
  virtual int32_t vnSetIndentation(int32_t nIndente) = 0;                                         // 12
  virtual bool vbEcritBrut(const wchar_t* pszTexte, CXError* pclErreur) = 0;                      // 13
  virtual ~IWriterPushXML() = default;                                                            // 14, 15
};

// A new writer on the sink (not referenced) with one reference for the caller.
IWriterPushXML* pclNouveauWriterPushXML(ISortieWriterPushXML* piSortie);
