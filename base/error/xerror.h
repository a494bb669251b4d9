// Error object of every component. An operation that can fail fills the
// CXError its caller passes in (or the one its owner keeps); the virtual
// machine reads it after a call and turns it into an error of the language.
//
// Level 1 means no error; any other level means an error is set (3 is the
// ordinary level). Texts are plain wide strings from the component's heap,
// owned by the error and managed through the virtual text operations. One
// thread uses an error at a time; only reference counts change atomically.
#pragma once

#include <cstdarg>
#include <cstdint>

#include "base/array/tableau.h"
#include "base/component/component_records.h"
#include "base/object/zv_unknown.h"

// One entry of a module's error definition table.
struct stERRORDEF {
  uint32_t nErreur;
  uint32_t nMessage;
  uint32_t nEquivalent;
  uint32_t nNiveau;
};

inline constexpr int32_t kNiveauSansErreur = 1;
inline constexpr int32_t kNiveauErreur = 3;

class CXError : public CZVUnknown {
 public:
  // One information item: its code and a 64-bit value slot whose meaning
  // depends on the code (a text, an integer, an object).
  struct _stERRORINFO {
    uint32_t nCode;
    uint64_t nValeur;
  };

  explicit CXError(const stINFOMODULE* pstModule);
  // A copy (or, with bTransfere, a move) of another error, for a module.
  CXError(int32_t nModule, CXError& clAutre, bool bTransfere);
  CXError(const CXError&) = delete;
  CXError& operator=(const CXError& clAutre) {
    Copie(clAutre);
    return *this;
  }
  ~CXError() override;

  // Text fields: each answers the field's new storage, null when memory runs
  // out (the field then keeps what it had).
  virtual wchar_t* vpszDupliqueTexte(wchar_t*& pszChamp, const wchar_t* pszTexte);
  virtual wchar_t* vpszRemplaceTexte(wchar_t*& pszChamp, const wchar_t* pszTexte);
  virtual wchar_t* vpReserveTexte(wchar_t*& pszChamp, size_t nCaracteres);
  virtual wchar_t* vpszConcateneTexte(wchar_t*& pszChamp, const wchar_t* pszTexte);
  virtual void vLibereTexte(wchar_t*& pszChamp);
  // Appends a copy (or a move) of another error to the linked errors; the
  // first linked error's message is appended to this message unless
  // bSansMessage.
  virtual void vAjouteErreurLiee(CXError& clAutre, bool bTransfere, bool bSansMessage);
  virtual void vSupprimeErreursLiees();
  virtual void Copie(const CXError& clAutre);

  void Efface();
  void SetNiveau(int32_t nNiveau);
  void SetInfoModule(const stINFOMODULE* pstModule, bool bForce);
  void nSetErreur(const stINFOMODULE* pstModule, uint32_t nErreur, ...);
  void nSetErreurV(const stINFOMODULE* pstModule, uint32_t nErreur, va_list args);
  void nAjouteErreur(const stINFOMODULE* pstModule, uint32_t nErreur, ...);
  // As nSetErreur, with the given text as the message instead of the
  // message resource the table names (the archive component's errors).
  void nSetErreurTexte(const stINFOMODULE* pstModule, uint32_t nErreur, const wchar_t* pszTexte);
  void AjouteMessageRessource(const stINFOMODULE* pstModule, uint32_t nRessource, ...);
  void AjouteMessageRessourceV(const stINFOMODULE* pstModule, uint32_t nRessource, va_list args);
  void InsereMessageRessource(const stINFOMODULE* pstModule, uint32_t nRessource, ...);
  void InsereMessageRessourceV(const stINFOMODULE* pstModule, uint32_t nRessource, va_list args);
  void AjouteDetail(const wchar_t* pszLigne);
  void AjouteDetailFormate(const wchar_t* pszFormat, ...);
  void InsereDetail(const wchar_t* pszLigne);
  // pValeur points to the text or the integer, or is the object itself.
  void AjouteInfo(uint32_t nCode, const void* pValeur);
  void SetErreurSysteme(int32_t nErrno);
  void Transfere(CXError& clAutre);
  void _Copie(const CXError& clAutre);
  void AjouteErreurLiee(CXError& clAutre) { vAjouteErreurLiee(clAutre, false, false); }
  // Hands the error to the virtual machine (the type registry's report).
  void SignaleVM();

