#include "base/mask/masque_numerique.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>

#include "base/convert/couleur.h"
#include "base/convert/nombre_c.h"
#include "base/mask/couleur_nom.h"
#include "base/mask/masque_systeme.h"
#include "base/mask/reglages_locaux.h"

namespace {

const wchar_t* pszTexteSpecialTest(int32_t nIndex) { return nIndex == 0 ? L"###" : L"autre"; }
const wchar_t* pszTexteSpecialPlus(int32_t nIndex) { return nIndex == 0 ? L" +++++ " : L""; }

// Masks read the environment's monetary conventions: fix them for the
// whole program (C.UTF-8 reports no fraction digits, hence 2).
class EnvironnementLocal : public ::testing::Environment {
 public:
  void SetUp() override { setenv("LC_ALL", "C.UTF-8", 1); }
};
const auto* const g_pEnvironnement = ::testing::AddGlobalTestEnvironment(new EnvironnementLocal);

// A mask held for one test, released at the end.
class Masque {
 public:
  explicit Masque(const wchar_t* psz, pfnTEXTESPECIAL pfn = pszTexteSpecialTest)
      : m_p(new CMasqueNumerique(psz, pfn)) {}
  ~Masque() { m_p->nRelease(); }
  CMasqueNumerique* operator->() const { return m_p; }
  CMasqueNumerique& operator*() const { return *m_p; }

 private:
  CMasqueNumerique* m_p;
};

std::wstring sAffiche(const CMasque& m, const wchar_t* pszValeur) {
  CTString s;
  m.vConvertitTexte(pszValeur, s);
  return s.pszGet();
}

std::wstring sSaisie(const CMasque& m, const wchar_t* pszValeur) {
  CTString s;
  m.vConvertitTexteSaisie(pszValeur, s);
  return s.pszGet();
}

// A provider with fixed records.
class FournisseurTest : public IFournisseurFormat {
 public:
  void vAjouteReference() override { ++nRef; }
  void vLibere() override { --nRef; }
  bool vbSeparateursInsecables() override { return bInsecables; }
  const stFORMATNOMBRE* vpstFormatNombre() override { return &stNombre; }
  bool vbReglagesProcessusNombres() override { return bProcessus; }
  bool vbReglagesProcessusMonnaie() override { return bProcessus; }
  const stFORMATMONETAIRE* vpstFormatMonetaire() override { return &stMonnaie; }
  bool vbUnitesParDefaut() override { return pszUnites == nullptr; }
  const wchar_t* vpszListeUnites() override { return pszUnites; }

  int nRef = 0;
  bool bInsecables = false;
  bool bProcessus = false;
  const wchar_t* pszUnites = nullptr;
  stFORMATNOMBRE stNombre{2, L".", L",", 1};
  stFORMATMONETAIRE stMonnaie{2, L".", L",", 0, 1, L"$"};
};

struct stCas {
  const wchar_t* pszMasque;
  const wchar_t* pszValeur;
  const wchar_t* pszAffiche;
  const wchar_t* pszSaisie;
};

}  // namespace

