// The base of every language object that a component implements.
//
// The virtual machine holds such an object through two interfaces, IObjetBase
// and IObjetComposante, and reaches it by their slot positions: the layout and
// the slot order below are part of the interface with it. The object starts
// with three table pointers: its primary table (CClasseVideInterface), then
// IObjetBase, then IObjetComposante; from IObjetBase the object lies one
// pointer earlier, from IObjetComposante two. The parent and the host twin
// follow, then (CObjetComposante) the reference count.
//
// A declaration in CObjetComposanteBase that carries the name of an interface
// operation overrides it and also takes the next slot of the primary table:
// the order of the declarations below is the primary slot order.
//
// Only the reference count changes atomically; the other fields are set from
// the thread that uses the object.
#pragma once

#include <cstdint>

#include "base/component/vm_interfaces.h"
#include "base/object/reserved_slots.h"

class IObjetBase;
class IObjetComposante;

// The six first slots shared by the interfaces of language objects.
class IInterfaceObjetBase {
 public:
  virtual void vAjouteReference() = 0;          // 1
  virtual void vLibere() = 0;                   // 2
  virtual IInterfaceObjetBase* vpGetInterface() = 0;  // 3
  ZV_SLOT_VALEUR(4, 1)
  ZV_SLOT_VIDE(5)
  ZV_SLOT_VIDE(6)

 protected:
  ~IInterfaceObjetBase() = default;
};

class IObjetBase : public IInterfaceObjetBase {
 public:
  // Adds a reference and answers this interface.
  IInterfaceObjetBase* vpGetInterface() override {  // 3
    vAjouteReference();
    return this;
  }
  virtual int64_t vnGetVersion() { return 5; }     // 7
  ZV_SLOT_ZERO(8)
  ZV_SLOT_ZERO(9)
  ZV_SLOT_ZERO(10)
  ZV_SLOT_ZERO(11)
  // Adds a reference and answers the object's IObjetComposante interface.
  virtual IObjetComposante* vnAddRef() = 0;  // 12
  ZV_SLOT_ZERO(13)
  ZV_SLOT_ZERO(14)
  ZV_SLOT_ZERO(15)
  ZV_SLOT_ZERO(16)
  // The object that stands for this one in the given factory's context, with
  // one reference for the caller; null when the object has none.
  virtual IObjetBase* vpGetObjetPourContexte(stFABRIQUEVM*, void*) { return nullptr; }  // 17
  ZV_SLOT_ZERO(18)
  ZV_SLOT_ZERO(19)
  ZV_SLOT_ZERO(20)
  ZV_SLOT_ZERO(21)
  ZV_SLOT_ZERO(22)
  ZV_SLOT_ZERO(23)
  // The interface proper to the object's type (a line's, a corner's); no
  // reference is added.
  virtual void* vpGetInterfaceSpecifique() { return nullptr; }  // 24
  ZV_SLOT_ZERO(25)
  ZV_SLOT_VALEUR(26, 52)
  // True when the other interface belongs to the same object.
  virtual bool vbEstMemeObjet(IObjetBase* pclAutre) = 0;  // 27
  ZV_SLOT_ZERO(28)
  ZV_SLOT_ZERO(29)
  ZV_SLOTS_ZERO_10(3)
  ZV_SLOTS_ZERO_10(4)
  ZV_SLOTS_ZERO_10(5)
  ZV_SLOTS_ZERO_10(6)
  ZV_SLOTS_ZERO_10(7)
  ZV_SLOTS_ZERO_10(8)
  ZV_SLOTS_ZERO_10(9)
  ZV_SLOT_ZERO(100)

 protected:
  ~IObjetBase() = default;
};

