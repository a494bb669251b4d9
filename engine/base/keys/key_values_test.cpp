#include "engine/base/keys/key_values.h"

#include <gtest/gtest.h>

#include <cstring>
#include <cwchar>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "base/component/component_definition.h"
#include "base/datetime/date_time.h"
#include "base/string/xystring.h"
#include "base/value/any.h"
#include "base/value/stored_string.h"
#include "base/value/value_test_vm.h"
#include "engine/access/data_access.h"
#include "engine/base/errors/engine_error.h"
#include "engine/base/keys/key_compare.h"
#include "engine/items/item.h"
#include "engine/items/item_converter.h"

namespace {

class CAccesNomme final : public CDataAccess {
 public:
  CAccesNomme() : CDataAccess(L"CLIENT", nullptr, nullptr, 0) {}
};

CItem Rubrique(int32_t nGenre, int32_t nTypeLangage, uint32_t nTaille = 8) {
  CItem c;
  c.nStockage = nGenre;
  c.wTypeValeur = static_cast<uint16_t>(nTypeLangage);
  c.nTaille = nTaille;
  c.pszNom = L"Age";
  return c;
}

CAny clTexteA(const char* p, int32_t n) {
  CAny cl;
  cl.ChangeType(19);
  cl.Noyau().vSetChaineATaille(p, n);
  return cl;
}

CAny clCaractereW(uint32_t c) {
  const wchar_t ac[2] = {static_cast<wchar_t>(c), 0};
  CAny cl;
  cl.ChangeType(16);
  cl.Noyau().vSetChaineWTaille(ac, 1);
  return cl;
}

// The error that f throws, copied; a failure when it throws none.
_CXErrorModule7 clErreurDe(const std::function<void()>& f) {
  _CXErrorModule7 clCopie;
  try {
    f();
    ADD_FAILURE() << "nothing thrown";
  } catch (const CXError& e) {
    clCopie.Copie(e);
  }
  return clCopie;
}

// The value as an exact signed number (integers, booleans) or a double
// (reals), for comparing what a preparation gave with what was expected.
long double rNombre(const CAny& cl) {
  const CAny_Intern& k = cl.Noyau();
  switch (cl.nGetCode()) {
    case 1: return k.tLit<int32_t>();
    case 2: return k.tLit<uint8_t>();
    case 3: return k.tLit<uint16_t>();
    case 4: return k.tLit<uint32_t>();
    case 5: return static_cast<long double>(k.tLit<uint64_t>());
    case 6: return k.tLit<int8_t>();
    case 7: return k.tLit<int16_t>();
    case 8: return k.tLit<int32_t>();
    case 9: return static_cast<long double>(k.tLit<int64_t>());
    case 11: return k.tLit<float>();
    case 12: return k.tLit<double>();
    default: ADD_FAILURE() << "type " << int{cl.nGetCode()}; return 0;
  }
}

class ValeursCle : public ValeursVM {};

// Numeric storage kinds, their language type and range, and texts that
// each must convert, refuse or read as a bound.
struct stGENRE {
  int32_t nGenre;
  int32_t nType;
  long double rMin;
  long double rMax;
  const wchar_t* pszHorsLimite;  // one past a bound
};

const stGENRE kastGenres[] = {
    {2, 6, -128, 127, L"128"},
    {19, 6, -128, 127, L"-129"},
    {3, 7, -32768, 32767, L"32768"},
    {4, 8, -2147483648.0L, 2147483647, L"-2147483649"},
    {5, 9, -9223372036854775808.0L, 9223372036854775807.0L, L"9223372036854775808"},
    {16, 9, -9223372036854775808.0L, 9223372036854775807.0L, L"-9223372036854775809"},
    {8, 2, 0, 255, L"256"},
    {9, 3, 0, 65535, L"-1"},
    {10, 4, 0, 4294967295.0L, L"4294967296"},
    {11, 5, 0, 18446744073709551615.0L, L"18446744073709551616"},
    {6, 11, -std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), L"1e39"},
    {7, 12, -std::numeric_limits<double>::max(), std::numeric_limits<double>::max(), nullptr},
};

