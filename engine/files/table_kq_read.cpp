// Reads of a native table: by number, along a key (first, last, next,
// previous, current), key searches (whole key or its beginning), searches
// on an item without index, per-mille positions, counts and states.
//
// The trees are read inside a read access of the index file, given back on
// every path. A record is read under its level-4 lock unless the caller
// locks it with a kind, and a lock taken here is put back as it was when
// the read fails.
#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/access/data_access.h"
#include "engine/base/errors/engine_error.h"
#include "engine/base/keys/key_value_buffers.h"
#include "engine/descriptions/table_desc.h"
#include "engine/files/data_file.h"
#include "engine/files/index_access_scope.h"
#include "engine/files/record_seal.h"
#include "engine/files/table_kq.h"
#include "engine/index/btree.h"
#include "engine/items/item.h"
#include "engine/records/end_of_file.h"
#include "engine/records/record_kq.h"

namespace {

constexpr uint32_t kSource = 30;
constexpr uint32_t kInfoFichier = 1;
constexpr uint32_t kInfoAcces = 6;
constexpr uint32_t kInfoIndex = 9;
constexpr uint64_t kLitEnregistrement = 0x1;

}  // namespace

CBTree& CTableKQ::Arbre(uint32_t nCle) const {
  if (nCle >= tabpBTree.size()) {
    _CXErrorModule7 e(71027, nCle < m_pDescription->nGetNbCles() ? m_pDescription->pGetCle(nCle)->pszNom.c_str()
                                                                  : L"",
                      m_szNom.c_str());
    AjouteLigneErreurInterne(e, kSource, 2);
    throw e;
  }
  return *tabpBTree[nCle];
}

int32_t CTableKQ::LitEtPositionne(CDataAccess* pclAcces, int64_t llNumero, CRecordKQ& clRecord, bool bLit,
                                  int32_t nGenre, uint64_t nOptionLecture) {
  CVerrou v(*this);
  Appelant(pclAcces);
  VerifieNumeroVerrou(llNumero);
  const int32_t nAvant = pclFic->nEtatVerrou(llNumero, 0);
  if (nGenre != 0) vnBloqueEnregistrement(pclAcces, llNumero, nGenre);
  try {
    if (bLit) {
      // Without a lock of its own the read holds the record at level 4.
      pclFic->LitEnregistrementNumero(llNumero, clRecord, nOptionLecture, nGenre < 2);
    } else {
      clRecord.m_llNumero = llNumero;
    }
  } catch (...) {
    if (nGenre >= 2 && nGenre != nAvant) {
      try {
        if (nAvant <= 1) {
          vDebloqueEnregistrement(pclAcces, llNumero);
        } else {
          vnBloqueEnregistrement(pclAcces, llNumero, nAvant);
        }
      } catch (...) {
      }
    }
    throw;
  }
  return nAvant;
}

int32_t CTableKQ::vLitNumero(CDataAccess* pclAcces, int64_t llNumero, CRecordKQ& clRecord, uint64_t nOptions) {
  return LitEtPositionne(pclAcces, llNumero, clRecord, true, nGenreVerrou(nOptions), nOptions & 0x10000000);
}

bool CTableKQ::vParcourtCle(int64_t* pllNumero, uint32_t nCle, stPositionCleArbre& stPosition, int32_t nGenre,
                            uint32_t nCompte, bool bDistinct, uint32_t* pnDeplaces) {
  CVerrou v(*this);
  CBTree& clArbre = Arbre(nCle);
  CPorteeAccesIndex clLecture(pclNdx, kAccesIndexLecture);
  int64_t ll = -1;
  bool b = false;
  switch (nGenre) {
    case 0:
    case 1:
      b = clArbre.bLitExtremite(ll, stPosition, nGenre == 1);
      break;
    case 2:
    case 3:
      b = clArbre.bLitDeplace(ll, stPosition, nGenre == 2 ? 1 : 2, nCompte, bDistinct, pnDeplaces);
      break;
    case 4:
      b = stPosition.bPositionne && clArbre.bLitCourant(ll, stPosition);
      break;
    default:
      break;
  }
  *pllNumero = b ? ll : -1;
  return b;
}

void CTableKQ::ConstruitCleValeur(uint32_t nCle, const uint8_t* pValeur, uint32_t nLongueur, bool bCleEntiere,
                                  std::vector<uint8_t>& vCle) const {
  CItem& clCle = *m_pDescription->pGetCle(nCle);
  stValeurCle v;
  clCle.pConstruitCleValeur(v, pValeur, nLongueur, nullptr, bCleEntiere ? CItem::kRemplitCle : 0, 0);
  const uint32_t nMasque = v.pMasque != nullptr ? nOctetsMasque(v.nBitsMasque) : 0;
  // A beginning of the key searches over the bytes the value made.
  const uint32_t nOctets = bCleEntiere ? clCle.nTailleCle() : std::min(v.nLongueur, clCle.nTailleCle());
  vCle.assign(nMasque + nOctets, 0);
  if (nMasque != 0) std::memcpy(vCle.data(), v.pMasque, nMasque);
  std::memcpy(vCle.data() + nMasque, v.pOctets, nOctets);
  vLibereValeurCle(v);
}

