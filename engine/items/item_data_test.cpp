#include "engine/items/item_data.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/buffer/zv_buffer.h"
#include "base/error/xerror.h"
#include "base/value/value_test_vm.h"
#include "engine/access/test_data_access.h"
#include "engine/base/errors/engine_error.h"
#include "engine/items/item_test_support.h"
#include "engine/records/memo_value.h"

namespace {

// The text of a value (empty for none), for readable comparisons.
std::wstring sTexte(const CAny& cl) {
  CAny clCopie = cl;
  clCopie.Noyau().SetType(static_cast<uint16_t>(clCopie.nGetType() & ~kDrapeauxNull));
  const wchar_t* psz = nullptr;
  if (clCopie.nGetChaineWConvertie(&psz, nullptr) > 99 || psz == nullptr) return L"";
  return psz;
}

CAny Texte(const wchar_t* psz) {
  CAny cl;
  cl.ChangeType(16);
  cl.Noyau().vSetChaineW(psz);
  return cl;
}

// A date-time value of its 8 bytes.
CAny DateHeure() {
  CAny cl;
  cl.ChangeType(26);
  const uint8_t ab[8] = {0x14, 0x0C, 0xE8, 0x07, 0x40, 0x42, 0x0F, 0x00};
  std::memcpy(cl.Noyau().pGetZone(), ab, sizeof ab);
  return cl;
}

CAny Octets(const std::string& s) {
  CAny cl;
  cl.ChangeType(28);
  cl.Noyau().vSetDonneeTaille(s.data(), s.size());
  return cl;
}

// One access over one item.
struct stAcces {
  explicit stAcces(CItem* pclItem) {
    pclDesc = pDescriptionEssai({pclItem});
    pclAcces = new CAccesTableEssai(L"CLIENT", pclDesc);
  }
  ~stAcces() {
    pclAcces->nRelease();
    pclDesc->nRelease();
  }
  CItemData& Item(uint32_t n = 0) const { return *pclAcces->pGetItemDataParIndice(n); }
  CTableDesc* pclDesc;
  CAccesTableEssai* pclAcces;
};

// Errors reach the caller in the language's numbering: an engine number is
// compared in that form, and its message tells numbers of one group apart.
uint32_t nErreur(const CXError& e) { return e.dwGetNumero(); }
uint32_t nPublic(uint32_t nMoteur) {
  _CXErrorModule7 x;
  x.SetNumero(nMoteur);
  return nNumeroLangageKQ(x);
}
std::wstring sMessage(const CXError& e) { return e.pszGetMessage(); }

class ValeursRubrique : public ValeursVM {};

// A value written through the checked writer reads back as the expected
// text, and stores the expected bytes where the layout is fixed.
TEST_F(ValeursRubrique, EveryItemTypeRoundTrips) {
  struct stCas {
    const wchar_t* pszNom;
    int32_t nType;
    uint32_t nTaille;
    CAny (*pfnValeur)();
    const wchar_t* pszLu;
    std::string sStocke;  // empty: not checked
  };
  const stCas cas[] = {
      {L"Texte", 2, 11, [] { return Texte(L"Dupont"); }, L"Dupont", std::string("Dupont\0\0\0\0\0", 11)},
      {L"Texte coupé", 2, 4, [] { return Texte(L"Dupont"); }, L"Dup", std::string("Dup\0", 4)},
      {L"Entier 1", 4, 1, [] { return Texte(L"-5"); }, L"-5", "\xFB"},
      {L"Entier 2", 3, 2, [] { return Texte(L"300"); }, L"300", std::string("\x2C\x01", 2)},
      {L"Entier 4", 5, 4, [] { return Texte(L"-2"); }, L"-2", "\xFE\xFF\xFF\xFF"},
      {L"Entier 8", 24, 8, [] { return Texte(L"1234567890123"); }, L"1234567890123", ""},
      {L"Naturel 1", 36, 1, [] { return Texte(L"200"); }, L"200", "\xC8"},
      {L"Naturel 2", 8, 2, [] { return Texte(L"65535"); }, L"65535", "\xFF\xFF"},
      {L"Naturel 4", 26, 4, [] { return Texte(L"4000000000"); }, L"4000000000", ""},
      {L"Naturel 8", 27, 8, [] { return Texte(L"18000000000000000000"); }, L"18000000000000000000", ""},
      {L"Réel 4", 6, 4, [] { return Texte(L"1.5"); }, L"1.5", std::string("\0\0\xC0\x3F", 4)},
      {L"Réel 8", 7, 8, [] { return Texte(L"-0.25"); }, L"-0.25", ""},
      {L"Monétaire", 17, 10, [] { return Texte(L"12.5"); }, L"12.5", ""},
      {L"Booléen", 37, 1, [] { return Texte(L"1"); }, L"1", "\x01"},
      {L"Durée", 35, 8, [] { return Texte(L"1500"); }, L"1500", std::string("\xDC\x05\0\0\0\0\0\0", 8)},
      {L"Date-heure", 34, 8, DateHeure, L"", "\x14\x0C\xE8\x07\x40\x42\x0F"},
      {L"Binaire", 28, 10, [] { return Octets(std::string("a\0b", 3)); }, L"", std::string("\x03\0a\0b\0\0\0\0\0", 10)},
      {L"Unicode", 39, 12, [] { return Texte(L"\u00E9t\u00E9"); }, L"\u00E9t\u00E9",
       std::string("\xE9\0t\0\xE9\0\0\0\0\0\0\0", 12)},
      {L"Unicode hors plan", 39, 12, [] { return Texte(L"a\U0001F600"); }, L"a\U0001F600", ""},
      {L"Décimal", 41, 0, [] { return Texte(L"-12.345"); }, L"-12.345", ""},
      {L"Mémo texte", 15, 8, [] { return Texte(L"un long texte"); }, L"un long texte", ""},
      {L"Mémo UTF-8", 48, 8, [] { return Texte(L"\u00E9\u20AC"); }, L"\u00E9\u20AC", ""},
      {L"Mémo Unicode", 40, 8, [] { return Texte(L"\u4E2D\u6587"); }, L"\u4E2D\u6587", ""},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(testing::Message() << std::string(c.pszNom, c.pszNom + wcslen(c.pszNom)).c_str());
    CItem* p = pNouvelleRubrique(c.pszNom, c.nType, c.nTaille);
    if (c.nType == 41) p->nTaille = 18;  // no digits: the exchange form
    stAcces a(p);
    _CXErrorModule7 e;
    ASSERT_TRUE(a.Item().vbEcritValeur(c.pfnValeur(), -1, &e)) << nErreur(e);
    CAny clLu;
    ASSERT_TRUE(a.Item().vbLitValeur(clLu, -1, &e)) << nErreur(e);
    EXPECT_EQ(clLu.nGetCode() == 28 || clLu.nGetCode() == 26 ? L"" : sTexte(clLu), c.pszLu);
    if (!c.sStocke.empty()) {
      const auto* pOctets = reinterpret_cast<const char*>(a.pclAcces->Enregistrement().pGetAdresseElement(*p, 0));
      EXPECT_EQ(std::string(pOctets, c.sStocke.size()), c.sStocke);
    }
  }
}

TEST_F(ValeursRubrique, BinaryAndUtf8MemoKeepTheirBytes) {
  {
    stAcces a(pNouvelleRubrique(L"Photo", 18, 8));
    _CXErrorModule7 e;
    ASSERT_TRUE(a.Item().vbEcritValeur(Octets(std::string("\0\x01\xFF", 3)), -1, &e));
    CAny clLu;
    ASSERT_TRUE(a.Item().vbLitValeur(clLu, -1, &e));
    const void* p = nullptr;
    size_t n = 0;
    clLu.Noyau().vnGetAdresseDonnee(p);
    clLu.Noyau().vnGetTailleDonneeSansZero(n);
    EXPECT_EQ(std::string(static_cast<const char*>(p), n), std::string("\0\x01\xFF", 3));
  }
  stAcces a(pNouvelleRubrique(L"Note", 48, 8));
  _CXErrorModule7 e;
  ASSERT_TRUE(a.Item().vbEcritValeur(Texte(L"\u00E9\u20AC"), -1, &e));
  const CMemo* pclMemo = a.pclAcces->Enregistrement().pGetValeurRubrique(nullptr, nullptr, 0, false);
  ASSERT_NE(pclMemo, nullptr);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(pclMemo->vpGetContenu()), pclMemo->vnGetTaille()),
            "\xC3\xA9\xE2\x82\xAC");
}