// The process defaults: decimal separator ",", group separator space,
// currency "€", positive currency pattern 3, negative pattern 8.
TEST(MasqueNumerique, TableDesAffichagesEtSaisies) {
  const stCas cas[] = {
      {L"999 999,99", L"1234.5", L"1 234,50", L"1234,50"},
      {L"999 999,00", L"1234.5", L"1 234,5", L"1234,5"},
      {L"999 999,00", L"1234", L"1 234", L"1234"},
      {L"000", L"7", L"007", L"7"},
      {L"999", L"1234", L"###", L"###"},
      {L"999 999,99", L"-12", L"-12,00", L"-12,00"},
      {L"999,99;(999,99)", L"-12.5", L"(12,50)", L"-12,50"},
      {L"999,99;(999,99)", L"12.5", L"12,50", L"12,50"},
      {L"99 999,99 $", L"1234.5", L"1 234,50 \u20AC", L"1234,50"},
      {L"99 999,99 $$", L"1234.5", L"1 234,50 $", L"1234,50"},
      {L"99 999,99 $", L"-1234.5", L"-1 234,50 \u20AC", L"-1234,50"},
      {L"+99 999,99 $", L"-0.5", L"-0,50 \u20AC", L"-0,50"},
      {L"99,9 %", L"0.125", L"12,5 %", L"12,5"},
      {L"99 %%", L"12", L"12 %", L"12"},
      {L"99 \\%", L"12", L"12 %", L"12"},
      {L"999;-999;none", L"0", L"none", L"0"},
      {L"999;-999;none", L"-5", L"-5", L"-5"},
      {L"999 ", L"12", L"12", L"12"},
      {L"999 -", L"-12", L"12 -", L"-12"},
      {L"99--99", L"1234", L"12-34", L"1234"},
      {L"(999)", L"-7", L"(7)", L"-7"},
      {L"() 999", L"7", L"() 7", L"7"},
      {L"999 999,99", L"0.5", L"0,50", L"0,50"},
      {L"999,99", L"", L"0,00", L"0,00"},
      {L"Exposant", L"12300", L"1,23E+04", L"1,23E+04"},
      {L"Exposant", L"-0.000125", L"-1,25E-04", L"-1,25E-04"},
      {L"Exposant", L"0", L"0E+00", L"0E+00"},
      {L"Bitcoin$", L"150000000", L"1,50 000 000 \u20BF", L"1,50000000"},
      {L"Bitcoin$", L"1", L"0,00 000 001 \u20BF", L"0,00000001"},
      {L"9.999.999", L"1234567", L"1 234 567", L"1234567"},
      {L"999.", L"12", L"12", L"12"},
      {L"999.x", L"12", L"12.x", L"12."},
      {L"[Rouge]999,99", L"3.5", L"3,50", L"3,50"},
      {L"", L"abc", L"abc", L"abc"},
      {L"999", L"###", L"###", L"###"},
    {L"999;-999;0,00 $", L"0", L"0,00 \u20AC", L"0"},
    {L"999,99", L"1.239", L"1,23", L"1,23"},  // the caller rounds: digits past the mask are cut
    {L"99 999", L"-123456", L"###", L"###"},
  };
  for (const stCas& c : cas) {
    Masque m(c.pszMasque);
    EXPECT_EQ(sAffiche(*m, c.pszValeur), c.pszAffiche) << c.pszMasque << " / " << c.pszValeur;
    EXPECT_EQ(sSaisie(*m, c.pszValeur), c.pszSaisie) << c.pszMasque << " / " << c.pszValeur;
  }
}

// The same values under the conventions of three contexts: the process
// defaults (no provider), an English-speaking one and a Swiss one.
TEST(MasqueNumerique, TableParConventions) {
  FournisseurTest anglais;
  anglais.stMonnaie = {2, L".", L",", 0, 0, L"$"};
  FournisseurTest suisse;
  suisse.stNombre = {2, L".", L"'", 1};
  suisse.stMonnaie = {2, L".", L"'", 2, 9, L"CHF"};
  struct {
    const wchar_t* pszMasque;
    FournisseurTest* pFournisseur;
    const wchar_t* pszValeur;
    const wchar_t* pszAffiche;
  } cas[] = {
    {L"NumSystemMask", nullptr, L"-1234567.891", L"-1 234 567,89"},
    {L"NumSystemMask", &anglais, L"-1234567.891", L"-1,234,567.89"},
    {L"NumSystemMask", &suisse, L"1234567.5", L"1'234'567.50"},
    {L"MoneySystemMask$", nullptr, L"1234.5", L"1 234,50 \u20AC"},
    {L"MoneySystemMask$", nullptr, L"-1234.5", L"-1 234,50 \u20AC"},
    {L"MoneySystemMask$", &anglais, L"1234.5", L"$1,234.50"},
    {L"MoneySystemMask$", &anglais, L"-1234.5", L"($1,234.50)"},
    {L"MoneySystemMask$", &suisse, L"1234567.5", L"CHF 1'234'567.50"},
    {L"MoneySystemMask$", &suisse, L"-5", L"-CHF 5.00"},
    {L"MoneySystemMask", &anglais, L"0.1", L"0.10"},
    {L"999 999,99 $", &anglais, L"1234.5", L"1,234.50 $"},
    {L"999 999,99 $", &suisse, L"-1234.5", L"-1'234.50 CHF"},
    {L"9 999,99", &suisse, L"12345", L"###"},
    {L"DiskSize", nullptr, L"1535", L"1,50 Ko"},  // the unit's two decimals round
    {L"DiskSize", &anglais, L"1535", L"1.50 Ko"},
  };
  for (const auto& c : cas) {
    Masque m(c.pszMasque);
    if (c.pFournisseur != nullptr) m->vAttache(c.pFournisseur, 0);
    EXPECT_EQ(sAffiche(*m, c.pszValeur), c.pszAffiche) << c.pszMasque << " / " << c.pszValeur;
  }
  EXPECT_EQ(anglais.nRef, 0);
  EXPECT_EQ(suisse.nRef, 0);
}

