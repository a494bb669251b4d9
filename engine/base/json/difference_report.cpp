#include "engine/base/json/difference_report.h"

#include "base/component/component_definition.h"
#include "base/resource/resource_strings.h"
#include "base/string/xystring.h"
#include "engine/base/json/json_document.h"

namespace {

const wchar_t* pszOuVide(const wchar_t* psz) { return psz != nullptr ? psz : L""; }

}  // namespace

int32_t AjouteModificationJSON(CDocumentJSON& clRapport, const wchar_t* pszRubrique, uint32_t nMessage,
                               const wchar_t* pszValeur1, const wchar_t* pszValeur2, uint32_t b, uint32_t c) {
  // The message is loaded as it stands: there are no inserts to fill, and
  // formatting would read arguments that nobody passed.
  CXYString<wchar_t> sMessage;
  bChargeChaineRessourceXYDefaut(gstInfoModule, nMessage, sMessage, {0, 0});
  const bool bCompatible = b != 0x80000 && (c & 0xFF) != 0;
  int32_t nCode = 0;
  if (clRapport.m_bTableauOuvert) {
    nCode = clRapport.AjouteSeparateur();
  } else {
    nCode = clRapport.OuvreObjet();
    if (nCode == 0) nCode = clRapport.AjouteCleTableau(L"modif");
    if (nCode == 0) clRapport.m_bTableauOuvert = true;
  }
  const struct {
    const wchar_t* pszCle;
    const wchar_t* pszValeur;
  } astMembres[] = {{L"item", pszRubrique},
                    {L"key", sMessage.pszGet()},
                    {L"v1", pszValeur1},
                    {L"v2", pszValeur2},
                    {L"compat", bCompatible ? L"1" : L"0"}};
  if (nCode == 0) nCode = clRapport.OuvreObjet();
  for (const auto& st : astMembres) {
    // The key brings its own separator.
    if (nCode == 0) nCode = clRapport.AjouteCle(st.pszCle);
    if (nCode == 0) nCode = clRapport.AjouteChaine(pszOuVide(st.pszValeur));
  }
  if (nCode == 0) nCode = clRapport.FermeObjet();
  return nCode;
}

int32_t TermineModificationsJSON(CDocumentJSON& clRapport) {
  if (!clRapport.m_bTableauOuvert) return 0;
  const int32_t nCode = clRapport.FermeTableau();
  // Closed once: a second call must not close it again.
  if (nCode == 0) clRapport.m_bTableauOuvert = false;
  return nCode;
}
