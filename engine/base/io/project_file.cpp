#include "engine/base/io/project_file.h"

#include <cstdarg>
#include <cstring>
#include <cwchar>
#include <new>
#include <unordered_set>

#include "base/buffer/zv_buffer.h"
#include "base/error/xerror.h"
#include "base/hash/liste_noeuds.h"
#include "base/text/code_page.h"
#include "engine/base/errors/engine_error.h"
#include "engine/base/keys/record_helpers.h"
#include "base/digest/octets.h"

namespace {

constexpr uint32_t kMessageLectureMot = 28010;
constexpr uint32_t kMessageEcritureMot = 28009;
constexpr uint32_t kMessageChaine = 28240;
constexpr uint32_t kMessageVersion = 28428;
constexpr uint32_t kMessageEnteteElement = 25958;
constexpr uint32_t kMessageEnteteElementMineure = 25959;
constexpr uint32_t kMessagePartie = 28239;
constexpr uint32_t kInfoNomFichier = 1;
constexpr int32_t kNiveauErreurFichierProjet = 2;
constexpr uint32_t kVersionMajeureEcrivain = 31;
constexpr int64_t kDecalageNombreParties = 57;
constexpr int64_t kDecalageNombrePartiesV1 = 32;
constexpr uint32_t kTailleEnteteFixe = 53;  // H without the part tables
constexpr uint32_t kOctetsParPartie = 13;   // 5 in the first table, 8 in the second
constexpr uint32_t kOctetsEntreeSousPartie = 6;
// A sound element holds at least its link, its header size and its version,
// and elements do not overlap: this bounds the length of a chain.
constexpr int64_t kTailleElementMinimum = 16;
constexpr uint16_t kVersionEcrivain[5] = {31, 7, 656, 0, 0};
constexpr uint32_t kVersionSansBloc = 0x2FFFF;
constexpr uint32_t kVersionAvecSecondeTable = 0x9FFFF;
constexpr uint32_t kVersionOptionsReduites = 0x190001;

template <class T>
void Ecrit(uint8_t*& p, T t) {
  std::memcpy(p, &t, sizeof t);
  p += sizeof t;
}

uint32_t nMajeure(uint32_t nVersion) { return nVersion >> 16; }

bool bVersionElementAdmise(uint32_t nVersion, uint32_t nSupportee) {
  return nVersion > 0x3FFFF || (nVersion >= 0x2FFF0 && nVersion <= 0x2FFFF) ||
         (nVersion >= 0x10000 && nMajeure(nVersion) <= nMajeure(nSupportee));
}

// Sum of sizes that stays in 64 bits; an absent part takes no room.
uint64_t nTailleOccupee(uint32_t nTaille) { return nTaille == kPartieAbsente ? 0 : nTaille; }

}  // namespace

CEltProjetFile::CEltProjetFile(uint32_t nTypeFichier) { SetType(nTypeFichier); }

CEltProjetFile::~CEltProjetFile() = default;

void CEltProjetFile::LibereTables() {
  VideTables();
  CZVFileBinary::vFerme();
}

void CEltProjetFile::VideTables() {
  m_tabParties.clear();
  m_tabParties.shrink_to_fit();
  m_tabSeconde.clear();
  m_tabSeconde.shrink_to_fit();
  m_nNbPartiesLues = 0;
  m_nNbVersions = 0;
}

void CEltProjetFile::AjouteDiagnostic(const wchar_t* pszFormat, ...) {
  wchar_t sz[160];
  va_list args;
  va_start(args, pszFormat);
  std::vswprintf(sz, 160, pszFormat, args);
  va_end(args);
  m_tabDiagnostics.emplace_back(sz);
}

void CEltProjetFile::LeveErreur(uint32_t nMessage, ...) {
  CXError* pclErreur = vpclGetErreur();
  _CXErrorModule7 clSansFlux;
  CXError& e = pclErreur != nullptr ? *pclErreur : clSansFlux;
  e.Efface();
  e.SetInfoModule(&gstInfoModule, true);
  e.SetNiveau(kNiveauErreurFichierProjet);
  for (const std::wstring& s : m_tabDiagnostics) e.AjouteDetail(s.c_str());
  m_tabDiagnostics.clear();
  va_list args;
  va_start(args, nMessage);
  e.AjouteMessageRessourceV(&gstInfoModule, nMessage, args);
  va_end(args);
  const wchar_t* pszNom = vpszGetNom();
  if (pszNom != nullptr) e.AjouteInfo(kInfoNomFichier, pszNom);
  vLeveErreurDepuisErreur(e, false);
}

