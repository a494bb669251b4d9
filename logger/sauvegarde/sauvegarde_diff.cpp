#include "logger/sauvegarde/sauvegarde_diff.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "archive/zip/pages_code.h"
#include "base/file/path.h"
#include "logger/base/ini_journal.h"
#include "logger/base/module_603.h"
#include "logger/entry/ligne_commande.h"
#include "logger/journal/config_serveur.h"
#include "logger/sauvegarde/filtre_noms.h"
#include "logger/zip/zv_win_zip.h"

namespace {

constexpr const wchar_t* kSection = L"KQ-Backup-Diff";
constexpr uint32_t kMessageAbsente = 6221;
constexpr uint32_t kMessageDescription = 4140;
constexpr uint32_t kMessageEndommagee = 6235;
constexpr uint32_t kMessageOuverture = 28139;
constexpr uint32_t kMessageLecture = 28003;
constexpr size_t kTailleLecture = 4194304;
constexpr size_t kTailleEcriture = 1048576;
constexpr uint8_t kMarqueV2 = 107;
constexpr uint8_t kMarqueV3 = 108;
// A declaration of format 1 or 2 is read whole: it is bounded.
constexpr uint64_t kMaxDeclaration = 64ull << 20;
constexpr size_t kMaxNom = 1040;
constexpr size_t kMaxNomV2 = 260;

// Reads one part through a window, with the part's name for its errors.
class CLecteurPartie {
 public:
  CLecteurPartie(const std::wstring& sChemin, const std::wstring& sNom) : m_sChemin(sChemin), m_sNom(sNom) {
    m_n = ::open(sVersUtf8(sChemin).c_str(), O_RDONLY | O_CLOEXEC);
    if (m_n < 0) LeveErreurSysteme(errno, kMessageOuverture, sChemin.c_str());
    struct stat st {};
    if (::fstat(m_n, &st) != 0) LeveErreurSysteme(errno, kMessageLecture, sChemin.c_str());
    m_llTaille = st.st_size;
    m_tampon.resize(kTailleLecture);
  }
  ~CLecteurPartie() { ::close(m_n); }
  CLecteurPartie(const CLecteurPartie&) = delete;
  CLecteurPartie& operator=(const CLecteurPartie&) = delete;

  int64_t llTaille() const { return m_llTaille; }
  int64_t llPosition() const { return m_llPosition; }
  [[noreturn]] void Endommagee() const { LeveErreur(kMessageEndommagee, m_sNom.c_str()); }

  void Positionne(int64_t ll) {
    if (ll < 0 || ll > m_llTaille) Endommagee();
    if (ll >= m_llDebut && ll <= m_llDebut + static_cast<int64_t>(m_nDans)) {
      m_nCurseur = static_cast<size_t>(ll - m_llDebut);
    } else {
      m_llDebut = ll;
      m_nDans = m_nCurseur = 0;
    }
    m_llPosition = ll;
  }
  // Exactly n bytes; the end of the part inside a record is damage.
  void Lit(void* p, size_t n) {
    auto* pSortie = static_cast<unsigned char*>(p);
    while (n > 0) {
      if (m_nCurseur == m_nDans) Remplit();
      const size_t k = std::min(n, m_nDans - m_nCurseur);
      std::memcpy(pSortie, m_tampon.data() + m_nCurseur, k);
      m_nCurseur += k;
      m_llPosition += static_cast<int64_t>(k);
      pSortie += k;
      n -= k;
    }
  }
  template <class T>
  T Valeur() {
    T v{};
    Lit(&v, sizeof v);
    return v;
  }
  void Saute(uint64_t n) {
    if (n > static_cast<uint64_t>(m_llTaille - m_llPosition)) Endommagee();
    Positionne(m_llPosition + static_cast<int64_t>(n));
  }
  // A NUL-terminated text, kept up to nMax bytes (longer ones are read to
  // their end and cut); with its NUL, the bytes it took in the part.
  std::string Nom(size_t nMax, uint64_t& llLongueur) {
    std::string s;
    llLongueur = 0;
    for (;;) {
      const char c = static_cast<char>(Valeur<uint8_t>());
      ++llLongueur;
      if (c == 0) return s;
      if (s.size() < nMax) s.push_back(c);
    }
  }