TEST(MasqueNumerique, DepassementEnPlus) {
  Masque m(L"999", pszTexteSpecialPlus);
  EXPECT_EQ(sAffiche(*m, L"12345"), L"+++");
  Masque mLarge(L"99999", pszTexteSpecialPlus);
  EXPECT_EQ(sAffiche(*mLarge, L"123456"), L" +++++ ");
}

TEST(MasqueNumerique, TailleDisque) {
  Masque m(L"DiskSize");
  EXPECT_EQ(sAffiche(*m, L"1536"), L"1,50 Ko");
  EXPECT_EQ(sAffiche(*m, L"1"), L"1 octet");
  EXPECT_EQ(sAffiche(*m, L"1000"), L"1000 octets");
  EXPECT_EQ(sAffiche(*m, L"1073741824"), L"1,00 Go");
  EXPECT_EQ(sAffiche(*m, L"1125899906842624"), L"1,00 Po");
  CTString s;
  m->FormateTailleDisque(s, 3, 1048576.0 * 3);
  EXPECT_STREQ(s.pszGet(), L"3,00 Mo");
  m->FormateTailleDisque(s, 6, 1);
  EXPECT_STREQ(s.pszGet(), L"");

  FournisseurTest f;
  f.pszUnites = L"B;KB;MB;GB;TB;";
  m->vAttache(&f, 0);
  EXPECT_EQ(sAffiche(*m, L"2048"), L"2.00 KB");
  m->vAttache(nullptr, 0);
  EXPECT_EQ(f.nRef, 0);
}

TEST(MasqueNumerique, PlusDeTeteIgnoreALAffichage) {
  Masque m(L"+999");
  EXPECT_EQ(sAffiche(*m, L"+12"), L"12");
  EXPECT_EQ(sAffiche(*m, L"-12"), L"-12");
}

TEST(MasqueNumerique, DecalagesDeVirgule) {
  struct {
    const wchar_t* pszValeur;
    int32_t n;
    const wchar_t* pszDroite;
    const wchar_t* pszGauche;
  } cas[] = {
      {L"0", 2, L"0", L"0"},
      {L"0.125", 2, L"12.5", L"0.00125"},
      {L"0.005", 2, L"0.5", L"0.00005"},
      {L"-1.5", 2, L"-150", L"-0.015"},
      {L"12", 2, L"1200", L"0.12"},
      {L"0.00", 2, L"0", L"0"},
      {L"150000000", 8, L"15000000000000000", L"1.5"},
      {L"100000000", 8, L"10000000000000000", L"1"},
  };
  for (const auto& c : cas) {
    CTString s;
    DecaleVirguleDroite(c.pszValeur, c.n, s);
    EXPECT_STREQ(s.pszGet(), c.pszDroite) << c.pszValeur;
    DecaleVirguleGauche(c.pszValeur, c.n, s);
    EXPECT_STREQ(s.pszGet(), c.pszGauche) << c.pszValeur;
  }
}

