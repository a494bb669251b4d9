// The warnings a program gets when it makes too many copies of contexts:
// more than 99 copies within 10 seconds (73720), a copy while 50 or more
// contexts exist (73721), a native-access driver's copy of its state
// (73722). Each is given at most once in the manager's life: the first two
// turn both their switches off. Warnings go to the copy's sink, and only
// when the sink wants them.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>

class CXError;

// The caller's sink of a copy's warnings.
class IAvertissementsCopie {
 public:
  // Whether warnings are wanted for this host data (the answer's low byte).
  virtual int32_t vnVeutAvertissements(void* pDonneesHote) = 0;
  virtual void vAvertit(CXError* pclAvertissement) = 0;
  // Bit 0: the native-copy warning is wanted too.
  virtual uint32_t vnDrapeaux() = 0;

 protected:
  ~IAvertissementsCopie() = default;
};

class CAvertissementsCopie {
 public:
  static constexpr int32_t kFenetreSecondes = 10;
  static constexpr int32_t kCopiesMaximum = 99;
  static constexpr int32_t kContextesMaximum = 50;

  // fnSecondes: the current time in seconds (injected by tests).
  explicit CAvertissementsCopie(std::function<int64_t()> fnSecondes);

  // Before a copy: counts it in its second and checks both thresholds.
  // nbContextes is asked for only when the contexts' check runs.
  void Verifie(IAvertissementsCopie* pclPuits, void* pDonneesHote, const std::function<int32_t()>& nbContextes);
  // After a native-access driver copied its state; bEtatNatif is the
  // native-access layer's state answer (no warning when it says yes).
  void VerifieCopieNative(IAvertissementsCopie* pclPuits, bool bEtatNatif);

 private:
  struct stSECONDE {
    int64_t nSeconde;
    int32_t nCopies;
  };
  std::function<int64_t()> m_fnSecondes;
  std::mutex m_mutex;
  std::deque<stSECONDE> m_secondes;
  bool m_bCopies = true;
  bool m_bContextes = true;
  bool m_bNatif = true;
};