void CEltProjetFile::LeveErreurEnteteElement() {
  const wchar_t* pszNom = vpszGetNom();
  if (m_nVersionMineure != 0) {
    LeveErreur(kMessageEnteteElementMineure, pszNom, kVersionMajeureEcrivain, uint32_t{m_nVersionMajeure},
               uint32_t{m_nVersionMineure});
  }
  LeveErreur(kMessageEnteteElement, pszNom, kVersionMajeureEcrivain, uint32_t{m_nVersionMajeure});
}

bool CEltProjetFile::bLitExact(int64_t llPosition, void* pDestination, uint32_t nOctets) {
  uint32_t nLus = 0;
  if (llPosition < 0 || !vbLitA(llPosition, pDestination, nOctets, &nLus)) nLus = 0;
  if (nLus == nOctets) return true;
  AjouteDiagnostic(L"##(CEltProjetFile)-Octet attendu=<%u>, octet lu=<%u>##", nOctets, nLus);
  return false;
}

void CEltProjetFile::EcritExact(int64_t llPosition, const void* pDonnees, uint32_t nOctets) {
  uint32_t nEcrits = 0;
  if (vbEcritA(llPosition, pDonnees, nOctets, &nEcrits) && nEcrits == nOctets) return;
  AjouteDiagnostic(L"##(IXStream)-A ecrire=<%u>, ecrit=<%u>##", nOctets, nEcrits);
  LeveErreur(kMessageEcritureMot);
}

bool CEltProjetFile::vbLitEntete(int64_t& llPosition) {
  VideTables();
  m_tabDiagnostics.clear();
  CZVFileBinary::vbLitEntete(llPosition);
  uint8_t abMot[4];
  if (!bLitExact(llPosition, abMot, sizeof abMot)) LeveErreur(kMessageLectureMot);
  m_nMotApresEntete = tLitOctets<uint32_t>(abMot);
  m_llPremierElement = llPosition + 4;

  // The chain is walked once into a list of positions; every position must
  // lie in the file and be met only once, so a damaged link can neither
  // loop nor send a read elsewhere.
  const int64_t llTailleFichier = vllGetTaille();
  const int64_t nMaxElements = llTailleFichier / kTailleElementMinimum;
  CListeNoeuds clListe(sizeof(int64_t));
  std::unordered_set<int64_t> setVus;
  for (int64_t llElement = m_llPremierElement;;) {
    if (llElement < m_llPremierElement || llElement > llTailleFichier - kTailleElementMinimum) {
      AjouteDiagnostic(L"##(CEltProjetFile)-Element hors du fichier=<%lld>, taille=<%lld>##",
                       static_cast<long long>(llElement), static_cast<long long>(llTailleFichier));
      LeveErreur(kMessageChaine, vpszGetNom());
    }
    if (!setVus.insert(llElement).second || static_cast<int64_t>(clListe.nNombre) >= nMaxElements) {
      AjouteDiagnostic(L"##(CEltProjetFile)-Element repete=<%lld>##", static_cast<long long>(llElement));
      LeveErreur(kMessageChaine, vpszGetNom());
    }
    if (clListe.pAjouteQueue(&llElement) == nullptr) throw std::bad_alloc();
    uint8_t abLien[8];
    if (!bLitExact(llElement, abLien, sizeof abLien)) LeveErreur(kMessageChaine, vpszGetNom());
    const int64_t llLien = tLitOctets<int64_t>(abLien);
    if (llLien == 0) break;
    if (__builtin_add_overflow(llElement, llLien, &llElement)) llElement = -1;
  }

  m_nNbVersions = clListe.nNombre;
  const uint32_t nVersion = m_nVersionDemandee == 0 ? m_nNbVersions : m_nVersionDemandee;
  if (nVersion > m_nNbVersions) {
    AjouteDiagnostic(L"##(CEltProjetFile)-Version demandee=<%u>, version max=<%u>##", m_nVersionDemandee,
                     m_nNbVersions);
    LeveErreur(kMessageVersion, m_nVersionDemandee);
  }
  int64_t llElement;
  std::memcpy(&llElement, pPositionneElementListe(clListe, m_nNbVersions - nVersion), sizeof llElement);
  LitEnteteElement(llElement);
  return true;
}

