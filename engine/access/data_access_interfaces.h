// The two faces a data access shows besides its own: IDataAccessForTable,
// what a table object and the record and memo code call back on the access
// that drives them, and IDataAccessForLink, what the link and integrity
// code calls. Declared in the order of their operations; CDataAccess
// implements both, and a release through either view is the release of the
// access.
#pragma once

#include <cstdint>

class CItem;
class CRecord;
class CTableDesc;

class IDataAccessForTable {
 public:
  virtual int32_t nAddRef() = 0;
  virtual int32_t nRelease() = 0;
  virtual int32_t vnGetGenre() const = 0;
  virtual const wchar_t* pszGetNom() const = 0;
  virtual const wchar_t* pszGetNomNormalise() const = 0;
  // The character-set code of the keys of 8-bit texts; 0 in the base.
  virtual int32_t nJeuCaracteresCle() const { return 0; }
  // The open mode of the table; 2 for an access without one.
  virtual int32_t nModeOuvertureTable() const { return 2; }
  virtual CRecord* vpGetEnregistrement() = 0;
  virtual CTableDesc* pGetTableDesc() const = 0;
  virtual CItem* pGetItemParNom(const wchar_t* pszNom) = 0;
  virtual uint32_t nGetNbItems() const = 0;
  virtual CItem* pGetItemParIndice(uint32_t n) const = 0;

 protected:
  ~IDataAccessForTable() = default;
};

class IDataAccessForLink {
 public:
  virtual int32_t vnGetGenre() const = 0;
  virtual const wchar_t* pszGetNom() const = 0;
  virtual uint32_t nGetNbItemsCle2() const = 0;
  virtual CItem* pGetItemCle2(uint32_t n) const = 0;
  virtual CItem* pGetItemSpatial(uint32_t n) const = 0;
  virtual CRecord* vpGetEnregistrement() = 0;
  virtual bool bLiensInactifs() const = 0;

 protected:
  ~IDataAccessForLink() = default;
};
