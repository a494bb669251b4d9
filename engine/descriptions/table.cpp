#include "engine/descriptions/table.h"

#include <vector>

#include "base/file/path.h"
#include "engine/base/errors/engine_error.h"
#include "engine/base/io/file_operations.h"
#include "engine/descriptions/table_desc.h"
#include "engine/items/item.h"
#include "engine/records/memo_value.h"
#include "engine/records/record_kq.h"

namespace {

constexpr uint32_t kSource = 26;

}  // namespace

void SepareCheminNom(const std::wstring& sChemin, std::wstring* psRepertoire, std::wstring* psNom) {
  const size_t n = sChemin.find_last_of(L"/\\");
  const size_t nDebutNom = n == std::wstring::npos ? 0 : n + 1;
  if (psRepertoire != nullptr) psRepertoire->assign(sChemin, 0, nDebutNom);
  if (psNom != nullptr) psNom->assign(sChemin, nDebutNom, std::wstring::npos);
}

CTable::CTable(const wchar_t* pszNom, int32_t nGenre) : m_szNom(pszNom != nullptr ? pszNom : L""), m_nGenreTable(nGenre) {
  SepareCheminNom(m_szNom, &m_szRepertoire, nullptr);
}

CTable::~CTable() {
  if (m_pDescription != nullptr) m_pDescription->nRelease();
}

int32_t CTable::nEntreVerrou() {
  m_mutex.lock();
  // The mutex's own count stays at one whatever the nesting.
  if (m_nProfondeurVerrou.load() > 0) m_mutex.unlock();
  return m_nProfondeurVerrou.fetch_add(1) + 1;
}

void CTable::vSortVerrou() {
  if (m_nProfondeurVerrou.fetch_sub(1) == 1) m_mutex.unlock();
}

int32_t CTable::nLibereVerrouComplet() {
  if (m_nProfondeurVerrou.load() <= 0 || !m_mutex.try_lock()) return 0;
  // try_lock succeeds on a free mutex too: the depth read above may belong
  // to a holder that let go meanwhile.
  const int32_t n = m_nProfondeurVerrou.exchange(0);
  if (n <= 0) {
    m_nProfondeurVerrou.store(n);
    m_mutex.unlock();
    return 0;
  }
  m_mutex.unlock();
  m_mutex.unlock();
  return n;
}

void CTable::vRestaureVerrou(int32_t nProfondeur) {
  if (nProfondeur <= 0) return;
  m_mutex.lock();
  m_nProfondeurVerrou.store(nProfondeur);
}

void CTable::AjouteReference(uint32_t nDrapeaux) {
  ++m_nRef;
  if ((nDrapeaux & kTableSansUtilisateur) == 0) ++m_nUtilisateurs;
}

int32_t CTable::nRelease(uint32_t nDrapeaux) {
  if ((nDrapeaux & kTableSansUtilisateur) == 0) --m_nUtilisateurs;
  const int32_t n = --m_nRef;
  if (n == 0) delete this;
  return n;
}

void CTable::vAttacheDescription(CDataAccess*, CTableDesc* pclDescription) {
  CVerrou v(*this);
  if (pclDescription != nullptr) pclDescription->nAddRef();
  m_pDescription = pclDescription;
}

std::wstring CTable::pszGetNomPhysique() {
  CVerrou v(*this);
  return m_pDescription != nullptr ? m_pDescription->pszGetNomPhysique() : std::wstring();
}

const uint8_t* CTable::pGetGUIDFichier() const {
  return m_pDescription != nullptr ? m_pDescription->m_guidFichier : nullptr;
}

int32_t CTable::nGetCode(int32_t, int32_t, int32_t) { return 1031; }

int32_t CTable::nErreurNonDisponible(CXError* pclErreur) const {
  return nRemplitErreurKQ(pclErreur, kSource, 5, 72106, m_szNom.c_str());
}

std::wstring CTable::sGetNomFichier() const {
  std::wstring s;
  SepareCheminNom(m_szNom, nullptr, &s);
  return s;
}

namespace {

// The directory ("." when empty) made absolute and normalised.
bool bRepertoireAbsolu(const std::wstring& sDonne, std::wstring& sRepertoire, CXError* pclErreur) {
  std::wstring s = sDonne.empty() ? std::wstring(L".") : sDonne;
  for (wchar_t& c : s)
    if (c == L'\\') c = L'/';
  std::vector<wchar_t> tab(s.size() + 4098);
  int32_t nLongueur = 0;
  if (!bGetCheminComplet(tab.data(), static_cast<int32_t>(tab.size()), s.c_str(), &nLongueur, pclErreur)) return false;
  NormaliseChemin(tab.data());
  sRepertoire = tab.data();
  return true;
}

}  // namespace

bool CTable::bGetRepertoire(std::wstring& sRepertoire, CXError* pclErreur) const {
  return bRepertoireAbsolu(m_szRepertoire, sRepertoire, pclErreur);
}

bool CTable::bGetRepertoireAnnexe(std::wstring& sRepertoire, CXError* pclErreur) {
  CVerrou v(*this);
  const std::wstring s = m_pDescription != nullptr ? m_pDescription->pszGetRepAnnexe() : std::wstring();
  return bRepertoireAbsolu(s, sRepertoire, pclErreur);
}

CRecord* CTable::pGetCopieEnregistrementDefaut() {
  CVerrou v(*this);
  const auto* p = m_pDescription != nullptr ? dynamic_cast<const CRecordKQ*>(m_pDescription->pGetEnregistrementDefaut())
                                            : nullptr;
  return p != nullptr ? p->vpDuplique(7) : nullptr;
}

std::wstring pszCleTable(const wchar_t* pszA, const wchar_t* pszB, const wchar_t* pszChemin) {
  std::wstring s = pszA != nullptr ? pszA : L"";
  s += L'\x0001';
  if (pszB != nullptr) s += pszB;
  s += L'\x0001';
  if (pszChemin == nullptr || pszChemin[0] != L'.') s += L".\\";
  if (pszChemin != nullptr) s += pszChemin;
  for (wchar_t& c : s)
    if (c == L'/') c = L'\\';
  return s;
}

std::wstring pszCompleteExtension(const CTableDesc& clDescription, const wchar_t* pszChemin) {
  std::wstring sChemin = pszChemin != nullptr ? pszChemin : L"";
  std::wstring sNom;
  SepareCheminNom(sChemin, nullptr, &sNom);
  if (sNom.find(L'.') != std::wstring::npos) return sChemin;
  const wchar_t* pszExtension = clDescription.pszGetExtension();
  if (pszExtension[0] != L'.') sChemin += L'.';
  sChemin += pszExtension;
  return sChemin;
}

CMemo* pCreeMemo(const CItem& clRubrique) {
  switch (clRubrique.nStockage) {
    case 12: case 21: case 27: case 29: return new CMemoKQTexteOuSpatial(12);
    case 13: return new CMemoKQBinary();
    case 30: case 31: return new CMemoKQTexteOuSpatial(clRubrique.nStockage);
    default: return nullptr;
  }
}
