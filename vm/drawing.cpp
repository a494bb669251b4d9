// Stand-in for the drawing component's lines and corners, created by the
// factory of the stand-in's creation context. Each keeps its attributes as
// its state; the live objects are listed for the tests.
#include <algorithm>
#include <mutex>
#include <vector>

#include "base/object/interfaces_dessin.h"
#include "vm/zvvm.h"

namespace zvvm {
namespace {

std::mutex g_mutex;
std::vector<ILigneDessin*> g_apTraits;
std::vector<ICoinDessin*> g_apCoins;
int32_t g_nCreationsRestantes = -1;

class CCouleur final : public ICouleurDessin {
 public:
  void vAjouteReference() override {}
  void vLibere() override {}
  IInterfaceObjetBase* vpGetInterface() override { return this; }
  uint32_t vnGetValeur(void*, void*) override { return m_nValeur; }
  void vSetValeur(void*, void*, uint32_t nCouleur) override { m_nValeur = nCouleur; }

 private:
  uint32_t m_nValeur = 0;
};

// One drawing object: the language object that the factory answers (its
// IObjetBase) and its specific interface I, on one reference count.
template <class I, class ETAT>
class CDessin : public IObjetBase, public I {
 public:
  explicit CDessin(std::vector<I*>& apVivants) : m_apVivants(apVivants) {
    std::lock_guard verrou(g_mutex);
    m_apVivants.push_back(this);
  }
  virtual ~CDessin() {
    std::lock_guard verrou(g_mutex);
    m_apVivants.erase(std::find(m_apVivants.begin(), m_apVivants.end(), static_cast<I*>(this)));
  }

  void vAjouteReference() override { ++m_nRef; }
  void vLibere() override {
    if (--m_nRef == 0) delete this;
  }
  IInterfaceObjetBase* vpGetInterface() override { return static_cast<IObjetBase*>(this); }
  IObjetComposante* vnAddRef() override { return nullptr; }
  bool vbEstMemeObjet(IObjetBase* pclAutre) override { return pclAutre == this; }
  void* vpGetInterfaceSpecifique() override { return static_cast<I*>(this); }

  void* vpGetEtat() override { return &m_stEtat; }
  void vCopieEtat(void* pEtat) override { m_stEtat = *static_cast<ETAT*>(pEtat); }
  void vAttacheProprietaire(IObjetComposante* pcl) override { m_pclProprietaire = pcl; }
  IObjetComposante* pclGetProprietaire() const { return m_pclProprietaire; }

 protected:
  ETAT m_stEtat{};

 private:
  std::vector<I*>& m_apVivants;
  int32_t m_nRef = 1;
  IObjetComposante* m_pclProprietaire = nullptr;
};

struct stETATTRAIT {
  int32_t nEntier;
  double rReel;
  CCouleur clCouleur;
};

class CTrait final : public CDessin<ILigneDessin, stETATTRAIT> {
 public:
  CTrait() : CDessin(g_apTraits) {}
  int32_t vnGetEntier(void*, void*) override { return m_stEtat.nEntier; }
  void vSetEntier(void*, void*, int32_t n) override { m_stEtat.nEntier = n; }
  double vrGetReel(void*, void*) override { return m_stEtat.rReel; }
  void vSetReel(void*, void*, double r) override { m_stEtat.rReel = r; }
  ICouleurDessin* vpGetCouleur() override { return &m_stEtat.clCouleur; }
};

struct stETATCOIN {
  double rReel1;
  double rReel2;
};

class CCoin final : public CDessin<ICoinDessin, stETATCOIN> {
 public:
  CCoin() : CDessin(g_apCoins) {}
  double vrGetReel1() override { return m_stEtat.rReel1; }
  void vSetReel1(double r) override { m_stEtat.rReel1 = r; }
  double vrGetReel2() override { return m_stEtat.rReel2; }
  void vSetReel2(double r) override { m_stEtat.rReel2 = r; }
};

bool bCreationPermise() {
  std::lock_guard verrou(g_mutex);
  if (g_nCreationsRestantes == 0) return false;
  if (g_nCreationsRestantes > 0) --g_nCreationsRestantes;
  return true;
}

IObjetBase* pclCreeObjet(stFABRIQUEVM*, const stREQUETETYPE* pstType, void*) {
  if (!bCreationPermise()) return nullptr;
  if (pstType->pType == pclTypeConnu("+:061:5:PNT:Trait")) return new CTrait;
  if (pstType->pType == pclTypeConnu("+:061:6:PNT:Coin")) return new CCoin;
  return nullptr;
}

const stTABLEFABRIQUEVM g_stTableFabrique = [] {
  stTABLEFABRIQUEVM st{};
  st.pfn = pclCreeObjet;
  return st;
}();
stFABRIQUEVM g_clFabrique{&g_stTableFabrique};
stCONTEXTECREATION g_stContexte{{}, &g_clFabrique};

}  // namespace

stCONTEXTECREATION* pstGetContexteCreation() { return &g_stContexte; }

std::vector<ILigneDessin*> apGetTraits() {
  std::lock_guard verrou(g_mutex);
  return g_apTraits;
}

std::vector<ICoinDessin*> apGetCoins() {
  std::lock_guard verrou(g_mutex);
  return g_apCoins;
}

IObjetComposante* pclGetProprietaire(const void* pclDessin) {
  std::lock_guard verrou(g_mutex);
  for (ILigneDessin* pcl : g_apTraits) {
    if (pcl == pclDessin) return static_cast<CTrait*>(pcl)->pclGetProprietaire();
  }
  for (ICoinDessin* pcl : g_apCoins) {
    if (pcl == pclDessin) return static_cast<CCoin*>(pcl)->pclGetProprietaire();
  }
  return nullptr;
}

void SetCreationsDessinRestantes(int32_t n) {
  std::lock_guard verrou(g_mutex);
  g_nCreationsRestantes = n;
}

}  // namespace zvvm