TEST(MasqueNumerique, MasquesSysteme) {
  Masque mNombre(L"NumSystemMask");
  EXPECT_STREQ(mNombre->vpszGetMasque(), L"+99 999 999 999 999 999,99");
  EXPECT_EQ(mNombre->nGetFlags() & kMasqueSysteme, kMasqueSysteme);
  EXPECT_EQ(sAffiche(*mNombre, L"-1234567.8"), L"-1 234 567,80");

  Masque mMonnaie(L"MoneySystemMask$");
  EXPECT_STREQ(mMonnaie->vpszGetMasque(), L"+99 999 999 999 999 999,99 $");
  EXPECT_EQ(mMonnaie->nGetFlags(), kMasqueSysteme | kMasqueMonetaireSymbole);
  EXPECT_EQ(sAffiche(*mMonnaie, L"-5"), L"-5,00 \u20AC");

  Masque mSansSymbole(L"MoneySystemMask");
  EXPECT_STREQ(mSansSymbole->vpszGetMasque(), L"+99 999 999 999 999 999,99");

  DefinitReglageLocal(kReglageMotifMonetaireNegatif, L"0");
  Masque mParentheses(L"MoneySystemMask$");
  DefinitReglageLocal(kReglageMotifMonetaireNegatif, nullptr);
  EXPECT_STREQ(mParentheses->vpszGetMasque(), L"99 999 999 999 999 999,99 $;(99 999 999 999 999 999,99) $");
  EXPECT_EQ(sAffiche(*mParentheses, L"-5"), L"(5,00) \u20AC");

  Masque mCourt(L"NumSystemMask");
  mCourt->SetNbChiffres(4);
  mCourt->vSetMasques(nullptr, L"NumSystemMask");
  EXPECT_STREQ(mCourt->vpszGetMasque(), L"+    9 999,99");
}

TEST(MasqueNumerique, ReglagesDecimalesEtMasqueDeBase) {
  DefinitReglageLocal(kReglageDecimalesNombres, L"3");
  Masque m(L"NumSystemMask");
  DefinitReglageLocal(kReglageDecimalesNombres, nullptr);
  EXPECT_STREQ(m->vpszGetMasque(), L"+99 999 999 999 999 999,999");
  CTString s;
  ConstruitMasqueNumeriqueBase(20, 0, {L' ', L','}, s);
  EXPECT_STREQ(s.pszGet(), L"+99 999 999 999 999 999 999");
  ConstruitMasqueNumeriqueBase(0, 1, {L' ', L','}, s);
  EXPECT_STREQ(s.pszGet(), L"+     9,9");
}

TEST(MasqueNumerique, MasquesMonetairesDuFournisseur) {
  struct {
    int32_t nPositif;
    int32_t nNegatif;
    const wchar_t* pszMasque;
  } cas[] = {
      {3, 8, L"+99 999 999 999 999 999,99 $"},
      {3, 15, L"(99 999 999 999 999 999,99 $)"},
      {0, 5, L"$99 999 999 999 999 999,99;-99 999 999 999 999 999,99$"},
      {0, 16, L"$99 999 999 999 999 999,99;"},
  };
  for (const auto& c : cas) {
    stFORMATMONETAIRE st{2, L",", L" ", c.nPositif, c.nNegatif, L"\u20AC"};
    CTString s;
    ConstruitMasqueMonetaireFormat(st, {L' ', L','}, s);
    EXPECT_STREQ(s.pszGet(), c.pszMasque) << c.nPositif << "/" << c.nNegatif;
  }
  const wchar_t* apszNombres[] = {L"(99 999 999 999 999 999)", L"+99 999 999 999 999 999", L"+ 99 999 999 999 999 999",
                                  L"99 999 999 999 999 999 +"};
  for (int32_t n = 0; n < 4; ++n) {
    stFORMATNOMBRE st{0, L",", L" ", n};
    CTString s;
    ConstruitMasqueNombreFormat(st, 0, {L' ', L','}, s);
    EXPECT_STREQ(s.pszGet(), apszNombres[n]);
  }
}