// Decimals are stored at the item's scale: other digits are rounded to it,
// and a value with more integer digits than the item holds is refused.
TEST_F(ValeursRubrique, DecimalsAreRescaledToTheItem) {
  struct stCas {
    const wchar_t* pszValeur;
    const wchar_t* pszLu;
    uint32_t nErreur;
  };
  const stCas cas[] = {
      {L"12.345", L"12.35", 0}, {L"-12.344", L"-12.34", 0}, {L"7", L"7", 0},
      {L"999.99", L"999.99", 0}, {L"1000", L"", 71002},
  };
  for (const auto& c : cas) {
    CItem* p = pNouvelleRubrique(L"Prix", 41, 0);
    p->nParametre1 = 3;
    p->nParametre2 = 2;
    p->nTaille = 3;  // five digits and a sign
    stAcces a(p);
    CAny clDecimal = Texte(c.pszValeur);
    ASSERT_EQ(clDecimal.nConvertit(13, nullptr, 0), 0);
    _CXErrorModule7 e;
    const bool bEcrit = a.Item().vbEcritValeur(clDecimal, -1, &e);
    EXPECT_EQ(bEcrit, c.nErreur == 0) << c.pszValeur;
    if (!bEcrit) {
      EXPECT_EQ(nErreur(e), nPublic(c.nErreur));
      continue;
    }
    CAny clLu;
    ASSERT_TRUE(a.Item().vbLitValeur(clLu, -1, &e));
    EXPECT_EQ(sTexte(clLu), c.pszLu);
  }
}