  int32_t nGetNiveau() const { return m_nNiveau; }
  bool bEstErreur() const { return m_nNiveau != kNiveauSansErreur; }
  uint32_t dwGetNumero() const { return m_nErreur; }
  void SetNumero(uint32_t n) { m_nErreur = n; }
  int32_t nGetNumeroLangage() const { return m_nNumeroLangage; }
  void SetNumeroLangage(int32_t n) { m_nNumeroLangage = n; }
  int32_t nGetModule() const { return m_nModule; }
  const wchar_t* pszGetMessage() const { return pszOuVide(m_pszMessage); }
  const wchar_t* pszGetDetail() const { return pszOuVide(m_pszDetail); }
  const wchar_t* pszGetNomModule() const { return pszOuVide(m_pszNomModule); }
  const wchar_t* pszGetVersionModule() const { return pszOuVide(m_pszVersionModule); }
  const wchar_t* pszGetMessageSysteme() const { return pszOuVide(m_pszMessageSysteme); }
  int32_t nGetErreurSysteme() const { return m_nErreurSysteme; }
  int32_t nGetNbMessageRessource() const { return m_tabRessources.nGetNombre(); }
  uint32_t dwGetMessageRessource(int32_t i) const { return m_tabRessources[i]; }
  int32_t nGetNbInfo() const { return m_tabInfos.nGetNombre(); }
  // The item of that code: true and its value (an integer, or the text or
  // object pointer) when present.
  bool bGetInfo(uint32_t nCode, uint64_t* pnValeur) const;
  // Reads item i: its code (0 for codes that are never stored) and value
  // (integers as integers, pointers for the other kinds).
  void GetInfoIndex(int32_t i, uint32_t* pnCode, uint64_t* pnValeur) const;
  void SupprimeInfo(uint32_t nCode);
  int32_t nGetNbErreursLiees() const { return m_ptabLiees != nullptr ? m_ptabLiees->nGetNombre() : 0; }
  CXError* pclGetErreurLiee(int32_t i) const;

  // Operations that only the database engine uses.
  void SetNomModule(const wchar_t* psz) { RemplaceOuLibere(m_pszNomModule, psz); }
  void SetVersionModule(const wchar_t* psz) { RemplaceOuLibere(m_pszVersionModule, psz); }
  // Replaces the call text; the call number is kept only with a stored text.
  void SetAppel(const wchar_t* pszAppel, uint8_t nNumero);
  const wchar_t* pszGetAppel() const { return pszOuVide(m_pszAppel); }
  uint8_t nGetNumeroAppel() const { return m_nNumeroAppel; }
  void SetPosition(const wchar_t* pszElement, const wchar_t* pszSousElement, const wchar_t* pszType,
                   const wchar_t* pszIdCode, uint16_t nLigne, const wchar_t* pszThread);
  const wchar_t* pszGetPositionElement() const { return pszOuVide(m_pszPositionElement); }
  const wchar_t* pszGetPositionSousElement() const { return pszOuVide(m_pszPositionSousElement); }
  uint16_t nGetPositionLigne() const { return m_nPositionLigne; }
  void AjouteMessage(const wchar_t* pszLigne) { AjouteLigne(m_pszMessage, pszLigne); }
  void InsereMessage(const wchar_t* pszLigne) { InsereLigne(m_pszMessage, pszLigne); }
  void EffaceMessage() { vLibereTexte(m_pszMessage); }
  void AjouteNumeroRessource(uint32_t nRessource) { m_tabRessources.pAjoute(nRessource); }
  // Item 30 as a word of flags.
  void ModifieXInfo(uint32_t nBits, bool bPose);
  bool bTesteXInfo(uint32_t nBits) const;
  void SetMessageSysteme(const wchar_t* pszTexte);
  void SetMessageSystemeA(const char* pszTexteUTF8);
  void SetErreurSystemeTexte(int32_t nErrno, const wchar_t* pszTexte);
  void SetTexteSysteme(const wchar_t* pszTexte) { SetErreurSystemeTexte(0, pszTexte); }
  const wchar_t* pszGetTexteSysteme() const { return pszGetMessageSysteme(); }
  // Out of memory: the error cleared, the out-of-memory message (resource
  // 25193) in front and the system error ENOMEM; the level stays that of a
  // cleared error, callers report the failure through their own result.
  void SetErreurMemoire(const stINFOMODULE* pstModule);
  // This error when set takes the other as a linked error; else it becomes
  // a copy of it.
  void Fusionne(const CXError& clAutre);
  void SignaleVMCode(int32_t nCode, int64_t a, int64_t b);

