#include "rtf/reader/table_rtf.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <unordered_map>

namespace {

enum eDomaine : int32_t { kLigne = 0, kDefinitionCellule = 1, kBordure = 2, kLigneEtCellule = 3 };

// The collector's keyword table, in its order (a word's code is its position
// from 1).
constexpr const char* kapszMots[] = {
    "intbl", "trowd", "irow", "irowband", "row", "lastrow", "tcelld", "nestcell", "nestrow", "nesttableprops",
    "nonesttables", "trgaph", "cellx", "cell", "clmgf", "clmrg", "clvmgf", "clvmrg", "trauth", "trdate",
    "tbllkborder", "tbllkshading", "tbllkfont", "tbllkcolor", "tbllkbestfit", "tbllkhdrrows", "tbllklastrow",
    "tbllkhdrcols", "tbllklastcol", "taprtl", "trautofit", "trhdr", "trkeep", "trkeepfollow", "trleft", "trqc",
    "trql", "trqr", "trrh", "trpaddb", "trpaddl", "trpaddr", "trpaddt", "trpaddfb", "trpaddfl", "trpaddfr",
    "trpaddft", "trspdl", "trspdt", "trspdb", "trspdr", "trspdfl", "trspdft", "trspdfb", "trspdfr", "trwWidth",
    "trftsWidth", "trwWidthB", "trftsWidthB", "trwWidthA", "trftsWidthA", "trcbpat", "trcfpat", "trpat",
    "trshdng", "trbgbdiag", "trbgcross", "trbgdcross", "trbgdkbdiag", "trbgdkcross", "trbgdkdcross",
    "trbgdkfdiag", "trbgdkhor", "trbgdkvert", "trbgfdiag", "trbghoriz", "trbgvert", "clFitText", "clNoWrap",
    "clpadl", "clpadt", "clpadb", "clpadr", "clpadfl", "clpadft", "clpadfb", "clpadfr", "clwWidth", "clftsWidth",
    "tdfrmtxtLeft", "tdfrmtxtRight", "tdfrmtxtTop", "tdfrmtxtBottom", "tabsnoovrlp", "tphcol", "tphmrg", "tphpg",
    "tposnegx", "tposnegy", "tposx", "tposxc", "tposxi", "tposxl", "tposxo", "tposxr", "tposy", "tposyb",
    "tposyc", "tposyil", "tposyin", "tposyout", "tposyt", "tpvmrg", "tpvpara", "tpvpg", "rtlrow", "ltrrow",
    "trbrdrt", "trbrdrl", "trbrdrb", "trbrdrr", "trbrdrh", "trbrdrv", "brdrnil", "clbrdrb", "clbrdrt", "clbrdrl",
    "clbrdrr", "cldglu", "cldgll", "clshdrawnil", "clshdng", "clshdngraw", "clbghoriz", "rawclbghoriz",
    "clbgvert", "rawclbgvert", "clbgfdiag", "rawclbgfdiag", "clbgbdiag", "rawclbgbdiag", "clbgcross",
    "rawclbgcross", "clbgdcross", "rawclbgdcross", "clbgdkhor", "rawclbgdkhor", "clbgdkvert", "rawclbgdkvert",
    "clbgdkfdiag", "rawclbgdkfdiag", "clbgdkbdiag", "rawclbgdkbdiag", "clbgdkcross", "rawclbgdkcross",
    "clbgdkdcross", "rawclbgdkdcross", "clcfpat", "clcfpatraw", "clcbpat", "clcbpatraw", "clvertalt",
    "clvertalc", "clvertalb", "cltxlrtb", "cltxtbrl", "cltxbtlr", "cltxlrtbv", "cltxtbrlv", "brdrs", "brdrth",
    "brdrsh", "brdrdb", "brdrdot", "brdrdash", "brdrhair", "brdrinset", "brdrdashsm", "brdrdashd", "brdrdashdd",
    "brdrtriple", "brdrtnthsg", "brdrthtnsg", "brdrtnthtnsg", "brdrtnthmg", "brdrthtnmg", "brdrtnthtnmg",
    "brdrtnthlg", "brdrthtnlg", "brdrtnthtnlg", "brdrwavy", "brdrwavydb", "brdrdashdotstr", "brdremboss",
    "brdrengrave", "brdroutset", "brdrtbl", "brdrw", "brdrcf", "brsp"};
static_assert(std::size(kapszMots) == 200);

eDomaine eDomaineDe(std::string_view s, size_t nPosition) {
  static const size_t nBrdrs = static_cast<size_t>(std::find(std::begin(kapszMots), std::end(kapszMots),
                                                             std::string_view("brdrs")) - std::begin(kapszMots));
  if (s == "intbl" || s == "cell") return kLigneEtCellule;
  if (s == "brdrnil" || nPosition >= nBrdrs) return kBordure;
  if (s == "tcelld" || s == "cellx" || s.starts_with("clmgf") || s == "clmrg" || s == "clvmgf" || s == "clvmrg" ||
      s.starts_with("cl") || s.starts_with("rawcl")) {
    return kDefinitionCellule;
  }
  return kLigne;
}

struct stMot {
  int32_t nCode;
  eDomaine eGenre;
};

const std::unordered_map<std::string_view, stMot>& Mots() {
  static const std::unordered_map<std::string_view, stMot> table = [] {
    std::unordered_map<std::string_view, stMot> t;
    for (size_t i = 0; i < std::size(kapszMots); ++i) {
      t.emplace(kapszMots[i], stMot{static_cast<int32_t>(i + 1), eDomaineDe(kapszMots[i], i)});
    }
    return t;
  }();
  return table;
}

int32_t nMotif(std::string_view s) {
  // Shading patterns of rows (tr...) and cells (cl...), by the word's ending.
  struct stFin {
    const char* psz;
    int32_t n;
  };
  static constexpr stFin kast[] = {{"bghoriz", 2}, {"bgdkhor", 2},  {"bgvert", 3},  {"bgdkvert", 3},
                                   {"bgcross", 4}, {"bgdkcross", 4}, {"bgdcross", 5}, {"bgdkdcross", 5},
                                   {"bgbdiag", 6}, {"bgdkbdiag", 6}, {"bgfdiag", 7}, {"bgdkfdiag", 7}};
  for (const stFin& f : kast) {
    if (s.size() == std::string_view(f.psz).size() + 2 && s.ends_with(f.psz)) return f.n;
  }
  return 0;
}

bool bBordureEgale(const stBordureRTF& a, const stBordureRTF& b) {
  return a.nLargeur == b.nLargeur && a.nStyle == b.nStyle && a.nEspacement == b.nEspacement &&
         a.nIndiceCouleur == b.nIndiceCouleur;
}

int32_t nEntree(const std::vector<int32_t>& tab, int32_t n) {
  return n >= 0 && n < static_cast<int32_t>(tab.size()) ? nCouleurRVBVersBVR(tab[static_cast<size_t>(n)]) : -1;
}

}  // namespace

