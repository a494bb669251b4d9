#include "base/file/path_buffer.h"

#include <cwchar>
#include <string>

namespace {

bool bSeparateur(wchar_t c) { return c == L'/' || c == L'\\'; }

bool bLong(const CTamponChemin& st) { return st.sLong.pGetTexte() != nullptr; }

// The current text, writable (a shared long text is made private first).
wchar_t* pszEcrivable(CTamponChemin& st) {
  if (!bLong(st)) return st.szTexte;
  if (!bSucces(st.sLong.nReserve(st.sLong.nLongueur()))) return nullptr;
  return st.sLong.pGetTampon();
}

// Keeps the first n characters of the current text.
void Tronque(CTamponChemin& st, int32_t n) {
  if (bLong(st)) {
    st.sLong.Tronque(n);
  } else {
    st.szTexte[n] = 0;
  }
}

// Does the text lie inside the buffer's current storage?
bool bDansTampon(const CTamponChemin& st, const wchar_t* psz) {
  const wchar_t* pDebut = pszTexteTamponChemin(st);
  return psz >= pDebut && psz <= pDebut + nLongueurTamponChemin(st);
}

}  // namespace

void AjouteTexteTamponChemin(CTamponChemin& st, const wchar_t* pszTexte, int32_t nLongueur) {
  if (pszTexte == nullptr) return;
  if (nLongueur < 0) nLongueur = static_cast<int32_t>(std::wcslen(pszTexte));
  if (nLongueur == 0) return;
  if (bDansTampon(st, pszTexte)) {
    // The buffer may move or be rewritten while it grows.
    const std::wstring sCopie(pszTexte, static_cast<size_t>(nLongueur));
    AjouteTexteTamponChemin(st, sCopie.c_str(), nLongueur);
    return;
  }
  const int32_t nAvant = nLongueurTamponChemin(st);
  if (!ReserveTamponChemin(st, nAvant + nLongueur, false)) return;
  wchar_t* p = pszEcrivable(st);
  if (p == nullptr) return;
  std::wmemcpy(p + nAvant, pszTexte, static_cast<size_t>(nLongueur));
  p[nAvant + nLongueur] = 0;
}

const wchar_t* pszTexteTamponChemin(const CTamponChemin& st) {
  return bLong(st) ? st.sLong.pGetTexte() : st.szTexte;
}

int32_t nLongueurTamponChemin(const CTamponChemin& st) {
  return bLong(st) ? st.sLong.nLongueur() : static_cast<int32_t>(std::wcslen(st.szTexte));
}

void InitTamponChemin(CTamponChemin& st, const wchar_t* pszTexte) {
  st.szTexte[0] = 0;
  st.sLong.Vide();
  if (pszTexte != nullptr) AffecteTamponChemin(st, pszTexte, -1);
}

void LibereTamponChemin(CTamponChemin& st) {
  st.sLong.Vide();
  st.szTexte[0] = 0;
}

void AffecteTamponChemin(CTamponChemin& st, const wchar_t* pszTexte, int32_t nLongueur) {
  if (pszTexte != nullptr && pszTexte == pszTexteTamponChemin(st)) {
    if (nLongueur >= 0 && nLongueur < nLongueurTamponChemin(st)) Tronque(st, nLongueur);
    return;
  }
  if (pszTexte == nullptr || pszTexte[0] == 0 || nLongueur == 0) {
    LibereTamponChemin(st);
    return;
  }
  if (nLongueur < 0) nLongueur = static_cast<int32_t>(std::wcslen(pszTexte));
  if (bDansTampon(st, pszTexte)) {
    // A part of the buffer's own text: copied out before the buffer changes.
    const std::wstring sCopie(pszTexte, static_cast<size_t>(nLongueur));
    AffecteTamponChemin(st, sCopie.c_str(), nLongueur);
    return;
  }
  if (nLongueur > kLongueurCheminCourt) {
    st.szTexte[0] = 0;
    st.sLong.nAffecte(pszTexte, nLongueur);
    return;
  }
  st.sLong.Vide();
  std::wmemcpy(st.szTexte, pszTexte, static_cast<size_t>(nLongueur));
  st.szTexte[nLongueur] = 0;
}

void AjouteTamponChemin(CTamponChemin& st, const wchar_t* pszTexte, int32_t nLongueur) {
  if (pszTexte == nullptr) return;
  if (nLongueur < 0) nLongueur = static_cast<int32_t>(std::wcslen(pszTexte));
  if (nLongueur == 0) return;
  if (bDansTampon(st, pszTexte)) {
    const std::wstring sCopie(pszTexte, static_cast<size_t>(nLongueur));
    AjouteTamponChemin(st, sCopie.c_str(), nLongueur);
    return;
  }
  const int32_t nAvant = nLongueurTamponChemin(st);
  const bool bAvecSeparateur =
      nAvant > 0 && !bSeparateur(pszTexteTamponChemin(st)[nAvant - 1]) && !bSeparateur(pszTexte[0]);
  if (bAvecSeparateur) AjouteTexteTamponChemin(st, L"/", 1);
  AjouteTexteTamponChemin(st, pszTexte, nLongueur);
}

const wchar_t* pszExtensionTamponChemin(const CTamponChemin& st) {
  return pszExtensionDansChemin(pszTexteTamponChemin(st));
}

