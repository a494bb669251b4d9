#include "archive/catalogue/repertoire.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <ctime>

#include "archive/zip/fichier_posix.h"
#include "base/digest/md5.h"
#include "archive/zip/pages_code.h"
#include "archive/zip/zip_format.h"

namespace {

constexpr uint32_t kLongueurFixeEntree = 59;  // 40 bytes of fields, the 0, 2 bytes, 16 of digest
constexpr uint32_t kLongueurMaxEntree = 100000000;
constexpr size_t kQueueEntree = 19;

void vMD5(const void* p, size_t n, uint8_t* pEmpreinte) {
  CMD5 md5;
  md5.vAjouteDonnees(p, static_cast<uint32_t>(n));
  md5.vFinalise(pEmpreinte);
}

// The digest of a password: over its code page 1252 bytes when the page
// holds it, else over its UTF-16 form.
void vEmpreinteMotDePasse(const wchar_t* pszMotDePasse, uint8_t* pEmpreinte) {
  const std::wstring s = pszMotDePasse ? pszMotDePasse : L"";
  bool bPerte = false;
  const std::string sAnsi = sVersCp1252(s, &bPerte);
  if (!bPerte && sDepuisCp1252(sAnsi.data(), sAnsi.size()) == s) {
    vMD5(sAnsi.data(), sAnsi.size(), pEmpreinte);
    return;
  }
  std::string sUtf16;
  for (wchar_t c : s) {
    auto u = static_cast<uint32_t>(c);
    if (u >= 0x10000) {
      u -= 0x10000;
      vAjoute16(sUtf16, 0xD800 | (u >> 10));
      vAjoute16(sUtf16, 0xDC00 | (u & 0x3FF));
    } else {
      vAjoute16(sUtf16, u);
    }
  }
  vMD5(sUtf16.data(), sUtf16.size(), pEmpreinte);
}

// An unset date is stored as 0 and read back unset.
bool bTempsDepuisDate(const stDateArchive& st, uint64_t& llTemps) {
  llTemps = 0;
  if (st.bVide()) return true;
  stDateArchive stUTC;
  return zvzip::bDateLocaleVersUTC(st, stUTC) && zvzip::bDateVersTemps(stUTC, llTemps);
}

void vDateDepuisTemps(uint64_t llTemps, stDateArchive& st) {
  st = stDateArchive{};
  if (llTemps != 0 && !zvzip::bTempsVersDate(llTemps, st)) st = stDateArchive{};
}

stDateArchive stMaintenant() {
  stDateArchive st;
  zvzip::bTempsUnixVersDate(std::time(nullptr), st);
  return st;
}

bool bLitExact(CPosixFile& fichier, void* p, size_t n) {
  size_t nLu = 0;
  return fichier.bLit(p, n, nLu) && nLu == n;
}

}  // namespace

int CRepEntree::bInitValeurs(const std::wstring& sNom, uint64_t llTaille, uint64_t llTailleStockee,
                             const stDateArchive& stCreation, const stDateArchive& stModification,
                             const stDateArchive& stAcces, int32_t nAttributs, int32_t nMotDePasse, uint8_t nReserve,
                             uint8_t nMethodeProtection) {
  m_sNom = sNom;
  m_llTaille = llTaille;
  m_llTailleStockee = llTailleStockee;
  m_stCreation = stCreation;
  m_stModification = stModification;
  m_stAcces = stAcces;
  m_nAttributs = nAttributs;
  m_nMotDePasse = nMotDePasse;
  m_nReserve = nReserve;
  m_nMethodeProtection = nMethodeProtection;
  return 1;
}

