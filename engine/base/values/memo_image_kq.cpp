#include "engine/base/values/memo_image_kq.h"

#include "engine/base/errors/engine_error.h"

bool CYJMemoImageKQ::bChargeContenu(IResolveurMemo* pResolveur) {
  if ((dwGetFlags() & kMemoContenuCharge) != 0) return true;
  _CXErrorModule7 clErreur;
  return bChargeDepuisTexte1(pResolveur, clErreur) || bChargeDepuisChargeur() || bChargeDepuisSources();
}

void CYJMemoImageKQ::SetTypeSource(int32_t nType) {
  switch (nType) {
    case 0:
    case 2:
      ModifieFlags(0, kMemoSourceObjet);
      break;
    case 1:
      ModifieFlags(kMemoSourceObjet, 0);
      break;
    case 3:
      ModifieFlags(kMemoSourceFlux, kMemoSourceExterne);
      break;
    case 4:
      ModifieFlags(kMemoSourceRubrique, 0);
      break;
    case 5:
      ModifieFlags(kMemoSourceObjet, kMemoSourceExterne);
      break;
    default:
      break;
  }
}
