#include "xml/json/convertisseur_objet.h"

#include "xml/dom/types_xml.h"

ITypeLangageVM* CJSONXMLConvertisseur::vpGetTypeLangage() { return pclGetTypeXML(kTypeConvertisseurJSONXML); }

void CJSONXMLConvertisseur::vCopie(stCONTEXTECREATION*, void*, IObjetComposante* pclSource) {
  if (pclSource != nullptr) m_st = static_cast<CJSONXMLConvertisseur*>(pclSource->vpGetObjet())->m_st;
}

std::wstring* CJSONXMLConvertisseur::psTexte(int32_t nMembre) {
  switch (nMembre) {
    case 336: return &m_st.sMembreTexte;
    case 337: return &m_st.sMembreCDATA;
    case 341: return &m_st.sNomItem;
    case 342: return &m_st.sNomRacine;
    case 344: return &m_st.sPrefixeDeclaration;
    case 345: return &m_st.sPrefixeNamespace;
    case 346: return &m_st.sPrefixeAttribut;
    default: return nullptr;
  }
}

bool* CJSONXMLConvertisseur::pbSwitch(int32_t nMembre) {
  switch (nMembre) {
    case 338: return &m_st.bVideNull;
    case 339: return &m_st.bComplet;
    case 340: return &m_st.bElementsItems;
    case 343: return &m_st.bQuatrieme;
    default: return nullptr;
  }
}
