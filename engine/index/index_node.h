// CNode: one fixed-size node of a B-tree in the index file
// (docs/index_file_format.md): a 29-byte header with its checksum, then a
// sorted array of entries. An entry is the tree entry (key, record number:
// nLongueurEntree bytes), then the entry value (4 or 8 bytes: the record
// number in a leaf, a child's position in an inner node), then an 8-byte
// weight when the file keeps weights.
//
// The node stores, searches, inserts, deletes and splits entries and reads
// and writes itself; what the kinds and values mean is the tree's. The
// ordering is the tree's comparison. Nodes live in the page cache; one
// thread at a time under the tree's owner.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/files/page_cache.h"

class CFileNdx;
class CBTree;
class CZVBufferKQ;

inline constexpr uint32_t kTailleEnteteNoeud = 29;
// Node kinds. The leaf bit changes the search (the last entry below the
// value instead of the first above it).
inline constexpr uint8_t kGenreRacine = 1;
inline constexpr uint8_t kGenreInterne = 2;
inline constexpr uint8_t kGenreFeuille = 4;
inline constexpr uint8_t kGenreRacineFeuille = 7;
// Search modes: the first entry after the value, the last entry before it.
inline constexpr uint32_t kChercheApres = 0x1;
inline constexpr uint32_t kChercheAvant = 0x2;

// Bytes of a node in the file for these sizes; nTailleEntete 0 means 29.
uint32_t nTailleNoeudCalculee(bool bGrandFichier, int32_t nCryptage, uint32_t nCapacite, uint32_t nLongueurEntree,
                              uint32_t nLargeurPoids, uint32_t nTailleEntete);

class CNode : public CZVBlock {
 public:
  CNode() = default;
  ~CNode() override = default;

  void Initialise(CFileNdx* pclFichier, uint32_t nCapacite, uint32_t nLongueurEntree, uint16_t nBitsMasque,
                  uint8_t nGenre, bool bPoids);

  void vLit(int64_t llPosition) override;
  void vEcrit() override;
  uint32_t vnGetTaille() override;
  bool vbARelire() override;

  // Binary search for nLongueur bytes of pValeur (a key prefix, a key, or a
  // whole entry). bPremiere: the first entry not below the value; else the
  // last entry not above it (-1 when none). The modes move to the first
  // entry strictly after / last strictly before. bTrouve: the entry at the
  // answer equals the value over its length.
  int32_t nCherche(const CBTree& clArbre, const uint8_t* pValeur, uint32_t nLongueur, bool bPremiere, uint32_t nMode,
                   bool& bTrouve) const;
  // Exact (entry, value) pair: its index, or -1.
  int32_t nCherchePaire(const CBTree& clArbre, const uint8_t* pEntree, int64_t llValeur) const;
  // Inserts in order; the pair already present is error 71502.
  int32_t nInsere(const CBTree& clArbre, const uint8_t* pEntree, int64_t llValeur);
  // Appends after the last entry, without an order check (bulk load).
  int32_t nAjouteEntree(const uint8_t* pEntree, int64_t llValeur);
  // Removes the pair; a missing pair is error 71604.
  void Supprime(const CBTree& clArbre, const uint8_t* pEntree, int64_t llValeur);
  // Replaces the separator of a child when the new one differs.
  void RemplaceSeparateur(const CBTree& clArbre, const uint8_t* pAncienne, const uint8_t* pNouvelle, int64_t llValeur);
  bool bEstDerniere(const CBTree& clArbre, const uint8_t* pEntree) const;
  // Moves the upper entries to the empty node clNouveau and links it after
  // this one (the former next node's back link is the caller's).
  void Coupe(CNode& clNouveau, bool bAjoutFin, int32_t nIndiceInsertion);

  const uint8_t* pEntree(int32_t i) const { return m_pEntrees + static_cast<size_t>(i) * m_nTailleEntree; }
  int64_t nValeur(int32_t i) const;
  int64_t nValeurDerniere() const { return nValeur(nGetNombre() - 1); }

  int32_t nGetNombre() const;
  uint8_t nGetGenre() const { return m_abEntete[8]; }
  int64_t llGetPrecedent() const;
  int64_t llGetSuivant() const;
  uint32_t nGetTampon() const;
  uint32_t nGetCapacite() const { return m_nCapacite; }
  uint32_t nGetLongueurEntree() const { return m_nLongueurEntree; }
  bool bEstVide() const { return nGetNombre() == 0; }
  bool bEstPleine() const { return static_cast<uint32_t>(nGetNombre()) >= m_nCapacite; }
  void SetGenre(uint8_t nGenre);
  void SetPrecedent(int64_t llPosition);
  void SetSuivant(int64_t llPosition);
  // Empty, on the free list: the previous link names the next free node.
  void Vide(int64_t llLienLibre);
  // The counter at which the node was last known valid.
  uint32_t m_nCompteurValide = 0;

  // Writes nNombre empty nodes of kind 2 chained through their previous
  // link from llPosition on, stopping before the file's largest size;
  // nNombre becomes the count written and llPosition -1 when none fit.
  static void EcritNoeudsLibres(CFileNdx& clFichier, int64_t& llPosition, int32_t& nNombre, uint32_t nTailleNoeud);
  // Appends nNombre free nodes at the end of the file: the first one's
  // position, -1 when none fits.
  static int64_t nAjouteNoeudsLibres(CFileNdx& clFichier, int32_t nNombre, uint32_t nTailleNoeud);

 private:
  void SetNombre(int32_t n);
  void EcritValeur(int32_t i, int64_t llValeur);
  [[noreturn]] void LeveErreur(uint32_t nPoint, uint32_t nErreur) const;
  uint32_t nTailleDisque() const;
  // The file's buffer, empty, its first 29 bytes clear.
  CZVBufferKQ& PrepareBuffer() const;

  CFileNdx* m_pclNdx = nullptr;
  // Header then room for capacity + 2 entries, in one block so that a node
  // is one read and one write.
  std::unique_ptr<uint8_t[]> m_pDonnees;
  uint8_t* m_abEntete = nullptr;
  uint8_t* m_pEntrees = nullptr;
  uint32_t m_nCapacite = 0;
  uint32_t m_nLongueurEntree = 0;
  uint32_t m_nLargeurValeur = 4;
  uint32_t m_nTailleEntree = 0;
};
