#include "base/value/any_references.h"

#include <gtest/gtest.h>

#include <cstring>

#include "base/component/vm_interfaces.h"
#include "base/component/vm_value_interfaces.h"
#include "base/object/zv_unknown.h"
#include "base/value/any.h"
#include "base/value/value_test_vm.h"

namespace {

class AnyReferences : public ValeursVM {};

class CCompte final : public CZVUnknown {
 public:
  explicit CCompte(bool* pbDetruit) : m_pbDetruit(pbDetruit) {}
  ~CCompte() override { *m_pbDetruit = true; }

 private:
  bool* m_pbDetruit;
};

class CInterface final : public IZVInterface {
 public:
  int32_t vnAddRef() override { return ++m_nRef; }
  int32_t vnRelease() override { return --m_nRef; }
  int32_t m_nRef = 1;
};

class CTableau final : public ITableauValeurs {
 public:
  int32_t QueryInterface(const void*, void**) override { return -1; }
  uint32_t AddRef() override { return static_cast<uint32_t>(++m_nRef); }
  uint32_t Release() override { return static_cast<uint32_t>(--m_nRef); }
  int32_t m_nRef = 1;
};

TEST_F(AnyReferences, CountedObjectsAreHeldByOneReference) {
  for (uint16_t nType : {30, 50, 65, 167}) {
    bool bDetruit = false;
    auto* p = new CCompte(&bDetruit);
    p->nAddRef();
    {
      CAny cl;
      cl.ChangeType(nType);
      cl.Noyau().vSetDonnee(p);
      EXPECT_EQ(p->nGetRef(), 2);
      cl.Noyau().vSetDonnee(p);
      EXPECT_EQ(p->nGetRef(), 2);
      cl.SetNull(true);
      CAny clCopie(cl);
      EXPECT_EQ(p->nGetRef(), 3);
      // Only the value in error, among these, drops the null flag.
      EXPECT_EQ(clCopie.bNull(), nType != 167) << nType;
      void* pLu = nullptr;
      clCopie.Noyau().vnGetValeur(&pLu);
      EXPECT_EQ(pLu, p);
      EXPECT_EQ(p->nGetRef(), 3);
    }
    EXPECT_EQ(p->nGetRef(), 1);
    EXPECT_FALSE(bDetruit);
    p->vnRelease();
    EXPECT_TRUE(bDetruit);
  }
}

TEST_F(AnyReferences, LanguageObjectsKeepTheirCodeAndNoNullFlag) {
  CInterface clObjet;
  CAny cl;
  cl.ChangeType(141);
  cl.Noyau().vSetDonnee(&clObjet);
  EXPECT_EQ(clObjet.m_nRef, 2);
  cl.SetNull(true);
  CAny clCopie;
  clCopie.ChangeType(8);
  clCopie = cl;
  EXPECT_EQ(clCopie.nGetType(), 141);
  EXPECT_EQ(clObjet.m_nRef, 3);
  clCopie.ChangeType(12);
  cl.ChangeType(0);
  EXPECT_EQ(clObjet.m_nRef, 1);

  CTableau clTableau;
  {
    CAny clT;
    clT.ChangeType(83);
    clT.Noyau().vSetDonnee(&clTableau);
    CAny clT2(clT);
    EXPECT_EQ(clTableau.m_nRef, 3);
  }
  EXPECT_EQ(clTableau.m_nRef, 1);
}

TEST_F(AnyReferences, EachDecimalValueOwnsItsDecimal) {
  CAny cl;
  cl.ChangeType(13);
  unsigned char abForme[kTailleFormeDecimal] = {};
  abForme[0] = 0x39;
  abForme[15] = 0x80;  // negative in the stand-in's form
  cl.Noyau().vSetDonneeTaille(abForme, sizeof abForme);
  EXPECT_FALSE(cl.Noyau().vbPositif());
  CAny clCopie;
  clCopie.ChangeType(9);
  clCopie = cl;
  IDecimalVM* p1 = nullptr;
  IDecimalVM* p2 = nullptr;
  cl.Noyau().vnGetValeur(&p1);
  clCopie.Noyau().vnGetValeur(&p2);
  EXPECT_NE(p1, p2);
  unsigned char abLu[kTailleFormeDecimal] = {};
  EXPECT_EQ(clCopie.Noyau().vnCopieDonnee(abLu), 0);
  EXPECT_EQ(std::memcmp(abLu, abForme, sizeof abForme), 0);
  const void* p = &p1;
  EXPECT_EQ(cl.Noyau().vnGetAdresseDonnee(p), kCodeNonDisponible);
  size_t n = 0;
  cl.Noyau().vnGetTailleDonnee(n);
  EXPECT_EQ(n, kTailleFormeDecimal);
}

TEST_F(AnyReferences, EachType160ValueOwnsItsObject) {
  CAny cl;
  cl.ChangeType(160);
  IObjetMDPS* p1 = nullptr;
  ASSERT_EQ(cl.Noyau().vnGetValeur(&p1), 0);
  ASSERT_NE(p1, nullptr);
  // The content goes through the object's buffer form.
  CAny clContenu;
  clContenu.ChangeType(28);
  clContenu.Noyau().vSetDonneeTaille("contenu", 7);
  const void* pBuffer = nullptr;
  clContenu.Noyau().vnGetAdresseDonnee(pBuffer);
  EXPECT_EQ(p1->nChargeDepuisBuffer(pBuffer, 0), 0);

  CAny clCopie(cl);
  IObjetMDPS* p2 = nullptr;
  clCopie.Noyau().vnGetValeur(&p2);
  EXPECT_NE(p1, p2);
  void* pSauve = nullptr;
  ASSERT_EQ(p2->nSauveDansBuffer(&pSauve), 0);
  CAny clLu;
  clLu.ChangeType(28);
  clLu.Noyau().vSetDonnee(&pSauve);
  size_t n = 0;
  clLu.Noyau().vnGetTailleDonnee(n);
  EXPECT_EQ(n, 7u);
  // vSetDonnee shared the buffer; the saved reference is the caller's.
  unsigned char abBrute[kTailleZoneValeur] = {};
  std::memcpy(abBrute, &pSauve, sizeof pSauve);
  CAny clLibere;
  clLibere.AdopteValeurBrute(28, abBrute);
  p1->vnRelease();
  p2->vnRelease();
  EXPECT_EQ(cl.Noyau().vnGetTailleDonnee(n), kCodeNonDisponible);
  EXPECT_EQ(cl.Noyau().vnCopieDonnee(&n), kCodeNonDisponible);
}

}  // namespace
