// What a program says about a file (or an alias) before or after opening
// it: its password, physical name, directory, connection, mode and values,
// and the structure check of shared tables. The table manager keeps one
// object per name, and one for "*" whose content applies to every file;
// a new object starts from the defaults' password, connection, mode and
// check, while directory and physical name fall back to the defaults only
// when read through the manager.
//
// Reference counted: each entry of the manager's map holds one reference.
// Used under the manager lock.
#pragma once

#include <cstdint>
#include <string>

#include "base/object/zv_unknown.h"
#include "engine/tables/masked_password.h"

class CNAKQConnectionDescription;

// The structure check of a found shared table: 0x80000 compares the two
// descriptions, 0x80001 (default) and 0x80003 use the table's own check.
inline constexpr uint32_t kControleStructureDefaut = 0x80001;

class CParametresNom : public CZVUnknown {
 public:
  // A new object for the name; pclBase gives the starting password,
  // connection, mode and structure check (null: none).
  CParametresNom(const wchar_t* pszNom, const wchar_t* pszNomCourt, const CParametresNom* pclBase);
  CParametresNom(const CParametresNom&) = delete;
  CParametresNom& operator=(const CParametresNom&) = delete;

  // Counted by its base; the creator holds the first reference.
  int32_t nRelease() { return vnRelease(); }
  int32_t nGetReferences() const { return nGetRef(); }

  const std::wstring& sGetNom() const { return m_sNom; }
  const std::wstring& sGetNomCourt() const { return m_sNomCourt; }
  void Renomme(const wchar_t* pszNom) { m_sNom = pszNom != nullptr ? pszNom : L""; }
  void SetNomCourt(const wchar_t* psz) { m_sNomCourt = psz != nullptr ? psz : L""; }

  // The password; bPourCeFichier marks a password given for this very name.
  void vSetMotDePasse(const CMotDePasseMasque& clMotDePasse, bool bPourCeFichier);
  const CMotDePasseMasque& GetMotDePasse() const { return m_clMotDePasse; }
  bool bMotDePassePropre() const { return m_bMotDePassePropre; }

  // Directory ("" when none; kept with "/" separators) and physical name.
  const std::wstring& sGetRepertoire() const { return m_sRepertoire; }
  void SetRepertoire(const wchar_t* psz);
  const std::wstring& sGetNomPhysique() const { return m_sNomPhysique; }
  void SetNomPhysique(const wchar_t* psz) { m_sNomPhysique = psz != nullptr ? psz : L""; }

  // The connection (no reference for the caller), null when none; setting
  // one takes a reference and gives the old one back.
  CNAKQConnectionDescription* pGetConnectionDescription() const { return m_pclConnexion; }
  void vSetConnexion(CNAKQConnectionDescription* pclConnexion);

  uint32_t nGetControleStructure() const { return m_nControleStructure; }
  void SetControleStructure(uint32_t n) { m_nControleStructure = n; }
  int32_t nGetMode() const { return m_nMode; }
  const std::wstring& sGetValeurs() const { return m_sValeurs; }
  // The mode (1 to 3) and its list of values, one text per value joined
  // with tabs.
  void SetModeValeurs(int32_t nMode, std::wstring sValeurs);

 private:
  ~CParametresNom() override;

  std::wstring m_sNom;
  std::wstring m_sNomCourt;
  CMotDePasseMasque m_clMotDePasse;
  bool m_bMotDePassePropre = false;
  std::wstring m_sRepertoire;
  std::wstring m_sNomPhysique;
  CNAKQConnectionDescription* m_pclConnexion = nullptr;
  uint32_t m_nControleStructure = kControleStructureDefaut;
  int32_t m_nMode = 0;
  std::wstring m_sValeurs;
};
