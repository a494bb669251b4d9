// Fuzz target of the RTF reader driving the table collector and the HTML
// writer, as the conversion to HTML and the layout builder attach them. Any
// outcome but a crash, a leak or an unbounded allocation is fine.
#include <cstddef>
#include <cstdint>

#include "richtext/prod_html.h"
#include "rtf/reader/table_rtf.h"

namespace {

// Answers the collector's questions so that it computes positions.
class CGenerateurMuet final : public IRTFTableGenerator {
 public:
  void vPlace(const stPositionRTF*, int32_t) override {}
  stPositionRTF vPositionCourante() override { return {0, m_y += 20}; }
  void vVideTexte() override {}
  void vAvantAjoutLigne() override {}
  void vAjouteLigne(const stLigneRTF& st) override {
    std::vector<int32_t> couleurs = {0, 0xFF0000, 0x00FF00};
    const CRTFCell* pGauche = nullptr;
    for (const auto& p : st.tabCellules) {
      CRTFCell c = *p;
      c.ResoutCouleurs(couleurs, pGauche);
      stTraitBordure trait;
      for (int32_t nCote = 0; nCote < 4; ++nCote) c.LitBordure(nCote, trait);
      pGauche = p.get();
    }
  }
  int32_t vnEvenementLigne(bool, int32_t) override { return 0; }
  void vCelluleSuivante(int32_t) override {}
  void vDansTableau() override {}
  void vCentreTableau() override {}

 private:
  int32_t m_y = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pDonnees, size_t nTaille) {
  CGenerateurMuet generateur;
  CRTFTableHandler table;
  table.SetGenerateur(&generateur);
  CProdHTMLEx prod;
  CLecteurRTFEx lecteur;
  lecteur.AjouteTraitement(&table);
  lecteur.AjouteTraitement(&prod);
  lecteur.vEcritOctets(pDonnees, nTaille);
  lecteur.bLit();
  return 0;
}
