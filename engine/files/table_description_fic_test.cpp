#include "engine/files/table_description_fic.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <string>

#include "base/error/xerror.h"
#include "base/file/temp_dir_test.h"
#include "base/string/tstring.h"
#include "engine/base/io/zv_buffer_kq.h"
#include "engine/descriptions/table_desc.h"
#include "engine/files/data_file.h"
#include "engine/index/index_semantic_desc.h"
#include "engine/items/item.h"
#include "engine/items/item_test_support.h"
#include "engine/records/record_kq.h"

namespace {

constexpr uint32_t kVersion35Niveau9 = (9u << 16) | 35;
constexpr uint32_t kVersion35Niveau12 = (12u << 16) | 35;

struct stRubriqueCas {
  const wchar_t* pszNom;
  int32_t nType;
  uint32_t nTaille;
  uint32_t nDimension;
  uint16_t wCle;
};

// Item types and key kinds of a table: texts, integers, an array, a
// decimal, a key of each kind, an index of the first kind.
const stRubriqueCas kaRubriques[] = {
    {L"NOM", 2, 30, 1, CItem::kOptionCleDoublons},
    {L"PRENOM", 39, 20, 1, 0},
    {L"AGE", 5, 4, 1, CItem::kOptionCleUnique},
    {L"NOTES", 8, 8, 3, 0},
    {L"SOLDE", 41, 0, 1, 0},
    {L"LIEU", 24, 8, 1, CItem::kOptionIndex2064},
};

CTableDesc* pTable(const wchar_t* pszNomRubrique0 = L"NOM") {
  auto* d = new CTableDesc();
  d->nAddRef();
  for (const stRubriqueCas& c : kaRubriques) {
    CItem* p = pNouvelleRubrique(c.pszNom == kaRubriques[0].pszNom ? pszNomRubrique0 : c.pszNom, c.nType, c.nTaille, 0,
                             c.nDimension);
    p->wOptions = c.wCle;
    // A simple key is the single component of its own key.
    if (c.wCle != 0) p->tabComposantes.assign(1, {p, c.wCle, 0});
    p->guidRubrique[0] = static_cast<uint8_t>(c.nType);
    p->guidRubrique[15] = 0xAB;
    d->vAjouteRubriqueCumul(p);
    p->nRelease();
  }
  // A composite key over NOM and PRENOM, sort option 0x40, ascending.
  auto* k = pNouvelleRubrique(L"NOM_PRENOM", 2, 0, 0, 1);
  k->wOptions = 0x1040 | CItem::kOptionCleDoublons;
  k->vSetComposanteCle(0, d->pGetRubrique(0), 0x0800);
  k->vSetComposanteCle(1, d->pGetRubrique(1), 0x0800);
  d->nAjouteRubrique(k, true, true);
  k->nRelease();
  d->vReconstruitCles();
  d->vCalculePositions();
  d->vSetNom(L"CLIENT");
  d->vSetNomPhysique(L"client");
  d->vSetRepertoire(L"/donnees");
  d->m_guidFichier[3] = 0x42;
  auto f = std::make_shared<CFTDesc>();
  f->sNom = L"TEXTE";
  f->tabRubriques = {pszNomRubrique0, L"PRENOM"};
  d->vAjouteIndexTexte(f);
  return d;
}

std::string sEcrit(const CDescriptionTable& t, uint32_t nVersion, int32_t nLangue = 12) {
  CZVBufferKQ b(256, 256);
  stMateriauCle stCle;
  stCle.abSel[0] = 7;
  t.vEcrit(b, nVersion, stCle, nLangue, 1700000000);
  return std::string(reinterpret_cast<const char*>(b.pGetDonnees()), b.nGetTaille());
}

struct stLibere {
  void operator()(CDescriptionTable* p) const { p->vnRelease(); }
};
using PtrDescription = std::unique_ptr<CDescriptionTable, stLibere>;

// A file description over a new table description, holding one reference.
PtrDescription pDescription(CTableDesc* d) {
  PtrDescription p(new CDescriptionTable(d));
  p->nAddRef();
  d->nRelease();
  return p;
}

PtrDescription pLit(const CDescriptionTable& t, const std::string& s, uint32_t nVersion,
                                        int32_t* pnLangue = nullptr) {
  CZVBufferKQ b(256, 256);
  b.Ecrit(s.data(), s.size());
  b.PositionneDebut(0);
  stMateriauCle stCle;
  int32_t nLangue = -1;
  int64_t llDate = 0;
  PtrDescription p(static_cast<CDescriptionTable*>(t.vpclLit(b, nVersion, stCle, nLangue, llDate)));
  p->nAddRef();
  if (pnLangue != nullptr) *pnLangue = nLangue;
  return p;
}

// Full-text indexes are stored from format 19 on.
void VerifieEgales(const CTableDesc& a, const CTableDesc& b, bool bIndexTexte = true) {
  ASSERT_EQ(a.nGetNbRubriques(), b.nGetNbRubriques());
  for (uint32_t i = 0; i < a.nGetNbRubriques(); ++i) {
    const CItem& x = *a.pGetRubrique(i);
    const CItem& y = *b.pGetRubrique(i);
    SCOPED_TRACE(testing::Message() << "item " << i);
    EXPECT_EQ(x.pszNom, y.pszNom);
    EXPECT_EQ(x.nType, y.nType);
    EXPECT_EQ(x.nStockage, y.nStockage);
    EXPECT_EQ(x.nTaille, y.nTaille);
    EXPECT_EQ(x.nDimension, y.nDimension);
    EXPECT_EQ(x.nPosition, y.nPosition);
    EXPECT_EQ(x.wOptions, y.wOptions);
    EXPECT_EQ(0, std::memcmp(x.guidRubrique, y.guidRubrique, 16));
    if (x.vbEstIndexe()) {
      ASSERT_EQ(x.nNbComposantes(), y.nNbComposantes());
    }
    for (size_t k = 0; x.vbCleComposee() && k < x.nNbComposantes(); ++k)
      EXPECT_EQ(x.tabComposantes[k].pRubrique->pszNom, y.tabComposantes[k].pRubrique->pszNom);
  }
  EXPECT_EQ(a.nGetNbCles(), b.nGetNbCles());
  EXPECT_EQ(a.nGetTailleEnregistrement(), b.nGetTailleEnregistrement());
  EXPECT_EQ(a.pszGetNom(), b.pszGetNom());
  EXPECT_EQ(a.pszGetRepertoire(), b.pszGetRepertoire());
  EXPECT_EQ(0, std::memcmp(a.m_guidFichier, b.m_guidFichier, 16));
  if (!bIndexTexte) return;
  ASSERT_EQ(a.nGetNbIndexTexte(), b.nGetNbIndexTexte());
  for (uint32_t i = 0; i < a.nGetNbIndexTexte(); ++i) {
    EXPECT_EQ(a.pGetIndexTexte(i)->sNom, b.pGetIndexTexte(i)->sNom);
    EXPECT_EQ(a.pGetIndexTexte(i)->tabRubriques, b.pGetIndexTexte(i)->tabRubriques);
  }
}

TEST(TableDescriptionFic, ReadsBackEqualOverItemTypesAndKeys) {
  auto t = pDescription(pTable());
  t->GetFiltresFT(0) = {{0, 0, ""}, {2, 3, ""}, {5, 0, std::string("\x02le\x02la", 6)}};
  const uint32_t nVersion = (t->vnNiveauCompatibilite() << 16) | 35;
  int32_t nLangue = 0;
  auto l = pLit(*t, sEcrit(*t, nVersion), nVersion, &nLangue);
  VerifieEgales(t->GetDescription(), l->GetDescription());
  EXPECT_EQ(12, nLangue);
  EXPECT_EQ(t->GetFiltresFT(0), l->GetFiltresFT(0));
  // Key words: composite 0x1040 stays 0x1040 (ascending written as 0x400).
  EXPECT_EQ(0x1040 | CItem::kOptionCleDoublons, l->GetDescription().pGetRubrique(6)->wOptions);
  CTString s;
  EXPECT_TRUE(t->vbCompare(*l, s));
}

TEST(TableDescriptionFic, NamesOutside1252RaiseTheLevelTo10AndGoAsUTF8) {
  // A composite key with a Unicode text component needs level 9.
  auto t9 = pDescription(pTable(L"NOMÉ"));
  EXPECT_EQ(9u, t9->vnNiveauCompatibilite());

  const std::string s9 = sEcrit(*t9, kVersion35Niveau9);
  EXPECT_NE(std::string::npos, s9.find(std::string("\x04NOM\xC9\0", 6)));  // short text in code page 1252
  auto t10 = pDescription(pTable(L"NOMΩ"));
  ASSERT_EQ(10u, t10->vnNiveauCompatibilite());
  const uint32_t nVersion10 = (10u << 16) | 35;
  const std::string s10 = sEcrit(*t10, nVersion10);
  EXPECT_NE(std::string::npos, s10.find(std::string("NOM\xCE\xA9\0", 6)));  // UTF-8 text
  EXPECT_EQ(L"NOMΩ", pLit(*t10, s10, nVersion10)->GetDescription().pGetRubrique(0)->pszNom);
  EXPECT_EQ(L"NOMÉ", pLit(*t9, s9, kVersion35Niveau9)->GetDescription().pGetRubrique(0)->pszNom);
}

TEST(TableDescriptionFic, Format4BlockEndingAfterTheJournaledMarker) {
  auto t = pDescription(pTable());
  t->GetDescription().vSetRepJournal(L"J3");
  t->GetDescription().vSetRepJournal2(L"J4");
  const uint32_t nVersion = (9u << 16) | 4;
  const std::string s = sEcrit(*t, nVersion);
  auto l = pLit(*t, s, nVersion);
  VerifieEgales(t->GetDescription(), l->GetDescription(), false);
  EXPECT_EQ(L"J3", l->GetDescription().pszGetRepJournal());
  // Sections 4 on cut: two compact long texts of two characters.
  int32_t nLangue = -1;
  auto c = pLit(*t, s.substr(0, s.size() - 10), nVersion, &nLangue);
  EXPECT_EQ(L".", c->GetDescription().pszGetRepJournal());
  EXPECT_EQ(0, nLangue);
  EXPECT_EQ(0u, c->GetDescription().nGetNbIndexTexte());
  EXPECT_STREQ(L".fic", c->GetDescription().pszGetExtension());
  EXPECT_EQ(t->GetDescription().nGetNbRubriques(), c->GetDescription().nGetNbRubriques());
}

TEST(TableDescriptionFic, DamagedBlocksAreRefusedNeverCrash) {
  auto t = pDescription(pTable());
  t->GetFiltresFT(0) = {{5, 0, std::string("\x02le", 3)}};
  const std::string s = sEcrit(*t, kVersion35Niveau12);
  const auto nResultat = [&](const std::string& sBloc) -> uint32_t {
    try {
      pLit(*t, sBloc, kVersion35Niveau12);
    } catch (const CZVBufferKQ::CXZVBufferError&) {
      return 1;  // the header reader turns it into 70418
    } catch (const CXError& e) {
      return e.dwGetNumero();
    }
    return 0;
  };
  EXPECT_EQ(0u, nResultat(s));
  for (size_t n = 0; n < s.size(); ++n) {
    const uint32_t e = nResultat(s.substr(0, n));
    EXPECT_TRUE(e == 0 || e == 1 || e == 70418) << "cut at " << n << ": " << e;
  }
  for (size_t i = 0; i < s.size(); ++i) {
    for (const uint8_t x : {0xFF, 0x80, 0x01}) {
      std::string d = s;
      d[i] = static_cast<char>(d[i] ^ x);
      const uint32_t e = nResultat(d);
      EXPECT_TRUE(e == 0 || e == 1 || e == 70418) << "byte " << i << " ^ " << int{x} << ": " << e;
    }
  }
}

TEST(TableDescriptionFic, AnExpressionThatCannotBeStoredIsRefused) {
  auto t = pDescription(pTable());
  CItem& c = *t->GetDescription().pGetRubrique(1);
  c.pszExpression = L"NOM + 1";
  c.bEtat |= CItem::kEtatStocke20;
  try {
    sEcrit(*t, kVersion35Niveau12);
    ADD_FAILURE();
  } catch (const CXError& e) {
    EXPECT_EQ(72354u, e.dwGetNumero());
  }
}

TEST(TableDescriptionFic, DataFileCreatedAndReopenedReadsBackItsDescription) {
  DossierTemporaire dossier;
  const std::wstring sChemin = dossier.wSous("client.fic");
  auto* t = new CDescriptionTable(pTable());
  t->GetDescription().nRelease();
  t->GetDescription().m_dwOptions |= 1u << 25;  // identifier range
  {
    CFileFic f(t);
    f.Ouvre(sChemin.c_str(), L"", L"", false, 0, 0, 0, kAccesLectureEcriture, kVerrouAucun, kCreationVide, 0);
    std::unique_ptr<CRecordKQ> r(f.pclNouvelEnregistrement());
    std::memset(r->vpGetAdresseEcriture(0), 'x', t->vnTailleDonnees());
    f.AjouteEnregistrement(*r, 0);
    f.vFerme();
  }
  auto* pVide = new CTableDesc();
  CFileFic f(new CDescriptionTable(pVide));
  f.Ouvre(sChemin.c_str(), L"", L"", false, 0, 0, 0, kAccesLecture, kVerrouAucun, kCreationExistant, 0);
  auto* l = dynamic_cast<CDescriptionTable*>(f.pclGetDescription());
  ASSERT_NE(nullptr, l);
  EXPECT_TRUE(l->vbPlageIdentifiants());
  auto o = pDescription(pTable());
  VerifieEgales(o->GetDescription(), l->GetDescription());
  std::unique_ptr<CRecordKQ> r(f.pclNouvelEnregistrement());
  f.LitEnregistrementNumero(1, *r, 0, false);
  EXPECT_EQ('x', static_cast<char>(r->vpGetAdresseLecture(0)[0]));
}

}  // namespace

