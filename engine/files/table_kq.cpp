#include "engine/files/table_kq.h"

#include <algorithm>
#include <cwctype>

#include "engine/access/data_access.h"
#include "engine/base/errors/engine_error.h"
#include "engine/descriptions/table_desc.h"
#include "engine/files/data_file.h"
#include "engine/files/table_description_fic.h"
#include "engine/index/btree.h"
#include "engine/index/index_file.h"
#include "engine/items/item.h"
#include "engine/records/record_kq.h"

namespace {

constexpr uint32_t kSource = 30;

}  // namespace

CTableKQ::CTableKQ(const wchar_t* pszChemin, int32_t nGenre, int32_t nModeVerrou, int32_t nParametreVerrou)
    : CTableDisk(pszChemin, nGenre, nModeVerrou, nParametreVerrou) {}

CTableKQ::~CTableKQ() {
  try {
    FermeEtLibereFichiers();
  } catch (...) {
  }
}

void CTableKQ::FermeEtLibereFichiers() {
  FermeFichiers();
  delete pclNdx;
  pclNdx = nullptr;
  delete pclFic;
  pclFic = nullptr;
  if (m_pclDescFic != nullptr) m_pclDescFic->vnRelease();
  m_pclDescFic = nullptr;
}

void CTableKQ::vAttacheDescription(CDataAccess* pclAcces, CTableDesc* pclDescription) {
  CVerrou v(*this);
  if (pclDescription == m_pDescription) return;
  FermeEtLibereFichiers();
  CTableDesc* pAncienne = m_pDescription;
  CTable::vAttacheDescription(pclAcces, pclDescription);
  if (pAncienne != nullptr) pAncienne->nRelease();
  m_nModeOuverture = -1;
  if (pclDescription == nullptr) return;
  m_pclDescFic = new CDescriptionTable(pclDescription);
  m_pclDescFic->nAddRef();
  pclFic = new CFileFic(m_pclDescFic);
  pclFic->SetDescriptionDonnee(true);
  pclFic->SetModeVerrou(nGetModeVerrou());
  if (pclDescription->bACles()) {
    pclNdx = new CFileNdx(static_cast<uint16_t>(pclDescription->nGetNbCles()), 1);
    pclNdx->SetModeVerrou(nGetModeVerrou());
  }
}

void CTableKQ::vVerifieDescription(CDataAccess*) const {
  const CTableDesc* d = m_pDescription;
  // Memo, full-text, spatial and vector files have no file object yet.
  if (d == nullptr || d->nGetNbMemos() > 0 || d->bAIndexTexte() || d->nGetNbRubriques200() > 0 ||
      d->nGetNbIndexVecteurs() > 0) {
    vLeveErreurAvecObjet(8, m_szNom.c_str(), kSource, 63, 75320, m_szNom.c_str());
  }
}

int32_t CTableKQ::nGetCode(int32_t nValeurContexte, int32_t nCode, int32_t nValeur2) {
  CVerrou v(*this);
  const int32_t nAvant = CTableDisk::nGetCode(nValeurContexte, nCode, nValeur2);
  if (pclFic != nullptr) pclFic->SetModeVerrou(nCode);
  if (pclNdx != nullptr) pclNdx->SetModeVerrou(nCode);
  return nAvant;
}

bool CTableKQ::vbEstOuvert() {
  CVerrou v(*this);
  return pclFic != nullptr && pclFic->vbEstOuvert();
}

std::wstring CTableKQ::NomFichierDonnees() const {
  std::wstring s = m_szNom;
  const std::wstring sExtension = m_pDescription != nullptr ? m_pDescription->pszGetExtension() : L"";
  if (sExtension.empty()) return s + L".fic";
  if (sExtension[0] != L'.') s += L'.';
  for (wchar_t c : sExtension) s += static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
  return s;
}

std::wstring CTableKQ::NomFichier(const wchar_t* pszExtension) const { return m_szNom + pszExtension; }

void CTableKQ::FermeFichiers() {
  CVerrou v(*this);
  LibereArbresCles();
  if (pclFic != nullptr && pclFic->vbEstOuvert()) pclFic->vFerme();
  if (pclNdx != nullptr && pclNdx->vbEstOuvert()) pclNdx->vFerme();
}

void CTableKQ::LibereArbresCles() {
  for (CBTree* p : tabpBTree) delete p;
  tabpBTree.clear();
}

int64_t CTableKQ::vnNombreEmplacements() {
  CVerrou v(*this);
  const uint32_t nTaille = pclFic->nGetTailleEnregistrement();
  if (nTaille == 0) return 0;
  const int64_t llDebut = pclFic->llGetPositionEnregistrement1();
  return std::max<int64_t>(pclFic->vllGetTaille() - llDebut, 0) / nTaille;
}

CRecordKQ* CTableKQ::vpCreeEnregistrement() {
  CVerrou v(*this);
  return pclFic->pclNouvelEnregistrement();
}

int64_t CTableKQ::nCompteEnregistrements(CDataAccess* pclAcces, uint32_t nEtats, bool bRelit) {
  CVerrou v(*this);
  const bool bCles = m_pDescription != nullptr && m_pDescription->bACles();
  const int32_t nGenre = pclAcces != nullptr ? pclAcces->vnGetGenre() : 0;
  uint32_t n = nEtats & (kEtatsActifs | kEtatsRayes | kEtatsSupprimes);
  if ((nEtats & kEtatsSelonCles) != 0) {
    n |= bCles || nGenre == 5 || nGenre == 8 || nGenre == 7 ? kEtatsActifs
                                                              : kEtatsActifs | kEtatsRayes | kEtatsSupprimes;
  }
  if ((nEtats & kEtatsNonActifs) != 0 && (bCles || nGenre == 5 || nGenre == 7 || nGenre == 8))
    n |= kEtatsRayes | kEtatsSupprimes;
  if ((nEtats & kEtatsTous) != 0) n = kEtatsActifs | kEtatsRayes | kEtatsSupprimes;
  int64_t ll = 0;
  bool bPremier = true;
  const auto Lit = [&](auto fLecture) {
    ll += fLecture(bRelit && bPremier);
    bPremier = false;
  };
  if ((n & kEtatsActifs) != 0) Lit([&](bool b) { return pclFic->nNbEnregistrementsActifs(b); });
  if ((n & kEtatsRayes) != 0) Lit([&](bool b) { return pclFic->nNbEnregistrementsRayes(b); });
  if ((n & kEtatsSupprimes) != 0) Lit([&](bool b) { return pclFic->nNbEnregistrementsSupprimes(b); });
  return ll;
}
