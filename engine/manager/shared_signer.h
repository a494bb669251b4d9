// The engine manager's shared signer: one HMAC over the engine's 160-bit
// digest and one random generator that every connection authentication
// borrows. The record's own mutex guards acquiring and releasing (creation
// and forgetting of the objects); the second mutex, whose address is handed
// out, guards every use of the shared objects. The digest and the HMAC live
// while a handle holds them; the random generator lives as long as the
// record, which keeps a reference of its own.
#pragma once

#include <mutex>

class CHMAC;
class CSHA160;
class CZVRandom;
class CCryptRC5;

struct stSIGNATAIREPARTAGE {
  std::mutex mtxRecord;
  std::mutex mtxUsage;
  CSHA160* pSHA = nullptr;
  CHMAC* pHMAC = nullptr;
  CZVRandom* pAleatoire = nullptr;
  CCryptRC5* pChiffreAleatoire = nullptr;  // the generator's cipher, owned

  stSIGNATAIREPARTAGE() = default;
  stSIGNATAIREPARTAGE(const stSIGNATAIREPARTAGE&) = delete;
  stSIGNATAIREPARTAGE& operator=(const stSIGNATAIREPARTAGE&) = delete;
  // Drops the record's own reference on the generator; every handle must
  // have been released.
  ~stSIGNATAIREPARTAGE();
};

// The record of the engine's single manager.
stSIGNATAIREPARTAGE& stGetSignatairePartage();

// Creates the objects on first use and takes one reference on each for the
// caller. Throws std::bad_alloc when they cannot be made.
void AcquiertSignatairePartage(stSIGNATAIREPARTAGE& st, CHMAC*& pHMAC, CSHA160*& pSHA, CZVRandom*& pAleatoire,
                               std::mutex*& pMutex);
// Gives back one reference on each; the digest and the HMAC are forgotten
// when their last reference goes.
void LibereSignatairePartage(stSIGNATAIREPARTAGE& st);