namespace {

TEST(TableDescriptionFic, AFileShorterThanItsDefaultRecordIsRefused) {
  DossierTemporaire dossier;
  const std::wstring sChemin = dossier.wSous("client.fic");
  int64_t llFin = 0;
  {
    auto* t = new CDescriptionTable(pTable());
    t->GetDescription().nRelease();
    CFileFic f(t);
    f.Ouvre(sChemin.c_str(), L"", L"", false, 0, 0, 0, kAccesLectureEcriture, kVerrouAucun, kCreationVide, 0);
    llFin = f.vllGetTaille();
    f.vFerme();
  }
  ASSERT_EQ(0, truncate(dossier.sSous("client.fic").c_str(), llFin - 1));
  try {
    CFileFic f(new CDescriptionTable(new CTableDesc()));
    f.Ouvre(sChemin.c_str(), L"", L"", false, 0, 0, 0, kAccesLecture, kVerrouAucun, kCreationExistant, 0);
    ADD_FAILURE();
  } catch (const CXError& e) {
    EXPECT_EQ(70418u, e.dwGetNumero());
  }
}

}  // namespace

namespace {

TEST(TableDescriptionFic, AJournalTableCarriesItsJournaledDescription) {
  auto t = pDescription(pTable());
  t->GetDescription().m_dwOptions |= 1u << 29;
  t->GetDescription().m_nGenre = 2;
  CTableDesc* j = pTable(L"NOMJ");
  j->m_pszTexteSupplementaire = L"journalisee";
  t->SetJournalisee(j);
  j->nRelease();
  t->GetDescription().m_pszTexteSupplementaire = L"principale";
  const std::string s = sEcrit(*t, kVersion35Niveau12);
  auto l = pLit(*t, s, kVersion35Niveau12);
  VerifieEgales(t->GetDescription(), l->GetDescription());
  EXPECT_EQ(2, l->GetDescription().m_nGenre);
  ASSERT_NE(nullptr, l->pGetJournalisee());
  VerifieEgales(*j, *l->pGetJournalisee());
  EXPECT_EQ(L"principale", l->GetDescription().m_pszTexteSupplementaire);
  EXPECT_EQ(L"journalisee", l->pGetJournalisee()->m_pszTexteSupplementaire);
}

TEST(TableDescriptionFic, ASemanticIndexNeedsLevel31AndReadsBack) {
  auto t = pDescription(pTable());
  auto x = std::make_shared<CIndexSemanticDesc>();
  x->sNom = CXYString<wchar_t>(L"SENS");
  x->abIdentifiant[0] = 0x12;
  x->abIdentifiant[5] = 0x34;
  t->GetDescription().vAjouteIndexSemantique(x, false);
  ASSERT_EQ(31u, t->vnNiveauCompatibilite());
  const uint32_t nVersion = (31u << 16) | 35;
  auto l = pLit(*t, sEcrit(*t, nVersion), nVersion);
  ASSERT_EQ(1u, l->GetDescription().nGetNbIndexSemantiques());
  const CIndexSemanticDesc& y = *l->GetDescription().pGetIndexSemantique(0);
  EXPECT_STREQ(L"SENS", y.sNom.pszGet());
  EXPECT_EQ(0, std::memcmp(x->abIdentifiant, y.abIdentifiant, 16));
}

}  // namespace