 private:
  void Remplit() {
    m_llDebut = m_llPosition;
    m_nCurseur = m_nDans = 0;
    const ssize_t n = ::pread(m_n, m_tampon.data(), m_tampon.size(), m_llDebut);
    if (n < 0) LeveErreurSysteme(errno, kMessageLecture, m_sChemin.c_str());
    if (n == 0) Endommagee();
    m_nDans = static_cast<size_t>(n);
  }

  std::wstring m_sChemin;
  std::wstring m_sNom;
  int m_n = -1;
  int64_t m_llTaille = 0;
  int64_t m_llPosition = 0;
  int64_t m_llDebut = 0;
  size_t m_nCurseur = 0;
  size_t m_nDans = 0;
  std::vector<unsigned char> m_tampon;
};

// The size of a value by its type code; long codes read theirs first.
bool bCodeLong16(uint8_t c) {
  switch (c) {
    case 2: case 10: case 11: case 14: case 23: case 28: case 39: case 41: case 43: case 49: return true;
    default: return false;
  }
}
bool bCodeLong64(uint8_t c) {
  return c == 15 || c == 16 || c == 18 || c == 29 || c == 30 || c == 40 || c == 48 || (c >= 50 && c <= 64);
}
bool bCodeLong(uint8_t c) { return bCodeLong16(c) || bCodeLong64(c); }
uint64_t nTailleFixe(uint8_t c) {
  switch (c) {
    case 3: case 8: case 9: return 2;
    case 4: case 12: case 36: case 37: return 1;
    case 5: case 6: case 26: case 33: case 38: case 42: return 4;
    case 7: case 13: case 24: case 25: case 27: case 34: case 35: return 8;
    case 17: return 10;
    case 44: case 46: return 16;
    case 45: case 47: return 32;
    default: return 0;
  }
}

class CBackupFilter {
 public:
  CBackupFilter(CFiltreNoms& filtre, const wchar_t* pszBase) : m_filtre(filtre) {
    CConfigServeur config;
    config.Initialise(pszBase);
    m_sWAL = config.LitCheminWAL();
  }

  void LitDescription(const std::wstring& sDescription) {
    wchar_t szSource[1025];
    wchar_t szDebut[21];
    wchar_t szFin[21];
    nLitChaineIni(kSection, L"Source", L"", szSource, 1025, sDescription.c_str());
    nLitChaineIni(kSection, L"LogStart", L"", szDebut, 21, sDescription.c_str());
    nLitChaineIni(kSection, L"LogEnd", L"", szFin, 21, sDescription.c_str());
    if (szSource[0] == 0 || szDebut[0] == 0 || szFin[0] == 0) LeveErreur(kMessageDescription);
    m_sSource = szSource;
    m_llDebut = std::wcstoll(szDebut, nullptr, 10);
    m_llFin = std::wcstoll(szFin, nullptr, 10);
  }

  void CreeArchive(const std::wstring& sArchive) {
    if (const uint32_t n = m_zip.vnCree(sArchive.c_str()); n != 0) LeveErreurArchive(n);
    if (const uint32_t n = m_zip.vnOuvre(sArchive.c_str(), 1, 0); n != 0) LeveErreurArchive(n);
  }

  // The parts' total size; the first missing part fails at once with its
  // file error, before any part is read.
  void CalculeTailleTotale() {
    m_llTotal = 0;
    for (int64_t n = m_llDebut; n <= m_llFin; ++n) {
      const std::wstring sChemin = sCheminPartie(n);
      struct stat st {};
      if (::stat(sVersUtf8(sChemin).c_str(), &st) != 0) LeveErreurSysteme(errno, kMessageOuverture, sChemin.c_str());
      m_llTotal += st.st_size;
    }
  }

  void FiltreParties() {
    m_filtre.bDefinitListe(m_sSource.c_str());
    for (int64_t n = m_llDebut; n <= m_llFin; ++n) FiltrePartie(sCheminPartie(n), sNomPartie(n));
  }

  void AjouteDescription(const std::wstring& sDescription) {
    if (const uint32_t n = m_zip.vnAjouteFichier(sDescription.c_str(), pszNomFichierDansChemin(sDescription.c_str()),
                                                 0, 1, 0);
        n != 0)
      LeveErreurArchive(n);
  }

  void Ferme() { m_zip.Ferme(); }

 private:
  static std::wstring sNomPartie(int64_t n) { return L"part_" + std::to_wstring(static_cast<unsigned long long>(n)) + L".jvl"; }
  std::wstring sCheminPartie(int64_t n) const { return m_sWAL + sNomPartie(n); }

