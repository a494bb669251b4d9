#include "rtf/layout/doc_texte_rtf.h"

#include <cstdlib>

#include "base/error/xerror.h"
#include "base/system/system_helpers.h"
#include "rtf/binding/composante_rtf.h"
#include "rtf/layout/elements_rendus_rtf.h"

namespace {

constexpr uint32_t kMessageTableau = 9284;

// A cell's width; the first cell's runs from the row's left position, not
// from 0, which would make the first column too narrow or too wide.
int32_t nLargeurCellule(const CElemLogiqueRTF_Table& clLigne, size_t i) {
  const CCellLogiqueRTF& c = *clLigne.Cellules()[i];
  return c.nLargeur - (i == 0 ? clLigne.stDescription().nGauche : 0);
}

// Visitors of the model with the answers of a walk that looks for one thing.
class CVisiteurModele : public IVisiteurDocTexteMDL {
 public:
  int32_t vnGetVersion() override { return 5; }
  int32_t vnFormatPage(IDocFormatPageMDL*) override { return 1; }
  int32_t vnParagraphe(IDocParagrapheMDL*) override { return 1; }
  int32_t vnTableau(IDocTableauMDL*) override { return 2; }
  int32_t vnLigne(IDocLigneMDL*) override { return 1; }
  int32_t vnCellule(IDocCelluleMDL*) override { return 1; }
};

class CVisiteur_RechercheFormatPage final : public CVisiteurModele {
 public:
  int32_t vnFormatPage(IDocFormatPageMDL* p) override {
    pFormat = p;
    return 2;
  }
  IDocFormatPageMDL* pFormat = nullptr;
};

// The first paragraph of the document (a reference taken), or null.
class CVisiteur_RechercheParagraphe final : public CVisiteurModele {
 public:
  int32_t vnParagraphe(IDocParagrapheMDL* p) override {
    p->AddRef();
    pParagraphe = p;
    return 0;
  }
  IDocParagrapheMDL* pParagraphe = nullptr;
};

// The n-th cell of a row and its paragraph (references taken).
class CVisiteur_RechercheParagrapheCellule final : public CVisiteurModele {
 public:
  explicit CVisiteur_RechercheParagrapheCellule(int32_t n) : m_nVoulue(n) {}
  ~CVisiteur_RechercheParagrapheCellule() override {
    if (m_pDernier != nullptr) m_pDernier->Release();
  }
  int32_t vnParagraphe(IDocParagrapheMDL* p) override {
    p->AddRef();
    if (m_pDernier != nullptr) m_pDernier->Release();
    m_pDernier = p;
    return 2;
  }
  int32_t vnCellule(IDocCelluleMDL* p) override {
    if (++m_nCompteur != m_nVoulue) return 1;
    p->AddRef();
    pCellule = p;
    pParagraphe = m_pDernier;
    m_pDernier = nullptr;
    return 0;
  }
  IDocCelluleMDL* pCellule = nullptr;
  IDocParagrapheMDL* pParagraphe = nullptr;

