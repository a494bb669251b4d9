// A small description for the data file's tests and fuzz target: a record
// layout, the options the data file asks about, and a body of a few fixed
// fields. The real description lives in engine/descriptions.
#pragma once

#include <cstring>
#include <memory>
#include <string>

#include "base/string/tstring.h"
#include "engine/base/errors/engine_error.h"
#include "engine/base/io/zv_buffer_kq.h"
#include "engine/files/data_file_desc.h"
#include "engine/records/record_kq.h"

class CDescriptionEssai : public CDescriptionFic {
 public:
  CDescriptionEssai(uint32_t nTailleDonnees = 24, uint32_t nNullables = 0)
      : m_nTailleDonnees(nTailleDonnees), m_nNullables(nNullables) {
    NouvelEnregistrementDefaut();
  }

  uint32_t vnTailleDonnees() const override { return m_nTailleDonnees; }
  uint32_t vnNbNullables() const override { return m_nNullables; }
  bool vbAutoriseNull() const override { return m_bNull; }
  bool vbGrandFichier() const override { return m_bGrand; }
  bool vbControleCle() const override { return m_bControle; }
  bool vbPlageIdentifiants() const override { return m_bPlage; }
  bool vbScelle() const override { return false; }
  int32_t vnCryptageFic() const override { return m_nCryptage; }
  bool vbVariante3Fic() const override { return false; }
  const wchar_t* vpszNom1() const override { return m_sNom1.c_str(); }
  const wchar_t* vpszNom2() const override { return m_sNom2.c_str(); }
  void vSetNoms(const wchar_t* a, const wchar_t* b) override {
    m_sNom1 = a;
    m_sNom2 = b;
  }
  const uint8_t* vpGetIdentifiant() const override { return m_abId; }
  void vSetIdentifiant(const uint8_t ab[16]) override { std::memmove(m_abId, ab, 16); }
  void vSetVersionStructure(uint32_t n) override { m_nStructure = n; }
  uint32_t vnGetVersionStructure() const override { return m_nStructure; }
  uint32_t vnNiveauCompatibilite() const override { return m_nNiveau; }

  void vEcrit(CZVBufferKQ& b, uint32_t, const stMateriauCle& stCle, int32_t nLangue, int64_t) const override {
    b.Ecrit(&m_nTailleDonnees, 4);
    b.Ecrit(&m_nNullables, 4);
    const uint8_t n = static_cast<uint8_t>((m_bNull ? 1 : 0) | (m_bGrand ? 2 : 0) | (m_bControle ? 4 : 0) |
                                           (m_bPlage ? 8 : 0));
    b.Ecrit(&n, 1);
    const auto c = static_cast<uint8_t>(m_nCryptage);
    b.Ecrit(&c, 1);
    b.Ecrit(&nLangue, 4);
    b.Ecrit(&stCle.nIterations, 4);
    b.Ecrit(stCle.abSel, 16);
    b.Ecrit(stCle.abControle, 32);
    const auto nTexte = static_cast<uint32_t>(m_sTexte.size());
    b.Ecrit(&nTexte, 4);
    b.Ecrit(m_sTexte.data(), nTexte);
  }

  CDescriptionFic* vpclLit(CZVBufferKQ& b, uint32_t, stMateriauCle& stCle, int32_t& nLangue,
                           int64_t&) const override {
    auto p = std::make_unique<CDescriptionEssai>();
    try {
      b.LitExact(&p->m_nTailleDonnees, 4);
      b.LitExact(&p->m_nNullables, 4);
      uint8_t n = 0, c = 0;
      b.LitExact(&n, 1);
      b.LitExact(&c, 1);
      b.LitExact(&nLangue, 4);
      b.LitExact(&stCle.nIterations, 4);
      b.LitExact(stCle.abSel, 16);
      b.LitExact(stCle.abControle, 32);
      uint32_t nTexte = 0;
      b.LitExact(&nTexte, 4);
      if (nTexte > b.nGetReste() || p->m_nTailleDonnees > 65536 || p->m_nNullables > 4096 || c > 6)
        vLeveErreurKQ(5, 16, 70418);
      p->m_sTexte.resize(nTexte);
      b.LitExact(p->m_sTexte.data(), nTexte);
      p->m_bNull = (n & 1) != 0;
      p->m_bGrand = (n & 2) != 0;
      p->m_bControle = (n & 4) != 0;
      p->m_bPlage = (n & 8) != 0;
      p->m_nCryptage = c;
    } catch (const CZVBufferKQ::CXZVBufferError&) {
      vLeveErreurKQ(5, 16, 70418);
    }
    p->NouvelEnregistrementDefaut();
    return p.release();
  }

  bool vbCompare(const CDescriptionFic& a, CTString&) const override {
    return a.vnTailleDonnees() == m_nTailleDonnees && a.vnNbNullables() == m_nNullables;
  }
  CRecordKQ& GetEnregistrementDefaut() override { return *m_pDefaut; }

  void NouvelEnregistrementDefaut() { m_pDefaut = std::make_unique<CRecordKQ>(m_nTailleDonnees, m_nNullables); }

  uint32_t m_nTailleDonnees;
  uint32_t m_nNullables;
  bool m_bNull = true;
  bool m_bGrand = false;
  bool m_bControle = false;
  bool m_bPlage = false;
  int32_t m_nCryptage = 0;
  uint32_t m_nNiveau = 9;
  uint32_t m_nStructure = 0;
  std::wstring m_sNom1 = L"CLIENT";
  std::wstring m_sNom2;
  std::string m_sTexte;
  uint8_t m_abId[16] = {};
  std::unique_ptr<CRecordKQ> m_pDefaut;
};
