// The faces the engine manager shows outside the engine, in the slot order
// the virtual machine, the other components and the native access drivers
// call: IKQManager (pQueryProxy 76) and IKQForNA (given to each loaded
// native access driver). Slots are numbered from 0.
#pragma once

#include <cstdint>

#include "base/component/yj_library.h"

class CAny;
class CXError;
class IGestionnaireUnicode;
class IServiceRendu;

class IKQManager : public IStdVersion {
 public:
  virtual void vReserve3() = 0;
  virtual void vReserve4() = 0;
  virtual void vReserve5() = 0;
  virtual void* vpReserve6() = 0;                                                            // 6
  virtual void vSetInterfaceRappel(void* pInterface) = 0;                                    // 7
  virtual void vReserve8() = 0;
  virtual void* vpCopieContexte(void* pSource, uint32_t nDrapeaux, CXError* pclErreur) = 0;  // 9
  virtual void vReserve10() = 0;
  virtual void vReserve11() = 0;
  virtual int32_t vnChargeDescriptions(void* pLecteur, CXError* pclErreur, void* pContexte,
                                       uint32_t nDrapeaux) = 0;  // 12
  virtual void vReserve13() = 0;
  virtual void vReserve14() = 0;
  virtual void vReserve15() = 0;
  virtual void vReserve16() = 0;
  virtual void vReserve17() = 0;
  virtual bool vbTraiteActionClient(void* pAppelsHote, void* pMessagesHote, CXError* pclErreur,
                                    bool* pbAutres) = 0;  // 18
  virtual int64_t vnReserve19() = 0;
  virtual int64_t vnReserve20() = 0;
  virtual void vNotifieNation(int32_t nNation) = 0;  // 21
  virtual void vTermine() = 0;                       // 22
  virtual void vAnalyseURLServeur(const wchar_t* pszURL, bool* pbPasUneURL, wchar_t** ppszUtilisateur,
                                  wchar_t** ppszMotDePasse, wchar_t** ppszHote, int32_t* pnPort, wchar_t** ppszBase,
                                  wchar_t** ppszReste) = 0;  // 23
  virtual void vLibereChaine(wchar_t** ppszTexte) = 0;      // 24
  virtual void vReserve25() = 0;
  virtual bool vbEstOptionActive() = 0;                                        // 26
  virtual const wchar_t* vpszPartageChaine(const wchar_t* pszTexte) = 0;      // 27
  virtual void vLibereChainePartagee(const wchar_t* pszTexte) = 0;            // 28
  virtual void vAjouteRefChainePartagee(const wchar_t* pszTexte) = 0;         // 29
  virtual void* vpGetProxySQL(int32_t nType, CXError* pclErreur) = 0;         // 30
  virtual void vLibereProxySQL(int32_t nType, void* pObjet) = 0;              // 31
  virtual void vSetGestionnaireAnnexe(IServiceRendu* pclGestionnaire) = 0;    // 32
  virtual void vSetGestionnaireActions(IServiceRendu* pclGestionnaire) = 0;   // 33
  virtual void vSetInterfaceRappel2(void* pInterface) = 0;                    // 34
  virtual void* vpCopieContexteEx(void* pSource, uint32_t nDrapeaux, void* pAvertissements, void* pDonneesHote,
                                  CXError* pclErreur) = 0;  // 35
  virtual void vSetOptionOctet(uint8_t nOption) = 0;        // 36
  virtual ~IKQManager() = default;                          // 37, 38
  virtual IGestionnaireUnicode* vpGetUnicodeManager() = 0;  // 39
  virtual bool vbEvalueRequete(const wchar_t* pszExpression, int32_t nType, CAny* pclValeur,
                               void* pArgument) = 0;  // 40
};

class IKQForNA : public IStdVersion {
 public:
  virtual void vReserveNA3() = 0;
  virtual void vReserveNA4() = 0;
  virtual void vReserveNA5() = 0;
  virtual void* vpReserveNA6() = 0;                         // 6
  virtual IGestionnaireUnicode* vpGetUnicodeManager() = 0;  // 7
  virtual bool vbEvalueRequete(const wchar_t* pszExpression, int32_t nType, CAny* pclValeur,
                               void* pArgument) = 0;  // 8

 protected:
  ~IKQForNA() = default;
};
