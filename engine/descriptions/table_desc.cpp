#include "engine/descriptions/table_desc.h"

#include <algorithm>
#include <cwctype>
#include <functional>
#include <new>

#include "engine/base/errors/engine_error.h"
#include "engine/index/index_semantic_desc.h"
#include "engine/items/item.h"

namespace {

constexpr uint32_t kSource = 40;

constexpr uint32_t kErreurInterne = 72326;

constexpr wchar_t kMarqueurBase[] = L"<MAIN_KQ_DIR>";
constexpr wchar_t kSousRepertoireSauvegarde[] = L"__JNLBackup";

std::atomic<const IFabriqueEnregistrement*> g_pFabriqueEnregistrement{nullptr};

void Affecte(std::wstring& s, const wchar_t* psz) {
  if (psz == nullptr) {
    s.clear();
  } else if (s.c_str() != psz) {
    s = psz;
  }
}

void Elague(std::wstring& s) {
  size_t a = 0;
  size_t b = s.size();
  while (a < b && std::iswspace(static_cast<wint_t>(s[a]))) ++a;
  while (b > a && std::iswspace(static_cast<wint_t>(s[b - 1]))) --b;
  s = s.substr(a, b - a);
}

}  // namespace

void InstalleFabriqueEnregistrement(const IFabriqueEnregistrement* pFabrique) {
  g_pFabriqueEnregistrement.store(pFabrique);
}

const IFabriqueEnregistrement* pGetFabriqueEnregistrement() { return g_pFabriqueEnregistrement.load(); }

CTableDesc::CTableDesc() {
  vReinitialise();
  m_byEtat &= static_cast<uint8_t>(~(kEtatLectureSeule | kEtatEnregistre | kEtatVerifie | kEtatVue));
}

CTableDesc::~CTableDesc() { vLibere(); }

// --- Lifetime.

int32_t CTableDesc::nAddRef() { return m_clCompteurs.nAjoute(false); }
int32_t CTableDesc::nAddRefInterface() { return m_clCompteurs.nAjoute(true); }

int32_t CTableDesc::nRelease() {
  bool bDernier;
  const int32_t n = m_clCompteurs.nRelache(false, bDernier);
  if (bDernier) delete this;
  return n;
}

int32_t CTableDesc::nReleaseInterface() {
  bool bDernier;
  const int32_t n = m_clCompteurs.nRelache(true, bDernier);
  if (bDernier) delete this;
  return n;
}

int32_t CTableDesc::nGetRefMoteur() const { return m_clCompteurs.nGet(false); }
int32_t CTableDesc::nGetRefInterface() const { return m_clCompteurs.nGet(true); }

void CTableDesc::vReinitialise() {
  for (std::wstring* p : {&m_pszNom, &m_pszTexteSupplementaire, &m_pszNomLogique, &m_pszNomPhysique,
                          &m_pszCodeCourt, &m_pszExtension, &m_pszRepertoireResolu, &m_pszCollation,
                          &m_pszRepertoire, &m_pszRepJournal, &m_pszRepJournal2, &m_pszRepSauvegardeJournal,
                          &m_pszRepAnnexe, &m_pszRepAnnexeResolu}) {
    p->clear();
  }
  m_nGenre = 1;
  m_nSousGenre = -1;
  std::fill(std::begin(m_szIdentifiant1), std::end(m_szIdentifiant1), L'\0');
  std::fill(std::begin(m_szIdentifiant2), std::end(m_szIdentifiant2), L'\0');
  std::fill(std::begin(m_guidFichier), std::end(m_guidFichier), 0);
  m_nGeneration = 0;
  m_nTailleEnregistrement = m_nNbValeurs = 0;
  m_nNbRubriques = m_nNbCles = m_nNbMemos = 0;
  m_nOptionA = 0;
  m_nOptionB = 2050;
  m_nCryptageFic = m_nCryptageNdx = m_nCryptageMmo = 3;
  m_byEtat |= 0x38;
  m_nOptionMemo = 0;
  m_nOptionC = 0;
  m_dwOptions = 1u << 24;
  m_pEnregistrementDefaut = nullptr;
  m_pCleDefaut = nullptr;
  m_bFichierSpecial = 0;
  for (auto* p : {&m_tabRubriques, &m_tabCles, &m_tabRubriques200, &m_tabRubriquesIndexees, &m_tabMemos}) {
    std::vector<CItem*>().swap(*p);
  }
  m_pszRepertoireBase = L".";
  m_pszRepJournalResolu = L".";
  m_pszRepJournal2Resolu = L".";
  m_pszRepSauvegardeJournalResolu = L".\\__JNLBackup";
}

