#include "engine/base/io/binary_file.h"

#include <cstring>
#include <cwchar>

#include "base/error/xerror.h"
#include "engine/base/errors/engine_error.h"
#include "base/digest/octets.h"

namespace {

constexpr uint16_t kVersionMajeure = 31;
constexpr uint16_t kVersionMineure = 7;
constexpr uint32_t kMessageSignature = 28555;
constexpr uint32_t kMessageType = 28259;
constexpr uint32_t kMessageTailleEntete = 28011;
constexpr uint32_t kMessageEcriture = 28009;
constexpr uint32_t kInfoNomFichier = 1;

bool bTypeDuJoker(uint32_t nType) {
  return nType == 2 || nType == 8 || nType == 18 || nType == 20 || (nType >= 258 && nType <= 261);
}

void PrepareErreur(CXError& e) {
  e.Efface();
  e.SetInfoModule(&gstInfoModule, true);
  e.SetNiveau(kNiveauErreur);
  e.SetErreurSysteme(0);
}

}  // namespace

void CZVFileBinary::LeveErreurEntete(uint32_t nMessage, const wchar_t* pszDetail) {
  CXError& e = *vpclGetErreur();
  PrepareErreur(e);
  e.AjouteDetail(pszDetail);
  e.AjouteMessageRessource(&gstInfoModule, nMessage, vpszGetNom());
  e.AjouteInfo(kInfoNomFichier, vpszGetNom());
  vLeveErreurDepuisErreur(e, false);
}

void CZVFileBinary::vRemplitErreurSignature(uint32_t, CXError& e) {
  PrepareErreur(e);
  e.AjouteMessageRessource(&gstInfoModule, kMessageSignature, L"31.0", vpszGetNom(), L"");
}

void CZVFileBinary::vRemplitErreurType(CXError& e) {
  PrepareErreur(e);
  e.AjouteMessageRessource(&gstInfoModule, kMessageType, vpszGetNom());
}

void CZVFileBinary::vPrepareEntete(int64_t& llOffset, uint8_t ab[kTailleEnteteBinaire]) {
  uint32_t nType = vnGetType();
  if (nType == kTypeJokerTable) nType = 2;
  m_nType = nType;
  m_nTailleEntete = kTailleEnteteBinaire;
  m_nVersionMajeure = kVersionMajeure;
  m_nVersionMineure = kVersionMineure;
  m_nOctetReserve = 0;
  m_nOptions &= 1;
  std::memset(ab, 0, kTailleEnteteBinaire);
  EcritOctets(ab, kSignatureFichierBinaire);
  EcritOctets(ab + 4, kTailleEnteteBinaire);
  EcritOctets(ab + 8, nType);
  EcritOctets(ab + 12, kVersionMineure);
  ab[14] = static_cast<uint8_t>(kVersionMajeure);
  EcritOctets(ab + 16, m_nOptions);
  uint32_t nEcrits = 0;
  if (!vbEcritA(llOffset, ab, kTailleEnteteBinaire, &nEcrits) || nEcrits != kTailleEnteteBinaire) {
    wchar_t szDetail[96];
    std::swprintf(szDetail, 96, L"##(IXStream)-A ecrire=<%u>, ecrit=<%u>##", kTailleEnteteBinaire, nEcrits);
    LeveErreurEntete(kMessageEcriture, szDetail);
  }
  llOffset += kTailleEnteteBinaire;
}

void CZVFileBinary::vEcritEntete(int64_t& llOffset) {
  uint8_t ab[kTailleEnteteBinaire];
  vPrepareEntete(llOffset, ab);
}