int CRepEntree::nInitFichier(const std::wstring& sChemin, const std::wstring& sNom, uint64_t llTailleStockee,
                             const int32_t* pnAttributs) {
  m_sNom = sNom;
  m_llTailleStockee = llTailleStockee;
  m_llTaille = 0;
  m_stCreation = m_stModification = m_stAcces = stDateArchive{};
  const int nDescripteur = ::open(sVersUtf8(sChemin).c_str(), O_RDONLY | O_CLOEXEC);
  if (nDescripteur < 0) {
    m_nAttributs = pnAttributs ? *pnAttributs : 0;
    return 2;
  }
  struct stat st {};
  const bool bStat = ::fstat(nDescripteur, &st) == 0;
  ::close(nDescripteur);
  m_nAttributs = pnAttributs ? *pnAttributs : bStat ? static_cast<int32_t>(st.st_mode & 0xFFFF) : 0;
  if (!bStat) return 0;
  if (llTailleStockee != 0) m_llTaille = static_cast<uint64_t>(st.st_size);
  const bool bDates = zvzip::bTempsUnixVersDate(st.st_ctime, m_stCreation) &&
                      zvzip::bTempsUnixVersDate(st.st_mtime, m_stModification) &&
                      zvzip::bTempsUnixVersDate(st.st_atime, m_stAcces);
  return bDates ? 1 : 0;
}

void CRepEntree::vChangeMotDePasse(int32_t nMotDePasse, uint8_t nMethode, const wchar_t* pszMotDePasse) {
  m_nMotDePasse = nMotDePasse;
  if (nMotDePasse == 0) {
    m_nMethodeProtection = 0;
    std::memset(m_abEmpreinte, 0, sizeof m_abEmpreinte);
    return;
  }
  m_nMethodeProtection = nMethode;
  vEmpreinteMotDePasse(pszMotDePasse, m_abEmpreinte);
}

bool CRepEntree::bVerifieMotDePasse(const wchar_t* pszMotDePasse) const {
  uint8_t abEmpreinte[16];
  vEmpreinteMotDePasse(pszMotDePasse, abEmpreinte);
  if (std::memcmp(abEmpreinte, m_abEmpreinte, 16) == 0) return true;
  if (!pszMotDePasse || !*pszMotDePasse) return false;
  // Digests made from the raw 32-bit characters are accepted too.
  std::string sBrut;
  for (const wchar_t* p = pszMotDePasse; *p; ++p) vAjoute32(sBrut, static_cast<uint32_t>(*p));
  vMD5(sBrut.data(), sBrut.size(), abEmpreinte);
  return std::memcmp(abEmpreinte, m_abEmpreinte, 16) == 0;
}

bool CRepEntree::bEstRepertoire() const {
  return m_llTailleStockee == 0 && (m_sNom.empty() || m_sNom.back() == L'/');
}

int CRepEntree::nEcritEntree(CPosixFile& flux) const {
  bool bPerte = false;
  const std::string sNom = sVersCp1252(m_sNom, &bPerte);
  if (bPerte) return 1;
  uint64_t allTemps[3] = {};
  if (!bTempsDepuisDate(m_stCreation, allTemps[0]) || !bTempsDepuisDate(m_stModification, allTemps[1]) ||
      !bTempsDepuisDate(m_stAcces, allTemps[2]))
    return 5;
  std::string s;
  s.reserve(kLongueurFixeEntree + sNom.size());
  vAjoute32(s, static_cast<uint32_t>(m_sNom.size()) + kLongueurFixeEntree);
  vAjoute32(s, static_cast<uint32_t>(m_llTaille));
  vAjoute32(s, static_cast<uint32_t>(m_llTailleStockee));
  for (uint64_t llTemps : allTemps) vAjoute64(s, llTemps);
  vAjoute32(s, static_cast<uint32_t>(m_nAttributs));
  s += sNom;
  s.push_back('\0');
  s.push_back(static_cast<char>(m_nReserve));
  s.push_back(static_cast<char>(m_nMethodeProtection));
  s.append(reinterpret_cast<const char*>(m_abEmpreinte), sizeof m_abEmpreinte);
  return flux.bEcrit(s.data(), s.size()) ? 0 : 5;
}

