// Stand-in for the drawing component's painting service "MainPnt": painters
// that record what they are asked to draw (fills, lines, rectangles, images)
// in one process-wide journal that tests read, and images that know their
// size from the header of their bytes (PNG, GIF, BMP, JPEG) and keep the
// bytes to save them back.
#include <cstring>
#include <cwchar>
#include <mutex>
#include <string>
#include <vector>

#include "base/object/interfaces_peintre.h"
#include "vm/peintre.h"
#include "vm/zvvm.h"

namespace zvvm {
namespace {

std::mutex g_mutex;
std::vector<stOPERATIONPEINTRE> g_journal;
int32_t g_nPeintres = 0;
int32_t g_nDemandes = 0;
bool g_bAbsent = false;

void Note(const stOPERATIONPEINTRE& st) {
  std::lock_guard verrou(g_mutex);
  g_journal.push_back(st);
}

uint32_t nBE32(const uint8_t* p) { return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3]; }
uint32_t nLE16(const uint8_t* p) { return uint32_t{p[0]} | uint32_t{p[1]} << 8; }
uint32_t nLE32(const uint8_t* p) { return nLE16(p) | nLE16(p + 2) << 16; }

// Width and height from the picture's header; false for bytes of no known kind.
bool bTailleImage(const uint8_t* p, size_t n, int32_t& nLargeur, int32_t& nHauteur) {
  if (n >= 24 && std::memcmp(p, "\x89PNG\r\n\x1a\n", 8) == 0) {
    nLargeur = static_cast<int32_t>(nBE32(p + 16));
    nHauteur = static_cast<int32_t>(nBE32(p + 20));
    return true;
  }
  if (n >= 10 && std::memcmp(p, "GIF8", 4) == 0) {
    nLargeur = static_cast<int32_t>(nLE16(p + 6));
    nHauteur = static_cast<int32_t>(nLE16(p + 8));
    return true;
  }
  if (n >= 26 && p[0] == 'B' && p[1] == 'M') {
    nLargeur = static_cast<int32_t>(nLE32(p + 18));
    nHauteur = static_cast<int32_t>(nLE32(p + 22));
    if (nHauteur < 0) nHauteur = -nHauteur;
    return true;
  }
  if (n >= 4 && p[0] == 0xFF && p[1] == 0xD8) {
    for (size_t i = 2; i + 9 < n;) {
      if (p[i] != 0xFF) return false;
      const uint8_t m = p[i + 1];
      const size_t nSegment = size_t{p[i + 2]} << 8 | p[i + 3];
      if (m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC) {
        nHauteur = static_cast<int32_t>(size_t{p[i + 5]} << 8 | p[i + 6]);
        nLargeur = static_cast<int32_t>(size_t{p[i + 7]} << 8 | p[i + 8]);
        return true;
      }
      i += 2 + nSegment;
    }
  }
  return false;
}

class CParamImage final : public IParamImage {
 public:
  void vSetMode(int32_t nMode) override { m_nMode = nMode; }
  int32_t m_nMode = 0;
};

class CImage final : public IImagePNT {
 public:
  void vAddRef() override { ++m_nRef; }
  void vRelease() override {
    if (--m_nRef == 0) delete this;
  }
  bool vbCharge(const void* pOctets, size_t nOctets) override {
    int32_t l = 0;
    int32_t h = 0;
    if (pOctets == nullptr || !bTailleImage(static_cast<const uint8_t*>(pOctets), nOctets, l, h)) return false;
    m_sOctets.assign(static_cast<const char*>(pOctets), nOctets);
    m_nLargeur = l;
    m_nHauteur = h;
    return true;
  }
  int32_t vnGetLargeur() override { return m_nLargeur; }
  int32_t vnGetHauteur() override { return m_nHauteur; }
  int32_t vnGetFormat(int32_t, int32_t) override { return 2; }
  size_t vnSauve(const stPARAMSAUVEIMAGE*, void* pTampon, size_t nTaille) override {
    if (pTampon != nullptr && nTaille >= m_sOctets.size()) std::memcpy(pTampon, m_sOctets.data(), m_sOctets.size());
    return m_sOctets.size();
  }
  IImagePNT* vpRedimensionne(int32_t nLargeur, int32_t nHauteur) override {
    if (nLargeur <= 0 || nHauteur <= 0) return nullptr;
    auto* p = new CImage;
    p->m_nLargeur = nLargeur;
    p->m_nHauteur = nHauteur;
    p->m_sOctets = m_sOctets;
    return p;
  }
  IParamImage* vpGetParametres() override { return &m_clParametres; }

