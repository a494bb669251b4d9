#include "engine/files/table_description_fic.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <string>

#include "base/string/tstring.h"
#include "base/string/xystring.h"
#include "base/text/code_page.h"
#include "engine/base/errors/engine_error.h"
#include "engine/base/io/zv_buffer_kq.h"
#include "engine/descriptions/table_desc.h"
#include "engine/index/index_semantic_desc.h"
#include "engine/items/item.h"
#include "engine/records/record_kq.h"

namespace {

constexpr uint32_t kSource = 5;
constexpr uint32_t kPointMalforme = 16;
constexpr uint32_t kErreurMalforme = 70418;
constexpr uint32_t kErreurExpression = 72354;
constexpr int32_t kPageCode1252 = 1252;
// Longest texts a reader keeps.
constexpr size_t kCapaciteTexte = 260;
constexpr size_t kCapaciteNomRubrique = 255;
constexpr uint16_t kLongueurLongueMax = 260;

// Description option bits stored in the flag byte, by flag bit.
constexpr uint8_t kanOptionsDrapeaux[8] = {26, 27, 29, 31, 28, 0xFF, 24, 23};
constexpr uint32_t kOptionPlage = 1u << 25;
constexpr uint32_t kOptionJournal = 1u << 29;
constexpr uint32_t kOptionScelle = 1u << 22;
constexpr uint32_t kOptionNull = 1u << 24;
// Item option word bits kept as they are, and the option pair.
constexpr uint32_t kMasqueOptionsRubrique = 0xF3180000u;
constexpr uint32_t kOptionPaire1 = 1u << 27;
constexpr uint32_t kOptionPaire2 = 1u << 26;
constexpr uint32_t kOptionEntrees13 = 1u << 30;
// Expression flags in the item's state byte (bits 3 to 5).
constexpr uint8_t kExpressionStockee10 = CItem::kEtatStocke10;
constexpr uint8_t kExpressionStockee20 = CItem::kEtatStocke20;

[[noreturn]] void LeveMalforme() { vLeveErreurKQ(kSource, kPointMalforme, kErreurMalforme); }

void Exige(bool b) {
  if (!b) LeveMalforme();
}

bool bStockageTexteLocal(int32_t n) { return n == 20 || n == 21; }

std::string s1252(const std::wstring& s) {
  if (s.empty()) return {};
  const int32_t n = nWideCharToMultiByte(kPageCode1252, 0, s.c_str(), static_cast<int32_t>(s.size()), nullptr, 0,
                                         "?", nullptr);
  std::string r(static_cast<size_t>(std::max(n, 0)), '\0');
  if (n > 0)
    nWideCharToMultiByte(kPageCode1252, 0, s.c_str(), static_cast<int32_t>(s.size()), r.data(), n, "?", nullptr);
  return r;
}

std::wstring sDepuisOctets(const std::string& s, int32_t nPageCode, size_t nCapacite);

// A text has a form in code page 1252 when it comes back unchanged.
bool bEn1252(const std::wstring& s) { return sDepuisOctets(s1252(s), kPageCode1252, SIZE_MAX) == s; }

std::wstring sDepuisOctets(const std::string& s, int32_t nPageCode, size_t nCapacite) {
  if (s.empty()) return {};
  const auto n = nMultiByteToWideChar(nPageCode, 0, s.data(), static_cast<int32_t>(s.size()),
                                      nullptr, 0);
  std::wstring r(static_cast<size_t>(std::max(n, 0)), L'\0');
  if (n > 0)
    nMultiByteToWideChar(nPageCode, 0, s.data(), static_cast<int32_t>(s.size()), r.data(), n);
  if (r.size() > nCapacite) r.resize(nCapacite);
  return r;
}

// The forms of the texts that are not UTF-8.
enum class eForme { Courte, Longue, LongueCompacte };

}  // namespace

// --- writing -------------------------------------------------------------

class CEcrivainDescription {
 public:
  CEcrivainDescription(CZVBufferKQ& b, bool bUnicode) : m_b(b), m_bUnicode(bUnicode) {}

  template <typename T>
  void Entier(T n) {
    m_b.Ecrit(&n, sizeof n);
  }
  void Octets(const void* p, size_t n) { m_b.Ecrit(p, n); }
  void TexteZ(const std::string& s) {
    m_b.Ecrit(s.data(), s.size());
    m_b.EcritRepete(0, 1);
  }
  void UTF8(const std::wstring& s) {
    std::string r;
    if (!s.empty()) {
      const int32_t n = nWideCharToMultiByte(kPageCodeUTF8, 0, s.c_str(), static_cast<int32_t>(s.size()), nullptr,
                                             0, nullptr, nullptr);
      r.resize(static_cast<size_t>(std::max(n, 0)));
      if (n > 0)
        nWideCharToMultiByte(kPageCodeUTF8, 0, s.c_str(), static_cast<int32_t>(s.size()), r.data(), n, nullptr,
                             nullptr);
    }
    TexteZ(r);
  }
  void Texte1252(const std::wstring& s) { TexteZ(s1252(s)); }
  void Compte(const std::wstring& s, eForme e) {
    std::string r = s1252(s);
    if (e == eForme::Courte) {
      if (r.size() > 255) r.resize(255);
      Entier(static_cast<uint8_t>(r.size()));
    } else {
      if (r.size() > kLongueurLongueMax) r.resize(kLongueurLongueMax);
      Entier(static_cast<uint16_t>(r.size()));
      if (e == eForme::LongueCompacte && r.empty()) return;
    }
    TexteZ(r);
  }
  void Nom(const std::wstring& s, eForme e) {
    if (m_bUnicode)
      UTF8(s);
    else
      Compte(s, e);
  }
  void Identifiant(const uint8_t ab[16]) {
    char sz[34];
    uint32_t n1;
    uint16_t n2, n3;
    std::memcpy(&n1, ab, 4);
    std::memcpy(&n2, ab + 4, 2);
    std::memcpy(&n3, ab + 6, 2);
    std::snprintf(sz, sizeof sz, "%08X%04X%04X%02X%02X%02X%02X%02X%02X%02X%02X", n1, n2, n3, ab[8], ab[9], ab[10],
                  ab[11], ab[12], ab[13], ab[14], ab[15]);
    Octets(sz, 33);
  }

 private:
  CZVBufferKQ& m_b;
  bool m_bUnicode;
};

// --- reading -------------------------------------------------------------

class CLecteurDescription {
 public:
  CLecteurDescription(CZVBufferKQ& b, bool bUnicode) : m_b(b), m_bUnicode(bUnicode) {}