  // Output of the entry being written, through one buffer.
  void Ecrit(const void* p, size_t n) {
    m_sSortie.append(static_cast<const char*>(p), n);
    if (m_sSortie.size() >= kTailleEcriture) Vide();
  }
  template <class T>
  void EcritValeur(T v) {
    Ecrit(&v, sizeof v);
  }
  void Vide() {
    if (m_sSortie.empty()) return;
    if (const uint32_t n = m_zip.nEcritEntree(m_sSortie.data(), m_sSortie.size()); n != 0) LeveErreurArchive(n);
    m_sSortie.clear();
  }
  // Copies n bytes of the part to the entry.
  void Copie(CLecteurPartie& lecteur, uint64_t n) {
    char ab[65536];
    while (n > 0) {
      const size_t k = static_cast<size_t>(std::min<uint64_t>(n, sizeof ab));
      lecteur.Lit(ab, k);
      Ecrit(ab, k);
      n -= k;
    }
  }
  void EnteteV2(uint64_t llLongueur, uint16_t nFixe, uint8_t nType) {
    EcritValeur<uint8_t>(kMarqueV2);
    EcritValeur<uint64_t>(llLongueur);
    EcritValeur<uint16_t>(nFixe);
    EcritValeur<uint8_t>(nType);
  }
  // A length written in 16 bits that would not fit makes a record that
  // lies about its length: refused.
  uint16_t n16(uint64_t n, const CLecteurPartie& lecteur) const {
    if (n > 0xFFFF) lecteur.Endommagee();
    return static_cast<uint16_t>(n);
  }

  void Progression(int64_t llOctets) {
    m_llFaits += llOctets;
    if (m_llTotal <= 0) return;
    const auto n = static_cast<uint32_t>(std::min<int64_t>(m_llFaits * 1000 / m_llTotal, 1000));
    if (n <= m_nPourMille) return;
    for (; m_nPourMille < n; ++m_nPourMille) {
      std::fputc('+', stdout);
      std::fflush(stdout);
    }
  }

  void FiltrePartie(const std::wstring& sChemin, const std::wstring& sNom) {
    m_fichiers.clear();
    CLecteurPartie lecteur(sChemin, sNom);
    if (const uint32_t n = m_zip.nDebutEntree(sNom.c_str()); n != 0) LeveErreurArchive(n);
    try {
      unsigned char abEntete[12];
      lecteur.Lit(abEntete, sizeof abEntete);
      uint32_t nLongueur = 0;
      std::memcpy(&nLongueur, abEntete, 4);
      std::memcpy(&m_nVersion, abEntete + 4, 4);
      if (nLongueur < 12) lecteur.Endommagee();
      if (m_nVersion >= 3) {
        const uint32_t nDeux = 2;
        std::memcpy(abEntete + 4, &nDeux, 4);
      }
      Ecrit(abEntete, sizeof abEntete);
      lecteur.Saute(nLongueur - 12);
      Progression(lecteur.llPosition());
      while (lecteur.llPosition() < lecteur.llTaille()) {
        const int64_t llAvant = lecteur.llPosition();
        if (m_nVersion <= 2) {
          EnregistrementV2(lecteur);
        } else {
          EnregistrementV3(lecteur);
        }
        Progression(lecteur.llPosition() - llAvant);
      }
      Vide();
    } catch (...) {
      m_sSortie.clear();
      m_zip.nFinEntree(sNom.c_str());
      throw;
    }
    if (const uint32_t n = m_zip.nFinEntree(sNom.c_str()); n != 0) LeveErreurArchive(n);
  }

  bool bNomInclusV2(const char* p, size_t nMax) const {
    const size_t n = ::strnlen(p, nMax);
    std::wstring s = m_nVersion == 1 ? sDepuisCp1252(p, n) : sDepuisUtf8(p, n);
    if (s.size() > kMaxNomV2) s.resize(kMaxNomV2);
    return m_filtre.bEstInclus(s.c_str());
  }
  bool bEnregistre(uint32_t nIdentifiant) const { return m_fichiers.count(nIdentifiant) != 0; }

