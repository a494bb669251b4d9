#include "engine/records/record.h"

#include "engine/records/memo_value.h"

CRecord::~CRecord() { LibereValeursRubriques(false); }

CRecord::stValeur& CRecord::Valeur(uint32_t i) {
  if (i >= m_vValeurs.size()) {
    if (m_vValeurs.capacity() <= i) m_vValeurs.reserve(i + (i + 1) / 2 + 1);
    m_vValeurs.resize(i + 1);
  }
  return m_vValeurs[i];
}

CMemo* CRecord::pGetValeurRubrique(ICreateurValeurMemo* pclCreateur, const CItem* pclRubrique, uint32_t nIndice,
                                   bool bCree) {
  if (!bCree && nIndice >= m_vValeurs.size()) return nullptr;
  stValeur& v = Valeur(nIndice);
  if (bCree && v.pValeur == nullptr && pclCreateur != nullptr && pclRubrique != nullptr) {
    CMemo* p = pclCreateur->vpCreeValeurMemo(*pclRubrique);
    if (p != nullptr) {
      p->nAddRef();
      m_vValeurs[nIndice].pValeur = p;
    }
  }
  return m_vValeurs[nIndice].pValeur;
}

void CRecord::vLibereValeurRubrique(uint32_t i, bool bEffaceChargee) {
  if (i >= m_vValeurs.size()) return;
  stValeur& v = m_vValeurs[i];
  if (bEffaceChargee) v.nOptions = static_cast<uint8_t>(v.nOptions & ~kValeurChargee);
  if (v.pValeur != nullptr) {
    CMemo* p = v.pValeur;
    v.pValeur = nullptr;
    p->vnRelease();
  }
}

void CRecord::LibereValeursRubriques(bool bEffaceChargee) {
  for (uint32_t i = nGetNbValeurs(); i-- > 0;) vLibereValeurRubrique(i, bEffaceChargee);
}

void CRecord::DeplaceValeurRubrique(CRecord& clAutre, uint32_t a, uint32_t b) {
  if (a < clAutre.m_vValeurs.size()) {
    const stValeur v = clAutre.m_vValeurs[a];
    clAutre.m_vValeurs[a] = stValeur{};
    stValeur& d = Valeur(b);
    if (d.pValeur != nullptr && d.pValeur != v.pValeur) d.pValeur->vnRelease();
    d = v;
  } else if (b < m_vValeurs.size()) {
    vLibereValeurRubrique(b, false);
    m_vValeurs[b].nOptions = 0;
  }
}

void CRecord::CopieValeursRubriques(const CRecord& clAutre, uint32_t nOptions) {
  const bool bAvecContenu = (nOptions & 8) == 0;
  const uint32_t n = clAutre.nGetNbValeurs();
  for (uint32_t i = 0; i < n; ++i) {
    const stValeur& s = clAutre.m_vValeurs[i];
    stValeur& d = Valeur(i);
    if (s.pValeur == nullptr) {
      vLibereValeurRubrique(i, false);
    } else if (d.pValeur != nullptr) {
      s.pValeur->vCopieVers(*d.pValeur, bAvecContenu, true);
      d.pValeur->bModifie = s.pValeur->bModifie != 0 ? 1 : 0;
    } else {
      CMemo* p = s.pValeur->vpclDuplique(bAvecContenu);
      p->nAddRef();
      p->bModifie = s.pValeur->bModifie != 0 ? 1 : 0;
      d.pValeur = p;
    }
    d.nOptions = s.nOptions;
  }
  for (uint32_t i = nGetNbValeurs(); i-- > n;) vLibereValeurRubrique(i, false);
  m_vValeurs.resize(n);
}

void CRecord::SetEtatEnregistrement(int32_t nCode) {
  switch (nCode) {
    case kEtatActif:
      vSetActif();
      break;
    case kEtatRaye:
      vSetRaye();
      break;
    case kEtatSupprime:
      vSetSupprime();
      break;
    default:
      break;
  }
}

int32_t nEtatEnregistrement(const CRecord& r) {
  if (r.vbActif()) return kEtatActif;
  return r.vbSupprime() ? kEtatSupprime : kEtatRaye;
}
