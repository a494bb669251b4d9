// The engine's readable report of an error: sections in a fixed order, each
// selected by a bit of the flags, their headings and lines taken from the
// engine's message resources.
#include <cstdarg>
#include <cstdlib>

#include "base/format/wide_format.h"
#include "base/resource/resource_strings.h"
#include "base/string/tstring.h"
#include "engine/base/errors/engine_error.h"

namespace {

// Sections.
constexpr uint32_t kModule = 0x1;
constexpr uint32_t kPosition = 0x2;
constexpr uint32_t kNiveau = 0x4;
constexpr uint32_t kNumero = 0x8;
constexpr uint32_t kNumeroLangage = 0x10;
constexpr uint32_t kErreurSysteme = 0x20;
constexpr uint32_t kMessageSysteme = 0x40;
constexpr uint32_t kMessage = 0x80;
constexpr uint32_t kDetail = 0x100;
constexpr uint32_t kInfos = 0x200;
constexpr uint32_t kErreursLiees = 0x800;
// Options.
constexpr uint32_t kSansMessageEnTete = 0x40000000;
constexpr uint32_t kSansBandeau = 0x20000000;
constexpr uint32_t kCompact = 0x10000000;
constexpr uint32_t kOmetAbsents = 0x80000000;

constexpr wchar_t kFinLigne[] = L"\r\n";
constexpr uint16_t kSansLigne = 65535;

// Resources of the layout; their inserts are given with each use.
enum ERessource : uint32_t {
  kModuleNomVersion = 28842,    // %1 module file name, %2 build and version
  kModuleAbsent = 28843,
  kPositionTitre = 28844,
  kPositionLigne = 28845,       // %1 element, %2 bracket text, %3!u! line, %4!d! 0
  kPositionSansLigne = 25770,   // %1 element, %2 bracket text
  kPositionAppel = 28846,       // %1 call text, %2!u! call number
  kNiveau1 = 28847,
  kNiveau2 = 28848,
  kNiveau3 = 28849,
  kNiveauAutre = 28850,         // %1!d! level
  kNiveauGroupe = 25311,
  kNumeroErreur = 28851,        // %1!u! number
  kNumeroLangageErreur = 28852, // %1!d! language number
  kErreurSystemeNumero = 28853, // %1!d! system error
  kErreurSystemeAucune = 28854,
  kMessageSystemeTitre = 28855,
  kMessageSystemeAucun = 28856,
  kMessageTitre = 28857,
  kMessageAucun = 28858,
  kDetailTitre = 28859,
  kDetailAucun = 28860,
  kInfosTitre = 28861,
  kInfosAucune = 28862,
  kErreurLieeNumero = 28865,    // %1!d! index from 1
};

// A resource text formatted with its inserts; empty when it cannot be had.
CTString sRessource(uint32_t nRessource, ...) {
  va_list args;
  va_start(args, nRessource);
  wchar_t* psz = pszChargeChaineRessourceFormatV(gstInfoModule, nRessource, {0, 0}, args);
  va_end(args);
  CTString s(psz);
  std::free(psz);
  return s;
}

class CRedaction {
 public:
  CRedaction(CTString& sTexte, uint32_t nDrapeaux) : m_sTexte(sTexte), m_nDrapeaux(nDrapeaux) {}

  bool bSection(uint32_t nBit) const { return (m_nDrapeaux & nBit) != 0; }
  bool bOmet() const { return bSection(kOmetAbsents); }

  // Before the first printed section of a group, a blank line when
  // something was printed already.
  void Groupe() {
    if (m_bGroupeOuvert) return;
    m_bGroupeOuvert = true;
    if (m_bImprime && !bSection(kCompact)) m_sTexte += kFinLigne;
  }
  void FinGroupe() { m_bGroupeOuvert = false; }

  void Texte(const wchar_t* psz) {
    m_sTexte += psz;
    m_bImprime = true;
  }
  void Ligne(const wchar_t* psz) {
    Texte(psz);
    m_sTexte += kFinLigne;
  }

