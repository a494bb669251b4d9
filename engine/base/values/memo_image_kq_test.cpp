#include "engine/base/values/memo_image_kq.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/array/simple_buffer.h"
#include "base/error/xerror.h"

namespace {

class Memo {
 public:
  Memo() : m_p(new CYJMemoImageKQ) { m_p->nAddRef(); }
  ~Memo() { m_p->vnRelease(); }
  Memo(const Memo&) = delete;
  Memo& operator=(const Memo&) = delete;
  CYJMemoImageKQ* operator->() const { return m_p; }

 private:
  CYJMemoImageKQ* m_p;
};

class Source : public ISourceMemo {
 public:
  explicit Source(const char* psz) : m_psz(psz) {}
  void vAjouteReference() override { ++nRef; }
  void vLibere() override { --nRef; }
  bool vbProduitContenu(CSimpleBuffer& clOctets, CXError&) override {
    ++nAppels;
    if (m_psz != nullptr) clOctets.SetDonnees(m_psz, std::strlen(m_psz));
    return m_psz != nullptr;
  }
  int nRef = 0;
  int nAppels = 0;

 private:
  const char* m_psz;
};

std::string sContenu(const CYJMemoImage& m) {
  return std::string(m.sGetContenu().pszGet(), static_cast<size_t>(m.sGetContenu().nLongueur()));
}

// The ways are tried in order: the file of text 1, the loader, the stream
// source, the object source; no image object is ever asked for.
TEST(MemoImageKQ, LoadsWithoutImageObjects) {
  struct Cas {
    bool bChargeur;
    const char* pszFlux;
    const char* pszObjet;
    bool bCharge;
    const char* pszAttendu;
  } const aCas[] = {
      {true, "flux", "objet", true, "loader"}, {false, "flux", "objet", true, "flux"},
      {false, nullptr, "objet", true, "objet"}, {false, nullptr, nullptr, false, ""},
  };
  for (const Cas& c : aCas) {
    SCOPED_TRACE(c.pszAttendu);
    Memo m;
    Source flux(c.pszFlux), objet(c.pszObjet);
    m->vSetTexte1(L"/nonexistent/memo.bin");
    if (c.bChargeur) {
      m->vSetSource([](CYJMemoImage& clMemo) {
        CXYString<char> s("loader");
        clMemo.vSetContenu(s);
      });
    }
    m->SetSourceFlux(&flux);
    m->SetSourceObjet(&objet);
    EXPECT_EQ(m->bChargeContenu(nullptr), c.bCharge);
    EXPECT_EQ(sContenu(*m.operator->()), c.pszAttendu);
    EXPECT_EQ(m->pGetImage(), nullptr);
    m->SetSourceFlux(nullptr);
    m->SetSourceObjet(nullptr);
    EXPECT_EQ(flux.nRef, 0);
    EXPECT_EQ(objet.nRef, 0);
  }

  // A loader that loads nothing leaves the sources their turn.
  Memo m;
  Source objet("objet");
  m->vSetSource([](CYJMemoImage&) {});
  m->SetSourceObjet(&objet);
  EXPECT_TRUE(m->bChargeContenu(nullptr));
  EXPECT_EQ(sContenu(*m.operator->()), "objet");
  EXPECT_EQ(objet.nRef, 0) << "a source that delivered is released";
  EXPECT_TRUE(m->bChargeContenu(nullptr));
  EXPECT_EQ(objet.nAppels, 1);
}

TEST(MemoImageKQ, SourceKinds) {
  struct Cas {
    int32_t nType;
    uint32_t dwAvant;
    uint32_t dwApres;
  } const aCas[] = {
      {0, 0x80, 0},           {2, 0x80 | 0x10, 0x10}, {1, 0, 0x80},      {3, 0x8000, 0x10},
      {4, 0, 0x40},           {5, 0x8000, 0x80},      {9, 0x8000, 0x8000},
  };
  // A memo whose flags the test sets directly.
  class MemoDrapeaux : public CYJMemoImageKQ {
   public:
    using CYJMemoImageKQ::ModifieFlags;
  };
  for (const Cas& c : aCas) {
    auto* p = new MemoDrapeaux;
    p->nAddRef();
    p->ModifieFlags(c.dwAvant, ~c.dwAvant);
    p->SetTypeSource(c.nType);
    EXPECT_EQ(p->dwGetFlags(), c.dwApres) << c.nType;
    p->vnRelease();
  }
}

}  // namespace
