#include "rtf/reader/constructeur_rtf.h"

#include <strings.h>

#include <algorithm>
#include <cstring>

#include "base/system/system_helpers.h"
#include "base/text/code_page.h"
#include "base/text/cp1252.h"
#include "richtext/conversion_texte.h"

namespace {

constexpr int32_t kPageCodeParDefaut = 1252;

int32_t nPageCodeJeu(int32_t nJeu) {
  const int32_t n = nCodePageDepuisCharset(nJeu);
  return n == 0 ? kPageCodeParDefaut : n;
}

bool bMot(const char* pszNom, const char* pszMot) { return strcasecmp(pszNom, pszMot) == 0; }

}  // namespace

CParseurRtfVisteur::~CParseurRtfVisteur() {
  if (m_pLigneCible != nullptr && m_pLigneCible->bVide()) m_pLigneCible->SansHauteur();
}

bool CParseurRtfVisteur::vbDebutLecture() { return CProdHTMLEx::vbDebutLecture(); }

bool CParseurRtfVisteur::bDansImage() const { return pstEtat() != nullptr && pstEtat()->nImage != 0; }

void CParseurRtfVisteur::VideOctets() {
  if (m_sOctets.empty()) return;
  const int32_t nPageCode = bForce1252() ? kPageCodeParDefaut : nPageCodeJeu(nJeuCourant());
  if (nPageCode == kPageCodeParDefaut) {
    // The common case, by table: most texts are read in this code page.
    for (char c : m_sOctets) m_sTexte += cCP1252VersUnicode(static_cast<uint8_t>(c));
  } else {
    m_sTexte += sTexteDepuisOctets(m_sOctets, nPageCode);
  }
  m_sOctets.clear();
}

void CParseurRtfVisteur::VideTexte() {
  VideOctets();
  if (m_nSurrogat != 0) {
    m_sTexte += static_cast<wchar_t>(0xFFFD);
    m_nSurrogat = 0;
  }
  if (m_sTexte.empty()) return;
  auto* p = new CElemLogiqueRTF_Texte(m_pDocument);
  p->SetTexte(m_sTexte);
  AppliqueStyle(p);
  AjouteElement(p);
  m_sTexte.clear();
  vOnAjoutElement(p);
}

void CParseurRtfVisteur::AppliqueStyle(CElemLogiqueRTF_AvecStyleBase* p) {
  p->SetStyle(bParagrapheChange() ? 1 : 0, sLienCourant());
}

void CParseurRtfVisteur::AjouteElement(CElemLogiqueRTF* p) {
  if (!m_bDansTableau) {
    m_pDocument->Ajoute(p);
    return;
  }
  CElemLogiqueRTF_Table* pLigne = m_bDefinitionLigne ? m_pLigneCourante : m_pLigneCible;
  if (pLigne == nullptr) {
    p->vnRelease();
    return;
  }
  pLigne->AjouteElementCellule(p);
}

void CParseurRtfVisteur::vMarqueParagraphe() {
  VideOctets();
  m_sTexte += L'\n';
}

void CParseurRtfVisteur::AjouteCaractere(uint32_t n) {
  // Pairs of surrogates (as RTF writes characters beyond 16 bits) are
  // joined; a lone half becomes the replacement character.
  if (n >= 0xD800 && n <= 0xDBFF) {
    if (m_nSurrogat != 0) m_sTexte += static_cast<wchar_t>(0xFFFD);
    m_nSurrogat = n;
    return;
  }
  if (n >= 0xDC00 && n <= 0xDFFF) {
    n = m_nSurrogat != 0 ? 0x10000 + ((m_nSurrogat - 0xD800) << 10) + (n - 0xDC00) : 0xFFFD;
  } else if (m_nSurrogat != 0) {
    m_sTexte += static_cast<wchar_t>(0xFFFD);
  }
  m_nSurrogat = 0;
  m_sTexte += static_cast<wchar_t>(n);
}

bool CParseurRtfVisteur::vbCaractereUnicode(int32_t nValeur) {
  if (nValeur == 10 || nValeur == 13) return true;
  VideOctets();
  AjouteCaractere(static_cast<uint32_t>(nValeur < 0 ? nValeur + 65536 : nValeur) & 0x1FFFFF);
  return true;
}