  int32_t m_nLargeur = 0;
  int32_t m_nHauteur = 0;
  std::string m_sOctets;
  CParamImage m_clParametres;

 private:
  ~CImage() = default;
  int32_t m_nRef = 1;
};

class CPolice final : public IPolice {
 public:
  void vAddRef() override { ++m_nRef; }
  void vRelease() override {
    if (--m_nRef == 0) delete this;
  }

 private:
  ~CPolice() = default;
  int32_t m_nRef = 1;
};

class CPeintre final : public IPeintre {
 public:
  CPeintre(int32_t nLargeur, int32_t nHauteur) : m_nLargeur(nLargeur), m_nHauteur(nHauteur) {}
  void vAddRef() override { ++m_nRef; }
  void vRelease() override {
    if (--m_nRef == 0) delete this;
  }
  void vRemplitRectangle(const tagRECT& rc, const stCOULEURREMPLISSAGE& st) override {
    Note({.nGenre = kPeintureRemplissage, .rc = rc, .nCouleur = st.nCouleur});
  }
  void vLigne(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const stSTYLETRAIT& st) override {
    Note({.nGenre = kPeintureLigne, .rc = {x1, y1, x2, y2}, .nCouleur = st.nCouleur, .nStyle = st.nStyle,
          .nLargeur = st.nLargeur});
  }
  void vRectangle(const tagRECT& rc, const stSTYLETRAIT& st) override {
    Note({.nGenre = kPeintureRectangle, .rc = rc, .nCouleur = st.nCouleur, .nStyle = st.nStyle,
          .nLargeur = st.nLargeur});
  }
  void vDessineImage(IImagePNT* pImage, const tagRECT& rc) override {
    stOPERATIONPEINTRE st{.nGenre = kPeintureImage, .rc = rc};
    if (pImage != nullptr) {
      st.nLargeurImage = pImage->vnGetLargeur();
      st.nHauteurImage = pImage->vnGetHauteur();
    }
    Note(st);
  }

 private:
  ~CPeintre() = default;
  int32_t m_nRef = 1;
  [[maybe_unused]] int32_t m_nLargeur;
  [[maybe_unused]] int32_t m_nHauteur;
};

class CMainPnt final : public IMainPnt {
 public:
  IPeintre* vpCreePeintre(int32_t nLargeur, int32_t nHauteur, int32_t, int32_t) override {
    {
      std::lock_guard verrou(g_mutex);
      ++g_nPeintres;
    }
    return new CPeintre(nLargeur, nHauteur);
  }
  IImagePNT* vpCreeImage(IPeintre*, int32_t, int32_t) override { return new CImage; }
  IPolice* vpCreePolice() override { return new CPolice; }
  void vLibere() override { delete this; }

 private:
  ~CMainPnt() = default;
};

}  // namespace

void* pServicePeinture(int32_t nService, const wchar_t* pszNom) {
  std::lock_guard verrou(g_mutex);
  ++g_nDemandes;
  if (g_bAbsent || nService != kServiceMainPnt || pszNom == nullptr || std::wcscmp(pszNom, L"MainPnt") != 0) {
    return nullptr;
  }
  return static_cast<IMainPnt*>(new CMainPnt);
}

std::vector<stOPERATIONPEINTRE> astGetPeinture() {
  std::lock_guard verrou(g_mutex);
  return g_journal;
}

void VidePeinture() {
  std::lock_guard verrou(g_mutex);
  g_journal.clear();
}

int32_t nNbPeintresCrees() {
  std::lock_guard verrou(g_mutex);
  return g_nPeintres;
}

int32_t nNbDemandesPeinture() {
  std::lock_guard verrou(g_mutex);
  return g_nDemandes;
}

void SetPeintureAbsente(bool bAbsente) {
  std::lock_guard verrou(g_mutex);
  g_bAbsent = bAbsente;
}

IMainPnt* pclCreeMainPnt() { return static_cast<IMainPnt*>(pServicePeinture(kServiceMainPnt, L"MainPnt")); }

}  // namespace zvvm
