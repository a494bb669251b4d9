#include "engine/base/crypto/hmac_signer.h"

#include <cwchar>
#include <new>
#include <string>
#include <vector>

#include "base/array/simple_buffer.h"
#include "base/digest/hmac.h"
#include "base/text/code_page.h"
#include "base/text/utf.h"
#include "engine/base/errors/engine_error.h"
#include "engine/base/crypto/zv_random.h"
#include "engine/manager/shared_signer.h"

namespace {

constexpr int32_t kPage1252 = 1252;

// The bytes that a text adds to a signature (see Signe).
std::string OctetsTexte(const wchar_t* pszTexte) {
  if (pszTexte == nullptr) return {};
  const int32_t nTaille = nWideCharToMultiByte(kPage1252, 0, pszTexte, -1, nullptr, 0, nullptr, nullptr);
  std::string s8(static_cast<size_t>(nTaille > 0 ? nTaille : 1), '\0');
  nWideCharToMultiByte(kPage1252, 0, pszTexte, -1, s8.data(), nTaille, nullptr, nullptr);
  const int32_t nRetour = nMultiByteToWideChar(kPage1252, 0, s8.data(), -1, nullptr, 0);
  std::wstring sRetour(static_cast<size_t>(nRetour > 0 ? nRetour : 1), L'\0');
  nMultiByteToWideChar(kPage1252, 0, s8.data(), -1, sRetour.data(), nRetour);
  if (std::wcscmp(sRetour.c_str(), pszTexte) == 0) return std::string(s8.c_str());
  // Room for two units per character, so that characters from U+10000 on
  // are not cut; the last unit stays out of the signature, as peers expect.
  const size_t nCaracteres = std::wcslen(pszTexte);
  std::vector<char16_t> vUnites(2 * nCaracteres + 1);
  const int32_t nUnites = nUTF32VersUTF16(pszTexte, static_cast<int32_t>(nCaracteres), vUnites.data(),
                                          static_cast<int32_t>(vUnites.size()));
  if (nUnites <= 1) return {};
  return std::string(reinterpret_cast<const char*>(vUnites.data()), static_cast<size_t>(nUnites - 1) * 2);
}

}  // namespace

void CSignataireHMAC::Acquiert() { Acquiert(stGetSignatairePartage()); }

void CSignataireHMAC::Acquiert(stSIGNATAIREPARTAGE& stRecord) {
  Libere();
  AcquiertSignatairePartage(stRecord, m_pHMAC, m_pSHA, m_pAleatoire, m_pMutex);
  m_pRecord = &stRecord;
}

void CSignataireHMAC::Libere() {
  if (m_pRecord == nullptr) return;
  LibereSignatairePartage(*m_pRecord);
  m_pRecord = nullptr;
  m_pHMAC = nullptr;
  m_pSHA = nullptr;
  m_pAleatoire = nullptr;
  m_pMutex = nullptr;
}

void CSignataireHMAC::Calcule(const CSimpleConstBufferBase& clCle, const stMORCEAU* pMorceaux, size_t nMorceaux,
                              CSimpleBuffer& clSortie) {
  std::lock_guard<std::mutex> verrou(*m_pMutex);
  m_pHMAC->vSetCle(clCle.pGetDonnees(), static_cast<uint32_t>(clCle.nGetTaille()));
  for (size_t i = 0; i < nMorceaux; ++i) {
    if (pMorceaux[i].n != 0) m_pHMAC->vAjouteDonnees(pMorceaux[i].p, static_cast<uint32_t>(pMorceaux[i].n));
  }
  const uint32_t nEmpreinte = m_pHMAC->vnTailleEmpreinte();
  clSortie.vSetTaille(nEmpreinte);
  if (clSortie.nGetTaille() != nEmpreinte) {
    m_pHMAC->vInit();
    throw std::bad_alloc();
  }
  m_pHMAC->vFinalise(static_cast<uint8_t*>(clSortie.pGetDonnees()));
}

void CSignataireHMAC::VerifieSignature(const wchar_t* pszNom, const CSimpleConstBufferBase& clCle,
                                       const CSimpleConstBufferBase& clDonnees1, const CSimpleConstBufferBase& clDonnees2,
                                       const CSimpleConstBufferBase& clAttendue, uint32_t nErreur, const wchar_t* pszArgument) {
  const stMORCEAU astMorceaux[] = {{clDonnees1.pGetDonnees(), clDonnees1.nGetTaille()},
                                   {clDonnees2.pGetDonnees(), clDonnees2.nGetTaille()}};
  CSimpleBuffer clSignature;
  Calcule(clCle, astMorceaux, 2, clSignature);
  if (clSignature.nGetTaille() == clAttendue.nGetTaille() &&
      bEmpreintesEgales(clSignature.pGetDonnees(), clAttendue.pGetDonnees(), clSignature.nGetTaille())) {
    return;
  }
  _CXErrorModule7 clErreur(nErreur, pszNom, pszArgument);
  vLeveErreurDepuisErreur(clErreur, true);
}

void CSignataireHMAC::Signe(const CSimpleConstBufferBase& clCle, const CSimpleConstBufferBase& clDonnees, const wchar_t* pszTexte,
                            CSimpleBuffer& clSortie) {
  const std::string sTexte = OctetsTexte(pszTexte);
  const stMORCEAU astMorceaux[] = {{clDonnees.pGetDonnees(), clDonnees.nGetTaille()}, {sTexte.data(), sTexte.size()}};
  Calcule(clCle, astMorceaux, 2, clSortie);
}

bool CSignataireHMAC::RemplitAleatoire(uint8_t* pTampon, size_t nBlocs) {
  std::lock_guard<std::mutex> verrou(*m_pMutex);
  return m_pAleatoire->RemplitBlocs(pTampon, nBlocs);
}
