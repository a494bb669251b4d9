#include "base/object/objet_cadre.h"

#include <atomic>

#include "base/component/execution.h"
#include "base/object/interfaces_dessin.h"

namespace {

// Type handles, asked of the type registry once per library: a handle stays
// valid as long as the virtual machine runs. A type not found is asked again
// by the next frame.
std::atomic<ITypeLangageVM*> g_pTypeCadre{nullptr};
std::atomic<ITypeLangageVM*> g_pTypeTrait{nullptr};
std::atomic<ITypeLangageVM*> g_pTypeCoin{nullptr};

ITypeLangageVM* pTypeMemorise(std::atomic<ITypeLangageVM*>& pMemoire, const char* pszEnregistrement, void* a) {
  ITypeLangageVM* pType = pMemoire.load(std::memory_order_acquire);
  if (pType != nullptr) return pType;
  IRegistreTypesVM* pclRegistre = stGetServicesVM().pclRegistreTypes;
  if (pclRegistre == nullptr) return nullptr;
  pType = pclRegistre->vpChercheType(pszEnregistrement, a);
  if (pType != nullptr) pMemoire.store(pType, std::memory_order_release);
  return pType;
}

// Creates a drawing object and answers its specific interface, which keeps
// the factory's reference; null when either step answers nothing.
template <class I>
I* pclCreeDessin(stFABRIQUEVM* pclFabrique, ITypeLangageVM* pType, void* a) {
  const stREQUETETYPE stRequete{pType, {}, 0};
  IObjetBase* pclObjet = pclFabrique->pTable->pfn(pclFabrique, &stRequete, a);
  if (pclObjet == nullptr) return nullptr;
  auto* pclInterface = static_cast<I*>(pclObjet->vpGetInterfaceSpecifique());
  if (pclInterface == nullptr) pclObjet->vLibere();
  return pclInterface;
}

template <class T>
T nCommun(const T (&an)[4], T nDifferents) {
  return an[0] == an[1] && an[0] == an[2] && an[0] == an[3] ? an[0] : nDifferents;
}

// A real that is not a number differs from everything, itself included.
double rCommun(const double (&ar)[4]) {
  return ar[0] == ar[1] && ar[0] == ar[2] && ar[0] == ar[3] ? ar[0] : CObjetCadre::kReelsDifferents;
}

template <class I>
bool bTousPresents(I* const (&ap)[4]) {
  return ap[0] != nullptr && ap[1] != nullptr && ap[2] != nullptr && ap[3] != nullptr;
}

}  // namespace

CObjetCadre::CObjetCadre(stCONTEXTECREATION* pstContexte, void* a) {
  if (pstContexte == nullptr || pstContexte->pclFabrique == nullptr) return;
  const stTABLEFABRIQUEVM* pTable = pstContexte->pclFabrique->pTable;
  if (pTable == nullptr || pTable->pfn == nullptr) return;
  CreeSousObjets(pstContexte->pclFabrique, a);
}

void CObjetCadre::CreeSousObjets(stFABRIQUEVM* pclFabrique, void* a) {
  ITypeLangageVM* pTypeTrait = pTypeMemorise(g_pTypeTrait, "+:061:5:PNT:Trait", a);
  if (pTypeTrait == nullptr) return;
  for (ILigneDessin*& pclTrait : m_apTraits) {
    pclTrait = pclCreeDessin<ILigneDessin>(pclFabrique, pTypeTrait, a);
    if (pclTrait != nullptr) pclTrait->vAttacheProprietaire(this);
  }
  ITypeLangageVM* pTypeCoin = pTypeMemorise(g_pTypeCoin, "+:061:6:PNT:Coin", a);
  if (pTypeCoin == nullptr) return;
  for (ICoinDessin*& pclCoin : m_apCoins) {
    pclCoin = pclCreeDessin<ICoinDessin>(pclFabrique, pTypeCoin, a);
    if (pclCoin != nullptr) pclCoin->vAttacheProprietaire(this);
  }
}

// Sub-objects are released whenever they are in use, also when one of the
// four could not be created: the others would otherwise never be released.
CObjetCadre::~CObjetCadre() {
  if (!bSousObjetsActifs()) return;
  for (ILigneDessin* pclTrait : m_apTraits) {
    if (pclTrait != nullptr) pclTrait->vLibere();
  }
  for (ICoinDessin* pclCoin : m_apCoins) {
    if (pclCoin != nullptr) pclCoin->vLibere();
  }
}

ITypeLangageVM* CObjetCadre::vpGetTypeLangage() { return pTypeMemorise(g_pTypeCadre, "+:000:0:VM:Cadre", nullptr); }

IObjetBase* CObjetCadre::vpAjouteReferenceIObjetBase() {
  vAjouteReference();
  return this;
}

bool CObjetCadre::bTraitsUtilisables() const { return bTousPresents(m_apTraits) && bSousObjetsActifs(); }

bool CObjetCadre::bCoinsUtilisables() const { return bTousPresents(m_apCoins) && bSousObjetsActifs(); }

void CObjetCadre::SetCouleurTraits(void* a, void* b, uint32_t nCouleur) {
  m_nCouleurTraits = nCouleur;
  if (nCouleur != kCouleursDifferentes && bTraitsUtilisables()) {
    for (ILigneDessin* pclTrait : m_apTraits) {
      if (ICouleurDessin* pclCouleur = pclTrait->vpGetCouleur(); pclCouleur != nullptr) {
        pclCouleur->vSetValeur(a, b, nCouleur);
      }
    }
  }
  vNotifieModification();
}

