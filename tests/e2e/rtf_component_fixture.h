// The RTF component loaded through the stand-in, with helpers that call its
// conversion functions through their stubs as the virtual machine does.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/component/component_records.h"
#include "base/component/yj_library.h"
#include "base/string/xystring.h"
#include "base/value/any.h"
#include "vm/zvvm.h"

class ComposanteRtf : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string sErreur;
    m_p = zvvm::CComposante::pOuvre(zvvm::sDossierComposantes() + "/zvrtf64.so", sErreur);
    ASSERT_NE(m_p, nullptr) << sErreur;
    ASSERT_TRUE(m_p->bDemarre(sErreur)) << sErreur;
    m_pst = m_p->pstGetDescription();
    ASSERT_NE(m_pst, nullptr);
    m_pclObjet = static_cast<IYJLibrary*>(m_p->stGetExports().pfnQueryProxy(60));
    ASSERT_NE(m_pclObjet, nullptr);
  }
  void TearDown() override {
    if (m_pclObjet != nullptr) m_pclObjet->vnDetruit();
    if (m_p != nullptr) m_p->Termine();
  }

  int64_t nInfo(int32_t nType, int64_t nIndice = 0) { return m_p->stGetExports().pfnInfo(nType, nIndice); }
  const stDESCFONCTION& Fonction(int32_t nNumero) {
    for (int32_t i = 0; i < m_pst->nNbFonctions; ++i) {
      if (m_pst->pstFonctions[i].nNumero == nNumero) return m_pst->pstFonctions[i];
    }
    ADD_FAILURE() << "no function " << nNumero;
    return m_pst->pstFonctions[0];
  }
  zvvm::stRESULTAT stAppelle(int32_t nNumero, int nSurcharge, void** ppArguments) {
    return zvvm::stAppelleStub(Fonction(nNumero).pstSurcharges[nSurcharge].pfnStub, m_pclObjet, ppArguments);
  }

  static CAny ValeurW(const wchar_t* psz) {
    CAny cl;
    cl.ChangeType(16);
    cl.Noyau().vSetChaineW(psz);
    return cl;
  }
  static CAny ValeurA(const char* psz) {
    CAny cl;
    cl.ChangeType(19);
    cl.Noyau().vSetChaineA(psz);
    return cl;
  }
  static CAny ValeurBinaire(const std::string& s) {
    CAny cl;
    cl.ChangeType(28);
    cl.Noyau().vSetDonneeTaille(s.data(), s.size());
    return cl;
  }

  std::wstring sRtfEnHtml(const wchar_t* psz) {
    void* ap[] = {&psz};
    return stAppelle(2, 0, ap).sTexte;
  }
  std::wstring sHtmlEnTexte(CAny& cl) {
    void* ap[] = {&cl.Noyau()};
    return stAppelle(4, 0, ap).sTexte;
  }
  std::wstring sHtmlEnTexte(CAny&& cl) { return sHtmlEnTexte(cl); }
  std::string sHtmlEnRtf(CAny& cl) {
    void* ap[] = {&cl.Noyau()};
    return stAppelle(5, 0, ap).sOctets;
  }
  std::string sHtmlEnRtf(CAny&& cl) { return sHtmlEnRtf(cl); }
  std::wstring sRtfEnTexte(const wchar_t* psz) {
    void* ap[] = {&psz};
    return stAppelle(14, 0, ap).sTexte;
  }
  std::string sTexteEnRtf(const wchar_t* psz) {
    void* ap[] = {&psz};
    return stAppelle(13, 0, ap).sOctets;
  }

  std::unique_ptr<zvvm::CComposante> m_p;
  const stINFOCOMPOSANTE* m_pst = nullptr;
  IYJLibrary* m_pclObjet = nullptr;
};
