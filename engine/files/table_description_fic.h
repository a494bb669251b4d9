// CDescriptionTable: the data file's view of a table description. It answers
// what the data file asks of its description from a CTableDesc and its
// items, and writes and reads the description's stored form, section by
// section, gated by the file's format version (low half of the version
// word) and with Unicode names from compatibility level 10 (high half).
//
// Contract:
// - Holds one engine reference on its description (and on the journaled
//   description of a journal table, when one was read).
// - vpclLit builds a new description from untrusted bytes: every count,
//   length and item index is checked before it is used; short or malformed
//   content raises 70418 and releases everything built.
// - What the table description has no field for yet (the fourth cipher
//   kind byte, the further option byte, the kind-3 variant flags, the
//   three-state option, full-text filters) is kept here so that it reads
//   back as written.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/files/data_file_desc.h"
#include "engine/index/ft_stored_filter.h"

class CTableDesc;

class CDescriptionTable : public CDescriptionFic {
 public:
  // Takes one reference on the description.
  explicit CDescriptionTable(CTableDesc* pDescription);
  ~CDescriptionTable() override;
  CDescriptionTable(const CDescriptionTable&) = delete;
  CDescriptionTable& operator=(const CDescriptionTable&) = delete;

  CTableDesc& GetDescription() const { return *m_pDescription; }
  // The journaled description of a journal table (null when none); takes a
  // reference.
  void SetJournalisee(CTableDesc* pJournalisee);
  CTableDesc* pGetJournalisee() const { return m_pJournalisee; }
  // The filters of the full-text index n of the description.
  TabFiltresFTStockes& GetFiltresFT(uint32_t n);

  uint32_t vnTailleDonnees() const override;
  uint32_t vnNbNullables() const override;
  bool vbAutoriseNull() const override;
  bool vbGrandFichier() const override;
  bool vbControleCle() const override;
  bool vbPlageIdentifiants() const override;
  void vSetPlageIdentifiants(bool bPlage) override;
  bool vbScelle() const override;
  int32_t vnCryptageFic() const override;
  bool vbVariante3Fic() const override { return (m_byVariantes3 & 1) != 0; }
  bool vbMotDePasseStocke() const override { return m_bMotDePasse; }
  void vSetMotDePasseStocke(bool b) override { m_bMotDePasse = b; }
  const wchar_t* vpszNom1() const override;
  const wchar_t* vpszNom2() const override;
  void vSetNoms(const wchar_t* pszNom1, const wchar_t* pszNom2) override;
  const uint8_t* vpGetIdentifiant() const override;
  void vSetIdentifiant(const uint8_t abIdentifiant[16]) override;
  void vSetVersionStructure(uint32_t nVersion) override { m_nVersionStructure = nVersion; }
  uint32_t vnGetVersionStructure() const override { return m_nVersionStructure; }
  uint32_t vnNiveauCompatibilite() const override;
  void vEcrit(CZVBufferKQ& clBuffer, uint32_t nVersion, const stMateriauCle& stCle, int32_t nLangue,
              int64_t llDateCreation) const override;
  CDescriptionFic* vpclLit(CZVBufferKQ& clBuffer, uint32_t nVersion, stMateriauCle& stCle, int32_t& nLangue,
                           int64_t& llDateCreation) const override;
  bool vbCompare(const CDescriptionFic& clAutre, CTString& sMessages) const override;
  CRecordKQ& GetEnregistrementDefaut() override;

  // True when one of the stored texts has no form in code page 1252.
  bool bNomsHors1252() const;

  // Kept beside the description (see the contract).
  uint8_t m_byGenre4 = 0;
  uint8_t m_byOption = 0;
  uint8_t m_byVariantes3 = 0;  // bits 0, 1, 2: data, index, memo files
  int32_t m_nTroisEtats = 0;
  // Bit 5 of the flag byte: the data file is protected by a password.
  bool m_bMotDePasse = false;

 private:
  friend class CLecteurDescription;
  friend class CEcrivainDescription;

  CTableDesc* m_pDescription;
  CTableDesc* m_pJournalisee = nullptr;
  std::vector<TabFiltresFTStockes> m_tabFiltresFT;
  uint32_t m_nVersionStructure = 0;
  std::unique_ptr<CRecordKQ> m_pDefaut;
};
