#include "engine/base/text/text_holder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <cwchar>

#include "base/string/lien_vm_test.h"
#include "base/string/xystring.h"

namespace {

const char* A(const STChaineAOuW& st) { return static_cast<const char*>(st.pTexte); }
const wchar_t* W(const STChaineAOuW& st) { return static_cast<const wchar_t*>(st.pTexte); }

TEST(ChaineAOuW, SetAndFree) {
  STChaineAOuW st;
  EXPECT_TRUE(st.bEstVide());
  st.SetChaineW(L"été");
  EXPECT_TRUE(st.bEstLarge());
  EXPECT_STREQ(W(st), L"été");
  st.SetChaineA("abc");
  EXPECT_FALSE(st.bEstLarge());
  EXPECT_STREQ(A(st), "abc");
  st.SetChaineA(nullptr);
  EXPECT_EQ(st.pTexte, nullptr);
  st.SetChaineW(L"x");
  st.Libere();
  EXPECT_EQ(st.pTexte, nullptr);
  EXPECT_FALSE(st.bEstLarge());
}

TEST(ChaineAOuW, CopyCarriesWidthAndOption) {
  STChaineAOuW stA;
  stA.SetChaineA("abc");
  stA.nDrapeaux |= STChaineAOuW::kOption;
  STChaineAOuW stCopie;
  stCopie.SetChaineW(L"old");
  EXPECT_TRUE(stCopie.Copie(stA));
  EXPECT_FALSE(stCopie.bEstLarge());
  EXPECT_NE(stCopie.pTexte, stA.pTexte);
  EXPECT_STREQ(A(stCopie), "abc");

  STChaineAOuW stW;
  stW.SetChaineW(L"wide");
  EXPECT_FALSE(stCopie.Copie(stW));  // the option is cleared for a wide text
  EXPECT_TRUE(stCopie.bEstLarge());
  EXPECT_STREQ(W(stCopie), L"wide");

  STChaineAOuW stConstruite(stA);
  EXPECT_STREQ(A(stConstruite), "abc");
  EXPECT_EQ(stConstruite.nDrapeaux & STChaineAOuW::kOption, STChaineAOuW::kOption);

  for (STChaineAOuW* p : {&stA, &stCopie, &stW, &stConstruite}) p->Libere();
}

TEST(ChaineAOuW, SelfAssignmentKeepsTheText) {
  STChaineAOuW st;
  st.SetChaineW(L"same");
  STChaineAOuW& stMeme = st;
  st = stMeme;
  EXPECT_STREQ(W(st), L"same");
  st.SetChaineW(W(st) + 1);  // re-set from its own text
  EXPECT_STREQ(W(st), L"ame");
  st.SetChaineA("texte");
  st.SetChaineA(A(st) + 1);
  EXPECT_STREQ(A(st), "exte");
  st.Libere();
}

TEST(ChaineAOuW, ViewWithoutCopy) {
  STChaineAOuW stProprietaire;
  stProprietaire.SetChaineA("shared");
  stProprietaire.nDrapeaux |= STChaineAOuW::kOption;
  STChaineAOuW stVue;
  stVue.ReprendSansCopie(stProprietaire);
  EXPECT_EQ(stVue.pTexte, stProprietaire.pTexte);
  EXPECT_EQ(stVue.nDrapeaux, STChaineAOuW::kOption);
  // Copying from a view of the same text reads it before anything is freed.
  stProprietaire.Copie(stVue);
  EXPECT_STREQ(A(stProprietaire), "shared");
  stProprietaire.Libere();
}

TEST(ChaineAOuW, EmptyAndBlank) {
  struct Cas {
    const char* psz;
    bool bVide;
    bool bBlanc;
  };
  const Cas aCas[] = {{"", true, true}, {"\t\t ", false, true}, {"\t x", false, false}, {"a", false, false}};
  for (const Cas& c : aCas) {
    STChaineAOuW st;
    st.SetChaineA(c.psz);
    EXPECT_EQ(st.bEstVide(), c.bVide) << c.psz;
    EXPECT_EQ(st.bEstBlanc(), c.bBlanc) << c.psz;
    st.Libere();
  }
  STChaineAOuW stW;
  stW.SetChaineW(L" \t");
  EXPECT_TRUE(stW.bEstBlanc());
  EXPECT_FALSE(stW.bEstVide());
  stW.Libere();
  EXPECT_TRUE(stW.bEstBlanc());
}

TEST(ChaineAOuW, WideStringOfEitherWidth) {
  LieMachineVirtuelle();
  STChaineAOuW st;
  CXYString<wchar_t> s(L"old");
  st.GetChaineW(s);
  EXPECT_TRUE(s.bVide());
  st.SetChaineA("caf\xE9\x80");
  st.GetChaineW(s);
  EXPECT_STREQ(s.pszGet(), L"caf\u00e9\u20ac");
  st.SetChaineW(L"\u0100x");
  st.GetChaineW(s);
  EXPECT_STREQ(s.pszGet(), L"\u0100x");
  st.Libere();
}

}  // namespace