bool CTableKQ::vbChercheCleArbre(int64_t* pllNumero, uint32_t nCle, stPositionCleArbre& stPosition,
                                 const uint8_t* pCle, uint32_t nLongueur, bool bPremiere) {
  CVerrou v(*this);
  CBTree& clArbre = Arbre(nCle);
  CPorteeAccesIndex clLecture(pclNdx, kAccesIndexLecture);
  int64_t ll = -1;
  const bool b = clArbre.bCherche(ll, stPosition, pCle, nLongueur, bPremiere);
  *pllNumero = stPosition.bPositionne ? ll : -1;
  return b;
}

bool CTableKQ::vbChercheCle(int64_t* pllNumero, uint32_t nCle, stPositionCleArbre& stPosition,
                            const uint8_t* pValeur, uint32_t nLongueur, bool bCleEntiere, bool bPremiere) {
  CVerrou v(*this);
  Arbre(nCle);
  std::vector<uint8_t> vCle;
  ConstruitCleValeur(nCle, pValeur, nLongueur, bCleEntiere, vCle);
  return vbChercheCleArbre(pllNumero, nCle, stPosition, vCle.data(), static_cast<uint32_t>(vCle.size()), bPremiere);
}

void CTableKQ::vLitSuivantCle(CDataAccess* pclAcces, uint32_t nCle, stPositionCleArbre& stPosition,
                              int32_t nDirection, uint64_t nOptions, CRecordKQ& clRecord) {
  CVerrou v(*this);
  Appelant(pclAcces);
  int64_t ll = -1;
  vParcourtCle(&ll, nCle, stPosition, nDirection, 1, (nOptions & 0x800) != 0, nullptr);
  if (ll == -1) throw CXException_EOF(ll);
  LitEtPositionne(pclAcces, ll, clRecord, (nOptions & kLitEnregistrement) != 0, nGenreVerrou(nOptions),
                  nOptions & 0x10000000);
  if ((nOptions & kLitEnregistrement) != 0 && !clRecord.vbActif()) {
    // The index names a record it must not hold: the index is damaged.
    const std::wstring sNdx = NomFichier(L".ndx");
    _CXErrorModule7 e(71502, m_szNom.c_str());
    AjouteLigneErreurInterne(e, kSource, 47);
    e.AjouteInfo(kInfoFichier, sNdx.c_str());
    e.AjouteInfo(kInfoIndex, sNdx.c_str());
    e.AjouteInfo(kInfoAcces, pszNomAcces(pclAcces));
    throw e;
  }
}

bool CTableKQ::bRechercheSequentielle(int64_t* pllNumero, const CItem& clRubrique, const uint8_t* pValeur,
                                      uint32_t nLongueur, bool bCleEntiere, bool bAvant) {
  const int64_t N = vnNombreEmplacements();
  *pllNumero = bAvant ? 1 : N;
  if (N == 0) {
    *pllNumero = bAvant ? -1 : 0;
    return false;
  }
  CRecordKQStack r(nTailleDonnees(), nNbNullables());
  for (int64_t n = *pllNumero; n >= 1 && n <= N; n += bAvant ? 1 : -1) {
    *pllNumero = n;
    pclFic->LitEnregistrementNumero(n, r, 0, false);
    if (!r.vbActif()) continue;
    const uint8_t* p = r.vpGetAdresseLecture(clRubrique.nPosition);
    const uint32_t nStocke = clRubrique.nLongueurValeur(p, -1, 0);
    if (bCleEntiere ? (nStocke == nLongueur && std::memcmp(p, pValeur, nLongueur) == 0)
                    : (nStocke >= nLongueur && std::memcmp(p, pValeur, nLongueur) == 0)) {
      return true;
    }
  }
  return false;
}

bool CTableKQ::bLitRecherche(CDataAccess* pclAcces, const CItem& clRubrique, const uint8_t* pValeur,
                             uint32_t nLongueur, uint64_t nOptions, CRecordKQ& clRecord, stPositionCleArbre* pstPosition) {
  CVerrou v(*this);
  Appelant(pclAcces);
  const bool bAvant = (nOptions & 0x2) != 0;
  const bool bCleEntiere = (nOptions & 0x1000) == 0;
  int64_t ll = -1;
  bool bTrouve = false;
  int32_t nCle = -1;
  for (uint32_t i = 0; i < m_pDescription->nGetNbCles(); ++i) {
    if (m_pDescription->pGetCle(i) == &clRubrique) nCle = static_cast<int32_t>(i);
  }
  if (nCle >= 0) {
    stPositionCleArbre stLocale;
    stPositionCleArbre& st = pstPosition != nullptr ? *pstPosition : stLocale;
    bTrouve = vbChercheCle(&ll, static_cast<uint32_t>(nCle), st, pValeur, nLongueur, bCleEntiere, bAvant);
    if (!bTrouve) return false;
  } else {
    if ((nOptions & kLitEnregistrement) == 0) {
      _CXErrorModule7 e(71027, clRubrique.pszNom.c_str(), m_szNom.c_str());
      AjouteLigneErreurInterne(e, kSource, 34);
      throw e;
    }
    bTrouve = bRechercheSequentielle(&ll, clRubrique, pValeur, nLongueur, bCleEntiere, bAvant);
    if (ll < 1) throw CXException_EOF(ll);
    if (!bTrouve) {
      // The access stays on the last record examined; a search that found
      // nothing answers not found, whatever that record is.
      LitEtPositionne(pclAcces, ll, clRecord, true, 0, 0);
      return false;
    }
  }
  LitEtPositionne(pclAcces, ll, clRecord, true, nGenreVerrou(nOptions), nOptions & 0x10000000);
  return true;
}

