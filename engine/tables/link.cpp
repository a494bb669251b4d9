#include "engine/tables/link.h"

#include <strings.h>

#include <cwchar>
#include <vector>

#include "base/buffer/zv_buffer.h"
#include "base/string/text_helpers.h"
#include "base/text/cp1252.h"
#include "engine/base/errors/engine_error.h"

namespace {

constexpr uint32_t kSource = 53;
constexpr uint32_t kErreurLectureSeule = 71203;
constexpr uint32_t kErreurRegleSuppression = 71206;
constexpr uint32_t kErreurCardMax = 71207;
constexpr uint32_t kErreurCardMin = 71208;
constexpr uint32_t kErreurRegleModification = 71209;
constexpr uint32_t kErreurSansRubriqueLiee = 71212;
constexpr uint32_t kErreurSansFichierLie = 71214;
constexpr uint32_t kErreurSansNom = 71215;
constexpr uint32_t kErreurSansRubriqueSource = 71216;
constexpr uint32_t kErreurSansFichierSource = 71218;
// The folded name is bounded like every logical name of the stream.
constexpr int32_t kLongueurNomPlie = 256;

std::optional<std::wstring> sCopie(const wchar_t* psz) {
  if (psz == nullptr) return std::nullopt;
  return std::wstring(psz);
}

int32_t nRegleDepuisOptions(uint32_t dw, uint32_t dwPropage, uint32_t dwCascade, uint32_t dwRefuse) {
  if ((dw & dwPropage) != 0) return 2;
  if ((dw & dwCascade) != 0) return 3;
  if ((dw & dwRefuse) != 0) return 1;
  return 0;
}

// Fills the caller's error and answers the failure.
template <class... A>
bool bEchec(CXError* pclErreur, uint32_t nPoint, uint32_t nErreur, A... args) {
  nRemplitErreurKQ(pclErreur, kSource, nPoint, nErreur, args...);
  return false;
}

bool bVide(const std::optional<std::wstring>& s) { return !s || s->empty(); }
const wchar_t* pszArg(const std::optional<std::wstring>& s) { return s ? s->c_str() : L""; }

// An optional text: a presence byte, then the text in code page 1252 ended
// by a zero byte.
void EcritTexte(CZVBuffer& cl, const wchar_t* psz) {
  const uint8_t nPresent = psz != nullptr ? 1 : 0;
  cl.bEcritValeur(nPresent);
  if (psz == nullptr) return;
  const int32_t n = static_cast<int32_t>(std::wcslen(psz));
  std::vector<char> octets(static_cast<size_t>(n) + 1);
  nUnicodeVersCP1252(psz, n + 1, octets.data(), n + 1, '?', nullptr);
  cl.bEcrit(octets.data(), octets.size());
}

bool bLitTexte(CZVBuffer& cl, std::optional<std::wstring>& s) {
  uint8_t nPresent = 0;
  if (!cl.bLitValeur(nPresent)) return false;
  if (nPresent == 0) {
    s.reset();
    return true;
  }
  std::wstring sTexte;
  for (;;) {
    uint8_t c = 0;
    if (!cl.bLitValeur(c)) return false;
    if (c == 0) break;
    sTexte.push_back(cCP1252VersUnicode(c));
  }
  s = std::move(sTexte);
  return true;
}

}  // namespace

CLink::CLink() { nAddRef(); }

CLink::CLink(const wchar_t* pszNom, const wchar_t* pszFichierLie, const wchar_t* pszRubriqueLiee, bool bLectureSeule)
    : m_bLectureSeule(bLectureSeule),
      m_sNom(sCopie(pszNom)),
      m_sFichierLie(sCopie(pszFichierLie)),
      m_sRubriqueLiee(sCopie(pszRubriqueLiee)) {
  nAddRef();
}

CLink* CLink::CLinkAnalyse(const stLIENANALYSE& st) {
  auto* pcl = new CLink();
  pcl->m_sNom = sCopie(st.pszNom);
  pcl->m_sFichierSource = sCopie(st.pszFichierSource);
  pcl->m_sRubriqueSource = sCopie(st.pszRubriqueSource);
  pcl->m_sFichierLie = sCopie(st.pszFichierLie);
  pcl->m_sRubriqueLiee = sCopie(st.pszRubriqueLiee);
  pcl->m_nCardMinSource = st.nCardMinSource;
  pcl->m_nCardMaxSource = st.nCardMaxSource;
  pcl->m_nCardMinLie = st.nCardMinLie;
  pcl->m_nCardMaxLie = st.nCardMaxLie;
  pcl->m_nRegleSuppression = nRegleDepuisOptions(st.dwOptions, 0x01, 0x04, 0x10);
  pcl->m_nRegleModification = nRegleDepuisOptions(st.dwOptions, 0x02, 0x08, 0x20);
  pcl->m_bLectureSeule = true;
  return pcl;
}

