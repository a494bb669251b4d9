#include "base/convert/desc_police.h"

#include <cstring>

#include "base/string/text_helpers.h"
#include "base/system/system_helpers.h"

CDescPolice::CDescPolice() { SetNom(L"Arial"); }

void CDescPolice::SetNom(const wchar_t* pszNom) {
  nCopieChaineW(szNom, kLongueurNomPolice, pszNom != nullptr ? pszNom : L"", kLongueurNomPolice);
  szNom[kLongueurNomPolice - 1] = 0;
}

void CDescPolice::Copie(const CDescPolice& clAutre) {
  if (&clAutre == this) return;
  std::memcpy(szNom, clAutre.szNom, sizeof szNom);
  dTaille = clAutre.dTaille;
  nUniteTaille = clAutre.nUniteTaille;
  nStyle = clAutre.nStyle;
  dwCouleur = clAutre.dwCouleur;
  nAngle = clAutre.nAngle;
  nJeuCaracteres = clAutre.nJeuCaracteres;
  dEchelle = clAutre.dEchelle;
  dDecalage = clAutre.dDecalage;
}

void CDescPolice::VersLOGFONT(stLOGFONT& stLog, int32_t nResolution) const {
  std::memset(&stLog, 0, sizeof stLog);
  const double dEntier = dTaille > -2147483648.0 && dTaille < 2147483648.0 ? dTaille : 0;
  stLog.lfHeight = -nMultiplieDivise(static_cast<int32_t>(dEntier), nResolution, 72);
  stLog.lfEscapement = static_cast<int32_t>(int64_t{nAngle} * 10);
  stLog.lfOrientation = stLog.lfEscapement;
  stLog.lfWeight = (nStyle & kPoliceGras) != 0 ? 700 : 400;
  stLog.lfItalic = (nStyle & kPoliceItalique) != 0 ? 1 : 0;
  stLog.lfUnderline = (nStyle & kPoliceSouligne) != 0 ? 1 : 0;
  stLog.lfStrikeOut = (nStyle & kPoliceBarre) != 0 ? 1 : 0;
  stLog.lfCharSet = static_cast<uint8_t>(nJeuCaracteres);
  nCopieChaineW(stLog.lfFaceName, kLongueurNomPolice, szNom, kLongueurNomPolice - 1);
}

void CDescPolice::DepuisLOGFONT(const stLOGFONT& stLog, int32_t nResolution, bool bRazCouleur) {
  wchar_t szFace[kLongueurNomPolice];
  std::memcpy(szFace, stLog.lfFaceName, sizeof szFace);
  szFace[kLongueurNomPolice - 1] = 0;  // a record from outside may lack its terminator
  SetNom(szFace);
  nStyle = stLog.lfUnderline != 0 ? (stLog.lfStrikeOut != 0 ? 18 : 2) : (stLog.lfStrikeOut != 0 ? 16 : 0);
  if (stLog.lfItalic != 0) nStyle += kPoliceItalique;
  if (stLog.lfWeight >= 700) nStyle += kPoliceGras;
  dTaille = -nMultiplieDivise(stLog.lfHeight, 72, nResolution);
  nJeuCaracteres = stLog.lfCharSet;
  nAngle = stLog.lfEscapement / 10;
  if (bRazCouleur) dwCouleur = 0;
}