void CEltProjetFile::LitEnteteElement(int64_t llElement) {
  m_llElement = llElement;
  const int64_t llTailleFichier = vllGetTaille();
  uint8_t ab[32];
  if (!bLitExact(llElement + 8, ab, 8)) LeveErreurEnteteElement();
  m_nTailleEnteteElement = tLitOctets<uint32_t>(ab);
  m_nVersionElement = tLitOctets<uint32_t>(ab + 4);
  if (!bVersionElementAdmise(m_nVersionElement, m_nVersionSupportee)) {
    AjouteDiagnostic(L"##(CEltProjetFile)-Version entete majeure attendu=<%u>, Version entete majeure lu=<%u>##",
                     nMajeure(m_nVersionSupportee), nMajeure(m_nVersionElement));
    LeveErreurEnteteElement();
  }
  if (!bLitExact(llElement + 16, ab, 16)) LeveErreurEnteteElement();
  int64_t llDecalage = nMajeure(m_nVersionElement) == 1 ? kDecalageNombrePartiesV1 : tLitOctets<int64_t>(ab);
  m_llReserve = tLitOctets<int64_t>(ab + 8);

  if (m_nVersionElement <= kVersionSansBloc && (m_nVersionElement & 0xFFFF) == 0) {
    std::memset(m_anVersionEcrivain, 0, sizeof m_anVersionEcrivain);
    m_szIdentifiantBuild[0] = L'\0';
  } else {
    if (!bLitExact(llElement + 32, ab, 25)) LeveErreurEnteteElement();
    const uint32_t nMinimumLecteur = tLitOctets<uint32_t>(ab);
    if (nMinimumLecteur > m_nVersionSupportee) {
      AjouteDiagnostic(L"##(CEltProjetFile)-Version entete majeure attendu=<%u>, Version entete majeure lu=<%u>##",
                       nMinimumLecteur, m_nVersionSupportee);
      LeveErreurEnteteElement();
    }
    if (m_nVersionElement <= kVersionOptionsReduites) GardeOptionEntete();
    std::memcpy(m_anVersionEcrivain, ab + 4, sizeof m_anVersionEcrivain);
    const char* pszBuild = reinterpret_cast<const char*>(ab + 14);
    m_szIdentifiantBuild[0] = L'\0';
    if (pszBuild[0] != '\0' && pszBuild[10] == '\0' &&
        nMultiByteToWideChar(1252, 0, pszBuild, -1, m_szIdentifiantBuild, 11) == 0) {
      m_szIdentifiantBuild[0] = L'\0';
    }
  }

  // The part tables must lie inside the element's header, and the header
  // inside the file, before a count read from the file sizes anything.
  const int64_t llFinEntete = llElement + 8 + m_nTailleEnteteElement;
  if (llDecalage < 0 || llDecalage > llTailleFichier || llFinEntete > llTailleFichier) {
    AjouteDiagnostic(L"##(CEltProjetFile)-Taille entete element=<%u>, taille fichier=<%lld>##",
                     m_nTailleEnteteElement, static_cast<long long>(llTailleFichier));
    LeveErreurEnteteElement();
  }
  m_llNombreParties = llElement + llDecalage;
  if (!bLitExact(m_llNombreParties, ab, 4)) LeveErreurEnteteElement();
  const uint32_t nParties = tLitOctets<uint32_t>(ab);
  const bool bSeconde = m_nVersionElement > kVersionAvecSecondeTable;
  const uint64_t nOctetsTables = uint64_t{nParties} * (bSeconde ? kOctetsParPartie : 5);
  if (m_llNombreParties + 4 + static_cast<int64_t>(nOctetsTables) > llFinEntete) {
    AjouteDiagnostic(L"##(CEltProjetFile)-Taille entete element=<%u>, nombre de parties=<%u>##",
                     m_nTailleEnteteElement, nParties);
    LeveErreurEnteteElement();
  }
  m_tabParties.assign(uint64_t{nParties} * 5, 0);
  m_tabSeconde.assign(bSeconde ? uint64_t{nParties} * 8 : 0, 0);
  if (nParties != 0) {
    if (!bLitExact(m_llNombreParties + 4, m_tabParties.data(), nParties * 5)) LeveErreurEnteteElement();
    if (bSeconde && !bLitExact(m_llNombreParties + 4 + nParties * 5, m_tabSeconde.data(), nParties * 8)) {
      LeveErreurEnteteElement();
    }
  }
  m_nNbPartiesLues = nParties;
  m_llReserve = 0;
}