int32_t nCouleurRVBVersBVR(int32_t n) {
  if (n == -1) return -1;
  return ((n >> 16) & 0xFF) | (n & 0xFF00) | ((n & 0xFF) << 16);
}

int32_t nCouleurOmbree(int32_t nCouleur, int32_t nOmbrage) {
  if (nOmbrage <= 0) return nCouleur;
  if (nOmbrage > 9999) return 0;
  const double r = (nCouleur & 0xFF) / 255.0, v = ((nCouleur >> 8) & 0xFF) / 255.0, b = ((nCouleur >> 16) & 0xFF) / 255.0;
  const double dMax = std::max({r, v, b}), dMin = std::min({r, v, b});
  const double dSomme = dMax + dMin, dDelta = dMax - dMin;
  double l = dSomme / 2;
  double s = 0, h = 0;
  if (dDelta > 0) {
    s = l <= 0.5 ? dDelta / dSomme : dDelta / (2 - dSomme);
    if (dMax == r) {
      h = (v - b) / dDelta;
    } else if (dMax == v) {
      h = 2 + (b - r) / dDelta;
    } else {
      h = 4 + (r - v) / dDelta;
    }
    h *= 60;
    if (h < 0) h += 360;
  }
  l = std::clamp(l * 100, 0.0, 100.0) * (1 - nOmbrage / 10000.0) / 100;
  auto Octet = [](double d) { return static_cast<int32_t>(std::lround(std::clamp(d, 0.0, 1.0) * 255)); };
  if (s == 0) {
    const int32_t g = Octet(l);
    return g | (g << 8) | (g << 16);
  }
  const double q = l < 0.5 ? l * (1 + s) : l + s - l * s;
  const double p = 2 * l - q;
  auto Canal = [&](double t) {
    t = std::fmod(t + 360, 360);
    if (t < 60) return p + (q - p) * t / 60;
    if (t < 180) return q;
    if (t < 240) return p + (q - p) * (240 - t) / 60;
    return p;
  };
  return Octet(Canal(h + 120)) | (Octet(Canal(h)) << 8) | (Octet(Canal(h - 120)) << 16);
}

