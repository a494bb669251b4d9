// The engine manager's operations of IKQManager and IKQForNA that are not
// the registries' or the services'.
#include "engine/manager/kq_manager_interfaces.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <optional>

#include "base/base64/base64.h"
#include "base/error/xerror.h"
#include "base/object/zv_unknown.h"
#include "base/value/any.h"
#include "engine/base/errors/engine_error.h"
#include "engine/manager/kq_manager.h"
#include "engine/manager/server_url.h"
#include "engine/manager/vm_side_services.h"

namespace {

constexpr uint32_t kErreurNonDisponible = 73269;

// Kinds of text a server URL may be.
constexpr int32_t kPasUneURL = 0;
constexpr int32_t kSchemaClair = 1;
constexpr int32_t kSchemaChiffre = 2;

// A part of a URL handed to the caller: a new text it frees through
// vLibereChaine, or null.
void Renvoie(wchar_t** pp, const std::optional<std::wstring>& s) {
  if (pp == nullptr || !s.has_value()) return;
  const size_t nOctets = (s->size() + 1) * sizeof(wchar_t);
  *pp = static_cast<wchar_t*>(std::malloc(nOctets));
  if (*pp == nullptr) throw std::bad_alloc();
  std::memcpy(*pp, s->c_str(), nOctets);
}

void* pNonDisponible(CXError* pclErreur) {
  if (pclErreur != nullptr) pclErreur->nSetErreur(&gstInfoModule, kErreurNonDisponible);
  return nullptr;
}

// Holds the new handler and releases the previous one.
void Remplace(IServiceRendu*& pclTenu, IServiceRendu* pclNouveau) {
  IServiceRendu* pclAncien = pclTenu;
  pclTenu = pclNouveau;
  if (pclAncien != nullptr && pclAncien != pclNouveau) pclAncien->vRendDirect();
}

}  // namespace

void* CKQManager::vpCopieContexte(void* pSource, uint32_t nDrapeaux, CXError* pclErreur) {
  return pCopieContexte(static_cast<CContext*>(pSource), nDrapeaux, nullptr, nullptr, pclErreur);
}

void* CKQManager::vpCopieContexteEx(void* pSource, uint32_t nDrapeaux, void* pAvertissements, void* pDonneesHote,
                                    CXError* pclErreur) {
  return pCopieContexte(static_cast<CContext*>(pSource), nDrapeaux, static_cast<IAvertissementsCopie*>(pAvertissements),
                        pDonneesHote, pclErreur);
}

int32_t CKQManager::vnChargeDescriptions(void* pLecteur, CXError* pclErreur, void* pContexte, uint32_t) {
  // Nothing to load without a reader or a context.
  if (pLecteur == nullptr || pContexte == nullptr) return 1;
  pNonDisponible(pclErreur);
  return 0;
}

bool CKQManager::vbTraiteActionClient(void*, void*, CXError*, bool* pbAutres) {
  // No client action is ever queued yet.
  if (pbAutres != nullptr) *pbAutres = false;
  return false;
}

void CKQManager::vNotifieNation(int32_t) {
  // No context has a connection to a server yet: the walk sends nothing.
  VisiteContextes([](CContext&) {});
}

void CKQManager::vAnalyseURLServeur(const wchar_t* pszURL, bool* pbPasUneURL, wchar_t** ppszUtilisateur,
                                    wchar_t** ppszMotDePasse, wchar_t** ppszHote, int32_t* pnPort, wchar_t** ppszBase,
                                    wchar_t** ppszReste) {
  for (wchar_t** pp : {ppszUtilisateur, ppszMotDePasse, ppszHote, ppszBase, ppszReste}) {
    if (pp != nullptr) *pp = nullptr;
  }
  if (pnPort != nullptr) *pnPort = 0;
  std::wstring sTexte;
  int32_t nSchema = nSchemaURLServeur(pszURL, sTexte);
  if (nSchema == kSchemaChiffre) {
    std::vector<uint8_t> octets;
    const std::string sBase64(sTexte.begin(), sTexte.end());
    // An enciphered URL met before any key, or that is no Base64 text, is
    // one this manager cannot read: it is answered as no server URL.
    const bool bLu = std::all_of(sTexte.begin(), sTexte.end(), [](wchar_t c) { return c < 0x80; }) &&
                     bDechiffreBase64(sBase64, SIZE_MAX, octets);
    if (bLu) sTexte = sTexteDechiffre(octets);
    nSchema = bLu ? kSchemaClair : kPasUneURL;
  }
  if (pbPasUneURL != nullptr) *pbPasUneURL = nSchema == kPasUneURL;
  if (nSchema == kPasUneURL) {
    Renvoie(ppszReste, pszURL != nullptr ? std::optional<std::wstring>(pszURL) : std::nullopt);
    return;
  }
  const stURLSERVEUR st = stDecoupeURLServeur(sTexte);
  Renvoie(ppszUtilisateur, st.sUtilisateur);
  Renvoie(ppszMotDePasse, st.sMotDePasse);
  Renvoie(ppszHote, st.sHote);
  Renvoie(ppszBase, st.sBase);
  Renvoie(ppszReste, st.sReste);
  if (pnPort != nullptr) *pnPort = st.nPort;
}

