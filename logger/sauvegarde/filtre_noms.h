// The name filter of the differential backup: which tables and files of
// the database server take part, from a ';'-separated list of names and
// paths ("*" for all). Names are compared without case and without accents
// through the locale service. The list is set once, before any query, on
// the backup's thread; queries may then run on any thread.
#pragma once

#include <shared_mutex>
#include <string>
#include <unordered_set>

class CFiltreNoms {
 public:
  // Replaces the whole content by the list; the answer of bAnalyseListe.
  bool bDefinitListe(const wchar_t* pszListe);
  // Reads the list: false for none or an empty one, true for "*", else the
  // elements are stored and the answer is whether every name passes.
  bool bAnalyseListe(const wchar_t* pszListe);
  // Stores one normalised element in the set its form selects: a plain
  // name; a path; '-' and a path holding ".fic" or ".FIC" (an excluded data
  // file); '-' and another path (an excluded directory).
  void AjouteElement(const std::wstring& sElement);

  bool bEstInclus(const wchar_t* pszChemin) const;
  bool bEstNomInclus(const wchar_t* pszNom) const;
  // The same for UTF-8 text.
  bool bEstInclusA(const char* pszChemin) const;
  bool bEstNomInclusA(const char* pszNom) const;
  // A parent directory of the path (never the path itself) is excluded.
  bool bParentExclu(const wchar_t* pszChemin) const;

 private:
  using ENSEMBLE = std::unordered_set<std::wstring>;
  // The key under which a text is stored and looked up: case and accents
  // folded.
  static std::wstring sCle(const std::wstring& s);
  static bool bContient(const ENSEMBLE& e, const std::wstring& s) { return !e.empty() && e.count(sCle(s)) != 0; }
  bool bParentExcluSansVerrou(const std::wstring& sChemin) const;

  bool m_bTout = false;
  ENSEMBLE m_nomsInclus;
  ENSEMBLE m_repertoiresExclus;
  ENSEMBLE m_cheminsInclus;
  ENSEMBLE m_fichiersExclus;
  mutable std::shared_mutex m_verrou;
};