// A null item reads as a plain empty value, or marked 0x400 when asked;
// a null written where the context does not use null writes an empty value.
TEST_F(ValeursRubrique, NullReadsAndWrites) {
  stAcces a(pNouvelleRubrique(L"Ville", 2, 11, 1));
  CItemData& clItem = a.Item();
  _CXErrorModule7 e;
  CAny clNull = Texte(L"x");
  clNull.SetNull(true);
  a.pclAcces->SetContexteAvecNull(true);
  ASSERT_TRUE(clItem.vbEcritValeur(clNull, -1, &e)) << nErreur(e);
  EXPECT_FALSE(clItem.bNonNull());
  CAny clLu;
  ASSERT_TRUE(clItem.vbLitValeur(clLu, -1, &e));
  EXPECT_EQ(clLu.nGetType() & kDrapeauxNull, 0);
  EXPECT_EQ(sTexte(clLu), L"");
  ASSERT_TRUE(clItem.vbLitValeurNull(clLu, -1, &e));
  EXPECT_EQ(clLu.nGetType() & kDrapeauxNull, kTypeNullParDefaut);
  CAny clPropriete;
  ASSERT_TRUE(clItem.vbGetPropriete(-1, 92, clPropriete, &e));
  EXPECT_EQ(clPropriete.Noyau().tLit<int32_t>(), 1);

  ASSERT_TRUE(clItem.vbEcritValeur(Texte(L"Lyon"), -1, &e));
  EXPECT_TRUE(clItem.bNonNull());
  a.pclAcces->SetContexteAvecNull(false);
  ASSERT_TRUE(clItem.vbEcritValeur(clNull, -1, &e));
  EXPECT_TRUE(clItem.bNonNull());
  ASSERT_TRUE(clItem.vbLitValeurNull(clLu, -1, &e));
  EXPECT_EQ(clLu.nGetType() & kDrapeauxNull, 0);
  EXPECT_EQ(sTexte(clLu), L"");

  // An item without null support refuses null with 71047.
  stAcces b(pNouvelleRubrique(L"Code", 2, 11, 0));
  stAcces c(pNouvelleRubrique(L"Autre", 2, 11, 1));  // the table supports null through another access
  b.pclAcces->SetContexteAvecNull(true);
  EXPECT_FALSE(b.Item().vbEcritValeur(clNull, -1, &e));
  EXPECT_EQ(nErreur(e), nPublic(71039));  // this table has no item holding null
}