  template <typename T>
  T Entier() {
    T n{};
    m_b.LitExact(&n, sizeof n);
    return n;
  }
  bool bReste() const { return m_b.nGetReste() > 0; }
  uint64_t nReste() const { return m_b.nGetReste(); }
  void Octets(void* p, size_t n) { m_b.LitExact(p, n); }
  void Saute(uint64_t n) {
    Exige(n <= m_b.nGetReste());
    std::string s(static_cast<size_t>(n), '\0');
    m_b.LitExact(s.data(), s.size());
  }
  // The bytes up to the next zero byte, which must come before the end.
  std::string TexteZ() {
    std::string s;
    for (;;) {
      const auto c = Entier<char>();
      if (c == 0) return s;
      s.push_back(c);
    }
  }
  std::wstring UTF8(size_t nCapacite = kCapaciteTexte) { return sDepuisOctets(TexteZ(), kPageCodeUTF8, nCapacite); }
  std::wstring Texte1252() { return sDepuisOctets(TexteZ(), kPageCode1252, kCapaciteTexte); }
  std::wstring Compte(eForme e, size_t nCapacite = kCapaciteTexte) {
    uint32_t n = 0;
    if (e == eForme::Courte) {
      n = Entier<uint8_t>();
    } else {
      n = Entier<uint16_t>();
      Exige(n <= kLongueurLongueMax);
      if (e == eForme::LongueCompacte && n == 0) return {};
    }
    Exige(n < m_b.nGetReste());
    std::string s(n, '\0');
    Octets(s.data(), n);
    Exige(Entier<uint8_t>() == 0);
    return sDepuisOctets(s, kPageCode1252, nCapacite);
  }
  std::wstring Nom(eForme e, size_t nCapacite = kCapaciteTexte) {
    return m_bUnicode ? UTF8(nCapacite) : Compte(e, nCapacite);
  }
  void Identifiant(uint8_t ab[16]) {
    char sz[33];
    Octets(sz, 33);
    Exige(sz[32] == 0);
    uint8_t abHex[16];
    for (size_t i = 0; i < 16; ++i) {
      uint8_t n = 0;
      for (size_t j = 0; j < 2; ++j) {
        const char c = sz[2 * i + j];
        uint8_t v = 0;
        if (c >= '0' && c <= '9')
          v = static_cast<uint8_t>(c - '0');
        else if (c >= 'A' && c <= 'F')
          v = static_cast<uint8_t>(c - 'A' + 10);
        else if (c >= 'a' && c <= 'f')
          v = static_cast<uint8_t>(c - 'a' + 10);
        else
          LeveMalforme();
        n = static_cast<uint8_t>(n << 4 | v);
      }
      abHex[i] = n;
    }
    // The text reads the first three fields as numbers, most significant
    // digit first; the stored identifier keeps them little-endian.
    const uint8_t anOrdre[16] = {3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15};
    for (size_t i = 0; i < 16; ++i) ab[anOrdre[i]] = abHex[i];
  }

 private:
  CZVBufferKQ& m_b;
  bool m_bUnicode;
};

// --- the description's pieces --------------------------------------------