  void EnregistrementV2(CLecteurPartie& lecteur) {
    const int64_t llDebut = lecteur.llPosition();
    unsigned char h[12];
    lecteur.Lit(h, sizeof h);
    uint64_t llLongueur = 0;
    uint16_t nFixe = 0;
    std::memcpy(&llLongueur, h + 1, 8);
    std::memcpy(&nFixe, h + 9, 2);
    const uint8_t nType = h[11];
    if (h[0] != kMarqueV2 || llLongueur < 12 ||
        llLongueur > static_cast<uint64_t>(lecteur.llTaille() - llDebut))
      lecteur.Endommagee();
    const int64_t llFin = llDebut + static_cast<int64_t>(llLongueur);
    auto garde = [&](bool bGarde, const std::vector<unsigned char>& lu) {
      if (bGarde) {
        Ecrit(h, sizeof h);
        if (!lu.empty()) Ecrit(lu.data(), lu.size());
        Copie(lecteur, static_cast<uint64_t>(llFin - lecteur.llPosition()));
      }
      lecteur.Positionne(llFin);
    };
    std::vector<unsigned char> lu;
    if (nType == 1) {
      if (llLongueur < 41 || llLongueur > kMaxDeclaration) lecteur.Endommagee();
      lu.resize(llLongueur - 12);
      lecteur.Lit(lu.data(), lu.size());
      uint32_t nIdentifiant = 0;
      uint32_t nDecalage = 0;
      std::memcpy(&nIdentifiant, lu.data(), 4);
      std::memcpy(&nDecalage, lu.data() + 24, 4);
      const uint64_t llNom = 40ull + nDecalage;
      const bool bGarde = llNom < llLongueur &&
                          bNomInclusV2(reinterpret_cast<const char*>(lu.data()) + llNom - 12, llLongueur - llNom);
      if (bGarde) m_fichiers[nIdentifiant] = nIdentifiant;
      garde(bGarde, lu);
    } else if (nType == 12 || nType == 14) {
      if (nFixe < 16 || nFixe > llLongueur) lecteur.Endommagee();
      lu.resize(nFixe - 12u);
      lecteur.Lit(lu.data(), lu.size());
      uint64_t llNom = 12;
      if (nType == 14) {
        uint32_t nDecalage = 0;
        std::memcpy(&nDecalage, lu.data(), 4);
        llNom = 16ull + nDecalage;
      }
      const bool bGarde =
          llNom < nFixe && bNomInclusV2(reinterpret_cast<const char*>(lu.data()) + llNom - 12, nFixe - llNom);
      garde(bGarde, lu);
    } else if ((nType >= 5 && nType <= 11) || nType == 13 || nType == 15 || nType == 16) {
      if (llLongueur < 16) lecteur.Endommagee();
      lu.resize(4);
      lecteur.Lit(lu.data(), 4);
      uint32_t nIdentifiant = 0;
      std::memcpy(&nIdentifiant, lu.data(), 4);
      garde(bEnregistre(nIdentifiant), lu);
    } else {
      garde(true, lu);
    }
  }

  void EnregistrementV3(CLecteurPartie& lecteur) {
    const int64_t llDebut = lecteur.llPosition();
    unsigned char h[20];
    lecteur.Lit(h, sizeof h);
    uint64_t llLongueur = 0;
    uint16_t nA = 0;
    uint16_t nB = 0;
    std::memcpy(&llLongueur, h + 1, 8);
    std::memcpy(&nA, h + 9, 2);
    std::memcpy(&nB, h + 18, 2);
    const uint8_t nType = h[17];
    if (h[0] != kMarqueV3 || llLongueur < 20 || static_cast<uint64_t>(nA) + nB < 20 ||
        static_cast<uint64_t>(nA) + nB > llLongueur || llLongueur > static_cast<uint64_t>(lecteur.llTaille() - llDebut))
      lecteur.Endommagee();
    const int64_t llFin = llDebut + static_cast<int64_t>(llLongueur);
    lecteur.Positionne(llDebut + nA + nB);
    const uint64_t llContenu = llLongueur - nA - nB;
    Convertit(lecteur, nType, llContenu);
    lecteur.Positionne(llFin);
  }

  std::string NomV3(CLecteurPartie& lecteur, uint64_t& llLongueur) { return lecteur.Nom(kMaxNom, llLongueur); }
  void EcritNom(const std::string& s) { Ecrit(s.c_str(), s.size() + 1); }