TEST_F(ValeursRubrique, SpaceManagement) {
  struct stCas {
    uint32_t nMode;
    const wchar_t* pszEcrit;
    const wchar_t* pszLu;
  };
  const stCas cas[] = {
      {1, L"ab", L"ab   "}, {1, L"abcdefg", L"abcde"}, {2, L"ab  ", L"ab"}, {2, L"   ", L""}, {0, L"ab  ", L"ab  "},
  };
  for (const auto& c : cas) {
    stAcces a(pNouvelleRubrique(L"Nom", 2, 6));
    _CXErrorModule7 e;
    a.Item().nSetGestionEspace(c.nMode);
    ASSERT_TRUE(a.Item().vbEcritValeur(Texte(c.pszEcrit), -1, &e));
    CAny clLu;
    ASSERT_TRUE(a.Item().vbLitValeur(clLu, -1, &e));
    EXPECT_EQ(sTexte(clLu), c.pszLu) << c.nMode << " " << c.pszEcrit;
  }
}

// Array elements join with the separator at every place, empty ones
// included, so that the text splits back into the same elements.
TEST_F(ValeursRubrique, ArraysJoinAndSplitKeepEveryElement) {
  struct stCas {
    std::vector<const wchar_t*> elements;
    const wchar_t* pszTexte;
  };
  const stCas cas[] = {
      {{L"a", L"", L"c"}, L"a;;c"}, {{L"a", L"b", L""}, L"a;b;"}, {{L"", L"b", L""}, L";b;"},
  };
  for (const auto& c : cas) {
    stAcces a(pNouvelleRubrique(L"Tel", 2, 5, 0, 3));
    _CXErrorModule7 e;
    for (size_t i = 0; i < c.elements.size(); ++i) {
      ASSERT_TRUE(a.Item().vbEcritValeur(Texte(c.elements[i]), static_cast<int64_t>(i + 1), &e));
    }
    CAny clTexte;
    a.Item().LitValeurTexte(clTexte, -1, L";");
    EXPECT_EQ(sTexte(clTexte), c.pszTexte);
    // Back through the text: every element where it was.
    a.pclAcces->NouvelEnregistrement();
    a.Item().EcritValeurTexte(clTexte, -1, L";");
    for (size_t i = 0; i < c.elements.size(); ++i) {
      CAny clLu;
      ASSERT_TRUE(a.Item().vbLitValeur(clLu, static_cast<int64_t>(i + 1), &e));
      EXPECT_EQ(sTexte(clLu), c.elements[i]);
    }
  }
  // Parts beyond the dimension are dropped; elements after the last part
  // keep their values.
  stAcces a(pNouvelleRubrique(L"Tel", 2, 5, 0, 3));
  _CXErrorModule7 e;
  ASSERT_TRUE(a.Item().vbEcritValeur(Texte(L"old"), 3, &e));
  a.Item().EcritValeurTexte(Texte(L"x;y"), -1, L";");
  CAny clTexte;
  a.Item().LitValeurTexte(clTexte, -1, L";");
  EXPECT_EQ(sTexte(clTexte), L"x;y;old");
  stAcces b(pNouvelleRubrique(L"Tel", 2, 5, 0, 2));
  b.Item().EcritValeurTexte(Texte(L"x;y;z"), -1, L";");
  b.Item().LitValeurTexte(clTexte, -1, L";");
  EXPECT_EQ(sTexte(clTexte), L"x;y");
}

