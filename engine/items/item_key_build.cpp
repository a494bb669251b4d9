// Key values of an item: the raw value of a composite key from language
// values, the key of a search value through the one key encoder, and the
// value decoded back from a key.
#include <algorithm>
#include <cstring>
#include <string>

#include "base/value/any.h"
#include "engine/analysis/item_types.h"
#include "engine/base/errors/engine_error.h"
#include "engine/base/keys/key_encode.h"
#include "engine/items/item.h"

namespace {

constexpr uint32_t kSource = 84;

constexpr uint32_t kErreurConversion = 71002;
constexpr uint32_t kErreurTropDeValeurs = 71033;
constexpr uint32_t kErreurInterne = 72326;

constexpr uint16_t kTypeBinaire = 28;

bool bTexteOuBinaire(int32_t n) {
  return n == 1 || n == 12 || n == 13 || n == 17 || n == 20 || n == 21 || n == 27;
}

// The bytes a value gives to a component of storage kind nStockage.
void OctetsPourComposante(const CItem& c, const CAny& clValeur, std::string& s, const CItem& clCle) {
  CAny cl(clValeur);
  if (c.nStockage == 1) {
    const char* psz = nullptr;
    if (cl.nGetChaineAConvertie(&psz, nullptr) > 99 || psz == nullptr) {
      vLeveErreurKQ(kSource, 1, kErreurConversion, L"", clCle.pszNom.c_str(), L"", L"");
    }
    s.assign(psz);
    if (s.empty()) s.push_back('\0');  // an empty text takes one byte
    return;
  }
  if (c.nStockage == 20) {
    const wchar_t* psz = nullptr;
    if (cl.nGetChaineWConvertie(&psz, nullptr) > 99 || psz == nullptr) {
      vLeveErreurKQ(kSource, 2, kErreurConversion, L"", clCle.pszNom.c_str(), L"", L"");
    }
    s.clear();
    for (const wchar_t* p = psz; *p != 0; ++p) {
      const auto u = static_cast<uint32_t>(*p);
      const auto Unite = [&](uint32_t x) {
        s.push_back(static_cast<char>(x & 0xFF));
        s.push_back(static_cast<char>(x >> 8));
      };
      if (u < 0x10000) {
        Unite(u);
      } else {
        Unite(0xD800 + ((u - 0x10000) >> 10));
        Unite(0xDC00 + ((u - 0x10000) & 0x3FF));
      }
    }
    if (s.empty()) s.assign(2, '\0');
    return;
  }
  const uint8_t nCode = cl.nGetCode();
  const bool bOctets = nCode == 18 || nCode == 19 || nCode == kTypeBinaire;
  if (!(c.nStockage == 17 && bOctets) && c.wTypeValeur != 0 && nCode != (c.wTypeValeur & kMasqueCodeType)) {
    if (cl.nConvertit(c.wTypeValeur, nullptr, 0) > 1) {
      vLeveErreurKQ(kSource, 3, kErreurConversion, L"", clCle.pszNom.c_str(), L"", L"");
    }
  }
  const void* p = nullptr;
  size_t n = 0;
  if (cl.Noyau().vnGetAdresseDonnee(p) > 99 || cl.Noyau().vnGetTailleDonnee(n) > 99 || p == nullptr) {
    vLeveErreurKQ(kSource, 4, kErreurConversion, L"", clCle.pszNom.c_str(), L"", L"");
  }
  s.assign(static_cast<const char*>(p), n);
}

// Component i of a composite key; a component whose name was never
// resolved to an item is an internal error, not a crash.
const CItem& clComposante(const CItem& clCle, size_t i) {
  const CItem* p = clCle.tabComposantes[i].pRubrique;
  if (p == nullptr || p == &clCle) vLeveErreurKQ(kSource, 6, kErreurInterne);
  return *p;
}

}  // namespace

