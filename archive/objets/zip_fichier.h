// zipFichierArchivé: one entry of an archive. Attached, it is an element of
// a zipArchive's collection: it keeps that object alive, reads every value
// live from the entry at its position (which stays fixed when the archive
// changes) and refuses every change (420158). Detached, it is made by the
// program or by a copy: it keeps its own values, which the program sets
// freely, and a zipArchive's add methods store its name and content.
#pragma once

#include <cstdint>
#include <string>

#include "base/array/simple_buffer.h"
#include "base/datetime/date_time.h"
#include "base/object/objet_composante.h"

class CXError;
class CZipArchive;

inline constexpr int32_t kTypeFichierZip = 1;

// Which of the entry's three date-times.
enum class eDateFichierZip { kPremiere, kModification, kTroisieme };

class CZipFichier final : public CObjetComposante {
 public:
  // A detached entry in its reset state.
  CZipFichier();
  // An element of the archive at a 0-based position (one more reference to
  // the archive, for the element's life).
  CZipFichier(CZipArchive* pclArchive, int32_t nPosition);

  void* vpGetObjet() override { return this; }
  ITypeLangageVM* vpGetTypeLangage() override;
  // Assignment from another zipFichierArchivé (a changed attached target
  // is refused silently here: the type's copy function reports it).
  void vCopie(stCONTEXTECREATION*, void*, IObjetComposante* pclSource) override;
  int32_t vnGetClasse() override { return kTypeFichierZip; }

  // The object behind an interface when it is a zipFichierArchivé of this
  // component, else null.
  static CZipFichier* pclDe(IObjetComposante* pclObjet);

  bool bAttache() const { return m_pclArchive != nullptr; }
  CZipArchive* pclArchive() const { return m_pclArchive; }
  int32_t nPosition() const { return m_nPosition; }

  // Detaches the object and empties every value.
  void Reinitialise();
  // The target takes the source's values (a snapshot of the entry for an
  // attached source); an attached target refuses with 420158. A null source
  // does nothing. False when refused or when the entry could not be read.
  bool bCopie(const CZipFichier* pclSource, CXError* pclErreur);

  // Values: an attached object reads its entry (a failure is reported and
  // the empty value given); a detached one its own fields.
  std::wstring sNom(CXError* pclErreur) const;
  int64_t llTaille(bool bStockee, CXError* pclErreur) const;
  CDateTime dhDate(eDateFichierZip eDate, CXError* pclErreur) const;
  int32_t nAttributs(CXError* pclErreur) const;
  bool bCrypte(CXError* pclErreur) const;
  // The content into clContenu (left as it was on a failure, whose code
  // is reported and answered).
  int32_t nContenu(CSimpleBuffer& clContenu, CXError* pclErreur) const;

  // Changes of a detached object; an attached one reports 420158. The
  // attribute text is made of "H" only (else 420159 with the character and
  // its position); the encryption text is one of "+", "N", "n" (else
  // 420160). A refused change leaves the value as it was.
  void SetNom(const wchar_t* pszNom, CXError* pclErreur);
  void SetDate(eDateFichierZip eDate, const CDateTime& dh, CXError* pclErreur);
  void SetAttributs(const wchar_t* pszTexte, CXError* pclErreur);
  void SetCrypte(const wchar_t* pszTexte, CXError* pclErreur);
  void SetContenu(const void* pOctets, uint64_t nTaille, CXError* pclErreur);

 private:
  ~CZipFichier() override;
  bool bRefuseSiAttache(CXError* pclErreur) const;
  CDateTime& dhChamp(eDateFichierZip eDate);

  CZipArchive* m_pclArchive = nullptr;  // one reference while attached
  int32_t m_nPosition = -1;
  std::wstring m_sNom;
  int64_t m_llTaille = 0;
  int64_t m_llTailleStockee = 0;
  CDateTime m_dhModification;
  CDateTime m_dhPremiere;
  CDateTime m_dhTroisieme;
  int32_t m_nAttributs = 0;
  int32_t m_bCrypte = 0;
  CSimpleBuffer m_clContenu;
};