TEST_F(ValeursCle, NumericTextsConvertExactlyOrAreRefused) {
  for (const stGENRE& st : kastGenres) {
    SCOPED_TRACE(st.nGenre);
    const CItem c = Rubrique(st.nGenre, st.nType);
    // Typical and boundary texts, of one and several characters, read exactly.
    for (long double r : {0.0L, 7.0L, st.rMin, st.rMax}) {
      if (st.nType == 11 || st.nType == 12) r = r == st.rMin || r == st.rMax ? 0 : r;
      wchar_t sz[64];
      std::swprintf(sz, 64, L"%.0Lf", r);
      CAny cl = clTexte(sz);
      vPrepareValeurPourRubrique(nullptr, c, cl, false);
      EXPECT_EQ(cl.nGetType(), st.nType) << sz;
      EXPECT_EQ(rNombre(cl), r) << sz;
    }
    // Bad texts: one character like several, and values out of range.
    std::vector<CAny> tabMauvaises;
    tabMauvaises.push_back(clTexte(L"A"));
    tabMauvaises.push_back(clTexteA("A", 1));
    tabMauvaises.push_back(clTexte(L"AB"));
    tabMauvaises.push_back(clTexteA("\xFE", 1));
    tabMauvaises.push_back(clCaractereW(0xFFFF));  // the date-time bound is no numeric bound
    if (st.pszHorsLimite != nullptr) tabMauvaises.push_back(clTexte(st.pszHorsLimite));
    for (CAny& cl : tabMauvaises) {
      const _CXErrorModule7 e = clErreurDe([&] { vPrepareValeurPourRubrique(nullptr, c, cl, false); });
      EXPECT_EQ(e.dwGetNumero(), 71002u);
    }
  }
}

TEST_F(ValeursCle, BoundTextsGiveTheExtremesOfTheItemType) {
  for (const stGENRE& st : kastGenres) {
    SCOPED_TRACE(st.nGenre);
    const CItem c = Rubrique(st.nGenre, st.nType);
    const struct {
      CAny cl;
      long double rAttendu;
    } aCas[] = {{clTexteA("\xFF", 1), st.rMax}, {clTexteA("\0", 1), st.rMin},
                {clCaractereW(0xFFFFFFFF), st.rMax}, {clCaractereW(0), st.rMin}};
    for (const auto& cas : aCas) {
      CAny cl = cas.cl;
      vPrepareValeurPourRubrique(nullptr, c, cl, false);
      EXPECT_EQ(cl.nGetType(), st.nType);
      EXPECT_EQ(rNombre(cl), cas.rAttendu);
    }
  }
  // Currency: the 80-bit extremes.
  CAny cl = clTexteA("\xFF", 1);
  vPrepareValeurPourRubrique(nullptr, Rubrique(14, 10), cl, false);
  ASSERT_EQ(cl.nGetType(), 10);
  EXPECT_EQ(std::memcmp(cl.Noyau().pGetZone(), "\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\x7F", 10), 0);
  // A kind without bounds reads the marker as any other text.
  CAny clSansBorne = clTexteA("\xFF", 1);
  EXPECT_EQ(clErreurDe([&] { vPrepareValeurPourRubrique(nullptr, Rubrique(18, 2), clSansBorne, false); })
                .dwGetNumero(),
            71002u);
}

TEST_F(ValeursCle, DateTimeBoundAndNulls) {
  for (CAny cl : {clTexteA("\xFF", 1), clCaractereW(0xFFFF)}) {
    vPrepareValeurPourRubrique(nullptr, Rubrique(15, 26), cl, false);
    ASSERT_EQ(cl.nGetType(), 26);
    EXPECT_EQ(cl.Noyau().tLit<uint64_t>(), 0x05265BFF270F0C1Full);
  }
  CAny clTexte12 = clTexteA("\xFF", 1);
  vPrepareValeurPourRubrique(nullptr, Rubrique(12, 19), clTexte12, false);
  EXPECT_EQ(clTexte12.nGetType(), 19);

  CAny clNull = clDe<int32_t>(8, 5);
  clNull.Noyau().SetType(8 | kTypeNull | kTypeNullParDefaut);
  vPrepareValeurPourRubrique(nullptr, Rubrique(3, 7), clNull, false);
  EXPECT_EQ(clNull.nGetType(), 7 | kTypeNull);
  EXPECT_EQ(clNull.Noyau().tLit<int16_t>(), 0);
}

TEST_F(ValeursCle, ConversionErrorNamesTheAccessTheItemAndTheTypes) {
  const CAccesNomme clAcces;
  CAny cl = clTexte(L"A");
  const _CXErrorModule7 e = clErreurDe([&] { vPrepareValeurPourRubrique(&clAcces, Rubrique(3, 7), cl, false); });
  EXPECT_EQ(e.dwGetNumero(), 71002u);
  const std::wstring sMessage = e.pszGetMessage();
  EXPECT_EQ(sMessage, L"A value of type Unicode text cannot be converted to the type Signed 2-byte integer of the item "
                      L"<Age> of <CLIENT>.");
  EXPECT_NE(std::wstring(e.pszGetDetail()).find(L"IEZVKQ=57.5"), std::wstring::npos);
  EXPECT_EQ(cl.nGetType(), 16);  // left as it was
}