 private:
  int32_t m_nVoulue;
  int32_t m_nCompteur = -1;
  IDocParagrapheMDL* m_pDernier = nullptr;
};

void AppliqueFormatPage(const CDocumentRTF& d, IDocumentTexteMDL* pDocument) {
  if ((d.nFlagsPage & 3) == 0) return;
  CVisiteur_RechercheFormatPage cl;
  pDocument->vAccepte(&cl);
  if (cl.pFormat == nullptr) return;
  if ((d.nFlagsPage & 1) != 0) {
    const int32_t l = nTwipsVersMicrons(d.nLargeurPapier);
    const int32_t h = nTwipsVersMicrons(d.nHauteurPapier);
    cl.pFormat->vSetTaillePapier(l, h);
    cl.pFormat->vSetPaysage(l > h);
  }
  if ((d.nFlagsPage & 2) != 0) {
    cl.pFormat->vSetMarges(nTwipsVersMicrons(d.nMargeGauche), nTwipsVersMicrons(d.nMargeHaut),
                           nTwipsVersMicrons(d.nMargeDroite), nTwipsVersMicrons(d.nMargeBas));
  }
}

bool bParcourt(CVisiteurDocTT& w, const std::vector<CElemLogiqueRTF*>& tab, CXError* pclErreur) {
  for (CElemLogiqueRTF* p : tab) {
    if (auto* q = p->vpclGetParagraphe(); q != nullptr && !w.bParagraphe(q)) return false;
    if (auto* q = p->vpclGetImage(); q != nullptr && !w.bImage(q, pclErreur)) return false;
    if (auto* q = p->vpclGetSautDePage(); q != nullptr && !w.bSautDePage(q, pclErreur)) return false;
    auto* pLigne = p->vpclGetTable();
    if (pLigne != nullptr && !w.bDebutLigneTableau(pLigne, pclErreur)) return false;
    if (auto* q = p->vpclGetTabulation(); q != nullptr && !w.bTabulation(q, pclErreur)) return false;
    if (auto* q = p->vpclGetTexte(); q != nullptr && !w.bTexte(q, pclErreur)) return false;
    if (auto* q = p->vpclGetBookmark(); q != nullptr && !w.bBookmark(q, pclErreur)) return false;
    if (auto* pCellules = p->vpGetCellules(); pCellules != nullptr && !w.bLigneVide()) {
      w.DebutCellules();
      for (const auto& c : *pCellules) {
        w.CelluleSuivante();
        if (!bParcourt(w, c->tabElements, pclErreur)) return false;
      }
      w.FinLigne();
    }
  }
  return true;
}

}  // namespace

int32_t nTwipsVersMicrons(int32_t nTwips) {
  return static_cast<int32_t>(static_cast<double>(nTwips) / static_cast<double>(0.0567f));
}

bool bRemplitDocumentTexte(CDocumentRTF& clDocument, const std::vector<CElemLogiqueRTF_Paragraphe*>& tabParagraphes,
                           IDocumentTexteMDL* pDocument, CXError* pclErreur) {
  if (pDocument == nullptr || !pDocument->vbInitialiseNouveau(pclErreur)) return false;
  AppliqueFormatPage(clDocument, pDocument);
  CVisiteurDocTT w(pDocument, tabParagraphes);
  if (!w.bParagraphe(nullptr)) return false;
  return bParcourt(w, clDocument.tab(), pclErreur);
}

CVisiteurDocTT::CVisiteurDocTT(IDocumentTexteMDL* pDocument,
                               const std::vector<CElemLogiqueRTF_Paragraphe*>& tabParagraphes)
    : m_pDocument(pDocument), m_tabParagraphes(tabParagraphes) {
  m_pDocument->AddRef();
}

CVisiteurDocTT::~CVisiteurDocTT() {
  VideTable();
  SetInsertion(nullptr);
  SetParagraphe(nullptr);
  m_pDocument->Release();
}

void CVisiteurDocTT::SetParagraphe(IDocParagrapheMDL* p) {
  if (p != nullptr) p->AddRef();
  if (m_pParagraphe != nullptr) m_pParagraphe->Release();
  m_pParagraphe = p;
}

void CVisiteurDocTT::SetInsertion(IDocObjetMDL* p) {
  if (p != nullptr) p->AddRef();
  if (m_pInsertion != nullptr) m_pInsertion->Release();
  m_pInsertion = p;
}

void CVisiteurDocTT::VideTable() {
  for (IDocObjetMDL** pp : {reinterpret_cast<IDocObjetMDL**>(&m_pCellule), reinterpret_cast<IDocObjetMDL**>(&m_pLigne),
                            reinterpret_cast<IDocObjetMDL**>(&m_pTableau)}) {
    if (*pp != nullptr) (*pp)->Release();
    *pp = nullptr;
  }
  m_pLigneLogique = nullptr;
  m_nLignes = m_nColonnes = 0;
  m_nCellule = -1;
  m_bLigneVide = false;
}

