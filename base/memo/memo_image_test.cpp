#include "base/memo/memo_image.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "base/array/simple_buffer.h"
#include "base/error/xerror.h"

namespace {

// A memo image held for one test.
class Memo {
 public:
  Memo() : m_p(new CYJMemoImage) { m_p->nAddRef(); }
  ~Memo() { m_p->vnRelease(); }
  CYJMemoImage* operator->() const { return m_p; }
  CYJMemoImage& operator*() const { return *m_p; }

 private:
  CYJMemoImage* m_p;
};

std::string sContenu(const CYJMemoImage& m) {
  return std::string(m.sGetContenu().pszGet(), static_cast<size_t>(m.sGetContenu().nLongueur()));
}

class Source : public IImageMemo {
 public:
  explicit Source(const char* psz, bool bReussit = true) : m_psz(psz), m_bReussit(bReussit) {}
  void vAjouteReference() override { ++nRef; }
  void vLibere() override { --nRef; }
  bool vbProduitContenu(CSimpleBuffer& clOctets, CXError&) override {
    ++nAppels;
    if (m_bReussit) clOctets.SetDonnees(m_psz, std::strlen(m_psz));
    return m_bReussit;
  }
  bool vbCharge(IResolveurMemo*, CYJMemoImage&, CXError&) override {
    ++nChargements;
    return m_bReussit;
  }
  int32_t vnFormat() override { return 7; }
  bool vbSauve(CSimpleBuffer& clOctets, const stPARAMSAUVEIMAGE& st, int32_t nFormat, CXError&) override {
    nFormatSauve = nFormat;
    stSauve = st;
    clOctets.SetDonnees(m_psz, std::strlen(m_psz));
    return m_bReussit;
  }

  int nRef = 0;
  int nAppels = 0;
  int nChargements = 0;
  int32_t nFormatSauve = 0;
  stPARAMSAUVEIMAGE stSauve{};

 private:
  const char* m_psz;
  bool m_bReussit;
};

Source* g_pImageCreee = nullptr;

IImageMemo* pCreeImageTest(ISourceMemo*, int32_t, uint32_t) {
  if (g_pImageCreee != nullptr) g_pImageCreee->vAjouteReference();
  return g_pImageCreee;
}

class Resolveur : public IResolveurMemo {
 public:
  bool vbLitChemin(const wchar_t* pszChemin, CSimpleBuffer& clOctets, CXError&) override {
    sChemin = pszChemin;
    clOctets.SetDonnees("resolu", 6);
    return true;
  }
  std::wstring sChemin;
};

}  // namespace

TEST(MemoImage, TextesEtProprietes) {
  Memo m;
  EXPECT_EQ(m->nGetPropriete4(), -1);
  EXPECT_EQ(m->dwGetFlags(), 0u);
  wchar_t sz[] = L"description";
  m->vSetTexte2(sz);
  sz[0] = L'X';
  EXPECT_STREQ(m->pszGetTexte2(), L"description");
  m->vSetTexte2(nullptr);
  EXPECT_EQ(m->pszGetTexte2(), nullptr);
  m->vSetPropriete5(-9);
  EXPECT_EQ(m->nGetPropriete5(), -9);
}

TEST(MemoImage, ChargeDepuisLeFichierDuTexte1) {
  char szChemin[] = "/tmp/memo_image_testXXXXXX";
  const int fd = mkstemp(szChemin);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(write(fd, "ab\0cd", 5), 5);
  close(fd);
  std::wstring sChemin(szChemin, szChemin + std::strlen(szChemin));

  Memo m;
  m->vSetTexte1(sChemin.c_str());
  ASSERT_TRUE(m->bChargeContenu(nullptr));
  EXPECT_EQ(sContenu(*m), std::string("ab\0cd", 5));
  EXPECT_EQ(m->pszGetTexte1(), nullptr);
  EXPECT_EQ(m->dwGetFlags() & kMemoContenuCharge, kMemoContenuCharge);
  unlink(szChemin);
  EXPECT_TRUE(m->bChargeContenu(nullptr));  // already loaded: the file is not read again

  Memo mAbsent;
  mAbsent->vSetTexte1(L"/tmp/ce fichier n'existe pas");
  EXPECT_FALSE(mAbsent->bChargeContenu(nullptr));
  EXPECT_STREQ(mAbsent->pszGetTexte1(), L"/tmp/ce fichier n'existe pas");

  Memo mResolu;
  Resolveur resolveur;
  mResolu->vSetTexte1(L"bib:image.png");
  ASSERT_TRUE(mResolu->bChargeContenu(&resolveur));
  EXPECT_EQ(resolveur.sChemin, L"bib:image.png");
  EXPECT_EQ(sContenu(*mResolu), "resolu");
}

