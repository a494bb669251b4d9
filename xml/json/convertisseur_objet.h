// The language type JSONXMLConvertisseur: the settings of the conversions
// between JSON and XML (members 336 to 346), defaults at creation.
#pragma once

#include <cstdint>
#include <string>

#include "base/object/objet_composante.h"
#include "xml/json/convertisseur_json_xml.h"

inline constexpr int32_t kTypeConvertisseurJSONXML = 29;

class CJSONXMLConvertisseur final : public CObjetComposante {
 public:
  // Members of the language type, in settings order.
  static constexpr int32_t kPremierMembre = 336;
  static constexpr int32_t kDernierMembre = 346;

  void* vpGetObjet() override { return this; }
  ITypeLangageVM* vpGetTypeLangage() override;
  void vCopie(stCONTEXTECREATION*, void*, IObjetComposante* pclSource) override;
  int32_t vnGetClasse() override { return 120; }

  stREGLAGESJSONXML& Reglages() { return m_st; }
  const stREGLAGESJSONXML& Reglages() const { return m_st; }
  void Reinitialise() { m_st = {}; }

  // A text setting's address, or null for a switch; and the switches.
  std::wstring* psTexte(int32_t nMembre);
  bool* pbSwitch(int32_t nMembre);

 private:
  stREGLAGESJSONXML m_st;
};