uint32_t CItem::nLargeurBrute(const CItem& c) {
  switch (c.nStockage) {
    case 1: return c.nTaille > 0 ? c.nTaille - 1 : 0;
    case 20: return c.nTaille >= 2 ? c.nTaille - 2 : 0;
    default: return c.nTaille;
  }
}

void CItem::ConstruitCleComposee(const CAny* const* apValeurs, size_t nValeurs, std::vector<uint8_t>& vResultat,
                                 bool bBlancs) const {
  if (nValeurs > tabComposantes.size()) {
    vLeveErreurKQ(kSource, 5, kErreurTropDeValeurs, pszNom.c_str(), L"", static_cast<int32_t>(tabComposantes.size()));
  }
  const uint32_t nMasque = vbSupporteNull() ? static_cast<uint32_t>((tabComposantes.size() + 7) / 8) : 0;
  size_t nLargeurs = 0;
  for (const stCOMPOSANTE& st : tabComposantes) nLargeurs += st.pRubrique != nullptr ? nLargeurBrute(*st.pRubrique) : 0;
  std::vector<uint8_t> v(nMasque + nLargeurs + 2, 0);
  size_t nPosition = nMasque;
  std::string s;
  for (size_t i = 0; i < nValeurs; ++i) {
    const CItem& c = clComposante(*this, i);
    const CAny& clValeur = *apValeurs[i];
    const bool bNull = clValeur.bNull();
    if (nMasque > 0 && !bNull) v[i / 8] = static_cast<uint8_t>(v[i / 8] | (0x80u >> (i % 8)));
    if (bNull && nMasque == 0) break;
    const uint32_t nLargeur = nLargeurBrute(c);
    const uint32_t nUtile = c.nStockage == 17 ? (nLargeur >= 2 ? nLargeur - 2 : 0) : nLargeur;
    size_t nCopie = nUtile;
    if (!bNull) {
      OctetsPourComposante(c, clValeur, s, *this);
      nCopie = std::min<size_t>(s.size(), nUtile);
      if (c.nStockage == 17) {
        v[nPosition] = static_cast<uint8_t>(nCopie);
        v[nPosition + 1] = static_cast<uint8_t>(nCopie >> 8);
        std::memcpy(&v[nPosition + 2], s.data(), nCopie);
      } else {
        std::memcpy(&v[nPosition], s.data(), nCopie);
      }
      if (bBlancs && c.nStockage == 1) std::fill(&v[nPosition + nCopie], &v[nPosition + nLargeur], ' ');
    }
    const bool bDerniere = i + 1 == nValeurs;
    if (!bDerniere) {
      nPosition += nLargeur;
    } else {
      nPosition += c.nStockage == 17 ? nCopie + 2 : (bBlancs && c.nStockage == 1 ? nLargeur : nCopie);
    }
  }
  v.resize(nPosition);
  vResultat.swap(v);
}