bool CParseurRtfVisteur::vbCaractere(char c) {
  const auto b = static_cast<uint8_t>(c);
  if (!bVisible() || b == '\n' || b == '\r' || vbRepliEnCours()) return true;
  if (m_nSurrogat != 0) {
    VideOctets();
    m_sTexte += static_cast<wchar_t>(0xFFFD);
    m_nSurrogat = 0;
  }
  if (b == '"' && bItalique() && sPoliceCourante() == L"Times New Roman") {
    if (!m_sOctets.empty()) VideTexte();
    m_sOctets += c;
    VideTexte();
    return true;
  }
  if (b == 0xA1) {
    const int32_t nPolice = bForce1252() ? kPageCodeParDefaut : nPageCodeJeu(nJeuCourant());
    if (sTexteDepuisOctets(std::string_view(&c, 1), nPolice) == L"?") {
      const int32_t nDeclaree = nPageCodeDeclaree();
      if (nDeclaree == 0 || nDeclaree == nPolice || sTexteDepuisOctets(std::string_view(&c, 1), nDeclaree) == L"?") {
        VideOctets();
        m_sTexte += L' ';
        return true;
      }
    }
  }
  m_sOctets += c;
  return true;
}

void CParseurRtfVisteur::vAvantTexte() {
  if (bParagrapheChange() || bFormatChange() || nTabulationsEnAttente() > 0) {
    vEcritTabulations();
    VideTexte();
  }
  if (!bParagrapheChange()) {
    EnregistreFormat();
    return;
  }
  MarqueDebutParagraphe();
  ChangeParagraphe();
  vEcritTabulations();
}

int32_t CParseurRtfVisteur::vnCaractereSpecial(int32_t nIndex) {
  const char* pszMot = pszMotCle(nIndex);
  VideOctets();
  if (pszMot == nullptr) return kMotCleEchec;
  if (std::strcmp(pszMot, "emdash") == 0) {
    m_sTexte += L'\u2014';
  } else if (std::strcmp(pszMot, "endash") == 0) {
    m_sTexte += L'_';
  } else if (std::strcmp(pszMot, "rquote") == 0) {
    m_sTexte += L'\'';
  } else if (std::strcmp(pszMot, "ldblquote") == 0) {
    m_sTexte += L'\u201C';
  } else if (std::strcmp(pszMot, "rdblquote") == 0) {
    m_sTexte += L'\u201D';
  } else {
    return kMotCleEchec;
  }
  return kMotCleTraite;
}

void CParseurRtfVisteur::vEvenementParagraphe(int32_t nIndex) {
  const char* pszMot = pszMotCle(nIndex);
  if (pszMot != nullptr && std::strcmp(pszMot, "line") == 0) {
    VideOctets();
    m_sTexte += L'\n';
    return;
  }
  if (pszMot != nullptr && std::strcmp(pszMot, "par") == 0) vMarqueParagraphe();
  CProdHTMLEx::vEvenementParagraphe(nIndex);
}

void CParseurRtfVisteur::vEcritTabulations() {
  if (nTabulationsEnAttente() > 0) AjouteTabulation();
  nTabulationsEnAttente() = 0;
}

void CParseurRtfVisteur::AjouteTabulation() {
  auto* p = new CElemLogiqueRTF_Tabulation(m_pDocument);
  p->SetNombre(nTabulationsEnAttente());
  if (nTabulationDefaut() != 0) p->SetTabulationDefaut(nTabulationDefaut());
  for (int32_t n : tabTabulations()) p->AjouteTabulation(n);
  p->SetDecimal(bTabulationDecimale());
  AppliqueStyle(p);
  AjouteElement(p);
  vOnAjoutElement(p);
}

bool CParseurRtfVisteur::vbSymbole(char c) {
  switch (c) {
    case '\'':
      if (pstEtat() != nullptr) {
        pstEtat()->nMode = kModeAccumule;
        pstEtat()->nDestination = kDestinationHexa;
      }
      return true;
    case '*':
      if (pstEtat() != nullptr) pstEtat()->nDestinationIgnorable = 1;
      return true;
    case '-':
    case '\\':
    case '_':
    case '{':
    case '}': return vbCaractere(c);
    case '~': return vbCaractere(static_cast<char>(0xA0));
    default: return true;
  }
}

