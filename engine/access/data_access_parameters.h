// CDataAccessParameters: the settings of one file (or alias) name of a
// context that outlive the data accesses opened on it: the names, the
// password (kept masked in memory), the directory and physical name, the
// management settings of the file and of its items, and a few option words.
// The table manager owns one "*" object, whose settings every new name
// starts from, and one object per name; every access holds a reference to
// the object of its name.
//
// Contract: counted (atomic, through CZVUnknown); no lock of its own, the
// table manager creates and looks up the objects under its lock and the
// setters run under the caller's locks. Changes are marked as not yet sent
// to a server; with no server connection nothing is sent.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "base/object/zv_unknown.h"
#include "base/string/xystring.h"

class CContext;
class CStatusItem;

class CDataAccessParameters : public CZVUnknown {
 public:
  // Number of management types (0 to 21, type 4 has no storage).
  static constexpr int32_t kNbTypesGestion = 22;

  // Defaults, then a copy of the model's settings (names excepted) when one
  // is given. A short name keeps its first two characters.
  CDataAccessParameters(CContext* pclContexte, const wchar_t* pszNom, const wchar_t* pszNomCourt,
                        const CDataAccessParameters* pclModele);
  ~CDataAccessParameters() override;

  const std::wstring& sGetNom() const { return m_sNom; }
  const wchar_t* pszGetNomCourt() const { return m_szNomCourt; }
  void vSetNom(const wchar_t* pszNom) { m_sNom = pszNom != nullptr ? pszNom : L""; }
  void vCopieParametres(const CDataAccessParameters& clModele, bool bAvecNoms);

  // Management settings: "*" is the file level (and sets every status item
  // of the types that have a per-item value); an item name sets its status
  // item, made from the file-level values when missing. Answer the old
  // value; type 4 sets types 1, 2 and 3 together.
  uint32_t nSetGestion(const wchar_t* pszRubrique, int32_t nType, uint32_t nValeur, bool bTransmet);
  uint32_t nGetGestion(const wchar_t* pszRubrique, int32_t nType) const;
  // The status item of a name: registered and answered as it is with
  // bEnregistre, else an unregistered copy (bCree says the caller owns it,
  // with one reference).
  CStatusItem* pGetStatutItem(const wchar_t* pszRubrique, bool bEnregistre, bool& bCree);
  // The registered status item of a name, or null.
  CStatusItem* pGetGestionItem(const wchar_t* pszRubrique) const;
  size_t nGetNbStatuts() const { return m_mapStatuts.size(); }

  // Password: an absent or empty password clears a set one; the same text
  // twice changes nothing.
  void vSetMotDePasse(const wchar_t* pszMotDePasse, bool bDonne, uint32_t nOption, bool bTransmet);
  // The clear text (in a buffer marked sensitive) and whether one was given.
  bool bGetMotDePasse(CXYString<wchar_t>& sClair) const;
  bool bMotDePasseDonne() const { return m_bMotDePasseDonne; }
  // The directory, stored without trailing blanks or last separator and
  // with "/" turned into "\".
  void vSetRepertoire(const wchar_t* pszRepertoire, bool bTransmet);
  const std::wstring& sGetRepertoire() const { return m_sRepertoire; }
  void vSetNomPhysique(const wchar_t* pszNom, bool bTransmet);
  const std::wstring& sGetNomPhysique() const { return m_sNomPhysique; }
  uint32_t nGetOptionOuverture() const { return m_nOptionC; }
  bool bEnvoye() const { return m_bEnvoye; }
  uint32_t nGetNbModifications() const { return m_nNbModifications; }

  // A change of one of the fourteen kinds, mirrored to the server of the
  // name when one is connected.
  void vPropageModification(int32_t nGenre);

 private:
  // Position of a type in the management block, -1 for none.
  static int32_t nPositionGestion(int32_t nType);

  CContext* m_pclContexte;
  std::wstring m_sNom;
  wchar_t m_szNomCourt[3] = {};
  CXYString<wchar_t> m_sMotDePasse;  // masked
  bool m_bMotDePasseDonne = false;
  uint32_t m_nOptionMotDePasse = 0;
  uint32_t m_anGestion[21];
  uint32_t m_nModeA;
  uint32_t m_nModeB = 1020;
  std::map<std::wstring, CStatusItem*> m_mapStatuts;
  std::wstring m_sRepertoire;
  std::wstring m_sNomPhysique;
  uint32_t m_nOptionC = 1;
  uint32_t m_nOptionD = 5001;
  uint32_t m_nOptionE = 0;
  bool m_bEnvoye = true;
  bool m_bRepertoireProgramme = false;
  uint32_t m_nNbModifications = 0;
};