TEST(MasqueNumerique, AttacheUnFournisseur) {
  FournisseurTest f;
  {
    Masque m(L"NumSystemMask");
    m->vAttache(&f, 0);
    EXPECT_EQ(f.nRef, 1);
    EXPECT_EQ(m->cGetSeparateurGroupe(), L',');
    EXPECT_EQ(m->cGetSeparateurDecimal(), L'.');
    EXPECT_STREQ(m->vpszGetMasque(), L"+99 999 999 999 999 999,99");
    EXPECT_EQ(sAffiche(*m, L"-1234.5"), L"-1,234.50");

    f.stNombre.pszSeparateurGroupe = L" ";
    f.bInsecables = true;
    m->vAttache(&f, 0);
    EXPECT_EQ(m->cGetSeparateurGroupe(), L'\u00A0');
    f.stNombre.pszSeparateurGroupe = L"";
    m->vAttache(&f, 0);
    EXPECT_EQ(m->cGetSeparateurGroupe(), L' ');

    Masque mMonnaie(L"MoneySystemMask$");
    mMonnaie->vAttache(&f, 0);
    EXPECT_STREQ(mMonnaie->pszGetSymboleMonetaire(), L"$");
    EXPECT_STREQ(mMonnaie->vpszGetMasque(), L"+$99 999 999 999 999 999,99");
    EXPECT_EQ(sAffiche(*mMonnaie, L"-3"), L"-$3.00");

    Masque mPropre(L"99 999,99 $");
    mPropre->vAttache(&f, kOptionSymbolePropre);
    EXPECT_STREQ(mPropre->pszGetSymboleMonetaire(), L"\u20AC");

    f.bProcessus = true;
    mMonnaie->vAttache(&f, 0);
    EXPECT_EQ(mMonnaie->cGetSeparateurDecimal(), L',');
    EXPECT_STREQ(mMonnaie->pszGetSymboleMonetaire(), L"\u20AC");
    EXPECT_STREQ(mMonnaie->vpszGetMasque(), L"+99 999 999 999 999 999,99 $");
  }
  EXPECT_EQ(f.nRef, 0);
}

TEST(MasqueNumerique, CommutateursDuProcessus) {
  FournisseurTest f;
  Masque m(L"999 999,99 $");
  m->vAttache(&f, 0);
  EXPECT_EQ(sAffiche(*m, L"1234.5"), L"1,234.50 $");
  gstCommutateursLocaux.bSeparateurDecimal = true;
  gstCommutateursLocaux.bSeparateurGroupe = true;
  gstCommutateursLocaux.bSymboleMonetaire = true;
  EXPECT_EQ(sAffiche(*m, L"1234.5"), L"1 234,50 \u20AC");
  gstCommutateursLocaux.bSeparateurDecimal = false;
  gstCommutateursLocaux.bSeparateurGroupe = false;
  gstCommutateursLocaux.bSymboleMonetaire = false;
  m->vAttache(nullptr, 0);
}

TEST(MasqueNumerique, SectionsEtCouleurs) {
  Masque m(L"[Rouge]999;[#102030](999);[Vert]zero");
  CTString s;
  uint32_t dwCouleur;
  EXPECT_STREQ(m->pszSection(0, false, s, &dwCouleur), L"999");
  EXPECT_EQ(dwCouleur, 0x0000FFu);
  EXPECT_STREQ(m->pszSection(1, false, s, &dwCouleur), L"(999)");
  EXPECT_EQ(dwCouleur, 0x302010u);
  EXPECT_STREQ(m->pszSection(2, false, s, &dwCouleur), L"zero");
  EXPECT_STREQ(m->pszSection(3, false, s, &dwCouleur), L"autre");
  EXPECT_EQ(dwCouleur, kSansCouleur);
  EXPECT_STREQ(m->pszSection(4, false, s), L"");
  EXPECT_STREQ(m->pszMasquePourValeur(L"-0.", false, s), L"zero");
  EXPECT_STREQ(m->pszMasquePourValeur(L"(5)", false, s), L"(999)");
  EXPECT_TRUE(m->bNegatifEntreParentheses(false));
  EXPECT_TRUE(m->bAvecSectionZero(false));

  Masque mSimple(L"999");
  EXPECT_STREQ(mSimple->pszSection(1, false, s), L"999");
  EXPECT_STREQ(mSimple->pszSection(2, false, s), L"999");

  Masque mSecond(L"999,99");
  mSecond->vSetMasques(L"9999", L"999,99");
  EXPECT_EQ(sAffiche(*mSecond, L"12"), L"12,00");
  EXPECT_EQ(sSaisie(*mSecond, L"12"), L"12");
}

