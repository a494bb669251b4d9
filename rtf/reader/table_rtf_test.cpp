#include "rtf/reader/table_rtf.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "richtext/prod_html.h"

namespace {

// Records the collector's reports; content advances 100 twips down per
// emptying of the text.
class CGenerateur final : public IRTFTableGenerator {
 public:
  void vPlace(const stPositionRTF* p, int32_t nLargeur) override {
    journal.push_back("place " + std::to_string(p->x) + "," + std::to_string(p->y) + " " + std::to_string(nLargeur));
  }
  stPositionRTF vPositionCourante() override { return {0, y}; }
  void vVideTexte() override { y += 100; }
  void vAvantAjoutLigne() override {}
  void vAjouteLigne(const stLigneRTF& st) override {
    journal.push_back("ligne " + std::to_string(st.tabCellules.size()) + " h" + std::to_string(st.nHauteurMesuree));
  }
  int32_t vnEvenementLigne(bool b, int32_t n) override {
    journal.push_back(std::string(b ? "debut " : "fin ") + std::to_string(n));
    return 0;
  }
  void vCelluleSuivante(int32_t n) override { journal.push_back("cellule " + std::to_string(n)); }
  void vDansTableau() override { journal.push_back("intbl"); }
  void vCentreTableau() override { journal.push_back("centre"); }

