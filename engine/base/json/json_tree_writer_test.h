// For the tests and the benchmark: writes a node tree of the JSON reader back
// as JSON text through the writer's token operations, as a caller building
// JSON would: texts are decoded to wide text and written as string
// literals, numbers as typed values, the punctuation by hand.
#pragma once

#include <cstdint>
#include <vector>

#include "base/string/xystring.h"
#include "base/value/any.h"
#include "engine/base/json/json_reader.h"
#include "engine/base/json/json_writer.h"

class CEcrivainArbreJSON {
 public:
  // Appends the tree to the output; the first failing code, 0 when all went.
  int32_t nEcrit(CXYString<char>& s, const uint8_t* pNoeud) {
    switch (JsonKind(pNoeud)) {
      case kJsonObject:
      case kJsonArray: {
        const bool bObjet = JsonKind(pNoeud) == kJsonObject;
        if (int32_t n = nPonctue(s, bObjet ? "{" : "[", 1); n != 0) return n;
        for (const uint8_t* p = JsonFirstChild(pNoeud); p != nullptr; p = JsonNext(p)) {
          if (p != JsonFirstChild(pNoeud)) {
            if (int32_t n = nPonctue(s, ",", 1); n != 0) return n;
          }
          if (bObjet) {
            uint32_t nCle = 0;
            const char* pCle = JsonMemberKey(p, nCle);
            if (int32_t n = nEcritTexte(s, pCle, nCle); n != 0) return n;
            if (int32_t n = nPonctue(s, ":", 1); n != 0) return n;
          }
          if (int32_t n = nEcrit(s, p); n != 0) return n;
        }
        return nPonctue(s, bObjet ? "}" : "]", 1);
      }
      case kJsonNull:
        return nPonctue(s, "null", 4);
      case kJsonString: {
        uint32_t nLongueur = 0;
        const char* pTexte = JsonText(pNoeud, nLongueur);
        return nEcritTexte(s, pTexte, nLongueur);
      }
      case kJsonBoolean: return nEcritValeur<int32_t>(s, 1, pNoeud[9]);
      case kJsonInt8: return nEcritValeur(s, 6, JsonField<int8_t>(pNoeud, 9));
      case kJsonInt16: return nEcritValeur(s, 7, JsonField<int16_t>(pNoeud, 9));
      case kJsonInt32: return nEcritValeur(s, 8, JsonField<int32_t>(pNoeud, 9));
      case kJsonInt64: return nEcritValeur(s, 9, JsonField<int64_t>(pNoeud, 9));
      case kJsonUInt8: return nEcritValeur(s, 2, JsonField<uint8_t>(pNoeud, 9));
      case kJsonUInt16: return nEcritValeur(s, 3, JsonField<uint16_t>(pNoeud, 9));
      case kJsonUInt32: return nEcritValeur(s, 4, JsonField<uint32_t>(pNoeud, 9));
      case kJsonUInt64: return nEcritValeur(s, 5, JsonField<uint64_t>(pNoeud, 9));
      case kJsonReal: return nEcritValeur(s, 12, JsonField<double>(pNoeud, 9));
      default: return kCodeFormeInvalide;
    }
  }

 private:
  static int32_t nPonctue(CXYString<char>& s, const char* p, int32_t n) {
    const int32_t nCode = s.nAjoute(p, n);
    return nCode > 99 ? nCode : 0;
  }
  int32_t nEcritTexte(CXYString<char>& s, const char* pTexte, uint32_t nLongueur) {
    // A slice never decodes to more characters than it has bytes.
    if (m_tampon.size() < nLongueur) m_tampon.resize(nLongueur);
    const size_t n = DecodeChaineJSON(pTexte, nLongueur, m_tampon.data());
    return AjouteChaineJSONW(s, m_tampon.data(), static_cast<int32_t>(n));
  }
  template <class T>
  int32_t nEcritValeur(CXYString<char>& s, uint16_t nType, T t) {
    m_clValeur.ChangeType(nType);
    m_clValeur.Noyau().Ecrit<T>(t);
    return AjouteValeurJSON(s, m_clValeur, 65001);
  }

  std::vector<wchar_t> m_tampon;
  CAny m_clValeur;
};