namespace {

std::vector<CItem*> Rubriques(const CTableDesc& d) {
  std::vector<CItem*> tab;
  for (uint32_t i = 0; CItem* p = d.pGetRubrique(i); ++i) tab.push_back(p);
  return tab;
}

uint16_t nIndiceRubrique(const std::vector<CItem*>& tab, const CItem* p) {
  const auto it = std::find(tab.begin(), tab.end(), p);
  if (it == tab.end()) vLeveErreurKQ(kSource, 13, kErreurExpression);
  return static_cast<uint16_t>(it - tab.begin());
}

uint16_t nMotCle(const CItem& c) {
  const uint16_t f = c.wOptions;
  uint16_t w = f & 0x0300;
  if (f >= 0x1000) {
    w |= f & 0x30E0;
    w |= (f & 0x8000) != 0 ? 0x8000 : (f & 0x4000);
    w |= (f & 0x0800) != 0 ? 0x0800 : 0x0400;
  }
  return w;
}

bool bExpressionSansPlace(const CItem& c) {
  return c.vbAExpression() && (c.bEtat & (kExpressionStockee10 | kExpressionStockee20)) == 0;
}

// Type codes of earlier engines read as their present ones.
int32_t nTypeActuel(int32_t n) {
  switch (n) {
    case 19: case 20: return 36;
    case 21: case 22: return 3;
    case 31: case 32: return 5;
    default: return n;
  }
}

uint8_t nDrapeaux(const CTableDesc& d, bool bMotDePasse) {
  uint8_t n = 0;
  for (uint32_t i = 0; i < 8; ++i) {
    if (i == 5) {
      if (bMotDePasse) n |= 0x20;
    } else if ((d.m_dwOptions & (1u << kanOptionsDrapeaux[i])) != 0) {
      n |= static_cast<uint8_t>(1u << i);
    }
  }
  return n;
}

void EcritEntete(CEcrivainDescription& w, const CTableDesc& d, uint8_t byGenre4, uint8_t byOption,
                 uint8_t byVariantes3, bool bMotDePasse) {
  w.Octets(d.m_guidFichier, 16);
  w.Nom(d.pszGetNom(), eForme::Courte);
  w.Nom(d.pszGetNomPhysique(), eForme::Longue);
  w.Nom(d.pszGetExtension(), eForme::Longue);
  w.Nom(d.pszGetRepertoire(), eForme::Longue);
  w.Nom(d.pszGetRepAnnexe(), eForme::Longue);
  w.Entier(nDrapeaux(d, bMotDePasse));
  const int32_t anGenres[3] = {d.m_nCryptageFic, d.m_nCryptageNdx, d.m_nCryptageMmo};
  for (uint32_t i = 0; i < 3; ++i)
    w.Entier(static_cast<uint8_t>(anGenres[i] == 3 && (byVariantes3 >> i & 1) != 0 ? 0 : anGenres[i]));
  w.Entier(byGenre4);
  const uint8_t byEtat = (d.m_byEtat & 0x0C) == 0x0C ? 0 : d.m_byEtat;
  w.Entier(byEtat);
  w.Entier(byOption);
  const auto tab = Rubriques(d);
  w.Entier(static_cast<uint16_t>(tab.size()));
  w.Entier(static_cast<uint16_t>(d.nGetNbCles()));
  w.Entier(static_cast<uint16_t>(d.nGetNbMemos()));
}

void EcritRubriques(CEcrivainDescription& w, const CTableDesc& d) {
  const auto tab = Rubriques(d);
  for (const CItem* p : tab) {
    const CItem& c = *p;
    // The record keeps dimension and size in one and two bytes.
    if (c.nDimension > 0xFF || c.nTaille > 0xFFFF) vLeveErreurKQ(kSource, 13, kErreurExpression);
    w.Nom(c.pszNom, eForme::Courte);
    w.Entier(static_cast<uint16_t>(c.nType));
    w.Entier(static_cast<uint16_t>(c.nStockage));
    w.Identifiant(c.guidRubrique);
    w.Entier(nMotCle(c));
    uint16_t w2 = c.wOptions2 & 0xC000;
    if (c.vbCleComposee() || bExpressionSansPlace(c)) w2 |= 0x1000;
    w.Entier(w2);
    w.Entier(static_cast<uint8_t>(c.nDimension));
    w.Entier(static_cast<uint16_t>(c.nTaille));
    w.Entier(static_cast<uint16_t>(c.nParametre3));
    for (uint32_t i = 0; i < c.nDimension; ++i) w.Entier(uint8_t{0xC0});
    if (c.vbCleComposee()) {
      w.Entier(static_cast<uint16_t>(c.nNbComposantes()));
      for (const stCOMPOSANTE& st : c.tabComposantes) {
        w.Entier(nIndiceRubrique(tab, st.pRubrique));
        w.Entier(st.nOptions);
      }
    }
  }
}

// A description being read, owned until it is handed over.
struct stDescriptionLue {
  CTableDesc* p = nullptr;
  std::vector<CItem*> tab;
  ~stDescriptionLue() {
    if (p != nullptr) p->nRelease();
  }
  CTableDesc* pLibere() {
    CTableDesc* r = p;
    p = nullptr;
    return r;
  }
};

// The cipher kinds of the data, index and memo files (0 to 6), then a
// fourth byte, answered.
uint8_t nLitCryptages(CLecteurDescription& r, CTableDesc& d) {
  uint8_t ab[4];
  r.Octets(ab, 4);
  for (uint32_t i = 0; i < 3; ++i) Exige(ab[i] <= 6);
  d.m_nCryptageFic = ab[0];
  d.m_nCryptageNdx = ab[1];
  d.m_nCryptageMmo = ab[2];
  return ab[3];
}

void LitEntete(CLecteurDescription& r, CTableDesc& d, uint32_t nFormat, uint32_t& nRubriques, uint8_t& byGenre4,
               uint8_t& byOption, bool* pbMotDePasse = nullptr) {
  if (nFormat >= 4) r.Octets(d.m_guidFichier, 16);
  const std::wstring sNom = r.Nom(eForme::Courte);
  d.vSetNom(sNom.c_str());
  d.vSetNomCourant(sNom.c_str());
  d.vSetNomPhysique(r.Nom(eForme::Longue).c_str());
  d.pszSetExtension(r.Nom(eForme::Longue).c_str());
  d.vSetRepertoire(r.Nom(eForme::Longue).c_str());
  if (nFormat >= 4) d.vSetRepAnnexe(r.Nom(eForme::Longue).c_str());
  const auto n = r.Entier<uint8_t>();
  if (pbMotDePasse != nullptr) *pbMotDePasse = (n & 0x20) != 0;
  for (uint32_t i = 0; i < 8; ++i) {
    if (i == 5) continue;
    const uint32_t nBit = 1u << kanOptionsDrapeaux[i];
    d.m_dwOptions = (n >> i & 1) != 0 ? d.m_dwOptions | nBit : d.m_dwOptions & ~nBit;
  }
  d.m_nGenre = (d.m_dwOptions & kOptionJournal) != 0 ? 2 : 1;
  byGenre4 = nLitCryptages(r, d);
  d.m_byEtat = r.Entier<uint8_t>();
  byOption = r.Entier<uint8_t>();
  nRubriques = r.Entier<uint16_t>();
  const auto nCles = r.Entier<uint16_t>();
  const auto nMemos = r.Entier<uint16_t>();
  d.vSetNombres(nRubriques, nCles, nMemos);
}

void LitRubriques(CLecteurDescription& r, stDescriptionLue& lu, uint32_t nRubriques, uint32_t nFormat) {
  CTableDesc& d = *lu.p;
  struct stComposantes {
    CItem* pCle;
    std::vector<std::pair<uint16_t, uint16_t>> tab;
  };
  std::vector<stComposantes> tabComposees;
  uint64_t nPosition = 0;
  for (uint32_t i = 0; i < nRubriques; ++i) {
    std::unique_ptr<CItem> p(new CItem());
    CItem& c = *p;
    c.pszNom = r.Nom(eForme::Courte, kCapaciteNomRubrique);
    c.SetType(nTypeActuel(r.Entier<uint16_t>()));
    Exige(c.nStockage >= 0);
    r.Entier<uint16_t>();
    r.Identifiant(c.guidRubrique);
    const auto w = r.Entier<uint16_t>();
    const uint16_t w2 = nFormat >= 4 ? r.Entier<uint16_t>() : 0;
    c.nDimension = r.Entier<uint8_t>();
    Exige(c.nDimension >= 1);
    c.nTaille = r.Entier<uint16_t>();
    c.nParametre3 = r.Entier<uint16_t>();
    r.Saute(c.nDimension);
    c.wOptions = w >= 0x1000 ? static_cast<uint16_t>(w & 0xF8E0) | (w & 0x0300) : (w & 0x0300);
    c.wOptions2 = static_cast<uint16_t>((c.wOptions2 & ~0xC000) | (w2 & 0xC000));
    if (c.vbCleComposee()) {
      stComposantes st{&c, {}};
      const auto n = r.Entier<uint16_t>();
      Exige(uint64_t{n} * 4 <= r.nReste());
      for (uint32_t k = 0; k < n; ++k) {
        const auto nIndice = r.Entier<uint16_t>();
        st.tab.emplace_back(nIndice, r.Entier<uint16_t>());
      }
      tabComposees.push_back(std::move(st));
    } else if ((c.wOptions & 0xF300) != 0) {
      // A simple key or index is the single component of its own key.
      c.tabComposantes.assign(1, {&c, c.wOptions, 0});
    }
    const bool bSansPlace = (w2 & 0x1000) != 0;
    c.nPosition = static_cast<uint32_t>(nPosition);
    if (!bSansPlace) {
      nPosition += uint64_t{c.nDimension} * c.nTaille;
      Exige(nPosition <= UINT32_MAX);
    }
    d.nAjouteRubrique(p.get(), true, bSansPlace);
    lu.tab.push_back(p.release());
  }
  for (const stComposantes& st : tabComposees) {
    for (size_t k = 0; k < st.tab.size(); ++k) {
      const uint16_t n = st.tab[k].first;
      Exige(n < lu.tab.size() && lu.tab[n] != st.pCle && !lu.tab[n]->vbCleComposee());
      st.pCle->vSetComposanteCle(k, lu.tab[n], st.tab[k].second);
    }
  }
  d.vReconstruitCles();
  d.vReconstruitRubriques200();
  d.vNumeroteIndex();
  d.vReconstruitMemos();
}

}  // namespace

