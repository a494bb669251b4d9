// The operation mutex of a session context: recursive, and knowing how deep
// its owner holds it, so that a wait for another thread (a window run by the
// client-action thread, a procedure of the program) can let go of every
// level and take exactly as many back. Letting go of one level only would
// keep a nested operation's hold and block the very thread waited for.
//
// The depth is written only by the thread that holds the mutex.
#pragma once

#include <cstdint>
#include <mutex>

class CMutexOperations {
 public:
  void lock() {
    m_mutex.lock();
    ++m_nProfondeur;
  }
  bool try_lock() {
    if (!m_mutex.try_lock()) return false;
    ++m_nProfondeur;
    return true;
  }
  void unlock() {
    --m_nProfondeur;
    m_mutex.unlock();
  }

  // Called by the owner: lets go of every level; answers how many.
  int32_t nLacheTout() {
    const int32_t n = m_nProfondeur;
    m_nProfondeur = 0;
    for (int32_t i = 0; i < n; ++i) m_mutex.unlock();
    return n;
  }
  // Takes back the levels nLacheTout let go of.
  void Reprend(int32_t n) {
    for (int32_t i = 0; i < n; ++i) m_mutex.lock();
    m_nProfondeur = n;
  }

 private:
  std::recursive_mutex m_mutex;
  int32_t m_nProfondeur = 0;
};

// Lets go of every level of the owner's hold for a scope and takes them
// back at its end, also when it ends by an exception.
class CSansMutexOperations {
 public:
  explicit CSansMutexOperations(CMutexOperations& clMutex) : m_clMutex(clMutex), m_n(clMutex.nLacheTout()) {}
  ~CSansMutexOperations() { m_clMutex.Reprend(m_n); }
  CSansMutexOperations(const CSansMutexOperations&) = delete;
  CSansMutexOperations& operator=(const CSansMutexOperations&) = delete;

 private:
  CMutexOperations& m_clMutex;
  const int32_t m_n;
};