TEST(MasqueNumerique, NomsDeCouleurs) {
  EXPECT_EQ(dwCouleurDepuisNom(L"rouge"), 0x0000FFu);
  EXPECT_EQ(dwCouleurDepuisNom(L"PASTELBLUE"), 0xFF9999u);
  EXPECT_EQ(dwCouleurDepuisNom(L"Orange"), 0x40C0FFu);
  EXPECT_EQ(dwCouleurDepuisNom(L"#"), 0u);
  EXPECT_EQ(dwCouleurDepuisNom(L"#FF0000"), 0x0000FFu);
  EXPECT_EQ(dwCouleurDepuisNom(L"transparent"), 0xFFFFFFFFu);
  EXPECT_EQ(dwCouleurDepuisNom(L"Transparent"), kSansCouleur);
  EXPECT_EQ(dwCouleurDepuisNom(L"violet"), kSansCouleur);
}

TEST(MasqueNumerique, BitcoinRestePositionneApresUnAutreMasque) {
  Masque m(L"Bitcoin$");
  EXPECT_STREQ(m->vpszGetMasque(), L"9 999 999,99 999 999 \u20BF");
  EXPECT_EQ(m->nGetFlags(), kMasqueBitcoin);
  m->vSetMasques(nullptr, L"999");
  EXPECT_EQ(m->nGetFlags() & kMasqueBitcoin, kMasqueBitcoin);
  EXPECT_STREQ(m->pszGetMasqueDonne(), L"999");
}

TEST(MasqueNumerique, ValeursCompatibles) {
  struct {
    const wchar_t* pszMasque;
    const wchar_t* pszValeur;
    bool bCompatible;
  } cas[] = {
      {L"999,99", L"12.5", true},      {L"999,99", L"12,55", true},    {L"999,99", L"1.2345", false},
      {L"999,99", L"1234", false},     {L"999,99", L"-1", false},      {L"-999,99", L"-1", true},
      {L"999;(999)", L"-1", true},     {L"999;-999;0", L"0", true},    {L"999", L"1a", false},
      {L"999,99", L"1.2.3", false},    {L"", L"n'importe", true},      {L"Exposant", L"1.5E+300", true},
      {L"Exposant", L"1E1234", false}, {L"Exposant", L"1E+-3", false}, {L"DiskSize", L"123456789012", true},
  };
  for (const auto& c : cas) {
    Masque m(c.pszMasque);
    EXPECT_EQ(m->vbValeurCompatible(c.pszValeur), c.bCompatible) << c.pszMasque << " / " << c.pszValeur;
  }
}

TEST(MasqueNumerique, FiltreDesCaracteres) {
  Masque m(L"999,99;-999,99");
  wchar_t c = L'.';
  EXPECT_TRUE(m->vbFiltreCaractere(c, 2, 2, L"12"));
  EXPECT_EQ(c, L',');
  c = L'\t';
  EXPECT_FALSE(m->vbFiltreCaractere(c, 0, 0, L""));
  c = L'\r';
  EXPECT_TRUE(m->vbFiltreCaractere(c, 0, 0, L""));
  c = L'-';
  EXPECT_TRUE(m->vbFiltreCaractere(c, 0, 0, L"12"));
  EXPECT_FALSE(m->vbFiltreCaractere(c, 1, 1, L"12"));
  EXPECT_FALSE(m->vbFiltreCaractere(c, 0, 0, L"-12"));
  EXPECT_TRUE(m->vbFiltreCaractere(c, 0, 1, L"-12"));
  c = L'e';
  EXPECT_FALSE(m->vbFiltreCaractere(c, 0, 0, L""));

  Masque mSansSigne(L"999");
  c = L'-';
  EXPECT_FALSE(mSansSigne->vbFiltreCaractere(c, 0, 0, L""));

  Masque mExposant(L"Exposant");
  c = L'e';
  EXPECT_TRUE(mExposant->vbFiltreCaractere(c, 3, 3, L"1,5"));
  EXPECT_EQ(c, L'E');

  CTString s;
  EXPECT_TRUE(m->vbFiltreTexte(L"-1a2.5\t", 0, s));
  EXPECT_STREQ(s.pszGet(), L"-12,5");
}