// The checks of indexes and of what may be written, as a table.
TEST_F(ValeursRubrique, IndexChecks) {
  enum EOperation { Lecture, Ecriture, EcritureForcee };
  struct stCas {
    const char* pszNom;
    uint32_t nDimension;
    uint16_t wOptions;
    uint32_t dwProprietes;
    bool bExpression;
    EOperation e;
    int64_t nIndice;
    uint32_t nErreur;
    const wchar_t* pszMessage = L"";
  };
  const stCas cas[] = {
      {"index -1 of an array", 3, 0, 0, false, Lecture, -1, 71010, L"as a whole"},
      {"index 0", 3, 0, 0, false, Lecture, 0, 71013, L"index 0"},
      {"one past the dimension", 3, 0, 0, false, Ecriture, 4, 71013, L"index 4"},
      {"last element", 3, 0, 0, false, Lecture, 3, 0},
      {"-1 on a single element", 1, 0, 0, false, Ecriture, -1, 0},
      {"hidden item", 1, 0, 0x01000000, false, Lecture, -1, 71036, L"does not exist"},
      {"composite key", 1, 0x1000 | 0x2000, 0, false, Ecriture, -1, 71007, L"composite key"},
      {"calculated item", 1, 0, 0, true, Ecriture, -1, 71056, L"calculated"},
      {"engine-written item", 1, 0, 0x04000000, false, Ecriture, -1, 71060, L"by the engine"},
      {"engine-written item, forced", 1, 0, 0x04000000, false, EcritureForcee, -1, 0},
  };
  for (const auto& c : cas) {
    CItem* p = pNouvelleRubrique(L"Code", 5, 4, 0, c.nDimension);
    p->wOptions = c.wOptions;
    p->dwProprietes |= c.dwProprietes;
    if (c.bExpression) p->pszExpression = L"Prix*2";
    if (c.bExpression) p->bEtat |= CItem::kEtatStocke10;
    stAcces a(p);
    _CXErrorModule7 e;
    CAny cl = Texte(L"1");
    const bool b = c.e == Lecture ? a.Item().vbLitValeur(cl, c.nIndice, &e)
                                  : a.Item().vbEcritValeurEx(cl, c.nIndice, c.e == EcritureForcee, &e);
    EXPECT_EQ(b, c.nErreur == 0) << c.pszNom;
    EXPECT_EQ(b ? 0u : nErreur(e), c.nErreur == 0 ? 0u : nPublic(c.nErreur)) << c.pszNom;
    if (!b) { EXPECT_NE(sMessage(e).find(c.pszMessage), std::wstring::npos) << c.pszNom; }
  }
  // An object that is not attached refuses everything with 71024 and
  // answers 0 to its getters.
  CItem* p = pNouvelleRubrique(L"Code", 5, 4);
  auto* pclLibre = new CItemData(nullptr, p);
  pclLibre->vnAddRef();
  _CXErrorModule7 e;
  CAny cl;
  EXPECT_FALSE(pclLibre->vbLitValeur(cl, -1, &e));
  EXPECT_EQ(nErreur(e), nPublic(71024));
  EXPECT_NE(sMessage(e).find(L"not attached"), std::wstring::npos);
  EXPECT_EQ(pclLibre->vnGetTaille(), 0u);
  EXPECT_FALSE(pclLibre->vbEstUtilisable());
  pclLibre->vnRelease();
  p->nRelease();
}

// A raw read needs a capacity, and never writes past it.
TEST_F(ValeursRubrique, RawReadIsBounded) {
  stAcces a(pNouvelleRubrique(L"Nom", 2, 11));
  _CXErrorModule7 e;
  ASSERT_TRUE(a.Item().vbEcritValeur(Texte(L"Dupont"), -1, &e));
  char ac[16];
  std::memset(ac, '#', sizeof ac);
  EXPECT_FALSE(a.Item().vbLitOctets(ac, nullptr, -1, &e));
  EXPECT_EQ(nErreur(e), nPublic(72326));
  uint32_t n = 4;
  ASSERT_TRUE(a.Item().vbLitOctets(ac, &n, -1, &e));
  EXPECT_EQ(n, 4u);
  EXPECT_EQ(std::string(ac, 5), "Dupo#");
  n = sizeof ac;
  ASSERT_TRUE(a.Item().vbLitOctets(ac, &n, -1, &e));
  EXPECT_EQ(n, 11u);
  // A binary item's bytes come with their length word; a negative length
  // written takes it from the first word.
  stAcces b(pNouvelleRubrique(L"Bin", 28, 8));
  const char abSource[] = {3, 0, 'x', 'y', 'z'};
  ASSERT_TRUE(b.Item().vbEcritOctets(abSource, -1, -1, &e));
  n = sizeof ac;
  ASSERT_TRUE(b.Item().vbLitOctets(ac, &n, -1, &e));
  EXPECT_EQ(std::string(ac, n), std::string("\x03\0xyz", 5));
}