int32_t CParseurRtfVisteur::vnMotCle(const char* pszNom, int32_t nParametre, bool bParametre) {
  STEtatLectureRTF* pst = pstEtat();
  if (bMot(pszNom, "tab")) {
    VideTexte();
    vAvantTexte();
    nTabulationsEnAttente() = 1;
    const int32_t nDefaut = nTabulationDefaut();
    if (m_bTexteListe) nTabulationDefaut() = nDefaut / 3;
    vEcritTabulations();
    if (m_bTexteListe) nTabulationDefaut() = nDefaut;
    m_bTexteListe = false;
    return kMotCleTraite;
  }
  if (bMot(pszNom, "pntext")) m_bTexteListe = true;
  if (bMot(pszNom, "pict")) {
    VideTexte();
    if (pst != nullptr) {
      pst->nMode = kModeAccumule;
      pst->nDestination = kDestinationImage;
      pst->nImage = 1;
    }
    m_tabImage.clear();
    m_bBinaireAttendu = false;
    return kMotCleTraite;
  }
  if (bDansImage()) {
    const int32_t n = bParametre ? nParametre : 0;
    if (bMot(pszNom, "bin")) {
      if (pst != nullptr) pst->nOctetsBinaires = n;
      m_bBinaireAttendu = n > 0;
    } else if (bMot(pszNom, "picw")) {
      m_nLargeurImage = n;
    } else if (bMot(pszNom, "pich")) {
      m_nHauteurImage = n;
    } else if (bMot(pszNom, "picwgoal")) {
      m_nLargeurBut = n;
    } else if (bMot(pszNom, "pichgoal")) {
      m_nHauteurBut = n;
    } else if (bMot(pszNom, "picscalex")) {
      m_nEchelleX = n;
    } else if (bMot(pszNom, "picscaley")) {
      m_nEchelleY = n;
    }
    return kMotCleTraite;
  }
  if (bMot(pszNom, "pard")) {
    VideTexte();
    MarqueDebutParagraphe();
    // The table mark is part of the paragraph format.
    m_bDansTableau = false;
  } else if (bMot(pszNom, "cbpat")) {
    if (m_pLigneCourante != nullptr) m_pLigneCourante->SetValeurEnAttente(nParametre);
  } else if (bMot(pszNom, "page")) {
    VideTexte();
    MarqueDebutParagraphe();
    AjouteElement(new CElemLogiqueRTF_SautDePage(m_pDocument));
  } else if (bMot(pszNom, "pntext")) {
    MarqueListe();
    return kMotCleTraite;
  }
  return CProdHTMLEx::vnMotCle(pszNom, nParametre, bParametre);
}

void CParseurRtfVisteur::vDonneesBinaires(const uint8_t* pOctets, int32_t nLongueur, int64_t nPosition) {
  m_tabImage.assign(pOctets, pOctets + std::max(0, nLongueur));
  m_nPositionDonnees = nPosition;
  m_bBinaire = m_bBinaireAttendu;
  m_bBinaireAttendu = false;
}

void CParseurRtfVisteur::AjouteImage() {
  if (m_tabImage.empty()) return;
  if (!m_bBinaire) m_tabImage.push_back(0);
  auto* p = new CElemLogiqueRTF_Image(m_pDocument);
  const int32_t l = nMultiplieDivise(m_nLargeurBut, m_nEchelleX, 100);
  const int32_t h = nMultiplieDivise(m_nHauteurBut, m_nEchelleY, 100);
  m_nEchelleX = m_nEchelleY = 100;
  p->SetImage(static_cast<int64_t>(static_cast<uint32_t>(l)) | static_cast<int64_t>(h) << 32, m_tabImage.data(),
              static_cast<int32_t>(m_tabImage.size()), m_nPositionDonnees, m_bBinaire);
  AppliqueStyle(p);
  AjouteElement(p);
  m_sTexte.clear();
  m_sOctets.clear();
  m_tabImage.clear();
  m_bBinaire = false;
  vOnAjoutElement(p);
}

