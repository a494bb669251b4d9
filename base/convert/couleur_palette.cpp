#include "base/convert/couleur_palette.h"

#include "base/buffer/zv_buffer.h"

#include <cstring>

namespace {

template <class T>
void Ecrit(uint8_t*& p, T valeur) {
  std::memcpy(p, &valeur, sizeof valeur);  // the machine is little-endian, as the format
  p += sizeof valeur;
}

template <class T>
T Lit(const uint8_t*& p) {
  T valeur;
  std::memcpy(&valeur, p, sizeof valeur);
  p += sizeof valeur;
  return valeur;
}

}  // namespace

STCouleurPalette::~STCouleurPalette() {
  if (pPalette != nullptr) pPalette->vLibere();
}

void InitCouleurCSS(STCouleurPalette& st, uint32_t dwCouleur) {
  SetPaletteCouleur(st, nullptr);
  st.dwCouleur = dwCouleur;
  st.nIndexPalette = -1;
  st.nOptions = -1;
  st.nOpacite = 100;
}

void InitCopieCouleurPalette(STCouleurPalette& st, const STCouleurPalette& stAutre) {
  if (&st == &stAutre) return;
  InitCouleurCSS(st, kSansCouleur);
  CopieCouleurPalette(st, stAutre);
}

void CopieCouleurPalette(STCouleurPalette& st, const STCouleurPalette& stAutre) {
  if (&st == &stAutre) return;
  SetPaletteCouleur(st, stAutre.pPalette);
  st.nIndexPalette = stAutre.nIndexPalette;
  st.dwCouleur = stAutre.dwCouleur;
  st.nOptions = stAutre.nOptions;
  st.nOpacite = stAutre.nOpacite;
}

void SetPaletteCouleur(STCouleurPalette& st, IPaletteCouleurs* pPalette) {
  if (st.pPalette == pPalette) return;
  if (pPalette != nullptr) pPalette->vAjouteReference();
  if (st.pPalette != nullptr) st.pPalette->vLibere();
  st.pPalette = pPalette;
}

void SetCouleurDirecte(STCouleurPalette& st, uint32_t dwCouleur) {
  st.nIndexPalette = -1;
  st.nOptions = -1;
  st.dwCouleur = dwCouleur;
}

uint32_t* pdwGetCouleurPalette(STCouleurPalette& st) {
  if (st.pPalette != nullptr && st.nIndexPalette != -1) {
    if (IEntreePalette* pEntree = st.pPalette->vpGetEntree(st.nIndexPalette); pEntree != nullptr) {
      uint32_t* pdw = pEntree->vpdwCouleur(st);
      pEntree->vLibere();  // the palette keeps the entry alive
      return pdw;
    }
  }
  return &st.dwCouleur;
}

uint32_t dwGetValeurCouleurPalette(const STCouleurPalette& st) {
  if (st.pPalette != nullptr && st.nIndexPalette != -1) {
    if (IEntreePalette* pEntree = st.pPalette->vpGetEntree(st.nIndexPalette); pEntree != nullptr) {
      const uint32_t dw = pEntree->vdwCouleur(st);
      pEntree->vLibere();
      return dw;
    }
  }
  return st.dwCouleur;
}

bool bCouleurPaletteEgale(const STCouleurPalette& st, const STCouleurPalette& stAutre) {
  if (st.nIndexPalette != stAutre.nIndexPalette || st.nOpacite != stAutre.nOpacite) return false;
  return st.nIndexPalette != -1 || st.dwCouleur == stAutre.dwCouleur;
}

void EcritCouleurPalette(const STCouleurPalette& st, uint8_t (&abOctets)[kTailleCouleurPalette]) {
  uint8_t* p = abOctets;
  Ecrit<uint32_t>(p, 1);
  Ecrit<uint32_t>(p, dwGetValeurCouleurPalette(st));
  Ecrit<int64_t>(p, st.nIndexPalette);
  Ecrit<int32_t>(p, st.nOpacite);
}

size_t nLitCouleurPalette(STCouleurPalette& st, const uint8_t* pOctets, size_t nTaille) {
  constexpr size_t kTailleSansOpacite = kTailleCouleurPalette - sizeof(int32_t);
  if (pOctets == nullptr || nTaille < kTailleSansOpacite) return 0;
  const uint8_t* p = pOctets;
  const auto nVersion = Lit<uint32_t>(p);
  if (nVersion != 0 && nTaille < kTailleCouleurPalette) return 0;
  st.dwCouleur = Lit<uint32_t>(p);
  st.nIndexPalette = Lit<int64_t>(p);
  st.nOpacite = nVersion != 0 ? Lit<int32_t>(p) : 100;
  return static_cast<size_t>(p - pOctets);
}

bool EcritCouleurPalette(const STCouleurPalette& st, CZVBuffer& clBuffer) {
  uint8_t abOctets[kTailleCouleurPalette];
  EcritCouleurPalette(st, abOctets);
  CFinBlocAuto bloc(clBuffer);
  return clBuffer.bEcrit(abOctets, sizeof abOctets);
}

bool LitCouleurPalette(STCouleurPalette& st, CZVBuffer& clBuffer) {
  const uint64_t nDebut = clBuffer.nGetPosition();
  uint32_t nTaille = 0;
  const uint64_t nFin = clBuffer.nLitDebutBloc(&nTaille);
  if (nTaille < sizeof nTaille || nFin > clBuffer.nGetTaille()) {
    clBuffer.PositionneDebut(nDebut);
    return false;
  }
  const uint64_t nContenu = nFin - clBuffer.nGetPosition();
  if (nLitCouleurPalette(st, clBuffer.pGetDonnees() + clBuffer.nGetPosition(), nContenu) == 0) {
    clBuffer.PositionneDebut(nDebut);
    return false;
  }
  clBuffer.PositionneDebut(nFin);
  return true;
}
