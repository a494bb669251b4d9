#include "engine/base/system/engine_utilities_services.h"

#include <gtest/gtest.h>

#include <cwctype>
#include <string>

#include "base/component/slot_position.h"
#include "base/error/xerror.h"
#include "base/string/lien_vm_test.h"
#include "base/value/any.h"
#include "base/value/value_test_vm.h"
#include "engine/base/system/engine_entry.h"
#include "engine/context/masked_text.h"
#include "engine/binding/spatial_types.h"
#include "engine/manager/vm_side_services.h"

namespace {

// A Unicode manager that records what it was asked and folds to upper case.
class ServiceUnicode final : public IGestionnaireUnicode {
 public:
  int32_t vnAddRef() override { return 1; }
  int32_t vnRelease() override { return 0; }
  void vTransformeTexteW(const wchar_t* pSource, int32_t n, wchar_t* pDestination, bool bSansAccents,
                         int32_t nModeCasse) override {
    this->bSansAccents = bSansAccents;
    this->nModeCasse = nModeCasse;
    pRecu = pDestination;
    for (int32_t i = 0; i < n; ++i) pDestination[i] = static_cast<wchar_t>(std::towupper(pSource[i]));
  }
  bool bSansAccents = false;
  int32_t nModeCasse = -1;
  const wchar_t* pRecu = nullptr;
};

TEST(UnicodeFolding, OptionsGiveTheServiceItsAccentFlagAndCaseMode) {
  const struct {
    uint32_t nOptions;
    bool bSansAccents;
    int32_t nModeCasse;
  } aCas[] = {{0, false, 0}, {1, false, 1}, {2, true, 0}, {3, true, 1}, {0x100, false, 2}, {0x101, false, 1},
              {0x102, true, 2}};
  for (const auto& c : aCas) {
    ServiceUnicode clService;
    wchar_t sz[3] = {};
    TransformeTexteUnicodeAvec(clService, sz, L"ab", 2, c.nOptions);
    EXPECT_STREQ(sz, L"AB");
    EXPECT_EQ(clService.bSansAccents, c.bSansAccents) << c.nOptions;
    EXPECT_EQ(clService.nModeCasse, c.nModeCasse) << c.nOptions;
  }
}

TEST(UnicodeFolding, WithoutTheServiceTheFoldingFailsWith72353) {
  ASSERT_NO_FATAL_FAILURE(LieMachineVirtuelle());
  ASSERT_TRUE(bPremiereInitialisationMoteur());
  wchar_t sz[4] = L"abc";
  CXYString<wchar_t> s(L"avant");
  for (int i = 0; i < 2; ++i) {
    try {
      if (i == 0) TransformeTexteUnicode(sz, L"xyz", 3, 1);
      else TransformeTexteUnicodeXY(s, L"xyz", 3, 1);
      ADD_FAILURE() << i;
    } catch (const CXError& e) {
      EXPECT_EQ(e.dwGetNumero(), 72353u);
    }
  }
  EXPECT_STREQ(sz, L"abc");
  EXPECT_STREQ(s.pszGet(), L"avant");
  DerniereTerminaisonMoteur();
  // Outside an initialised engine too.
  EXPECT_THROW(TransformeTexteUnicode(sz, L"xyz", 3, 1), CXError);
}

// Masks the string's characters where they lie, as the sessions keep
// passwords.
void Masque(CXYString<wchar_t>& s) {
  auto* p = reinterpret_cast<uint8_t*>(s.pGetTampon());
  for (size_t i = 0; i < static_cast<size_t>(s.nLongueur()) * sizeof(wchar_t); ++i) {
    p[i] = static_cast<uint8_t>(p[i] ^ static_cast<uint8_t>(reinterpret_cast<uintptr_t>(p + i)));
  }
}

TEST(MaskedText, ClearCopyIsMarkedSensitive) {
  stTEXTEMASQUE st;
  st.sTexte = L"mot de passe é";
  st.sTexte.nReserve(st.sTexte.nLongueur());  // a buffer of its own
  Masque(st.sTexte);
  EXPECT_STRNE(st.sTexte.pszGet(), L"mot de passe é");
  CXYString<wchar_t> sSortie(L"ancien");
  EXPECT_EQ(pszChaineMasqueeEnClair(st, sSortie), nullptr);  // no text given
  EXPECT_STREQ(sSortie.pszGet(), L"ancien");
  st.bDonne = 1;
  EXPECT_STREQ(pszChaineMasqueeEnClair(st, sSortie), L"mot de passe é");
  EXPECT_STREQ(sSortie.pszGet(), L"mot de passe é");
  EXPECT_NE(sSortie.nGetFlags() & kFlagChaineSensible, 0);

  stTEXTEMASQUE stVide;
  stVide.bDonne = 1;
  EXPECT_STREQ(pszChaineMasqueeEnClair(stVide, sSortie), L"");
  CXYString<wchar_t> sVide(L"x");
  vCopieChaineDemasquee(sVide, stVide.sTexte);
  EXPECT_TRUE(sVide.bVide());
}

TEST(GeometryTypes, NamesOfTheRegisteredSpatialTypes) {
  auto* pType = reinterpret_cast<ITypeLangageVM*>(0x1000);
  EnregistreTypeSpatial(1, pType, L"géoLigne");
  EnregistreTypeSpatial(7, pType, L"Ligne");
  EnregistreTypeSpatial(20, pType, L"ignoré");
  const struct {
    int32_t nGenre;
    const wchar_t* pszNom;
  } aCas[] = {{1, L"géoLigne"}, {14, L"géoLigne"}, {7, L"Ligne"}, {15, L"Ligne"}, {12, L"MultiForme"},
              {0, L""},         {13, L""},         {20, L""},     {-1, L""}};
  for (const auto& c : aCas) {
    CXYString<wchar_t> s(L"avant");
    EXPECT_STREQ(NomTypeGeometrie(s, c.nGenre).pszGet(), c.pszNom) << c.nGenre;
  }
  EnregistreTypeSpatial(1, nullptr, nullptr);
  EnregistreTypeSpatial(7, nullptr, nullptr);
}

TEST(GeometryTypes, ItemTypeCompatibility) {
  EXPECT_TRUE(bTypeGeometrieCompatible(62, 3));
  EXPECT_TRUE(bTypeGeometrieCompatible(51, 0));
  EXPECT_TRUE(bTypeGeometrieCompatible(60, 11));
  EXPECT_TRUE(bTypeGeometrieCompatible(50, 12));
  EXPECT_FALSE(bTypeGeometrieCompatible(50, 0));
  EXPECT_FALSE(bTypeGeometrieCompatible(51, 12));
}

// A value of the type word holding the object.
CAny clObjet(uint16_t nType, IZVInterface* pclObjet) {
  CAny cl;
  cl.ChangeType(nType & kMasqueCodeType);
  cl.Noyau().vSetDonnee(pclObjet);
  cl.Noyau().SetType(nType);
  return cl;
}

TEST(ValueTypeNames, ObjectsByTheirLanguageTypeOthersByTheirItemType) {
  EXPECT_EQ(nSlot(&IRegistreTypesVM::vpszGetNomTypeObjet), 12);
  ASSERT_NO_FATAL_FAILURE(LieValeursVM());
  CObjetCompteVM clTrait;
  CObjetCompteVM clSemantique;
  CObjetCompteVM clInconnu;
  ASSERT_NO_FATAL_FAILURE(AssocieTypeObjetVM(&clTrait, "+:061:5:PNT:Trait"));
  ASSERT_NO_FATAL_FAILURE(AssocieTypeObjetVM(&clSemantique, "+:083:1:AIBB:iaCollectionVecteurSémantique"));
  {
    CAny clNullEntier = clDe<int32_t>(8, 0);
    clNullEntier.Noyau().SetType(8 | kTypeNull);
    const struct {
      CAny cl;
      const wchar_t* pszNom;
    } aCas[] = {
        {clDe<int16_t>(7, 1), L"Signed 2-byte integer"},
        {clDe<double>(12, 1), L"8-byte real"},
        {clTexte(L"x"), L"Unicode text"},
        {clTexte(L"x", 110), L"Unicode text"},
        {clDe<int32_t>(1, 1), L"Boolean"},
        {clNullEntier, L"Signed 4-byte integer"},
        {clObjet(111, &clTrait), L"Trait"},
        {clObjet(111, &clSemantique), L"iaCollectionVecteurSémantique"},
        // A null object, an object of no registered type and a 108 object
        // (no geometry is recognised) take the name of the item type of
        // their code.
        {clObjet(111 | kTypeNull, &clTrait), L"Signed 4-byte integer"},
        {clObjet(111, &clInconnu), L"Signed 4-byte integer"},
        {clObjet(111, nullptr), L"Signed 4-byte integer"},
        {clObjet(108, &clTrait), L"Signed 4-byte integer"},
    };
    for (const auto& c : aCas) {
      CXYString<wchar_t> s(L"before");
      EXPECT_STREQ(NomTypeValeur(s, c.cl).pszGet(), c.pszNom) << c.cl.nGetType();
    }
  }
  AssocieTypeObjetVM(&clTrait, nullptr);
  AssocieTypeObjetVM(&clSemantique, nullptr);
  EXPECT_EQ(clTrait.m_nRef, 1);
}

}  // namespace
