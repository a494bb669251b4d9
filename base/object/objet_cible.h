// The base of the objects that the virtual machine uses as targets (the
// pivot-table target of the OLAP cube, ...). The virtual machine's side is an
// inner target created through the type registry on the first attach.
#pragma once

#include <cstdint>

#include "base/object/objet_composante.h"

// The two reference-counting slots are supplied by the subclasses.
class IObjetCible : public IInterfaceObjetBase {
 public:
  IInterfaceObjetBase* vpGetInterface() override { return nullptr; }

 protected:
  ~IObjetCible() = default;
};

class CObjetCible : public IObjetCible {
 public:
  CObjetCible() = default;
  CObjetCible(const CObjetCible&) = delete;
  CObjetCible& operator=(const CObjetCible&) = delete;

  // Creates the inner target on first need, then attaches it; false without a
  // type registry or when none could be created.
  bool bAttache(void* a, void* p, void* b, void* c);
  void Detache();
  // Relays to the inner target; 1 without one.
  int64_t nRelaie(void* a, void* b, void* c, void* d);

  ICibleVM* pclGetCible() const { return m_pclCible; }

 protected:
  ~CObjetCible();

 private:
  ICibleVM* m_pclCible = nullptr;
  uint64_t m_nMot = 0;  // filled in by the inner target
};
