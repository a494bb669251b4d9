#include "engine/connections/connection.h"

#include <strings.h>

#include <cstdio>
#include <cwchar>

#include "engine/base/errors/engine_error.h"
#include "engine/context/masked_text.h"

namespace {

constexpr uint32_t kSource = 57;
constexpr uint32_t kErreurPasDeTransaction = 72813;

const wchar_t* pszOuVide(const wchar_t* psz) { return psz != nullptr ? psz : L""; }

}  // namespace

void vLeveAccesNonDisponible(uint32_t nSource, uint32_t nPoint, const wchar_t* pszNom, const wchar_t* pszGenre) {
  vLeveErreurKQ(nSource, nPoint, kErreurGenreNonDisponible, pszOuVide(pszNom), pszOuVide(pszGenre));
}

CNAKQConnectionDescription::CNAKQConnectionDescription(const wchar_t* pszUtilisateur, const wchar_t* pszMotDePasse,
                                                       const wchar_t* pszSource, const wchar_t* pszBase,
                                                       const wchar_t* pszFournisseur, uint32_t dwOptions,
                                                       const wchar_t* pszInfoEtendue)
    : m_sUtilisateur(pszOuVide(pszUtilisateur)),
      m_sSource(pszOuVide(pszSource)),
      m_sBase(pszOuVide(pszBase)),
      m_dwOptions(dwOptions) {
  nAddRef();
  SetNomFournisseur(pszFournisseur);
  SetInfoEtendue(pszInfoEtendue);
  SetMotDePasse(pszMotDePasse);
  SetContexte(0, L"");
}

CNAKQConnectionDescription::~CNAKQConnectionDescription() {
  // The masked bytes are wiped like a clear secret: nothing of the password
  // outlives the description.
  vEffaceChaineClaire(m_sMotDePasse);
}

int32_t CNAKQConnectionDescription::nFournisseurDepuisNom(const wchar_t* pszFournisseur) {
  if (pszFournisseur == nullptr) return 0;
  if (wcscasecmp(pszFournisseur, kNomFournisseurLocal) == 0) return kFournisseurLocal;
  if (wcscasecmp(pszFournisseur, kNomFournisseurServeur) == 0) return kFournisseurServeur;
  return 0;
}

void CNAKQConnectionDescription::SetNomFournisseur(const wchar_t* psz) {
  m_sFournisseur = pszOuVide(psz);
  m_nFournisseur = nFournisseurDepuisNom(psz);
}

void CNAKQConnectionDescription::SetContexte(int32_t nContexte, const wchar_t* pszNom) {
  m_nContexte = nContexte;
  m_sNom = pszOuVide(pszNom);
  m_sIdentifiant = std::to_wstring(nContexte) + m_sNom;
}

bool CNAKQConnectionDescription::bMemeConnexion(const CNAKQConnectionDescription& clAutre) const {
  return wcscasecmp(m_sIdentifiant.c_str(), clAutre.m_sIdentifiant.c_str()) == 0;
}

void CNAKQConnectionDescription::SetMotDePasse(const wchar_t* pszClair) {
  vEffaceChaineClaire(m_sMotDePasse);
  m_bMotDePasse = pszClair != nullptr;
  if (pszClair != nullptr) vAffecteChaineMasquee(m_sMotDePasse, pszClair);
}

bool CNAKQConnectionDescription::bMemeMotDePasse(const wchar_t* pszClair) const {
  CXYString<wchar_t> sClair;
  vCopieChaineDemasquee(sClair, m_sMotDePasse);
  const wchar_t* psz = sClair.pGetTexte() != nullptr ? sClair.pGetTexte() : L"";
  const bool bEgal = std::wcscmp(psz, pszOuVide(pszClair)) == 0;
  vEffaceChaineClaire(sClair);
  return bEgal;
}

CNAKQConnectionDescription* CNAKQConnectionDescription::pCopie() const {
  auto* pcl = new CNAKQConnectionDescription(m_sUtilisateur.c_str(), nullptr, m_sSource.c_str(), m_sBase.c_str(),
                                             m_sFournisseur.c_str(), m_dwOptions, m_sInfoEtendue.c_str());
  pcl->m_nFournisseur = m_nFournisseur;
  pcl->m_nModeAcces = m_nModeAcces;
  pcl->SetContexte(m_nContexte, m_sNom.c_str());
  if (m_bMotDePasse) {
    CXYString<wchar_t> sClair;
    vCopieChaineDemasquee(sClair, m_sMotDePasse);
    pcl->SetMotDePasse(sClair.pGetTexte() != nullptr ? sClair.pGetTexte() : L"");
    vEffaceChaineClaire(sClair);
  }
  return pcl;
}

CNAKQConnection::CNAKQConnection(int32_t nContexte, CNAKQConnectionDescription* pclDescription, int32_t nCreation)
    : m_nContexte(nContexte), m_pclDescription(pclDescription), m_nCreation(nCreation) {
  nAddRef();
  m_pclDescription->nAddRef();
}

CNAKQConnection::~CNAKQConnection() { m_pclDescription->nRelease(); }

void CNAKQConnection::vOuvre() {
  if (m_bOuvert) return;
  switch (m_pclDescription->nGetFournisseur()) {
    case kFournisseurLocal:
    case kFournisseurXBase:
      break;
    case kFournisseurServeur:
      vLeveAccesNonDisponible(kSource, 1, pszGetNom(), L"Access to a database server");
    default:
      vLeveAccesNonDisponible(kSource, 2, pszGetNom(), L"Access through a native-access driver");
  }
  m_bOuvert = true;
}

void CNAKQConnection::vDebutTransaction() {
  vOuvre();
  ++m_nTransactions;
}

void CNAKQConnection::vValideTransaction() {
  if (m_nTransactions == 0) vLeveErreurKQ(kSource, 3, kErreurPasDeTransaction, pszGetNom());
  --m_nTransactions;
}

void CNAKQConnection::vAnnuleTransaction() {
  if (m_nTransactions == 0) vLeveErreurKQ(kSource, 4, kErreurPasDeTransaction, pszGetNom());
  --m_nTransactions;
}
