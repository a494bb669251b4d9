#include "archive/formats/tarball.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

#include "archive/formats/codes_archive.h"
#include "archive/zip/pages_code.h"

namespace {

constexpr int64_t kBloc = kTailleBlocTar;
// The time written for an entry that has none: 2006-01-01 08:00:00 UTC.
constexpr int64_t kDateDefaut = 1136102400;
constexpr int32_t kCodeNomTropLong = 37;

int64_t llArrondi(uint64_t n) { return static_cast<int64_t>((n + kBloc - 1) / kBloc * kBloc); }

// An octal field: leading spaces, digits, then a NUL or a space; false for
// anything else, an empty field, digits running to the field's end, or a
// value above the limit.
bool bOctal(const unsigned char* p, size_t n, uint64_t llMax, uint64_t& llValeur) {
  size_t i = 0;
  while (i < n && p[i] == ' ') ++i;
  llValeur = 0;
  bool bChiffre = false;
  for (; i < n; ++i) {
    if (p[i] >= '0' && p[i] <= '7') {
      llValeur = llValeur * 8 + (p[i] - '0');
      if (llValeur > llMax) return false;
      bChiffre = true;
    } else if ((p[i] == 0 || p[i] == ' ') && bChiffre) {
      return true;
    } else {
      return false;
    }
  }
  return false;
}

uint32_t nSomme(const unsigned char* p) {
  uint32_t n = 0;
  for (int i = 0; i < kBloc; ++i) n += (i >= 148 && i < 156) ? 32u : p[i];
  return n;
}

void vOctal(unsigned char* p, size_t nChiffres, uint64_t n) {
  char ac[24];
  std::snprintf(ac, sizeof ac, "%0*llo", static_cast<int>(nChiffres), static_cast<unsigned long long>(n));
  std::memcpy(p, ac, nChiffres);
  p[nChiffres] = 0;
}

void vSomme(unsigned char* p) { vOctal(p + 148, 6, nSomme(p)), p[155] = ' '; }

}  // namespace

std::string CTarball::sNomNettoye(std::string s) {
  size_t nDebut = 0;
  for (;;) {
    const std::string_view v(s.data() + nDebut, s.size() - nDebut);
    if (v.starts_with("/") || v.starts_with("./") || v.starts_with("../")) {
      nDebut += v.find('/') + 1;
    } else {
      break;
    }
  }
  std::string sNom = s.substr(nDebut);
  return sNom.empty() || sNom == ".." ? std::string(".") : sNom;
}

bool CTarball::bOuvre(const std::string& sChemin, bool bEcriture) {
  m_clFichier.vFerme();
  if (!m_clFichier.bOuvre(sChemin, bEcriture ? kAccesLectureEcriture : kAccesLecture,
                          bEcriture ? kCreationSiAbsent : kCreationExistant)) {
    return false;
  }
  m_bEcriture = bEcriture;
  m_llSuivant = 0;
  m_bFin = false;
  m_llAjout = -1;
  return true;
}

void CTarball::Ferme() { m_clFichier.vFerme(); }