TEST_F(ValeursCle, ConversionErrorNamesTheLanguageTypeOfAnObject) {
  CObjetCompteVM clTrait;
  ASSERT_NO_FATAL_FAILURE(AssocieTypeObjetVM(&clTrait, "+:061:5:PNT:Trait"));
  {
    CAny cl;
    cl.SetRIDO(&clTrait);
    const _CXErrorModule7 e = clErreurDe([&] { vPrepareValeurPourRubrique(nullptr, Rubrique(3, 7), cl, false); });
    EXPECT_EQ(std::wstring(e.pszGetMessage()),
              L"A value of type Trait cannot be converted to the type Signed 2-byte integer of the item <Age> of <>.");
  }
  AssocieTypeObjetVM(&clTrait, nullptr);
}

// Converts to a number of the item's size, or to the item's bytes; a
// negative number is refused, with or without an error filled.
class CConvertisseurTest final : public IConvertisseurRubrique {
 public:
  bool vbConvertit(CAny& clValeur, void* p, uint32_t nTaille, CXError& clErreur) const override {
    const int32_t n = clValeur.Noyau().tLit<int32_t>();
    if (n < 0) {
      if (n == -1) clErreur.nSetErreur(&gstInfoModule, 70001);
      return false;
    }
    std::memset(p, 0, nTaille);
    std::memset(p, n, nTaille < 3 ? nTaille : 3);
    return true;
  }
  const wchar_t* vpszGetNom() const override { return L"Colour"; }
};

TEST_F(ValeursCle, ConvertedKindsGoThroughTheItemsConverter) {
  const CConvertisseurTest clConvertisseur;
  const struct {
    int32_t nGenre;
    uint32_t nTaille;
    uint16_t nType;
  } aCas[] = {{23, 4, 4}, {24, 8, 5}, {24, 2, 5}, {24, 12, 28}};
  for (const auto& cas : aCas) {
    SCOPED_TRACE(cas.nTaille);
    CItem c = Rubrique(cas.nGenre, 111, cas.nTaille);
    c.pConvertisseur = &clConvertisseur;
    CAny cl = clDe<int32_t>(8, 0x11);
    vPrepareValeurPourRubrique(nullptr, c, cl, false);
    EXPECT_EQ(cl.nGetType(), cas.nType);
    if (cas.nType == 28) {
      CChaineVue<char> s(cl.Noyau().pGetZone());
      ASSERT_EQ(s.s().nGetLongueurOctets(), 12);
      EXPECT_EQ(std::memcmp(s.s().pGetTexte(), "\x11\x11\x11\0\0\0\0\0\0\0\0\0", 12), 0);
    } else {
      EXPECT_EQ(cl.Noyau().tLit<uint32_t>(), 0x111111u);
    }
    CAny clTel = clDe<int32_t>(8, 0x11);
    vPrepareValeurPourRubrique(nullptr, c, clTel, true);
    EXPECT_EQ(clTel.nGetType(), 8);
  }

  CItem c = Rubrique(24, 135, 8);
  c.pConvertisseur = &clConvertisseur;
  CAny clRemplie = clDe<int32_t>(8, -1);
  EXPECT_EQ(clErreurDe([&] { vPrepareValeurPourRubrique(nullptr, c, clRemplie, false); }).dwGetNumero(), 70001u);
  CAny clMuette = clDe<int32_t>(8, -2);
  const _CXErrorModule7 e = clErreurDe([&] { vPrepareValeurPourRubrique(nullptr, c, clMuette, false); });
  EXPECT_EQ(e.dwGetNumero(), 71002u);
  EXPECT_EQ(std::wstring(e.pszGetMessage()),
            L"A value of type Signed 4-byte integer cannot be converted to the type Object reference Colour of the item "
            L"<Age> of <>.");
  c.pConvertisseur = nullptr;
  EXPECT_EQ(clErreurDe([&] { vPrepareValeurPourRubrique(nullptr, c, clMuette, false); }).dwGetNumero(), 72326u);
}