void CTableDesc::vLibereIndex() {
  m_tabIndexTexte.clear();
  m_tabIndexSemantique.clear();
}

void CTableDesc::vLibereRubriques() {
  std::vector<CItem*> tab;
  tab.swap(m_tabRubriques);
  for (auto* p : {&m_tabCles, &m_tabRubriques200, &m_tabRubriquesIndexees, &m_tabMemos}) {
    std::vector<CItem*>().swap(*p);
  }
  m_nNbRubriques = m_nNbCles = m_nNbMemos = 0;
  m_pCleDefaut = nullptr;
  for (CItem* p : tab) p->nRelease();
}

void CTableDesc::vLibere() {
  vLibereIndex();
  vLibereRubriques();
  if (m_pEnregistrementDefaut != nullptr) {
    CRecord* p = m_pEnregistrementDefaut;
    m_pEnregistrementDefaut = nullptr;
    if (const IFabriqueEnregistrement* pF = g_pFabriqueEnregistrement.load()) pF->vReleaseEnregistrement(p);
  }
}

// --- Names and directories.

void CTableDesc::vSetNom(const wchar_t* psz) {
  Affecte(m_pszNomLogique, psz);
  Affecte(m_pszNom, psz);
}

void CTableDesc::vSetNomCourant(const wchar_t* psz) {
  std::wstring s = psz != nullptr ? psz : L"";
  m_pszNomLogique = m_pszNom;
  m_pszNom.swap(s);
}

void CTableDesc::vSetNomPhysique(const wchar_t* psz) { Affecte(m_pszNomPhysique, psz); }

void CTableDesc::vSetCodeCourt(const wchar_t* psz) {
  Affecte(m_pszCodeCourt, psz);
  if (m_pszCodeCourt.size() > 2) m_pszCodeCourt.resize(2);
}

const wchar_t* CTableDesc::pszSetExtension(const wchar_t* psz) {
  if (psz != nullptr && *psz != 0 && *psz != L'.') {
    m_pszExtension = std::wstring(L".") + psz;
  } else {
    Affecte(m_pszExtension, psz);
  }
  return m_pszExtension.c_str();
}

const wchar_t* CTableDesc::pszGetExtension() const {
  return m_pszExtension.empty() ? L".fic" : m_pszExtension.c_str();
}

void CTableDesc::Resout(const std::wstring& sDonne, std::wstring& sResolu) const {
  std::wstring s = sDonne;
  const size_t nMarqueur = std::char_traits<wchar_t>::length(kMarqueurBase);
  for (size_t i = 0; (i = s.find(kMarqueurBase, i)) != std::wstring::npos; i += m_pszRepertoireBase.size()) {
    s.replace(i, nMarqueur, m_pszRepertoireBase);
  }
  sResolu.swap(s);
}

void CTableDesc::ResoutTout() {
  Resout(m_pszRepertoire, m_pszRepertoireResolu);
  Resout(m_pszRepJournal, m_pszRepJournalResolu);
  Resout(m_pszRepJournal2, m_pszRepJournal2Resolu);
  Resout(m_pszRepSauvegardeJournal, m_pszRepSauvegardeJournalResolu);
  Resout(m_pszRepAnnexe, m_pszRepAnnexeResolu);
}