bool CRTFCell::bBorduresEgales() const {
  return bBordureEgale(stGauche, stHaut) && bBordureEgale(stBas, stHaut) && bBordureEgale(stDroite, stHaut);
}

stBordureRTF* CRTFCell::pBordure(int32_t nCote) {
  switch (nCote) {
    case kBordureHaut: return &stHaut;
    case kBordureDroite: return &stDroite;
    case kBordureBas: return &stBas;
    case kBordureGauche: return &stGauche;
    default: return nullptr;
  }
}

void CRTFCell::ResoutCouleurs(const std::vector<int32_t>& tab, const CRTFCell* pGauche) {
  for (stBordureRTF* p : {&stHaut, &stDroite, &stBas}) {
    if (p->nIndiceCouleur > 0) p->nCouleur = nEntree(tab, p->nIndiceCouleur);
  }
  if (pGauche != nullptr && pGauche->stDroite.nIndiceCouleur != -1 &&
      pGauche->stDroite.nIndiceCouleur != stGauche.nIndiceCouleur) {
    stGauche.nIndiceCouleur = pGauche->stDroite.nIndiceCouleur;
  }
  if (stGauche.nIndiceCouleur > 0) stGauche.nCouleur = nEntree(tab, stGauche.nIndiceCouleur);
  if (nIndiceFond != -1) {
    nFondResolu = nEntree(tab, nIndiceFond);
    if (nOmbrage != 0) {
      nFondResolu = nOmbrage == 10000 ? nEntree(tab, nIndiceAvantPlan) : nCouleurOmbree(nFondResolu, nOmbrage);
    }
  }
  if (nIndiceAvantPlan != -1) nAvantPlanResolu = nEntree(tab, nIndiceAvantPlan);
}

int32_t CRTFCell::nCouleurBordure(int32_t nCote, bool* pbSansBordure) const {
  *pbSansBordure = false;
  const stBordureRTF* p = pBordure(nCote);
  if (p == nullptr) {
    *pbSansBordure = true;
    return -1;
  }
  // Without a colour index of its own the border takes the cell's foreground
  // index as it is stored.
  const int32_t nCouleur = p->nIndiceCouleur > 0 ? p->nCouleur : nIndiceAvantPlan == -1 ? -1 : nAvantPlanResolu;
  if (nCouleur != -1) return nCouleur;
  if (p->nLargeur != 0) return 0;
  if ((nCote == kBordureDroite || nCote == kBordureBas) && nIndiceFond != -1) return nFondResolu;
  *pbSansBordure = true;
  return -1;
}

void CRTFCell::LitBordure(int32_t nCote, stTraitBordure& st) const {
  st.nGenre = 0;
  st.nLargeur = 1;
  bool bSans = false;
  const int32_t nCouleur = nCouleurBordure(nCote, &bSans);
  if (!bSans) {
    st.nCouleur = nCouleur == -1 ? 0 : nCouleur;
    return;
  }
  st.nGenre = 6;
  st.nLargeur = 0;
}

bool CRTFCell::bCouleurFond(int32_t* pnCouleur) const {
  if (nIndiceFond == -1 || nFondResolu == -1) return false;
  *pnCouleur = nFondResolu;
  return true;
}

void CRTFTableHandler::NouvelleLigne() {
  m_stLigne.nDemiEspace = 0;
  for (stBordureRTF* p : {&m_stLigne.stHaut, &m_stLigne.stGauche, &m_stLigne.stBas, &m_stLigne.stDroite}) {
    p->nLargeur = 0;
    p->nStyle = 1;
    p->nEspacement = 0;
  }
  m_stLigne.nHaut = 0;
  m_stLigne.nMargeGauche = m_stLigne.nMargeHaut = m_stLigne.nMargeDroite = m_stLigne.nMargeBas = 0;
  m_stLigne.nHauteur = m_stLigne.nGauche = m_stLigne.nHauteurMesuree = 0;
  m_stLigne.tabCellules.clear();
  m_pCellule = nullptr;
  m_pBordure = nullptr;
  m_nCellule = -1;
}

