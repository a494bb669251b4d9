// The procedures of a hosted program and the stand-in's progress gauge.
#include <algorithm>
#include <cstddef>
#include <map>
#include <utility>

#include "base/error/xerror.h"
#include "vm/engine_host.h"
#include "vm/zvvm.h"

namespace zvvm {
namespace {

class CReponse final : public IReponseProcedureVM {
 public:
  explicit CReponse(stREPONSEPROCEDURE st) : m_st(std::move(st)) {}
  void vLibere() override { delete this; }
  bool vbVersBooleen(bool* pb) override {
    if (m_st.eGenre == stREPONSEPROCEDURE::EGenre::Texte) return false;
    *pb = m_st.nValeur != 0;
    return true;
  }
  bool vbVersEntier(int64_t* pn) override {
    if (m_st.eGenre == stREPONSEPROCEDURE::EGenre::Texte) return false;
    *pn = m_st.eGenre == stREPONSEPROCEDURE::EGenre::Booleen ? (m_st.nValeur != 0 ? 1 : 0) : m_st.nValeur;
    return true;
  }

  // Booleans are type 1, integers type 4 when they fit 32 unsigned bits,
  // 8 when they fit 32 signed bits, 9 beyond; texts 16.
  stVALEURVM stValeur() const {
    switch (m_st.eGenre) {
      case stREPONSEPROCEDURE::EGenre::Booleen: return {1, m_st.nValeur != 0 ? 1 : 0};
      case stREPONSEPROCEDURE::EGenre::Texte: return {16, 0};
      default: break;
    }
    const int64_t n = m_st.nValeur;
    if (n >= 0 && n <= 0xFFFFFFFFLL) return {4, n};
    if (n >= INT32_MIN && n < 0) return {8, n};
    return {9, n};
  }

 private:
  stREPONSEPROCEDURE m_st;
};

class CProcedure final : public IProcedureVM {
 public:
  CProcedure(fnPROCEDURE fn, std::shared_ptr<int32_t> pnVivantes)
      : m_fn(std::move(fn)), m_pnVivantes(std::move(pnVivantes)) {
    ++*m_pnVivantes;
  }
  int32_t vnAddRef() override { return ++m_nReferences; }
  int32_t vnRelease() override {
    const int32_t n = --m_nReferences;
    if (n == 0) {
      --*m_pnVivantes;
      delete this;
    }
    return n;
  }
  void vEmpileTexte(const wchar_t* psz) override { m_pile.emplace_back(std::wstring(psz != nullptr ? psz : L"")); }
  void vEmpileEntier(int64_t n) override { m_pile.emplace_back(n); }
  IReponseProcedureVM* vpAppelle(int32_t nArguments, CXError* pclErreur) override {
    const size_t n = nArguments < 0 ? 0 : std::min(static_cast<size_t>(nArguments), m_pile.size());
    std::vector<ARGUMENTPROCEDURE> arguments(m_pile.end() - static_cast<std::ptrdiff_t>(n), m_pile.end());
    m_pile.resize(m_pile.size() - n);
    stREPONSEPROCEDURE st = m_fn(arguments);
    if (st.eGenre == stREPONSEPROCEDURE::EGenre::Echec) {
      if (pclErreur != nullptr) pclErreur->AjouteDetail(st.sTexte.c_str());
      return nullptr;
    }
    return new CReponse(std::move(st));
  }

 private:
  fnPROCEDURE m_fn;
  // Shared with the program, which may go first.
  std::shared_ptr<int32_t> m_pnVivantes;
  int32_t m_nReferences = 1;
  std::vector<ARGUMENTPROCEDURE> m_pile;
};

}  // namespace

struct CHoteProgramme::stDonnees final : IHoteProgrammeVM {
  IProcedureVM* vpChercheProcedure(const wchar_t* pszNom) override {
    auto it = procedures.find(pszNom != nullptr ? pszNom : L"");
    if (it == procedures.end()) return nullptr;
    return new CProcedure(it->second, pnVivantes);
  }
  IHoteMoteurVM* vpGetHoteMoteur() override { return pclHoteMoteur; }
  std::map<std::wstring, fnPROCEDURE> procedures;
  IHoteMoteurVM* pclHoteMoteur = nullptr;
  std::shared_ptr<int32_t> pnVivantes = std::make_shared<int32_t>(0);
  stCONTEXTEEXECUTION stContexte{};
};

CHoteProgramme::CHoteProgramme() : m_p(std::make_unique<stDonnees>()) { m_p->stContexte.pclHote = m_p.get(); }
CHoteProgramme::~CHoteProgramme() = default;

void CHoteProgramme::DefinitProcedure(const std::wstring& sNom, fnPROCEDURE fn) {
  m_p->procedures[sNom] = std::move(fn);
}

void CHoteProgramme::OublieProcedure(const std::wstring& sNom) { m_p->procedures.erase(sNom); }

int32_t CHoteProgramme::nProceduresVivantes() const { return *m_p->pnVivantes; }

stCONTEXTEEXECUTION* CHoteProgramme::pstGetContexte() { return &m_p->stContexte; }

void CHoteProgramme::SetHoteMoteur(IHoteMoteurVM* pclHote) { m_p->pclHoteMoteur = pclHote; }

stVALEURVM stValeurReponse(IReponseProcedureVM* pclReponse) {
  const auto* pcl = dynamic_cast<CReponse*>(pclReponse);
  if (pcl == nullptr) return {};
  return pcl->stValeur();
}

void CJaugeHote::vSetIntervalle(int32_t nMin, int32_t nMax) {
  nMinimum = nMin;
  nMaximum = nMax;
}

void CJaugeHote::vSetPosition(int32_t nPosition) { positions.push_back(nPosition); }

void CJaugeHote::vFerme() { ++nFermetures; }

}  // namespace zvvm
