#include "engine/descriptions/table_disk.h"

#include <cstring>

#include "engine/access/data_access.h"
#include "engine/base/errors/engine_error.h"
#include "engine/descriptions/table_desc.h"
#include "engine/items/item.h"
#include "engine/records/record.h"

namespace {

constexpr uint32_t kSource = 43;
constexpr uint32_t kInfoAcces = 6;
constexpr uint32_t kInfoRubrique = 7;
constexpr uint32_t kInfoTable = 8;
constexpr uint32_t kOptionSansConflit = 0x10;
constexpr uint32_t kOptionSansConflit2 = 0x04000000;

bool bMemeValeur(const CItem& r, const CRecord& a, const CRecord& b) {
  const uint64_t n = uint64_t{r.nDimension} * r.nTaille;
  if (n == 0) return true;
  return std::memcmp(a.pGetAdresseElement(r, 0), b.pGetAdresseElement(r, 0), n) == 0;
}

}  // namespace

CTableDisk::CTableDisk(const wchar_t* pszNom, int32_t nGenre, int32_t nCode, int32_t nValeur2)
    : CTable(pszNom, nGenre), m_nCodeOuverture(nCode), m_nValeur2(nValeur2) {}

int32_t CTableDisk::nGetCode(int32_t, int32_t nCode, int32_t nValeur2) {
  const int32_t nAvant = m_nCodeOuverture;
  m_nCodeOuverture = nCode;
  m_nValeur2 = nValeur2;
  return nAvant;
}

std::wstring CTableDisk::pszListeRubriquesConflit(CDataAccess*, const CRecord& clLu, const CRecord& clAEcrire,
                                                  const CRecord& clStocke) const {
  std::wstring s;
  if (m_pDescription == nullptr || clAEcrire.vbEgal(clLu, true)) return s;
  for (uint32_t i = 0;; ++i) {
    const CItem* p = m_pDescription->pGetRubrique(i);
    if (p == nullptr) break;
    if ((p->dwProprietes & (kOptionSansConflit | kOptionSansConflit2)) != 0 || p->vbEstMemo()) continue;
    if (!p->pszExpression.empty() && (p->bEtat & (CItem::kEtatStocke10 | CItem::kEtatStocke20)) == 0) continue;
    if (!p->bOccupePlace()) continue;
    const uint64_t llFin = p->vnPositionElement(p->nDimension);
    if (llFin > m_pDescription->nGetTailleEnregistrement()) continue;
    if (bMemeValeur(*p, clAEcrire, clLu) || bMemeValeur(*p, clAEcrire, clStocke)) continue;
    if (!s.empty()) s += L"\r\n";
    s += p->pszNom;
  }
  return s;
}

const wchar_t* pszNomAcces(const CDataAccess* pclAcces) {
  return pclAcces != nullptr ? pclAcces->pszGetNom() : L"";
}

void CTableDisk::vLeveErreurConflit(const std::wstring& sRubriques, CDataAccess* pclAcces, CRecord& clAEcrire,
                                    const CRecord& clStocke) const {
  _CXErrorModule7 e(70408, m_szNom.c_str(), sRubriques.c_str(), pszNomAcces(pclAcces));
  AjouteLigneErreurInterne(e, kSource, 1);
  e.AjouteInfo(kInfoTable, m_szNom.c_str());
  e.AjouteInfo(kInfoRubrique, sRubriques.c_str());
  e.AjouteInfo(kInfoAcces, pszNomAcces(pclAcces));
  clAEcrire.m_llNumero = clStocke.m_llNumero;
  const uint32_t nTaille = m_pDescription != nullptr ? m_pDescription->nGetTailleEnregistrement() : 0;
  const uint8_t* pEntete = nullptr;
  uint32_t nEntete = 0;
  clStocke.vGetEntete(&pEntete, &nEntete);
  if (pEntete != nullptr) clAEcrire.vSetEntete(pEntete, nEntete);
  if (nTaille > 0) std::memcpy(clAEcrire.vpGetAdresseEcriture(0), clStocke.vpGetAdresseLecture(0), nTaille);
  throw e;
}