uint8_t CEltProjetFile::nGetDrapeauPartie(uint32_t nPartie) const {
  return nPartie < m_nNbPartiesLues ? m_tabParties[uint64_t{nPartie} * 5] : 0;
}

uint32_t CEltProjetFile::nGetTaillePartie(uint32_t nPartie) const {
  return nPartie < m_nNbPartiesLues ? tLitOctets<uint32_t>(&m_tabParties[uint64_t{nPartie} * 5 + 1]) : 0;
}

int64_t CEltProjetFile::llPositionPartie(uint32_t nPartie) const {
  const uint32_t nAvant = nPartie < m_nNbPartiesLues ? nPartie : m_nNbPartiesLues;
  uint64_t nSomme = 0;
  for (uint32_t i = 0; i < nAvant; ++i) nSomme += nTailleOccupee(nGetTaillePartie(i));
  return llDebutDonnees() + static_cast<int64_t>(nSomme);
}

void CEltProjetFile::PlacePartie(uint32_t nPartie, int32_t nSelecteur, int64_t* pllPosition, uint32_t* pnTaille,
                                 uint16_t* pnIdentifiant, int32_t nIdentifiantSecours) {
  int64_t llPosition = llPositionPartie(nPartie);
  uint32_t nTaille = nGetTaillePartie(nPartie);
  if ((nGetDrapeauPartie(nPartie) & kPartieAvecSousParties) != 0) {
    uint8_t ab[6];
    if (!bLitExact(llPosition, ab, 6)) LeveErreur(kMessagePartie, nPartie);
    if (tLitOctets<uint32_t>(ab) != 0) {
      AjouteDiagnostic(L"##(CEltProjetFile)-Repertoire de sous-parties invalide, partie=<%u>##", nPartie);
      LeveErreur(kMessagePartie, nPartie);
    }
    const uint32_t nEntrees = tLitOctets<uint16_t>(ab + 4);
    std::vector<uint8_t> tabEntrees(uint64_t{nEntrees} * kOctetsEntreeSousPartie);
    if (nEntrees != 0 && !bLitExact(llPosition + 6, tabEntrees.data(), nEntrees * kOctetsEntreeSousPartie)) {
      LeveErreur(kMessagePartie, nPartie);
    }
    auto nIdentifiant = [&](uint32_t i) { return tLitOctets<uint16_t>(&tabEntrees[i * kOctetsEntreeSousPartie]); };
    auto nTailleEntree = [&](uint32_t i) { return tLitOctets<uint32_t>(&tabEntrees[i * kOctetsEntreeSousPartie + 2]); };
    // Index of the answer; nEntrees when none matched.
    uint32_t nChoix = nEntrees;
    if (nSelecteur < 0) {
      const uint32_t nConsideres = static_cast<uint32_t>(~nSelecteur);
      const uint32_t nFin = nConsideres < nEntrees ? nConsideres : nEntrees;
      if (nFin > 0) nChoix = nFin - 1;
    } else if (nSelecteur > 0) {
      for (uint32_t i = 0; i < nEntrees && nChoix == nEntrees; ++i) {
        if (nIdentifiant(i) == static_cast<uint32_t>(nSelecteur)) nChoix = i;
      }
    } else {
      for (uint32_t i = 0; i < nEntrees; ++i) {
        if (nIdentifiant(i) == 0) nChoix = i;
      }
    }
    if (nChoix == nEntrees && nIdentifiantSecours > 0) {
      for (uint32_t i = 0; i < nEntrees && nChoix == nEntrees; ++i) {
        if (nIdentifiant(i) == static_cast<uint32_t>(nIdentifiantSecours)) nChoix = i;
      }
    }
    if (nChoix == nEntrees) nChoix = 0;
    llPosition += 6 + int64_t{nEntrees} * kOctetsEntreeSousPartie;
    nTaille = 0;
    uint16_t nId = 0;
    if (nEntrees != 0) {
      for (uint32_t i = 0; i < nChoix; ++i) llPosition += nTailleEntree(i);
      nTaille = nTailleEntree(nChoix);
      nId = nIdentifiant(nChoix);
    }
    if (pnIdentifiant != nullptr) *pnIdentifiant = nId;
  }
  if (pllPosition != nullptr) *pllPosition = llPosition;
  if (pnTaille != nullptr) *pnTaille = nTaille;
}