void CTableDesc::vSetRepertoire(const wchar_t* psz) {
  Affecte(m_pszRepertoire, psz);
  Elague(m_pszRepertoire);
  Resout(m_pszRepertoire, m_pszRepertoireResolu);
}

void CTableDesc::vSetRepertoireBase(const wchar_t* psz) {
  std::wstring s = psz != nullptr ? psz : L"";
  Elague(s);
  std::replace(s.begin(), s.end(), L'\\', L'/');
  while (!s.empty() && s.back() == L'/') s.pop_back();
  m_pszRepertoireBase = s.empty() ? L"." : s;
  ResoutTout();
}

void CTableDesc::vSetRepJournal(const wchar_t* psz) {
  Affecte(m_pszRepJournal, psz);
  Elague(m_pszRepJournal);
  Resout(m_pszRepJournal, m_pszRepJournalResolu);
}

void CTableDesc::vSetRepJournal2(const wchar_t* psz) {
  Affecte(m_pszRepJournal2, psz);
  Elague(m_pszRepJournal2);
  Resout(m_pszRepJournal2, m_pszRepJournal2Resolu);
}

void CTableDesc::vSetRepSauvegardeJournal(const wchar_t* psz, bool bSousRepertoire) {
  Affecte(m_pszRepSauvegardeJournal, psz);
  Elague(m_pszRepSauvegardeJournal);
  if (bSousRepertoire && psz != nullptr) {
    if (m_pszRepSauvegardeJournal.empty()) {
      m_pszRepSauvegardeJournal = L".\\";
    } else if (m_pszRepSauvegardeJournal.back() != L'\\') {
      m_pszRepSauvegardeJournal += L'\\';
    }
    m_pszRepSauvegardeJournal += kSousRepertoireSauvegarde;
  }
  Resout(m_pszRepSauvegardeJournal, m_pszRepSauvegardeJournalResolu);
}

void CTableDesc::vSetRepAnnexe(const wchar_t* psz) {
  Affecte(m_pszRepAnnexe, psz);
  Elague(m_pszRepAnnexe);
  Resout(m_pszRepAnnexe, m_pszRepAnnexeResolu);
}

bool CTableDesc::bSetLectureSeule(bool bLectureSeule) {
  const bool bAvant = (m_byEtat & kEtatLectureSeule) != 0;
  m_byEtat = static_cast<uint8_t>(bLectureSeule ? m_byEtat | kEtatLectureSeule : m_byEtat & ~kEtatLectureSeule);
  for (CItem* p : m_tabRubriques) p->Verrouille(bLectureSeule);
  return bAvant;
}

// --- Record layout.

void CTableDesc::vSetNombres(uint32_t nRubriques, uint32_t nCles, uint32_t nMemos) {
  m_nNbRubriques = nRubriques;
  m_nNbCles = nCles;
  m_nNbMemos = nMemos;
}

uint64_t CTableDesc::nTailleBufferEnregistrement() const {
  const uint64_t n = m_tabRubriques.size();
  switch (m_nGenre) {
    case 1: case 2: case 6: case 18: return uint64_t{m_nTailleEnregistrement} + 8 + (n > 0 ? (n - 1) / 8 + 1 : 0);
    case 3: case 14: return n > 0 ? uint64_t{m_nTailleEnregistrement} + 1 : 0;
    default: return n > 0 ? m_nTailleEnregistrement : 0;
  }
}

uint64_t CTableDesc::nFinRubrique(const CItem& clRubrique) {
  const uint64_t n = uint64_t{clRubrique.nPosition} + uint64_t{clRubrique.nDimension} * clRubrique.nTaille;
  if (n > UINT32_MAX) vLeveErreurKQ(kSource, 90, kErreurInterne);
  return n;
}
