// A link between two tables: a key item of the source table (the owner side,
// whose key is unique) joined to a key item of the linked table (the member
// side), with the cardinality of each side and the integrity rules applied
// when a source record is deleted or has its key modified.
//
// Links come from the analyses (read-only), from the program (a writable
// description the manager validates and takes over with Reprend, after
// which it is read-only too) or from a server reply (vbLitDepuisBuffer).
// Reference counted: the creator holds the first reference; the link cache
// and each item description that lists the link hold one each.
//
// No lock: a writable link is filled by one thread before it is shared, and
// shared links are read-only. Texts may be absent (null), which differs from
// empty in the client/server form.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/object/zv_unknown.h"

class CXError;
class CZVBuffer;

// One link record of an analysis, in the order the analysis stores it.
struct stLIENANALYSE {
  const wchar_t* pszFichierSource = nullptr;
  const wchar_t* pszFichierLie = nullptr;
  const wchar_t* pszRubriqueSource = nullptr;
  const wchar_t* pszRubriqueLiee = nullptr;
  const wchar_t* pszNom = nullptr;
  // Deletion rule: 0x01 gives 2, else 0x04 gives 3, else 0x10 gives 1;
  // modification rule: 0x02, 0x08 and 0x20 in the same way.
  uint32_t dwOptions = 0;
  int16_t nCardMinSource = 0;
  int16_t nCardMaxSource = 1;
  int16_t nCardMinLie = 0;
  int16_t nCardMaxLie = 1;
};

// The language sees a rule r as the constant kRegleBase + r.
inline constexpr int32_t kRegleBase = 2020;
// Object tag of a link in the client/server stream.
inline constexpr uint8_t kTagLien = 22;

class CLink : private CZVUnknown {
  // Counted privately: holders use the operations below.
 public:
  using CZVUnknown::nAddRef;
  // A default description: writable, cardinalities 0, 1, 0, 1, both rules 1.
  CLink();
  // A writable description of a link reaching an item of a linked table.
  CLink(const wchar_t* pszNom, const wchar_t* pszFichierLie, const wchar_t* pszRubriqueLiee, bool bLectureSeule);
  // A read-only link built from an analysis's record.
  static CLink* CLinkAnalyse(const stLIENANALYSE& stLien);

  // Counted by its base; the creator holds the first reference.
  int32_t nRelease() { return vnRelease(); }
  int32_t nGetReferences() const { return nGetRef(); }

  // Moves the texts, cardinalities and rules of the other link into this
  // one, which becomes read-only with cleared server bytes; the other link
  // is set back to the defaults (its read-only flag stays).
  void Reprend(CLink& clAutre);
  // Throws the first missing part: name 71215, source table 71218, source
  // item 71216, linked table 71214, linked item 71212.
  void VerifieComplet() const;
  // 0: the pair is the source end, 1: the linked end, 2: neither (case
  // ignored; the source end wins).
  int32_t nCompareExtremite(const wchar_t* pszFichier, const wchar_t* pszRubrique) const;

  // Setters: true on success; on failure the error object is filled and the
  // member left as it was. A read-only link refuses them all (71203).
  bool vbSetNom(const wchar_t* psz, CXError* pclErreur);
  bool vbSetFichierSource(const wchar_t* psz, CXError* pclErreur);
  bool vbSetFichierLie(const wchar_t* psz, CXError* pclErreur);
  bool vbSetRubriqueSource(const wchar_t* psz, CXError* pclErreur);
  bool vbSetRubriqueLiee(const wchar_t* psz, CXError* pclErreur);
  bool vbSetCardMinSource(int32_t n, CXError* pclErreur);
  bool vbSetCardMinLie(int32_t n, CXError* pclErreur);
  bool vbSetCardMaxSource(int32_t n, CXError* pclErreur);
  bool vbSetCardMaxLie(int32_t n, CXError* pclErreur);
  bool vbSetRegleModification(int32_t nConstante, CXError* pclErreur);
  bool vbSetRegleSuppression(int32_t nConstante, CXError* pclErreur);

  // Texts: null when absent.
  const wchar_t* pszGetNom() const { return pszDe(m_sNom); }
  const wchar_t* pszGetFichierSource() const { return pszDe(m_sFichierSource); }
  const wchar_t* pszGetRubriqueSource() const { return pszDe(m_sRubriqueSource); }
  const wchar_t* pszGetFichierLie() const { return pszDe(m_sFichierLie); }
  const wchar_t* pszGetRubriqueLiee() const { return pszDe(m_sRubriqueLiee); }
  // The same, never null (the link cache keys and compares them).
  const wchar_t* pszGetTableLiee() const { return pszOuVide(m_sFichierLie); }
  int32_t nGetCardMinSource() const { return m_nCardMinSource; }
  int32_t nGetCardMaxSource() const { return m_nCardMaxSource; }
  int32_t nGetCardMinLie() const { return m_nCardMinLie; }
  int32_t nGetCardMaxLie() const { return m_nCardMaxLie; }
  // The rules as the language sees them; a stored value above 3 reads 2021.
  int32_t nGetRegleModification() const { return nConstanteRegle(m_nRegleModification); }
  int32_t nGetRegleSuppression() const { return nConstanteRegle(m_nRegleSuppression); }
  int32_t nGetRegleSuppressionBrute() const { return m_nRegleSuppression; }
  int32_t nGetRegleModificationBrute() const { return m_nRegleModification; }
  int32_t nGetInfoServeur1() const { return m_nInfoServeur1; }
  int32_t nGetInfoServeur2() const { return m_nInfoServeur2; }
  bool bLectureSeule() const { return m_bLectureSeule; }

  // The client/server form: the writer puts the tag first; the reader
  // starts after it (the object reader consumed it). Little-endian; texts
  // in code page 1252 behind a presence byte.
  bool vbEcritDansBuffer(CZVBuffer& clBuffer) const;
  // False, the link unchanged, when the buffer ends early.
  bool vbLitDepuisBuffer(CZVBuffer& clBuffer);

 private:
  ~CLink() override = default;
  static const wchar_t* pszDe(const std::optional<std::wstring>& s) { return s ? s->c_str() : nullptr; }
  static const wchar_t* pszOuVide(const std::optional<std::wstring>& s) { return s ? s->c_str() : L""; }
  static int32_t nConstanteRegle(int32_t n) { return n > 3 ? kRegleBase + 1 : kRegleBase + n; }
  bool bRefuseLectureSeule(CXError* pclErreur) const;
  bool bSetTexte(std::optional<std::wstring>& sMembre, const wchar_t* psz, CXError* pclErreur);
  void RemetDefauts();

  bool m_bLectureSeule = false;
  std::optional<std::wstring> m_sNom;
  std::optional<std::wstring> m_sFichierSource;
  std::optional<std::wstring> m_sRubriqueSource;
  int32_t m_nCardMinSource = 0;
  int32_t m_nCardMaxSource = 1;
  std::optional<std::wstring> m_sFichierLie;
  std::optional<std::wstring> m_sRubriqueLiee;
  int32_t m_nCardMinLie = 0;
  int32_t m_nCardMaxLie = 1;
  int32_t m_nRegleSuppression = 1;
  int32_t m_nRegleModification = 1;
  int32_t m_nInfoServeur1 = 0;
  int32_t m_nInfoServeur2 = 0;
};
