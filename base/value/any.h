// CAny: one value of the language (an argument, a result, a field value),
// carrying its own type. Everything that depends on the type lives in the
// kernel held inline in the value: a pointer to the table of operations of
// its kernel class, the type word and a 40-byte value area.
//
// The layout, the type codes, the flag bits and the order of the kernel's
// operations are shared with the virtual machine, which creates, reads,
// copies and destroys values of every module through the kernel's table:
//   offset 0   reserved 32-bit word (0 from every constructor)
//   offset 4   address of the kernel class's table of operations
//   offset 12  type word: code in the low byte, 0x100 null, 0x400 null read
//              as its type's default
//   offset 16  value area (40 bytes)
// The table address lies at a 4-aligned offset, so the kernel is not a C++
// polymorphic object: the table is an explicit structure of functions whose
// first argument is the kernel (the same calling form as a virtual call),
// and every access to the table address and to the payload copies bytes.
//
// A value is used by one thread at a time; payloads that can be shared
// (counted strings, reference-counted objects) count atomically.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "base/error/result_codes.h"

class CAny;
class CAny_Intern;
class CZVBuffer;
class IZVInterface;
struct stCONVERSION;
template <class T>
class CXYString;

inline constexpr uint16_t kMasqueCodeType = 0x00FF;
inline constexpr uint16_t kTypeNull = 0x0100;
inline constexpr uint16_t kTypeNullParDefaut = 0x0400;
inline constexpr uint16_t kDrapeauxNull = kTypeNull | kTypeNullParDefaut;
inline constexpr size_t kTailleZoneValeur = 40;

// The kernel's operations, in the order of their slots. The pointer-text
// kernels alone answer the three last ones; the virtual machine calls no
// other kernel's.
struct stTABLEINTERN {
  void (*Destructeur)(CAny_Intern&);
  void (*DestructeurSecond)(CAny_Intern&);
  int32_t (*vnCopieVers)(CAny_Intern&, CAny& clCible);
  int32_t (*vnGetTailleValeur)(CAny_Intern&, size_t& nTaille);
  int32_t (*vnGetAdresseValeur)(CAny_Intern&, void*& pAdresse);
  int32_t (*vnGetValeur)(CAny_Intern&, void* pValeur);
  int32_t (*vnGetTailleDonnee)(CAny_Intern&, size_t& nTaille);
  int32_t (*vnGetAdresseDonnee)(CAny_Intern&, const void*& pAdresse);
  int32_t (*vnCopieDonnee)(CAny_Intern&, void* pDestination);
  void (*vSetDonnee)(CAny_Intern&, const void* pSource);
  void (*vSetDonneeTaille)(CAny_Intern&, const void* pSource, size_t nTaille);
  int32_t (*vnGetChaineA)(CAny_Intern&, const char*& psz);
  int32_t (*vnGetChaineW)(CAny_Intern&, const wchar_t*& psz);
  int32_t (*vnGetLongueur)(CAny_Intern&, int32_t& nLongueur);
  bool (*vbPositif)(CAny_Intern&);
  int32_t (*vnGetTailleDonneeSansZero)(CAny_Intern&, size_t& nTaille);
  int32_t (*vnCopieDonneeSansZero)(CAny_Intern&, void* pDestination);
  int32_t (*vnIncremente)(CAny_Intern&);
  int32_t (*vnDecremente)(CAny_Intern&);
  void (*vSetChaineA)(CAny_Intern&, const char* psz);
  void (*vSetChaineATaille)(CAny_Intern&, const char* psz, int32_t n);
  void (*vSetChaineW)(CAny_Intern&, const wchar_t* psz);
  void (*vSetChaineWTaille)(CAny_Intern&, const wchar_t* psz, int32_t n);
  void (*vSetChaineACodePage)(CAny_Intern&, int32_t nPageCode, const char* psz);
  void (*vSetChaineACodePageTaille)(CAny_Intern&, int32_t nPageCode, const char* psz, int32_t n);
  void (*vSetChaineWCodePage)(CAny_Intern&, int32_t nPageCode, const wchar_t* psz);
  void (*vSetChaineWCodePageTaille)(CAny_Intern&, int32_t nPageCode, const wchar_t* psz, int32_t n);
  void (*vSetDonneeTailleOption)(CAny_Intern&, const void* pSource, size_t nTaille, uint32_t dwOptions);
  void (*vSetChaineNative)(CAny_Intern&, const void* psz);
  void (*vSetChaineNativeTaille)(CAny_Intern&, const void* psz, int32_t n);
  void (*vLibereChaine)(CAny_Intern&);
};