  std::vector<std::string> journal;
  int32_t y = 0;
};

struct stLecture {
  bool bOk;
  std::wstring sHtml;
};

stLecture Lit(const std::string& sRtf, CRTFTableHandler& table, IRTFTableGenerator* pGenerateur) {
  table.SetGenerateur(pGenerateur);
  CProdHTMLEx prod;
  CLecteurRTFEx lecteur;
  lecteur.AjouteTraitement(&table);
  lecteur.AjouteTraitement(&prod);
  lecteur.vEcritOctets(sRtf.data(), sRtf.size());
  const bool b = lecteur.bLit();
  return {b, prod.sResultat()};
}

bool bContient(const std::vector<std::string>& v, const std::string& s) {
  return std::find(v.begin(), v.end(), s) != v.end();
}

TEST(TableRTF, TextPassesThroughAndRowsAreReported) {
  CRTFTableHandler table;
  CGenerateur g;
  const stLecture r = Lit(
      "{\\rtf1 before\\par\\trowd\\trgaph108\\clbrdrt\\brdrs\\brdrw10\\brdrcf1\\cellx2000\\clcbpat2\\clshdng5000"
      "\\cellx4000\\clvertalc\\cellx6000\\pard\\intbl a\\cell b\\cell c\\cell\\row after}",
      table, &g);
  ASSERT_TRUE(r.bOk);
  EXPECT_NE(r.sHtml.find(L"before"), std::wstring::npos);
  EXPECT_NE(r.sHtml.find(L"after"), std::wstring::npos);
  EXPECT_EQ(std::count(g.journal.begin(), g.journal.end(), "cellule 1"), 1);
  EXPECT_EQ(std::count(g.journal.begin(), g.journal.end(), "cellule 2"), 1);
  EXPECT_FALSE(bContient(g.journal, "cellule 3"));
  EXPECT_TRUE(bContient(g.journal, "debut 2"));
  EXPECT_TRUE(bContient(g.journal, "fin 5"));
  EXPECT_TRUE(bContient(g.journal, "place 2000,100 2000"));  // second cell: from the first boundary
  const stLigneRTF& l = table.stGetLigne();
  ASSERT_EQ(l.tabCellules.size(), 3u);
  EXPECT_EQ(l.nDemiEspace, 108);
  EXPECT_EQ(l.tabCellules[0]->stHaut.nLargeur, 10);
  EXPECT_EQ(l.tabCellules[0]->stHaut.nIndiceCouleur, 1);
  EXPECT_EQ(l.tabCellules[1]->nIndiceFond, 2);
  EXPECT_EQ(l.tabCellules[1]->nOmbrage, 5000);
  EXPECT_EQ(l.tabCellules[2]->nAlignementVertical, 1);
  EXPECT_EQ(l.tabCellules[2]->nDroite, 6000);
}

TEST(TableRTF, CellsBeyondTheDefinedOnesStayInTheRow) {
  CRTFTableHandler table;
  CGenerateur g;
  // One cell defined, four \cell: positions never read past the definitions.
  ASSERT_TRUE(Lit("{\\trowd\\cellx1000\\cell x\\cell y\\cell\\cell\\row}", table, &g).bOk);
  EXPECT_TRUE(bContient(g.journal, "cellule 1"));
  CRTFTableHandler sansCellule;
  ASSERT_TRUE(Lit("{\\trowd\\cell x\\cell\\row}", sansCellule, &g).bOk);
}

TEST(TableRTF, BordersNeedATargetAndIntblOutsideATable) {
  CRTFTableHandler table;
  CGenerateur g;
  EXPECT_FALSE(Lit("{\\trowd\\brdrs\\cellx100}", table, &g).bOk);
  CRTFTableHandler hors;
  CGenerateur g2;
  const stLecture r = Lit("{\\intbl x\\brdrs y}", hors, &g2);  // outside a table every word goes on
  EXPECT_TRUE(r.bOk);
  EXPECT_TRUE(bContient(g2.journal, "intbl"));
  CRTFTableHandler tbl;
  ASSERT_TRUE(Lit("{\\trowd\\clbrdrt\\brdrw5\\clbrdrb\\brdrw5\\brdrtbl\\cellx100\\cellx200\\row}", tbl, nullptr).bOk);
  EXPECT_EQ(tbl.stGetLigne().tabCellules[0]->stHaut.nLargeur, 0);
  EXPECT_EQ(tbl.stGetLigne().tabCellules[0]->stBas.nLargeur, 0);
}

TEST(TableRTF, CellColours) {
  const std::vector<int32_t> couleurs = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
  CRTFCell c;
  c.nIndiceFond = 1;
  c.nOmbrage = 5000;
  c.stHaut.nIndiceCouleur = 3;
  CRTFCell gauche;
  gauche.stDroite.nIndiceCouleur = 2;
  c.ResoutCouleurs(couleurs, &gauche);
  EXPECT_EQ(c.stHaut.nCouleur, 0xFF0000);  // blue, red in the low byte
  EXPECT_EQ(c.stGauche.nIndiceCouleur, 2);
  EXPECT_EQ(c.stGauche.nCouleur, 0x00FF00);
  EXPECT_EQ(c.nCouleurFond(), nCouleurOmbree(0x0000FF, 5000));
  EXPECT_EQ(nCouleurOmbree(0x0000FF, 5000), 0x000080);  // lightness halved
  EXPECT_EQ(nCouleurOmbree(0x808080, 0), 0x808080);
  EXPECT_EQ(nCouleurOmbree(0xFFFFFF, 10000), 0);
  CRTFCell d;
  d.nIndiceFond = 1;
  d.nIndiceAvantPlan = 2;
  d.nOmbrage = 10000;
  d.ResoutCouleurs(couleurs, nullptr);
  EXPECT_EQ(d.nCouleurFond(), 0x00FF00);
  bool bSans = false;
  CRTFCell e;
  EXPECT_EQ(e.nCouleurBordure(kBordureHaut, &bSans), -1);
  EXPECT_TRUE(bSans);
  stTraitBordure st;
  e.LitBordure(kBordureHaut, st);
  EXPECT_EQ(st.nGenre, 6);
  e.stHaut.nLargeur = 10;
  e.LitBordure(kBordureHaut, st);
  EXPECT_EQ(st.nGenre, 0);
  EXPECT_EQ(st.nCouleur, 0);
  EXPECT_TRUE(CRTFCell{}.bBorduresEgales());
  EXPECT_EQ(nCouleurRVBVersBVR(0x123456), 0x563412);
  EXPECT_EQ(nCouleurRVBVersBVR(-1), -1);
}

}  // namespace