// --- the object ----------------------------------------------------------

CDescriptionTable::CDescriptionTable(CTableDesc* pDescription) : m_pDescription(pDescription) {
  m_pDescription->nAddRef();
}

CDescriptionTable::~CDescriptionTable() {
  SetJournalisee(nullptr);
  m_pDescription->nRelease();
}

void CDescriptionTable::SetJournalisee(CTableDesc* pJournalisee) {
  if (pJournalisee != nullptr) pJournalisee->nAddRef();
  if (m_pJournalisee != nullptr) m_pJournalisee->nRelease();
  m_pJournalisee = pJournalisee;
}

TabFiltresFTStockes& CDescriptionTable::GetFiltresFT(uint32_t n) {
  if (m_tabFiltresFT.size() < m_pDescription->nGetNbIndexTexte())
    m_tabFiltresFT.resize(m_pDescription->nGetNbIndexTexte());
  return m_tabFiltresFT.at(n);
}

uint32_t CDescriptionTable::vnTailleDonnees() const { return m_pDescription->nGetTailleEnregistrement(); }

uint32_t CDescriptionTable::vnNbNullables() const {
  if (!vbAutoriseNull()) return 0;
  uint32_t n = 0;
  for (const CItem* p : Rubriques(*m_pDescription)) n += p->vbSupporteNull() ? 1 : 0;
  return n;
}

bool CDescriptionTable::vbAutoriseNull() const { return (m_pDescription->m_dwOptions & kOptionNull) != 0; }
bool CDescriptionTable::vbGrandFichier() const { return (m_pDescription->m_dwOptions & (1u << 31)) != 0; }
bool CDescriptionTable::vbControleCle() const { return (m_pDescription->m_dwOptions & (1u << 28)) != 0; }
bool CDescriptionTable::vbPlageIdentifiants() const { return (m_pDescription->m_dwOptions & kOptionPlage) != 0; }
bool CDescriptionTable::vbScelle() const { return (m_pDescription->m_dwOptions & kOptionScelle) != 0; }
void CDescriptionTable::vSetPlageIdentifiants(bool bPlage) {
  CTableDesc& d = *m_pDescription;
  d.m_dwOptions = bPlage ? d.m_dwOptions | kOptionPlage : d.m_dwOptions & ~kOptionPlage;
}
int32_t CDescriptionTable::vnCryptageFic() const { return m_pDescription->m_nCryptageFic; }
const wchar_t* CDescriptionTable::vpszNom1() const { return m_pDescription->m_szIdentifiant1; }
const wchar_t* CDescriptionTable::vpszNom2() const { return m_pDescription->m_szIdentifiant2; }

void CDescriptionTable::vSetNoms(const wchar_t* pszNom1, const wchar_t* pszNom2) {
  std::wcsncpy(m_pDescription->m_szIdentifiant1, pszNom1 != nullptr ? pszNom1 : L"", 32);
  std::wcsncpy(m_pDescription->m_szIdentifiant2, pszNom2 != nullptr ? pszNom2 : L"", 32);
  m_pDescription->m_szIdentifiant1[32] = 0;
  m_pDescription->m_szIdentifiant2[32] = 0;
}

const uint8_t* CDescriptionTable::vpGetIdentifiant() const { return m_pDescription->m_guidFichier; }
void CDescriptionTable::vSetIdentifiant(const uint8_t ab[16]) { std::memmove(m_pDescription->m_guidFichier, ab, 16); }

CRecordKQ& CDescriptionTable::GetEnregistrementDefaut() {
  if (m_pDefaut == nullptr || m_pDefaut->nGetTailleDonnees() != vnTailleDonnees())
    m_pDefaut = std::make_unique<CRecordKQ>(vnTailleDonnees(), vnNbNullables());
  return *m_pDefaut;
}

bool CDescriptionTable::bNomsHors1252() const {
  for (const CTableDesc* p : std::initializer_list<const CTableDesc*>{m_pDescription, m_pJournalisee}) {
    if (p == nullptr) continue;
    const CTableDesc& d = *p;
    for (const std::wstring* s : {&d.pszGetRepJournal(), &d.pszGetRepJournal2(), &d.pszGetRepSauvegardeJournal(),
                                  &d.m_pszTexteSupplementaire, &d.pszGetNom(), &d.pszGetNomPhysique(),
                                  &d.pszGetRepertoire(), &d.pszGetRepAnnexe()})
      if (!bEn1252(*s)) return true;
    if (!bEn1252(d.pszGetExtension())) return true;
    for (const CItem* c : Rubriques(d))
      if (!bEn1252(c->pszNom) || !bEn1252(c->pszInfo1)) return true;
    for (uint32_t i = 0; CFTDesc* f = d.pGetIndexTexte(i); ++i)
      if (!bEn1252(f->sNom)) return true;
  }
  return false;
}