// The kernel: from offset 4 of the value to its end. Its operations go
// through the table it designates, which may be another module's.
class CAny_Intern {
 public:
  const stTABLEINTERN* pstGetTable() const {
    const stTABLEINTERN* p;
    std::memcpy(&p, m_abTable, sizeof p);
    return p;
  }
  void SetTable(const stTABLEINTERN* p) { std::memcpy(m_abTable, &p, sizeof p); }
  uint16_t nGetType() const { return m_nType; }
  void SetType(uint16_t nType) { m_nType = nType; }
  uint8_t nGetCode() const { return static_cast<uint8_t>(m_nType & kMasqueCodeType); }
  bool bNull() const { return (m_nType & kTypeNull) != 0; }
  unsigned char* pGetZone() { return m_abValeur; }
  const unsigned char* pGetZone() const { return m_abValeur; }
  template <class T>
  T tLit() const {
    static_assert(sizeof(T) <= kTailleZoneValeur);
    T t;
    std::memcpy(&t, m_abValeur, sizeof t);
    return t;
  }
  template <class T>
  void Ecrit(const T& t) {
    static_assert(sizeof(T) <= kTailleZoneValeur);
    std::memcpy(m_abValeur, &t, sizeof t);
  }

  // The second destructor form: releases the payload and leaves the base
  // kernel's table.
  void Detruit() { pstGetTable()->DestructeurSecond(*this); }
  int32_t vnCopieVers(CAny& clCible) { return pstGetTable()->vnCopieVers(*this, clCible); }
  int32_t vnGetTailleValeur(size_t& n) { return pstGetTable()->vnGetTailleValeur(*this, n); }
  int32_t vnGetAdresseValeur(void*& p) { return pstGetTable()->vnGetAdresseValeur(*this, p); }
  int32_t vnGetValeur(void* p) { return pstGetTable()->vnGetValeur(*this, p); }
  int32_t vnGetTailleDonnee(size_t& n) { return pstGetTable()->vnGetTailleDonnee(*this, n); }
  int32_t vnGetAdresseDonnee(const void*& p) { return pstGetTable()->vnGetAdresseDonnee(*this, p); }
  int32_t vnCopieDonnee(void* p) { return pstGetTable()->vnCopieDonnee(*this, p); }
  void vSetDonnee(const void* p) { pstGetTable()->vSetDonnee(*this, p); }
  void vSetDonneeTaille(const void* p, size_t n) { pstGetTable()->vSetDonneeTaille(*this, p, n); }
  int32_t vnGetChaineA(const char*& psz) { return pstGetTable()->vnGetChaineA(*this, psz); }
  int32_t vnGetChaineW(const wchar_t*& psz) { return pstGetTable()->vnGetChaineW(*this, psz); }
  int32_t vnGetLongueur(int32_t& n) { return pstGetTable()->vnGetLongueur(*this, n); }
  bool vbPositif() { return pstGetTable()->vbPositif(*this); }
  int32_t vnGetTailleDonneeSansZero(size_t& n) { return pstGetTable()->vnGetTailleDonneeSansZero(*this, n); }
  int32_t vnCopieDonneeSansZero(void* p) { return pstGetTable()->vnCopieDonneeSansZero(*this, p); }
  int32_t vnIncremente() { return pstGetTable()->vnIncremente(*this); }
  int32_t vnDecremente() { return pstGetTable()->vnDecremente(*this); }
  void vSetChaineA(const char* psz) { pstGetTable()->vSetChaineA(*this, psz); }
  void vSetChaineATaille(const char* psz, int32_t n) { pstGetTable()->vSetChaineATaille(*this, psz, n); }
  void vSetChaineW(const wchar_t* psz) { pstGetTable()->vSetChaineW(*this, psz); }
  void vSetChaineWTaille(const wchar_t* psz, int32_t n) { pstGetTable()->vSetChaineWTaille(*this, psz, n); }
  void vSetChaineACodePage(int32_t nPageCode, const char* psz) {
    pstGetTable()->vSetChaineACodePage(*this, nPageCode, psz);
  }
  void vSetChaineACodePageTaille(int32_t nPageCode, const char* psz, int32_t n) {
    pstGetTable()->vSetChaineACodePageTaille(*this, nPageCode, psz, n);
  }
  void vSetChaineWCodePage(int32_t nPageCode, const wchar_t* psz) {
    pstGetTable()->vSetChaineWCodePage(*this, nPageCode, psz);
  }
  void vSetChaineWCodePageTaille(int32_t nPageCode, const wchar_t* psz, int32_t n) {
    pstGetTable()->vSetChaineWCodePageTaille(*this, nPageCode, psz, n);
  }
  void vSetDonneeTailleOption(const void* p, size_t n, uint32_t dwOptions) {
    pstGetTable()->vSetDonneeTailleOption(*this, p, n, dwOptions);
  }
  // Pointer-text kernels (type codes 18 and 110) only.
  void vSetChaineNative(const void* psz) { pstGetTable()->vSetChaineNative(*this, psz); }
  void vSetChaineNativeTaille(const void* psz, int32_t n) { pstGetTable()->vSetChaineNativeTaille(*this, psz, n); }
  void vLibereChaine() { pstGetTable()->vLibereChaine(*this); }

 private:
  unsigned char m_abTable[8] = {};
  uint16_t m_nType = 0;
  uint16_t m_nReserve = 0;
  unsigned char m_abValeur[kTailleZoneValeur] = {};
};

class CAny {
 public:
  CAny();
  CAny(const CAny& clSource);
  CAny& operator=(const CAny& clSource);
  ~CAny() { m_clNoyau.Detruit(); }

