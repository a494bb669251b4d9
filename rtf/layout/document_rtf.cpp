#include "rtf/layout/document_rtf.h"

#include <algorithm>
#include <cwctype>

#include "rtf/export/dessin_rtf.h"
#include "rtf/layout/elements_rendus_rtf.h"
#include "rtf/layout/mise_en_page_rtf.h"

namespace {

bool bChiffreHexa(uint8_t c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
uint8_t nValeurHexa(uint8_t c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; }

// Case folding for the search: the wide character's lower case.
std::wstring sMinuscules(std::wstring_view s) {
  std::wstring r(s);
  for (wchar_t& c : r) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
  return r;
}

bool bLettreOuChiffreAscii(wchar_t c) {
  return c < 128 && ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'));
}

}  // namespace

CElemLogiqueRTF* CElemLogiqueRTF::vpclExtrait(int32_t, int32_t, bool) {
  nAddRef();
  return this;
}

// ---- Texts ----

int32_t CElemLogiqueRTF_Texte::veMiseEnPage(STContexteMiseEnPageRtf& st, STTaillePortionRtf&, int32_t& nConsommes) {
  const int32_t nLongueur = static_cast<int32_t>(m_sTexte.size());
  const int32_t nDebut = std::clamp(st.nDebut, 0, nLongueur);
  // A carriage return ends a piece as a line feed does, so the text after
  // it keeps its portions.
  const auto bSaut = [](wchar_t c) { return c == L'\n' || c == L'\r'; };
  if (nDebut < nLongueur && bSaut(m_sTexte[static_cast<size_t>(nDebut)])) {
    nConsommes = 1;
    if (nDebut == 0 && nLongueur == 1) return kPlaceParagrapheVide;
    return nDebut + 1 < nLongueur ? kPlaceSautInterieur : kPlaceSautFinal;
  }
  if (st.nLargeurRestante <= 0) return st.nLargeurRestante == 0 && nDebut > 0 ? kPlaceRien : kPlaceTout;
  int32_t nFin = nLongueur;
  if (st.nMaximum != -1) nFin = std::min(nFin, nDebut + st.nMaximum);
  for (int32_t i = nDebut; i < nFin; ++i) {
    if (bSaut(m_sTexte[static_cast<size_t>(i)])) {
      nConsommes = i - nDebut;
      return kPlaceAvantSaut;
    }
  }
  nConsommes = nFin - nDebut;
  return kPlaceTout;
}

int32_t CElemLogiqueRTF_Texte::vnGetNbCaracteres(int32_t nDebut, int32_t nNombre) {
  if (vbEstPuce()) return 0;
  const int32_t nLongueur = static_cast<int32_t>(m_sTexte.size());
  if (nDebut == 0 && nNombre == -1) return nLongueur;
  if (nDebut < 0 || nDebut >= nLongueur) return 0;
  if (m_sTexte[static_cast<size_t>(nDebut)] == L'\n') return 1;
  const std::wstring_view s = vsGetTexte(nDebut, nNombre);
  const size_t nNul = s.find(L'\0');
  return static_cast<int32_t>(nNul == std::wstring_view::npos ? s.size() : nNul);
}

std::wstring_view CElemLogiqueRTF_Texte::vsGetTexte(int32_t nDebut, int32_t nNombre) {
  const std::wstring_view s = m_sTexte;
  if (nDebut < 0 || static_cast<size_t>(nDebut) > s.size()) return {};
  return s.substr(static_cast<size_t>(nDebut), nNombre < 0 ? std::wstring_view::npos : static_cast<size_t>(nNombre));
}

void CElemLogiqueRTF_Texte::CopieTexte(const CElemLogiqueRTF_Texte& cl) {
  CopieStyle(cl);
  SetPosition(cl.nGetPosition());
  m_sTexte = cl.m_sTexte;
}

CElemLogiqueRTF_Texte* CElemLogiqueRTF_Texte::vpclDuplique() {
  auto* p = new CElemLogiqueRTF_Texte(pGetDocument());
  p->CopieTexte(*this);
  return p;
}

CElemLogiqueRTF_Texte* CElemLogiqueRTF_Texte::vpclCreePuce() {
  CElemLogiqueRTF_Texte* p = vpclDuplique();
  p->m_sTexte = L"\u2022";
  return p;
}

CElemLogiqueRTF* CElemLogiqueRTF_Texte::vpclExtrait(int32_t nCoupeDebut, int32_t nCoupeFin, bool bSansSautSeul) {
  CElemLogiqueRTF_Texte* p = vpclDuplique();
  std::wstring& s = p->m_sTexte;
  if (nCoupeFin > 0) s.resize(s.size() - std::min(s.size(), static_cast<size_t>(nCoupeFin)));
  if (nCoupeDebut > 0) s.erase(0, std::min(s.size(), static_cast<size_t>(nCoupeDebut)));
  if (bSansSautSeul && s == L"\n") {
    p->vnRelease();
    return nullptr;
  }
  return p;
}

bool CElemLogiqueRTF_Texte::vbRechercheTexte(const STRechercheTexteRtf& st, const STPositionRtf& stDepart,
                                             STPositionRtf& stTrouve) {
  if (st.pszMotif == nullptr || *st.pszMotif == 0) return false;
  const std::wstring_view sTexte = vsGetTexte(stDepart.nOffset, -1);
  size_t n;
  const size_t nMotif = std::wcslen(st.pszMotif);
  if (st.bCasse != 0) {
    n = sTexte.find(st.pszMotif);
  } else {
    n = sMinuscules(sTexte).find(sMinuscules(st.pszMotif));
  }
  if (n == std::wstring_view::npos) return false;
  if (st.bMotEntier != 0) {
    if (n + nMotif < sTexte.size() && bLettreOuChiffreAscii(sTexte[n + nMotif])) return false;
    if (n > 0 && bLettreOuChiffreAscii(sTexte[n - 1])) return false;
  }
  stTrouve = stDepart;
  stTrouve.nOffset += static_cast<int32_t>(n);
  return true;
}

void CElemLogiqueRTF_Texte::vDecoupeMots(STPlageMot stPlage, std::vector<STPlageMot>& tab) {
  const int32_t nLongueur = static_cast<int32_t>(m_sTexte.size());
  const int32_t nDebut = std::clamp(stPlage.nDebut, 0, nLongueur);
  const int32_t nFin = stPlage.nLongueur < 0 ? nLongueur : std::min(nLongueur, nDebut + stPlage.nLongueur);
  for (int32_t i = nDebut; i < nFin;) {
    if (m_sTexte[static_cast<size_t>(i)] == L' ') {
      ++i;
      continue;
    }
    const int32_t j0 = i;
    while (i < nFin && m_sTexte[static_cast<size_t>(i)] != L' ') ++i;
    tab.push_back({j0, i - j0});
  }
}

bool CElemLogiqueRTF_Texte::vbQueSautsDeLigne() {
  return std::all_of(m_sTexte.begin(), m_sTexte.end(), [](wchar_t c) { return c == L'\n'; });
}

bool CElemLogiqueRTF_Texte::vbBlanc() {
  return std::all_of(m_sTexte.begin(), m_sTexte.end(), [](wchar_t c) { return c == L' ' || c == L'\n'; });
}

bool CElemLogiqueRTF_Texte::vbPortionSautDeLigne(const STPortionElementRtf& st) {
  const int32_t nNombre = st.nNombre == -1 ? static_cast<int32_t>(m_sTexte.size()) - st.nDebut : st.nNombre;
  return nNombre == 1 && st.nDebut >= 0 && static_cast<size_t>(st.nDebut) < m_sTexte.size() &&
         m_sTexte[static_cast<size_t>(st.nDebut)] == L'\n';
}

bool CElemLogiqueRTF_Texte::vbDroiteAGauche() {
  return std::any_of(m_sTexte.begin(), m_sTexte.end(),
                     [](wchar_t c) { return (c >= 0x591 && c <= 0x5FE) || (c >= 0x601 && c <= 0x6FE); });
}

IElementParseur* CElemLogiqueRTF_Texte::vpclCreeElementRendu(const STPortionElementRtf& st, CLigneRtfRendu* pLigne,
                                                             IDestinationParseur* pDestination, int32_t nDecalage) {
  return new CElementRTFTexte(st, pLigne, pDestination, {nDecalage, 0}, this);
}

IElementParseur* CElemLogiqueRTF_SautDePage::vpclCreeElementRendu(const STPortionElementRtf& st,
                                                                  CLigneRtfRendu* pLigne, IDestinationParseur*,
                                                                  int32_t nDecalage) {
  return new CElementRTFSautDePage(st, pLigne, {nDecalage, 0});
}

CElemLogiqueRTF_Texte* CElemLogiqueRTF_SautDePage::vpclDuplique() {
  auto* p = new CElemLogiqueRTF_SautDePage(pGetDocument());
  p->CopieTexte(*this);
  p->SetTexte(L"\n");
  return p;
}

// ---- Tabs ----

void CElemLogiqueRTF_Tabulation::SetNombre(int32_t n) {
  m_nNombre = n;
  SetTexte(std::wstring(static_cast<size_t>(std::max(1, n)), L'\t'));
}

CElemLogiqueRTF_Texte* CElemLogiqueRTF_Tabulation::vpclDuplique() {
  auto* p = new CElemLogiqueRTF_Tabulation(pGetDocument());
  p->CopieTexte(*this);
  p->m_nNombre = m_nNombre;
  p->m_nDefaut = m_nDefaut;
  p->m_tabArrets = m_tabArrets;
  p->m_bDecimal = m_bDecimal;
  return p;
}

int32_t CElemLogiqueRTF_Tabulation::veMiseEnPage(STContexteMiseEnPageRtf& st, STTaillePortionRtf& stTaille,
                                                 int32_t& nConsommes) {
  IDestinationParseur* pDest = st.pDestination;
  const int32_t nDefaut = pDest != nullptr ? pDest->nTwipsVersPixels(m_nDefaut, 1) : 0;
  int32_t nCible = nDefaut;
  for (int32_t nArret : m_tabArrets) {
    const int32_t n = pDest != nullptr ? pDest->nTwipsVersPixels(nArret, 1) : 0;
    if (n > st.x) {
      nCible = n;
      break;
    }
  }
  // A stop or default width of no pixel gives a tab of no width.
  int32_t nLargeur = nCible > 0 ? nCible - st.x % nCible : 0;
  if (st.pLigne != nullptr && nCible >= st.x) {
    const auto& tab = st.pLigne->tabPortions;
    const STPortionElementRtf* pSeule = nullptr;
    if (tab.size() == 1) {
      pSeule = &tab[0];
    } else if (tab.size() == 2 && tab[0].pElement->vbPortionSautDeLigne(tab[0])) {
      pSeule = &tab[1];
    }
    if (pSeule != nullptr && pSeule->nDebut == 0) {
      const std::wstring_view s = pSeule->pElement->vsGetTexte(pSeule->nDebut, pSeule->nNombre);
      if (s == L"-" || s == L"\u00B7") nLargeur = 0;
    }
  }
  if (m_bDecimal && st.pSuivant != nullptr) {
    STRechercheTexteRtf stPoint;
    stPoint.pszMotif = L".";
    stPoint.bCasse = 1;
    STPositionRtf stTrouve;
    if (st.pSuivant->vbRechercheTexte(stPoint, {st.pSuivant, 0}, stTrouve) && stTrouve.nOffset > 0) {
      STContexteMiseEnPageRtf stMesure = st;
      stMesure.nDebut = 0;
      stMesure.nMaximum = stTrouve.nOffset;
      stMesure.nLargeurRestante = 0x3FFFFFFF;
      STTaillePortionRtf stMesuree;
      int32_t n = 0;
      st.pSuivant->veMiseEnPage(stMesure, stMesuree, n);
      nLargeur = std::max(0, nLargeur - stMesuree.cx);
    }
  }
  stTaille.cx = nLargeur;
  if (nLargeur <= st.nLargeurRestante) return kPlaceTout;
  nConsommes = 1;
  return kPlacePartieFinLigne;
}

// ---- Pictures ----

void DecodeHexaImage(const uint8_t* p, size_t nLongueur, std::string& sOctets) {
  sOctets.clear();
  sOctets.reserve(nLongueur / 2);
  size_t i = 0;
  while (i < nLongueur) {
    const uint8_t c = p[i];
    if (c == 0) break;
    if (c == '\n' || c == '\r') {
      ++i;
      continue;
    }
    if (i + 1 >= nLongueur) break;
    const uint8_t d = p[i + 1];
    uint8_t n = 0;
    if (bChiffreHexa(c)) n = bChiffreHexa(d) ? static_cast<uint8_t>(nValeurHexa(c) * 16 + nValeurHexa(d)) : nValeurHexa(c);
    if (i + 2 < nLongueur) sOctets += static_cast<char>(n);
    i += 2;
  }
}

CElemLogiqueRTF_Image::~CElemLogiqueRTF_Image() {
  if (m_pImage != nullptr) m_pImage->vRelease();
}

void CElemLogiqueRTF_Image::SetImage(int64_t nTaille, const uint8_t* pDonnees, int32_t nLongueur, int64_t nFormat,
                                     bool bBinaire) {
  m_nLargeur = static_cast<int32_t>(nTaille & 0xFFFFFFFF);
  m_nHauteur = static_cast<int32_t>(nTaille >> 32);
  m_nFormat = nFormat;
  if (pDonnees == nullptr || nLongueur <= 0) return;
  if (bBinaire) {
    m_sOctets.assign(reinterpret_cast<const char*>(pDonnees), static_cast<size_t>(nLongueur));
    m_nNbOctets = static_cast<uint32_t>(nLongueur);
  } else {
    DecodeHexaImage(pDonnees, static_cast<size_t>(nLongueur), m_sOctets);
    m_nNbOctets = static_cast<uint32_t>(nLongueur - 1);
  }
  if (m_sOctets.empty()) return;
  m_pImage = piCreeImageVide(nullptr);
  if (m_pImage != nullptr && !m_pImage->vbCharge(m_sOctets.data(), m_sOctets.size())) {
    m_pImage->vRelease();
    m_pImage = nullptr;
  }
}

int32_t CElemLogiqueRTF_Image::veMiseEnPage(STContexteMiseEnPageRtf& st, STTaillePortionRtf& stTaille, int32_t&) {
  if (st.pDestination != nullptr) {
    stTaille.cx = st.pDestination->nTwipsVersPixels(m_nLargeur, 1);
    stTaille.cy = st.pDestination->nTwipsVersPixels(m_nHauteur, 0) + 1;
  }
  return stTaille.cx > st.nLargeurRestante ? kPlacePartieFinLigne : kPlaceTout;
}

void CElemLogiqueRTF_Image::vDessinePortionRtf(IDestinationParseur* pDestination, const tagRECT& rc, int32_t,
                                               int32_t) {
  if (m_pImage == nullptr || pDestination == nullptr) return;
  IPeintre* pPeintre = pDestination->pGetPeintre();
  if (pPeintre == nullptr) return;
  if (IParamImage* p = m_pImage->vpGetParametres()) p->vSetMode(3);
  tagRECT r = rc;
  r.bottom -= 1;
  pPeintre->vDessineImage(m_pImage, r);
}

IElementParseur* CElemLogiqueRTF_Image::vpclCreeElementRendu(const STPortionElementRtf& st, CLigneRtfRendu* pLigne,
                                                             IDestinationParseur*, int32_t nDecalage) {
  return new CElementRTFImage(st, pLigne, {nDecalage, 0}, this);
}

// ---- Cells and the document ----

CCellLogiqueRTF::CCellLogiqueRTF() : pMiseEnPage(std::make_unique<CMiseEnPageRtf>()) {}

CCellLogiqueRTF::~CCellLogiqueRTF() {
  pMiseEnPage.reset();
  for (CElemLogiqueRTF* p : tabElements) p->vnRelease();
}

void CDocumentRTF::Vide() {
  std::vector<CElemLogiqueRTF*> tab;
  tab.swap(m_tab);
  for (CElemLogiqueRTF* p : tab) p->vnRelease();
}

void CDocumentRTF::Numerote() {
  int32_t n = 0;
  for (CElemLogiqueRTF* p : m_tab) {
    p->SetPosition(n);
    n += p->vnGetNbCaracteres(0, -1);
  }
}

void CDocumentRTF::GetTexte(std::wstring& sResultat) const {
  sResultat.clear();
  for (size_t i = 0; i < m_tab.size(); ++i) {
    const std::wstring s = m_tab[i]->vsGetTexteComplet();
    if (s.empty()) continue;
    if (s == L"\n" && (i == 0 || i + 1 == m_tab.size())) continue;
    for (wchar_t c : s) {
      if (c == L'\n') sResultat += L'\r';
      sResultat += c;
    }
  }
}
