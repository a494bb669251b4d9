// Containers the engine adds to the base arrays. Both allocate through the
// engine's throwing functions: a failed allocation throws std::bad_alloc and
// leaves the container as it was before the call. Elements are raw bytes
// (no constructor, assignment or destructor of the element type runs), and
// neither container locks: one thread at a time, or under its owner's lock.
#pragma once

#include <cstddef>
#include <cstdint>

// Typed array record whose element size is passed to every operation.
// Invariant: nNombre <= nCapacite; pDonnees is null exactly when nCapacite is 0.
struct STTableauBrut {
  void* pDonnees;
  uint32_t nNombre;
  uint32_t nCapacite;

  // Zeroes the record (without freeing anything), then allocates n elements
  // when n is not 0: count = capacity = n.
  void Initialise(size_t nTaille, uint32_t n);
  // Sets the count to n: 0 frees everything; growing keeps the elements and,
  // with bRemplitZero, clears the added ones (the storage grows
  // geometrically, so a run of one-element growths costs few reallocations);
  // shrinking reallocates the storage down to n elements.
  void Redimensionne(size_t nTaille, uint32_t n, bool bRemplitZero);
  // Frees the storage and zeroes the record.
  void Libere();
  // Removes element nIndice (< nNombre); removing the last element left
  // frees the storage.
  void Supprime(size_t nTaille, uint32_t nIndice);
};

// First-in first-out queue of fixed-size elements. Elements live in blocks
// of several elements each (block sizes double up to a bound), so a queue
// does not allocate per element, and an element keeps its address until it
// leaves the queue. The queue owns its blocks: LibereFile or the destructor
// frees them.
struct STFileNoeuds {
  // A block: its header, then room for nCapacite elements, of which
  // [nDebut, nFin) are in the queue.
  struct STBloc {
    STBloc* pSuivant;
    uint32_t nDebut;
    uint32_t nFin;
    uint32_t nCapacite;
  };

  STBloc* pTete = nullptr;
  STBloc* pQueue = nullptr;
  uint64_t nTailleElement;
  uint32_t nNombre = 0;

  explicit STFileNoeuds(size_t nTaille) : nTailleElement(nTaille) {}
  ~STFileNoeuds() { LibereFile(); }
  STFileNoeuds(const STFileNoeuds&) = delete;
  STFileNoeuds& operator=(const STFileNoeuds&) = delete;

  // Copies the element at the tail; answers the element at the head.
  void* pEnfile(const void* pElement);
  // Copies the head element into pDestination and removes it; false (and
  // pDestination untouched) when the queue is empty.
  bool bDefile(void* pDestination);
  // Frees every block; the queue is empty afterwards.
  void LibereFile();
};
