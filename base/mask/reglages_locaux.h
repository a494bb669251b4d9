// Process-wide locale settings read by the display masks.
//
// Contract: the override table (STReglagesLocaux) is filled while the process
// starts, before any thread formats a value; afterwards it is only read, from
// any thread. The process separators are read from it once, on first use
// (InitSeparateursProcessus, safe from any thread), and stay. The three
// switches are atomic and may be flipped at any time.
//
// Nothing here touches the process locale: the environment's monetary
// conventions are read through a private locale object.
#pragma once

#include <atomic>
#include <cstdint>

// Indexes of the settings the masks use.
enum : int32_t {
  kReglageDecimalesMonetaires = 0,
  kReglageMotifMonetairePositif = 1,
  kReglageDecimalesNombres = 2,
  kReglageSymboleMonetaire = 3,
  kReglageSeparateurDecimal = 4,
  kReglageSeparateurGroupe = 6,
  kReglageMotifMonetaireNegatif = 8,
  kNbReglagesLocaux = 16,
};

inline constexpr int32_t kLongueurReglageLocal = 16;

struct STReglagesLocaux {
  struct stReglage {
    wchar_t szTexte[kLongueurReglageLocal + 1];
    bool bDefini;
  };
  stReglage astReglages[kNbReglagesLocaux];
};

// The override when set, else pszDefaut (an index out of the table: pszDefaut).
const wchar_t* pszReglageLocal(int32_t nIndex, const wchar_t* pszDefaut);
// Start-up only (see the contract): sets (null: clears) an override, cut to
// kLongueurReglageLocal characters.
void DefinitReglageLocal(int32_t nIndex, const wchar_t* pszTexte);
// The setting read as a decimal integer (the default's value when unset).
int32_t nReglageLocalEntier(int32_t nIndex, const wchar_t* pszDefaut);

// The settings with their built-in defaults.
const wchar_t* pszReglageSymboleMonetaire();
int32_t nReglageMotifMonetairePositif();
// An empty setting counts as the default pattern.
int32_t nReglageMotifMonetaireNegatif();

// Reads the process separators and currency symbol once.
void InitSeparateursProcessus();
wchar_t cSeparateurDecimalProcessus();
wchar_t cSeparateurGroupeProcessus();
const wchar_t* pszSymboleMonetaireProcessus();

// Use the process values in place of a mask's own (off by default).
struct STCommutateursLocaux {
  std::atomic<bool> bSeparateurDecimal{false};
  std::atomic<bool> bSeparateurGroupe{false};
  std::atomic<bool> bSymboleMonetaire{false};
};
extern STCommutateursLocaux gstCommutateursLocaux;

// Monetary fraction digits of the environment's locale (LC_ALL, LC_MONETARY,
// LANG); 2 when the locale is missing or gives no value (C locale: 127).
int32_t nDecimalesMonetairesEnvironnement();