  CAny_Intern& Noyau() { return m_clNoyau; }
  const CAny_Intern& Noyau() const { return m_clNoyau; }
  uint16_t nGetType() const { return m_clNoyau.nGetType(); }
  uint8_t nGetCode() const { return m_clNoyau.nGetCode(); }
  bool bNull() const { return m_clNoyau.bNull(); }
  void SetNull(bool bNull) {
    m_clNoyau.SetType(static_cast<uint16_t>(bNull ? (nGetType() | kTypeNull) : (nGetType() & ~kTypeNull)));
  }

  // Gives the value the kernel class of the type word's low byte, unless the
  // whole type word is that already. bSansInitialisation leaves the value
  // area as it is, for a caller that fills it.
  void ChangeType(uint16_t nType, bool bSansInitialisation = false);

  // Reads without conversion; 105 (and 0 stored) for any other type word.
  int32_t nGetEntierDirect(int32_t& n) const;
  int32_t nGetReelDirect(double& r) const;
  uint32_t nCalculeHachage();

  // Conversions, arithmetic and comparisons by the virtual machine's rules.
  int32_t nConvertit(uint16_t nType, const stCONVERSION* pstConversion, int32_t nOption);
  int32_t nGetChaineWConvertie(const wchar_t** ppsz, const stCONVERSION* pstConversion);
  int32_t nGetChaine(CXYString<wchar_t>& s, const stCONVERSION* pstConversion);
  int32_t nGetChaineA(CXYString<char>& s, const stCONVERSION* pstConversion);
  // Takes a raw value made by a helper: the value owns what it owned.
  void AdopteValeurBrute(uint16_t nType, const void* pBrute);
  int32_t nAdditionne(CAny& clSecond, CAny& clResultat, int32_t nOption);
  int32_t nSoustrait(CAny& clSecond, CAny& clResultat, int32_t nOption);
  int32_t nDivise(CAny& clSecond, CAny& clResultat, int32_t nOption);
  int32_t nAjouteValeur(CAny& clSecond);
  int32_t nCompare(CAny& clSecond, int32_t& nResultat, int32_t nOption);
  int32_t nSoupleEgal(CAny& clSecond, int32_t& nResultat, int32_t nOption);
  int32_t nEgalite(CAny& clSecond, int32_t& nResultat, int32_t nOption);
  int32_t nSuperieur(CAny& clSecond, int32_t& nResultat, int32_t nOption);

  // Operations of the database engine's build (defined in the engine).
  int32_t nBinaireVersDateHeure();
  int32_t nBinaireVersDuree();
  int32_t nRendChaineUnique();
  int32_t nGetChaineAConvertie(const char** ppsz, const stCONVERSION* pstConversion);
  int32_t nGetI4OuDefaut(int32_t nDefaut) const;
  uint32_t nGetUI4OuDefaut(uint32_t nDefaut) const;
  int64_t nGetI8OuDefaut(int64_t nDefaut) const;
  uint64_t nGetUI8OuDefaut(uint64_t nDefaut) const;
  float rGetR4OuDefaut(float rDefaut) const;
  double rGetR8OuDefaut(double rDefaut) const;
  double rGetReel(double rDefaut) const;
  int32_t nDifference(CAny& clSecond, int32_t& nResultat, int32_t nOption);
  int32_t nEgaliteAvecNull(CAny& clSecond, bool& bResultat, int32_t nOption);
  int32_t nMultiplie(CAny& clSecond, CAny& clResultat, int32_t nOption);
  int32_t nInferieur(CAny& clSecond, int32_t& nResultat, int32_t nOption);
  // A non-null 32-bit integer value (type 8).
  void SetI4(int32_t nValeur);
  // A non-null binary value (type 28) sharing the bytes' counted buffer.
  void SetBIN(const CXYString<char>& sOctets);
  // A non-null language object (type 111) holding one reference to the
  // interface of the caller's object.
  void SetRIDO(IZVInterface* pclObjet);

  // The value's typed record (docs/value_record.md), at the buffer's
  // position, which ends after it. The readers take either record form and
  // answer false for a record that the bytes present cannot hold or that is
  // shorter than its type needs: the value and the position are then left
  // as they were.
  void EcritDansBuffer(CZVBuffer& clBuffer);
  bool LitDepuisBuffer(CZVBuffer& clBuffer);
  bool LitAncienFormat(CZVBuffer& clBuffer);

 private:
  // Destroys the payload and gives the value the type's fresh one.
  void RemetAZero(uint16_t nType);
  void Copie(const CAny& clSource);
  // Takes the kernel of a value built by this module, leaving it empty.
  void PrendNoyau(CAny& clSource);

  uint32_t m_nReserve;
  CAny_Intern m_clNoyau;
};

static_assert(sizeof(CAny_Intern) == 52);
static_assert(sizeof(CAny) == 56);

// Called when a wide text (type 16) read from a value record cannot be
// allocated: the value then keeps its type with an empty text. Other
// components leave it at that; the engine defines its own, which raises
// std::bad_alloc (its entry points report it as running out of memory).
void SurManqueMemoireTexteEnregistrement();
