#include "rtf/html/entites_html.h"

#include <cstdio>
#include <cwctype>
#include <unordered_map>

#include "base/text/cp1252.h"
#include "base/text/utf.h"
#include "richtext/conversion_texte.h"

namespace {

struct stEntite {
  const wchar_t* pszNom;
  int32_t nValeur;
};

// The reference table, searched by name; every name ends with ";".
constexpr const wchar_t* kapszLatin1[] = {
    L"nbsp", L"iexcl", L"cent", L"pound", L"curren", L"yen", L"brvbar", L"sect", L"uml", L"copy", L"ordf",
    L"laquo", L"not", L"shy", L"reg", L"macr", L"deg", L"plusmn", L"sup2", L"sup3", L"acute", L"micro",
    L"para", L"middot", L"cedil", L"sup1", L"ordm", L"raquo", L"frac14", L"frac12", L"frac34", L"iquest",
    L"Agrave", L"Aacute", L"Acirc", L"Atilde", L"Auml", L"Aring", L"AElig", L"Ccedil", L"Egrave", L"Eacute",
    L"Ecirc", L"Euml", L"Igrave", L"Iacute", L"Icirc", L"Iuml", L"ETH", L"Ntilde", L"Ograve", L"Oacute",
    L"Ocirc", L"Otilde", L"Ouml", L"times", L"Oslash", L"Ugrave", L"Uacute", L"Ucirc", L"Uuml", L"Yacute",
    L"THORN", L"szlig", L"agrave", L"aacute", L"acirc", L"atilde", L"auml", L"aring", L"aelig", L"ccedil",
    L"egrave", L"eacute", L"ecirc", L"euml", L"igrave", L"iacute", L"icirc", L"iuml", L"eth", L"ntilde",
    L"ograve", L"oacute", L"ocirc", L"otilde", L"ouml", L"divide", L"oslash", L"ugrave", L"uacute", L"ucirc",
    L"uuml", L"yacute", L"thorn", L"yuml"};
static_assert(std::size(kapszLatin1) == 96);

// The 8-bit output of the callers relies on these simplified values.
constexpr stEntite kastAutres[] = {
    {L"quot", 34},     {L"amp", 38},      {L"lt", 60},        {L"gt", 62},       {L"OElig", 69},
    {L"oelig", 101},   {L"Scaron", 83},   {L"scaron", 115},   {L"Yuml", 255},    {L"fnof", 102},
    {L"circ", 94},     {L"tilde", 126},   {L"ndash", 45},     {L"mdash", 45},    {L"lsquo", 8216},
    {L"rsquo", 8217},  {L"sbquo", 44},    {L"ldquo", 34},     {L"rdquo", 34},    {L"bdquo", 8222},
    {L"dagger", 8224}, {L"Dagger", 8225}, {L"bull", 8226},    {L"hellip", 8230}, {L"permil", 8240},
    {L"lsaquo", 8249}, {L"rsaquo", 8250}, {L"euro", 8364},    {L"trade", 8482},
};

const std::unordered_map<std::wstring_view, int32_t>& Entites() {
  static const std::unordered_map<std::wstring_view, int32_t> table = [] {
    std::unordered_map<std::wstring_view, int32_t> t;
    for (int32_t i = 0; i < 96; ++i) t.emplace(kapszLatin1[i], 160 + i);
    for (const stEntite& e : kastAutres) t.emplace(e.pszNom, e.nValeur);
    return t;
  }();
  return table;
}

struct stCouleur {
  const wchar_t* pszNom;
  uint32_t nRVB;  // 0xRRGGBB as written in HTML
};

constexpr stCouleur kastCouleurs[] = {
    {L"AliceBlue", 0xF0F8FF}, {L"AntiqueWhite", 0xFAEBD7}, {L"Aqua", 0x00FFFF}, {L"Aquamarine", 0x7FFFD4},
    {L"Azure", 0xF0FFFF}, {L"Beige", 0xF5F5DC}, {L"Bisque", 0xFFE4C4}, {L"Black", 0x000000},
    {L"BlanchedAlmond", 0xFFFFCD}, {L"Blue", 0x0000FF}, {L"BlueViolet", 0x8A2BE2}, {L"Brown", 0xA52A2A},
    {L"Burlywood", 0xDEB887}, {L"CadetBlue", 0x5F9EA0}, {L"Chartreuse", 0x7FFF00}, {L"Chocolate", 0xD2691E},
    {L"Coral", 0xFF7F50}, {L"CornflowerBlue", 0x6495ED}, {L"Cornsilk", 0xFFF8DC}, {L"Crimson", 0xDC143C},
    {L"Cyan", 0x00FFFF}, {L"DarkBlue", 0x00008B}, {L"DarkCyan", 0x008B8B}, {L"DarkGoldenRod", 0xB8860B},
    {L"DarkGray", 0xA9A9A9}, {L"DarkGreen", 0x006400}, {L"DarkKhaki", 0xBDB76B}, {L"DarkMagenta", 0x8B008B},
    {L"DarkOliveGreen", 0x556B2F}, {L"DarkOrange", 0xFF8C00}, {L"DarkOrchid", 0x9932CC}, {L"DarkRed", 0x8B0000},
    {L"DarkSalmon", 0xE9967A}, {L"DarkSeaGreen", 0x8FBC8F}, {L"DarkSlateBlue", 0x483D8B},
    {L"DarkSlateGray", 0x2F4F4F}, {L"DarkTurquoise", 0x00CED1}, {L"DarkViolet", 0x9400D3}, {L"DeepPink", 0xFF1493},
    {L"DeepSkyBlue", 0x00BFFF}, {L"DimGray", 0x696969}, {L"DodgerBlue", 0x1E90FF}, {L"FireBrick", 0xB22222},
    {L"FloralWhite", 0xFFFAF0}, {L"ForestGreen", 0x228B22}, {L"Fuchsia", 0xFF00FF}, {L"Gainsboro", 0xDCDCDC},
    {L"GhostWhite", 0xF8F8FF}, {L"Gold", 0xFFD700}, {L"GoldenRod", 0xDAA520}, {L"Gray", 0x7F7F7F},
    {L"Green", 0x008000}, {L"GreenYellow", 0xADFF2F}, {L"HoneyDew", 0xF0FFF0}, {L"HotPink", 0xFF69B4},
    {L"IndianRed", 0xCD5C5C}, {L"Indigo", 0x4B0082}, {L"Ivory", 0xFFFFF0}, {L"Khaki", 0xF0E68C},
    {L"Lavender", 0xE6E6FA}, {L"LavenderBlush", 0xFFF0F5}, {L"Lawngreen", 0x7CFC00}, {L"LemonChiffon", 0xFFFACD},
    {L"LightBlue", 0xADD8E6}, {L"LightCoral", 0xF08080}, {L"LightCyan", 0xE0FFFF},
    {L"LightGoldenRodYellow", 0xFAFAD2}, {L"LightGreen", 0x90EE90}, {L"LightGrey", 0xD3D3D3},
    {L"LightPink", 0xFFB6C1}, {L"LightSalmon", 0xFFA07A}, {L"LightSeaGreen", 0x20B2AA}, {L"LightSkyBlue", 0x87CEFA},
    {L"LightSlateGray", 0x778899}, {L"LightSteelBlue", 0xB0C4DE}, {L"LightYellow", 0xFFFFE0}, {L"Lime", 0x00FF00},
    {L"LimeGreen", 0x32CD32}, {L"Linen", 0xFAF0E6}, {L"Magenta", 0xFF00FF}, {L"Maroon", 0x800000},
    {L"MediumAquamarine", 0x66CDAA}, {L"MediumBlue", 0x0000CD}, {L"MediumOrchid", 0xBA55D3},
    {L"MediumPurple", 0x9370DB}, {L"MediumSeaGreen", 0x3CB371}, {L"MediumSlateBlue", 0x7B68EE},
    {L"MediumSpringGreen", 0x00FA9A}, {L"MediumTurquoise", 0x48D1CC}, {L"MediumVioletRed", 0xC71585},
    {L"MidnightBlue", 0x191970}, {L"MintCream", 0xF5FFFA}, {L"MistyRose", 0xFFE4E1}, {L"Moccasin", 0xFFE4B5},
    {L"NavajoWhite", 0xFFDEAD}, {L"Navy", 0x000080}, {L"OldLace", 0xFDF5E6}, {L"Olive", 0x808000},
    {L"OliveDrab", 0x6B8E23}, {L"Orange", 0xFFA500}, {L"OrangeRed", 0xFF4500}, {L"Orchid", 0xDA70D6},
    {L"PaleGoldenRod", 0xEEE8AA}, {L"PaleGreen", 0x98FB98}, {L"PaleTurquoise", 0xAFEEEE},
    {L"PaleVioletRed", 0xDB7093}, {L"PapayaWhip", 0xFFEFD5}, {L"PeachPuff", 0xFFDAB9}, {L"Peru", 0xCD853F},
    {L"Pink", 0xFFC0CB}, {L"Plum", 0xDDA0DD}, {L"PowderBlue", 0xB0E0E6}, {L"Purple", 0x800080},
    {L"Red", 0xFF0000}, {L"RosyBrown", 0xBC8F8F}, {L"RoyalBlue", 0x4169E1}, {L"SaddleBrown", 0x8B4513},
    {L"Salmon", 0xFA8072}, {L"SandyBrown", 0xF4A460}, {L"SeaGreen", 0x2E8B57}, {L"SeaShell", 0xFFF5EE},
    {L"Sienna", 0xA0522D}, {L"Silver", 0xC0C0C0}, {L"SkyBlue", 0x87CEEB}, {L"SlateBlue", 0x6A5ACD},
    {L"SlateGray", 0x708090}, {L"Snow", 0xFFFAFA}, {L"SpringGreen", 0x00FF7F}, {L"SteelBlue", 0x4682B4},
    {L"Tan", 0xD2B48C}, {L"Teal", 0x008080}, {L"Thistle", 0xD8BFD8}, {L"Tomato", 0xFF6347},
    {L"Turquoise", 0x40E0D0}, {L"Violet", 0xEE82EE}, {L"Wheat", 0xF5DEB3}, {L"White", 0xFFFFFF},
    {L"WhiteSmoke", 0xF5F5F5}, {L"Yellow", 0xFFFF00}, {L"YellowGreen", 0x8BCD32},
};
static_assert(std::size(kastCouleurs) == 140);

void EcritValeur(std::wstring& s, uint32_t nValeur, int32_t nPageCode) {
  if (nPageCode != 65001) {
    s += static_cast<wchar_t>(nValeur);
    return;
  }
  char sz[5];
  const int32_t n = nEncodeCaractereUTF8(nValeur, sz);
  s += sTexteDepuisOctets(std::string_view(sz, static_cast<size_t>(n)), -1);
}

}  // namespace

