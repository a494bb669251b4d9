// The request manager (number 30): the entry through which the database
// engine hands SQL texts, saved queries and statements to the component.
// The engine takes a new manager for each piece of work, makes its call (or
// a fixed pair of calls) and destroys it with vnDetruit. Every operation
// that takes an error object catches the component's errors, copies them
// into it and answers null, false or nothing.
#pragma once

#include <cstdint>

#include "base/component/yj_library.h"
#include "base/string/xystring.h"

class CAny;
class CXError;
class ICommandeSql;
class IExpEvaluable;

// A read-only list of statements; its release releases every statement and
// frees the list.
class ITableauCommandes {
 public:
  virtual int32_t vnGetNombre() = 0;
  virtual ICommandeSql* vpGetElement(int32_t nIndice) = 0;
  virtual void vLibere() = 0;

 protected:
  ~ITableauCommandes() = default;
};

// Saved query bytes.
struct stBLOCOCTETS {
  const void* pOctets;
  uint32_t nTaille;
};

class IRequeteManager : public IStdVersion {
 public:
  virtual void vReserve3() {}
  virtual void vReserve4() {}
  virtual void vReserve5() {}
  virtual int32_t vnDetruit() = 0;                                                        // 6
  virtual int32_t vnReserve7() { return 1; }                                              // 7
  virtual CXError* vpclGetErreur() = 0;                                                   // 8
  virtual bool vbInitialise() = 0;                                                        // 9
  virtual void* vpclAnalyseEtPrepare(CXError* pclErreur, const wchar_t* pszNom, uint64_t nDrapeaux,
                                     const int32_t* pnPosition, void* pclTables, const wchar_t* pszTexte,
                                     void* pValeurs, void* pArgument, void* pResultat) = 0;  // 10
  virtual void* vpclAnalyseRequete(CXError* pclErreur, const wchar_t* pszNom, uint64_t* pnDrapeaux,
                                   const int32_t* pnPosition, void* pclTables, const stBLOCOCTETS* pstSauve,
                                   int32_t nValeurs, CAny* pValeurs, void* pArgument, void* pResultat) = 0;  // 11
  virtual void* vpclCreeDepuisTexte(CXError* pclErreur, const wchar_t* pszNom, void* pclTables,
                                    const wchar_t* pszTexte, uint64_t nDrapeaux, void* pValeurs) = 0;  // 12
  virtual void* vpclCreeDepuisSauvegarde(CXError* pclErreur, const wchar_t* pszNom, void* pclTables,
                                         const stBLOCOCTETS* pstSauve, uint64_t nDrapeaux, int32_t nValeurs,
                                         CAny* pValeurs) = 0;                            // 13
  virtual void vReserve14() {}                                                            // 14
  virtual ICommandeSql* vpclVerifieRequeteSauvee(void* pclTables, const wchar_t* pszNom,
                                                 const stBLOCOCTETS* pstSauve, uint64_t nDrapeaux,
                                                 CXError* pclErreur) = 0;                 // 15
  virtual ICommandeSql* vpclVerifieRequeteEdition(void* pclTables, const wchar_t* pszNom, const wchar_t* pszTexte,
                                                  uint64_t nDrapeaux, CXError* pclErreur) = 0;  // 16
  virtual void vConvertitTexteRequete(const wchar_t* pszTexte, uint64_t nDrapeaux, CXYString<char>* psSortieA,
                                      CXYString<wchar_t>* psSortieW, void* pResultat) = 0;  // 17
  virtual bool vbEstSauvegardeRecente(const stBLOCOCTETS* pstSauve) = 0;                 // 18
  virtual bool vbGetTexteRequeteSauvee(void* pclTables, const wchar_t* pszNom, uint64_t* pnDrapeaux,
                                       const stBLOCOCTETS* pstSauve, int32_t nValeurs, CAny* pValeurs,
                                       CXYString<wchar_t>* psTexte, CXError* pclErreur) = 0;  // 19
  virtual void vAnalyseLexicale(const char* pszTexte, CXYString<wchar_t>* psSortie) = 0;  // 20
  virtual ICommandeSql* vpclLieValeursSource(ICommandeSql* pclCommande, void* pSource, CXError* pclErreur) = 0;  // 21
  virtual ICommandeSql* vpclLieParametres(ICommandeSql* pclCommande, void* pValeurs, CXError* pclErreur) = 0;  // 22
  virtual ITableauCommandes* vpclAnalyseSeule(CXError* pclErreur, void* pContexte, const wchar_t* pszTexte,
                                              uint64_t nDrapeaux) = 0;                   // 23
  virtual void vEcritInfoModule(const wchar_t* pszChemin) = 0;                            // 24
  virtual bool vbGetTexteVue(const wchar_t* pszNom, const wchar_t* pszSelect, CXYString<wchar_t>* psTexte,
                             void* pclTables, CXError* pclErreur) = 0;                    // 25
  virtual IExpEvaluable* vpclCreeExpression(const wchar_t* pszTexte, void* pFournisseur, void* pArgument,
                                            void* pFournisseur2, uint64_t nDrapeaux, CXError* pclErreur) = 0;  // 26
  virtual bool vbGetTexteSelect(const wchar_t* pszTexte, CXYString<wchar_t>* psTexte1,
                                CXYString<wchar_t>* psTexte2, void* pVisiteur) = 0;       // 27
  virtual int32_t vnReserve28() { return 0; }                                             // 28
  virtual void* vpclCreeDepuisSauvegardeEx(CXError* pclErreur, const wchar_t* pszNom, void* pclTables,
                                           const stBLOCOCTETS* pstSauve, uint64_t nDrapeaux, int32_t nValeurs,
                                           CAny* pValeurs, void* pSourceNoms) = 0;       // 29
  virtual ~IRequeteManager() = default;                                                   // 30, 31
};

