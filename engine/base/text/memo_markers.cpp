#include "engine/base/text/memo_markers.h"

#include <cstdlib>
#include <cwchar>

#include "base/string/text_helpers.h"
#include "base/string/tstring.h"

namespace {

constexpr int32_t kMotifsMax = 10;
constexpr int32_t kMotTypeMax = 1023;
constexpr wchar_t kMotCleMemo[] = L"ZVMemoBinaire";

bool bCaractereDeMot(wchar_t c) {
  switch (c) {
    case 0:
    case L' ':
    case L'!':
    case L'"':
    case L':':
    case L';':
    case L'=':
    case L'?':
    case L'[':
    case L']':
    case L'{':
    case L'|':
    case L'}':
      return false;
    default:
      return !(c >= L'%' && c <= L'/');
  }
}

int32_t nTypeDelimiteur(wchar_t c) {
  switch (c) {
    case L'(':
      return kJetonParentheseOuvrante;
    case L')':
      return kJetonParentheseFermante;
    case L',':
      return kJetonVirgule;
    case L'{':
      return kJetonAccoladeOuvrante;
    case L'}':
      return kJetonAccoladeFermante;
    default:
      return kJetonAutre;
  }
}

struct stETATMOTIF {
  int32_t nIndice;  // the kind expected next
  int32_t nDebut;
  int32_t nFin;
  bool bComplet;
};

// The string token [nDebut, nFin) without its quotes, doubled quotes made single.
CTString sContenuChaine(const wchar_t* pszTexte, int32_t nDebut, int32_t nFin) {
  CTString s;
  const wchar_t cGuillemet = pszTexte[nDebut];
  for (int32_t i = nDebut + 1; i < nFin - 1; ++i) {
    s.AjouteCaractere(pszTexte[i]);
    if (pszTexte[i] == cGuillemet) ++i;
  }
  return s;
}

// Context of the marker scan.
struct stCONTEXTEMEMO {
  stTableMarqueurs* pTable;
  CTString sNom;
  CTString sMotType;
  bool bEchec;
};

enum : int32_t { kMotifNombre = 0, kMotifUneChaine = 1, kMotifDeuxChaines = 2 };

bool bClasseMotMemo(void*, const wchar_t* pszTexte, int32_t nDebut, int32_t nFin, int32_t* pnType) {
  const auto nLongueur = static_cast<int32_t>(std::wcslen(kMotCleMemo));
  if (nFin - nDebut == nLongueur && ::wcsncasecmp(pszTexte + nDebut, kMotCleMemo, static_cast<size_t>(nLongueur)) == 0) {
    *pnType = kJetonMotCle;
  }
  return true;
}

bool SurJetonMemo(void* pContexte, const wchar_t* pszTexte, int32_t nDebut, int32_t nFin, int32_t nType, int32_t nMotif,
                  int32_t) {
  if (nType != kJetonChaine) return true;
  auto& st = *static_cast<stCONTEXTEMEMO*>(pContexte);
  const CTString sContenu = sContenuChaine(pszTexte, nDebut, nFin);
  if (nMotif == kMotifUneChaine) {
    st.sNom.Ajoute(sContenu.pszGet());
  } else if (nMotif == kMotifDeuxChaines) {
    st.sMotType = sContenu.Gauche(kMotTypeMax);
  }
  return true;
}

int32_t nTypeDeMot(const wchar_t* psz) {
  if (::wcscasecmp(psz, L"Champ") == 0 || ::wcscasecmp(psz, L"Field") == 0) return kMemoRubriqueBinaire;
  if (::wcscasecmp(psz, L"FichierTexte") == 0 || ::wcscasecmp(psz, L"TextFile") == 0) return kMemoFichierTexte;
  if (::wcscasecmp(psz, L"ChampTexte") == 0 || ::wcscasecmp(psz, L"TextField") == 0) return kMemoRubriqueTexte;
  return kMemoFichierBinaire;
}

bool SurMarqueurMemo(void* pContexte, int32_t nDebut, int32_t nFin, int32_t nMotif, bool bEnCours) {
  auto& st = *static_cast<stCONTEXTEMEMO*>(pContexte);
  if (nMotif == kMotifUneChaine || nMotif == kMotifDeuxChaines) {
    const int32_t nType = nMotif == kMotifUneChaine ? kMemoFichierBinaire : nTypeDeMot(st.sMotType.pszGet());
    if (!AjouteMarqueur(st.pTable, nDebut, nFin, st.sNom.pszGet(), nType)) st.bEchec = true;
  }
  if (nMotif >= 0 || !bEnCours) {
    st.sNom.Vide();
    st.sMotType.Vide();
  }
  return true;
}

constexpr int32_t kMotifNombreTypes[] = {kJetonNombre};
constexpr int32_t kMotifUneChaineTypes[] = {kJetonAccoladeOuvrante,   kJetonMotCle, kJetonParentheseOuvrante,
                                            kJetonChaine,             kJetonParentheseFermante,
                                            kJetonAccoladeFermante};
constexpr int32_t kMotifDeuxChainesTypes[] = {kJetonAccoladeOuvrante,   kJetonMotCle,  kJetonParentheseOuvrante,
                                              kJetonChaine,             kJetonVirgule, kJetonChaine,
                                              kJetonParentheseFermante, kJetonAccoladeFermante};

}  // namespace

