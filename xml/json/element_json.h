// The JSON element tree: reference-counted elements (scalar, object or
// array), objects of named members and arrays of items, reached from other
// libraries through the abstract interfaces below, whose slot order is a
// cross-library contract and must not change.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/mask/masque.h"
#include "base/string/nom_standard.h"
#include "base/value/any.h"

class IObjetJSON;
class ITableauJSON;
class IVisiteurJSON;
class CObjetJSON;
class CTableauJSON;
class CXError;

// Walk codes of every visitor step.
inline constexpr int32_t kParcoursEchec = 0;
inline constexpr int32_t kParcoursFait = 1;
inline constexpr int32_t kParcoursDescend = 2;
inline constexpr int32_t kParcoursArret = 3;

class IInterfaceObjetBase {
 public:
  virtual int32_t vnBase1() { return 0; }
  virtual int32_t vnBase2() { return 1; }
  virtual void vBase3() {}
  virtual void vBase4() {}

 protected:
  ~IInterfaceObjetBase() = default;
};

class IElementJSON : public IInterfaceObjetBase {
 public:
  virtual int32_t AddRef() = 0;
  virtual int32_t Release() = 0;
  virtual int32_t vnGetVersion() = 0;
  virtual int32_t vnGetType() = 0;
  virtual CAny* vpclGetValeur() = 0;
  virtual void vSetValeur(const CAny& clValeur) = 0;
  virtual IObjetJSON* vpiGetObjet() = 0;
  virtual IObjetJSON* vpiChangeEnObjet() = 0;
  virtual ITableauJSON* vpiGetTableau() = 0;
  virtual ITableauJSON* vpiChangeEnTableau() = 0;
  virtual int32_t vnParcours(IVisiteurJSON* piVisiteur) = 0;
  virtual bool vbGenereJSON(CXYString<char>& sSortie, CXError* pclErreur) = 0;
  virtual bool vbEstNull() = 0;
  virtual bool vbEstNonAffecte() = 0;
  virtual void* vpReserve() = 0;

 protected:
  ~IElementJSON() = default;
};

class IObjetJSON {
 public:
  virtual int32_t vnGetVersion() = 0;
  virtual int32_t AddRef() = 0;
  virtual int32_t Release() = 0;
  virtual int32_t vnGetNombre() = 0;
  virtual const wchar_t* vpszGetNom(int32_t nIndice) = 0;
  virtual IElementJSON* vpiGetMembre(int32_t nIndice) = 0;
  virtual IElementJSON* vpiChercheMembre(CNomStandard& clNom) = 0;
  virtual IElementJSON* vpiAjouteMembre(const wchar_t* pszNom) = 0;
  virtual int32_t vnParcours(IVisiteurJSON* piVisiteur) = 0;

 protected:
  ~IObjetJSON() = default;
};

class ITableauJSON {
 public:
  virtual int32_t vnGetVersion() = 0;
  virtual int32_t AddRef() = 0;
  virtual int32_t Release() = 0;
  virtual int32_t vnGetNombre() = 0;
  virtual IElementJSON* vpiGetElement(int32_t nIndice) = 0;
  virtual IElementJSON* vpiAjouteElement() = 0;
  virtual int32_t vnParcours(IVisiteurJSON* piVisiteur) = 0;

 protected:
  ~ITableauJSON() = default;
};

class IVisiteurJSON {
 public:
  virtual int32_t vnGetVersion() = 0;
  virtual int32_t vnVisiteValeur(const CAny& clValeur) = 0;
  virtual int32_t vnVisiteObjet(IObjetJSON* piObjet) = 0;
  virtual int32_t vnVisiteMembre(CNomStandard& clNom, IElementJSON* piValeur) = 0;
  virtual int32_t vnVisiteTableau(ITableauJSON* piTableau) = 0;
  virtual int32_t vnVisiteElement(IElementJSON* piElement) = 0;

 protected:
  ~IVisiteurJSON() = default;
};

using CNomMembreJSON = CTNomStandard<CXYString<wchar_t>, CXYString<wchar_t> >;

class CElementJSON : public CAddRefRelease, public IElementJSON {
 public:
  static constexpr int32_t kValeur = 0;
  static constexpr int32_t kObjet = 1;
  static constexpr int32_t kTableau = 2;

  CElementJSON() = default;
  ~CElementJSON() override;

  int32_t AddRef() override { return nAddRef(); }
  int32_t Release() override { return nRelease(); }
  int32_t vnGetVersion() override { return 1; }
  int32_t vnGetType() override { return m_nGenre; }
  CAny* vpclGetValeur() override { return m_nGenre == kValeur ? m_pclValeur.get() : nullptr; }
  void vSetValeur(const CAny& clValeur) override;
  IObjetJSON* vpiGetObjet() override;
  IObjetJSON* vpiChangeEnObjet() override;
  ITableauJSON* vpiGetTableau() override;
  ITableauJSON* vpiChangeEnTableau() override;
  int32_t vnParcours(IVisiteurJSON* piVisiteur) override;
  bool vbGenereJSON(CXYString<char>& sSortie, CXError* pclErreur) override;
  bool vbEstNull() override;
  bool vbEstNonAffecte() override;
  void* vpReserve() override { return nullptr; }

