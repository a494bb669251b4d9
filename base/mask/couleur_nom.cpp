#include "base/mask/couleur_nom.h"

#include <cwchar>

#include "base/convert/couleur.h"

namespace {

struct stCouleurNommee {
  const wchar_t* pszFrancais;
  const wchar_t* pszAnglais;
  uint32_t dwCouleur;
};

constexpr stCouleurNommee kCouleurs[] = {
    {L"Rouge", L"Red", 0x0000FF},    {L"RougePastel", L"PastelRed", 0x9999FF},
    {L"Vert", L"Green", 0x00FF00},   {L"VertPastel", L"PastelGreen", 0x99FF99},
    {L"Bleu", L"Blue", 0xFF0000},    {L"BleuPastel", L"PastelBlue", 0xFF9999},
    {L"Noir", L"Black", 0x000000},   {L"Blanc", L"White", 0xFFFFFF},
    {L"Jaune", L"Yellow", 0x00FFFF}, {L"JaunePastel", L"PastelYellow", 0x99FFFF},
    {L"Orange", nullptr, 0x40C0FF},  {L"OrangePastel", L"PastelOrange", 0x47B3FF},
};

}  // namespace

uint32_t dwCouleurDepuisNom(const wchar_t* pszNom) {
  if (pszNom == nullptr) return kSansCouleur;
  if (*pszNom == L'#') {
    uint32_t dwRGB = 0;
    for (int i = 1; i <= 8; ++i) {
      const wchar_t c = pszNom[i];
      uint32_t n;
      if (c >= L'0' && c <= L'9') {
        n = static_cast<uint32_t>(c - L'0');
      } else if (c >= L'a' && c <= L'f') {
        n = static_cast<uint32_t>(c - L'a' + 10);
      } else if (c >= L'A' && c <= L'F') {
        n = static_cast<uint32_t>(c - L'A' + 10);
      } else {
        break;
      }
      dwRGB = dwRGB << 4 | n;
    }
    return (dwRGB & 0xFF) << 16 | (dwRGB & 0xFF00) | (dwRGB >> 16 & 0xFF);
  }
  for (const stCouleurNommee& st : kCouleurs) {
    if (wcscasecmp(pszNom, st.pszFrancais) == 0 ||
        (st.pszAnglais != nullptr && wcscasecmp(pszNom, st.pszAnglais) == 0)) {
      return st.dwCouleur;
    }
  }
  if (std::wcscmp(pszNom, L"transparent") == 0) return 0xFFFFFFFF;
  return kSansCouleur;
}
