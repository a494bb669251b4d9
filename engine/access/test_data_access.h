// A data access for the context's tests: a named table whose state, items,
// conflict states and file openings the test sets and watches.
#pragma once

#include <initializer_list>
#include <set>
#include <vector>
#include <string>

#include "base/component/vm_interfaces.h"
#include "base/value/any.h"
#include "engine/access/data_access.h"
#include "engine/access/routing_table.h"
#include "engine/descriptions/table_desc.h"
#include "engine/items/item.h"
#include "engine/records/record_kq.h"
#include "engine/base/errors/engine_error.h"

// A field value object: counted, and telling which access made it.
class CRubriqueEssai final : public IZVInterface {
 public:
  explicit CRubriqueEssai(const void* pAcces, int32_t* pnVivantes) : pAcces(pAcces), m_pnVivantes(pnVivantes) {
    ++*m_pnVivantes;
  }
  int32_t vnAddRef() override { return ++m_n; }
  int32_t vnRelease() override {
    const int32_t n = --m_n;
    if (n == 0) {
      --*m_pnVivantes;
      delete this;
    }
    return n;
  }
  const void* const pAcces;

 private:
  ~CRubriqueEssai() = default;
  int32_t m_n = 1;
  int32_t* m_pnVivantes;
};

class CAccesEssai : public CDataAccess {
 public:
  // One use held by its creator, as the manager's tests expect: the last
  // release destroys it.
  explicit CAccesEssai(std::wstring sNom, bool* pbDetruit = nullptr) : m_sNom(std::move(sNom)), m_pbDetruit(pbDetruit) {
    nAddRef();
  }
  ~CAccesEssai() override {
    if (pclAttachee != nullptr) pclAttachee->vnRelease();
    if (m_pbDetruit != nullptr) *m_pbDetruit = true;
  }
  const wchar_t* pszGetNom() const override { return m_sNom.c_str(); }
  uint32_t vdwGetEtat() const override { return dwEtat; }
  int64_t vllGetNumeroCourant() const override { return llNumero; }
  bool vbEnregistrementCourant(bool& bActif, bool& bRaye) const override {
    bActif = bActifCourant;
    bRaye = bRayeCourant;
    return bEnregistrement;
  }
  int32_t vnEtatEnregistrement(int32_t nSelecteur) override {
    if (nSelecteur == 2010) return nEtat2010;
    if (nSelecteur == 2011) return nEtat2011;
    return 64;
  }
  void vLitRubriqueConflit(CAny& clValeur, const wchar_t* psz, int32_t nOption, int32_t nSelecteur) override {
    if (!vbRubriqueExiste(psz)) return CDataAccess::vLitRubriqueConflit(clValeur, psz, nOption, nSelecteur);
    clValeur.SetI4(nSelecteur);
  }
  // Property 1 of the access (no item) is kept; the others are its base's.
  void vSetPropriete(const wchar_t* psz, int32_t nIndice, int32_t nPropriete, const CAny& clValeur) override {
    if (psz != nullptr || nPropriete != 1) return CDataAccess::vSetPropriete(psz, nIndice, nPropriete, clValeur);
    clPropriete = clValeur;
  }
  void vGetPropriete(const wchar_t* psz, int32_t nIndice, int32_t nPropriete, CAny& clValeur) override {
    if (psz != nullptr || nPropriete != 1) return CDataAccess::vGetPropriete(psz, nIndice, nPropriete, clValeur);
    clValeur = clPropriete;
  }
  CAny clPropriete;
  bool vbRubriqueExiste(const wchar_t* psz) const override { return rubriques.count(psz) != 0; }
  void vLeveErreurEnAttente() override {
    if (nErreurEnAttente == 0) return;
    const uint32_t n = nErreurEnAttente;
    nErreurEnAttente = 0;
    vLeveErreurKQ(7, 2, n, m_sNom.c_str());
  }
  bool vbPrepareMode(int32_t nMode, bool) override {
    nModePrepare = nMode;
    return bFichiersAOuvrir;
  }
  void vOuvreFichiers(uint32_t, int32_t nMode, const wchar_t*) override {
    ouvertures.push_back(nMode);
    if (nMode == 2 && bEchecMode2) vLeveErreurKQ(7, 3, 70114, m_sNom.c_str());
  }
  bool vbGenreSpecial1() const override { return bSpecial1; }
  IZVInterface* vpGetRubrique(const wchar_t* psz) override {
    if (!vbRubriqueExiste(psz)) return CDataAccess::vpGetRubrique(psz);
    return new CRubriqueEssai(this, &nRubriquesVivantes);
  }
  bool vbRubriqueAttachable(IZVInterface* pcl) const override {
    return static_cast<CRubriqueEssai*>(pcl)->pAcces == this;
  }
  void vAttacheRubrique(IZVInterface* pcl) override {
    if (pclAttachee != nullptr) pclAttachee->vnRelease();
    pclAttachee = pcl;
  }
  int32_t nRubriquesVivantes = 0;
  IZVInterface* pclAttachee = nullptr;