  void Convertit(CLecteurPartie& lecteur, uint8_t nType, uint64_t llContenu) {
    uint64_t llNom = 0;
    switch (nType) {
      case 1: {
        const auto nIdentifiant = lecteur.Valeur<uint32_t>();
        const auto nValeur = lecteur.Valeur<uint32_t>();
        unsigned char ab16[16];
        lecteur.Lit(ab16, sizeof ab16);
        const std::string sNom = NomV3(lecteur, llNom);
        if (!m_filtre.bEstInclusA(sNom.c_str())) return;
        const auto nDonnees = lecteur.Valeur<uint32_t>();
        const uint64_t n = sNom.size() + 1;
        EnteteV2(40 + nDonnees + n, 12, 1);
        EcritValeur(nIdentifiant);
        Ecrit(ab16, sizeof ab16);
        EcritValeur(nValeur);
        EcritValeur(nDonnees);
        Copie(lecteur, nDonnees);
        EcritNom(sNom);
        uint64_t llValeur = nIdentifiant;
        if (m_nVersion >= 8) {
          lecteur.Saute(lecteur.Valeur<uint32_t>());
          llValeur |= static_cast<uint64_t>(lecteur.Valeur<uint8_t>()) << 32;
        }
        m_fichiers[nIdentifiant] = llValeur;
        return;
      }
      case 2: case 79: case 80: {
        const auto llValeur = lecteur.Valeur<uint64_t>();
        if (nType != 2) lecteur.Saute(8);
        const std::string sTexte = lecteur.Nom(SIZE_MAX, llNom);
        const uint16_t n = n16(sTexte.size() + 1 + 16, lecteur);
        EnteteV2(n, n, nType == 2 ? 2 : (nType == 79 ? 23 : 24));
        EcritValeur(static_cast<uint32_t>(llValeur));
        EcritNom(sTexte);
        return;
      }
      case 3: case 4: {
        const auto llValeur = lecteur.Valeur<uint64_t>();
        const uint32_t nSecond = nType == 3 ? lecteur.Valeur<uint32_t>() : 0;
        EnteteV2(20, 12, nType);
        EcritValeur(static_cast<uint32_t>(llValeur));
        EcritValeur(nSecond);
        return;
      }
      case 5: case 6: case 7: case 8: {
        const auto nIdentifiant = lecteur.Valeur<uint32_t>();
        if (!bEnregistre(nIdentifiant)) return;
        const auto llA = lecteur.Valeur<uint64_t>();
        const auto llB = lecteur.Valeur<uint64_t>();
        EnteteV2(28, 28, nType <= 6 ? 5 : 6);
        EcritValeur(nIdentifiant);
        EcritValeur(static_cast<uint32_t>(llA));
        EcritValeur(llB);
        return;
      }
      case 9: case 10: case 11: case 12: case 13: case 14: case 15: case 16:
        OperationEnregistrement(lecteur, nType);
        return;
      case 17: case 18: {
        const auto nIdentifiant = lecteur.Valeur<uint32_t>();
        if (!bEnregistre(nIdentifiant)) return;
        lecteur.Saute(4);
        int64_t allPlace[3];
        uint32_t anLongueur[3];
        for (int i = 0; i < 3; ++i) {
          anLongueur[i] = lecteur.Valeur<uint32_t>();
          allPlace[i] = lecteur.llPosition();
          lecteur.Saute(anLongueur[i]);
        }
        const uint64_t d = anLongueur[0], e = anLongueur[1], f = anLongueur[2];
        EnteteV2(d + e + f + 28, 28, 11);
        EcritValeur(nIdentifiant);
        EcritValeur(anLongueur[2]);
        EcritValeur(anLongueur[1]);
        EcritValeur(anLongueur[0]);
        for (int i : {1, 0, 2}) {
          lecteur.Positionne(allPlace[i]);
          Copie(lecteur, anLongueur[i]);
        }
        return;
      }
      case 19: case 20: {
        const std::string sNom = NomV3(lecteur, llNom);
        const auto llDonnees = lecteur.Valeur<uint64_t>();
        if (!m_filtre.bEstInclusA(sNom.c_str())) return;
        if (nType == 20) {
          lecteur.Saute(60);
          lecteur.Nom(0, llNom);
          lecteur.Nom(0, llNom);
        }
        const uint16_t n = n16(sNom.size() + 1 + 12, lecteur);
        EnteteV2(llDonnees + n, n, 12);
        EcritNom(sNom);
        Copie(lecteur, llDonnees);
        return;
      }
      case 21: {
        const auto nBloc = lecteur.Valeur<uint32_t>();
        const int64_t llBloc = lecteur.llPosition();
        lecteur.Saute(nBloc);
        const std::string sNom = NomV3(lecteur, llNom);
        const auto nDonnees = lecteur.Valeur<uint32_t>();
        if (!m_filtre.bEstInclusA(sNom.c_str())) return;
        const int64_t llDonnees = lecteur.llPosition();
        const uint16_t n = n16(static_cast<uint64_t>(nBloc) + sNom.size() + 1 + 16, lecteur);
        EnteteV2(nDonnees + static_cast<uint64_t>(n), n, 14);
        EcritValeur(nBloc);
        lecteur.Positionne(llBloc);
        Copie(lecteur, nBloc);
        EcritNom(sNom);
        lecteur.Positionne(llDonnees);
        Copie(lecteur, nDonnees);
        return;
      }
      case 22: case 23: {
        const auto nIdentifiant = lecteur.Valeur<uint32_t>();
        if (!bEnregistre(nIdentifiant)) return;
        if (nType == 22) {
          EnteteV2(16, 16, 15);
          EcritValeur(nIdentifiant);
        } else {
          const auto a = lecteur.Valeur<uint32_t>();
          const auto b = lecteur.Valeur<uint32_t>();
          EnteteV2(24, 24, 16);
          EcritValeur(nIdentifiant);
          EcritValeur(a);
          EcritValeur(b);
        }
        return;
      }
      case 28: case 29: {
        const std::string sNom = NomV3(lecteur, llNom);
        const auto nValeur = lecteur.Valeur<uint32_t>();
        if (!m_filtre.bEstInclusA(sNom.c_str())) return;
        const uint16_t n = n16(sNom.size() + 1 + 16, lecteur);
        EnteteV2(n, n, nType == 28 ? 17 : 18);
        EcritValeur(nValeur);
        EcritNom(sNom);
        return;
      }
      case 30: case 31: case 32: {
        const std::string sNom = NomV3(lecteur, llNom);
        if (!m_filtre.bEstNomInclusA(sNom.c_str())) return;
        if (llNom > llContenu) lecteur.Endommagee();
        EnteteV2(llContenu + 12, 12, static_cast<uint8_t>(nType - 11));
        EcritNom(sNom);
        Copie(lecteur, llContenu - llNom);
        return;
      }
      case 61: case 62: {
        const std::string sNom = NomV3(lecteur, llNom);
        if (!m_filtre.bEstInclusA(sNom.c_str())) return;
        const uint16_t n = n16(sNom.size() + 1 + 12, lecteur);
        EnteteV2(n, n, 22);
        EcritNom(sNom);
        return;
      }
      default:
        return;
    }
  }