uint32_t CDescriptionTable::vnNiveauCompatibilite() const {
  const CTableDesc& d = *m_pDescription;
  uint32_t n = 5;
  const auto Au = [&n](uint32_t m) { n = std::max(n, m); };
  const bool bNulls = vbAutoriseNull();
  for (const CItem* p : Rubriques(d)) {
    const CItem& c = *p;
    const int32_t s = c.nStockage;
    const bool bTexteComposante = c.bCompositeAvecTexteUnicode();
    bool bTexteComposanteOptions = false;
    if (c.vbCleComposee())
      for (const stCOMPOSANTE& st : c.tabComposantes)
        bTexteComposanteOptions |= st.pRubrique != nullptr && bStockageTexteLocal(st.pRubrique->nStockage) &&
                                   (st.pRubrique->wOptions & 3) != 0;
    if (c.vbAExpression2()) Au(26);
    else if (s == 27) Au(21);
    else if (s == 28) Au(23);
    else if (c.nType >= 44 && c.nType <= 47) Au(19);
    else if ((c.dwProprietes & (kOptionPaire1 | kOptionPaire2)) != 0) Au(16);
    else if (c.vbAExpression() || c.nNbValeursDefautTexte() > 0) Au(15);
    else if (s == 23 || s == 24) Au(14);
    else if (bTexteComposante && (d.m_byEtat & 0x04) == 0) Au(9);
    else if ((bStockageTexteLocal(s) && (c.wOptions & 3) != 0) || bTexteComposanteOptions) Au(11);
    else if (bNulls && (c.dwProprietes & (1u << 28)) != 0 && c.nDimension <= 1 && c.nType != 24 && c.nType != 38 &&
             !c.vbCleComposee())
      Au(8);
    else if (s == 20 || s == 21 || s == 22) Au(6);
    else if (s == 29) Au(27);
    else if (s == 30 || s == 31) Au(29);
    if (c.vbIndex2065()) n = 30;
  }
  if (d.bAIndexTexte()) {
    Au(7);
    for (const TabFiltresFTStockes& tab : m_tabFiltresFT) {
      for (const stFiltreFTStocke& f : tab) {
        if (f.nGenre == 8 && f.nParametre >= 2) Au(13);
        else if (f.nGenre >= 5 && f.nGenre <= 7) Au(12);
      }
    }
  }
  if (d.nGetNbIndexSemantiques() > 0) n = 31;
  if (m_nTroisEtats == 2) Au(28);
  else if (m_nTroisEtats == 1) Au(25);
  else if (d.m_nCryptageFic == 5 || d.m_nCryptageFic == 6) Au(22);
  else if (d.m_nCryptageFic == 4) Au(20);
  else if (vbScelle()) Au(18);
  else if (bNomsHors1252()) Au(10);
  return n;
}

// --- the stored form -----------------------------------------------------

