// The handle through which a connection's authentication state borrows the
// engine's shared keyed digest and random generator. The handle belongs to
// one connection; every signature, check or draw runs under the shared
// mutex, so handles of different connections may be used at the same time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>

class CHMAC;
class CSHA160;
class CSimpleBuffer;
class CSimpleConstBufferBase;
class CZVRandom;
struct stSIGNATAIREPARTAGE;

class CSignataireHMAC {
 public:
  CSignataireHMAC() = default;
  CSignataireHMAC(const CSignataireHMAC&) = delete;
  CSignataireHMAC& operator=(const CSignataireHMAC&) = delete;
  ~CSignataireHMAC() { Libere(); }

  // Takes a reference on the shared objects of the record (the engine
  // manager's by default). Throws std::bad_alloc when they cannot be made.
  void Acquiert();
  void Acquiert(stSIGNATAIREPARTAGE& stRecord);
  void Libere();

  // Throws the engine error nErreur (arguments: the name, then the text) when
  // the signature of data 1 followed by data 2 differs from the expected one.
  // The comparison takes the same time wherever the signatures differ.
  void VerifieSignature(const wchar_t* pszNom, const CSimpleConstBufferBase& clCle, const CSimpleConstBufferBase& clDonnees1,
                        const CSimpleConstBufferBase& clDonnees2, const CSimpleConstBufferBase& clAttendue, uint32_t nErreur,
                        const wchar_t* pszArgument);
  // The signature of the data followed by the bytes of the text: its 1252
  // bytes when it has a 1252 form, else its UTF-16 units but the last (the
  // form peers compute).
  void Signe(const CSimpleConstBufferBase& clCle, const CSimpleConstBufferBase& clDonnees, const wchar_t* pszTexte,
             CSimpleBuffer& clSortie);
  // nBlocs blocks of 8 random bytes; false when the system source failed.
  bool RemplitAleatoire(uint8_t* pTampon, size_t nBlocs);

 private:
  struct stMORCEAU {
    const void* p;
    size_t n;
  };
  void Calcule(const CSimpleConstBufferBase& clCle, const stMORCEAU* pMorceaux, size_t nMorceaux, CSimpleBuffer& clSortie);

  CHMAC* m_pHMAC = nullptr;
  CSHA160* m_pSHA = nullptr;
  CZVRandom* m_pAleatoire = nullptr;
  std::mutex* m_pMutex = nullptr;
  stSIGNATAIREPARTAGE* m_pRecord = nullptr;
};