void CItem::pConstruitCleValeur(stValeurCle& v, const uint8_t* pValeur, uint32_t nLongueur, const uint8_t* pMasque,
                                uint32_t nRemplissage, uint32_t nFormeSource) {
  const bool bComposee = vbCleComposee();
  const size_t nComposantes = bComposee ? tabComposantes.size() : 1;
  const uint32_t nTotal = nTailleCle();
  vAlloueValeurCle(v, nTotal, static_cast<uint16_t>(vbSupporteNull() ? nComposantes : 0));
  uint8_t* pCle = const_cast<uint8_t*>(v.pOctets);
  std::memset(pCle, 0, nTotal);
  if (v.pMasque != nullptr && pMasque != nullptr) {
    std::memcpy(const_cast<uint8_t*>(v.pMasque), pMasque, (nComposantes + 7) / 8);
  }

  uint32_t nValeur = 0;
  uint32_t nPosCle = 0;
  uint32_t nEcrit = 0;
  size_t nDerniere = 0;
  uint32_t nFinDerniere = 0;
  bool bPrefixe = false;
  for (size_t i = 0; i < nComposantes; ++i) {
    const CItem& c = bComposee ? clComposante(*this, i) : *this;
    const uint16_t nOptions = bComposee ? tabComposantes[i].nOptions : wOptions;
    const uint32_t nLargeurCle =
        std::min(bComposee ? vnTailleCleComposante0(i) : nTotal, nTotal - std::min(nTotal, nPosCle));
    const uint32_t nReste = nLongueur - nValeur;
    const uint8_t* pPart = pValeur + nValeur;
    uint32_t nPart = 0;
    uint32_t nConsomme = 0;
    if (bTexteOuBinaire(c.nStockage)) {
      const uint32_t nBrute = bComposee ? nLargeurBrute(c) : nReste;
      nPart = std::min(nReste, nBrute);
      nConsomme = nPart;
      if (bComposee && c.nStockage == 17 && nReste >= 2) {
        const uint32_t nLongueur16 = pPart[0] | pPart[1] << 8;
        nPart = std::min({nLongueur16, nReste - 2, nBrute >= 2 ? nBrute - 2 : 0u});
        pPart += 2;
      }
    } else if (nReste < c.nTaille) {
      // A leading part of a fixed-size value: searched as it stands.
      std::memcpy(pCle + nPosCle, pPart, std::min(nReste, nLargeurCle));
      nEcrit = nPosCle + std::min(nReste, nLargeurCle);
      bPrefixe = true;
      break;
    } else {
      nPart = c.nTaille;
      nConsomme = c.nTaille;
    }
    // A bound on a composite's last Unicode text may end on half a
    // character (a high or low byte appended to the text): that byte is
    // dropped, and the last character repeated, so that the bound still
    // lands next to the texts it prefixes.
    const bool bImpair = bComposee && i + 1 == nComposantes && c.nStockage == 20 && nPart % 2 == 1 &&
                         (pPart[nPart - 1] == 0xFF || pPart[nPart - 1] == 0);
    if (bImpair) --nPart;
    uint32_t nEncode = nEncodeComposanteCle(pCle + nPosCle, nLargeurCle, pPart, nPart,
                                            static_cast<uint16_t>(c.nStockage), nOptions, 0, nFormeSource);
    if (bImpair && nEncode >= 2 && nEncode + 4 <= nLargeurCle) {
      std::memcpy(pCle + nPosCle + nEncode, pCle + nPosCle + nEncode - 2, 2);
      nEncode += 2;
    }
    const bool bDecroissant =
        bComposee ? ((nOptions ^ wOptions) & kOptionDecroissant) != 0 : (wOptions & kOptionDecroissant) != 0;
    if (bDecroissant && !bTexteCollationne(c.nStockage, nOptions)) ComplementeCle(pCle + nPosCle, nLargeurCle);
    nDerniere = i;
    nFinDerniere = nPosCle + nLargeurCle;
    nEcrit = bTexteOuBinaire(c.nStockage) ? nPosCle + nEncode : nFinDerniere;
    nValeur += nConsomme;
    nPosCle += nLargeurCle;
    if (nValeur >= nLongueur || nPosCle >= nTotal) break;
  }

  if (!bPrefixe && (nRemplissage & kRemplitComposante) != 0 && nComposantes > 0) {
    const CItem& c = bComposee ? clComposante(*this, nDerniere) : *this;
    if (bTexteOuBinaire(c.nStockage)) {
      std::memset(pCle + nEcrit, 0xFF, nFinDerniere - std::min(nEcrit, nFinDerniere));
      nEcrit = nFinDerniere;
      if ((nRemplissage & kRemplitCle) != 0) {
        std::memset(pCle + nEcrit, 0xFF, nTotal - nEcrit);
        nEcrit = nTotal;
      }
      v.nLongueur = nEcrit;
      return;
    }
  }
  if ((nRemplissage & kRemplitCle) != 0) {
    const size_t nPremiere = nDerniere + 1;
    std::memset(pCle + nFinDerniere, 0xFF, nTotal - std::min(nFinDerniere, nTotal));
    for (size_t i = nPremiere; i < nComposantes; ++i) vSetBitComposanteCle(v, static_cast<uint32_t>(i), false);
    nEcrit = nTotal;
  }
  v.nLongueur = nEcrit;
}

