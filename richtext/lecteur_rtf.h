// The RTF reader: a tokenizer and group-state keeper shared by every
// component that reads RTF. It splits the bytes into groups, control words,
// control symbols, text bytes and destination texts, keeps one state record
// per open group and hands every token to its sinks (ITraiteRTF), which give
// the words their meaning and steer the reader with reply codes.
//
// A reader is used by one thread. It does not own its sinks. Nesting is
// bounded (kProfondeurMaximale): deeper input fails instead of growing the
// state stack without limit, and binary data never reads past the input.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Reply codes of ITraiteRTF::vnMotCle.
inline constexpr int32_t kMotCleGroupeImplicite = 0;
inline constexpr int32_t kMotCleTraite = 1;
inline constexpr int32_t kMotCleSauteGroupe = 2;
inline constexpr int32_t kMotCleEchec = 3;
inline constexpr int32_t kMotCleSuivant = 4;

// Destination kinds (field nDestination).
inline constexpr int32_t kDestinationAucune = -1;
inline constexpr int32_t kDestinationCouleurs = 1;
inline constexpr int32_t kDestinationPolices = 5;
inline constexpr int32_t kDestinationImage = 86;
inline constexpr int32_t kDestinationDebutSignet = 98;
inline constexpr int32_t kDestinationFinSignet = 99;
inline constexpr int32_t kDestinationHexa = 103;

// Destination modes (field nMode).
inline constexpr int32_t kModeTexte = 0;
inline constexpr int32_t kModeSaute = 1;
inline constexpr int32_t kModeAccumule = 2;

// Field states (field nChamp).
inline constexpr int32_t kChampAucun = 0;
inline constexpr int32_t kChampDebut = 1;
inline constexpr int32_t kChampInstruction = 2;
inline constexpr int32_t kChampResultat = 3;

// One record per open group, saved and restored at the braces; the sinks keep
// their character and paragraph properties in it.
struct STEtatLectureRTF {
  int32_t nGroupeOuvert;
  int32_t nDestinationIgnorable;
  int32_t nMode;
  int32_t nDestination;
  int32_t nProprieteTraitement;
  int32_t nGras;
  int32_t nItalique;
  int32_t nSouligne;
  int32_t nCouleur;
  int32_t nPositionVerticale;  // 0 none, 1 superscript, 2 subscript
  int32_t nSurlignage;
  int32_t nTaille;  // half points
  int32_t nBalisesPolice;
  int32_t nProfondeur;
  int32_t anProprietesTraitement[6];
  int32_t nBarre;
  int32_t nChamp;
  int32_t nJeuCaracteres;
  int32_t nImage;
  int32_t nOctetsBinaires;
  int32_t nAlignement;  // 1 right, 2 left, 3 centred, 4 justified
  int32_t nRetraitGauche;
  int32_t nRetraitPremiereLigne;
  int32_t nPolice;

  static STEtatLectureRTF Initial();
};
static_assert(sizeof(STEtatLectureRTF) == 29 * 4);

// The sink interface, in the reader's slot order.
class ITraiteRTF {
 public:
  virtual bool vbDebutLecture() = 0;
  virtual void vSetNomSortie(const wchar_t* pszNom) = 0;
  virtual bool vbCaractere(char c) = 0;
  virtual bool vbCaractereUnicode(int32_t nValeur) = 0;
  virtual void vFinLecture() = 0;
  virtual bool vbSymbole(char c) = 0;
  virtual int32_t vnMotCle(const char* pszNom, int32_t nParametre, bool bParametre) = 0;
  virtual void vSetEtat(STEtatLectureRTF* pstEtat) = 0;
  virtual bool vbFinGroupe(const STEtatLectureRTF* pstRestaure) = 0;
  virtual void vFinCouleur() = 0;
  virtual bool vbNomPolice(const wchar_t* pszNom) = 0;
  virtual void vSetCouleurFond(int32_t nCouleur) = 0;
  virtual void vLienHypertexte(const wchar_t* pszCible) = 0;
  virtual void vAvantTexte() = 0;
  virtual int32_t vnEcritTexte(const wchar_t* pszTexte) = 0;
  virtual void vDonneesBinaires(const uint8_t* pOctets, int32_t nLongueur, int64_t nPosition) = 0;
  virtual bool vbTexteDestination(int32_t nDestination, const wchar_t* pszTexte) = 0;

 protected:
  ~ITraiteRTF() = default;
};

class CLecteurRTF {
 public:
  // Deeper nesting (braces and implicit levels) fails the reading.
  static constexpr size_t kProfondeurMaximale = 10000;

  CLecteurRTF() = default;
  virtual ~CLecteurRTF() = default;
  CLecteurRTF(const CLecteurRTF&) = delete;
  CLecteurRTF& operator=(const CLecteurRTF&) = delete;

  // Appends a sink unless it is already there; sinks are called in order.
  ITraiteRTF* AjouteTraitement(ITraiteRTF* pclTraitement);
  void SetNomEntree(const std::wstring& sNom) { m_sNomEntree = sNom; }
  // Reads the whole input and drives the sinks; true on success.
  bool bLit();

 protected:
  virtual bool vbExiste();
  // Loads the input into m_sEntree; true on success.
  virtual bool vnOuvre();

  std::string m_sEntree;

 private:
  bool bBoucle();
  bool bMotOuSymbole();
  bool bLitMotCle(char* pszNom, int32_t& nParametre, bool& bParametre);
  void Empile(bool bGroupeOuvert);
  bool bFinGroupe(bool& bFin);
  bool bOctetDestination(uint8_t c);
  void DetecteLien(uint8_t c);
  bool bAppelleCaractere(char c, bool bAvantTexte);

  std::vector<ITraiteRTF*> m_tabTraitements;
  std::wstring m_sNomEntree;
  std::vector<STEtatLectureRTF> m_pileEtats;
  STEtatLectureRTF m_stSauve{};
  STEtatLectureRTF m_stCourant{};
  std::string m_sAccumule;  // one byte per character
  // Where a hexadecimal character returns to once read.
  int32_t m_nModeAvantHexa = kModeTexte;
  int32_t m_nDestinationAvantHexa = kDestinationAucune;
  size_t m_nPosition = 0;
};

// Reads from memory instead of a named file.
class CLecteurRTFEx : public CLecteurRTF {
 public:
  // The text converted to the host's current code page, then one NUL byte.
  void vSetTexte(const wchar_t* pszTexte);
  void vEcritOctets(const void* pOctets, size_t nLongueur);

 protected:
  bool vbExiste() override { return true; }
  bool vnOuvre() override { return true; }
};