 private:
  CTString& m_sTexte;
  uint32_t m_nDrapeaux;
  bool m_bImprime = false;
  bool m_bGroupeOuvert = false;
};

uint32_t nRessourceNiveau(int32_t nNiveau) {
  switch (static_cast<uint32_t>(nNiveau)) {
    case 1: return kNiveau1;
    case 2: return kNiveau2;
    case 3: case 0x40000004: case 0x40000008: return kNiveau3;
    case 131073: return kNiveauGroupe;
    default: return nNiveau >= 65537 && nNiveau <= 65544 ? kNiveauGroupe : kNiveauAutre;
  }
}

void Position(CRedaction& r, const CXError& e) {
  const bool bElement = *e.pszGetPositionElement() != 0;
  const bool bAppel = *e.pszGetAppel() != 0;
  if (!bElement && !bAppel) return;
  r.Groupe();
  r.Ligne(sRessource(kPositionTitre).pszGet());
  if (bElement) {
    CTString sParentheses;
    if (*e.pszGetPositionSousElement() != 0) sParentheses.CopieConcatene(L" (", e.pszGetPositionSousElement(), L")");
    r.Ligne((e.nGetPositionLigne() == kSansLigne
                 ? sRessource(kPositionSansLigne, e.pszGetPositionElement(), sParentheses.pszGet())
                 : sRessource(kPositionLigne, e.pszGetPositionElement(), sParentheses.pszGet(),
                              static_cast<unsigned>(e.nGetPositionLigne()), 0))
                .pszGet());
  }
  if (bAppel) r.Ligne(sRessource(kPositionAppel, e.pszGetAppel(), static_cast<unsigned>(e.nGetNumeroAppel())).pszGet());
  r.FinGroupe();
}

void Message(CRedaction& r, const CXError& e) {
  if (*e.pszGetMessage() == 0) {
    if (r.bOmet()) return;
    r.Groupe();
    r.Ligne(sRessource(kMessageAucun).pszGet());
  } else {
    r.Groupe();
    if (!r.bSection(kSansMessageEnTete)) r.Ligne(sRessource(kMessageTitre).pszGet());
    r.Ligne(e.pszGetMessage());
  }
  r.FinGroupe();
}

void NumeroEtNiveau(CRedaction& r, const CXError& e) {
  if (r.bSection(kNumero)) {
    r.Groupe();
    r.Ligne(sRessource(kNumeroErreur, static_cast<unsigned>(e.dwGetNumero())).pszGet());
  }
  if (r.bSection(kNiveau)) {
    r.Groupe();
    const uint32_t nRessource = nRessourceNiveau(e.nGetNiveau());
    r.Ligne((nRessource == kNiveauAutre ? sRessource(nRessource, e.nGetNiveau()) : sRessource(nRessource)).pszGet());
  }
  if (r.bSection(kNumeroLangage) && !(r.bOmet() && e.nGetNumeroLangage() == 0)) {
    r.Groupe();
    r.Ligne(sRessource(kNumeroLangageErreur, e.nGetNumeroLangage()).pszGet());
  }
  r.FinGroupe();
}

void Systeme(CRedaction& r, const CXError& e) {
  if (r.bSection(kErreurSysteme)) {
    if (e.nGetErreurSysteme() != 0) {
      r.Groupe();
      r.Ligne(sRessource(kErreurSystemeNumero, e.nGetErreurSysteme()).pszGet());
    } else if (!r.bOmet()) {
      r.Groupe();
      r.Ligne(sRessource(kErreurSystemeAucune).pszGet());
    }
  }
  if (r.bSection(kMessageSysteme)) {
    if (*e.pszGetMessageSysteme() != 0) {
      r.Groupe();
      r.Ligne(sRessource(kMessageSystemeTitre).pszGet());
      r.Texte(e.pszGetMessageSysteme());
    } else if (!r.bOmet()) {
      r.Groupe();
      r.Ligne(sRessource(kMessageSystemeAucun).pszGet());
    }
  }
  r.FinGroupe();
}

void ModuleDetailInfos(CRedaction& r, const CXError& e, uint32_t nDrapeaux) {
  if (r.bSection(kModule)) {
    if (*e.pszGetNomModule() != 0) {
      CTString sVersion;
      sVersion.CopieConcatene(pszGetIdentifiantBuild(), L" - ", e.pszGetVersionModule());
      r.Groupe();
      r.Ligne(sRessource(kModuleNomVersion, e.pszGetNomModule(), sVersion.pszGet()).pszGet());
    } else if (!r.bOmet()) {
      r.Groupe();
      r.Ligne(sRessource(kModuleAbsent).pszGet());
    }
  }
  if (r.bSection(kDetail)) {
    if (*e.pszGetDetail() != 0) {
      r.Groupe();
      r.Texte(kFinLigne);
      r.Ligne(sRessource(kDetailTitre).pszGet());
      r.Ligne(e.pszGetDetail());
    } else if (!r.bOmet()) {
      r.Groupe();
      r.Ligne(sRessource(kDetailAucun).pszGet());
    }
  }
  if (r.bSection(kInfos)) {
    if (e.nGetNbInfo() > 0) {
      r.Groupe();
      if (!r.bSection(kCompact)) r.Ligne(sRessource(kInfosTitre).pszGet());
      CTString sLignes;
      for (int32_t i = 0; i < e.nGetNbInfo(); ++i) {
        uint32_t nCode;
        uint64_t nValeur;
        e.GetInfoIndex(i, &nCode, &nValeur);
        const CTString sLigne = FormateInfoKQ(nCode, nValeur, false, (nDrapeaux & kCompact) != 0);
        if (sLigne.nLongueur() == 0) continue;
        if (sLignes.nLongueur() != 0) sLignes += kFinLigne;
        sLignes += sLigne.pszGet();
      }
      r.Texte(sLignes.pszGet());
    } else if (!r.bOmet()) {
      r.Groupe();
      r.Ligne(sRessource(kInfosAucune).pszGet());
    }
  }
  r.FinGroupe();
}

void ErreursLiees(CRedaction& r, CTString& sTexte, const CXError& e, uint32_t nDrapeaux) {
  if (!r.bSection(kErreursLiees) || e.nGetNbErreursLiees() == 0) return;
  r.Groupe();
  for (int32_t i = 0; i < e.nGetNbErreursLiees(); ++i) {
    if (!r.bSection(kSansBandeau)) {
      CTString sBandeau;
      sBandeau.CopieConcatene(L"\r\n----- ", sRessource(kErreurLieeNumero, i + 1).pszGet(), L" -----\r\n\r\n");
      r.Texte(sBandeau.pszGet());
    }
    AjouteTexteErreur(sTexte, *e.pclGetErreurLiee(i), nDrapeaux | kMessage);
    r.Texte(kFinLigne);
  }
  r.FinGroupe();
}

}  // namespace

