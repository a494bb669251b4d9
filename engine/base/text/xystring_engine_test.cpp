#include <gtest/gtest.h>

#include <new>
#include <string>

#include "base/string/xystring.h"
#include "base/value/value_test_vm.h"

namespace {

class XYStringEngine : public ValeursVM {};

std::wstring sW(const CXYString<wchar_t>& s) { return s.pszGet(); }

// The byte-level string with its buffer in view.
struct COctets : CXYStringBase {
  using CXYStringBase::CXYStringBase;
  const char* pTexte() const { return static_cast<const char*>(m_pTexte); }
};

TEST_F(XYStringEngine, BytesConstructorCopiesOrReserves) {
  const char aOctets[] = {'a', 0, 'b', 'c'};
  const COctets sCopie(aOctets, 4);
  ASSERT_NE(sCopie.pTexte(), nullptr);
  EXPECT_EQ(sCopie.nGetLongueurOctets(), 4);
  EXPECT_EQ(std::string(sCopie.pTexte(), 5), std::string("a\0bc\0", 5));  // embedded zero kept, terminated

  const COctets sPlace(nullptr, 10);
  ASSERT_NE(sPlace.pTexte(), nullptr);
  EXPECT_EQ(sPlace.nGetLongueurOctets(), 0);
  EXPECT_GE(sPlace.nGetCapaciteOctets(), 10);
  EXPECT_EQ(sPlace.pTexte()[0], 0);

  for (int32_t n : {0, -1, 0x7FFFFF00}) {
    EXPECT_EQ(COctets(aOctets, n).pTexte(), nullptr) << n;
    EXPECT_EQ(COctets(nullptr, n).pTexte(), nullptr) << n;
  }
}

TEST_F(XYStringEngine, BytesConstructorRaisesWithoutMemory) {
  ASSERT_NO_FATAL_FAILURE(RefuseAllocationsVM(2));
  EXPECT_THROW(COctets("abc", 3), std::bad_alloc);
  EXPECT_THROW(COctets(nullptr, 16), std::bad_alloc);
  ASSERT_NO_FATAL_FAILURE(RefuseAllocationsVM(0));
}

TEST_F(XYStringEngine, Middle) {
  const CXYString<wchar_t> s(L"abcdef");
  const struct {
    int32_t nDebut, nNombre;
    const wchar_t* pszAttendu;
  } aCas[] = {{2, -1, L"cdef"}, {4, 10, L"ef"}, {6, 1, L""}, {-1, 2, L""}, {1, 0, L""}, {1, -2, L""}, {0, 2, L"ab"}};
  for (const auto& c : aCas) EXPECT_EQ(sW(s.Milieu(c.nDebut, c.nNombre)), c.pszAttendu) << c.nDebut << " " << c.nNombre;
  ASSERT_NO_FATAL_FAILURE(RefuseAllocationsVM(1));
  EXPECT_EQ(sW(s.Milieu(1, 2)), L"");  // out of memory: the empty string, no exception
  ASSERT_NO_FATAL_FAILURE(RefuseAllocationsVM(0));
}

TEST_F(XYStringEngine, EndsWith) {
  const CXYString<wchar_t> s(L"file.txt");
  EXPECT_TRUE(s.bFinitPar(L".txt"));
  EXPECT_TRUE(s.bFinitPar(L""));
  EXPECT_TRUE(s.bFinitPar(nullptr));
  EXPECT_FALSE(s.bFinitPar(L".tx"));
  EXPECT_FALSE(CXYString<wchar_t>(L"t").bFinitPar(L".txt"));
}

TEST_F(XYStringEngine, AppendWithSeparator) {
  const struct {
    const wchar_t* pszDebut;
    const wchar_t* pszTexte;
    int32_t n;
    bool bSansSiVide;
    const wchar_t* pszAttendu;
  } aCas[] = {
      {L"a", L"b", 1, false, L"a/b"},  {L"a/", L"b", 1, false, L"a/b"}, {L"a", L"/b", 2, false, L"a/b"},
      {L"", L"b", 1, true, L"b"},      {L"", L"b", 1, false, L"/b"},    {L"a", L"b", 0, false, L"a"},
      {L"a", nullptr, 3, false, L"a/"}, {L"a", L"bcd", 2, false, L"a/bc"},
  };
  for (const auto& c : aCas) {
    CXYString<wchar_t> s(c.pszDebut);
    EXPECT_EQ(s.nAjouteAvecSeparateur(L"/", c.pszTexte, c.n, c.bSansSiVide), 0);
    EXPECT_EQ(sW(s), c.pszAttendu) << c.pszDebut << " + " << (c.pszTexte ? c.pszTexte : L"(null)");
  }
}

TEST_F(XYStringEngine, AppendConverted) {
  CXYString<char> s;
  EXPECT_EQ(s.nAjouteConvertiW(L"\u00e9t\u00e9", 1252), 0);
  EXPECT_EQ(std::string(s.pszGet()), "\xe9t\xe9");
  EXPECT_EQ(s.nAjouteConvertiXYW(CXYString<wchar_t>(L"-\u00e9"), 65001), 0);
  EXPECT_EQ(std::string(s.pszGet()), "\xe9t\xe9-\xc3\xa9");
  EXPECT_EQ(s.nAjouteConvertiW(L"", 1252), 0);
  EXPECT_EQ(s.nLongueur(), 6);
}

TEST_F(XYStringEngine, OutOfMemoryRaisesInTheEngine) {
  CXYString<wchar_t> s(L"abc");
  ASSERT_NO_FATAL_FAILURE(RefuseAllocationsVM(1));
  EXPECT_THROW(s.nAjoute(L"a longer text than the string's buffer holds"), std::bad_alloc);
  ASSERT_NO_FATAL_FAILURE(RefuseAllocationsVM(0));
  EXPECT_EQ(sW(s), L"abc");
}

}  // namespace