void CVisiteurDocTT::FermeTableSiBesoin() {
  if (m_pTableau == nullptr || m_pLigne != nullptr) return;
  // Content after a table goes into the paragraph that follows it.
  IDocParagrapheMDL* p = m_pDocument->vpGetModele()->vpParagrapheApres(m_pTableau);
  SetParagraphe(p);
  if (p != nullptr) p->Release();
  SetInsertion(nullptr);
  m_nSautsEnAttente = 0;
  VideTable();
}

void CVisiteurDocTT::InsereSaut() {
  if (IDocContenuMDL* c = pContenu()) {
    IDocObjetMDL* p = c->vpInsereSautParagraphe(m_pInsertion);
    SetInsertion(p);
    if (p != nullptr) p->Release();
  }
}

void CVisiteurDocTT::InsereSautsEnAttente() {
  for (; m_nSautsEnAttente > 0; --m_nSautsEnAttente) InsereSaut();
}

bool CVisiteurDocTT::bParagraphe(CElemLogiqueRTF_Paragraphe* pElement) {
  if (pElement == nullptr) {
    CVisiteur_RechercheParagraphe cl;
    m_pDocument->vAccepte(&cl);
    SetParagraphe(cl.pParagraphe);
    if (cl.pParagraphe != nullptr) cl.pParagraphe->Release();
    return true;
  }
  FermeTableSiBesoin();
  ++m_nParagraphes;
  // The break is made when content follows in the same paragraph, so that
  // the mark that ends the last paragraph adds no empty one.
  ++m_nSautsEnAttente;
  return true;
}

bool CVisiteurDocTT::bTexte(CElemLogiqueRTF_Texte* pElement, CXError*) {
  FermeTableSiBesoin();
  const std::wstring s = pElement->vsGetTexteComplet();
  if (s.empty() || s.front() == L'\t') return true;
  InsereSautsEnAttente();
  if (s == L"\n") {
    InsereSaut();
    return true;
  }
  CDescPolice stPolice;
  stPolice.ReinitialiseDefauts();
  size_t nDebut = 0;
  for (size_t i = 0;; ++i) {
    const size_t nFin = s.find(L'\n', nDebut);
    const std::wstring sLigne = s.substr(nDebut, nFin == std::wstring::npos ? std::wstring::npos : nFin - nDebut);
    if (i > 0) InsereSaut();
    if (IDocContenuMDL* c = pContenu(); c != nullptr && !sLigne.empty()) {
      IDocTexteMDL* pTexte = nullptr;
      IDocObjetMDL* p = c->vpInsereTexte(m_pInsertion, &pTexte);
      if (pTexte != nullptr) {
        pTexte->vSetTexte(sLigne.c_str());
        stFORMATCARACTEREMDL st;
        st.pszPolice = stPolice.szNom;
        st.rTaille = stPolice.rTaille;
        st.bGras = (stPolice.nStyle & 1) != 0;
        st.bItalique = (stPolice.nStyle & 2) != 0;
        st.nSouligne = (stPolice.nStyle & 4) != 0 ? 0 : 17;
        st.bBarre = (stPolice.nStyle & 8) != 0;
        pTexte->vSetFormatCaractere(st);
        pTexte->Release();
      }
      SetInsertion(p);
      if (p != nullptr) p->Release();
    }
    if (nFin == std::wstring::npos) break;
    nDebut = nFin + 1;
  }
  return true;
}

bool CVisiteurDocTT::bTabulation(CElemLogiqueRTF_Tabulation* pElement, CXError*) {
  FermeTableSiBesoin();
  InsereSautsEnAttente();
  IDocContenuMDL* c = pContenu();
  if (c == nullptr) return true;
  for (int32_t i = 0; i < pElement->nGetNombre(); ++i) {
    IDocObjetMDL* p = c->vpInsereTabulation(m_pInsertion);
    SetInsertion(p);
    if (p != nullptr) p->Release();
  }
  return true;
}

