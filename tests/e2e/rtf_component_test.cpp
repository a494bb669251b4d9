// The RTF component as the virtual machine sees it: its description record
// and tables, and its conversion functions called through their stubs.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/component/yj_library.h"
#include "base/string/xystring.h"
#include "base/value/any.h"
#include "rtf/binding/rtf_binding.h"
#include "rtf/layout/interfaces_parseur.h"
#include "tests/e2e/rtf_component_fixture.h"
#include "vm/zvvm.h"

namespace {

TEST_F(ComposanteRtf, DescriptionRecordKinds) {
  struct stCas {
    int32_t nType;
    int64_t nValeur;
  };
  const stCas cas[] = {{0, 18}, {1, 5}, {2, 77}, {3, 1}, {14, 12}, {22, 14}, {29, 1071}, {32, 2},
                       {5, 0},  {6, 0}, {15, 0}, {20, 0}, {23, 0},  {26, 0}};
  for (const stCas& c : cas) EXPECT_EQ(nInfo(c.nType), c.nValeur) << "kind " << c.nType;
  EXPECT_EQ(nInfo(33), reinterpret_cast<int64_t>(m_pst));
  EXPECT_EQ(nInfo(21), reinterpret_cast<int64_t>(m_pst->pstFonctions));
  EXPECT_EQ(std::wcscmp(m_pst->pszTagModule, L"ZVRTF"), 0);
}

TEST_F(ComposanteRtf, FunctionsAndConstants) {
  struct stCas {
    int32_t nNumero;
    uint64_t nDrapeaux;
    int nSurcharges;
    bool bRoutine;
  };
  const stCas cas[] = {{1, 0x48081c302a400, 1, true},   {2, 0x81c1028000, 2, true},     {3, 0x1081c1028000, 2, true},
                       {4, 0x1081c1010000, 2, true},    {5, 0x1081c1028000, 2, true},   {6, 0x48081c302a400, 2, false},
                       {7, 0x48081c302a400, 1, false},  {10, 0x48081c302a400, 2, false}, {12, 0x48081c302a400, 1, false},
                       {13, 0x1081c1010000, 1, true},   {14, 0x1081c102a005, 1, true}};
  for (const stCas& c : cas) {
    const stDESCFONCTION& f = Fonction(c.nNumero);
    EXPECT_EQ(f.nAttribut1 | uint64_t{f.nAttribut2} << 32, c.nDrapeaux) << c.nNumero;
    EXPECT_EQ(f.nModule, 5) << c.nNumero;
    EXPECT_EQ(f.nIndice, c.nNumero - 1);
    ASSERT_EQ(f.nNbSurcharges, c.nSurcharges) << c.nNumero;
    for (int s = 0; s < f.nNbSurcharges; ++s) EXPECT_EQ(f.pstSurcharges[s].pfnStub != nullptr, c.bRoutine) << c.nNumero;
  }
  // Function 12: result boolean, then three integers and a buffer by reference.
  uint32_t anSignature[5];
  std::memcpy(anSignature, Fonction(12).pstSurcharges[0].pSignature, sizeof anSignature);
  EXPECT_EQ(anSignature[0], 1u);
  EXPECT_EQ(anSignature[4], 32796u);
  const auto* pstConstantes = static_cast<const stDESCCONSTANTERTF*>(m_pst->pConstantes);
  EXPECT_EQ(pstConstantes[0].nNumero, 15);
  EXPECT_EQ(pstConstantes[0].nIdentifiant, 0x841);
  EXPECT_EQ(pstConstantes[7].nValeur, 2);
  EXPECT_EQ(pstConstantes[7].nGenre, 0x805u);
  EXPECT_EQ(pstConstantes[11].nIdentifiant, 0x153c);
  EXPECT_EQ(pstConstantes[11].nAttribut, 0x4808103002410u);
}

TEST_F(ComposanteRtf, FunctionOneAnswersFalse) {
  int32_t an[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  void* ap[9];
  for (int i = 0; i < 9; ++i) ap[i] = &an[i];
  const zvvm::stRESULTAT r = stAppelle(1, 0, ap);
  EXPECT_TRUE(r.bPresent);
  EXPECT_EQ(r.nTypeCode, 1u);
  EXPECT_EQ(r.nEntier, 0);
}

TEST_F(ComposanteRtf, RtfToHtml) {
  EXPECT_EQ(sRtfEnHtml(L""), L"");
  const std::wstring s = sRtfEnHtml(L"{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 Hello {\\b world}\\par}");
  EXPECT_NE(s.find(L"Hello <b>world</b>"), std::wstring::npos) << s;
  // The integer of the second form is accepted and not used.
  const wchar_t* psz = L"{\\rtf1 x}";
  int32_t n = 7;
  void* ap[] = {&psz, &n};
  EXPECT_EQ(stAppelle(2, 1, ap).sTexte, sRtfEnHtml(psz));
}

TEST_F(ComposanteRtf, HtmlToTextByValueType) {
  // A wide string without a character set is read as UTF-8.
  EXPECT_EQ(sHtmlEnTexte(ValeurW(L"caf\u00e9 <b>\u65e5\u672c</b>")), L"caf\u00e9 \u65e5\u672c");
  // A buffer gives its bytes as they are (here in the host's code page, 1252).
  EXPECT_EQ(sHtmlEnTexte(ValeurBinaire("a&eacute;\xe9")), L"a\u00e9\u00e9");
  EXPECT_EQ(sHtmlEnTexte(ValeurA("x<br>y")), L"x\r\ny");
  CAny clEntier;
  clEntier.ChangeType(8);
  const int32_t nCinq = 5;
  clEntier.Noyau().vSetDonnee(&nCinq);
  EXPECT_EQ(sHtmlEnTexte(clEntier), L"");
  EXPECT_EQ(sHtmlEnTexte(ValeurW(L"")), L"");
  // With a character set, the bytes are read in its code page (204: 1251).
  CAny cl = ValeurBinaire("\xc0");
  int32_t nCharset = 204;
  void* ap[] = {&cl.Noyau(), &nCharset};
  EXPECT_EQ(stAppelle(4, 1, ap).sTexte, L"\u0410");
}

TEST_F(ComposanteRtf, HtmlToRtfInUtf8ForAWideString) {
  const std::string s = sHtmlEnRtf(ValeurW(L"<p>\u00e9t\u00e9</p>"));
  EXPECT_EQ(s.rfind("{\\rtf1\\ansi\\ansicpg65001\\deff0", 0), 0u) << s;
  EXPECT_NE(s.find("\\u233"), std::string::npos) << s;
  const std::string s1252 = sHtmlEnRtf(ValeurBinaire("<b>x</b>"));
  EXPECT_EQ(s1252.rfind("{\\rtf1\\ansi\\ansicpg1252\\deff0", 0), 0u) << s1252;
}

TEST_F(ComposanteRtf, UnreadableHtmlRaisesErrorWithLineAndMessage) {
  zvvm::SetLangueLocale(9);
  EXPECT_EQ(sHtmlEnTexte(ValeurA("ok\n<a =\"x\">")), L"");
  CXError* pclErreur = m_pclObjet->vpclGetErreur();
  ASSERT_TRUE(pclErreur->bEstErreur());
  EXPECT_EQ(pclErreur->dwGetNumero(), 50001u);
  const std::wstring sMessage = pclErreur->pszGetMessage();
  EXPECT_NE(sMessage.find(L"(line 2)"), std::wstring::npos) << std::string(sMessage.begin(), sMessage.end());
  EXPECT_NE(sMessage.find(L"'='"), std::wstring::npos) << sMessage;
}

TEST_F(ComposanteRtf, RtfToTextValue) {
  const wchar_t* psz = L"{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 caf\\'e9\\par \\u26085?\\u26412?\\par}";
  void* ap[] = {&psz};
  const zvvm::stRESULTAT r = stAppelle(14, 0, ap);
  EXPECT_EQ(r.nTypeCode, 31u);
  EXPECT_EQ(r.nTypeValeur, 16);
  EXPECT_EQ(r.sTexte, L"caf\u00e9\r\n\u65e5\u672c\r\n");
}

TEST_F(ComposanteRtf, TextToHtmlAndToRtf) {
  const wchar_t* psz = L"a  b<c>";
  void* ap[] = {&psz};
  EXPECT_EQ(stAppelle(3, 0, ap).sTexte, L"a&nbsp; b&lt;c&gt;");
  const std::string sRtf = stAppelle(13, 0, ap).sOctets;
  EXPECT_NE(sRtf.find("a\\u160? b<c>"), std::string::npos) << ::testing::PrintToString(sRtf);
}

TEST_F(ComposanteRtf, MessageOfErrorOneAndNoOther) {
  zvvm::SetLangueLocale(9);
  wchar_t sz[256];
  stCOMMANDECHAINE st{0, 5270, sz, 256, -1};
  EXPECT_GT(m_p->stGetExports().pfnCommande(3, &st), 0);
  EXPECT_EQ(std::wstring(sz).rfind(L"The HTML text could not be read", 0), 0u) << sz;
  zvvm::SetLangueLocale(12);
  stCOMMANDECHAINE stFr{0, 5270, sz, 256, -1};
  EXPECT_GT(m_p->stGetExports().pfnCommande(3, &stFr), 0);
  EXPECT_EQ(std::wstring(sz).rfind(L"Le texte HTML", 0), 0u) << sz;
  zvvm::SetLangueLocale(9);
  stCOMMANDECHAINE stAbsente{0, 5271, sz, 256, -1};
  EXPECT_EQ(m_p->stGetExports().pfnCommande(3, &stAbsente), 0);
}

TEST_F(ComposanteRtf, ObjectsHandedOut) {
  // 1 the converter, 2 the parser factory; the page exporter and the browser
  // configuration are not built.
  for (int32_t n : {0, 42, 7}) EXPECT_EQ(m_p->stGetExports().pfnQueryProxy(n), nullptr) << n;
  delete static_cast<IConvertisseurHtmlRtf*>(m_p->stGetExports().pfnQueryProxy(1));
  auto* pFabrique = static_cast<IParseurFactory*>(m_p->stGetExports().pfnQueryProxy(2));
  ASSERT_NE(pFabrique, nullptr);
  EXPECT_EQ(pFabrique->vnGetVersion(), 6);
  pFabrique->vRelease();
}

}  // namespace