bool CRepEntree::bLitEntree(CPosixFile& fichier) {
  unsigned char f[40];
  if (!bLitExact(fichier, f, 4)) return false;
  const uint32_t nLongueur = nLit32(f);
  if (nLongueur > kLongueurMaxEntree || nLongueur < sizeof f) return false;
  if (!bLitExact(fichier, f + 4, sizeof f - 4)) return false;
  // The rest of the record must be in the file before room is taken for it.
  const size_t nReste = nLongueur - sizeof f;
  const int64_t llTaille = fichier.llTaille();
  if (llTaille < 0 || static_cast<uint64_t>(llTaille - fichier.llPosition()) < nReste) return false;
  std::string sReste(nReste, '\0');
  if (!bLitExact(fichier, sReste.data(), nReste)) return false;

  m_llTaille = nLit32(f + 4);
  m_llTailleStockee = nLit32(f + 8);
  vDateDepuisTemps(nLit64(f + 12), m_stCreation);
  vDateDepuisTemps(nLit64(f + 20), m_stModification);
  vDateDepuisTemps(nLit64(f + 28), m_stAcces);
  m_nAttributs = static_cast<int32_t>(nLit32(f + 36));
  const size_t nZero = sReste.find('\0');
  m_sNom = sDepuisCp1252(sReste.data(), nZero == std::string::npos ? nReste : nZero);
  if (nZero == std::string::npos) return true;
  if (nReste - nZero != kQueueEntree) return false;
  m_nReserve = static_cast<uint8_t>(sReste[nZero + 1]);
  m_nMethodeProtection = static_cast<uint8_t>(sReste[nZero + 2]);
  m_nMotDePasse = m_nMethodeProtection != 0 ? 1 : 0;
  std::memcpy(m_abEmpreinte, sReste.data() + nZero + 3, sizeof m_abEmpreinte);
  return true;
}

CRepertoire::CRepertoire() : m_index(43) {}

CRepertoire::~CRepertoire() = default;

CRepEntree* CRepertoire::pEntree(int nPosition) const {
  if (nPosition < 0 || static_cast<size_t>(nPosition) >= m_entrees.size()) return nullptr;
  return m_entrees[static_cast<size_t>(nPosition)].get();
}

void CRepertoire::vReconstruit() {
  m_index.clear();
  m_nEntrees = 0;
  m_nFichiers = 0;
  for (const auto& pEntree : m_entrees) {
    m_index.emplace(pEntree->m_sNom, m_nEntrees++);
    if (!pEntree->bEstRepertoire()) ++m_nFichiers;
  }
}

int CRepertoire::nEcritCatalogue(CPosixFile& flux) const {
  std::string sCompte;
  vAjoute32(sCompte, static_cast<uint32_t>(m_entrees.size()));
  if (!flux.bEcrit(sCompte.data(), sCompte.size())) return 5;
  for (const auto& pEntree : m_entrees)
    if (const int nCode = pEntree->nEcritEntree(flux); nCode != 0) return nCode;
  return 0;
}

bool CRepertoire::bLitCatalogue(CPosixFile& fichier) {
  unsigned char abCompte[4];
  if (!bLitExact(fichier, abCompte, sizeof abCompte)) return false;
  const uint32_t nCompte = nLit32(abCompte);
  const size_t nAvant = m_entrees.size();
  for (uint32_t i = 0; i < nCompte; ++i) {
    auto pEntree = std::make_unique<CRepEntree>();
    if (!pEntree->bLitEntree(fichier)) {
      // A damaged block leaves the catalogue as it was.
      m_entrees.resize(nAvant);
      return false;
    }
    m_entrees.push_back(std::move(pEntree));
  }
  vReconstruit();
  return true;
}

int64_t CRepertoire::nTailleCatalogue() const {
  int64_t llTaille = 4;
  for (const auto& pEntree : m_entrees) llTaille += kLongueurFixeEntree + static_cast<int64_t>(pEntree->m_sNom.size());
  return llTaille;
}

int CRepertoire::bAjouteEntree(std::unique_ptr<CRepEntree> pEntree) {
  if (!pEntree->bEstRepertoire()) ++m_nFichiers;
  m_index.emplace(pEntree->m_sNom, m_nEntrees++);
  m_entrees.push_back(std::move(pEntree));
  return 1;
}

int CRepertoire::bAjouteEntreeFichier(const std::wstring& sChemin, const std::wstring& sNom, uint64_t llTailleStockee,
                                      int32_t nMotDePasse, const wchar_t* pszMotDePasse) {
  auto pEntree = std::make_unique<CRepEntree>();
  if (pEntree->nInitFichier(sChemin, sNom, llTailleStockee, nullptr) == 0) return 0;
  pEntree->vChangeMotDePasse(nMotDePasse, kProtectionEmpreinte, pszMotDePasse);
  return bAjouteEntree(std::move(pEntree));
}

