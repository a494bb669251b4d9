// Display masks: the base class of every mask and the format provider a mask
// may be attached to.
//
// A mask is a reference-counted object used by one thread at a time (the
// control or cell that owns it); only its count changes atomically.
#pragma once

#include <cstdint>

class CTString;
class CMasqueNumerique;

// Reference-counted root whose count starts at 1: the creator holds the first
// reference.
class CAddRefRelease {
 public:
  CAddRefRelease() = default;
  CAddRefRelease(const CAddRefRelease&) = delete;
  CAddRefRelease& operator=(const CAddRefRelease&) = delete;
  virtual ~CAddRefRelease() = default;

  int32_t nAddRef() { return __atomic_add_fetch(&m_nRef, 1, __ATOMIC_ACQ_REL); }
  // Drops one reference and deletes the object with the last one; answers
  // the new count.
  int32_t nRelease();
  int32_t nGetRef() const { return __atomic_load_n(&m_nRef, __ATOMIC_ACQUIRE); }

 private:
  int32_t m_nRef = 1;
};

// Number conventions of a provider's context. Only the first character of a
// separator text is used.
struct stFORMATNOMBRE {
  int32_t nDecimales;
  const wchar_t* pszSeparateurDecimal;
  const wchar_t* pszSeparateurGroupe;
  int32_t nMotifNegatif;  // 0 to 4
};

struct stFORMATMONETAIRE {
  int32_t nDecimales;
  const wchar_t* pszSeparateurDecimal;
  const wchar_t* pszSeparateurGroupe;
  int32_t nMotifPositif;  // 0 to 3
  int32_t nMotifNegatif;  // 0 to 15
  const wchar_t* pszSymbole;
};

// What a mask asks of the context it is attached to (the language's input
// mask object supplies one). Reference counted through its first two
// operations.
class IFournisseurFormat {
 public:
  virtual void vAjouteReference() = 0;
  virtual void vLibere() = 0;
  virtual bool vbSeparateursInsecables() = 0;
  // Null when the context has none.
  virtual const stFORMATNOMBRE* vpstFormatNombre() = 0;
  virtual bool vbReglagesProcessusNombres() = 0;
  virtual bool vbReglagesProcessusMonnaie() = 0;
  virtual const stFORMATMONETAIRE* vpstFormatMonetaire() = 0;
  // The unit names of the "DiskSize" mask: whether the built-in ones are used,
  // else the provider's ";"-separated list.
  virtual bool vbUnitesParDefaut() = 0;
  virtual const wchar_t* vpszListeUnites() = 0;

 protected:
  ~IFournisseurFormat() = default;
};

inline constexpr int32_t kCodeTypeMasque = 5851;

class CMasque : public CAddRefRelease {
 public:
  CMasque() = default;
  ~CMasque() override;

  virtual bool vbEstVide() const = 0;
  // Display text of a value text.
  virtual void vConvertitTexte(const wchar_t* pszValeur, CTString& sSortie) const = 0;
  virtual void vSetBornes(const wchar_t* /*pszMin*/, const wchar_t* /*pszMax*/) {}
  virtual void vSetMasques(const wchar_t* /*pszSecond*/, const wchar_t* /*pszPrincipal*/) {}
  virtual bool vbValeurCompatible(const wchar_t* /*pszValeur*/) const { return true; }
  virtual bool vbReserve7() { return true; }
  // Edit text of a value text.
  virtual void vConvertitTexteSaisie(const wchar_t* pszValeur, CTString& sSortie) const = 0;
  virtual void vConvertitTexteInverse(const wchar_t* pszTexte, CTString& sSortie) const = 0;
  // A typed character (replaced in place when accepted in another form).
  virtual bool vbFiltreCaractere(wchar_t& c, int32_t nPosition, int32_t nFinSelection,
                                 const wchar_t* pszTexteCourant) const = 0;
  virtual int32_t vnReserve11() { return 0; }
  virtual bool vbReserve12() { return true; }
  virtual int32_t vnGetLimite() const { return m_nLimite; }
  virtual int32_t vnReserve14() { return 0; }
  // Appends the accepted characters of a pasted text to sSortie.
  virtual bool vbFiltreTexte(const wchar_t* pszTexte, int32_t nPosition, CTString& sSortie);
  virtual int32_t vnReserve16() { return 0; }
  virtual int32_t vnGetCodeType() const { return kCodeTypeMasque; }
  virtual int32_t vnReserve18() { return 0; }
  virtual int32_t vnReserve19() { return 0; }
  // Keeps a reference to the provider (null detaches) and the options.
  virtual void vAttache(IFournisseurFormat* pFournisseur, uint32_t dwOptions);
  virtual bool vbMasqueSigneOuPourcent() const { return false; }
  virtual void vAjouteTextesExemple(CTString& /*sSortie*/) const {}
  virtual const wchar_t* vpszGetMasque() const = 0;
  virtual CMasque* vpclGetMasqueDateHeure() { return nullptr; }
  virtual CMasqueNumerique* vpclGetMasqueNumerique() { return nullptr; }
  virtual int32_t vnReserve26() { return 0; }

  IFournisseurFormat* pGetFournisseur() const { return m_pFournisseur; }
  uint32_t dwGetOptions() const { return m_dwOptions; }

 protected:
  int32_t m_nLimite = 0x7FFFFFFF;
  int32_t m_bFiltre = 0;

 private:
  IFournisseurFormat* m_pFournisseur = nullptr;
  uint32_t m_dwOptions = 0;
};