TEST(MemoImage, UnChargeurQuiNeChargeRienNEstPasUnSucces) {
  Memo m;
  m->vSetSource([](CYJMemoImage&) {});
  EXPECT_FALSE(m->bChargeContenu(nullptr));
  EXPECT_EQ(m->dwGetFlags() & kMemoContenuCharge, 0u);

  m->vSetSource([](CYJMemoImage& clMemo) { clMemo.vSetContenu(CXYString<char>("charge")); });
  EXPECT_TRUE(m->bChargeContenu(nullptr));
  EXPECT_EQ(sContenu(*m), "charge");

  // After a loader that loaded nothing, the source objects still serve.
  Memo mAvecSource;
  Source source("flux");
  mAvecSource->vSetSource([](CYJMemoImage&) {});
  mAvecSource->SetSourceFlux(&source);
  EXPECT_TRUE(mAvecSource->bChargeContenu(nullptr));
  EXPECT_EQ(sContenu(*mAvecSource), "flux");
}

TEST(MemoImage, ObjetsSources) {
  Source flux("flux", false);
  Source objet("objet");
  {
    Memo m;
    m->SetSourceFlux(&flux);
    m->SetSourceObjet(&objet);
    EXPECT_EQ(m->dwGetFlags(), kMemoSourceFlux | kMemoSourceObjet);
    EXPECT_EQ(flux.nRef, 1);
    ASSERT_TRUE(m->bChargeContenu(nullptr));
    EXPECT_EQ(flux.nAppels, 1);
    EXPECT_EQ(sContenu(*m), "objet");
    EXPECT_EQ(objet.nRef, 0);
    EXPECT_EQ(m->pGetSourceObjet(), nullptr);
    EXPECT_EQ(m->dwGetFlags(), kMemoSourceFlux | kMemoContenuCharge);
    m->SetSourceFlux(nullptr);
    EXPECT_EQ(m->dwGetFlags(), kMemoContenuCharge);
    m->SetSourceFlux(&flux);
  }
  EXPECT_EQ(flux.nRef, 0);
}

TEST(MemoImage, ObjetImage) {
  Memo mSansDessin;
  EXPECT_FALSE(mSansDessin->bChargeContenu(nullptr));  // no drawing component: no image object

  Source image("png");
  g_pImageCreee = &image;
  DefinitCreationImage(pCreeImageTest);
  {
    Memo m;
    ASSERT_TRUE(m->bChargeContenu(nullptr));
    EXPECT_EQ(image.nChargements, 1);
    EXPECT_EQ(image.nFormatSauve, 7);
    EXPECT_EQ(image.stSauve.nTaille, 72u);
    EXPECT_EQ(image.stSauve.nIndex, -1);
    EXPECT_EQ(image.stSauve.dwCouleurCle, 0xFF00FFu);
    EXPECT_EQ(image.stSauve.nFormat, 2);
    EXPECT_EQ(image.stSauve.nQualite, 255);
    EXPECT_EQ(sContenu(*m), "png");
    EXPECT_EQ(m->pGetImage(), nullptr);
    EXPECT_EQ(image.nRef, 0);
  }
  Source illisible("x", false);
  g_pImageCreee = &illisible;
  {
    Memo m;
    EXPECT_FALSE(m->bChargeContenu(nullptr));
    EXPECT_EQ(illisible.nRef, 1);  // kept by the memo image
  }
  EXPECT_EQ(illisible.nRef, 0);
  DefinitCreationImage(nullptr);
  g_pImageCreee = nullptr;
}

TEST(MemoImage, CopiePartageLeContenu) {
  Source image("i");
  Memo a;
  a->vSetTexte3(L"trois");
  a->vSetPropriete4(12);
  a->vSetContenu(CXYString<char>("octets"));
  a->SetImage(&image);
  const int32_t nRefAvant = a->sGetContenu().nGetRef();
  Memo b;
  b->Copie(*a);
  EXPECT_EQ(a->sGetContenu().nGetRef(), nRefAvant + 1);
  EXPECT_EQ(b->sGetContenu().pGetTexte(), a->sGetContenu().pGetTexte());
  EXPECT_STREQ(b->pszGetTexte3(), L"trois");
  EXPECT_NE(b->pszGetTexte3(), a->pszGetTexte3());
  EXPECT_EQ(b->nGetPropriete4(), 12);
  EXPECT_EQ(b->dwGetFlags(), a->dwGetFlags());
  EXPECT_EQ(image.nRef, 2);
  b->Copie(*b);
  EXPECT_EQ(image.nRef, 2);
}
