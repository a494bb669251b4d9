// The intrusive ring node from which the parser's pending objects derive, so
// that a parser owns everything it built through a ring head and frees it
// in one walk when a parse fails; an object is handed on by unlinking it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/value/any.h"

class CZList {
 public:
  CZList() = default;
  CZList(const CZList&) = delete;
  CZList& operator=(const CZList&) = delete;
  // Unlinks the node from whatever ring holds it.
  virtual ~CZList() { Detache(); }

  void Detache() {
    m_pPrecedent->m_pSuivant = m_pSuivant;
    m_pSuivant->m_pPrecedent = m_pPrecedent;
    m_pSuivant = m_pPrecedent = this;
  }
  // Links the node after this one (the ring head).
  void Insere(CZList* pcl) {
    pcl->Detache();
    pcl->m_pSuivant = m_pSuivant;
    pcl->m_pPrecedent = this;
    m_pSuivant->m_pPrecedent = pcl;
    m_pSuivant = pcl;
  }
  bool bSeul() const { return m_pSuivant == this; }
  CZList* pclSuivant() const { return m_pSuivant; }
  // Destroys every node of the ring but this head.
  void DetruitAnneau() {
    while (!bSeul()) delete m_pSuivant;
  }

 private:
  CZList* m_pSuivant = this;
  CZList* m_pPrecedent = this;
};

// A token's kept wide text.
class CZString final : public CZList {
 public:
  explicit CZString(std::wstring s) : m_s(std::move(s)) {}
  const wchar_t* pszGet() const { return m_s.c_str(); }
  std::wstring& Texte() { return m_s; }

 private:
  std::wstring m_s;
};

// A token's decoded bytes.
class CZBinaryString final : public CZList {
 public:
  explicit CZBinaryString(std::vector<uint8_t> ab) : m_ab(std::move(ab)) {}
  const std::vector<uint8_t>& Octets() const { return m_ab; }

 private:
  std::vector<uint8_t> m_ab;
};

// A typed literal value before it becomes a node.
class CLitteral final : public CZList {
 public:
  explicit CLitteral(const CAny& cl) : m_clValeur(cl) {}
  CAny& Valeur() { return m_clValeur; }

 private:
  CAny m_clValeur;
};