class IObjetComposante : public IInterfaceObjetBase {
 public:
  IInterfaceObjetBase* vpGetInterface() override { return nullptr; }  // 3
  virtual int64_t vnGetVersionInterface() { return 22; }              // 7
  // The object behind this interface (the concrete class's own pointer).
  virtual void* vpGetObjet() = 0;                       // 8
  virtual ITypeLangageVM* vpGetTypeLangage() = 0;       // 9
  virtual IObjetHoteVM* vpGetObjetHote() = 0;           // 10
  virtual void vSetObjetHote(IObjetHoteVM* pclHote) = 0;  // 11
  virtual IObjetComposante* vpGetIObjetComposante() = 0;  // 12
  virtual void vReserve10() = 0;                          // 13
  virtual bool vpQueryInterface(void** ppReponse, ITypeLangageVM* pType, void* p1, void* p2) = 0;  // 14
  virtual void* vpQueryInterfaceSimple(ITypeLangageVM* pType) = 0;                                 // 15
  virtual bool vbEstMonInterface(const void* p) = 0;                                               // 16
  virtual int64_t vpAppelleHote(void* a, void* b, void** ppReponse) = 0;                           // 17
  ZV_SLOT_ZERO(18)
  ZV_SLOT_ZERO(19)
  ZV_SLOT_ZERO(20)
  ZV_SLOT_VALEUR(21, 0x80000003)
  ZV_SLOT_VIDE(22)
  ZV_SLOT_ZERO(23)
  ZV_SLOT_ZERO(24)
  // Copies another object of the same language type into this one.
  virtual void vCopie(stCONTEXTECREATION* pstContexte, void* a, IObjetComposante* pclSource) = 0;  // 25
  virtual void* vpGetOuCreeObjetHote(void* a, void* b, void* c) = 0;                                // 26
  virtual void* vpGetOuCreeObjetHoteType(ITypeLangageVM* pType) = 0;                                // 27
  ZV_SLOT_ZERO(28)
  virtual void vLibereInterface() { vLibere(); }  // 29
  ZV_SLOT_VALEUR(30, 0x80000003)
  ZV_SLOT_VALEUR(31, 2)
  ZV_SLOT_VALEUR(32, 0x80000002)
  ZV_SLOT_VALEUR(33, 0x8000000A)
  ZV_SLOT_VALEUR(34, 0x8000000A)
  ZV_SLOT_ZERO(35)
  ZV_SLOT_VALEUR(36, 0x80000002)
  ZV_SLOT_ZERO(37)
  ZV_SLOT_VALEUR(38, 0x80000002)
  virtual IObjetBase* vpNotifieParent() = 0;            // 39
  virtual void* vpSetParent(IObjetBase** ppParent) = 0;  // 40

 protected:
  ~IObjetComposante() = default;
};

// The primary table of a language object; no fields.
class CClasseVideInterface {
 public:
  virtual ~CClasseVideInterface() = default;
};

class CObjetComposanteBase : public CClasseVideInterface, public IObjetBase, public IObjetComposante {
 public:
  CObjetComposanteBase() = default;
  CObjetComposanteBase(const CObjetComposanteBase&) = delete;
  CObjetComposanteBase& operator=(const CObjetComposanteBase&) = delete;
  // Releases the host twin, then the parent.
  ~CObjetComposanteBase() override;

  // Primary slots 3 to 20 (1 and 2 are the destructors), in this order.
  virtual int32_t vnGetVersionObjet() { return 5; }
  virtual void* vpGetExtension() { return nullptr; }
  IObjetComposante* vnAddRef() override = 0;
  bool vbEstMemeObjet(IObjetBase* pclAutre) override;
  bool vbEstMonInterface(const void* p) override;
  IObjetHoteVM* vpGetObjetHote() override { return m_pclHote; }
  // Stores the twin as it is: no reference is taken, the former one is kept.
  void vSetObjetHote(IObjetHoteVM* pclHote) override { m_pclHote = pclHote; }
  IObjetComposante* vpGetIObjetComposante() override { return this; }
  void vReserve10() override {}
  // Without a host twin: true with the object when the type is the object's
  // own or one it derives from; otherwise the twin answers.
  bool vpQueryInterface(void** ppReponse, ITypeLangageVM* pType, void* p1, void* p2) override;
  void* vpQueryInterfaceSimple(ITypeLangageVM* pType) override;
  virtual int32_t vnGetClasse() = 0;
  virtual int32_t vnGetClasseObjet() { return vnGetClasse(); }
  int64_t vpAppelleHote(void* a, void* b, void** ppReponse) override;
  void* vpGetOuCreeObjetHote(void* a, void* b, void* c) override;
  void* vpGetOuCreeObjetHoteType(ITypeLangageVM* pType) override;
  // The parent with one more reference, or null.
  IObjetBase* vpNotifieParent() override;
  // Takes over the parent at the address (which is cleared) and releases the
  // former one; answers the object when there was none.
  void* vpSetParent(IObjetBase** ppParent) override;

  IObjetBase* pclGetIObjetBase() { return this; }
  IObjetBase* pclGetParent() const { return m_pclParent; }

 private:
  // Creates the twin through the type registry when there is none yet.
  bool bAssureObjetHote(void* a, void* b, void* c);

  IObjetBase* m_pclParent = nullptr;
  IObjetHoteVM* m_pclHote = nullptr;
};

// Adds the reference count: a new object holds one reference, its creator's.
class CObjetComposante : public CObjetComposanteBase {
 public:
  IObjetComposante* vnAddRef() override;
  // Primary slots 21 and 22; also the two first slots of both interfaces.
  void vAjouteReference() override;
  void vLibere() override;

  int32_t nGetRef() const { return __atomic_load_n(&m_nRef, __ATOMIC_ACQUIRE); }

 private:
  int32_t m_nRef = 1;
};