void CDescriptionTable::vEcrit(CZVBufferKQ& b, uint32_t nVersion, const stMateriauCle& stCle, int32_t nLangue,
                               int64_t llDateCreation) const {
  const uint32_t v = nVersion & 0xFFFF;
  CEcrivainDescription w(b, (nVersion >> 16) >= 10);
  std::vector<const CTableDesc*> tabDesc{m_pDescription};
  const bool bJournalisee = m_pJournalisee != nullptr && m_pDescription->m_nGenre == 2;
  if (bJournalisee) tabDesc.push_back(m_pJournalisee);
  // An expression that only the engine computes on the fly cannot be
  // stored: refused before anything is written.
  for (const CTableDesc* d : tabDesc)
    for (const CItem* c : Rubriques(*d))
      if (c->vbAExpression() && (c->bEtat & 0x30) == kExpressionStockee20)
        vLeveErreurKQ(kSource, 13, kErreurExpression, L"##InternalError##");

  EcritEntete(w, *m_pDescription, m_byGenre4, m_byOption, m_byVariantes3, m_bMotDePasse);
  EcritRubriques(w, *m_pDescription);
  w.Entier(static_cast<uint8_t>(bJournalisee ? 1 : 0));
  if (bJournalisee) {
    EcritEntete(w, *m_pJournalisee, 0, 0, 0, false);
    EcritRubriques(w, *m_pJournalisee);
    // Its default record: the journal keeps no default values of its own.
    b.EcritRepete(0, static_cast<size_t>(m_pJournalisee->nTailleBufferEnregistrement()));
  }
  w.Nom(m_pDescription->pszGetRepJournal(), eForme::LongueCompacte);
  w.Nom(m_pDescription->pszGetRepJournal2(), eForme::LongueCompacte);
  if (v < 10) return;
  w.Entier(nLangue);
  const auto EcritOptions = [&w](const CTableDesc& d) {
    for (const CItem* c : Rubriques(d)) {
      const uint32_t o = c->dwProprietes;
      w.Entier((o & kMasqueOptionsRubrique) | ((o & kOptionPaire1) != 0 ? kOptionPaire1 : (o & kOptionPaire2)));
      if (c->nStockage == 13 && (o & kOptionEntrees13) != 0) w.Entier(uint8_t{0});
    }
  };
  if (v >= 11) EcritOptions(*m_pDescription);
  if (v == 11) return;
  w.Nom(m_pDescription->pszGetRepSauvegardeJournal(), eForme::LongueCompacte);
  if (v >= 13 && bJournalisee) {
    w.Nom(m_pJournalisee->pszGetRepSauvegardeJournal(), eForme::LongueCompacte);
    w.Nom(m_pJournalisee->pszGetRepJournal(), eForme::LongueCompacte);
    w.Nom(m_pJournalisee->pszGetRepJournal2(), eForme::LongueCompacte);
    EcritOptions(*m_pJournalisee);
  }
  const auto ParDescription = [&tabDesc](auto f) {
    for (const CTableDesc* d : tabDesc) f(*d, d == tabDesc.front());
  };
  if (v >= 14) ParDescription([&](const CTableDesc& d, bool) {
    for (const CItem* c : Rubriques(d)) {
      if (bStockageTexteLocal(c->nStockage)) w.Texte1252(c->pszNomCollation);
      if (c->nStockage == 22) {
        w.Entier(c->nParametre1);
        w.Entier(c->nParametre2);
      }
    }
  });
  if (v >= 15) ParDescription([&](const CTableDesc& d, bool) {
    for (const CItem* c : Rubriques(d)) w.Nom(c->pszInfo1, eForme::Longue);
  });
  if (v >= 17) ParDescription([&](const CTableDesc& d, bool) { w.Nom(d.m_pszTexteSupplementaire, eForme::Courte); });
  if (v >= 18) ParDescription([&](const CTableDesc& d, bool) {
    for (CItem* c : Rubriques(d))
      if (c->vbCleComposee()) w.Entier(c->nTailleCle());
  });
  if (v >= 19) ParDescription([&](const CTableDesc& d, bool bPrincipale) {
    const auto nIndex = d.nGetNbIndexTexte();
    w.Entier(nIndex);
    const auto tab = Rubriques(d);
    for (uint32_t i = 0; i < nIndex; ++i) {
      const CFTDesc& f = *d.pGetIndexTexte(i);
      w.Nom(f.sNom, eForme::Longue);
      w.Entier(uint32_t{0});
      w.Entier(static_cast<uint32_t>(f.tabRubriques.size()));
      for (const std::wstring& s : f.tabRubriques) {
        const CItem* c = d.pChercheRubrique(s.c_str());
        w.Entier(static_cast<uint32_t>(nIndiceRubrique(tab, c)));
      }
      const bool bFiltres = bPrincipale && i < m_tabFiltresFT.size();
      const TabFiltresFTStockes vide;
      const TabFiltresFTStockes& tabF = bFiltres ? m_tabFiltresFT[i] : vide;
      w.Entier(static_cast<uint32_t>(tabF.size()));
      for (const stFiltreFTStocke& st : tabF) {
        w.Entier(st.nGenre);
        w.Entier(st.nParametre);
        w.Nom(L"", eForme::Longue);
        if ((nVersion >> 16) >= 12) {
          w.Entier(static_cast<uint32_t>(st.sDonnees.size()));
          w.Octets(st.sDonnees.data(), st.sDonnees.size());
        }
      }
    }
  });
  if (v >= 20) ParDescription([&](const CTableDesc& d, bool) {
    for (const CItem* c : Rubriques(d))
      if (bStockageTexteLocal(c->nStockage)) w.Texte1252(c->pszCollationDecrite);
  });
  if (v >= 21) ParDescription([&](const CTableDesc& d, bool) { w.Texte1252(d.m_pszCollation); });
  if (v >= 23) w.Entier(llDateCreation);
  if (v == 23) return;
  if (v >= 24) {
    for (const int32_t n : {m_pDescription->m_nCryptageFic, m_pDescription->m_nCryptageNdx,
                            m_pDescription->m_nCryptageMmo})
      w.Entier(static_cast<uint8_t>(n));
    w.Entier(m_byVariantes3);
  }
  // The definitions of structured items belong to the virtual machine's
  // type service: the block stays empty until the engine frames them.
  if (v >= 25) ParDescription([&](const CTableDesc&, bool) { w.Entier(uint32_t{0}); });
  if (v >= 26) ParDescription([&](const CTableDesc& d, bool) {
    const auto tab = Rubriques(d);
    uint16_t nExpressions = 0, nDefauts = 0;
    for (const CItem* c : tab) {
      nExpressions += c->vbAExpression() ? 1 : 0;
      nDefauts += c->nNbValeursDefautTexte() > 0 ? 1 : 0;
    }
    w.Entier(nExpressions);
    for (uint16_t i = 0; i < tab.size(); ++i) {
      if (!tab[i]->vbAExpression()) continue;
      w.Entier(i);
      w.Entier(static_cast<uint8_t>(tab[i]->bEtat >> 3 & 3));
      w.UTF8(tab[i]->pszExpression);
    }
    w.Entier(nDefauts);
    for (uint16_t i = 0; i < tab.size(); ++i) {
      const CItem& c = *tab[i];
      if (c.nNbValeursDefautTexte() == 0) continue;
      w.Entier(i);
      for (uint32_t k = 0; k < c.nDimension; ++k) {
        std::wstring s;
        bool bLarge = false;
        const bool bTexte = c.vbValeurDefautEstTexte(k) && c.vbGetValeurDefautTexte(k, s, bLarge);
        w.Entier(static_cast<uint8_t>(bTexte ? 1 : 0));
        if (bTexte) w.UTF8(s);
      }
    }
  });
  if (v >= 27) ParDescription([&](const CTableDesc& d, bool) {
    w.Entier(static_cast<uint8_t>((d.m_dwOptions & kOptionScelle) != 0 ? 1 : 0));
  });
  if (v < 28) return;
  const auto EcritCle = [&] {
    w.Entier(stCle.nIterations);
    w.Entier(uint8_t{16});
    w.Octets(stCle.abSel, 16);
    w.Entier(uint8_t{32});
    w.Octets(stCle.abControle, 32);
  };
  EcritCle();
  if (bJournalisee) EcritCle();
  ParDescription([&](const CTableDesc& d, bool) {
    for (const CItem* c : Rubriques(d))
      if (c->nStockage == 28) b.EcritRepete(0, 16);
  });
  if (v >= 29) ParDescription([&](const CTableDesc&, bool) { w.Entier(uint8_t{m_nTroisEtats == 1}); });
  if (v >= 30) ParDescription([&](const CTableDesc& d, bool) {
    const auto tab = Rubriques(d);
    uint16_t n = 0;
    for (const CItem* c : tab) n += c->vbAExpression2() ? 1 : 0;
    w.Entier(n);
    for (uint16_t i = 0; i < tab.size(); ++i) {
      if (!tab[i]->vbAExpression2()) continue;
      w.Entier(i);
      w.UTF8(tab[i]->pszExpression2);
    }
  });
  if (v >= 31) ParDescription([&](const CTableDesc&, bool) { w.Entier(uint8_t{m_nTroisEtats == 2}); });
  if (v >= 32) ParDescription([&](const CTableDesc& d, bool) {
    for (const CItem* c : Rubriques(d))
      if (c->nStockage == 30 || c->nStockage == 31) w.Entier(c->nTaille / 4);
  });
  if (v >= 33) {
    ParDescription([&](const CTableDesc& d, bool) {
      for (const CItem* c : Rubriques(d))
        if (c->vbIndex2065()) b.EcritRepete(0, 8);
    });
    ParDescription([&](const CTableDesc& d, bool) {
      w.Entier(d.nGetNbIndexSemantiques());
      for (uint32_t i = 0; i < d.nGetNbIndexSemantiques(); ++i) {
        const CIndexSemanticDesc& x = *d.pGetIndexSemantique(i);
        w.UTF8(std::wstring(x.sNom.pszGet() != nullptr ? x.sNom.pszGet() : L""));
        // Kind, model and parameters have no place in the description yet.
        w.Entier(uint32_t{0});
        w.UTF8(L"");
        for (uint32_t k = 0; k < 4; ++k) w.Entier(uint32_t{0});
        w.Identifiant(x.abIdentifiant);
        w.Entier(uint32_t{0});
      }
    });
  }
}

