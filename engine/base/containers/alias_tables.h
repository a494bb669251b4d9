// Two hash tables keyed by names that the language's programs write:
// CHashAliasName maps aliases (a name and optionally a second name) to the
// target name they stand for, also through chains of aliases; CHashFileName
// maps a path to the path used in its place. Keys are prepared before they
// are stored or looked up: trailing white space removed, and with linguistic
// keys (key mode not 0) accents removed; paths are normalised to forward
// slashes without trailing separator. Comparison and hashing ignore case
// (and accents with linguistic keys).
//
// Invariants: a key text designates one entry only (adding an alias first
// removes every earlier alias under its name and its second name), so a
// removal by key text always removes the entry it means; no alias chain
// forms a cycle (AjouteAlias refuses the alias that would close one); names
// and paths of more than kLongueurNomMax characters are refused.
//
// Texts answered by the look-ups belong to the table and stay valid until
// their entry is removed. No lock: the owner uses a table from one thread at
// a time. Allocation failures throw std::bad_alloc and leave the table as it was.
#pragma once

#include <cstdint>

#include "engine/base/containers/hash_bounce.h"

class CHashAliasName : public CHashTableBounce {
 public:
  static constexpr size_t kLongueurNomMax = 260;

  explicit CHashAliasName(int32_t nModeCle);
  ~CHashAliasName() override;

  // Records that the name (and the second name when not null) stand for the
  // target, replacing earlier aliases of those names. False, nothing changed,
  // for a name beyond the limit or an alias that would close a cycle.
  bool AjouteAlias(const wchar_t* pszNom, const wchar_t* pszSecond, const wchar_t* pszCible);
  // Removes the alias found under the name, under all its names.
  void SupprimeAlias(const wchar_t* pszNom);
  // Removes every alias whose target equals the given one (case ignored).
  void SupprimeAliasDeCible(const wchar_t* pszCible);
  // Removes the first alias of the target and hands its name and second
  // name to the caller (to be freed with free); false, both null, when none.
  bool bExtraitAliasDeCible(const wchar_t* pszCible, wchar_t** ppszNom, wchar_t** ppszSecond);
  // The last target of the chain that starts at the name; the default when
  // the name is no alias.
  const wchar_t* pszResoutAlias(const wchar_t* pszNom, const wchar_t* pszDefaut) const;
  // The target of the alias of the name (one step), or the default.
  const wchar_t* pszGetCibleAlias(const wchar_t* pszNom, const wchar_t* pszDefaut) const;
  void CopieAlias(CHashAliasName& clAutre);
  void VideAlias();

 private:
  struct STAlias;
  // The record of a prepared name, or null.
  STAlias* pChercheAlias(const wchar_t* pszCle) const;
  void PrepareTexte(wchar_t* pszDestination, size_t nTaille, const wchar_t* pszSource) const;
  void Retire(STAlias* pAlias);
  void Libere(STAlias* pAlias);
  // Records of the target, each once, in walk order.
  template <class F>
  void PourChaqueAliasDeCible(const wchar_t* pszCible, F&& f);

  int32_t m_nModeCle;
};

class CHashFileName : public CHashTableBounce {
 public:
  static constexpr size_t kLongueurNomMax = 260;

  explicit CHashFileName(int32_t nModeCle);
  ~CHashFileName() override;

  // Records the replacement of a path, replacing an earlier one; false,
  // nothing changed, for a path beyond the limit.
  bool AjouteNom(const wchar_t* pszChemin, const wchar_t* pszRemplacement);
  void SupprimeNom(const wchar_t* pszChemin);
  const wchar_t* pszGetRemplacement(const wchar_t* pszChemin, const wchar_t* pszDefaut) const;
  void CopieNoms(CHashFileName& clAutre);

 private:
  // Removes the entry of a normalised path and frees its texts.
  void SupprimeEtLibere(const wchar_t* pszNormalise);

  int32_t m_nModeCle;
};