class CRequeteManager final : public IRequeteManager {
 public:
  int32_t vnGetVersion() override { return 2; }
  int32_t vnGetSousVersion() override { return 2; }
  int32_t vnGetNumeroModule() override { return 28; }
  int32_t vnDetruit() override;
  CXError* vpclGetErreur() override { return nullptr; }
  bool vbInitialise() override { return true; }
  void* vpclAnalyseEtPrepare(CXError* pclErreur, const wchar_t* pszNom, uint64_t, const int32_t*, void*,
                             const wchar_t*, void*, void*, void*) override;
  void* vpclAnalyseRequete(CXError* pclErreur, const wchar_t* pszNom, uint64_t*, const int32_t*, void*,
                           const stBLOCOCTETS*, int32_t, CAny*, void*, void*) override;
  void* vpclCreeDepuisTexte(CXError* pclErreur, const wchar_t* pszNom, void*, const wchar_t*, uint64_t,
                            void*) override;
  void* vpclCreeDepuisSauvegarde(CXError* pclErreur, const wchar_t* pszNom, void*, const stBLOCOCTETS*, uint64_t,
                                 int32_t, CAny*) override;
  ICommandeSql* vpclVerifieRequeteSauvee(void*, const wchar_t* pszNom, const stBLOCOCTETS*, uint64_t,
                                         CXError* pclErreur) override;
  ICommandeSql* vpclVerifieRequeteEdition(void*, const wchar_t* pszNom, const wchar_t*, uint64_t,
                                          CXError* pclErreur) override;
  void vConvertitTexteRequete(const wchar_t*, uint64_t, CXYString<char>*, CXYString<wchar_t>*, void*) override {}
  bool vbEstSauvegardeRecente(const stBLOCOCTETS* pstSauve) override;
  bool vbGetTexteRequeteSauvee(void*, const wchar_t* pszNom, uint64_t*, const stBLOCOCTETS*, int32_t, CAny*,
                               CXYString<wchar_t>*, CXError* pclErreur) override;
  void vAnalyseLexicale(const char* pszTexte, CXYString<wchar_t>* psSortie) override;
  ICommandeSql* vpclLieValeursSource(ICommandeSql* pclCommande, void*, CXError* pclErreur) override;
  ICommandeSql* vpclLieParametres(ICommandeSql* pclCommande, void*, CXError* pclErreur) override;
  ITableauCommandes* vpclAnalyseSeule(CXError* pclErreur, void* pContexte, const wchar_t* pszTexte,
                                      uint64_t nDrapeaux) override;
  void vEcritInfoModule(const wchar_t* pszChemin) override;
  bool vbGetTexteVue(const wchar_t* pszNom, const wchar_t*, CXYString<wchar_t>*, void*,
                     CXError* pclErreur) override;
  IExpEvaluable* vpclCreeExpression(const wchar_t* pszTexte, void*, void*, void*, uint64_t nDrapeaux,
                                    CXError* pclErreur) override;
  bool vbGetTexteSelect(const wchar_t* pszTexte, CXYString<wchar_t>* psTexte1, CXYString<wchar_t>* psTexte2,
                        void*) override;
  void* vpclCreeDepuisSauvegardeEx(CXError* pclErreur, const wchar_t* pszNom, void*, const stBLOCOCTETS*,
                                   uint64_t, int32_t, CAny*, void*) override;
};
