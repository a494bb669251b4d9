#include "xml/content/fichier_import.h"

#include <algorithm>
#include <string>

#include "xml/base/conversions_xml.h"

namespace {

// The versions this reader knows: up to 3.
constexpr uint32_t kVersionLecteur = 3;
constexpr int32_t kModeChaine = 0;
constexpr int32_t kModeChaineUTF8 = 4;
constexpr int32_t kPage1252 = 1252;
// The least an entry takes: its block size and its version header.
constexpr uint64_t kTailleMinEntree = 4 + 12;

bool bLectureChaine(CZVBuffer& clBuffer, uint64_t nFin, int32_t nMode, CXYString<wchar_t>& s) {
  return clBuffer.nGetPosition() < nFin && clBuffer.bLitChaineXY(s, nMode, kPage1252) && clBuffer.nGetPosition() <= nFin;
}

}  // namespace

bool CFichierImport::bLitChamps(CZVBuffer& clBuffer, uint64_t nFin) {
  uint32_t nVersion = 0;
  uint32_t nCompatible = 0;
  if (clBuffer.nLitEnteteVersion(kVersionLecteur, 0, &nVersion, &nCompatible) != 0 || clBuffer.nGetPosition() > nFin) {
    return false;
  }
  if (clBuffer.nGetPosition() >= nFin || !clBuffer.bLitChaine(m_sChemin, kModeChaine, kPage1252) ||
      clBuffer.nGetPosition() > nFin) {
    return false;
  }
  uint32_t nOctets = 0;
  if (!clBuffer.bLitValeur(nOctets) || nOctets > nFin - std::min(nFin, clBuffer.nGetPosition())) return false;
  m_clContenu.Reinit();
  if (nOctets != 0) {
    std::string sOctets(nOctets, '\0');
    if (!clBuffer.bLit(sOctets.data(), nOctets) || !m_clContenu.bEcrit(sOctets.data(), nOctets)) return false;
  }
  m_clContenu.PositionneDebut(0);
  if (nVersion >= 1 && !clBuffer.bLitValeur(m_nValeur)) return false;
  if (nVersion >= 2) {
    CXYString<wchar_t> sIgnore;
    uint32_t nSaute = 0;
    if (!bLectureChaine(clBuffer, nFin, kModeChaine, sIgnore) || !clBuffer.bLitValeur(nSaute)) return false;
  }
  if (nVersion >= 3 && (!bLectureChaine(clBuffer, nFin, kModeChaineUTF8, m_sTexte1) ||
                        !bLectureChaine(clBuffer, nFin, kModeChaineUTF8, m_sTexte2))) {
    return false;
  }
  return clBuffer.nGetPosition() <= nFin;
}

bool CFichierImport::bLit(CZVBuffer& clBuffer) {
  uint32_t nTaille = 0;
  const uint64_t nDebut = clBuffer.nGetPosition();
  const uint64_t nFin = clBuffer.nLitDebutBloc(&nTaille);
  // A block that runs past the data is damaged: nothing of it is read.
  if (nTaille == 0 || nFin > clBuffer.nGetTaille()) {
    clBuffer.PositionneDebut(std::min<uint64_t>(std::max(nFin, nDebut), clBuffer.nGetTaille()));
    return false;
  }
  const bool b = bLitChamps(clBuffer, nFin);
  clBuffer.PositionneDebut(nFin);
  return b;
}

bool CFichierImport::bLitListe(CZVBuffer& clBuffer) {
  m_aImports.clear();
  uint32_t nTaille = 0;
  const uint64_t nFin = clBuffer.nLitDebutBloc(&nTaille);
  if (nTaille == 0 || nFin > clBuffer.nGetTaille()) return false;
  uint32_t nVersion = 0;
  uint32_t nCompatible = 0;
  bool b = clBuffer.nLitEnteteVersion(kVersionLecteur, 0, &nVersion, &nCompatible) == 0 && bLit(clBuffer);
  uint32_t nNombre = 0;
  b = b && clBuffer.bLitValeur(nNombre) && clBuffer.nGetPosition() <= nFin;
  // Each entry takes at least its block size and header: a count the block
  // cannot hold is damage, not a loop to run.
  if (b && nNombre > (nFin - clBuffer.nGetPosition()) / kTailleMinEntree) b = false;
  for (uint32_t i = 0; b && i < nNombre; ++i) {
    auto pcl = std::make_unique<CFichierImport>();
    if (!pcl->bLit(clBuffer) || clBuffer.nGetPosition() > nFin) {
      b = false;
      break;
    }
    m_aImports.push_back(std::move(pcl));
  }
  if (b && nVersion != 0) {
    uint32_t nSaute = 0;
    b = clBuffer.bLitValeur(nSaute);
  }
  clBuffer.PositionneDebut(nFin);
  return b;
}

CFichierImport* CFichierImport::pclCherche(const CFichierImport* pclProprietaire, const wchar_t* pszChemin) {
  if (pclProprietaire == nullptr || pszChemin == nullptr) return nullptr;
  const std::wstring sCherche = sFormeSouple(pszChemin);
  if (sCherche.empty()) return nullptr;
  for (const auto& pcl : pclProprietaire->m_aImports) {
    std::wstring sStocke = sFormeSouple(pcl->m_sChemin.pszGet());
    if (sStocke == sCherche) return pcl.get();
    // "C:///x" stored: the slashes after the drive are dropped one by one.
    if (sStocke.size() >= 3 && iswalpha(static_cast<wint_t>(sStocke[0])) && sStocke[1] == L':' && sStocke[2] == L'/') {
      while (sStocke.size() > 3 && sStocke[3] == L'/') {
        sStocke.erase(3, 1);
        if (sStocke == sCherche) return pcl.get();
      }
    }
  }
  return nullptr;
}
