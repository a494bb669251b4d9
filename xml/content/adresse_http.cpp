#include "xml/content/adresse_http.h"

#include <cwctype>

#include "base/component/component_definition.h"
#include "base/component/execution.h"
#include "base/error/xerror.h"
#include "base/value/any.h"
#include "vm/http_object.h"
#include "vm/http_service.h"
#include "xml/component/composante_xml.h"
#include "xml/component/xml_stubs.h"

namespace {

constexpr uint32_t kErreurHTTP = 40023;
constexpr int32_t kVersionDemandeHTTP = 10;
constexpr uint8_t kCodeTypeBinaire = 28;

bool bEchec(CXError& clErreur, IServiceHTTP* pi) {
  if (pi != nullptr) {
    if (!clErreur.bEstErreur() && pi->vclGetDerniereErreur().bEstErreur()) clErreur.Copie(pi->vclGetDerniereErreur());
    pi->vnRelease();
  }
  if (!clErreur.bEstErreur()) clErreur.nSetErreur(&gstInfoModule, kErreurHTTP);
  return false;
}

bool bSchemaHTTP(const std::wstring& s) {
  static constexpr wchar_t kSchema[] = L"http://";
  if (s.size() < 7) return false;
  for (size_t i = 0; i < 7; ++i) {
    if (static_cast<wchar_t>(std::towlower(static_cast<wint_t>(s[i]))) != kSchema[i]) return false;
  }
  return true;
}

}  // namespace

bool bLitAdresseHTTP(const std::wstring& sLocation, const STLectureHTTP& st, std::string& sOctets, CXError& clErreur) {
  sOctets.clear();
  IServiceRacine* piRacine = stGetServicesVM().pclRacine;
  IServiceHTTP* pi = piRacine == nullptr ? nullptr
                                         : static_cast<IServiceHTTP*>(piRacine->vpGetServiceComposante(
                                               kObjetHTTP, kModuleCommunication, kVersionDemandeHTTP, 1, L"HTTP",
                                               kModuleXML, &clErreur));
  if (pi == nullptr) return bEchec(clErreur, nullptr);
  if (st.bReglagesEntree) {
    if (bSchemaHTTP(sLocation)) pi->vReglage24(3);
    pi->vReglage17(55);
  }
  if (!pi->vbEnvoie(sLocation.c_str(), 0, L"", 0, L"", st.pszUtilisateur, st.pszMotDePasse)) return bEchec(clErreur, pi);
  CAny clStatut;
  if (!pi->vbGetResultat(kResultatHTTPStatut, clStatut)) return bEchec(clErreur, pi);
  const uint8_t nCode = clStatut.nGetCode();
  int32_t nStatut = 0;
  if ((nCode != 1 && nCode != 4 && nCode != 8) || clStatut.nGetEntierDirect(nStatut) != 0) return bEchec(clErreur, pi);
  if (st.nStatutExige != 0 ? nStatut != st.nStatutExige : (nStatut < 200 || nStatut > 299)) return bEchec(clErreur, pi);
  CAny clCorps;
  if (pi->vbGetResultat(kResultatHTTPCorps, clCorps) && clCorps.nGetCode() == kCodeTypeBinaire) {
    const void* p = nullptr;
    size_t n = 0;
    clCorps.Noyau().vnGetAdresseDonnee(p);
    clCorps.Noyau().vnGetTailleDonneeSansZero(n);
    if (p != nullptr) sOctets.assign(static_cast<const char*>(p), n);
  }
  pi->vnRelease();
  return true;
}