  // The component's own access, without references added.
  CObjetJSON* pclObjet() const { return m_nGenre == kObjet ? m_pclObjet : nullptr; }
  CTableauJSON* pclTableau() const { return m_nGenre == kTableau ? m_pclTableau : nullptr; }
  // Takes over a value built by the parser (no copy).
  void AdopteValeur(std::unique_ptr<CAny> pclValeur);
  // Takes over one reference on a container.
  void AdopteObjet(CObjetJSON* pclObjet);
  void AdopteTableau(CTableauJSON* pclTableau);

 private:
  void Vide();

  int32_t m_nGenre = kValeur;
  std::unique_ptr<CAny> m_pclValeur;
  CObjetJSON* m_pclObjet = nullptr;
  CTableauJSON* m_pclTableau = nullptr;
};

class CMembreJSON : public CAddRefRelease {
 public:
  explicit CMembreJSON(const wchar_t* pszNom);
  // Takes over one reference on the value.
  CMembreJSON(const wchar_t* pszNom, CElementJSON* pclValeur) : m_clNom(pszNom), m_pclValeur(pclValeur) {}
  ~CMembreJSON() override;

  CNomMembreJSON& Nom() { return m_clNom; }
  CElementJSON* pclValeur() const { return m_pclValeur; }
  // The standard form, computed on the first lookup and kept.
  const wchar_t* pszNomStandard();

 private:
  CNomMembreJSON m_clNom;
  CElementJSON* m_pclValeur;
};

class CObjetJSON : public CAddRefRelease, public IObjetJSON {
 public:
  ~CObjetJSON() override;

  int32_t vnGetVersion() override { return 1; }
  int32_t AddRef() override { return nAddRef(); }
  int32_t Release() override { return nRelease(); }
  int32_t vnGetNombre() override { return static_cast<int32_t>(m_apMembres.size()); }
  // Out of range: an empty name, or null for the value.
  const wchar_t* vpszGetNom(int32_t nIndice) override;
  IElementJSON* vpiGetMembre(int32_t nIndice) override;
  IElementJSON* vpiChercheMembre(CNomStandard& clNom) override;
  IElementJSON* vpiAjouteMembre(const wchar_t* pszNom) override;
  int32_t vnParcours(IVisiteurJSON* piVisiteur) override;

  const std::vector<CMembreJSON*>& Membres() const { return m_apMembres; }
  // Takes over one reference on the member.
  void AjouteMembre(CMembreJSON* pclMembre) { m_apMembres.push_back(pclMembre); }

 private:
  std::vector<CMembreJSON*> m_apMembres;
};

class CTableauJSON : public CAddRefRelease, public ITableauJSON {
 public:
  ~CTableauJSON() override;

  int32_t vnGetVersion() override { return 1; }
  int32_t AddRef() override { return nAddRef(); }
  int32_t Release() override { return nRelease(); }
  int32_t vnGetNombre() override { return static_cast<int32_t>(m_apElements.size()); }
  // Out of range: null.
  IElementJSON* vpiGetElement(int32_t nIndice) override;
  IElementJSON* vpiAjouteElement() override;
  int32_t vnParcours(IVisiteurJSON* piVisiteur) override;

  const std::vector<CElementJSON*>& Elements() const { return m_apElements; }
  // Takes over one reference on the item.
  void AjouteElement(CElementJSON* pclElement) { m_apElements.push_back(pclElement); }

 private:
  std::vector<CElementJSON*> m_apElements;
};

// The component's visitor, on its own classes; the walk of the model.
class CVisiteurJSON {
 public:
  virtual ~CVisiteurJSON() = default;
  virtual int32_t vnVisiteValeur(const CAny& clValeur) = 0;
  virtual int32_t vnVisiteObjet(CObjetJSON& clObjet) = 0;
  virtual int32_t vnVisiteMembre(CMembreJSON& clMembre) = 0;
  virtual int32_t vnVisiteTableau(CTableauJSON& clTableau) = 0;
  virtual int32_t vnVisiteElement(CElementJSON& clElement) = 0;
};

int32_t nParcoursElement(CElementJSON& clElement, CVisiteurJSON& clVisiteur);
int32_t nParcoursMembres(CObjetJSON& clObjet, CVisiteurJSON& clVisiteur);
int32_t nParcoursElements(CTableauJSON& clTableau, CVisiteurJSON& clVisiteur);
