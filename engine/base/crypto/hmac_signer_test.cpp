#include "engine/base/crypto/hmac_signer.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "base/array/simple_buffer.h"
#include "base/digest/hmac.h"
#include "base/error/xerror.h"
#include "base/string/lien_vm_test.h"
#include "engine/base/crypto/sha160.h"
#include "engine/manager/shared_signer.h"

namespace {

constexpr uint32_t kErreurSignature = 73211;  // any number of the engine's table

// The signature computed directly, for the bytes the signer should use.
std::string Reference(const std::string& sCle, const std::string& sDonnees) {
  CSHA160 clSHA;
  CHMAC clHMAC(&clSHA, false);
  clHMAC.vSetCle(sCle.data(), static_cast<uint32_t>(sCle.size()));
  clHMAC.vAjouteDonnees(sDonnees.data(), static_cast<uint32_t>(sDonnees.size()));
  std::string s(20, '\0');
  clHMAC.vFinalise(reinterpret_cast<uint8_t*>(s.data()));
  return s;
}

std::string Texte(const CSimpleConstBufferBase& cl) {
  return std::string(static_cast<const char*>(cl.pGetDonnees()), cl.nGetTaille());
}

std::string Unites16(const std::u16string& s) { return std::string(reinterpret_cast<const char*>(s.data()), s.size() * 2); }

TEST(HmacSigner, SignsTheTextBytesPeersUse) {
  LieMachineVirtuelle();
  stSIGNATAIREPARTAGE stRecord;
  CSignataireHMAC sig;
  sig.Acquiert(stRecord);
  const CSimpleBuffer clCle("key", 3);
  const CSimpleBuffer clDonnees("data", 4);
  struct Cas {
    const wchar_t* pszTexte;
    std::string sOctets;
  };
  const Cas aCas[] = {
      {nullptr, ""},
      {L"", ""},
      {L"caf\u00E9", "caf\xE9"},                          // all in code page 1252
      {L"\u03B1\u03B2\u03B3", Unites16(u"\u03B1\u03B2")},  // UTF-16 less its last unit
      {L"a\U0001F600", Unites16(u"a\xD83D")},              // a surrogate pair is not cut short
      {L"\U0001F600b", Unites16(u"\xD83D\xDE00")},
  };
  for (const Cas& c : aCas) {
    CSimpleBuffer clSortie;
    sig.Signe(clCle, clDonnees, c.pszTexte, clSortie);
    EXPECT_EQ(Texte(clSortie), Reference("key", "data" + c.sOctets));
  }
}

TEST(HmacSigner, VerifiesInFullOrThrows) {
  LieMachineVirtuelle();
  stSIGNATAIREPARTAGE stRecord;
  CSignataireHMAC sig;
  sig.Acquiert(stRecord);
  const CSimpleBuffer clCle("k", 1);
  const CSimpleBuffer clD1("ab", 2);
  const CSimpleBuffer clD2("cd", 2);
  const std::string sBonne = Reference("k", "abcd");
  EXPECT_NO_THROW(sig.VerifieSignature(L"nom", clCle, clD1, clD2, CSimpleBuffer(sBonne.data(), 20), kErreurSignature,
                                       L"arg"));
  std::string sChangee = sBonne;
  sChangee[19] ^= 1;
  for (const CSimpleBuffer& clFausse : {CSimpleBuffer(sChangee.data(), 20), CSimpleBuffer(sBonne.data(), 19)}) {
    try {
      sig.VerifieSignature(L"nom", clCle, clD1, clD2, clFausse, kErreurSignature, L"arg");
      ADD_FAILURE() << "no error";
    } catch (const CXError& cl) {
      EXPECT_EQ(cl.dwGetNumero(), kErreurSignature);
    }
  }
}

TEST(HmacSigner, HandlesOfSeveralThreads) {
  stSIGNATAIREPARTAGE stRecord;
  const std::string sAttendue = Reference("key", "payload");
  std::vector<std::thread> vFils;
  std::vector<int> vEchecs(4, 0);
  for (int t = 0; t < 4; ++t) {
    vFils.emplace_back([&, t] {
      CSignataireHMAC sig;
      sig.Acquiert(stRecord);
      for (int i = 0; i < 200; ++i) {
        CSimpleBuffer clSortie;
        sig.Signe(CSimpleBuffer("key", 3), CSimpleBuffer("payload", 7), nullptr, clSortie);
        if (Texte(clSortie) != sAttendue) ++vEchecs[static_cast<size_t>(t)];
      }
    });
  }
  for (auto& f : vFils) f.join();
  EXPECT_EQ(vEchecs, std::vector<int>(4, 0));
  EXPECT_EQ(stRecord.pHMAC, nullptr);
}

}  // namespace