TEST_F(ValeursCle, ExtremesOfEachType) {
  const struct {
    uint16_t nType;
    uint64_t nMin;
    uint64_t nMax;
    size_t nTaille;
  } aCas[] = {
      {1, 0, 1, 4},
      {2, 0, 0xFF, 1},
      {3, 0, 0xFFFF, 2},
      {4, 0, 0xFFFFFFFF, 4},
      {5, 0, ~0ull, 8},
      {6, 0x80, 0x7F, 1},
      {7, 0x8000, 0x7FFF, 2},
      {8, 0x80000000, 0x7FFFFFFF, 4},
      {9, 0x8000000000000000, 0x7FFFFFFFFFFFFFFF, 8},
      {11, 0xFF7FFFFF, 0x7F7FFFFF, 4},
      {12, 0xFFEFFFFFFFFFFFFF, 0x7FEFFFFFFFFFFFFF, 8},
  };
  for (const auto& cas : aCas) {
    SCOPED_TRACE(cas.nType);
    for (bool bMax : {false, true}) {
      CAny cl;
      cl.ChangeType(cas.nType);
      cl.Noyau().Ecrit<uint64_t>(0x5A5A5A5A5A5A5A5A);
      cl.Noyau().SetType(cas.nType | kDrapeauxNull);
      bMax ? vMetValeurMaximum(cl) : vMetValeurMinimum(cl);
      EXPECT_EQ(cl.nGetType(), cas.nType);
      uint64_t n = 0;
      std::memcpy(&n, cl.Noyau().pGetZone(), cas.nTaille);
      EXPECT_EQ(n, bMax ? cas.nMax : cas.nMin);
    }
  }
  CAny clMonnaie;
  clMonnaie.ChangeType(10);
  vMetValeurMinimum(clMonnaie);
  EXPECT_EQ(std::memcmp(clMonnaie.Noyau().pGetZone(), "\0\0\0\0\0\0\0\0\x00\x80", 10), 0);
  // A decimal takes its own extremes.
  for (bool bMax : {false, true}) {
    CAny clDecimal;
    clDecimal.ChangeType(13);
    bMax ? vMetValeurMaximum(clDecimal) : vMetValeurMinimum(clDecimal);
    ASSERT_EQ(clDecimal.nConvertit(16, nullptr, 0), 0);
    const std::wstring sNeufs(38, L'9');
    EXPECT_EQ(std::wstring(clDecimal.Noyau().tLit<const wchar_t*>()), bMax ? sNeufs : L"-" + sNeufs);
  }
  // Another type is left as it is, null bit included.
  CAny clTexteNull = clTexte(L"x");
  clTexteNull.SetNull(true);
  vMetValeurMaximum(clTexteNull);
  EXPECT_EQ(clTexteNull.nGetType(), 16 | kTypeNull);

  CAny cl = clTexte(L"x");
  cl.SetNull(true);
  vMetValeurUI8(cl, 42);
  EXPECT_EQ(cl.nGetType(), 5);
  EXPECT_EQ(cl.Noyau().tLit<uint64_t>(), 42u);
  CDateTime clDate;
  clDate.m_nJour = 2;
  clDate.m_nMois = 3;
  clDate.m_nAnnee = 2024;
  vMetValeurDateHeure(cl, clDate);
  EXPECT_EQ(cl.nGetType(), 26);
  EXPECT_EQ(cl.Noyau().tLit<uint64_t>(), 0x07E80302u);
}

TEST_F(ValeursCle, BinaryDataIsNotConvertedIntoBinaryData) {
  CAny cl;
  cl.ChangeType(28);
  cl.Noyau().vSetDonneeTaille("abc", 3);
  EXPECT_EQ(nConvertitPourType(cl, 29, 0), 0);
  EXPECT_EQ(cl.nGetType(), 28);
  CAny clNombre = clTexte(L"12");
  EXPECT_EQ(nConvertitPourType(clNombre, 8, 0), 0);
  EXPECT_EQ(clNombre.Noyau().tLit<int32_t>(), 12);
  EXPECT_GE(nConvertitPourType(clNombre, 28, 0), 2);
}