int32_t CTableKQ::vnPositionPourMille(int32_t nCle, const stPositionCleArbre& stPosition, int64_t llCourant,
                                      int32_t nPrecision) {
  CVerrou v(*this);
  if (nCle >= 0) {
    CBTree& clArbre = Arbre(static_cast<uint32_t>(nCle));
    CPorteeAccesIndex clLecture(pclNdx, kAccesIndexLecture);
    const uint32_t n = clArbre.nGetPosition(stPosition, nPrecision);
    return n == kPositionAucune ? -1 : static_cast<int32_t>(n);
  }
  const int64_t n = vnNombreEmplacements();
  if (n == 0) return -1;
  return static_cast<int32_t>((n + 1000 * llCourant - 1) / n);
}

int64_t CTableKQ::vPositionnePourMille(CDataAccess* pclAcces, int32_t nCle, stPositionCleArbre& stPosition,
                                       uint32_t nPourMille, int32_t nPrecision, CRecordKQ& clRecord) {
  CVerrou v(*this);
  Appelant(pclAcces);
  int64_t ll = -1;
  if (nCle >= 0) {
    CBTree& clArbre = Arbre(static_cast<uint32_t>(nCle));
    CPorteeAccesIndex clLecture(pclNdx, kAccesIndexLecture);
    ll = clArbre.AllerPosition(stPosition, nPourMille, nPrecision);
  } else {
    const int64_t n = static_cast<int64_t>(nPourMille) * nCompteEnregistrements(pclAcces, kEtatsTous, false) / 1000;
    if (n == 0) throw CXException_EOF(n);
    ll = pclFic->nEnregistrementActifProche(n);
  }
  if (ll == -1) throw CXException_EOF(ll);
  LitEtPositionne(pclAcces, ll, clRecord, true, 0, 0);
  return ll;
}

int64_t CTableKQ::vllNombreEnregistrements(CDataAccess* pclAcces, uint32_t nEtats, uint64_t nOptions) {
  CVerrou v(*this);
  Appelant(pclAcces);
  return nCompteEnregistrements(pclAcces, nEtats, (nOptions & 0x2000) == 0);
}

uint32_t CTableKQ::vnCompteurModification(CDataAccess* pclAcces) {
  CVerrou v(*this);
  Appelant(pclAcces);
  return pclFic->nLitCompteurModification();
}

int32_t CTableKQ::vnEtatEnregistrement(CDataAccess* pclAcces, int64_t llNumero) {
  CVerrou v(*this);
  Appelant(pclAcces);
  VerifieNumeroVerrou(llNumero);
  return pclFic->nEtatEnregistrement(llNumero);
}

bool CTableKQ::vbCompteOccurrences(uint32_t nCle, const uint8_t* pValeur, uint32_t nLongueur, int64_t nMinimum,
                                   int64_t nMaximum, bool* pbUn) {
  CVerrou v(*this);
  CBTree& clArbre = Arbre(nCle);
  std::vector<uint8_t> vCle;
  ConstruitCleValeur(nCle, pValeur, nLongueur, true, vCle);
  int64_t nLimite = pbUn != nullptr ? std::max<int64_t>(nMinimum, 1) : 0;
  if (nMaximum != -1 && nMaximum + 1 > nLimite) nLimite = nMaximum + 1;
  if (nMinimum != -1 && nMinimum > nLimite) nLimite = nMinimum;
  CPorteeAccesIndex clLecture(pclNdx, kAccesIndexLecture);
  stPositionCleArbre st;
  int64_t ll = -1;
  int64_t nCompte = 0;
  if (clArbre.bCherche(ll, st, vCle.data(), static_cast<uint32_t>(vCle.size()), true)) {
    nCompte = 1;
    // Further entries of the same key, up to the limit.
    while (nCompte < nLimite && clArbre.bLitDeplace(ll, st, 1, 1, false) && st.tabEntree.size() >= vCle.size() &&
           std::memcmp(st.tabEntree.data(), vCle.data(), vCle.size()) == 0) {
      ++nCompte;
    }
  }
  if (pbUn != nullptr) *pbUn = nCompte > 0;
  if (nMinimum != -1 && nCompte < nMinimum) return false;
  return nMaximum == -1 || nCompte <= nMaximum;
}