void AjouteTexteErreur(CTString& sTexte, const CXError& clErreur, uint32_t nDrapeaux) {
  CRedaction r(sTexte, nDrapeaux);
  if (r.bSection(kPosition)) Position(r, clErreur);
  if (r.bSection(kMessage)) Message(r, clErreur);
  NumeroEtNiveau(r, clErreur);
  Systeme(r, clErreur);
  ModuleDetailInfos(r, clErreur, nDrapeaux);
  ErreursLiees(r, sTexte, clErreur, nDrapeaux);
}

CTString FormateTexteErreur(const CXError& clErreur, uint32_t nDrapeaux) {
  CTString s;
  AjouteTexteErreur(s, clErreur, nDrapeaux);
  return s;
}

CTString FormateInfoKQ(uint32_t nCode, uint64_t nValeur, bool bVideAdmis, bool bCompact) {
  struct stFORMAT {
    uint32_t nCode;
    const wchar_t* pszFormat;
  };
  // Text items.
  static constexpr stFORMAT kastTextes[] = {
      {1, L"EIT_SRCFILE : <%s>"},        {2, L"EIT_DSTFILE : <%s>"},          {3, L"EIT_USERNAME : <%s>"},
      {4, L"EIT_HELPFILE : <%s>"},       {5, L"EIT_PATHZVD : <%s>"},          {6, L"EIT_LOGICALTABLENAME : <%s>"},
      {7, L"EIT_ITEMNAME : <%s>"},       {8, L"EIT_PATHFIC : <%s>"},          {9, L"EIT_PATHNDX : <%s>"},
      {10, L"EIT_PATHMMO : <%s>"},       {11, L"EIT_LINKNAME : <%s>"},        {13, L"EIT_ODBCCODE : <%s>"},
      {14, L"EIT_ODBCDESCRIPTION : <%s>"}, {18, L"EIT_BASEMESSAGE : <%s>"},   {19, L"EIT_NATIVEMESSAGE : <%s>"},
      {20, L"EIT_ADOMESSAGE : <%s>"},    {22, L"EIT_INFOCLIENT : <%s>"},      {23, L"EIT_INFOSERVEUR : <%s>"},
      {24, L"EIT_PILEYJ :\r\n%s"},       {25, L"EIT_DATEHEURE : %s"},         {26, L"EIT_LOCKINFO : %s"},
      {27, L"EIT_CORRIGE_ETAT : %s"},    {28, L"EIT_INFOCS : <%s>"},          {31, L"EIT_COMPOSANT : %s"},
      {32, L"EIT_SERVEURCS : <%s>"},     {33, L"EIT_PILEC :\r\n%s"},          {39, L"EIT_POSITION_ERREUR : <%s>"},
      {40, L"EIT_EXCEPTION_CLASS_NAME : <%s>"}, {45, L"EIT_THREAD : <%s>"},   {46, L"EIT_PATHFIC_LIST : <%s>"},
      {47, L"EIT_MOD_INTERNAL : <%s>"}};
  static constexpr stFORMAT kastEntiers[] = {
      {15, L"EIT_BASECODE : <%d>"}, {16, L"EIT_NATIVECODE : <%d>"}, {17, L"EIT_ADOCODE : <%d>"},
      {30, L"EIT_XINFO : <%d>"},    {37, L"EIT_HCNXID : <%d>"},     {41, L"EIT_TYPE_ZVFILE : <%d>"},
      {42, L"EIT_IDCODE : <%d>"},   {44, L"EIT_CODEHTTP : <%d>"}};
  CTString s;
  if (bCompact && (nCode == 24 || nCode == 25 || nCode == 31)) return s;
  for (const stFORMAT& st : kastTextes) {
    if (st.nCode != nCode) continue;
    const auto* psz = reinterpret_cast<const wchar_t*>(nValeur);
    if (psz == nullptr) psz = L"";
    if (*psz != 0 || bVideAdmis) s.nFormate(st.pszFormat, psz);
    return s;
  }
  for (const stFORMAT& st : kastEntiers) {
    if (st.nCode == nCode) {
      s.nFormate(st.pszFormat, static_cast<int32_t>(nValeur));
      return s;
    }
  }
  switch (nCode) {
    case 12: s.nFormate(L"EIT_RECNUM : <%lld>", static_cast<long long>(nValeur)); break;
    case 36: s.nFormate(L"EIT_HLOCKTIME : <%lld>", static_cast<long long>(nValeur)); break;
    case 21: s.nFormate(L"EIT_DATAACCESS : <%p>", reinterpret_cast<const void*>(nValeur)); break;
    case 38: s = L"EIT_EXCEPTIONDOTNET"; break;
    case 43: s = L"EIT_EXCEPTIONJAVA"; break;
    case 48: s = L"EIT_REPONSE_HTTP"; break;
    case 50: s = L"EIT_QXERREUR"; break;
    default: break;  // 29, 34, 35 and 49 have no line
  }
  return s;
}