  // One value of a type code: its size (a long code reads it first).
  uint64_t llTailleValeur(CLecteurPartie& lecteur, uint8_t nCode) {
    if (bCodeLong16(nCode)) return lecteur.Valeur<uint16_t>();
    if (bCodeLong64(nCode)) return lecteur.Valeur<uint64_t>();
    return nTailleFixe(nCode);
  }
  void SauteValeurs(CLecteurPartie& lecteur, uint8_t nCode, uint32_t n) {
    for (uint32_t i = 0; i < n; ++i) lecteur.Saute(llTailleValeur(lecteur, nCode));
  }
  uint8_t nCode(CLecteurPartie& lecteur) {
    const auto n = lecteur.Valeur<uint8_t>();
    if (n < 2 || n > 64) {
      _CXErrorModule603 clErreur;
      clErreur.nSetErreur(&gstInfoModule, kErreurSauvegarde);
      LeveCopie(clErreur);
    }
    if (n == 41) lecteur.Saute(2);
    return n;
  }

  void OperationEnregistrement(CLecteurPartie& lecteur, uint8_t nType) {
    const auto nIdentifiant = lecteur.Valeur<uint32_t>();
    const auto it = m_fichiers.find(nIdentifiant);
    if (it == m_fichiers.end()) return;
    const bool bDrapeau = (it->second >> 32) & 1;
    const bool bPair = nType % 2 == 0;
    const auto llV1 = lecteur.Valeur<uint64_t>();
    const auto llV2 = lecteur.Valeur<uint64_t>();
    const auto llL = lecteur.Valeur<uint64_t>();
    const uint16_t nElements = lecteur.Valeur<uint16_t>();
    const uint16_t nEcrits = bPair ? lecteur.Valeur<uint16_t>() : nElements;
    std::vector<unsigned char> bitmap(bPair ? 0 : (nElements + 7u) / 8u, 0);
    if (nType == 12 || nType == 14) {
      lecteur.Saute(18);
      const uint8_t c = nCode(lecteur);
      lecteur.Saute(2);
      lecteur.Saute(llTailleValeur(lecteur, c));
    }
    static const uint8_t kTypes[] = {7, 7, 8, 8, 9, 9, 10, 10};
    EnteteV2(llL + 32 + bitmap.size(), 32, kTypes[nType - 9]);
    EcritValeur(nIdentifiant);
    EcritValeur(static_cast<uint32_t>(llV1));
    EcritValeur(llV2);
    EcritValeur(static_cast<uint32_t>(nEcrits));
    const bool bSansSuite = nType != 12 && nType != 14;
    for (uint32_t i = 0; i < nElements; ++i) {
      const auto nNumero = lecteur.Valeur<uint16_t>();
      if (bPair) lecteur.Saute(16);
      const uint8_t c = nCode(lecteur);
      const auto nDrapeaux = lecteur.Valeur<uint8_t>();
      const auto nValeurs = lecteur.Valeur<uint16_t>();
      if (nDrapeaux & 2) {
        SauteValeurs(lecteur, c, nValeurs);
        continue;
      }
      EcritValeur(static_cast<uint32_t>(nNumero));
      if ((nDrapeaux & 4) && !bitmap.empty()) bitmap[i / 8] |= static_cast<unsigned char>(0x80 >> (i % 8));
      const bool bLong = bCodeLong(c);
      if (bLong) {
        for (uint32_t k = 0; k < nValeurs; ++k) {
          const uint64_t ll = llTailleValeur(lecteur, c);
          EcritValeur<uint64_t>(ll + 12);
          Copie(lecteur, ll);
        }
      } else {
        const uint64_t llTaille = nTailleFixe(c);
        for (uint32_t k = 0; k < nValeurs; ++k) EcritValeur(static_cast<uint32_t>(llTaille));
        const uint64_t llTotal = llTaille * nValeurs;
        Copie(lecteur, llTotal + (bDrapeau && llTotal != 0 ? 16 : 0));
      }
      if (!bSansSuite && !(bLong && (nDrapeaux & 16))) {
        if (nDrapeaux & 1) {
          lecteur.Saute(c == 30 ? 64 : 32);
        } else {
          SauteValeurs(lecteur, c, nValeurs);
        }
      }
    }
    if (!bitmap.empty()) Ecrit(bitmap.data(), bitmap.size());
  }

