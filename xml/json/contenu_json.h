// The entry objects that other libraries reach through pQueryProxy: the JSON
// factory (563) and the direct writer (564). Slot orders are a
// cross-library contract.
#pragma once

#include <cstdint>

#include "base/mask/masque.h"
#include "xml/json/ecrit_json.h"
#include "xml/json/element_json.h"

class CXError;

inline constexpr int32_t kProxyContenuJSON = 563;
inline constexpr int32_t kProxyGenerateurJSON = 564;
inline constexpr uint32_t kErreurAnalyseJSON = 40129;

class IGenerateurJSON {
 public:
  virtual int32_t vnGetVersion() = 0;
  virtual int32_t AddRef() = 0;
  virtual int32_t Release() = 0;
  virtual int32_t vbEcritValeur(const CAny& clValeur) = 0;
  virtual int32_t vnDebutObjet() = 0;
  virtual void vEcritNomA(const char* psz) = 0;
  virtual void vEcritNomW(const wchar_t* psz) = 0;
  virtual void vEcritNomXYA(const CXYString<char>& s) = 0;
  virtual void vEcritNomXYW(const CXYString<wchar_t>& s) = 0;
  virtual void vFinObjet(int32_t nPremier) = 0;
  virtual int32_t vnDebutTableau() = 0;
  virtual void vSeparateur() = 0;
  virtual void vFinTableau(int32_t nPremier) = 0;
  virtual CXYString<char> vGetResultat() = 0;
  virtual CXError* vpclGetErreur() = 0;
  virtual void vEcritChaineA(const char* psz) = 0;
  virtual void vEcritChaineW(const wchar_t* psz) = 0;
  virtual void vEcritChaineXYA(const CXYString<char>& s) = 0;
  virtual void vEcritChaineXYW(const CXYString<wchar_t>& s) = 0;
  virtual void vEcritEntier(int32_t n) = 0;
  virtual void vEcritEntierNonSigne(uint32_t n) = 0;
  virtual void vEcritEntier64(int64_t n) = 0;
  virtual void vEcritEntierNonSigne64(uint64_t n) = 0;
  virtual void vSetIndentation() = 0;
  virtual void vSetCompact() = 0;
  virtual void vEcritNull() = 0;
  virtual void vEcritBooleen(bool b) = 0;
  virtual void vSetModeCaractere(int32_t nMode) = 0;

 protected:
  ~IGenerateurJSON() = default;
};

class CGenerateurDirectJSON final : public CAddRefRelease, private CGenerateurBaseJSON, public IGenerateurJSON {
 public:
  explicit CGenerateurDirectJSON(CXError* pclErreur) : m_pclErreur(pclErreur) {}

  int32_t vnGetVersion() override { return 4; }
  int32_t AddRef() override { return nAddRef(); }
  int32_t Release() override { return nRelease(); }
  int32_t vbEcritValeur(const CAny& clValeur) override;
  int32_t vnDebutObjet() override { return bDebutObjet() ? 1 : 0; }
  void vEcritNomA(const char* psz) override;
  void vEcritNomW(const wchar_t* psz) override;
  void vEcritNomXYA(const CXYString<char>& s) override;
  void vEcritNomXYW(const CXYString<wchar_t>& s) override { EcritNom(s.pszGet(), s.nLongueur()); }
  void vFinObjet(int32_t nPremier) override { FinObjet(nPremier != 0); }
  int32_t vnDebutTableau() override { return bDebutTableau() ? 1 : 0; }
  void vSeparateur() override { Separateur(); }
  void vFinTableau(int32_t nPremier) override { FinTableau(nPremier != 0); }
  CXYString<char> vGetResultat() override { return Sortie(); }
  CXError* vpclGetErreur() override { return m_pclErreur; }
  void vEcritChaineA(const char* psz) override;
  void vEcritChaineW(const wchar_t* psz) override;
  void vEcritChaineXYA(const CXYString<char>& s) override { EcritChaineUTF8(s.pszGet(), s.nLongueur()); }
  void vEcritChaineXYW(const CXYString<wchar_t>& s) override { EcritChaineW(s.pszGet(), s.nLongueur()); }
  void vEcritEntier(int32_t n) override { EcritEntier64(n); }
  void vEcritEntierNonSigne(uint32_t n) override { EcritEntierNonSigne64(n); }
  void vEcritEntier64(int64_t n) override { EcritEntier64(n); }
  void vEcritEntierNonSigne64(uint64_t n) override { EcritEntierNonSigne64(n); }
  void vSetIndentation() override { Options().bIndente = true; }
  void vSetCompact() override { Options().bCompact = true; }
  void vEcritNull() override { EcritNull(); }
  void vEcritBooleen(bool b) override { EcritBooleen(b); }
  void vSetModeCaractere(int32_t nMode) override { Options().nModeCaractere = nMode; }

 private:
  CXError* m_pclErreur;
};

class IContenuJSON {
 public:
  virtual int32_t vnGetVersion() = 0;
  virtual void vLibere() = 0;
  virtual IElementJSON* vpiAnalyse(const char* pszTexte, CXError* pclErreur) = 0;
  virtual IElementJSON* vpiCreeElement() = 0;
  virtual IGenerateurJSON* vpiCreeGenerateur(CXError* pclErreur) = 0;
  virtual bool vbReformate(const char* pszTexte, CXYString<char>& sSortie) = 0;

 protected:
  ~IContenuJSON() = default;
};

class CContenuJSON final : public IContenuJSON {
 public:
  int32_t vnGetVersion() override { return 1; }
  void vLibere() override { delete this; }
  IElementJSON* vpiAnalyse(const char* pszTexte, CXError* pclErreur) override;
  IElementJSON* vpiCreeElement() override { return new CElementJSON; }
  IGenerateurJSON* vpiCreeGenerateur(CXError* pclErreur) override { return new CGenerateurDirectJSON(pclErreur); }
  bool vbReformate(const char* pszTexte, CXYString<char>& sSortie) override;
};