void CRTFTableHandler::FinLigne(int32_t nCode) {
  m_stPosition.y += m_stLigne.nHauteurMesuree;
  if (m_pGenerateur != nullptr) {
    m_pGenerateur->vnEvenementLigne(false, nCode);
    m_stPosition.x = 0;
    m_pGenerateur->vPlace(&m_stPosition, 10000);
    m_pGenerateur->vAvantAjoutLigne();
    if (m_bCentre) m_pGenerateur->vCentreTableau();
    m_pGenerateur->vAjouteLigne(m_stLigne);
  }
  m_bDansTableau = false;
}

void CRTFTableHandler::PlaceCellule() {
  if (m_pGenerateur == nullptr) return;
  const auto& cellules = m_stLigne.tabCellules;
  if (m_nCellule == 0) {
    const stPositionRTF st = m_pGenerateur->vPositionCourante();
    m_stPosition.y = m_stLigne.nHaut = st.y;
    m_stPosition.x = st.x + m_nDecalageGauche + m_stLigne.nMargeGauche;
  } else {
    // A cell past the defined ones starts at the last defined boundary.
    const int32_t nPrecedente = std::min<int32_t>(m_nCellule - 1, static_cast<int32_t>(cellules.size()) - 1);
    const int32_t nDroite = nPrecedente >= 0 ? cellules[static_cast<size_t>(nPrecedente)]->nDroite : 0;
    m_stPosition.x = m_nDecalageGauche + nDroite + m_stLigne.nMargeGauche;
    m_stPosition.y = m_stLigne.nHaut;
  }
  if (m_nCellule >= 0 && m_nCellule < static_cast<int32_t>(cellules.size())) {
    m_pGenerateur->vPlace(&m_stPosition,
                          m_nDecalageGauche + cellules[static_cast<size_t>(m_nCellule)]->nDroite - m_stPosition.x);
  }
}

void CRTFTableHandler::MesureLigne() {
  if (m_pGenerateur == nullptr) return;
  m_pGenerateur->vVideTexte();
  const stPositionRTF st = m_pGenerateur->vPositionCourante();
  m_stLigne.nHauteurMesuree = std::max(m_stLigne.nHauteurMesuree, st.y - m_stLigne.nHaut);
}

