// Gives back, at the end of a scope, the reference a holder variable holds
// (nothing for null). The guard reads the variable when the scope ends, so
// a holder whose object was replaced meanwhile gives back the new one.
#pragma once

template <class T>
struct CRelacheFin {
  explicit CRelacheFin(T*& pVariable) : p(pVariable) {}
  T*& p;
  CRelacheFin(const CRelacheFin&) = delete;
  CRelacheFin& operator=(const CRelacheFin&) = delete;
  ~CRelacheFin() {
    if (p != nullptr) p->nRelease();
  }
};
