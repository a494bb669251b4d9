// Fuzz entry of the YAML reader: any text either fails to parse or gives a
// document whose every value, name, tag, anchor and presentation can be read
// (aliases may make the graph cyclic: the walk is bounded).
#include <cstddef>
#include <cstdint>
#include <string>

#include "xml/yaml/contenu_yaml.h"
#include "xml/yaml/typage_yaml.h"

namespace {

class CParcours final : public IVisiteurYAML {
 public:
  int32_t vnGetVersion() override { return 1; }
  int32_t vnVisiteValeur(const CAny&) override { return 1; }
  int32_t vnVisiteObjet(IObjetYAML* pi) override {
    if (m_nNoeuds++ < 2000 && m_nProfondeur < 200) {
      ++m_nProfondeur;
      pi->vbParcourtMembres(this);
      --m_nProfondeur;
    }
    Libere(pi->vpclGetPresentationAvant());
    Libere(pi->vpclGetPresentationApres());
    for (int64_t i = 0; i < pi->vnGetNombreMembres() && i < 4; ++i) (void)pi->vpszGetNomMembre(i);
    return 1;
  }
  int32_t vnVisiteMembre(CNomStandard&, IElementYAML* pi) override { return vnVisiteElement(pi); }
  int32_t vnVisiteTableau(ITableauYAML* pi) override {
    if (m_nNoeuds++ < 2000 && m_nProfondeur < 200) {
      ++m_nProfondeur;
      pi->vbParcourtElements(this);
      --m_nProfondeur;
    }
    return 1;
  }
  int32_t vnVisiteElement(IElementYAML* pi) override {
    CAny cl;
    pi->vGetValeur(cl);
    (void)pi->vsGetTag();
    (void)pi->vsGetAncre();
    Libere(pi->vpclGetPresentationAvant());
    Libere(pi->vpclGetPresentationMembre());
    Libere(pi->vpclGetPresentationApres());
    pi->vbVisite(this);
    return 1;
  }

 private:
  static void Libere(IPresentationYAML* pi) {
    if (pi == nullptr) return;
    (void)pi->vcszGetPresentation();
    pi->Release();
  }
  int m_nNoeuds = 0;
  int m_nProfondeur = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pDonnees, size_t nTaille) {
  const std::string sTexte(reinterpret_cast<const char*>(pDonnees), nTaille);
  // The scalar scanner alone, on the raw bytes.
  CAny clValeur;
  TypeScalaireYAML(sTexte.data(), sTexte.size(), true, true, clValeur);
  IElementYAML* pi = piGetFactoryYAML()->vpclAnalyse(sTexte.c_str(), nullptr);
  if (pi == nullptr) return 0;
  CParcours cl;
  cl.vnVisiteElement(pi);
  pi->Release();
  return 0;
}