const char* sCaractereEnHtml(char c, bool bSaut, char* pszSortie) {
  const auto n = static_cast<uint8_t>(c);
  const char* psz = nullptr;
  switch (n) {
    case 10:
    case 11:
    case 13:
      if (bSaut) psz = "<br />";
      break;
    case '"': psz = "&quot;"; break;
    case '&': psz = "&amp;"; break;
    case '<': psz = "&lt;"; break;
    case '>': psz = "&gt;"; break;
    case 127: psz = "&trade;"; break;
    case 0x80: psz = "&euro;"; break;
    case 0xB0: psz = "&deg;"; break;
    case 0xE0: psz = "&agrave;"; break;
    case 0xE7: psz = "&ccedil;"; break;
    case 0xE8: psz = "&egrave;"; break;
    case 0xE9: psz = "&eacute;"; break;
    case 0xEA: psz = "&ecirc;"; break;
    case 0xF9: psz = "&ugrave;"; break;
    default: break;
  }
  if (psz != nullptr) {
    std::snprintf(pszSortie, 9, "%s", psz);
  } else if (n >= 0x80) {
    const unsigned nValeur = n >= 0xA0 ? n : static_cast<unsigned>(cCP1252VersUnicode(n));
    std::snprintf(pszSortie, 9, "&#%u;", nValeur);
  } else {
    pszSortie[0] = c;
    pszSortie[1] = '\0';
  }
  return pszSortie;
}