bool CVisiteurDocTT::bSautDePage(CElemLogiqueRTF_SautDePage*, CXError*) {
  FermeTableSiBesoin();
  InsereSautsEnAttente();
  if (IDocContenuMDL* c = pContenu()) {
    IDocObjetMDL* p = c->vpInsereSautPage(m_pInsertion);
    SetInsertion(p);
    if (p != nullptr) p->Release();
  }
  return true;
}

bool CVisiteurDocTT::bImage(CElemLogiqueRTF_Image* pElement, CXError*) {
  FermeTableSiBesoin();
  InsereSautsEnAttente();
  IDocContenuMDL* c = pContenu();
  if (c == nullptr) return true;
  std::string sOctets;
  if (IImagePNT* pImage = pElement->pGetImage()) {
    pImage->vAddRef();
    const int32_t l = nMultiplieDivise(pElement->nGetLargeur(), 300, 1440);
    const int32_t h = nMultiplieDivise(pElement->nGetHauteur(), 300, 1440);
    if (pImage->vnGetLargeur() > l && pImage->vnGetHauteur() > h) {
      if (IImagePNT* pReduite = pImage->vpRedimensionne(l, h)) {
        pImage->vRelease();
        pImage = pReduite;
      }
    }
    stPARAMSAUVEIMAGE st;
    InitParamSauveImage(st);
    st.nFormat = pImage->vnGetFormat(1, 1);
    sOctets.resize(pImage->vnSauve(&st, nullptr, 0));
    const bool bSauve = !sOctets.empty() && pImage->vnSauve(&st, sOctets.data(), sOctets.size()) == sOctets.size();
    pImage->vRelease();
    if (!bSauve) return true;
  }
  IDocImageMDL* pImage = c->vpCreeImage();
  if (pImage == nullptr) return true;
  pImage->vSetImage(sOctets.data(), sOctets.size());
  pImage->vSetTaille(nTwipsVersMicrons(pElement->nGetLargeur()), nTwipsVersMicrons(pElement->nGetHauteur()));
  IDocObjetMDL* p = c->vpInsereApres(m_pInsertion, pImage);
  // The picture becomes the insertion point, so what follows comes after it.
  SetInsertion(p);
  if (p != nullptr) p->Release();
  pImage->Release();
  return true;
}

bool CVisiteurDocTT::bBookmark(CElemLogiqueRTF_Bookmark* pElement, CXError*) {
  FermeTableSiBesoin();
  InsereSautsEnAttente();
  IDocContenuMDL* c = pContenu();
  if (c == nullptr) return true;
  IDocObjetMDL* p = nullptr;
  if (pElement->bDebut()) {
    int32_t nIdentifiant = 0;
    p = c->vpInsereDebutSignet(m_pInsertion, pElement->sNom().c_str(), &nIdentifiant);
    m_signets[pElement->sNom()] = nIdentifiant;
  } else {
    const auto it = m_signets.find(pElement->sNom());
    p = c->vpInsereFinSignet(m_pInsertion, it == m_signets.end() ? 0 : it->second);
  }
  if (p != nullptr) {
    SetInsertion(p);
    p->Release();
  }
  return true;
}

bool CVisiteurDocTT::bDebutLigneTableau(CElemLogiqueRTF_Table* pElement, CXError* pclErreur) {
  const auto& cellules = pElement->Cellules();
  const auto nCellules = static_cast<int32_t>(cellules.size());
  if (nCellules == 0) {
    // A row without cells makes no table (and no failure).
    FermeTableSiBesoin();
    m_bLigneVide = true;
    return true;
  }
  if (m_pTableau != nullptr && nCellules == m_nColonnes) {
    ++m_nLignes;
  } else {
    FermeTableSiBesoin();
    VideTable();
    m_nSautsEnAttente = 0;
    m_nColonnes = nCellules;
    m_pDocument->vpGetModele()->vInsereTableau(nCellules, m_pParagraphe, &m_pTableau);
    if (m_pTableau == nullptr) {
      if (pclErreur != nullptr) {
        pclErreur->AjouteMessageRessource(&gstInfoModule, kMessageTableau);
        pclErreur->SetNiveau(2);
      }
      return false;
    }
    for (int32_t i = 0; i < nCellules; ++i) {
      m_pTableau->vSetLargeurColonne(i, nTwipsVersMicrons(nLargeurCellule(*pElement, static_cast<size_t>(i))));
    }
  }
  m_bLigneVide = true;
  for (const auto& c : cellules) {
    if (!c->tabElements.empty()) m_bLigneVide = false;
  }
  m_pLigneLogique = pElement;
  return true;
}

