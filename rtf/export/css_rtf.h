// Styles as the RTF component keeps them: a reduced style model with the
// font and text properties that RTF can express, the style that writes
// itself into an RTF font table, colour table and running text, the style
// list that numbers fonts and colours, and the font cache of a document.
#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

#include "base/object/interfaces_peintre.h"

// Colour values: 0x00BBGGRR, or one of these.
inline constexpr uint32_t kCouleurHerite = 0xFF000001;
inline constexpr uint32_t kCouleurTransparente = 0xFFFFFFFD;
inline constexpr uint32_t kCouleurNonDefinie = 0xFF000000;

class IPseudoElementCSS {
 public:
  virtual uint32_t vnGetCouleurTexte() const = 0;
  virtual int32_t vnGetJeuCaracteres() const = 0;

 protected:
  ~IPseudoElementCSS() = default;
};

// The style manager without the groups RTF has no use for (radii, shadows,
// transitions, transformations, outlines, border images, animations,
// gradients): their accessors answer nothing and their setters do nothing.
class CGestCSS : public IPseudoElementCSS {
 public:
  CGestCSS() = default;
  virtual ~CGestCSS() = default;

  uint32_t vnGetCouleurTexte() const override { return nCouleur; }
  int32_t vnGetJeuCaracteres() const override { return nJeu; }
  void SetCouleurTexte(uint32_t n) { nCouleur = n; }
  void Copie(const CGestCSS& cl) { *this = cl; }
  virtual bool vbEgal(const CGestCSS& cl) const;
  // The serialised form is not kept here.
  int32_t nLitSerialise(const void*, size_t) { return 0; }
  int32_t nEcritSerialise(void*, size_t) const { return 0; }
  void* pGetOmbres() const { return nullptr; }
  void SetOmbres(void*) {}

  std::wstring sPolice;
  int32_t nJeu = 1;
  int32_t nUniteTaille = 0;  // 0 none, 6 points, ...
  double rTaille = 0;
  int32_t nStyle = 0;   // 2 italic
  int32_t nGraisse = 0;  // 2 bold
  int32_t nDecoration = 0;  // 2 underline, 8 line-through
  uint32_t nCouleur = kCouleurNonDefinie;
  int32_t nAlignement = 0;
  int32_t nAlignementVertical = 0;

 protected:
  CGestCSS(const CGestCSS&) = default;
  CGestCSS& operator=(const CGestCSS&) = default;
};

class CGenCSS_RTF : public CGestCSS {
 public:
  CGenCSS_RTF() = default;
  explicit CGenCSS_RTF(const CGestCSS& cl) : CGestCSS(cl) {}

  bool bCouleurDefinie() const;
  const std::string& pszMotCouleur(std::string& s, const char* pszMot, int32_t nNumero) const;
  void vEcritMotCouleur(std::string& sFichier, const char* pszMot, int32_t nNumero) const;
  void vEcritEntreePolice(std::string& sFichier, int32_t nPolice) const;
  void vEcritFormatCaractere(std::string& sFichier, int32_t nPolice) const;
  void vEcritEntreeCouleur(std::string& sFichier) const;
  void vEcritCouleurTexte(std::string& sFichier, int32_t nNumero) const {
    vEcritMotCouleur(sFichier, "cf", nNumero);
  }
  const std::string& pszMotCouleurBordure(std::string& s, int32_t nNumero) const {
    return pszMotCouleur(s, "brdrcf", nNumero);
  }
  void vEcritCouleurBordure(std::string& sFichier, int32_t nNumero) const {
    vEcritMotCouleur(sFichier, "brdrcf", nNumero);
  }
};

using CListeStylesRTF = std::list<std::unique_ptr<CGenCSS_RTF>>;
// The font number of the style (by colour: its colour number), -1 without
// style; a style not in the list is appended as a copy.
int32_t nAjouteStyleListe(CListeStylesRTF& liste, const CGestCSS* pStyle, bool bParCouleur);

// A font description: the 28-byte header, then the face name.
struct tagLOGFONTW {
  int32_t lfHeight, lfWidth, lfEscapement, lfOrientation, lfWeight;
  uint8_t lfItalic, lfUnderline, lfStrikeOut, lfCharSet, lfOutPrecision, lfClipPrecision, lfQuality,
      lfPitchAndFamily;
  wchar_t lfFaceName[32];
};

// Fonts by description, one reference held on each.
class CHashTableFont {
 public:
  CHashTableFont() = default;
  ~CHashTableFont();
  CHashTableFont(const CHashTableFont&) = delete;
  CHashTableFont& operator=(const CHashTableFont&) = delete;

  static uint32_t nHache(const tagLOGFONTW& st);
  static bool bEgales(const tagLOGFONTW& a, const tagLOGFONTW& b);
  IPolice* pCherche(const tagLOGFONTW& st) const;
  // Takes over the caller's reference; a font already there is replaced.
  void Ajoute(const tagLOGFONTW& st, IPolice* pPolice);
  size_t nTaille() const { return m_table.size(); }

 private:
  struct stHache {
    size_t operator()(const std::string& s) const;
  };
  // The header and the face name up to its terminator, as bytes.
  static std::string sCle(const tagLOGFONTW& st);
  std::unordered_map<std::string, IPolice*, stHache> m_table;
};
