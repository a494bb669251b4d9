// A recording double of the word processor's text document, as the model
// component will offer it: paragraphs holding runs, tabs, breaks, pictures
// and bookmarks, tables of rows of cells each holding one paragraph, and a
// page format. It answers the insertions the RTF conversion makes and
// describes what it holds as paragraph texts and tables.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/object/interfaces_doc_texte.h"

namespace doubledoc {

// Objects live as long as the document; their counts are only checked.
template <class I>
class CObjet : public I {
 public:
  int32_t AddRef() override { return ++nRef; }
  int32_t Release() override { return --nRef; }
  int32_t nRef = 1;
};

struct CElement : CObjet<IDocTexteMDL> {
  enum EGenre { Texte, Tab, Saut, SautPage, Image, DebutSignet, FinSignet } eGenre = Texte;
  std::wstring sTexte;
  stFORMATCARACTEREMDL stFormat;
  std::wstring sPolice;
  int32_t nLargeur = 0, nHauteur = 0;
  uint64_t nOctets = 0;
  int32_t nIdentifiant = 0;
  void vSetTexte(const wchar_t* psz) override { sTexte = psz != nullptr ? psz : L""; }
  void vSetFormatCaractere(const stFORMATCARACTEREMDL& st) override {
    stFormat = st;
    sPolice = st.pszPolice != nullptr ? st.pszPolice : L"";
  }
};

struct CImage : CObjet<IDocImageMDL> {
  CElement* pElement = nullptr;
  void vSetImage(const void*, uint64_t n) override { pElement->nOctets = n; }
  void vSetTaille(int32_t l, int32_t h) override {
    pElement->nLargeur = l;
    pElement->nHauteur = h;
  }
};

struct CParagraphe : CObjet<IDocParagrapheMDL>, IDocContenuMDL {
  std::vector<std::unique_ptr<CElement>> elements;
  std::vector<std::unique_ptr<CImage>> images;
  int32_t* pnSignets = nullptr;
  IDocContenuMDL* vpGetContenu() override { return this; }

  CElement* Insere(IDocObjetMDL* pApres, CElement::EGenre e) {
    auto p = std::make_unique<CElement>();
    p->eGenre = e;
    return Place(pApres, std::move(p));
  }
  CElement* Place(IDocObjetMDL* pApres, std::unique_ptr<CElement> p) {
    auto it = elements.begin();
    if (pApres != nullptr) {
      it = std::find_if(elements.begin(), elements.end(), [&](const auto& q) { return q.get() == pApres; });
      if (it != elements.end()) ++it;
    }
    CElement* r = p.get();
    r->nRef = 2;
    elements.insert(it, std::move(p));
    return r;
  }
  IDocObjetMDL* vpInsereTexte(IDocObjetMDL* pApres, IDocTexteMDL** pp) override {
    CElement* p = Insere(pApres, CElement::Texte);
    p->nRef = 3;
    *pp = p;
    return p;
  }
  IDocObjetMDL* vpInsereTabulation(IDocObjetMDL* pApres) override { return Insere(pApres, CElement::Tab); }
  IDocObjetMDL* vpInsereSautParagraphe(IDocObjetMDL* pApres) override { return Insere(pApres, CElement::Saut); }
  IDocObjetMDL* vpInsereSautPage(IDocObjetMDL* pApres) override { return Insere(pApres, CElement::SautPage); }
  IDocImageMDL* vpCreeImage() override {
    auto p = std::make_unique<CImage>();
    p->pElement = new CElement;
    p->pElement->eGenre = CElement::Image;
    images.push_back(std::move(p));
    return images.back().get();
  }
  IDocObjetMDL* vpInsereApres(IDocObjetMDL* pApres, IDocObjetMDL* pElement) override {
    for (auto& p : images) {
      if (p.get() == pElement) return Place(pApres, std::unique_ptr<CElement>(p->pElement));
    }
    return nullptr;
  }
  IDocObjetMDL* vpInsereDebutSignet(IDocObjetMDL* pApres, const wchar_t* pszNom, int32_t* pn) override {
    CElement* p = Insere(pApres, CElement::DebutSignet);
    p->sTexte = pszNom;
    p->nIdentifiant = *pn = ++*pnSignets;
    return p;
  }
  IDocObjetMDL* vpInsereFinSignet(IDocObjetMDL* pApres, int32_t n) override {
    CElement* p = Insere(pApres, CElement::FinSignet);
    p->nIdentifiant = n;
    return p;
  }
  // The texts of the paragraphs the breaks make.
  std::vector<std::wstring> Textes() const {
    std::vector<std::wstring> r(1);
    for (const auto& p : elements) {
      if (p->eGenre == CElement::Saut) r.emplace_back();
      if (p->eGenre == CElement::Texte) r.back() += p->sTexte;
      if (p->eGenre == CElement::Tab) r.back() += L'\t';
    }
    return r;
  }
};

struct CCellule : CObjet<IDocCelluleMDL> {
  CParagraphe paragraphe;
  int32_t nLargeur = 0, nAlignement = 0, nFond = -1;
  int32_t anCouleurs[4] = {-1, -1, -1, -1};
  int32_t anStyles[4] = {0, 0, 0, 0};
  int32_t anLargeurs[4] = {0, 0, 0, 0};
  void vSetLargeur(int32_t, int32_t n) override { nLargeur = n; }
  int32_t vnGetVersionFormat() override { return 3; }
  void vSetAlignementVertical(int32_t n) override { nAlignement = n; }
  void vSetFond(int32_t n, int32_t) override { nFond = n; }
  void vSetBordure(int32_t c, int32_t n, int32_t, int32_t s) override {
    anCouleurs[c] = n;
    anStyles[c] = s;
  }
  void vSetLargeurBordure(int32_t c, int32_t n) override { anLargeurs[c] = n; }
};

struct CLigne : CObjet<IDocLigneMDL> {
  std::vector<std::unique_ptr<CCellule>> cellules;
  int32_t nRegle = 0, nHauteur = 0;
  void vAccepte(IVisiteurDocTexteMDL* v) override {
    for (auto& c : cellules) {
      if (v->vnParagraphe(&c->paragraphe) == 0 || v->vnCellule(c.get()) == 0) return;
    }
  }
  void vSetHauteur(int32_t r, int32_t h) override {
    nRegle = r;
    nHauteur = h;
  }
};

struct CTableau : CObjet<IDocTableauMDL> {
  std::vector<int32_t> colonnes;
  std::vector<std::unique_ptr<CLigne>> lignes;
  int32_t* pnSignets = nullptr;
  void vSetLargeurColonne(int32_t i, int32_t n) override { colonnes.at(static_cast<size_t>(i)) = n; }
  IDocLigneMDL* vpAjouteLigne() override {
    auto p = std::make_unique<CLigne>();
    for (size_t i = 0; i < colonnes.size(); ++i) {
      p->cellules.push_back(std::make_unique<CCellule>());
      p->cellules.back()->paragraphe.pnSignets = pnSignets;
    }
    p->nRef = 2;
    lignes.push_back(std::move(p));
    return lignes.back().get();
  }
};

struct CFormatPage : IDocFormatPageMDL {
  int32_t nLargeur = 0, nHauteur = 0;
  bool bPaysage = false;
  int32_t anMarges[4] = {};
  void vSetTaillePapier(int32_t l, int32_t h) override {
    nLargeur = l;
    nHauteur = h;
  }
  void vSetPaysage(bool b) override { bPaysage = b; }
  void vSetMarges(int32_t g, int32_t h, int32_t d, int32_t b) override {
    anMarges[0] = g;
    anMarges[1] = h;
    anMarges[2] = d;
    anMarges[3] = b;
  }
};

class CDocument final : public CObjet<IDocumentTexteMDL>, public IDocModeleMDL {
 public:
  struct stBloc {
    std::unique_ptr<CParagraphe> pParagraphe;
    std::unique_ptr<CTableau> pTableau;
  };
  std::vector<stBloc> blocs;
  CFormatPage format;
  bool bAvecFormat = true;
  bool bRefuseTableaux = false;
  int32_t nSignets = 0;