CDescriptionFic* CDescriptionTable::vpclLit(CZVBufferKQ& b, uint32_t nVersion, stMateriauCle& stCle,
                                            int32_t& nLangue, int64_t& llDateCreation) const {
  const uint32_t v = nVersion & 0xFFFF;
  const bool bUnicode = (nVersion >> 16) >= 10;
  CLecteurDescription r(b, bUnicode);
  stDescriptionLue principale, journalisee;
  principale.p = new CTableDesc();
  principale.p->nAddRef();
  uint8_t byGenre4 = 0, byOption = 0;
  uint32_t nRubriques = 0;
  bool bMotDePasse = false;
  LitEntete(r, *principale.p, v, nRubriques, byGenre4, byOption, &bMotDePasse);
  // The identifier-range option belongs to the data file's flag byte.
  principale.p->m_dwOptions &= ~kOptionPlage;
  LitRubriques(r, principale, nRubriques, v);
  if (v >= 4 && r.Entier<uint8_t>() == 1) {
    journalisee.p = new CTableDesc();
    journalisee.p->nAddRef();
    uint8_t nIgnore1 = 0, nIgnore2 = 0;
    uint32_t n = 0;
    LitEntete(r, *journalisee.p, v, n, nIgnore1, nIgnore2);
    LitRubriques(r, journalisee, n, v);
    if (v >= 5) r.Saute(journalisee.p->nTailleBufferEnregistrement());
  }
  std::vector<stDescriptionLue*> tabDesc{&principale};
  if (journalisee.p != nullptr) tabDesc.push_back(&journalisee);
  const auto ParDescription = [&tabDesc](auto f) {
    for (stDescriptionLue* d : tabDesc) f(*d);
  };
  // A directory is kept only when it has 1 to 260 characters.
  const auto Repertoire = [](const std::wstring& s, auto fPose) {
    if (!s.empty() && s.size() <= kCapaciteTexte) fPose(s.c_str());
  };
  std::vector<TabFiltresFTStockes> tabFiltres;
  nLangue = 0;
  int32_t nTroisEtats = 0;
  uint8_t byVariantes3 = 0;
  CTableDesc& d = *principale.p;
  if (r.bReste()) Repertoire(r.Nom(eForme::LongueCompacte), [&](const wchar_t* s) { d.vSetRepJournal(s); });
  if (r.nReste() > 1) Repertoire(r.Nom(eForme::LongueCompacte), [&](const wchar_t* s) { d.vSetRepJournal2(s); });
  if (v >= 10 && r.bReste()) nLangue = r.Entier<int32_t>();
  const auto LitOptions = [&r](stDescriptionLue& lu) {
    for (CItem* c : lu.tab) {
      const auto o = r.Entier<uint32_t>();
      constexpr uint32_t kCopies = (1u << 22) | (1u << 28) | (1u << 29) | (1u << 31) | (1u << 19) | (1u << 20) |
                                   (1u << 24) | (1u << 25);
      c->dwProprietes = (c->dwProprietes & ~(kCopies | kOptionPaire1 | kOptionPaire2)) | (o & kCopies);
      if ((o & kOptionPaire1) != 0)
        c->dwProprietes |= kOptionPaire1;
      else if ((o & kOptionPaire2) != 0)
        c->dwProprietes |= kOptionPaire2;
      if (c->nStockage == 13 && (o & kOptionEntrees13) != 0) {
        c->dwProprietes |= kOptionEntrees13;
        r.Saute(uint64_t{r.Entier<uint8_t>()} * 12);
      }
    }
  };
  if (v >= 11 && r.bReste()) LitOptions(principale);
  if (r.bReste())
    Repertoire(r.Nom(eForme::LongueCompacte), [&](const wchar_t* s) { d.vSetRepSauvegardeJournal(s, false); });
  if (journalisee.p != nullptr && r.bReste()) {
    CTableDesc& j = *journalisee.p;
    Repertoire(r.Nom(eForme::LongueCompacte), [&](const wchar_t* s) { j.vSetRepSauvegardeJournal(s, false); });
    Repertoire(r.Nom(eForme::LongueCompacte), [&](const wchar_t* s) { j.vSetRepJournal(s); });
    Repertoire(r.Nom(eForme::LongueCompacte), [&](const wchar_t* s) { j.vSetRepJournal2(s); });
    LitOptions(journalisee);
  }
  if (r.bReste()) ParDescription([&](stDescriptionLue& lu) {
    for (CItem* c : lu.tab) {
      if (bStockageTexteLocal(c->nStockage)) c->vSetCollation(r.Texte1252().c_str());
      if (c->nStockage == 22) {
        c->nParametre1 = r.Entier<int32_t>();
        c->nParametre2 = r.Entier<int32_t>();
      }
    }
  });
  const auto Section = [&](uint32_t nDepuis) { return v >= nDepuis && r.bReste(); };
  if (Section(16)) ParDescription([&](stDescriptionLue& lu) {
    for (CItem* c : lu.tab) c->pszInfo1 = r.Nom(eForme::Longue);
  });
  if (Section(17)) ParDescription([&](stDescriptionLue& lu) { lu.p->m_pszTexteSupplementaire = r.Nom(eForme::Courte); });
  if (Section(18)) ParDescription([&](stDescriptionLue& lu) {
    for (CItem* c : lu.tab)
      if (c->vbCleComposee()) c->vSetTailleCle(r.Entier<uint32_t>());
  });
  if (Section(19)) ParDescription([&](stDescriptionLue& lu) {
    const auto nIndex = r.Entier<uint32_t>();
    // Each index takes at least twelve bytes: no count beyond the block.
    Exige(uint64_t{nIndex} * 12 <= r.nReste());
    for (uint32_t i = 0; i < nIndex; ++i) {
      auto f = std::make_shared<CFTDesc>();
      f->sNom = r.Nom(eForme::Longue);
      r.Entier<uint32_t>();
      const auto nItems = r.Entier<uint32_t>();
      Exige(uint64_t{nItems} * 4 <= r.nReste());
      for (uint32_t k = 0; k < nItems; ++k) {
        const auto n = r.Entier<uint32_t>();
        Exige(n < lu.tab.size());
        f->tabRubriques.push_back(lu.tab[n]->pszNom);
      }
      const auto nFiltres = r.Entier<uint32_t>();
      Exige(uint64_t{nFiltres} * 9 <= r.nReste());
      TabFiltresFTStockes tabF;
      for (uint32_t k = 0; k < nFiltres; ++k) {
        stFiltreFTStocke st;
        st.nGenre = r.Entier<uint32_t>();
        st.nParametre = r.Entier<uint32_t>();
        Exige(st.nGenre <= kGenreFiltreFTMax);
        r.Nom(eForme::Longue);
        if ((nVersion >> 16) >= 12) {
          const auto n = r.Entier<uint32_t>();
          Exige(n <= r.nReste());
          st.sDonnees.resize(n);
          r.Octets(st.sDonnees.data(), n);
        }
        // The first entry of a kind holds; stemming goes with neither
        // synonyms nor accent removal.
        const auto bA = [&tabF, &st](uint32_t g) {
          return st.nGenre == g || std::any_of(tabF.begin(), tabF.end(), [g](auto& e) { return e.nGenre == g; });
        };
        Exige(!(bA(7) && (bA(6) || bA(1))));
        if (std::none_of(tabF.begin(), tabF.end(), [&st](auto& e) { return e.nGenre == st.nGenre; }))
          tabF.push_back(std::move(st));
      }
      lu.p->vAjouteIndexTexte(f);
      if (&lu == &principale) tabFiltres.push_back(std::move(tabF));
    }
  });
  if (Section(20)) ParDescription([&](stDescriptionLue& lu) {
    for (CItem* c : lu.tab)
      if (bStockageTexteLocal(c->nStockage)) c->pszCollationDecrite = r.Texte1252();
  });
  if (Section(21)) ParDescription([&](stDescriptionLue& lu) { lu.p->m_pszCollation = r.Texte1252(); });
  if (Section(23)) llDateCreation = r.Entier<int64_t>();
  if (Section(24)) {
    byVariantes3 = nLitCryptages(r, d) & 7;
  }
  if (Section(25)) ParDescription([&](stDescriptionLue&) { r.Saute(r.Entier<uint32_t>()); });
  bool bDefautsLus = false;
  if (Section(26)) ParDescription([&](stDescriptionLue& lu) {
    const auto nExpressions = r.Entier<uint16_t>();
    for (uint32_t i = 0; i < nExpressions; ++i) {
      const auto n = r.Entier<uint16_t>();
      Exige(n < lu.tab.size());
      CItem& c = *lu.tab[n];
      const auto f = r.Entier<uint8_t>();
      c.bEtat = static_cast<uint8_t>((c.bEtat & ~0x18) | (f & 3) << 3);
      c.pszExpression = r.UTF8(SIZE_MAX);
    }
    const auto nDefauts = r.Entier<uint16_t>();
    for (uint32_t i = 0; i < nDefauts; ++i) {
      const auto n = r.Entier<uint16_t>();
      Exige(n < lu.tab.size());
      CItem& c = *lu.tab[n];
      for (uint32_t k = 0; k < c.nDimension; ++k) {
        if ((r.Entier<uint8_t>() & 1) == 0) continue;
        const std::wstring s = r.UTF8(SIZE_MAX);
        c.vbSetValeurDefautTexte(s.c_str(), c.nDimension > 1 ? int64_t{k} + 1 : -1, nullptr);
      }
    }
    bDefautsLus |= nExpressions != 0;
  });
  if (Section(27)) ParDescription([&](stDescriptionLue& lu) {
    lu.p->m_dwOptions = r.Entier<uint8_t>() != 0 ? lu.p->m_dwOptions | kOptionScelle : lu.p->m_dwOptions & ~kOptionScelle;
  });
  if (Section(28)) {
    const auto LitCle = [&r](stMateriauCle& st) {
      st.nIterations = r.Entier<uint32_t>();
      const auto nSel = r.Entier<uint8_t>();
      Exige(nSel >= 16);
      r.Octets(st.abSel, 16);
      r.Saute(nSel - 16u);
      const auto nControle = r.Entier<uint8_t>();
      Exige(nControle >= 32);
      r.Octets(st.abControle, 32);
      r.Saute(nControle - 32u);
    };
    LitCle(stCle);
    if (journalisee.p != nullptr) {
      stMateriauCle stJ;
      LitCle(stJ);
    }
  }
  if (Section(29)) ParDescription([&](stDescriptionLue& lu) {
    for (CItem* c : lu.tab)
      if (c->nStockage == 28) r.Saute(16);
  });
  if (Section(30) && r.Entier<uint8_t>() != 0) nTroisEtats = 1;
  if (Section(31)) ParDescription([&](stDescriptionLue& lu) {
    const auto n = r.Entier<uint16_t>();
    for (uint32_t i = 0; i < n; ++i) {
      const auto k = r.Entier<uint16_t>();
      Exige(k < lu.tab.size());
      std::wstring s = r.UTF8(SIZE_MAX);
      CItem& c = *lu.tab[k];
      if (!c.vbAExpression() || (c.bEtat & 0x30) != 0) c.pszExpression2 = std::move(s);
    }
  });
  if (Section(32) && r.Entier<uint8_t>() != 0) nTroisEtats = 2;
  if (Section(33)) ParDescription([&](stDescriptionLue& lu) {
    for (CItem* c : lu.tab)
      if (c->nStockage == 30 || c->nStockage == 31) r.Entier<uint32_t>();
  });
  if (Section(34)) ParDescription([&](stDescriptionLue& lu) {
    for (CItem* c : lu.tab)
      if (c->vbIndex2065()) r.Saute(8);
  });
  if (Section(35)) ParDescription([&](stDescriptionLue& lu) {
    const auto n = r.Entier<uint32_t>();
    Exige(uint64_t{n} * 30 <= r.nReste());
    for (uint32_t i = 0; i < n; ++i) {
      auto x = std::make_shared<CIndexSemanticDesc>();
      x->sNom = CXYString<wchar_t>(r.UTF8().c_str());
      r.Entier<uint32_t>();
      r.UTF8();
      r.Saute(16);
      r.Identifiant(x->abIdentifiant);
      const auto nItems = r.Entier<uint32_t>();
      Exige(uint64_t{nItems} * 33 <= r.nReste());
      for (uint32_t k = 0; k < nItems; ++k) {
        uint8_t ab[16];
        r.Identifiant(ab);
      }
      lu.p->vAjouteIndexSemantique(x, false);
    }
  });
  (void)bDefautsLus;
  for (stDescriptionLue* lu : tabDesc) lu->p->vCalculePositions();

  auto pLue = std::make_unique<CDescriptionTable>(principale.p);
  pLue->m_byGenre4 = byGenre4;
  pLue->m_byOption = byOption;
  pLue->m_bMotDePasse = bMotDePasse;
  pLue->m_byVariantes3 = byVariantes3;
  pLue->m_nTroisEtats = nTroisEtats;
  pLue->m_tabFiltresFT = std::move(tabFiltres);
  if (journalisee.p != nullptr) pLue->SetJournalisee(journalisee.p);
  return pLue.release();
}

bool CDescriptionTable::vbCompare(const CDescriptionFic& clAutre, CTString& sMessages) const {
  const auto* pAutre = dynamic_cast<const CDescriptionTable*>(&clAutre);
  if (pAutre == nullptr) return false;
  const auto a = Rubriques(*m_pDescription);
  const auto b = Rubriques(pAutre->GetDescription());
  bool bEgale = a.size() == b.size();
  for (size_t i = 0; bEgale && i < a.size(); ++i) {
    bEgale = a[i]->pszNom == b[i]->pszNom && a[i]->nType == b[i]->nType && a[i]->nTaille == b[i]->nTaille &&
             a[i]->nDimension == b[i]->nDimension && a[i]->wOptions == b[i]->wOptions;
    if (!bEgale) sMessages = CTString(a[i]->pszNom.c_str());
  }
  return bEgale;
}