  uint32_t dwEtat = 0;
  int64_t llNumero = 0;
  bool bEnregistrement = false, bActifCourant = false, bRayeCourant = false;
  int32_t nEtat2010 = 64, nEtat2011 = 64;
  std::set<std::wstring> rubriques;
  uint32_t nErreurEnAttente = 0;
  int32_t nModePrepare = -1;
  bool bFichiersAOuvrir = false, bEchecMode2 = false, bSpecial1 = false;
  std::vector<int32_t> ouvertures;

 private:
  std::wstring m_sNom;
  bool* m_pbDetruit;
};

// A table access for the tests: an access over a description (positions
// laid out in order, null bits numbered) whose current record it holds.
class CAccesTableEssai : public CDataAccessRoutingTable {
 public:
  CAccesTableEssai(const wchar_t* pszNom, CTableDesc* pclDesc, CDataAccessParameters* pclParametres = nullptr)
      : CDataAccessRoutingTable(pszNom, pclParametres, nullptr, 0) {
    nAddRef();
    uint32_t nNullables = 0;
    for (uint32_t i = 0; i < pclDesc->nGetNbRubriques(); ++i) {
      const CItem* p = pclDesc->pGetRubrique(i);
      if (p->vbSupporteNull()) pclDesc->SetNumeroBit(*p, static_cast<int32_t>(nNullables++));
    }
    m_nNullables = nNullables;
    vSetTableDesc(pclDesc, false);
    NouvelEnregistrement();
  }
  ~CAccesTableEssai() override {
    vLibereRessources();
    if (m_pclEnregistrement != nullptr) m_pclEnregistrement->vnRelease();
  }
  CRecord* vpGetEnregistrement() override { return m_pclEnregistrement; }
  bool bLectureDifferee() const override { return bDifferee; }
  bool bLectureDifferee2() const override { return bDifferee; }
  void vLit(int32_t nDirection, uint32_t) override { lectures.push_back(nDirection); }
  void vOuvreMode(int32_t nMode, uint32_t, const stMOTDEPASSE&) override { ouvertures.push_back(nMode); }
  void NouvelEnregistrement() {
    if (m_pclEnregistrement != nullptr) m_pclEnregistrement->vnRelease();
    m_pclEnregistrement = new CRecordKQ(pGetTableDesc()->nGetTailleEnregistrement(), m_nNullables);
    m_pclEnregistrement->nAddRef();
    m_pclEnregistrement->m_llNumero = 1;
  }
  CRecordKQ& Enregistrement() { return *m_pclEnregistrement; }

  bool bDifferee = false;
  std::vector<int32_t> lectures;
  std::vector<int32_t> ouvertures;

 private:
  CRecordKQ* m_pclEnregistrement = nullptr;
  uint32_t m_nNullables = 0;
};

// A description built item by item, positions one after the other; the
// caller holds it once.
inline CTableDesc* pDescriptionEssai(std::initializer_list<CItem*> rubriques) {
  auto* pclDesc = new CTableDesc;
  pclDesc->nAddRef();
  pclDesc->vSetNom(L"CLIENT");
  uint32_t nPosition = 0;
  for (CItem* p : rubriques) {
    p->nPosition = nPosition;
    if (p->bOccupePlace()) nPosition += p->nDimension * p->nTaille;
    pclDesc->vAjouteRubriqueCumul(p);
    p->nRelease();
  }
  return pclDesc;
}