bool CParseurRtfVisteur::vbFinGroupe(const STEtatLectureRTF* pstRestaure) {
  STEtatLectureRTF* pst = pstEtat();
  if (pst != nullptr && pst->nImage != 0 && (pstRestaure == nullptr || pstRestaure->nImage == 0)) {
    AjouteImage();
    pst->nImage = 0;
  }
  VideTexte();
  return CProdHTMLEx::vbFinGroupe(pstRestaure);
}

void CParseurRtfVisteur::vLienHypertexte(const wchar_t* pszCible) {
  VideTexte();
  CProdHTMLEx::vLienHypertexte(pszCible);
}

bool CParseurRtfVisteur::vbTexteDestination(int32_t nDestination, const wchar_t* pszTexte) {
  if (nDestination != kDestinationDebutSignet && nDestination != kDestinationFinSignet) return true;
  VideTexte();
  AjouteElement(new CElemLogiqueRTF_Bookmark(m_pDocument, nDestination == kDestinationDebutSignet ? 1 : 0,
                                             pszTexte != nullptr ? pszTexte : L""));
  return true;
}

void CParseurRtfVisteur::vAjouteLigne(const stLigneRTF& stLigne) {
  if (m_pLigneCourante == nullptr) return;
  m_pLigneCourante->CopieDescription(stLigne, tabCouleurs());
  m_bDefinitionLigne = false;
  m_pLigneCourante = nullptr;
}

int32_t CParseurRtfVisteur::vnEvenementLigne(bool bDebut, int32_t nCode) {
  if (bDebut && nCode == 2 && m_pLigneCible != nullptr && m_pLigneCible->bVide()) m_pLigneCible->SansHauteur();
  VideTexte();
  MarqueDebutParagraphe();
  if (!bDebut) return 0;
  auto* p = new CElemLogiqueRTF_Table(m_pDocument);
  m_pDocument->Ajoute(p);
  m_bDefinitionLigne = true;
  m_pLigneCourante = m_pLigneCible = p;
  vOnAjoutElement(p);
  return 0;
}

void CParseurRtfVisteur::vCelluleSuivante(int32_t nIndice) {
  if (m_pLigneCourante != nullptr) {
    m_pLigneCourante->CelluleSuivante();
  } else if (m_pLigneCible != nullptr) {
    m_pLigneCible->SetCelluleCourante(nIndice);
  }
}

void CParseurRtfVisteur::vCentreTableau() {
  if (m_pLigneCourante != nullptr) m_pLigneCourante->SetCentre();
}

// ---- The text-document variant ----

CParseurRtf2DocTTVisteur::~CParseurRtf2DocTTVisteur() {
  if (m_pParagraphe != nullptr) m_pParagraphe->vnRelease();
}

int32_t CParseurRtf2DocTTVisteur::vnMotCle(const char* pszNom, int32_t nParametre, bool bParametre) {
  CDocumentRTF* pDoc = pDocument();
  struct stMotPage {
    const char* pszMot;
    int32_t CDocumentRTF::*pnChamp;
    int32_t nDrapeau;
  };
  static constexpr stMotPage kastMots[] = {
      {"paperw", &CDocumentRTF::nLargeurPapier, 1}, {"paperh", &CDocumentRTF::nHauteurPapier, 1},
      {"margl", &CDocumentRTF::nMargeGauche, 2},    {"margr", &CDocumentRTF::nMargeDroite, 2},
      {"margt", &CDocumentRTF::nMargeHaut, 2},      {"margb", &CDocumentRTF::nMargeBas, 2}};
  if (!bDansImage() && bParametre) {
    for (const stMotPage& st : kastMots) {
      if (std::strcmp(pszNom, st.pszMot) == 0) {
        pDoc->*st.pnChamp = nParametre;
        pDoc->nFlagsPage |= st.nDrapeau;
      }
    }
  }
  return CParseurRtfVisteur::vnMotCle(pszNom, nParametre, bParametre);
}

void CParseurRtf2DocTTVisteur::vMarqueParagraphe() {
  VideTexte();
  auto* p = new CElemLogiqueRTF_Paragraphe(pDocument(), m_nParagraphes++);
  m_pParagraphes->push_back(p);
  p->nAddRef();
  if (m_pParagraphe != nullptr) m_pParagraphe->vnRelease();
  m_pParagraphe = p;
  AppliqueStyle(p);
  p->nAddRef();
  AjouteElement(p);
}