// A description change that moves an item in or out of the memo kinds
// switches its behaviour; a text memo (kind 12) is a memo too.
TEST_F(ValeursRubrique, DescriptionChangeSwitchesOnEveryMemoKind) {
  stAcces a(pNouvelleRubrique(L"Texte", 2, 11));
  CItemData& clItem = a.Item();
  EXPECT_FALSE(clItem.bClasseMemo());
  CItem* pMemo = pNouvelleRubrique(L"Texte", 15, 8);  // storage kind 12
  clItem.vChangeDescription(pMemo);
  EXPECT_TRUE(clItem.bClasseMemo());
  CItem* pBinaire = pNouvelleRubrique(L"Texte", 18, 8);  // storage kind 13: still a memo
  clItem.vChangeDescription(pBinaire);
  EXPECT_TRUE(clItem.bClasseMemo());
  CItem* pTableau = pNouvelleRubrique(L"Texte", 2, 11, 0, 2);
  clItem.vpGetValeurElement(1);
  clItem.vChangeDescription(pTableau);
  EXPECT_FALSE(clItem.bClasseMemo());
  EXPECT_EQ(clItem.nGetNbPorteurs(), 2u);
  CItem* pSimple = pNouvelleRubrique(L"Texte", 2, 11);
  clItem.vChangeDescription(pSimple);
  EXPECT_EQ(clItem.nGetNbPorteurs(), 1u);
  for (CItem* p : {pMemo, pBinaire, pTableau, pSimple}) p->nRelease();
}

}  // namespace

namespace {

TEST_F(ValeursRubrique, StateFormRoundTrips) {
  stAcces a(pNouvelleRubrique(L"Code", 5, 4));
  a.Item().SetEtatCleParcours(true, 0x10);
  CZVBuffer clBuffer;
  ASSERT_TRUE(a.Item().vbEcritEtat(clBuffer, 0x100));
  EXPECT_EQ(clBuffer.nGetTaille(), 22u);
  EXPECT_EQ(clBuffer.pGetDonnees()[0], CItemData::kTagEtat);
  stAcces b(pNouvelleRubrique(L"Code", 5, 4));
  clBuffer.PositionneDebut(1);
  ASSERT_TRUE(b.Item().vbLitEtat(clBuffer));
  const uint16_t wBits = CItemData::kEtatCleParcours | CItemData::kEtatRecherche10 | CItemData::kEtatVisible;
  EXPECT_EQ(b.Item().wGetEtat() & wBits, wBits);
  // A cut form is refused.
  CZVBuffer clCourt;
  clCourt.bEcritValeur(uint32_t{0});
  clCourt.PositionneDebut(0);
  EXPECT_FALSE(b.Item().vbLitEtat(clCourt));
}

}  // namespace