void EchappeTexteHtml(std::string& sSortie, std::string_view sTexte) {
  char sz[9];
  size_t nEspaces = 0;  // position in the current run of spaces
  for (size_t i = 0; i < sTexte.size(); ++i) {
    const char c = sTexte[i];
    if (c == '\r' && i + 1 < sTexte.size() && sTexte[i + 1] == '\n') continue;
    if (c == ' ') {
      const bool bSuite = nEspaces > 0 || (i + 1 < sTexte.size() && sTexte[i + 1] == ' ');
      sSortie += bSuite && nEspaces % 2 == 0 ? "&nbsp;" : " ";
      ++nEspaces;
      continue;
    }
    nEspaces = 0;
    sSortie += sCaractereEnHtml(c, true, sz);
  }
}

bool bDecodeEntitesHtml(std::wstring& sTexte, int32_t nPageCode, int32_t nPageCodeEntites) {
  if (sTexte.find(L'&') == std::wstring::npos) return true;
  const bool bBruts = nPageCodeEntites != 65001;
  const auto& entites = Entites();
  std::wstring r;
  r.reserve(sTexte.size());
  const size_t n = sTexte.size();
  size_t i = 0;
  while (i < n) {
    const wchar_t c = sTexte[i];
    if (c == L'&') {
      const size_t nFin = sTexte.find(L';', i + 1);
      if (nFin != std::wstring::npos && nFin - i <= 9) {
        const auto it = entites.find(std::wstring_view(sTexte).substr(i + 1, nFin - i - 1));
        if (it != entites.end()) {
          EcritValeur(r, static_cast<uint32_t>(it->second), nPageCode);
          i = nFin + 1;
          continue;
        }
      }
      if (i + 1 < n && sTexte[i + 1] == L'#') {
        size_t j = i + 2;
        uint64_t nValeur = 0;
        while (j < n && sTexte[j] >= L'0' && sTexte[j] <= L'9') {
          if (nValeur <= 0x10FFFF) nValeur = nValeur * 10 + static_cast<uint64_t>(sTexte[j] - L'0');
          ++j;
        }
        if (j > i + 2) {
          EcritValeur(r, nValeur > 0x10FFFF || nValeur == 0 ? 0xFFFD : static_cast<uint32_t>(nValeur), nPageCode);
          i = j < n && (sTexte[j] == L';' || sTexte[j] == L' ') ? j + 1 : j;
          continue;
        }
      }
    } else if (bBruts && (c == 0x97 || c == 0xA0)) {
      r += c == 0x97 ? L'-' : L' ';
      ++i;
      continue;
    }
    r += c;
    ++i;
  }
  sTexte.swap(r);
  return true;
}

int32_t nCouleurDepuisNomHtml(std::wstring_view sNom) {
  for (const stCouleur& c : kastCouleurs) {
    const std::wstring_view s = c.pszNom;
    if (s.size() != sNom.size()) continue;
    bool bEgal = true;
    for (size_t i = 0; i < s.size() && bEgal; ++i) bEgal = std::towlower(s[i]) == std::towlower(sNom[i]);
    if (bEgal) {
      return static_cast<int32_t>(((c.nRVB >> 16) & 0xFF) | (c.nRVB & 0xFF00) | ((c.nRVB & 0xFF) << 16));
    }
  }
  return -1;
}
