// The layer between CDataAccess and the accesses that read one table: the
// routing of this table's record number into the rows of a query result,
// and the save and restore of the current routing with the "out" and
// "found" states.
//
// A record routing tells a query where, inside one row of its result, the
// record number of one source table lies (offset and size in bytes).
#pragma once

#include <cstdint>
#include <memory>

#include "engine/access/data_access.h"

class CRecordRouting {
 public:
  CRecordRouting() = default;
  CRecordRouting(uint32_t nPosition, uint32_t nTaille) : m_nPosition(nPosition), m_nTaille(nTaille) {}
  virtual ~CRecordRouting() = default;
  uint32_t nGetPosition() const { return m_nPosition; }
  uint32_t nGetTaille() const { return m_nTaille; }
  void SetPosition(uint32_t n) { m_nPosition = n; }
  void CopieDepuis(const CRecordRouting& clAutre) {
    m_nPosition = clAutre.m_nPosition;
    m_nTaille = clAutre.m_nTaille;
  }

 private:
  uint32_t m_nPosition = 0;
  uint32_t m_nTaille = 0;
};

// The routing of a table access: one 64-bit record number.
class CRecordRoutingTAS : public CRecordRouting {
 public:
  CRecordRoutingTAS() : CRecordRouting(0, 8) {}
};

// A row of a query result as the routing reads and writes it.
class ILigneRoutee {
 public:
  virtual ~ILigneRoutee() = default;
  // The address of the field at an offset, or null when the row is shorter.
  virtual uint8_t* vpGetChamp(uint32_t nPosition, uint32_t nTaille) = 0;
};

class CDataAccessRoutingTable : public CDataAccess {
 public:
  using CDataAccess::CDataAccess;

  void vCreeRoutage();
  // The current record number, or -1, into the row at the routing offset.
  void vRouteNumEnr(ILigneRoutee& clLigne);
  void vRouteNumEnrVide(ILigneRoutee& clLigne);
  // The record number of the row becomes the current record's; "out" is
  // cleared.
  void vPositionneDepuisRoutage(ILigneRoutee& clLigne);
  uint32_t nGetTailleRoutage() const { return m_pclRoutage != nullptr ? m_pclRoutage->nGetTaille() : 0; }
  uint32_t nGetPositionRoutage() const { return m_pclRoutage != nullptr ? m_pclRoutage->nGetPosition() : 0; }
  void vSetPositionRoutage(uint32_t n);
  // Save: the routing and the "out" / "found" bits; restore puts them back
  // (no saved routing removes the current one).
  void vSauveEnregistrements();
  void vRestaureEnregistrements();
  // The identity value of a record: its number, else a sum over its bytes.
  static uint64_t nEmpreinte(const CRecord& clEnregistrement);

 private:
  void EcritNumero(ILigneRoutee& clLigne, int64_t llNumero);

  std::unique_ptr<CRecordRouting> m_pclRoutage;
  std::unique_ptr<CRecordRouting> m_pclRoutageSauve;
};