void CLink::RemetDefauts() {
  m_sNom.reset();
  m_sFichierSource.reset();
  m_sRubriqueSource.reset();
  m_sFichierLie.reset();
  m_sRubriqueLiee.reset();
  m_nCardMinSource = 0;
  m_nCardMaxSource = 1;
  m_nCardMinLie = 0;
  m_nCardMaxLie = 1;
  m_nRegleSuppression = 1;
  m_nRegleModification = 1;
  m_nInfoServeur1 = 0;
  m_nInfoServeur2 = 0;
}

void CLink::Reprend(CLink& clAutre) {
  if (&clAutre == this) return;
  m_sNom = std::move(clAutre.m_sNom);
  m_sFichierSource = std::move(clAutre.m_sFichierSource);
  m_sRubriqueSource = std::move(clAutre.m_sRubriqueSource);
  m_sFichierLie = std::move(clAutre.m_sFichierLie);
  m_sRubriqueLiee = std::move(clAutre.m_sRubriqueLiee);
  m_nCardMinSource = clAutre.m_nCardMinSource;
  m_nCardMaxSource = clAutre.m_nCardMaxSource;
  m_nCardMinLie = clAutre.m_nCardMinLie;
  m_nCardMaxLie = clAutre.m_nCardMaxLie;
  m_nRegleSuppression = clAutre.m_nRegleSuppression;
  m_nRegleModification = clAutre.m_nRegleModification;
  m_nInfoServeur1 = 0;
  m_nInfoServeur2 = 0;
  m_bLectureSeule = true;
  clAutre.RemetDefauts();
}

void CLink::VerifieComplet() const {
  if (bVide(m_sNom)) vLeveErreurKQ(kSource, 9, kErreurSansNom);
  if (bVide(m_sFichierSource)) vLeveErreurKQ(kSource, 10, kErreurSansFichierSource, m_sNom->c_str(), m_sNom->c_str());
  if (bVide(m_sRubriqueSource)) {
    vLeveErreurKQ(kSource, 11, kErreurSansRubriqueSource, m_sFichierSource->c_str(), m_sNom->c_str());
  }
  if (bVide(m_sFichierLie)) vLeveErreurKQ(kSource, 12, kErreurSansFichierLie, m_sNom->c_str(), m_sNom->c_str());
  if (bVide(m_sRubriqueLiee)) {
    vLeveErreurKQ(kSource, 13, kErreurSansRubriqueLiee, m_sFichierLie->c_str(), m_sNom->c_str());
  }
}

int32_t CLink::nCompareExtremite(const wchar_t* pszFichier, const wchar_t* pszRubrique) const {
  auto bEgal = [](const std::optional<std::wstring>& s, const wchar_t* psz) {
    return s && psz != nullptr && wcscasecmp(s->c_str(), psz) == 0;
  };
  if (bEgal(m_sFichierSource, pszFichier) && bEgal(m_sRubriqueSource, pszRubrique)) return 0;
  if (bEgal(m_sFichierLie, pszFichier) && bEgal(m_sRubriqueLiee, pszRubrique)) return 1;
  return 2;
}

bool CLink::bRefuseLectureSeule(CXError* pclErreur) const {
  if (!m_bLectureSeule) return false;
  bEchec(pclErreur, 3, kErreurLectureSeule, pszArg(m_sNom));
  return true;
}

bool CLink::bSetTexte(std::optional<std::wstring>& sMembre, const wchar_t* psz, CXError* pclErreur) {
  if (bRefuseLectureSeule(pclErreur)) return false;
  if (psz == nullptr) {
    // The name may be cleared; the other texts answer whether one is left.
    sMembre.reset();
    return &sMembre == &m_sNom;
  }
  if (!sMembre || *sMembre != psz) sMembre = std::wstring(psz);
  return true;
}

bool CLink::vbSetNom(const wchar_t* psz, CXError* pclErreur) { return bSetTexte(m_sNom, psz, pclErreur); }
bool CLink::vbSetFichierSource(const wchar_t* psz, CXError* pclErreur) {
  return bSetTexte(m_sFichierSource, psz, pclErreur);
}
bool CLink::vbSetFichierLie(const wchar_t* psz, CXError* pclErreur) { return bSetTexte(m_sFichierLie, psz, pclErreur); }
bool CLink::vbSetRubriqueSource(const wchar_t* psz, CXError* pclErreur) {
  return bSetTexte(m_sRubriqueSource, psz, pclErreur);
}
bool CLink::vbSetRubriqueLiee(const wchar_t* psz, CXError* pclErreur) {
  return bSetTexte(m_sRubriqueLiee, psz, pclErreur);
}

bool CLink::vbSetCardMinSource(int32_t n, CXError* pclErreur) {
  if (bRefuseLectureSeule(pclErreur)) return false;
  if (n == -1) return bEchec(pclErreur, 4, kErreurCardMin, -1, pszArg(m_sNom));
  m_nCardMinSource = n;
  return true;
}

bool CLink::vbSetCardMinLie(int32_t n, CXError* pclErreur) {
  if (bRefuseLectureSeule(pclErreur)) return false;
  if (n == -1) return bEchec(pclErreur, 4, kErreurCardMin, -1, pszArg(m_sNom));
  m_nCardMinLie = n;
  return true;
}