TEST(MasqueNumerique, SigneOuPourcentEtExemples) {
  struct {
    const wchar_t* pszMasque;
    bool bSigneOuPourcent;
    const wchar_t* pszExemple;
  } cas[] = {
      {L"99,9 %", true, L"99,9"},      {L"99 %%", false, L"99 %%"},    {L"999;(999)", true, L"+999"},
      {L"+999,99", false, L"+999,99"}, {L"-999,99", true, L"+999,99"}, {L"DiskSize", false, L"99 999 999 999 999 999"},
  };
  for (const auto& c : cas) {
    Masque m(c.pszMasque);
    EXPECT_EQ(m->vbMasqueSigneOuPourcent(), c.bSigneOuPourcent) << c.pszMasque;
    CTString s;
    m->vAjouteTextesExemple(s);
    EXPECT_STREQ(s.pszGet(), c.pszExemple) << c.pszMasque;
  }
}

TEST(MasqueNumerique, EmplacementsDeLaBase) {
  Masque m(L"999");
  EXPECT_EQ(m->vnGetCodeType(), kCodeTypeMasque);
  EXPECT_EQ(m->vnGetLimite(), 0x7FFFFFFF);
  EXPECT_EQ(m->vpclGetMasqueNumerique(), &*m);
  EXPECT_EQ(m->vpclGetMasqueDateHeure(), nullptr);
  CTString s;
  m->vConvertitTexteInverse(L"1 234", s);
  EXPECT_STREQ(s.pszGet(), L"1 234");
  EXPECT_FALSE(m->vbEstVide());
  EXPECT_EQ(m->nAddRef(), 2);
  EXPECT_EQ(m->nRelease(), 1);
}

TEST(ReglagesLocaux, LaLocaleDuProcessusResteCelleDeLAppelant) {
  const char* pszAvant = setlocale(LC_ALL, "C.UTF-8");
  ASSERT_NE(pszAvant, nullptr);
  {
    Masque m(L"MoneySystemMask$");
    EXPECT_EQ(sAffiche(*m, L"2.5"), L"2,50 \u20AC");
  }
  EXPECT_STREQ(setlocale(LC_ALL, nullptr), "C.UTF-8");
  setlocale(LC_ALL, "C");
}

TEST(ReglagesLocaux, DecimalesDeLEnvironnement) {
  EXPECT_EQ(nDecimalesMonetairesEnvironnement(), 2);  // C.UTF-8 gives none
  setenv("LC_ALL", "xx_YY.absente", 1);
  EXPECT_EQ(nDecimalesMonetairesEnvironnement(), 2);
  setenv("LC_ALL", "C.UTF-8", 1);
}

TEST(ReglagesLocaux, SurchargesEtDefauts) {
  EXPECT_STREQ(pszReglageLocal(kReglageSeparateurDecimal, L","), L",");
  DefinitReglageLocal(kReglageSymboleMonetaire, L"CHF avec un nom bien trop long");
  EXPECT_STREQ(pszReglageSymboleMonetaire(), L"CHF avec un nom ");
  DefinitReglageLocal(kReglageSymboleMonetaire, nullptr);
  EXPECT_STREQ(pszReglageSymboleMonetaire(), L"\u20AC");
  DefinitReglageLocal(kReglageMotifMonetaireNegatif, L"");
  EXPECT_EQ(nReglageMotifMonetaireNegatif(), 8);
  DefinitReglageLocal(kReglageMotifMonetaireNegatif, nullptr);
  EXPECT_STREQ(pszReglageLocal(99, L"d"), L"d");
  EXPECT_DOUBLE_EQ(dLitReelC(L"12.5"), 12.5);
  EXPECT_DOUBLE_EQ(dLitReelC(L"abc"), 0);
}