 private:
  static const wchar_t* pszOuVide(const wchar_t* psz) { return psz != nullptr ? psz : L""; }
  void _nSetErreurV(const stINFOMODULE* pstModule, uint32_t nErreur, va_list args);
  // The table entry of the error; none: level 3 and a detail saying so.
  const stERRORDEF* pstDefinitionErreur(const stINFOMODULE* pstModule, uint32_t nErreur);
  void MessageRessourceV(const stINFOMODULE* pstModule, uint32_t nRessource, va_list args, bool bInsere);
  void AjouteLigne(wchar_t*& pszChamp, const wchar_t* pszLigne);
  void InsereLigne(wchar_t*& pszChamp, const wchar_t* pszLigne);
  void LibereValeurInfo(_stERRORINFO& st);
  void VideInfos();
  void InitialiseDepuis(CXError& clAutre, bool bTransfere);
  void RemplaceOuLibere(wchar_t*& pszChamp, const wchar_t* pszTexte);

  int32_t m_nNiveau = kNiveauSansErreur;
  uint32_t m_nErreur = 0;
  wchar_t* m_pszMessage = nullptr;
  wchar_t* m_pszDetail = nullptr;
  wchar_t* m_pszAppel = nullptr;
  wchar_t* m_pszNomModule = nullptr;
  wchar_t* m_pszVersionModule = nullptr;
  uint8_t m_nNumeroAppel = 0;
  int32_t m_nReserve = 0;
  CTTableau<uint32_t> m_tabRessources{1};
  CTTableau<_stERRORINFO> m_tabInfos{1};
  int32_t m_nErreurSysteme = 0;
  wchar_t* m_pszMessageSysteme = nullptr;
  wchar_t* m_pszPositionElement = nullptr;
  uint16_t m_nPositionLigne = 0;
  uint16_t m_nPositionValeur2 = 0;
  CTTableau<CXError*>* m_ptabLiees = nullptr;
  wchar_t* m_pszPositionSousElement = nullptr;
  int32_t m_nModule;
  int32_t m_nNumeroLangage = 0;
};
static_assert(sizeof(CXError::_stERRORINFO) == 16);

// The error class of one component: a CXError bound to the component's own
// module record.
#define ZV_CLASSE_ERREUR_MODULE(N, stModule)                                 \
  class _CXErrorModule##N : public CXError {                                 \
   public:                                                                   \
    _CXErrorModule##N() : CXError(&(stModule)) {}                            \
    _CXErrorModule##N(CXError& clAutre, bool bTransfere)                     \
        : CXError((stModule).nModule, clAutre, bTransfere) {}                \
    void Copie(const CXError& clAutre) override { CXError::Copie(clAutre); } \
  }