bool CLink::vbSetCardMaxSource(int32_t n, CXError* pclErreur) {
  if (bRefuseLectureSeule(pclErreur)) return false;
  if (n != -1 && n < 1) return bEchec(pclErreur, 5, kErreurCardMax, n, pszArg(m_sNom));
  m_nCardMaxSource = n;
  return true;
}

bool CLink::vbSetCardMaxLie(int32_t n, CXError* pclErreur) {
  if (bRefuseLectureSeule(pclErreur)) return false;
  if (n != 1) return bEchec(pclErreur, 8, kErreurCardMax, n, pszArg(m_sNom));
  m_nCardMaxLie = n;
  return true;
}

bool CLink::vbSetRegleModification(int32_t nConstante, CXError* pclErreur) {
  if (bRefuseLectureSeule(pclErreur)) return false;
  if (nConstante < kRegleBase || nConstante > kRegleBase + 3) {
    return bEchec(pclErreur, 6, kErreurRegleModification, pszArg(m_sNom));
  }
  m_nRegleModification = nConstante - kRegleBase;
  return true;
}

bool CLink::vbSetRegleSuppression(int32_t nConstante, CXError* pclErreur) {
  if (bRefuseLectureSeule(pclErreur)) return false;
  if (nConstante < kRegleBase || nConstante > kRegleBase + 3) {
    return bEchec(pclErreur, 7, kErreurRegleSuppression, pszArg(m_sNom));
  }
  m_nRegleSuppression = nConstante - kRegleBase;
  return true;
}

bool CLink::vbEcritDansBuffer(CZVBuffer& cl) const {
  cl.bEcritValeur(kTagLien);
  EcritTexte(cl, pszGetNom());
  if (m_sNom) {
    wchar_t szPlie[kLongueurNomPlie + 1] = {};
    const int32_t n = nConvertitChaineLocaleW(kMapSansCasseNiAccent, szPlie, kLongueurNomPlie, m_sNom->c_str(), -1);
    szPlie[n > 0 && n <= kLongueurNomPlie ? n : kLongueurNomPlie] = 0;
    EcritTexte(cl, szPlie);
  } else {
    EcritTexte(cl, nullptr);
  }
  cl.bEcritValeur(static_cast<uint8_t>(m_nRegleSuppression));
  cl.bEcritValeur(static_cast<uint8_t>(m_nRegleModification));
  for (int i = 0; i < 3; ++i) cl.bEcritValeur(int32_t{1});
  cl.bEcritValeur(static_cast<uint8_t>(m_nInfoServeur2));
  cl.bEcritValeur(static_cast<uint8_t>(m_nInfoServeur1));
  EcritTexte(cl, pszGetFichierSource());
  EcritTexte(cl, pszGetRubriqueSource());
  cl.bEcritValeur(m_nCardMinSource);
  cl.bEcritValeur(m_nCardMaxSource);
  EcritTexte(cl, pszGetFichierLie());
  EcritTexte(cl, pszGetRubriqueLiee());
  cl.bEcritValeur(m_nCardMinLie);
  cl.bEcritValeur(m_nCardMaxLie);
  return true;
}

bool CLink::vbLitDepuisBuffer(CZVBuffer& cl) {
  // Read into locals first: a short buffer changes nothing here.
  std::optional<std::wstring> sNom, sPlie, sFichierSource, sRubriqueSource, sFichierLie, sRubriqueLiee;
  uint8_t nSuppression = 0, nModification = 0, nInfo1 = 0, nInfo2 = 0;
  int32_t nIgnore = 0, nMinSource = 0, nMaxSource = 0, nMinLie = 0, nMaxLie = 0;
  bool bOk = bLitTexte(cl, sNom) && bLitTexte(cl, sPlie) && cl.bLitValeur(nSuppression) && cl.bLitValeur(nModification);
  for (int i = 0; bOk && i < 3; ++i) bOk = cl.bLitValeur(nIgnore);
  bOk = bOk && cl.bLitValeur(nInfo2) && cl.bLitValeur(nInfo1) && bLitTexte(cl, sFichierSource) &&
        bLitTexte(cl, sRubriqueSource) && cl.bLitValeur(nMinSource) && cl.bLitValeur(nMaxSource) &&
        bLitTexte(cl, sFichierLie) && bLitTexte(cl, sRubriqueLiee) && cl.bLitValeur(nMinLie) && cl.bLitValeur(nMaxLie);
  if (!bOk) return false;
  m_sNom = std::move(sNom);
  m_sFichierSource = std::move(sFichierSource);
  m_sRubriqueSource = std::move(sRubriqueSource);
  m_sFichierLie = std::move(sFichierLie);
  m_sRubriqueLiee = std::move(sRubriqueLiee);
  m_nCardMinSource = nMinSource;
  m_nCardMaxSource = nMaxSource;
  m_nCardMinLie = nMinLie;
  m_nCardMaxLie = nMaxLie;
  m_nRegleSuppression = nSuppression;
  m_nRegleModification = nModification;
  m_nInfoServeur1 = nInfo1;
  m_nInfoServeur2 = nInfo2;
  return true;
}