int32_t CRTFTableHandler::vnMotCle(const char* pszNom, int32_t nParametre, bool bParametre) {
  const std::string_view s = pszNom;
  const auto& mots = Mots();
  const auto it = mots.find(s);
  if (it == mots.end()) return kMotCleSuivant;
  const int32_t n = bParametre ? nParametre : 0;
  const eDomaine eDomaineMot = it->second.eGenre;
  if (!m_bDansTableau) {
    if (s == "intbl") {
      if (m_pGenerateur != nullptr) m_pGenerateur->vDansTableau();
      return kMotCleSuivant;
    }
    if (s != "trowd" && s != "cell") return kMotCleSuivant;
  }
  if (eDomaineMot == kDefinitionCellule && m_pCellule == nullptr) {
    m_stLigne.tabCellules.push_back(std::make_unique<CRTFCell>());
    m_pCellule = m_stLigne.tabCellules.back().get();
  }
  if (eDomaineMot == kBordure && m_pBordure == nullptr) return kMotCleEchec;

  if (s == "intbl") {
    if (m_pGenerateur != nullptr) m_pGenerateur->vDansTableau();
    if (m_nCellule == -1) {
      m_nCellule = 0;
      if (m_pGenerateur != nullptr) m_pGenerateur->vVideTexte();
      PlaceCellule();
    }
  } else if (s == "trowd") {
    if (m_bDansTableau) FinLigne(2);
    m_bDansTableau = true;
    m_bCentre = false;
    NouvelleLigne();
    if (m_pGenerateur != nullptr) m_pGenerateur->vnEvenementLigne(true, 2);
  } else if (s == "row") {
    FinLigne(5);
  } else if (s == "cell") {
    if (m_nCellule + 1 == static_cast<int32_t>(m_stLigne.tabCellules.size())) {
      MesureLigne();
    } else {
      m_nCellule = m_nCellule == -1 ? 1 : m_nCellule + 1;
      MesureLigne();
      PlaceCellule();
      if (m_pGenerateur != nullptr) m_pGenerateur->vCelluleSuivante(m_nCellule);
    }
  } else if (s == "trgaph") {
    m_stLigne.nDemiEspace = n;
  } else if (s == "trleft") {
    m_stLigne.nGauche = n;
  } else if (s == "trrh") {
    m_stLigne.nHauteur = n;
  } else if (s == "trpaddb" || s == "trpaddl" || s == "trpaddr" || s == "trpaddt") {
    const char c = s.back();
    (c == 'b' ? m_stLigne.nMargeBas : c == 'l' ? m_stLigne.nMargeGauche : c == 'r' ? m_stLigne.nMargeDroite
                                                                                  : m_stLigne.nMargeHaut) = n;
  } else if (s == "trcbpat") {
    m_stLigne.nIndiceFond = n;
  } else if (s == "trcfpat") {
    m_stLigne.nIndiceAvantPlan = n;
  } else if (s == "trqc") {
    m_bCentre = true;
    m_nDecalageGauche = 500;
  } else if (s.starts_with("trbg")) {
    m_stLigne.nMotif = nMotif(s);
  } else if (s == "cellx") {
    m_pCellule->nDroite = n;
    m_pCellule = nullptr;
  } else if (s == "clpadl" || s == "clpadt" || s == "clpadr" || s == "clpadb") {
    const char c = s.back();
    (c == 'b' ? m_pCellule->nMargeBas : c == 'l' ? m_pCellule->nMargeGauche : c == 'r' ? m_pCellule->nMargeDroite
                                                                                      : m_pCellule->nMargeHaut) = n;
  } else if (s == "clshdng") {
    m_pCellule->nOmbrage = n;
  } else if (s == "clcfpat") {
    m_pCellule->nIndiceAvantPlan = n;
  } else if (s == "clcbpat" || s == "clcbpatraw") {
    m_pCellule->nIndiceFond = n;
  } else if (s.starts_with("clbg") && nMotif(s) != 0) {
    m_pCellule->nMotif = nMotif(s);
  } else if (s == "clvertalt" || s == "clvertalc" || s == "clvertalb") {
    m_pCellule->nAlignementVertical = s.back() == 't' ? 0 : s.back() == 'c' ? 1 : 2;
  } else if (s == "trbrdrt" || s == "trbrdrl" || s == "trbrdrb" || s == "trbrdrr") {
    const char c = s.back();
    m_pBordure = c == 't' ? &m_stLigne.stHaut : c == 'l' ? &m_stLigne.stGauche : c == 'b' ? &m_stLigne.stBas
                                                                                        : &m_stLigne.stDroite;
  } else if (s == "clbrdrt" || s == "clbrdrl" || s == "clbrdrb" || s == "clbrdrr") {
    const char c = s.back();
    m_pBordure = c == 't' ? &m_pCellule->stHaut : c == 'l' ? &m_pCellule->stGauche : c == 'b' ? &m_pCellule->stBas
                                                                                            : &m_pCellule->stDroite;
  } else if (s == "brdrdot") {
    m_pBordure->nStyle = 3;
  } else if (s == "brdrdash" || s == "brdrdashsm") {
    m_pBordure->nStyle = 2;
  } else if (s == "brdrdashd" || s == "brdrdashdd") {
    m_pBordure->nStyle = 4;
  } else if (s == "brdrw") {
    m_pBordure->nLargeur = n;
  } else if (s == "brdrcf") {
    m_pBordure->nIndiceCouleur = n;
  } else if (s == "brsp") {
    m_pBordure->nEspacement = n;
  } else if (s == "brdrtbl") {
    if (m_pCellule != nullptr) {
      m_pCellule->stHaut.nLargeur = m_pCellule->stGauche.nLargeur = m_pCellule->stBas.nLargeur =
          m_pCellule->stDroite.nLargeur = 0;
    }
  } else if (eDomaineMot == kBordure && s != "brdrnil") {
    m_pBordure->nStyle = 1;  // the solid kinds
  }
  return kMotCleTraite;
}