bool CTarball::bLitEntete(int64_t llPosition, stEntreeTar& e) {
  e = stEntreeTar{};
  unsigned char b[kBloc];
  size_t nLu = 0;
  if (!m_clFichier.bPositionne(llPosition) || !m_clFichier.bLit(b, kBloc, nLu) || nLu != kBloc) return false;
  if (std::all_of(b, b + kBloc, [](unsigned char c) { return c == 0; })) {
    m_bFin = true;
    m_llAjout = llPosition;
    return true;
  }
  const bool bMagie = std::memcmp(b + 257, "ustar", 5) == 0 ||
                      std::all_of(b + 257, b + 263, [](unsigned char c) { return c == 0; });
  uint64_t llSomme = 0;
  if (!bMagie || !bOctal(b + 148, 8, 0xFFFFFFFFull, llSomme) || llSomme != nSomme(b)) return false;
  const char cType = b[156] == 0 ? '0' : static_cast<char>(b[156]);
  if (b[99] != 0 || b[345] != 0 || (cType != '0' && cType != '5' && cType != 'g')) {
    // A known header this reader does not take (long names, extended
    // headers, links): named to the caller.
    e.cRefuse = cType;
    return false;
  }
  uint64_t llTaille = 0;
  if (cType != '5' && !bOctal(b + 124, 12, kTailleTarMax, llTaille)) return false;
  uint64_t llDate = 0;
  bOctal(b + 136, 12, 0x1FFFFFFFFull, llDate);
  const std::string sNom = sNomNettoye(reinterpret_cast<const char*>(b));
  std::wstring sLarge = sDepuisUtf8(sNom.data(), sNom.size());
  if (sLarge.find(L'\uFFFD') != std::wstring::npos) sLarge = sDepuisCp1252(sNom.data(), sNom.size());
  e.sNom = sLarge;
  e.nType = cType;
  e.llTaille = llTaille;
  e.llDate = static_cast<int64_t>(llDate);
  e.llDonnees = llPosition + kBloc;
  m_llSuivant = e.llDonnees + llArrondi(llTaille);
  return true;
}

bool CTarball::bLitPremierEntete(stEntreeTar& e) {
  m_bFin = false;
  m_llSuivant = 0;
  return bLitEntete(0, e);
}

bool CTarball::bLitEnteteSuivant(stEntreeTar& e) { return !m_bFin && bLitEntete(m_llSuivant, e); }

bool CTarball::bEstValide() {
  if (m_llSuivant > 0 || llTaille() == 0) return true;
  stEntreeTar e;
  const bool b = bLitEntete(0, e);
  m_bFin = false;
  m_llSuivant = 0;
  // A header this reader refuses is still a tar header.
  return b ? e.nType != -1 : e.cRefuse != 0;
}

int64_t CTarball::llPositionAjout() {
  if (m_llAjout >= 0) return m_llAjout;
  if (llTaille() == 0) return m_llAjout = 0;
  stEntreeTar e;
  for (bool b = bLitPremierEntete(e); b; b = bLitEnteteSuivant(e)) {
    if (m_bFin) return m_llAjout;
  }
  return -1;
}

int32_t CTarball::nAjoute(stEntreeTar& e, const std::function<bool(void*, size_t)>& fLit) {
  if (!m_bEcriture) return kCodeMoteur;
  std::string sNom = sNomNettoye(sVersUtf8(e.sNom));
  if (e.nType == '5' && sNom.back() != '/') sNom += '/';
  if (sNom.size() >= 100) return kCodeNomTropLong;
  if (e.llTaille > kTailleTarMax) return kCodeTropGrand;
  const int64_t llPosition = llPositionAjout();
  if (llPosition < 0) return kCodeMoteur;
  unsigned char b[kBloc] = {};
  std::memcpy(b, sNom.data(), sNom.size());
  vOctal(b + 100, 7, e.nType == '0' ? 0644 : 0755);
  vOctal(b + 108, 7, 0);
  vOctal(b + 116, 7, 0);
  vOctal(b + 124, 11, e.llTaille);
  // The entry keeps the time written, so it reads the same before and
  // after the archive is opened again.
  if (e.llDate <= 0) e.llDate = kDateDefaut;
  vOctal(b + 136, 11, static_cast<uint64_t>(e.llDate));
  b[156] = static_cast<unsigned char>(e.nType);
  std::memcpy(b + 257, "ustar\0" "00", 8);
  std::memcpy(b + 265, "root", 4);
  std::memcpy(b + 297, "root", 4);
  vSomme(b);
  // The end marker stays where it was until the entry is whole: a failure
  // cuts the stream back there.
  const auto fEchec = [&](int32_t nCode) {
    m_clFichier.bChangeTaille(llPosition + 2 * kBloc);
    m_clFichier.bPositionne(llPosition);
    const unsigned char z[2 * kBloc] = {};
    m_clFichier.bEcrit(z, sizeof z);
    return nCode;
  };
  if (!m_clFichier.bPositionne(llPosition) || !m_clFichier.bEcrit(b, kBloc)) return fEchec(kCodeMoteur);
  e.llDonnees = llPosition + kBloc;
  std::vector<unsigned char> tampon(1 << 16);
  for (uint64_t llFait = 0; llFait < e.llTaille;) {
    const size_t n = static_cast<size_t>(std::min<uint64_t>(tampon.size(), e.llTaille - llFait));
    if (!fLit(tampon.data(), n)) return fEchec(kCodeLectureSource);
    if (!m_clFichier.bEcrit(tampon.data(), n)) return fEchec(kCodeMoteur);
    llFait += n;
  }
  const int64_t llFin = e.llDonnees + llArrondi(e.llTaille);
  std::fill(tampon.begin(), tampon.end(), 0);
  const size_t nRemplissage = static_cast<size_t>(llFin - e.llDonnees - static_cast<int64_t>(e.llTaille));
  if (!m_clFichier.bEcrit(tampon.data(), nRemplissage + 2 * kBloc)) return fEchec(kCodeMoteur);
  m_llAjout = llFin;
  return 0;
}

