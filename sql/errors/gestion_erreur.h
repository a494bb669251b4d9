// The error collection of a parse or a resolution, and the operations that
// turn SQL failures into thrown errors of the component's module.
//
// A collection keeps only the last condition recorded: its index in the
// table of SQL conditions, its severity, its source position and its
// message. Once a fatal condition is recorded it refuses every further one
// until Reinitialise. A collection belongs to one call on one thread.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <memory>

#include "base/string/tstring.h"
#include "sql/errors/sql_errors.h"

// Told of the warnings of an analysis (the request's notification object).
class IEcouteurSql {
 public:
  virtual void vNotifie(int32_t nCode, const wchar_t* pszTexte) = 0;

 protected:
  ~IEcouteurSql() = default;
};

// The engine context's side of warnings.
class IContexteAvertissements {
 public:
  virtual bool vbVeutAvertissements() = 0;
  virtual void vAvertit(CXError& clAvertissement) = 0;

 protected:
  ~IContexteAvertissements() = default;
};

// Position words: (line << 32 | offset) of the first and of the last
// character.
inline constexpr uint64_t nMotPosition(int32_t nLigne, int32_t nColonne) {
  return (static_cast<uint64_t>(static_cast<uint32_t>(nLigne)) << 32) | static_cast<uint32_t>(nColonne);
}

class CGestionErreur {
 public:
  static constexpr int32_t kTailleMessage = 512;

  CGestionErreur(const uint32_t (*pTable)[2], int32_t nNbConditions, uint32_t nDrapeaux,
                 IEcouteurSql* pclEcouteur, IContexteAvertissements* pclContexte);
  virtual ~CGestionErreur();
  CGestionErreur(const CGestionErreur&) = delete;
  CGestionErreur& operator=(const CGestionErreur&) = delete;

  // Records condition i at the position; the message arguments are those of
  // the condition's resource. True to go on, false when analysis must stop.
  bool bAjouteErreur(int32_t nIndice, uint64_t nPosition1, uint64_t nPosition2, ...);
  bool bAjouteErreurV(int32_t nIndice, uint64_t nPosition1, uint64_t nPosition2, va_list args);
  // Records an error object as a fatal condition; always false.
  bool bAjouteErreurXError(const CXError& clErreur, uint64_t nPosition1, uint64_t nPosition2);
  void CopieDepuis(const CGestionErreur& clAutre);
  void SetTextes(const wchar_t* pszTexte1, const wchar_t* pszTexte2);
  void SetTexte(const wchar_t* pszTexte1) { SetTextes(pszTexte1, m_pszTexte2); }
  void Reinitialise();
  bool bAvertissementsVoulus() const;
  bool bAEcouteur() const { return m_pclEcouteur != nullptr; }
  void NotifieEcouteur(int32_t nCode, const wchar_t* pszTexte);
  // A warning of the module's table, when anyone listens.
  void Avertit(uint32_t nErreur, ...);

  bool bFatal() const { return m_bFatal; }
  int32_t nGetIndice() const { return m_nIndice; }
  int32_t nGetSeverite() const { return m_nSeverite; }
  const wchar_t* pszGetMessage() const { return m_szMessage; }
  uint64_t nGetPosition1() const { return m_nPosition1; }
  uint64_t nGetPosition2() const { return m_nPosition2; }
  const wchar_t* pszGetTexte1() const { return m_pszTexte1; }
  const wchar_t* pszGetTexte2() const { return m_pszTexte2; }
  const CXError* pclGetErreurSauvee() const { return m_pclErreurSauvee.get(); }

 private:
  const uint32_t (*m_pTable)[2];
  int32_t m_nNbConditions;
  bool m_bStrict;
  IEcouteurSql* m_pclEcouteur;
  IContexteAvertissements* m_pclContexte;
  bool m_bFatal = false;
  uint64_t m_nPosition1 = 0;
  uint64_t m_nPosition2 = 0;
  int32_t m_nIndice = 0;
  int32_t m_nSeverite = 0;
  wchar_t m_szMessage[kTailleMessage + 1] = {};
  wchar_t* m_pszTexte1 = nullptr;
  wchar_t* m_pszTexte2 = nullptr;
  std::unique_ptr<_CXErrorModule28> m_pclErreurSauvee;
};

// The collection bound to the table of SQL conditions. Bit 1 of the flags
// makes it strict: a warning then stops the analysis too.
class CSqlErreur final : public CGestionErreur {
 public:
  static constexpr uint32_t kStricte = 0x2;
  explicit CSqlErreur(uint32_t nDrapeaux, IEcouteurSql* pclEcouteur = nullptr,
                      IContexteAvertissements* pclContexte = nullptr)
      : CGestionErreur(ganConditions, kNbConditions, nDrapeaux, pclEcouteur, pclContexte) {}
};

// The internal location of an error: "IEZVSQL=a.b" and the module lines.
void AjouteDetailInterne(CXError& clErreur, uint32_t nLieuA, uint32_t nLieuB);

// The throwing operations: each throws a _CXErrorModule28 and never returns.
[[noreturn]] void LeveErreur(CXError& clErreur, bool bTransfere);
[[noreturn]] void LeveErreurInterne(uint32_t nLieuA, uint32_t nLieuB, uint32_t nErreur, ...);
[[noreturn]] void LeveErreurCollection(const CGestionErreur& clCollection, uint32_t nLieuA, uint32_t nLieuB,
                                       uint32_t nErreur, ...);
[[noreturn]] void LeveErreurCollectionTexte(const wchar_t* pszRequete, const CGestionErreur& clCollection,
                                            uint32_t nLieuA, uint32_t nLieuB, uint32_t nErreur, ...);
[[noreturn]] void LeveErreurCollectionPosition(const wchar_t* pszRequete, bool bLigneColonne,
                                               const CGestionErreur& clCollection, uint32_t nLieuA,
                                               uint32_t nLieuB, uint32_t nErreur, ...);

// The excerpt of a request around the characters f to l: up to 20 (plus up
// to 20 to a word start) characters before ">>>>", the characters, "<<<<",
// and the context after. False when the offsets are not inside the text.
bool bExtraitPositionErreur(const wchar_t* pszTexte, int32_t nPremier, int32_t nDernier, CTString& sExtrait);