void CVisiteurDocTT::DebutCellules() {
  if (m_pTableau == nullptr) return;
  if (m_pLigne != nullptr) m_pLigne->Release();
  m_pLigne = m_pTableau->vpAjouteLigne();
  m_nCellule = -1;
  if (m_pCellule != nullptr) m_pCellule->Release();
  m_pCellule = nullptr;
  if (m_pLigne == nullptr || m_pLigneLogique == nullptr) return;
  const int32_t nHauteur = m_pLigneLogique->stDescription().nHauteur;
  if (m_pLigneLogique->bSansHauteur() && nHauteur != 0) {
    m_pLigne->vSetHauteur(3, nTwipsVersMicrons(std::abs(nHauteur)));
  } else {
    m_pLigne->vSetHauteur(1, 0);
  }
}

void CVisiteurDocTT::CelluleSuivante() {
  ++m_nCellule;
  m_nSautsEnAttente = 0;
  if (m_pLigne == nullptr) return;
  CVisiteur_RechercheParagrapheCellule cl(m_nCellule);
  m_pLigne->vAccepte(&cl);
  if (m_pCellule != nullptr) m_pCellule->Release();
  m_pCellule = cl.pCellule;
  SetParagraphe(cl.pParagraphe);
  if (cl.pParagraphe != nullptr) cl.pParagraphe->Release();
  SetInsertion(nullptr);
  if (m_pCellule == nullptr || m_pLigneLogique == nullptr) return;
  const auto& cellules = m_pLigneLogique->Cellules();
  if (static_cast<size_t>(m_nCellule) >= cellules.size()) return;
  const CCellLogiqueRTF& c = *cellules[static_cast<size_t>(m_nCellule)];
  const CRTFCell& d = c.stDescription;
  m_pCellule->vSetLargeur(2, nTwipsVersMicrons(nLargeurCellule(*m_pLigneLogique, static_cast<size_t>(m_nCellule))));
  if (m_pCellule->vnGetVersionFormat() >= 3 && d.nAlignementVertical >= 0 && d.nAlignementVertical <= 2) {
    m_pCellule->vSetAlignementVertical(d.nAlignementVertical + 1);
  }
  if (d.nIndiceFond != -1) m_pCellule->vSetFond(d.nFondResolu, 1);
  // Left, top, right, bottom as the text document numbers its sides.
  struct stCote {
    int32_t nRtf;
    int32_t nDoc;
  };
  static constexpr stCote kastCotes[] = {
      {kBordureGauche, 2}, {kBordureHaut, 0}, {kBordureDroite, 3}, {kBordureBas, 1}};
  for (const stCote& st : kastCotes) {
    bool bSans = false;
    const int32_t nCouleur = d.nCouleurBordure(st.nRtf, &bSans);
    const stBordureRTF& b = *d.pBordure(st.nRtf);
    if (nCouleur != -1 && !bSans) {
      m_pCellule->vSetBordure(st.nDoc, nCouleur, 35, b.nStyle == 3 ? 5 : b.nStyle == 4 ? 7 : 2);
    }
    // The border's own width (brdrw).
    if (b.nLargeur > 0) m_pCellule->vSetLargeurBordure(st.nDoc, nTwipsVersMicrons(b.nLargeur));
  }
}

void CVisiteurDocTT::FinLigne() {
  if (m_pLigne != nullptr) m_pLigne->Release();
  if (m_pCellule != nullptr) m_pCellule->Release();
  m_pLigne = nullptr;
  m_pCellule = nullptr;
  m_nCellule = -1;
}