namespace {

// A receiver and a source of another component, recording what they see.
class CRecepteurEssai final : public IRecepteurValeur {
 public:
  bool vbRecoitOctets(const void* p, bool bNullRecu, uint16_t nType, bool, uint32_t dwOptionsRecues,
                      uint64_t nTailleRecue) override {
    sOctets.assign(static_cast<const char*>(p), 4);
    bNull = bNullRecu;
    nTypeValeur = nType;
    dwOptions = dwOptionsRecues;
    nTaille = nTailleRecue;
    return bAccepte;
  }
  bool vbRecoitValeur(const CAny&) override { return bAccepte; }
  std::string sOctets;
  bool bNull = false, bAccepte = true;
  uint16_t nTypeValeur = 0;
  uint32_t dwOptions = 0;
  uint64_t nTaille = 0;
};

class CSourceEssai final : public ISourceValeur {
 public:
  bool vbEstNull() override { return bNull; }
  bool vbCopieOctets(void* p, uint16_t, uint32_t dwOptionsRecues, uint64_t) override {
    dwOptions = dwOptionsRecues;
    std::memcpy(p, "\x07\0\0\0", 4);
    return bAccepte;
  }
  bool bNull = false, bAccepte = true;
  uint32_t dwOptions = 0;
};

TEST_F(ValeursRubrique, ReceiversAndSources) {
  stAcces a(pNouvelleRubrique(L"Code", 5, 4, 1));
  _CXErrorModule7 e;
  CSourceEssai clSource;
  ASSERT_TRUE(a.Item().vbLitDepuis(&clSource, -1, &e));
  EXPECT_EQ(clSource.dwOptions, 0x40000u);
  CRecepteurEssai clRecepteur;
  ASSERT_TRUE(a.Item().vbEcritVers(clRecepteur, -1, &e));
  EXPECT_EQ(clRecepteur.sOctets, std::string("\x07\0\0\0", 4));
  EXPECT_FALSE(clRecepteur.bNull);
  EXPECT_EQ(clRecepteur.nTypeValeur, 8);
  EXPECT_EQ(clRecepteur.nTaille, 4u);
  // A null source leaves the item without a value; the receiver is told.
  clSource.bNull = true;
  ASSERT_TRUE(a.Item().vbLitDepuis(&clSource, -1, &e));
  ASSERT_TRUE(a.Item().vbEcritVers(clRecepteur, -1, &e));
  EXPECT_TRUE(clRecepteur.bNull);
  // Refusals answer false and change nothing further.
  clSource.bNull = false;
  clSource.bAccepte = false;
  EXPECT_FALSE(a.Item().vbLitDepuis(&clSource, -1, &e));
  clRecepteur.bAccepte = false;
  EXPECT_FALSE(a.Item().vbEcritVers(clRecepteur, -1, &e));
}

}  // namespace

namespace {

// Property indexes: a composite key counts its components, a binary memo
// takes any index for its memo properties.
TEST_F(ValeursRubrique, PropertyIndexChecks) {
  CItem* pCle = pNouvelleRubrique(L"Cle", 28, 16);
  pCle->wOptions = CItem::kOptionComposite | CItem::kOptionCle2062;
  pCle->vSetComposanteCle(1, pCle, 0);  // two components, dimension 1
  stAcces a(pCle);
  int64_t n = 2;
  EXPECT_TRUE(a.Item().bVerifieIndicePropriete(n, 92, nullptr));
  EXPECT_EQ(n, 1);
  n = 3;
  _CXErrorModule7 e;
  EXPECT_FALSE(a.Item().bVerifieIndicePropriete(n, 92, &e));
  EXPECT_EQ(nErreur(e), nPublic(71013));
  stAcces b(pNouvelleRubrique(L"Photo", 18, 8));
  n = 40;
  EXPECT_TRUE(b.Item().bVerifieIndicePropriete(n, 116, nullptr));
  n = 40;
  EXPECT_FALSE(b.Item().bVerifieIndicePropriete(n, 92, nullptr));
  // Property 132: null possible only where both the table and the item
  // allow it.
  stAcces c(pNouvelleRubrique(L"Ville", 2, 11, 1));
  CAny clPossible;
  ASSERT_TRUE(c.Item().vbGetPropriete(-1, 132, clPossible, &e));
  EXPECT_EQ(clPossible.Noyau().tLit<int32_t>(), 1);
  ASSERT_TRUE(a.Item().vbGetPropriete(-1, 132, clPossible, &e));
  EXPECT_EQ(clPossible.Noyau().tLit<int32_t>(), 0);
  // Setting the null state with a value of another type makes the item null.
  CAny clTexte;
  clTexte.ChangeType(16);
  clTexte.Noyau().vSetChaineW(L"non");
  ASSERT_TRUE(c.Item().vbSetPropriete(-1, 92, clTexte, &e));
  EXPECT_FALSE(c.Item().bNonNull());
  CAny clZero;
  clZero.SetI4(0);
  ASSERT_TRUE(c.Item().vbSetPropriete(-1, 92, clZero, &e));
  EXPECT_TRUE(c.Item().bNonNull());
}

}  // namespace