void CItem::vDecodeCle(std::vector<uint8_t>& vValeur, const uint8_t* pCle, uint32_t nLongueur) {
  const bool bComposee = vbCleComposee();
  const size_t nComposantes = bComposee ? tabComposantes.size() : 1;
  vValeur.assign(size_t{nTaille} + 2 * nComposantes, 0);
  uint32_t nPosCle = 0;
  size_t nPosValeur = 0;
  for (size_t i = 0; i < nComposantes && nPosCle < nLongueur; ++i) {
    const CItem& c = bComposee ? clComposante(*this, i) : *this;
    const uint32_t nLargeurCle = std::min(bComposee ? vnTailleCleComposante0(i) : nTailleCle(), nLongueur - nPosCle);
    const uint32_t nPlace = c.nStockage == 17 ? nLargeurBrute(c) : (bComposee ? nLargeurBrute(c) : c.nTaille);
    if (nPosValeur + nPlace > vValeur.size()) vValeur.resize(nPosValeur + nPlace);
    const uint32_t n = nDecodeComposanteCle(vValeur.data() + nPosValeur, nPlace, pCle + nPosCle, nLargeurCle,
                                            static_cast<uint16_t>(c.nStockage));
    nPosValeur += bComposee ? nPlace : n;
    nPosCle += nLargeurCle;
  }
  vValeur.resize(nPosValeur);
}

uint32_t CItem::nLongueurValeur(const void* pDonnees, int64_t nLongueur, uint32_t nOptionsLongueur) const {
  const uint32_t nUtileOctets = nStockage == 20 ? (nTaille >= 2 ? nTaille - 2 : 0) : vnGetTailleUtile();
  if (nLongueur >= 0) {
    if (bStockageMemo(nStockage) || nStockage == 28) return static_cast<uint32_t>(std::min<int64_t>(nLongueur, UINT32_MAX));
    const uint32_t nBorne =
        nStockage == 20 && (nOptionsLongueur & 0x10) != 0 ? (nTaille >= 2 ? 2 * nTaille - 4 : 0) : nUtileOctets;
    return static_cast<uint32_t>(std::min<int64_t>(nLongueur, nBorne));
  }
  const auto* p = static_cast<const uint8_t*>(pDonnees);
  switch (nStockage) {
    case 20: {
      uint32_t n = 0;
      if ((nOptionsLongueur & 0x20) != 0) {
        while (2 * n + 1 < nUtileOctets && (p[2 * n] | p[2 * n + 1]) != 0) ++n;
        return 2 * n;
      }
      const auto* pc = static_cast<const wchar_t*>(pDonnees);
      while (2 * (n + 1) <= nUtileOctets && pc[n] != 0) ++n;
      return 2 * n;
    }
    case 17:
      return vbCleComposee() ? nTaille : std::min<uint32_t>(p[0] | p[1] << 8, nUtileOctets);
    case 1: {
      uint32_t n = 0;
      while (n < nUtileOctets && p[n] != 0) ++n;
      return n;
    }
    default: return nTaille;
  }
}

uint32_t CItem::nTailleCleType(int32_t nTypeRubrique, uint32_t nTailleValeur) {
  const int32_t n = nTypeInterneRubrique(nTypeRubrique);
  if (n == 1 || nTypeRubrique == 29 || nTypeRubrique == 48) return nTailleValeur + 1;
  if (n == 20 || nTypeRubrique == 40) return nTailleValeur + 2;
  if (n == 17) return 2 * nTailleValeur;
  if (nTypeRubrique == 41) return 32;
  return nTailleValeur;
}
