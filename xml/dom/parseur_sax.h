// The event parser that the XML service runs for other components: libxml2's
// SAX2 parser over a byte buffer, its events forwarded to the caller's
// receiver without building a tree. Names, URIs, values and character data
// are UTF-8 as libxml2 gives them; a missing prefix or URI is null.
#pragma once

#include <cstddef>
#include <cstdint>

// The caller's receiver, in slot order (slot 0 is never called).
class IRecepteurSAX {
 public:
  virtual void vReserve0() {}
  // The declarations come as libxml2 gives them: prefix, URI pairs.
  virtual void vDebutElement(const char* pszLocal, const char* pszPrefixe, const char* pszURI, int32_t nNbNamespaces,
                             const char** ppszNamespaces) = 0;                                       // 1
  virtual void vFinElement(const char* pszLocal, const char* pszPrefixe, const char* pszURI) = 0;     // 2
  virtual void vNamespace(const char* pszPrefixe, const char* pszURI) = 0;                           // 3
  virtual void vAttribut(const char* pszLocal, const char* pszPrefixe, const char* pszURI, const char* pszValeur) = 0;  // 4
  virtual void vTexte(const char* pOctets, int32_t nOctets) = 0;                                     // 5
  virtual void vErreur(const wchar_t* pszMessage) = 0;                                               // 6
  virtual void vAvertissement(const wchar_t* pszMessage) = 0;                                        // 7

 protected:
  ~IRecepteurSAX() = default;
};

inline constexpr int32_t kSAXEntites = 4;  // substitute entities

class CParseurSAX {
 public:
  explicit CParseurSAX(IRecepteurSAX& clRecepteur) : m_clRecepteur(clRecepteur) {}
  virtual ~CParseurSAX() = default;

  // True when the input was well formed. Entities of the document's type
  // declaration are not recorded: nothing is read from files or the network.
  bool bAnalyse(const void* pOctets, size_t nOctets, int32_t nOptions);

  IRecepteurSAX& Recepteur() { return m_clRecepteur; }

 private:
  IRecepteurSAX& m_clRecepteur;
};