int32_t CTarball::nLit(const stEntreeTar& e, const std::function<bool(const void*, size_t)>& fEcrit) {
  if (!m_clFichier.bPositionne(e.llDonnees)) return kCodeEndommage;
  std::vector<unsigned char> tampon(1 << 16);
  for (uint64_t llFait = 0; llFait < e.llTaille;) {
    const size_t n = static_cast<size_t>(std::min<uint64_t>(tampon.size(), e.llTaille - llFait));
    size_t nLu = 0;
    if (!m_clFichier.bLit(tampon.data(), n, nLu) || nLu != n) return kCodeEndommage;
    if (!fEcrit(tampon.data(), n)) return kCodeEcriture;
    llFait += n;
  }
  return 0;
}

int32_t CTarball::nRenomme(const stEntreeTar& e, const std::wstring& sNouveau) {
  std::string sNom = sNomNettoye(sVersUtf8(sNouveau));
  if (e.nType == '5' && sNom.back() != '/') sNom += '/';
  if (sNom.size() >= 100) return kCodeNomTropLong;
  unsigned char b[kBloc];
  size_t nLu = 0;
  const int64_t llEntete = e.llDonnees - kBloc;
  if (!m_bEcriture || !m_clFichier.bPositionne(llEntete) || !m_clFichier.bLit(b, kBloc, nLu) || nLu != kBloc) {
    return kCodeAbsent;
  }
  std::memset(b, 0, 100);
  std::memcpy(b, sNom.data(), sNom.size());
  vSomme(b);
  if (!m_clFichier.bPositionne(llEntete) || !m_clFichier.bEcrit(b, kBloc)) return kCodeAbsent;
  return 0;
}

bool CTarball::bVide() {
  m_llSuivant = 0;
  m_bFin = false;
  m_llAjout = 0;
  return m_bEcriture && m_clFichier.bChangeTaille(0);
}

int64_t CTarball::llTaille() { return m_clFichier.llTaille(); }

bool CTarball::bEstGzip(const std::string& sChemin) {
  CPosixFile cl;
  unsigned char ab[2];
  size_t nLu = 0;
  return cl.bOuvre(sChemin, kAccesLecture) && cl.bLit(ab, 2, nLu) && nLu == 2 && ab[0] == 0x1F && ab[1] == 0x8B;
}

bool CTarball::bEnteteValide(const std::string& sChemin) {
  CTarball cl;
  return cl.bOuvre(sChemin, false) && cl.bEstValide() && cl.llTaille() > 0;
}