// The key bytes of a prepared number as the key builder writes them:
// big-endian, signed integers with their sign bit inverted, reals with the
// sign bit set when positive and every bit inverted when negative;
// complemented for a descending key.
std::vector<uint8_t> Cle(const CAny& cl, bool bDecroissant) {
  const CAny_Intern& k = cl.Noyau();
  size_t nTaille = 0;
  uint64_t n = 0;
  switch (cl.nGetCode()) {
    case 2: nTaille = 1; n = k.tLit<uint8_t>(); break;
    case 3: nTaille = 2; n = k.tLit<uint16_t>(); break;
    case 4: nTaille = 4; n = k.tLit<uint32_t>(); break;
    case 5: nTaille = 8; n = k.tLit<uint64_t>(); break;
    case 6: nTaille = 1; n = k.tLit<uint8_t>() ^ 0x80u; break;
    case 7: nTaille = 2; n = k.tLit<uint16_t>() ^ 0x8000u; break;
    case 8: nTaille = 4; n = k.tLit<uint32_t>() ^ 0x80000000u; break;
    case 9: nTaille = 8; n = k.tLit<uint64_t>() ^ (1ull << 63); break;
    case 11: {
      nTaille = 4;
      n = k.tLit<uint32_t>();
      n = (n & 0x80000000u) != 0 ? ~n & 0xFFFFFFFFu : n | 0x80000000u;
      break;
    }
    case 12: {
      nTaille = 8;
      n = k.tLit<uint64_t>();
      n = (n >> 63) != 0 ? ~n : n | (1ull << 63);
      break;
    }
    default: ADD_FAILURE() << "type " << int{cl.nGetCode()};
  }
  std::vector<uint8_t> v(nTaille);
  for (size_t i = 0; i < nTaille; ++i) {
    v[i] = static_cast<uint8_t>(n >> (8 * (nTaille - 1 - i)));
    if (bDecroissant) v[i] = static_cast<uint8_t>(~v[i]);
  }
  return v;
}

TEST_F(ValeursCle, KeysOfPreparedValuesSortAsTheValues) {
  for (const stGENRE& st : kastGenres) {
    for (bool bDecroissant : {false, true}) {
      SCOPED_TRACE(st.nGenre * 10 + bDecroissant);
      CItem c = Rubrique(st.nGenre, st.nType);
      CItem clCle = c;
      clCle.dwProprietes = CItem::kProprieteNull;
      clCle.wOptions = bDecroissant ? CItem::kOptionDecroissant : 0;
      // Null first, then the bounds and the texts between them, in order.
      std::vector<CAny> tabValeurs;
      tabValeurs.emplace_back();
      tabValeurs.back().SetNull(true);
      tabValeurs.push_back(clTexteA("\0", 1));
      for (const wchar_t* psz : {L"-100", L"-1", L"0", L"1", L"2", L"100", L"254"}) {
        // Unsigned types: 0 is their smallest value, which the bound gives.
        if (st.rMin >= 0 && (psz[0] == L'-' || std::wcscmp(psz, L"0") == 0)) continue;
        if (st.rMax < 200 && std::wcscmp(psz, L"254") == 0) continue;
        tabValeurs.push_back(clTexte(psz));
      }
      tabValeurs.push_back(clCaractereW(0xFFFFFFFF));
      struct stCLE {
        uint8_t nMasque;
        std::vector<uint8_t> vCroissante;
        std::vector<uint8_t> vComplementee;
      };
      std::vector<stCLE> tabCles;
      for (CAny& cl : tabValeurs) {
        vPrepareValeurPourRubrique(nullptr, c, cl, false);
        if (cl.bNull()) {
          const std::vector<uint8_t> vVide(Cle(cl, false).size(), 0);
          tabCles.push_back({0, vVide, vVide});
        } else {
          tabCles.push_back({0x80, Cle(cl, false), Cle(cl, true)});
        }
      }
      for (size_t i = 0; i < tabCles.size(); ++i) {
        for (size_t j = 0; j < tabCles.size(); ++j) {
          const stCLE& a = tabCles[i];
          const stCLE& b = tabCles[j];
          const auto nLongueur = static_cast<uint32_t>(a.vCroissante.size());
          const int32_t nAttendu = (i > j) - (i < j);
          // Ascending bytes compared in the key's direction: a descending
          // key reverses the whole order, nulls included.
          const int32_t n = nCompareValeursCle(clCle, {a.vCroissante.data(), &a.nMasque, 1, nLongueur},
                                               {b.vCroissante.data(), &b.nMasque, 1, nLongueur});
          EXPECT_EQ((n > 0) - (n < 0), bDecroissant ? -nAttendu : nAttendu) << i << " " << j;
          if (!bDecroissant) continue;
          // Complemented bytes compared ascending, as the record layer
          // does: the values reversed, nulls still first.
          const int32_t nOctets = nCompareValeursCleCroissant(clCle, {a.vComplementee.data(), &a.nMasque, 1, nLongueur},
                                                              {b.vComplementee.data(), &b.nMasque, 1, nLongueur});
          EXPECT_EQ((nOctets > 0) - (nOctets < 0), i == 0 || j == 0 ? nAttendu : -nAttendu) << i << " " << j;
        }
      }
    }
  }
}

}  // namespace
