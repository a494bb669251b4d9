// The engine's utility object: handed to the SQL component so that it can
// reach the engine's services without linking against the engine. One
// instance per loaded engine, created by its first initialisation; it has no
// state of its own, so any thread may call it. The operations that reach
// the engine manager's services copy an engine error into the caller's
// error object and answer null or 0.
//
// The SQL component calls the operations by their slot (counted from 0 in
// the order below); the interface has no virtual destructor, which would
// take slots of its own.
#pragma once

#include <cstdint>

#include "engine/items/object_array_copy.h"

class CAny;
class CIndexSemanticDesc;
class CItem;
class CKQManager;
class CTableDesc;
class CXError;
class IGestionnaireUnicode;
template <class T>
class CXYString;

struct stPAIREKQ {
  void* a;
  void* b;
};

class IKQUtil {
 public:
  virtual uint32_t nTailleRubriqueType(int32_t nType, uint32_t nTailleDeclaree, int32_t nPositionTableau,
                                       const void* pDescription) = 0;                                     // 0
  virtual void vConvertitPourRubrique(CAny& clValeur, const CAny& clSource, int32_t nType, uint32_t nTaille,
                                      int32_t nOption) = 0;                                               // 1
  virtual uint32_t nCombineOptions(uint32_t a, uint32_t b) = 0;                                          // 2
  virtual void vCopieTableauObjets(CTableauObjets& tabCible, const CTableauObjets& tabSource,
                                   CMapObjetsCopies& mapObjets, void* pCle, uint32_t nDrapeaux,
                                   bool bCompte) = 0;                                                    // 3
  virtual uint32_t nEnregistreObjetAvecId(void* pObjet, int32_t nType) = 0;                              // 4
  virtual void* pGetObjetServeurVM(CXError* pclErreur) = 0;                                              // 5
  virtual void* pGetReserve() = 0;                                                                       // 6
  virtual int64_t nAppelServeurVM(CXError* pclErreur) = 0;                                               // 7
  virtual int64_t nEtatServeurVM() = 0;                                                                  // 8
  virtual int32_t bDisponible() = 0;                                                                     // 9
  virtual stPAIREKQ Identite(void* a, void* b) = 0;                                                      // 10
  virtual IGestionnaireUnicode* pGetGestionnaireUnicode() = 0;                                           // 11
  virtual CKQManager* pGetManager() = 0;                                                                 // 12
  virtual CItem* pCreeRubrique() = 0;                                                                    // 13
  virtual CTableDesc* pCreeTableDesc() = 0;                                                              // 14
  virtual void LibereIdentifiant(uint32_t nId) = 0;                                                      // 15
  virtual void LibereChaine(CXYString<wchar_t>* psChaine) = 0;                                           // 16
  virtual CIndexSemanticDesc* pCreeIndexSemanticDesc() = 0;                                              // 17

 protected:
  ~IKQUtil() = default;
};

class CKQUtil final : public IKQUtil {
 public:
  // The item-type size rule, on the low 16 bits of the declared size.
  uint32_t nTailleRubriqueType(int32_t nType, uint32_t nTailleDeclaree, int32_t nPositionTableau,
                               const void* pDescription) override;
  // Raises the engine error when the value cannot be converted.
  void vConvertitPourRubrique(CAny& clValeur, const CAny& clSource, int32_t nType, uint32_t nTaille,
                              int32_t nOption) override;
  uint32_t nCombineOptions(uint32_t a, uint32_t b) override { return a | b; }
  void vCopieTableauObjets(CTableauObjets& tabCible, const CTableauObjets& tabSource, CMapObjetsCopies& mapObjets,
                           void* pCle, uint32_t nDrapeaux, bool bCompte) override;
  // 0 outside an initialised engine.
  uint32_t nEnregistreObjetAvecId(void* pObjet, int32_t nType) override;
  void* pGetObjetServeurVM(CXError* pclErreur) override;
  void* pGetReserve() override { return nullptr; }
  int64_t nAppelServeurVM(CXError* pclErreur) override;
  // 0 when the server side's service cannot be had.
  int64_t nEtatServeurVM() override;
  int32_t bDisponible() override { return 1; }
  stPAIREKQ Identite(void* a, void* b) override { return {a, b}; }
  // Null when the Unicode manager cannot be had.
  IGestionnaireUnicode* pGetGestionnaireUnicode() override;
  CKQManager* pGetManager() override;
  // New descriptions in their empty state; the caller owns them.
  CItem* pCreeRubrique() override;
  CTableDesc* pCreeTableDesc() override;
  void LibereIdentifiant(uint32_t nId) override;
  void LibereChaine(CXYString<wchar_t>* psChaine) override;
  CIndexSemanticDesc* pCreeIndexSemanticDesc() override;
};