void CKQManager::SetCleChiffre(const char* pszTexte) {
  std::lock_guard verrou(m_mutexChiffre);
  if (m_pclChiffre == nullptr) m_pclChiffre = std::make_unique<CCryptRC5>();
  m_pclChiffre->vbDechiffre(pszTexte);
}

bool CKQManager::bDechiffreBase64(const std::string& sTexte, size_t nMaximum, std::vector<uint8_t>& octets) {
  octets.assign(nTailleDecodeeBase64(sTexte.size()) + 1, 0);
  size_t nOctets = 0;
  if (!DecodeBase64(sTexte.data(), sTexte.size(), octets.data(), &nOctets)) return false;
  octets.resize(std::min(nOctets, nMaximum));
  std::lock_guard verrou(m_mutexChiffre);
  return m_pclChiffre != nullptr && (octets.empty() || m_pclChiffre->vDechiffreDonnees(octets.data(), octets.size(),
                                                                                       nullptr));
}

void CKQManager::vLibereChaine(wchar_t** ppszTexte) {
  if (ppszTexte == nullptr) return;
  std::free(*ppszTexte);
  *ppszTexte = nullptr;
}

void CKQManager::vSetGestionnaireAnnexe(IServiceRendu* pclGestionnaire) {
  Remplace(m_pclGestionnaireAnnexe, pclGestionnaire);
}

void CKQManager::vSetGestionnaireActions(IServiceRendu* pclGestionnaire) {
  Remplace(m_pclGestionnaireActions, pclGestionnaire);
}

bool CKQManager::vbEvalueRequete(const wchar_t* pszExpression, int32_t nType, CAny* pclValeur, void* pArgument) {
  if (pclValeur != nullptr) *pclValeur = CAny();
  // The SQL component's objects are known by their slots only, their
  // interfaces being that component's: operation 26 of its query manager
  // prepares an expression, operation 3 of the (reference-counted)
  // expression evaluates it.
  auto pSlot = [](void* pObjet, int32_t nSlot) { return (*static_cast<void***>(pObjet))[nSlot]; };
  using PfnPrepare = CZVUnknown* (*)(void*, const wchar_t*, void*, void*, void*, uint64_t, CXError*);
  using PfnEvalue = bool (*)(CZVUnknown*, CAny&);
  void* pRequetes = pGetProxySQL(30);  // raises when the component cannot be had
  CXError clErreur(nullptr);
  CZVUnknown* pclExpression = reinterpret_cast<PfnPrepare>(pSlot(pRequetes, 26))(
      pRequetes, pszExpression, nullptr, pArgument, nullptr, 0, &clErreur);
  if (pclExpression != nullptr) {
    // The expression comes with the caller's reference. No value leaves the
    // out value empty; a null one becomes a null of the wanted type.
    CAny clValeur;
    if (pclValeur != nullptr && reinterpret_cast<PfnEvalue>(pSlot(pclExpression, 3))(pclExpression, clValeur)) {
      if (clValeur.bNull()) {
        pclValeur->ChangeType(static_cast<uint16_t>(nType));
        pclValeur->SetNull(true);
      } else if (clValeur.nConvertit(static_cast<uint16_t>(nType), nullptr, 0) == 0) {
        *pclValeur = clValeur;
      }
    }
    pclExpression->vnRelease();
  }
  vLibereProxySQL(30, pRequetes);
  return pclExpression != nullptr;
}
