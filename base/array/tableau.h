// Growable untyped array of fixed-size records and the typed templates laid
// over it. Elements are copied as raw bytes: no constructor, assignment or
// destructor of the element type runs inside the array. Positions are not
// checked: callers keep them in range. One thread at a time.
#pragma once

#include <cstddef>
#include <cstdint>

class CTableauDeBuffer {
 public:
  // nOption: the most free places SupprimeEtAjuste leaves before it shrinks
  // the storage to the count.
  CTableauDeBuffer(int32_t nTailleElement, int32_t nPas, int32_t nOption = 0);
  CTableauDeBuffer(const CTableauDeBuffer&) = delete;
  CTableauDeBuffer& operator=(const CTableauDeBuffer&) = delete;

  // Grows by one step; answers the new storage, or null when it could not
  // grow (a failed reallocation empties the array).
  virtual void* vAgrandit();
  virtual ~CTableauDeBuffer();
  // Fills an array without storage with n copies of one element.
  virtual void* vpInitRepete(const void* pElement, int32_t n);
  // Shrinks the storage to the count; answers the new capacity.
  virtual int32_t vbAjusteCapacite();

  void SetPas(int32_t n) { m_nPas = n >= 2 ? n : 1; }
  void Prevoit(int32_t n);
  // Room for n elements in all: grows by exactly the shortfall.
  void Reserve(int32_t n) {
    if (m_nCapacite < n) pAgranditDe(n - m_nCapacite);
  }
  void* pAjoute(const void* pElement);
  void* pInsere(const void* pElement, int32_t i);
  void* pEcritElement(const void* pElement, int32_t i);
  void* pModifieElement(int32_t i, const void* pElement, const void* pRemplissage);
  void Echange(int32_t a, int32_t b);
  void Deplace(int32_t a, int32_t b);
  int32_t nSupprime(int32_t i, int32_t n);
  // Removes one element, then shrinks the storage to the count when more
  // places are free than the construction's option word allows.
  void SupprimeEtAjuste(int32_t i);
  void RetireFin(int32_t n) { m_nNombre -= n; }
  void Vide();
  void* pTransfere(CTableauDeBuffer& clAutre);
  void TransfereDepuis(CTableauDeBuffer& clAutre) { pTransfere(clAutre); }
  void CopieDepuis(const CTableauDeBuffer& clAutre);

  int32_t nGetNombre() const { return m_nNombre; }
  int32_t nGetCapacite() const { return m_nCapacite; }
  int32_t nGetPas() const { return m_nPas; }
  int32_t nGetTailleElement() const { return m_nTailleElement; }
  void* pGetDonnees() const { return m_pDonnees; }
  void* pGetElement(int32_t i) const { return static_cast<char*>(m_pDonnees) + static_cast<int64_t>(i) * m_nTailleElement; }

 protected:
  // Every allocation of the storage: like realloc (a null block is
  // allocated). Null on failure; a variant may throw instead, and the array
  // then keeps its storage.
  virtual void* vpRealloueStockage(void* pBloc, size_t nOctets);

  // Grows once by exactly n places, the step restored afterwards.
  void* pAgranditDe(int32_t n);

  int32_t m_nTailleElement;
  int32_t m_nNombre = 0;
  int32_t m_nCapacite = 0;
  int32_t m_nPas;
  void* m_pDonnees = nullptr;
  int32_t m_nOption = 0;
};

enum ETableauDestructionGeree : int32_t {};

// Base: CTableauDeBuffer, or a variant of it that allocates differently.
template <class T, ETableauDestructionGeree eDestruction = static_cast<ETableauDestructionGeree>(0),
          class Base = CTableauDeBuffer>
class CTTableau : public Base {
 public:
  explicit CTTableau(int32_t nPas = 20) : Base(static_cast<int32_t>(sizeof(T)), nPas) {}

  virtual T* vpInitRepeteElement(const T& element, int32_t n) {
    return static_cast<T*>(this->vpInitRepete(&element, n));
  }

  T* pAjoute(const T& element) { return static_cast<T*>(CTableauDeBuffer::pAjoute(&element)); }
  T* pInsere(const T& element, int32_t i) { return static_cast<T*>(CTableauDeBuffer::pInsere(&element, i)); }
  T& operator[](int32_t i) { return static_cast<T*>(this->m_pDonnees)[i]; }
  const T& operator[](int32_t i) const { return static_cast<const T*>(this->m_pDonnees)[i]; }
  T* pGetTableau() const { return static_cast<T*>(this->m_pDonnees); }
};

// Array of pointers; destroying it leaves the pointed-to objects alone.
template <class T>
class CTTableauPtr : public CTTableau<T*> {
 public:
  using CTTableau<T*>::CTTableau;
};

template <class T>
struct CTReleaser_Release {
  static void Libere(T* p) { p->Release(); }
};
template <class T>
struct CTReleaser_vRelease {
  static void Libere(T* p) { p->vRelease(); }
};

// Array of pointers that releases every element (in index order) when it is
// destroyed.
template <class T, class R>
class CTTableauPtr_ReleaseMeth : public CTTableauPtr<T> {
 public:
  using CTTableauPtr<T>::CTTableauPtr;
  ~CTTableauPtr_ReleaseMeth() override {
    for (int32_t i = 0; i < this->m_nNombre; ++i) {
      if ((*this)[i] != nullptr) R::Libere((*this)[i]);
    }
    this->m_nNombre = 0;
  }
};
template <class T, class R = CTReleaser_Release<T>>
class CTTableauPtr_Release : public CTTableauPtr_ReleaseMeth<T, R> {
 public:
  using CTTableauPtr_ReleaseMeth<T, R>::CTTableauPtr_ReleaseMeth;
};
template <class T>
class CTTableauPtr_vRelease : public CTTableauPtr_ReleaseMeth<T, CTReleaser_vRelease<T>> {
 public:
  using CTTableauPtr_ReleaseMeth<T, CTReleaser_vRelease<T>>::CTTableauPtr_ReleaseMeth;
};