  IDocModeleMDL* vpGetModele() override { return this; }
  bool vbInitialiseNouveau(CXError*) override {
    blocs.clear();
    blocs.push_back({NouveauParagraphe(), nullptr});
    return true;
  }
  void vAccepte(IVisiteurDocTexteMDL* v) override {
    if (bAvecFormat && v->vnFormatPage(&format) == 2) return;
    for (auto& b : blocs) {
      if (b.pParagraphe != nullptr && v->vnParagraphe(b.pParagraphe.get()) == 0) return;
    }
  }
  void vInsereTableau(int32_t n, IDocParagrapheMDL* pApres, IDocTableauMDL** pp) override {
    *pp = nullptr;
    if (bRefuseTableaux || n <= 0) return;
    auto p = std::make_unique<CTableau>();
    p->colonnes.resize(static_cast<size_t>(n));
    p->pnSignets = &nSignets;
    p->nRef = 2;
    *pp = p.get();
    auto it = std::find_if(blocs.begin(), blocs.end(), [&](const stBloc& b) { return b.pParagraphe.get() == pApres; });
    it = it == blocs.end() ? blocs.end() : it + 1;
    blocs.insert(it, stBloc{nullptr, std::move(p)});
  }
  IDocParagrapheMDL* vpParagrapheApres(IDocTableauMDL* pTableau) override {
    auto it = std::find_if(blocs.begin(), blocs.end(), [&](const stBloc& b) { return b.pTableau.get() == pTableau; });
    if (it == blocs.end()) return nullptr;
    ++it;
    if (it == blocs.end() || it->pParagraphe == nullptr) it = blocs.insert(it, stBloc{NouveauParagraphe(), nullptr});
    it->pParagraphe->nRef++;
    return it->pParagraphe.get();
  }

  // The document as lines: a paragraph's text, or a row as "| a | b |".
  std::vector<std::wstring> Description() const {
    std::vector<std::wstring> r;
    for (const auto& b : blocs) {
      if (b.pParagraphe != nullptr) {
        for (const auto& s : b.pParagraphe->Textes()) r.push_back(s);
      } else {
        for (const auto& l : b.pTableau->lignes) {
          std::wstring s = L"|";
          for (const auto& c : l->cellules) {
            for (const auto& t : c->paragraphe.Textes()) s += L" " + t;
            s += L" |";
          }
          r.push_back(s);
        }
      }
    }
    return r;
  }
  std::vector<const CElement*> Elements() const {
    std::vector<const CElement*> r;
    for (const auto& b : blocs) {
      if (b.pParagraphe != nullptr) {
        for (const auto& p : b.pParagraphe->elements) r.push_back(p.get());
      }
    }
    return r;
  }

 private:
  std::unique_ptr<CParagraphe> NouveauParagraphe() {
    auto p = std::make_unique<CParagraphe>();
    p->pnSignets = &nSignets;
    return p;
  }
};

}  // namespace doubledoc