bool bParcourtJetons(void* pContexte, const wchar_t* pszTexte, const stMOTIFJETONS* pMotifs, int32_t nMotifs,
                     const stRAPPELSJETONS& stRappels) {
  if (nMotifs > kMotifsMax) nMotifs = kMotifsMax;
  if (nMotifs < 0) nMotifs = 0;
  stETATMOTIF astEtats[kMotifsMax] = {};
  int32_t nPosition = 0;
  int32_t nPrecedente = -1;
  for (;;) {
    while (pszTexte[nPosition] == L' ') ++nPosition;
    if (pszTexte[nPosition] == 0) return true;

    // Cut the next token.
    const int32_t nDebut = nPosition;
    int32_t nFin = nDebut;
    int32_t nType = kJetonAutre;
    const wchar_t c = pszTexte[nDebut];
    if (c == L'"' || c == L'\'') {
      nFin = nDebut + 1;
      for (;;) {
        if (pszTexte[nFin] == 0) return true;  // an unterminated string ends the scan
        if (pszTexte[nFin] == c) {
          if (pszTexte[nFin + 1] != c) break;
          ++nFin;
        }
        ++nFin;
      }
      ++nFin;
      nType = kJetonChaine;
    } else if (bCaractereDeMot(c)) {
      bool bChiffres = true;
      while (bCaractereDeMot(pszTexte[nFin])) {
        bChiffres = bChiffres && pszTexte[nFin] >= L'0' && pszTexte[nFin] <= L'9';
        ++nFin;
      }
      int32_t nClasse = -1;
      if (stRappels.pfnClasse != nullptr && !stRappels.pfnClasse(pContexte, pszTexte, nDebut, nFin, &nClasse)) {
        return false;
      }
      nType = nClasse >= 0 ? nClasse : bChiffres ? kJetonNombre : kJetonAutre;
    } else {
      nFin = nDebut + 1;
      nType = nTypeDelimiteur(c);
    }
    if (stRappels.pfnJeton != nullptr && !stRappels.pfnJeton(pContexte, pszTexte, nDebut, nFin, nType)) return false;

    // Advance the patterns.
    for (int32_t m = 0; m < nMotifs; ++m) {
      stETATMOTIF& st = astEtats[m];
      if (st.bComplet) continue;
      const stMOTIFJETONS& stMotif = pMotifs[m];
      const bool bAttendu = st.nIndice < stMotif.nTypes && stMotif.pnTypes[st.nIndice] == nType;
      if (bAttendu && (stRappels.pfnCorrespondance == nullptr ||
                       stRappels.pfnCorrespondance(pContexte, pszTexte, nDebut, nFin, nType, m, st.nIndice))) {
        if (st.nIndice == 0) st.nDebut = nDebut;
        if (++st.nIndice == stMotif.nTypes) {
          st.bComplet = true;
          st.nFin = nFin;
        }
      } else {
        st.nIndice = 0;
      }
    }

    // Report the longest complete pattern unless another is still ahead of it.
    int32_t nChoisi = -1;
    for (int32_t m = 0; m < nMotifs; ++m) {
      if (astEtats[m].bComplet && (nChoisi < 0 || astEtats[m].nIndice >= astEtats[nChoisi].nIndice)) nChoisi = m;
    }
    bool bEnAvance = false;
    bool bEnCours = false;
    for (int32_t m = 0; m < nMotifs; ++m) {
      if (astEtats[m].bComplet || astEtats[m].nIndice == 0) continue;
      bEnCours = true;
      if (nChoisi >= 0 && astEtats[m].nIndice > astEtats[nChoisi].nIndice) bEnAvance = true;
    }
    bool bSuite;
    if (nChoisi >= 0 && !bEnAvance) {
      const stETATMOTIF stChoisi = astEtats[nChoisi];
      for (stETATMOTIF& st : astEtats) st = stETATMOTIF{};
      bSuite = stRappels.pfnAcheve == nullptr ||
               stRappels.pfnAcheve(pContexte, stChoisi.nDebut, stChoisi.nFin, nChoisi, false);
      nPosition = stChoisi.nFin;
    } else {
      bSuite = stRappels.pfnAcheve == nullptr || stRappels.pfnAcheve(pContexte, nDebut, nFin, -1, bEnCours);
      nPosition = nFin;
    }
    if (!bSuite) return false;
    if (nPosition <= nPrecedente || nPosition <= nDebut) return false;
    nPrecedente = nPosition;
  }
}

stTableMarqueurs* pAlloueTableMarqueurs() {
  return static_cast<stTableMarqueurs*>(std::calloc(1, sizeof(stTableMarqueurs)));
}