void ChangeExtensionTamponChemin(CTamponChemin& st, const wchar_t* pszExtension) {
  if (pszExtension == nullptr) pszExtension = L"";
  const wchar_t* pszActuelle = pszExtensionTamponChemin(st);
  const auto nDebut = static_cast<int32_t>(pszActuelle - pszTexteTamponChemin(st));
  const bool bAPoint = *pszActuelle == L'.';
  const auto nExtension = static_cast<int32_t>(std::wcslen(pszExtension));
  if (pszExtension[0] == 0 || pszExtension[0] == L'.') {
    Tronque(st, nDebut);
  } else if (bAPoint) {
    Tronque(st, nDebut + 1);
  } else {
    AjouteTexteTamponChemin(st, L".", 1);
  }
  AjouteTexteTamponChemin(st, pszExtension, nExtension);
}

void GetChaineTamponChemin(CXYString<wchar_t>& sChaine, const CTamponChemin& st) {
  if (bLong(st)) {
    sChaine = st.sLong;
  } else {
    sChaine.nAffecte(st.szTexte);
  }
}

bool ReserveTamponChemin(CTamponChemin& st, int32_t n, bool bReserve) {
  if (bLong(st)) {
    if (n == 0) {
      st.sLong.Vide();
      return true;
    }
    return bSucces(st.sLong.nSetTaille(n));
  }
  const int32_t nLimite = bReserve ? kLongueurCheminReserve : kLongueurCheminCourt;
  if (n <= nLimite) {
    st.szTexte[n] = 0;
    return true;
  }
  const auto nAvant = static_cast<int32_t>(std::wcslen(st.szTexte));
  CXYString<wchar_t> s;
  if (nAvant > 0 && !bSucces(s.nAffecte(st.szTexte, nAvant))) return false;
  if (!bSucces(s.nSetTaille(n))) return false;
  st.sLong = static_cast<CXYString<wchar_t>&&>(s);
  st.szTexte[0] = 0;
  return true;
}

int32_t nNormaliseTamponChemin(CTamponChemin& st, const wchar_t* pszChemin, bool bReserve) {
  if (pszChemin != nullptr && bDansTampon(st, pszChemin)) {
    const std::wstring sCopie(pszChemin);
    return nNormaliseTamponChemin(st, sCopie.c_str(), bReserve);
  }
  const int32_t nLimite = bReserve ? kLongueurCheminReserve : kLongueurCheminCourt;
  LibereTamponChemin(st);
  int32_t n = nCheminComplet(pszChemin, nLimite + 1, st.szTexte);
  if (n > nLimite) {
    // The answer is the room needed, terminator included.
    const int32_t nBesoin = n;
    if (!bSucces(st.sLong.nSetTaille(nBesoin - 1))) n = 0;
    if (n != 0) n = nCheminComplet(pszChemin, nBesoin, st.sLong.pGetTampon());
    if (n >= nBesoin) n = 0;  // the current directory changed meanwhile
    st.szTexte[0] = 0;
  }
  if (n <= 0) {
    LibereTamponChemin(st);
    return 0;
  }
  Tronque(st, n);
  return n;
}

bool bAffecteTamponCheminNormalise(CTamponChemin& st, const wchar_t* pszChemin, bool bReserve) {
  if (pszChemin == nullptr || pszChemin[0] == 0) return false;
  if (nNormaliseTamponChemin(st, pszChemin, bReserve) > 0) return true;
  AffecteTamponChemin(st, pszChemin, -1);
  return false;
}

void SupprimeSeparateurFinalTamponChemin(CTamponChemin& st) {
  const int32_t n = nLongueurTamponChemin(st);
  if (n > 0 && bSeparateur(pszTexteTamponChemin(st)[n - 1])) Tronque(st, n - 1);
}

void SeparateursSlashTamponChemin(CTamponChemin& st) {
  wchar_t* p = pszEcrivable(st);
  for (; p != nullptr && *p != 0; ++p) {
    if (*p == L'\\') *p = L'/';
  }
}

void GardeRepertoireTamponChemin(CTamponChemin& st) {
  const wchar_t* psz = pszTexteTamponChemin(st);
  Tronque(st, static_cast<int32_t>(pszNomFichierDansChemin(psz) - psz));
}

void GardeNomFichierTamponChemin(CTamponChemin& st) {
  AffecteTamponChemin(st, pszNomFichierDansChemin(pszTexteTamponChemin(st)), -1);
}

bool bRemonteRepertoireTamponChemin(CTamponChemin& st) {
  SupprimeSeparateurFinalTamponChemin(st);
  const int32_t n = nLongueurTamponChemin(st);
  const wchar_t* psz = pszTexteTamponChemin(st);
  if (n == 0) return false;
  if (n == 2 && psz[1] == L':') {
    LibereTamponChemin(st);
    return false;
  }
  GardeRepertoireTamponChemin(st);
  if (std::wcscmp(pszTexteTamponChemin(st), L"\\\\") == 0) {
    LibereTamponChemin(st);
    return false;
  }
  return true;
}

void ResoutRelatifTamponChemin(CTamponChemin& st, const wchar_t* pszBase) {
  const wchar_t* psz = pszTexteTamponChemin(st);
  if (std::wcscmp(psz, L".") == 0) {
    AffecteTamponChemin(st, pszBase, -1);
    return;
  }
  if (!bEstCheminRelatif(psz)) return;
  SeparateursSlashTamponChemin(st);
  std::wstring sChemin(pszTexteTamponChemin(st));
  size_t nDebut = 0;
  AffecteTamponChemin(st, pszBase, -1);
  if (sChemin.compare(0, 2, L"./") == 0) {
    nDebut = 2;
  } else {
    for (; sChemin.compare(nDebut, 3, L"../") == 0; nDebut += 3) bRemonteRepertoireTamponChemin(st);
  }
  AjouteTamponChemin(st, sChemin.c_str() + nDebut, -1);
}