int CRepertoire::bAjouteEntreeValeurs(const std::wstring& sNom, const std::wstring& sNomDisque,
                                      uint64_t llTailleStockee, uint64_t llTaille, int32_t nAttributs,
                                      const stDateArchive& stCreation, const stDateArchive& stModification,
                                      const stDateArchive& stAcces, int32_t nMotDePasse, const wchar_t* pszMotDePasse,
                                      bool bAttributsDisque) {
  auto pEntree = std::make_unique<CRepEntree>();
  if (llTailleStockee != 0 || llTaille != 0 || !EgaliteNomInsensible{}(sNom, sNomDisque)) {
    pEntree->bInitValeurs(sNomDisque, llTaille, llTailleStockee, stCreation, stModification, stAcces, nAttributs, 0, 0,
                          0);
    pEntree->vChangeMotDePasse(nMotDePasse, kProtectionEmpreinte, pszMotDePasse);
    return bAjouteEntree(std::move(pEntree));
  }
  if (pEntree->nInitFichier(sNomDisque, sNom, 0, bAttributsDisque ? nullptr : &nAttributs) == 0) return 0;
  return bAjouteEntree(std::move(pEntree));
}

int CRepertoire::bAjouteEntreeMemoire(const std::wstring& sNom, uint64_t llTailleStockee, uint64_t llTaille,
                                      int32_t nAttributs, int32_t nMotDePasse, const wchar_t* pszMotDePasse) {
  auto pEntree = std::make_unique<CRepEntree>();
  const stDateArchive stDate = stMaintenant();
  pEntree->bInitValeurs(sNom, llTaille, llTailleStockee, stDate, stDate, stDate, nAttributs, 0, 0, 0);
  pEntree->vChangeMotDePasse(nMotDePasse, kProtectionEmpreinte, pszMotDePasse);
  return bAjouteEntree(std::move(pEntree));
}

bool CRepertoire::bContientEntree(const std::wstring& sNom) const { return m_index.count(sNom) != 0; }

int CRepertoire::nPositionEntree(const std::wstring& sNom) const {
  const auto it = m_index.find(sNom);
  return it == m_index.end() ? -1 : it->second;
}

void CRepertoire::vSupprimeEntree(int nPosition) {
  if (nPosition < 0 || static_cast<size_t>(nPosition) >= m_entrees.size()) return;
  m_entrees.erase(m_entrees.begin() + nPosition);
  vReconstruit();
}

int CRepertoire::bRenommeEntree(int nPosition, const std::wstring& sNouveauNom) {
  if (nPosition < 0 || static_cast<size_t>(nPosition) >= m_entrees.size()) return 0;
  CRepEntree& entree = *m_entrees[static_cast<size_t>(nPosition)];
  const auto it = m_index.find(entree.m_sNom);
  if (it != m_index.end() && it->second == nPosition) m_index.erase(it);
  const bool bEtaitRepertoire = entree.bEstRepertoire();
  entree.m_sNom = sNouveauNom;
  if (bEtaitRepertoire != entree.bEstRepertoire()) m_nFichiers += bEtaitRepertoire ? 1 : -1;
  m_index.insert_or_assign(sNouveauNom, nPosition);
  return 1;
}

void CRepertoire::vClasseEntrees() {
  // Files keep their order; directories follow in reverse order, as moving
  // each one to the end from the last position down leaves them.
  std::vector<std::unique_ptr<CRepEntree>> classees;
  classees.reserve(m_entrees.size());
  for (auto& pEntree : m_entrees)
    if (!pEntree->bEstRepertoire()) classees.push_back(std::move(pEntree));
  for (auto it = m_entrees.rbegin(); it != m_entrees.rend(); ++it)
    if (*it) classees.push_back(std::move(*it));
  m_entrees = std::move(classees);
  vReconstruit();
}

void CRepertoire::vVide() {
  m_entrees.clear();
  vReconstruit();
}
