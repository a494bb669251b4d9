// Connections of a context: the description of a connection (which
// provider serves the data, with its user, password, source and database)
// and the connection object a context keeps open for it.
//
// Provider 1 (the engine's local files) and 6 (XBase files) reach their
// data on disk and need nothing to open. A database server (12) and the
// native-access drivers (every other provider) are not reachable from this
// build yet: opening such a connection raises one clear error naming the
// connection, and nothing is left half open.
//
// Both objects are reference counted (atomic); the creator holds the first
// reference. A description is filled by one thread before it is shared;
// its password is kept masked in memory (engine/context/masked_text.h) and
// wiped when the description goes.
#pragma once

#include <cstdint>
#include <string>

#include "base/object/zv_unknown.h"
#include "base/string/xystring.h"

// Provider codes.
inline constexpr int32_t kFournisseurLocal = 1;
inline constexpr int32_t kFournisseurXBase = 6;
inline constexpr int32_t kFournisseurServeur = 12;
inline constexpr int32_t kFournisseurXML = 13;
// The provider names the engine knows by itself.
inline constexpr wchar_t kNomFournisseurLocal[] = L"TamrelKQ7";
inline constexpr wchar_t kNomFournisseurServeur[] = L"TamrelClientServeurKQ";

// What this build cannot reach yet (a server, a driver, an access kind):
// 72108 naming the name and what is missing.
inline constexpr uint32_t kErreurGenreNonDisponible = 72108;
[[noreturn]] void vLeveAccesNonDisponible(uint32_t nSource, uint32_t nPoint, const wchar_t* pszNom,
                                          const wchar_t* pszGenre);

class CNAKQConnectionDescription : public CZVUnknown {
 public:
  // The provider is taken from its name (0 for a name the engine does not
  // know); pszMotDePasse null means no password.
  CNAKQConnectionDescription(const wchar_t* pszUtilisateur, const wchar_t* pszMotDePasse, const wchar_t* pszSource,
                             const wchar_t* pszBase, const wchar_t* pszFournisseur, uint32_t dwOptions,
                             const wchar_t* pszInfoEtendue);
  static int32_t nFournisseurDepuisNom(const wchar_t* pszFournisseur);

  // Counted by its base; the creator holds the first reference.
  int32_t nRelease() { return vnRelease(); }
  int32_t nGetReferences() const { return nGetRef(); }

  // A new description with the same content and one reference.
  CNAKQConnectionDescription* pCopie() const;

  int32_t nGetFournisseur() const { return m_nFournisseur; }
  void SetFournisseur(int32_t n) { m_nFournisseur = n; }
  // The connection name ("" when the description stands for no declared
  // connection) and the context it is bound to; together they make the
  // identifying text "<context><name>".
  const wchar_t* pszGetNom() const { return m_sNom.c_str(); }
  void SetContexte(int32_t nContexte, const wchar_t* pszNom);
  int32_t nGetContexte() const { return m_nContexte; }
  const std::wstring& sGetIdentifiant() const { return m_sIdentifiant; }
  // The same connection: identifying texts equal, case ignored.
  bool bMemeConnexion(const CNAKQConnectionDescription& clAutre) const;
  void VideNom() { SetContexte(m_nContexte, L""); }

  const wchar_t* pszGetUtilisateur() const { return m_sUtilisateur.c_str(); }
  const wchar_t* pszGetSource() const { return m_sSource.c_str(); }
  const wchar_t* pszGetBase() const { return m_sBase.c_str(); }
  const wchar_t* pszGetNomFournisseur() const { return m_sFournisseur.c_str(); }
  const wchar_t* pszGetInfoEtendue() const { return m_sInfoEtendue.c_str(); }
  uint32_t dwGetOptions() const { return m_dwOptions; }
  void SetUtilisateur(const wchar_t* psz) { m_sUtilisateur = psz != nullptr ? psz : L""; }
  void SetSource(const wchar_t* psz) { m_sSource = psz != nullptr ? psz : L""; }
  void SetNomFournisseur(const wchar_t* psz);
  void SetInfoEtendue(const wchar_t* psz) { m_sInfoEtendue = psz != nullptr ? psz : L""; }
  // The password, masked; bMotDePasse false when none was given.
  const CXYString<wchar_t>& sGetMotDePasseMasque() const { return m_sMotDePasse; }
  bool bMotDePasse() const { return m_bMotDePasse; }
  void SetMotDePasse(const wchar_t* pszClair);
  // Whether the clear text equals the password (compared through a clear
  // copy wiped at once).
  bool bMemeMotDePasse(const wchar_t* pszClair) const;
  int32_t nGetModeAcces() const { return m_nModeAcces; }
  void SetModeAcces(int32_t n) { m_nModeAcces = n; }

 private:
  ~CNAKQConnectionDescription() override;

  int32_t m_nFournisseur = 0;
  std::wstring m_sNom;
  int32_t m_nContexte = 0;
  std::wstring m_sIdentifiant;
  std::wstring m_sUtilisateur;
  CXYString<wchar_t> m_sMotDePasse;
  bool m_bMotDePasse = false;
  std::wstring m_sSource;
  std::wstring m_sBase;
  std::wstring m_sFournisseur;
  std::wstring m_sInfoEtendue;
  uint32_t m_dwOptions = 0;
  int32_t m_nModeAcces = 0;
};

class CNAKQConnection : public CZVUnknown {
 public:
  // Takes a reference on the description. nCreation is the creation flag
  // (1: made for a declaration or a description of the program).
  CNAKQConnection(int32_t nContexte, CNAKQConnectionDescription* pclDescription, int32_t nCreation);

  // Counted by its base; the creator holds the first reference.
  int32_t nRelease() { return vnRelease(); }
  int32_t nGetReferences() const { return nGetRef(); }

  CNAKQConnectionDescription* pGetDescription() const { return m_pclDescription; }
  const wchar_t* pszGetNom() const { return m_pclDescription->pszGetNom(); }
  int32_t nGetCreation() const { return m_nCreation; }
  // Opens the connection: local providers open at once; a database server
  // or a native-access driver raises (72108 naming the connection and what
  // is missing).
  void vOuvre();
  void vDeconnecte() { m_bOuvert = false; }
  bool bOuvert() const { return m_bOuvert; }
  // Whether an open connection still answers (a local one always does).
  bool bValide() const { return true; }
  bool bDeclareeParNom() const { return m_bDeclaree; }
  void SetDeclareeParNom(bool b) { m_bDeclaree = b; }
  bool bOublier() const { return m_bOublier; }
  void SetOublier(bool b) { m_bOublier = b; }

  // Transactions: a depth of the transactions started and not ended.
  int32_t nGetProfondeurTransaction() const { return m_nTransactions; }
  void vDebutTransaction();
  // 72813 when no transaction is started.
  void vValideTransaction();
  void vAnnuleTransaction();

 private:
  ~CNAKQConnection() override;

  int32_t m_nContexte;
  CNAKQConnectionDescription* m_pclDescription;
  int32_t m_nCreation;
  bool m_bOuvert = false;
  bool m_bDeclaree = false;
  bool m_bOublier = false;
  int32_t m_nTransactions = 0;
};