bool CZVFileBinary::vbLitEntete(int64_t& llOffset) {
  uint8_t ab[kTailleEnteteBinaire];
  std::memset(ab, 0xCD, sizeof ab);
  uint32_t nLus = 0;
  if (!vbLitA(llOffset, ab, kTailleEnteteBinaire, &nLus)) vLeveErreurDepuisErreur(*vpclGetErreur(), false);
  wchar_t szDetail[128];
  // A header cut short has the filler where its bytes are missing: the
  // signature or a later check refuses it.
  const uint32_t nSignature = tLitOctets<uint32_t>(ab);
  if (nLus < kTailleEnteteBinaire || nSignature != kSignatureFichierBinaire) {
    CXError& e = *vpclGetErreur();
    vRemplitErreurSignature(nLus, e);
    std::swprintf(szDetail, 128, L"##(CZVFile)-Signature geree=<%u>, signature lue=<%u>##", kSignatureFichierBinaire,
                  nSignature);
    e.InsereDetail(szDetail);
    e.AjouteInfo(kInfoNomFichier, vpszGetNom());
    vLeveErreurDepuisErreur(e, false);
  }
  m_nOptions = tLitOctets<uint16_t>(ab + 16);
  m_nVersionMajeure = ab[14];
  m_nVersionMineure = tLitOctets<uint16_t>(ab + 12);
  m_nTailleEntete = tLitOctets<uint32_t>(ab + 4);
  m_nOctetReserve = ab[15];
  const uint32_t nTypeLu = tLitOctets<uint32_t>(ab + 8);
  if (m_nType == 0) {
    m_nType = nTypeLu;
  } else if (m_nType == kTypeJokerTable ? !bTypeDuJoker(nTypeLu) : !vbEstType(nTypeLu)) {
    CXError& e = *vpclGetErreur();
    vRemplitErreurType(e);
    std::swprintf(szDetail, 128, L"##(CZVFile)-Type demande=<%u>, type lu=<%u>##", m_nType, nTypeLu);
    e.InsereDetail(szDetail);
    e.AjouteInfo(kInfoNomFichier, vpszGetNom());
    vLeveErreurDepuisErreur(e, false);
  } else if (m_nType != kTypeJokerTable && vbAccepteTypeLu()) {
    m_nType = nTypeLu;
  }
  if (m_nTailleEntete < kTailleEnteteBinaire) {
    std::swprintf(szDetail, 128, L"##(CZVFile)-Taille entete attendue=<%u>, Taille entete lue=<%u>##",
                  kTailleEnteteBinaire, m_nTailleEntete);
    LeveErreurEntete(kMessageTailleEntete, szDetail);
  }
  llOffset += m_nTailleEntete;
  return true;
}

bool CZVFileBinary::bOuvreAvecEntete(const wchar_t* pszChemin, bool bOption, int32_t nAcces, int32_t nVerrou,
                                     int32_t nCreation, uint32_t dwOptions, bool bForceEcriture) {
  int32_t bCree = 0;
  if (!Ouvre(pszChemin, nAcces, nVerrou, nCreation, dwOptions, &bCree)) return false;
  // Whether the file is new comes from the open itself: an errno left by an
  // earlier call says nothing about this file.
  EcritOuVerifieEntete(nCreation == kCreationVide || bForceEcriture || (nCreation == kCreationSiAbsent && bCree != 0),
                       bOption);
  return true;
}

bool CZVFileBinary::bRouvreAvecEntete(bool bOption, int32_t nAcces, int32_t nVerrou, int32_t nCreation,
                                      uint32_t dwOptions) {
  if (!vbRouvre(nAcces, nVerrou, nCreation, dwOptions)) return false;
  // A reopen does not tell whether it created the file; one that is still
  // empty has no header to check either way.
  EcritOuVerifieEntete(nCreation == kCreationVide || (nCreation == kCreationSiAbsent && vllGetTaille() == 0), bOption);
  return true;
}

void CZVFileBinary::EcritOuVerifieEntete(bool bEcrit, bool bOption) {
  try {
    int64_t llOffset = 0;
    if (bEcrit) {
      m_nOptions = static_cast<uint16_t>((m_nOptions & ~1u) | (bOption ? 1u : 0u));
      vEcritEntete(llOffset);
    } else {
      vbLitEntete(llOffset);
    }
  } catch (...) {
    vFerme();
    throw;
  }
}