  CFiltreNoms& m_filtre;
  std::wstring m_sWAL;
  std::wstring m_sSource;
  int64_t m_llDebut = 0;
  int64_t m_llFin = -1;
  CZVWinZip m_zip;
  std::unordered_map<uint32_t, uint64_t> m_fichiers;
  uint32_t m_nVersion = 0;
  int64_t m_llTotal = 0;
  int64_t m_llFaits = 0;
  uint32_t m_nPourMille = 0;
  std::string m_sSortie;
};

}  // namespace

void nFiltreSauvegardeDiff(CFiltreNoms& filtre, const std::wstring& sDescription, const wchar_t* pszBase) {
  if (!bEstFichier(sDescription.c_str())) LeveErreur(kMessageAbsente, sDescription.c_str());
  CBackupFilter sauvegarde(filtre, pszBase);
  sauvegarde.LitDescription(sDescription);
  const size_t nSeparateur = sDescription.find_last_of(L"/\\");
  const std::wstring sArchive =
      (nSeparateur == std::wstring::npos ? std::wstring() : sDescription.substr(0, nSeparateur + 1)) + L"backup.jvb";
  sauvegarde.CreeArchive(sArchive);
  try {
    sauvegarde.CalculeTailleTotale();
    sauvegarde.FiltreParties();
    sauvegarde.AjouteDescription(sDescription);
    sauvegarde.Ferme();
  } catch (...) {
    sauvegarde.Ferme();
    bSupprimeFichier(sArchive.c_str(), nullptr);
    throw;
  }
}
