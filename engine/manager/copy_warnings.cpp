#include "engine/manager/copy_warnings.h"

#include "engine/base/errors/engine_error.h"

namespace {

constexpr uint32_t kAvertissementCopies = 73720;
constexpr uint32_t kAvertissementContextes = 73721;
constexpr uint32_t kAvertissementNatif = 73722;

}  // namespace

CAvertissementsCopie::CAvertissementsCopie(std::function<int64_t()> fnSecondes) : m_fnSecondes(std::move(fnSecondes)) {}

void CAvertissementsCopie::Verifie(IAvertissementsCopie* pclPuits, void* pDonneesHote,
                                   const std::function<int32_t()>& nbContextes) {
  if (pclPuits == nullptr || (pclPuits->vnVeutAvertissements(pDonneesHote) & 0xFF) == 0) return;
  std::unique_lock verrou(m_mutex);
  if (!m_bCopies && !m_bContextes) return;
  if (m_bCopies) {
    const int64_t nMaintenant = m_fnSecondes();
    while (!m_secondes.empty() && nMaintenant - m_secondes.front().nSeconde >= kFenetreSecondes) {
      m_secondes.pop_front();
    }
    if (!m_secondes.empty() && m_secondes.back().nSeconde == nMaintenant) {
      ++m_secondes.back().nCopies;
    } else {
      m_secondes.push_back({nMaintenant, 1});
    }
    int32_t nSomme = 0;
    for (const stSECONDE& st : m_secondes) nSomme += st.nCopies;
    if (nSomme > kCopiesMaximum) {
      m_bCopies = m_bContextes = false;
      verrou.unlock();
      _CXErrorModule7 clAvertissement(kAvertissementCopies, kFenetreSecondes, nSomme);
      pclPuits->vAvertit(&clAvertissement);
      return;
    }
  }
  if (m_bContextes && nbContextes() >= kContextesMaximum) {
    m_bCopies = m_bContextes = false;
    verrou.unlock();
    _CXErrorModule7 clAvertissement(kAvertissementContextes, kContextesMaximum);
    pclPuits->vAvertit(&clAvertissement);
  }
}

void CAvertissementsCopie::VerifieCopieNative(IAvertissementsCopie* pclPuits, bool bEtatNatif) {
  if (pclPuits == nullptr || bEtatNatif || (pclPuits->vnDrapeaux() & 1) == 0) return;
  {
    std::lock_guard verrou(m_mutex);
    if (!m_bNatif) return;
    m_bNatif = false;
  }
  _CXErrorModule7 clAvertissement(kAvertissementNatif);
  pclPuits->vAvertit(&clAvertissement);
}
