// CDescriptionFic: what the data file needs of its table's description. The
// data file stores the whole description in its header; it does not know
// the description's content, only these answers and the two operations that
// write the description's body into the header block and read a new
// description back from it.
//
// Contract: reference counted; read by the data file under its table's lock.
#pragma once

#include <cstdint>

#include "base/object/zv_unknown.h"

class CRecordKQ;
class CTString;
class CZVBufferKQ;

// Key material kept beside the description (stored in it from format 28).
struct stMateriauCle {
  uint32_t nIterations = 20000;
  uint8_t abSel[16] = {};
  uint8_t abControle[32] = {};
};

class CDescriptionFic : public CZVUnknown {
 public:
  // Record layout.
  virtual uint32_t vnTailleDonnees() const = 0;
  virtual uint32_t vnNbNullables() const = 0;
  virtual bool vbAutoriseNull() const = 0;
  // Options.
  virtual bool vbGrandFichier() const = 0;
  virtual bool vbControleCle() const = 0;
  virtual bool vbPlageIdentifiants() const = 0;
  // The identifier-range option is kept in the data file's flag byte, not
  // in the stored description: the data file gives it back after a read.
  virtual void vSetPlageIdentifiants(bool) {}
  virtual bool vbScelle() const = 0;
  // The data file's record cipher kind and whether its kind-3 variant is set.
  virtual int32_t vnCryptageFic() const = 0;
  virtual bool vbVariante3Fic() const = 0;
  // Whether the stored description says a password protects the file; the
  // data file sets it before each write of its header.
  virtual bool vbMotDePasseStocke() const { return false; }
  virtual void vSetMotDePasseStocke(bool) {}
  // The two name fields of the header.
  virtual const wchar_t* vpszNom1() const = 0;
  virtual const wchar_t* vpszNom2() const = 0;
  virtual void vSetNoms(const wchar_t* pszNom1, const wchar_t* pszNom2) = 0;
  virtual const uint8_t* vpGetIdentifiant() const = 0;
  virtual void vSetIdentifiant(const uint8_t abIdentifiant[16]) = 0;
  virtual void vSetVersionStructure(uint32_t nVersion) = 0;
  virtual uint32_t vnGetVersionStructure() const = 0;

  // The compatibility level the description needs (5 to 31).
  virtual uint32_t vnNiveauCompatibilite() const = 0;
  // Writes the body for the version word (format in the low half, level in
  // the high half).
  virtual void vEcrit(CZVBufferKQ& clBuffer, uint32_t nVersion, const stMateriauCle& stCle,
                      int32_t nLangue, int64_t llDateCreation) const = 0;
  // Reads a new description of the same kind (reference count 0); throws
  // 70418 on short or malformed content.
  virtual CDescriptionFic* vpclLit(CZVBufferKQ& clBuffer, uint32_t nVersion, stMateriauCle& stCle,
                                   int32_t& nLangue, int64_t& llDateCreation) const = 0;
  // True when both describe the same table; otherwise the reasons go to
  // the text.
  virtual bool vbCompare(const CDescriptionFic& clAutre, CTString& sMessages) const = 0;

  // The default record, written as record 0 (owned by the description).
  virtual CRecordKQ& GetEnregistrementDefaut() = 0;
};