bool CEltProjetFile::LitPartie(uint32_t nPartie, CZVBuffer& clBuffer, int32_t nSelecteur, uint16_t* pnIdentifiant,
                               int32_t nIdentifiantSecours) {
  int64_t llPosition;
  uint32_t nTaille;
  if (nSelecteur == 0) {
    llPosition = llPositionPartie(nPartie);
    nTaille = nGetTaillePartie(nPartie);
  } else {
    PlacePartie(nPartie, nSelecteur, &llPosition, &nTaille, pnIdentifiant, nIdentifiantSecours);
  }
  if (nTaille == kPartieAbsente) return true;
  // A size read from the file allocates nothing until the file holds it.
  if (llPosition + int64_t{nTaille} > vllGetTaille()) {
    AjouteDiagnostic(L"##(CEltProjetFile)-Octet attendu=<%u>, octet lu=<%u>##", nTaille, 0u);
    LeveErreur(kMessagePartie, nPartie);
  }
  if (!clBuffer.bSetTaille(nTaille)) throw std::bad_alloc();
  if (nTaille != 0 && !bLitExact(llPosition, clBuffer.pPositionne(0, 0), nTaille)) {
    LeveErreur(kMessagePartie, nPartie);
  }
  // The part is stored in the coded form of the buffer's modes: it is
  // decoded on the first read that reaches it.
  clBuffer.MarqueDonneesCodees();
  clBuffer.PositionneDebut(0);
  return true;
}

void CEltProjetFile::vEcritEntete(int64_t& llPosition) {
  m_tabDiagnostics.clear();
  CZVFileBinary::vEcritEntete(llPosition);
  m_nMotApresEntete = 1;
  const uint8_t abMot[4] = {1, 0, 0, 0};
  EcritExact(llPosition, abMot, sizeof abMot);
  m_llPremierElement = llPosition + 4;
  m_llElement = m_llPremierElement;

  const uint32_t n = m_nNbParties;
  m_tabParties.resize(uint64_t{n} * 5, 0);
  m_tabSeconde.resize(uint64_t{n} * 8, 0);
  m_nTailleEnteteElement = kTailleEnteteFixe + kOctetsParPartie * n;
  m_nVersionElement = m_nVersionSupportee;
  m_llNombreParties = m_llElement + kDecalageNombreParties;
  m_llReserve = 0;
  std::memcpy(m_anVersionEcrivain, kVersionEcrivain, sizeof m_anVersionEcrivain);
  std::wcsncpy(m_szIdentifiantBuild, ::pszGetIdentifiantBuild(), 10);
  m_szIdentifiantBuild[10] = L'\0';

  std::vector<uint8_t> tabElement(8 + uint64_t{m_nTailleEnteteElement});
  uint8_t* p = tabElement.data();
  Ecrit(p, int64_t{0});
  Ecrit(p, m_nTailleEnteteElement);
  Ecrit(p, m_nVersionElement);
  Ecrit(p, kDecalageNombreParties);
  Ecrit(p, m_llReserve);
  Ecrit(p, m_nVersionMinimumLecteur);
  std::memcpy(p, m_anVersionEcrivain, sizeof m_anVersionEcrivain);
  p += sizeof m_anVersionEcrivain;
  // Cut to ten characters, the eleventh byte stays the terminator.
  nWideCharToMultiByte(1252, 0, m_szIdentifiantBuild, -1, reinterpret_cast<char*>(p), 11, nullptr, nullptr);
  p[10] = 0;
  p += 11;
  Ecrit(p, n);
  if (n != 0) {
    std::memcpy(p, m_tabParties.data(), m_tabParties.size());
    std::memcpy(p + m_tabParties.size(), m_tabSeconde.data(), m_tabSeconde.size());
  }
  EcritExact(m_llElement, tabElement.data(), static_cast<uint32_t>(tabElement.size()));
  m_nNbPartiesLues = n;
  if (n != 0) {
    std::memset(m_tabParties.data(), 0xFF, m_tabParties.size());
    std::memset(m_tabSeconde.data(), 0xFF, m_tabSeconde.size());
  }
  llPosition = m_llElement + 8 + m_nTailleEnteteElement;
}
