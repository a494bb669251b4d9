// zipParamètreCréationExe: the parameters of a self-extracting executable,
// set one by one by the program and handed whole to a zipArchive's
// self-extractor method. A plain value holder: it keeps, copies and resets
// its values and folds five of them into the build's option word.
#pragma once

#include <cstdint>
#include <string>

#include "base/object/objet_composante.h"

inline constexpr int32_t kTypeParametreExeZip = 2;

class CZipParametreCreationExe final : public CObjetComposante {
 public:
  CZipParametreCreationExe() { Reinitialise(); }

  void* vpGetObjet() override { return this; }
  ITypeLangageVM* vpGetTypeLangage() override;
  void vCopie(stCONTEXTECREATION*, void*, IObjetComposante* pclSource) override { Copie(pclDe(pclSource)); }
  int32_t vnGetClasse() override { return kTypeParametreExeZip; }

  // The object behind an interface when it is one of these, else null.
  static CZipParametreCreationExe* pclDe(IObjetComposante* pclObjet);

  // Empty texts, flags cleared, option word 1.
  void Reinitialise();
  // Takes every value of the source; a null source changes nothing.
  void Copie(const CZipParametreCreationExe* pclSource);
  // The build's option word: bits 1 and 4 of the option word, plus 64, 2,
  // 8, 32 and 128 for flags A to E.
  int32_t nOptionConstruction() const;

  // Members by number: texts 139 and 141 to 144, the option word 140,
  // flags 145 to 149.
  static bool bTexte(int32_t nMembre) { return nMembre == 139 || (nMembre >= 141 && nMembre <= 144); }
  const std::wstring& sTexte(int32_t nMembre) const;
  void SetTexte(int32_t nMembre, const wchar_t* pszTexte);
  int32_t nMot(int32_t nMembre) const;
  void SetMot(int32_t nMembre, int32_t n);

 private:
  ~CZipParametreCreationExe() override = default;
  std::wstring* pTexte(int32_t nMembre);
  int32_t* pMot(int32_t nMembre);

  std::wstring m_sExecutable;
  // Flags A to D, the option word, flag E (members 145 to 148, 140, 149).
  int32_t m_anMots[6] = {};
  std::wstring m_asTextes[4];  // texts 1 to 4 (members 141 to 144)
};
