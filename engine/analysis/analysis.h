// An analysis (the schema of a project) as the table manager uses it: the
// files it describes, its views, groups, declared connections, links and
// enumerations, and the location map of its files.
//
// Analysis files are read by their own reader (a loader installed with
// SetChargeurAnalyse); until one is installed, analyses are built in memory
// by whoever declares their content, and the manager works the same on
// both. Reference counted; filled by one thread, then only read.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/object/zv_unknown.h"
#include "engine/tables/link.h"

class CNAKQConnectionDescription;
class CTableDesc;

// A view of an analysis: its flag (set: a view that stands for a file), the
// connection it names (empty: none) and its second text.
struct stVUEANALYSE {
  std::wstring sNom;
  bool bMarquee = false;
  std::wstring sConnexion;
  std::wstring sTexte2;
};

// The location map of an analysis: the physical paths where the logical
// files were opened.
class CREP {
 public:
  struct stENTREE {
    std::wstring sNom;
    std::wstring sNomPhysique;
    std::wstring sChemin;
  };
  void Note(const wchar_t* pszNom, const wchar_t* pszNomPhysique, const wchar_t* pszChemin);
  void Vide() { m_entrees.clear(); }
  size_t nGetNbEntrees() const { return m_entrees.size(); }
  const std::vector<stENTREE>& entrees() const { return m_entrees; }

 private:
  std::vector<stENTREE> m_entrees;
};

class CAnalysis : public CZVUnknown {
 public:
  explicit CAnalysis(const wchar_t* pszNom);
  CAnalysis(const CAnalysis&) = delete;
  CAnalysis& operator=(const CAnalysis&) = delete;

  // Counted by its base; the creator holds the first reference.
  int32_t nRelease() { return vnRelease(); }

  const wchar_t* pszGetNom() const { return m_sNom.c_str(); }

  // --- Content (the analysis takes a reference on what it is given).
  void AjouteFichier(CTableDesc* pclDescription);
  void AjouteVue(const stVUEANALYSE& stVue);
  void AjouteGroupe(const wchar_t* pszNom, std::vector<std::wstring> membres);
  // A connection declared under its name (the description's own name).
  void AjouteConnexion(const wchar_t* pszNom, CNAKQConnectionDescription* pclDescription);
  void AjouteLien(const stLIENANALYSE& stLien);
  void AjouteEnumeration(const wchar_t* pszNom, const wchar_t* pszDefinition);
  // The location map the analysis brings (copied into the context's).
  CREP& GetREP() { return m_clREP; }

  // --- Questions (names compared without case and accents).
  // True for a file of that name; with bVueMarquee also for a view whose
  // flag is set, with bVueNonMarquee for one whose flag is clear.
  bool bConnaitNom(const wchar_t* pszNom, bool bVueMarquee, bool bVueNonMarquee) const;
  // The description of a file with one reference, or null.
  CTableDesc* pGetDescription(const wchar_t* pszNom) const;
  // 70117: the file is not described in this analysis.
  [[noreturn]] void vLeveFichierInconnu(const wchar_t* pszNom) const;
  const stVUEANALYSE* pChercheVue(const wchar_t* pszNom) const;
  const std::vector<std::wstring>* pChercheGroupe(const wchar_t* pszNom) const;
  // The connection declared under a name (no reference added), or null.
  CNAKQConnectionDescription* pGetConnexion(const wchar_t* pszNom) const;
  // The names of its files, in declaration order.
  std::vector<std::wstring> NomsFichiers() const;

  // --- Comparison with an earlier analysis (names compared exactly): the
  // first file, link or enumeration both have and describe differently, or
  // an empty text.
  std::wstring sFichierDifferent(const CAnalysis& clAutre) const;
  std::wstring sLienDifferent(const CAnalysis& clAutre) const;
  std::wstring sEnumerationDifferente(const CAnalysis& clAutre) const;

 private:
  ~CAnalysis() override;

  struct stLIEN {
    std::wstring sFichierSource, sFichierLie, sRubriqueSource, sRubriqueLiee;
    uint32_t dwOptions;
    int16_t nCards[4];
    bool operator==(const stLIEN&) const = default;
  };

  std::wstring m_sNom;
  std::vector<CTableDesc*> m_fichiers;
  std::map<std::wstring, CTableDesc*> m_fichiersParNom;  // logical name
  std::map<std::wstring, stVUEANALYSE> m_vues;           // logical name
  std::map<std::wstring, std::vector<std::wstring>> m_groupes;
  std::map<std::wstring, CNAKQConnectionDescription*> m_connexions;
  std::map<std::wstring, stLIEN> m_liens;  // exact name
  std::map<std::wstring, std::wstring> m_enumerations;
  CREP m_clREP;
};

// Two descriptions of the same file agree: same kind and the same items
// (names and types) in the same order.
bool bDescriptionsEgales(const CTableDesc& clA, const CTableDesc& clB);

// Reading analysis files. The loader answers the analysis of a path with
// one reference (it raises its own errors); the version reader answers
// false when the file cannot be read as an analysis, else its 16-bit
// version word. Without a loader no analysis file can be read: 70119.
struct stCHARGEURANALYSE {
  std::function<CAnalysis*(const wchar_t* pszChemin, const wchar_t* pszMotDePasse)> fCharge;
  std::function<bool(const wchar_t* pszChemin, uint16_t& nVersion)> fVersion;
};
void SetChargeurAnalyse(stCHARGEURANALYSE st);
bool nVersionFichierAnalyse(const wchar_t* pszChemin, uint16_t& nVersion);
CAnalysis* pChargeAnalyse(const wchar_t* pszChemin, const wchar_t* pszMotDePasse);
