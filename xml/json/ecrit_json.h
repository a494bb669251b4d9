// JSON text writing: the text writer shared by the direct writer and the
// element writer (layout, escaping, typed values).
#pragma once

#include <cstdint>

#include "base/string/xystring.h"
#include "base/value/any.h"

class CElementJSON;
struct stMONNAIE;

// A value without a JSON form.
inline constexpr uint32_t kErreurTypeJSON = 40130;

struct COptionsJSON {
  bool bIndente = false;
  bool bCompact = false;
  // 2: characters outside printable ASCII written as UTF-8; else escaped.
  int32_t nModeCaractere = 0;
};

class CGenerateurBaseJSON {
 public:
  explicit CGenerateurBaseJSON(const COptionsJSON& stOptions = {}) : m_stOptions(stOptions) {}

  COptionsJSON& Options() { return m_stOptions; }
  CXYString<char>& Sortie() { return m_sSortie; }

  void Separateur();
  bool bDebutObjet() { return bDebut('{'); }
  void FinObjet(bool bPremier) { Fin('}', bPremier); }
  bool bDebutTableau() { return bDebut('['); }
  void FinTableau(bool bPremier) { Fin(']', bPremier); }
  void EcritNom(const wchar_t* psz, int32_t n);
  void EcritChaineW(const wchar_t* psz, int32_t n);
  void EcritChaineUTF8(const char* p, int32_t n);
  void EcritEntier64(int64_t n);
  void EcritEntierNonSigne64(uint64_t n);
  void EcritReel(double r);
  void EcritNull() { Ecrit("null"); }
  void EcritBooleen(bool b) { Ecrit(b ? "true" : "false"); }
  // False for a type that has no JSON form (nothing written).
  bool bEcritValeur(const CAny& clValeur);

 private:
  void Ecrit(const char* psz);
  void Ecrit(const char* p, int32_t n) { m_sSortie.nAjoute(p, n); }
  void EcritCaractere(uint32_t c);
  void EcritDateHeure(CAny& cl);
  void EcritMonnaie(const stMONNAIE& st);
  void Ligne();
  void ReconstruitIndentation();
  bool bDebut(char c);
  void Fin(char c, bool bPremier);

  COptionsJSON m_stOptions;
  CXYString<char> m_sSortie;
  bool m_bPremier = false;
  bool m_bLigneEnAttente = false;
  int32_t m_nProfondeur = 0;
  CXYString<char> m_sIndentation;
};

// Writes the tree; false (and no text) when a value has no JSON form.
bool bEcritElementJSON(CElementJSON& clElement, const COptionsJSON& stOptions, CXYString<char>& sSortie);
