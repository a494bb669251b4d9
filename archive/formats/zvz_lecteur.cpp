#include "archive/formats/zvz_lecteur.h"

#include <algorithm>
#include <cstring>

#include "base/crypt/crypt_rc5.h"

namespace {

// Header lengths of the block kinds that can be deciphered.
size_t nEnteteChiffrable(uint8_t nType) {
  switch (nType) {
    case kTypeBlocStocke:
      return kTailleEnteteStocke;
    case kTypeBlocCompresseAutre:
    case kTypeBlocLZW:
      return kTailleEnteteLZW;
    default:
      return 0;
  }
}

}  // namespace

CZVZFile::CZVZFile(ISourceZVZ& source, int64_t llOffset, uint64_t llStockee, CCryptRC5* pclChiffre)
    : m_source(source),
      m_llPosition(llOffset),
      m_llRestants(llStockee),
      m_pclChiffre(pclChiffre),
      m_compresseur(kTypeBlocLZW) {}

bool CZVZFile::bBlocSuivant() {
  m_nSortie = m_nServis = 0;
  const size_t nEntete = static_cast<size_t>(std::min<uint64_t>(kTailleEnteteLZW, m_llRestants));
  m_bloc.resize(kTailleBlocMax);
  if (!m_source.bLitA(m_llPosition, m_bloc.data(), nEntete)) return false;
  // The block must lie within the entry's stored bytes and the format's
  // largest block.
  const CCompresseurBase* pclBase = m_compresseur.pGetCompresseur();
  const uint64_t llDisponible = std::min<uint64_t>(m_llRestants, kTailleBlocMax);
  const uint32_t nTaille = pclBase->vnTailleBloc(m_bloc.data(), llDisponible);
  if (nTaille == kTailleInvalide || nTaille == 0 || nTaille > llDisponible) return false;
  if (nTaille > nEntete && !m_source.bLitA(m_llPosition + nEntete, m_bloc.data() + nEntete, nTaille - nEntete))
    return false;
  m_llPosition += nTaille;
  m_llRestants -= nTaille;
  if (m_pclChiffre != nullptr) {
    const size_t nEnteteBloc = nEnteteChiffrable(m_bloc[0]);
    if (nEnteteBloc == 0) return false;  // a kind that cannot be deciphered
    if (nTaille > nEnteteBloc && !m_pclChiffre->vDechiffreDonnees(m_bloc.data() + nEnteteBloc, nTaille - nEnteteBloc, nullptr))
      return false;
  }
  const uint32_t nAttendu = pclBase->vnTailleDecompressee(m_bloc.data(), nTaille);
  if (nAttendu == kTailleInvalide || nAttendu > kTailleBlocMax) return false;
  m_sortie.resize(std::max<size_t>(nAttendu, 1));
  m_compresseur.Decrit(m_bloc.data(), nTaille, m_sortie.data(), nAttendu);
  const uint32_t nProduits = nAttendu == 0 ? 0 : m_compresseur.nDecompresse();
  if (nProduits != nAttendu) return false;
  m_nSortie = nProduits;
  return true;
}

bool CZVZFile::bLit(void* pBuffer, size_t nLongueur, size_t& nLu) {
  nLu = 0;
  auto* p = static_cast<unsigned char*>(pBuffer);
  while (nLu < nLongueur) {
    if (m_nServis == m_nSortie) {
      if (m_llRestants == 0) break;
      if (!bBlocSuivant()) return false;
      continue;
    }
    const size_t n = std::min(nLongueur - nLu, m_nSortie - m_nServis);
    std::memcpy(p + nLu, m_sortie.data() + m_nServis, n);
    m_nServis += n;
    nLu += n;
  }
  return true;
}
