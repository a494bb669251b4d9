// The execution life cycle of a component (Execution codes) and the services
// of the virtual machine that it binds.
//
// The start, end and notification codes come from the virtual machine on its
// own thread and are not serialised here; the bound services are plain words
// written at start and only read afterwards.
#pragma once

#include <cstdint>

#include "base/component/vm_interfaces.h"

struct stDEFINITIONCOMPOSANTE;

class CInformationModule {};
class CInformationDLL : public CInformationModule {};

// One instance of the component's subclass exists between the first start
// and the last end of the life cycle.
class CBaseExecutionDLL : public CInformationDLL {
 public:
  // Called once right after creation; false aborts the start.
  virtual bool vbInitialise() { return true; }
  virtual void vDebutExecution(int32_t, int32_t) {}
  virtual void vFinExecution(void*, void*, void*, void*) {}
  virtual void vSurEvenement4879(void*, void*, void*, void*) {}
  virtual void vSurEvenement5684(void*, void*, void*, void*) {}
  virtual void vSurEvenement5864(void*, void*, void*, void*) {}
  virtual bool vbSurEvenement4963(void*, void*, void*, void*) { return true; }
  virtual bool vbSurEvenement5238(void*, void*, void*, void*) { return false; }
  virtual ~CBaseExecutionDLL() = default;

  void* hGetLibrairieVM() const { return m_hLibrairieVM; }
  void SetLibrairieVM(void* h) { m_hLibrairieVM = h; }

  // Deletes the execution object that is still there, without vFinExecution.
  static void Detruit();
  static CBaseExecutionDLL* pclGetExecution();

 private:
  void* m_hLibrairieVM = nullptr;
};

// Services of the virtual machine bound by the start, null or 0 until then.
struct stSERVICESVM {
  pfnEXECUTION pfnExecutionVM;
  void* p22;
  IRegistreTypesVM* pclRegistreTypes;  // 9
  IServiceEvenement* pclEvenements;    // 10
  IInfoLocale* pclInfoLocale;          // 12
  IServiceMemoire* pclMemoire;         // 13
  void* p21;
  IServiceDescripteur* pclDescripteurs;  // 15
  void* p20;
  void* p24;
  void* p14;
  int64_t n17;
  IServiceRacine* pclRacine;  // 7
  int32_t nModeExecution;     // 1
  int32_t n5;
  const wchar_t* pszProduit;  // 3
  int64_t nOptions;           // 4
  bool b23;
};
const stSERVICESVM& stGetServicesVM();

// Binds the virtual machine whose library handle is given.
bool bLieServicesVM(void* hLibrairieVM, const void* pParametre);

// The module default language: 9 once first asked.
int32_t nGetLangueModule();

template <class T>
class CXYString;
struct stDESCFONCTION;

// The display text that the virtual machine gives for descriptor i of a
// description table of n descriptors; empty past the table or without the
// service.
void GetNomDescripteur(CXYString<wchar_t>& sNom, int32_t i, const stDESCFONCTION* pstTable, int32_t n);

// Name of the product: the virtual machine's (service 3) once bound.
const wchar_t* pszGetNomProduit();

namespace zvcomposante {
int64_t nExecution(const stDEFINITIONCOMPOSANTE& stDefinition, int32_t nCode, void* pArgument, void* p2, void* p3,
                   void* p4);
}

// Presents a locale interface of version 4 or older as the newer interface.
class CWrapperIInfoLocaleVersion4 final : public IInfoLocale {
 public:
  explicit CWrapperIInfoLocaleVersion4(IInfoLocale* pclEnveloppe) : m_pclEnveloppe(pclEnveloppe) {}
  void SetEnveloppe(IInfoLocale* pcl) { m_pclEnveloppe = pcl; }

  int32_t vnGetLocaleCourante() override { return m_pclEnveloppe->vnGetLocaleCourante(); }
  int32_t vnGetVersion() override { return 4; }
  int32_t vnCompareChaines(int32_t nLocale, uint32_t dwFlags, const wchar_t* pszA, int32_t nA, const wchar_t* pszB,
                           int32_t nB) override {
    return m_pclEnveloppe->vnCompareChaines(nLocale, dwFlags, pszA, nA, pszB, nB);
  }
  int32_t vnCompareChainesCourante(uint32_t dwFlags, const wchar_t* pszA, int32_t nA, const wchar_t* pszB,
                                   int32_t nB) override {
    return m_pclEnveloppe->vnCompareChainesCourante(dwFlags, pszA, nA, pszB, nB);
  }
  int32_t vnConvertitChaine(int32_t nLocale, uint32_t dwFlags, const wchar_t* pszSource, int32_t nSource,
                            wchar_t* pszDestination, int32_t nDestination) override {
    return m_pclEnveloppe->vnConvertitChaine(nLocale, dwFlags, pszSource, nSource, pszDestination, nDestination);
  }
  int32_t vnGetPageDeCodeCourante() override { return m_pclEnveloppe->vnGetPageDeCodeCourante(); }
  int32_t vnGetSeparateurDecimal() override { return m_pclEnveloppe->vnGetSeparateurDecimal(); }
  int32_t vnGetSeparateurMilliers() override { return m_pclEnveloppe->vnGetSeparateurMilliers(); }
  void vReserve9() override { m_pclEnveloppe->vReserve9(); }
  int32_t vnTransformeZoneA(int32_t nLocale, const char* pSource, int32_t nSource, char* pDestination,
                            int32_t nDestination) override {
    return m_pclEnveloppe->vnTransformeZoneA(nLocale, pSource, nSource, pDestination, nDestination);
  }
  void vReserve11() override { m_pclEnveloppe->vReserve11(); }
  int32_t vnConvertitChaineA(int32_t nLocale, uint32_t dwFlags, const char* pszSource, int32_t nSource,
                             char* pszDestination, int32_t nDestination) override {
    return m_pclEnveloppe->vnConvertitChaineA(nLocale, dwFlags, pszSource, nSource, pszDestination, nDestination);
  }
  void vReserve13() override { m_pclEnveloppe->vReserve13(); }
  void vReserve14() override { m_pclEnveloppe->vReserve14(); }
  int32_t vnGetLocaleFormat(int32_t nQuoi) override { return m_pclEnveloppe->vnGetLocaleFormat(nQuoi); }
  // Older interfaces have only the first form of the mapping.
  int32_t vnConvertitChaineEx(int32_t nLocale, uint32_t dwFlags, const wchar_t* pszSource, int32_t nSource,
                              wchar_t* pszDestination, int32_t nDestination) override {
    return m_pclEnveloppe->vnConvertitChaine(nLocale, dwFlags, pszSource, nSource, pszDestination, nDestination);
  }
  void vReserve17() override { m_pclEnveloppe->vReserve17(); }
  void vReserve18() override { m_pclEnveloppe->vReserve18(); }
  IInfoLocale* vpGetInterface() override { return this; }
  int32_t vnGetLangueCourante() override { return m_pclEnveloppe->vnGetLangueCourante(); }
  void vReserve21() override { m_pclEnveloppe->vReserve21(); }
  // The current-language operation that older interfaces lack.
  stLANGUE vstGetLangueCourante() override { return {m_pclEnveloppe->vnGetLangueCourante(), 2}; }

 private:
  IInfoLocale* m_pclEnveloppe;
};