void CObjetCadre::SetReelTraits(void* a, void* b, double rValeur) {
  m_rReelTraits = rValeur;
  if (bTraitsUtilisables()) {
    for (ILigneDessin* pclTrait : m_apTraits) pclTrait->vSetReel(a, b, rValeur);
  }
  vNotifieModification();
}

void CObjetCadre::SetEntierTraits(void* a, void* b, int32_t nValeur) {
  m_nEntierTraits = nValeur;
  if (bTraitsUtilisables()) {
    for (ILigneDessin* pclTrait : m_apTraits) pclTrait->vSetEntier(a, b, nValeur);
  }
  vNotifieModification();
}

void CObjetCadre::SetReel1Coins(double rValeur) {
  m_rReel1Coins = rValeur;
  if (bCoinsUtilisables()) {
    for (ICoinDessin* pclCoin : m_apCoins) pclCoin->vSetReel1(rValeur);
  }
}

void CObjetCadre::SetReel2Coins(double rValeur) {
  m_rReel2Coins = rValeur;
  if (bCoinsUtilisables()) {
    for (ICoinDessin* pclCoin : m_apCoins) pclCoin->vSetReel2(rValeur);
  }
}

uint32_t CObjetCadre::nGetCouleurTraits(void* a, void* b) {
  if (!bTraitsUtilisables()) return m_nCouleurTraits;
  uint32_t an[4];
  for (int i = 0; i < 4; ++i) {
    ICouleurDessin* pclCouleur = m_apTraits[i]->vpGetCouleur();
    an[i] = pclCouleur != nullptr ? pclCouleur->vnGetValeur(a, b) : kCouleursDifferentes;
  }
  return nCommun(an, kCouleursDifferentes);
}

double CObjetCadre::rGetReelTraits(void* a, void* b) {
  if (!bTraitsUtilisables()) return m_rReelTraits;
  double ar[4];
  for (int i = 0; i < 4; ++i) ar[i] = m_apTraits[i]->vrGetReel(a, b);
  return rCommun(ar);
}

int32_t CObjetCadre::nGetEntierTraits(void* a, void* b) {
  if (!bTraitsUtilisables()) return m_nEntierTraits;
  int32_t an[4];
  for (int i = 0; i < 4; ++i) an[i] = m_apTraits[i]->vnGetEntier(a, b);
  return nCommun(an, kEntiersDifferents);
}

double CObjetCadre::rGetReel1Coins() {
  if (!bCoinsUtilisables()) return m_rReel1Coins;
  double ar[4];
  for (int i = 0; i < 4; ++i) ar[i] = m_apCoins[i]->vrGetReel1();
  return rCommun(ar);
}

double CObjetCadre::rGetReel2Coins() {
  if (!bCoinsUtilisables()) return m_rReel2Coins;
  double ar[4];
  for (int i = 0; i < 4; ++i) ar[i] = m_apCoins[i]->vrGetReel2();
  return rCommun(ar);
}

void CObjetCadre::vCopie(stCONTEXTECREATION* pstContexte, void* a, IObjetComposante* pclSource) {
  if (pclSource == nullptr) return;
  auto* pclCadre = static_cast<CObjetCadre*>(pclSource->vpGetObjet());
  if (pclCadre != nullptr) Copie(*pclCadre, pstContexte, a);
}

void CObjetCadre::Copie(CObjetCadre& clSource, stCONTEXTECREATION* pstContexte, void* a) {
  IObjetBase* pclParent = nullptr;
  if (IObjetBase* pclParentSource = clSource.pclGetParent(); pclParentSource != nullptr) {
    pclParent = pclParentSource->vpGetObjetPourContexte(pstContexte != nullptr ? pstContexte->pclFabrique : nullptr, a);
  }
  vpSetParent(&pclParent);

  const bool bTraits = bTraitsUtilisables() && clSource.bTraitsUtilisables();
  const bool bCoins = bCoinsUtilisables() && clSource.bCoinsUtilisables();
  if (bTraits || bCoins) {
    m_nCouleurTraits = clSource.m_nCouleurTraits;
    m_rReelTraits = clSource.m_rReelTraits;
    m_nEntierTraits = clSource.m_nEntierTraits;
    m_nMotCadre = clSource.m_nMotCadre;
    m_rReel1Coins = clSource.m_rReel1Coins;
    m_rReel2Coins = clSource.m_rReel2Coins;
  } else {
    SetCouleurTraits(pstContexte, a, clSource.nGetCouleurTraits(pstContexte, a));
    SetReelTraits(pstContexte, a, clSource.rGetReelTraits(pstContexte, a));
    SetEntierTraits(pstContexte, a, clSource.nGetEntierTraits(pstContexte, a));
    m_nMotCadre = clSource.m_nMotCadre;
    vNotifieModification();
    SetReel1Coins(clSource.rGetReel1Coins());
    SetReel2Coins(clSource.rGetReel2Coins());
  }
  if (bTraits) {
    for (int i = 0; i < 4; ++i) m_apTraits[i]->vCopieEtat(clSource.m_apTraits[i]->vpGetEtat());
  }
  if (bCoins) {
    for (int i = 0; i < 4; ++i) m_apCoins[i]->vCopieEtat(clSource.m_apCoins[i]->vpGetEtat());
  }
}