namespace {
void LibereNoms(stTableMarqueurs* pTable) {
  for (uint32_t i = 0; i < pTable->nNombre && i < kMarqueursMax; ++i) {
    std::free(pTable->astMarqueurs[i].pszNom);
    pTable->astMarqueurs[i].pszNom = nullptr;
  }
  pTable->nNombre = 0;
}
}  // namespace

void LibereTableMarqueurs(stTableMarqueurs* pTable) {
  if (pTable == nullptr) return;
  LibereNoms(pTable);
  std::free(pTable);
}

bool AjouteMarqueur(stTableMarqueurs* pTable, int32_t nDebut, int32_t nFin, const wchar_t* pszNom, int32_t nType) {
  if (pTable->nNombre >= kMarqueursMax) return false;
  wchar_t* pszCopie = pwszDuplique(pszNom != nullptr ? pszNom : L"");
  if (pszCopie == nullptr) return false;
  stMARQUEUR& st = pTable->astMarqueurs[pTable->nNombre++];
  st.nType = nType;
  st.nDebut = nDebut;
  st.nLongueur = nFin - nDebut;
  st.pszNom = pszCopie;
  return true;
}

int32_t nAnalyseMarqueursMemo(stTableMarqueurs* pTable, const wchar_t* pszTexte) {
  LibereNoms(pTable);
  if (pszTexte == nullptr) return 0;
  stCONTEXTEMEMO stContexte{pTable, CTString(), CTString(), false};
  const stMOTIFJETONS astMotifs[] = {{kMotifNombreTypes, 1}, {kMotifUneChaineTypes, 6}, {kMotifDeuxChainesTypes, 8}};
  const stRAPPELSJETONS stRappels{bClasseMotMemo, nullptr, SurJetonMemo, SurMarqueurMemo};
  bParcourtJetons(&stContexte, pszTexte, astMotifs, 3, stRappels);
  return stContexte.bEchec ? -1 : static_cast<int32_t>(pTable->nNombre);
}

bool bLitMarqueur(const stTableMarqueurs* pTable, int32_t i, wchar_t* pszNom, int32_t nTailleNom, int32_t* pnType,
                  int32_t* pnDebut, int32_t* pnLongueur) {
  if (i < 0 || static_cast<uint32_t>(i) >= pTable->nNombre) return false;
  const stMARQUEUR& st = pTable->astMarqueurs[i];
  if (pnType != nullptr) *pnType = st.nType;
  if (pszNom != nullptr && nTailleNom > 0) nCopieChaineW(pszNom, nTailleNom, st.pszNom, -1);
  if (pnDebut != nullptr) *pnDebut = st.nDebut;
  if (pnLongueur != nullptr) *pnLongueur = st.nLongueur;
  return true;
}

bool bRemplaceMarqueur(stTableMarqueurs* pTable, wchar_t* pszTexte, int32_t i, const wchar_t* pszRemplacement,
                       int32_t nCapacite) {
  if (i < 0 || static_cast<uint32_t>(i) >= pTable->nNombre) return false;
  stMARQUEUR& st = pTable->astMarqueurs[i];
  const auto nTexte = static_cast<int64_t>(std::wcslen(pszTexte));
  const auto nRemplacement = static_cast<int64_t>(pszRemplacement != nullptr ? std::wcslen(pszRemplacement) : 0);
  if (st.nDebut < 0 || st.nLongueur < 0 || st.nDebut + int64_t{st.nLongueur} > nTexte) return false;
  const int64_t nNouveau = nTexte + nRemplacement - st.nLongueur;
  if (nNouveau > int64_t{nCapacite} - 1) return false;
  wchar_t* pFinMarqueur = pszTexte + st.nDebut + st.nLongueur;
  std::wmemmove(pszTexte + st.nDebut + nRemplacement, pFinMarqueur,
                static_cast<size_t>(nTexte - st.nDebut - st.nLongueur) + 1);
  if (nRemplacement > 0) std::wmemcpy(pszTexte + st.nDebut, pszRemplacement, static_cast<size_t>(nRemplacement));
  const auto nDecalage = static_cast<int32_t>(nRemplacement - st.nLongueur);
  st.nLongueur = static_cast<int32_t>(nRemplacement);
  for (uint32_t j = static_cast<uint32_t>(i) + 1; j < pTable->nNombre; ++j) pTable->astMarqueurs[j].nDebut += nDecalage;
  return true;
}

bool bExtraitTexte(const wchar_t* pszTexte, int32_t nDebut, int32_t nFin, CTString& sSortie) {
  if (pszTexte == nullptr || nDebut < 0 || nFin <= nDebut) return false;
  if (::wcsnlen(pszTexte, static_cast<size_t>(nFin)) < static_cast<size_t>(nFin)) return false;
  sSortie.CopieN(pszTexte + nDebut, nFin - nDebut);
  return true;
}
