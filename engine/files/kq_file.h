// CKQFile: the file object under every file of a native table (data, index,
// full-text, memo, spatial and vector files). It extends the binary file with
// the 70-byte engine header (docs/data_file_format.md): two identification
// texts, a progress byte, flags, the cipher kind and the compression switch
// of the file's stored blocks. Subclasses append their own header behind it
// and hook into the life cycle through vPrepareNouvelEntete and
// vApresOuverture.
//
// Contract: no lock of its own; the table that owns it serialises its use.
// Other processes are kept apart by byte-range locks. Each change of texts,
// key, mode or progress writes the engine header at once.
#pragma once

#include <cstdint>

#include "engine/base/io/binary_file.h"

class CDataAccess;
class CDiskFile;
class CLocks;
class CZVBufferKQ;

inline constexpr uint32_t kTypeFichierFic = 0x70001;
inline constexpr uint32_t kTypeFichierNdx = 0x70002;
inline constexpr uint32_t kTypeFichierMmo = 0x70003;
inline constexpr uint32_t kTypeFichierFtx = 0x70006;
inline constexpr uint32_t kTypeFichierSdx = 0x70007;
inline constexpr uint32_t kTypeFichierVex = 0x70008;

inline constexpr uint32_t kTailleEnteteKQ = 70;
inline constexpr int32_t kTailleTexteEnteteKQ = 33;

inline constexpr int32_t kModeEntete2050 = 2050;
inline constexpr int32_t kModeEntete2051 = 2051;
inline constexpr int32_t kModeEntete2052 = 2052;
inline constexpr int32_t kModeVerrouFichier = 1030;
inline constexpr int32_t kModeVerrouEnregistrement = 1031;

// Flag of Ouvre: create the missing folders of the path and try again.
inline constexpr uint64_t kOuvreCreeRepertoires = 1ull << 32;

// The wide text cut to 32 characters and terminated, in a field of 33.
void CopieTexteEntete(wchar_t* pszDestination, const wchar_t* pszSource);

class CKQFile : public CZVFileBinary {
 public:
  CKQFile();
  ~CKQFile() override;

  // Opens (creation 0), creates when absent (64) or creates afresh (576);
  // the headers are read when the file existed, written when it was made.
  void Ouvre(const wchar_t* pszChemin, const wchar_t* pszTexte1, const wchar_t* pszTexte2, bool bGrandFichier,
             int32_t nCryptage, int32_t nCompression, int32_t nOptionOuverture, int32_t nAcces, int32_t nPartage,
             int32_t nCreation, uint32_t dwOptions, uint64_t nDrapeaux = 0);
  // Opens and always writes fresh headers.
  void Reinitialise(const wchar_t* pszChemin, const wchar_t* pszTexte1, const wchar_t* pszTexte2, bool bGrandFichier,
                    int32_t nCryptage, int32_t nCompression, int32_t nOptionOuverture, int32_t nAcces,
                    int32_t nPartage, int32_t nCreation, uint32_t dwOptions);

  void vFerme() override;
  // Records, nodes and headers are read and written at their offset in one
  // system call; the stream's position is left where it was, and callers
  // that read on at the position set it themselves first.
  bool vbLitA(int64_t llOffset, void* pTampon, uint32_t nOctets, uint32_t* pnLus) override;
  bool vbEcritA(int64_t llOffset, const void* pDonnees, uint32_t nOctets, uint32_t* pnEcrits) override;
  int64_t vllGetTaille() override;
  bool vbLitEntete(int64_t& llOffset) override;
  void vEcritEntete(int64_t& llOffset) override;
  void vRemplitErreurSignature(uint32_t nLus, CXError& clErreur) override;
  void vRemplitErreurType(CXError& clErreur) override;
  IXStream* vpclCreeFlux(const wchar_t* pszChemin, int32_t nAcces, int32_t nVerrou, int32_t nCreation,
                         uint32_t dwOptions) override;

  // Empties the file down to fresh headers.
  virtual void vVide();
  virtual void vSetVersionStructure(uint32_t) {}
  virtual uint32_t vnGetVersionStructure() { return 0; }
  virtual void vApresOuverture() {}
  virtual void vPrepareNouvelEntete() {}

  // Reopens with other modes: 576 rewrites the headers, bRelit reads them
  // again, otherwise only the stream is reopened.
  void ChangeMode(bool bRelit, int32_t nAcces, int32_t nPartage, int32_t nCreation, uint32_t dwOptions);
  // Reopens only when the current access does not allow the request; a
  // failed reopen puts the previous modes back.
  void ChangeModeSiBesoin(int32_t nAcces, int32_t nPartage, int32_t nCreation);

  // nTaille bytes of key (a null key: zeros), the rest of the 32 zeroed.
  void SetCle(const uint8_t* pCle, uint32_t nTaille);
  const uint8_t* pGetCle() const { return m_abCle; }
  void SetTextes(const wchar_t* pszTexte1, const wchar_t* pszTexte2);
  // Error 70603 when the mode flag is off.
  void SetModeEntete(int32_t nMode);
  void SetDrapeauMode(bool bDrapeau) { m_bDrapeauMode = bDrapeau; }
  void SetProgression(uint8_t nPourcentage);
  // Reads the progress byte from disk again, retrying lock conflicts.
  uint8_t nLitProgression();

  int64_t llGetPositionEntete() const { return m_llPositionEntete; }
  const uint8_t* pGetImageEntete() const { return m_abEntete; }
  bool bGrandFichier() const { return m_bGrandFichier != 0; }
  int32_t nGetCryptage() const { return m_nCryptage; }
  int32_t nGetCompression() const { return m_nCompression; }
  int32_t nGetMode() const { return m_nMode; }
  bool bDrapeauMode() const { return m_bDrapeauMode != 0; }
  const wchar_t* pszGetTexte1() const { return m_szTexte1; }
  const wchar_t* pszGetTexte2() const { return m_szTexte2; }
  int32_t nGetAccesKQ() const { return m_nAcces; }
  int32_t nGetModeVerrou() const { return m_nModeVerrou; }
  void SetModeVerrou(int32_t nMode) { m_nModeVerrou = nMode; }
  uint16_t nGetCompteurChangement() const { return m_nCompteurChangement; }
  void IncrementeCompteurChangement() { ++m_nCompteurChangement; }
  CZVBufferKQ& GetBuffer() { return *m_pclBuffer; }

  // The lock manager of the file: every record, header and file lock goes
  // through it, so the contexts of this process meet in its lock table.
  CLocks& GetLocks() { return *m_pclLocks; }
  // Whose locks the file takes (the data access and its context): the
  // table sets it, under its lock, around each operation.
  void SetAppelant(CDataAccess* pclAcces, uint32_t nCtx) {
    m_pclAppelant = pclAcces;
    m_nCtxAppelant = nCtx;
  }
  CDataAccess* pclGetAppelant() const { return m_pclAppelant; }
  uint32_t nGetContexteAppelant() const { return m_nCtxAppelant; }

  // Key length of a cipher kind: 32 for kind 6, 24 for kind 5, 16 otherwise.
  static uint32_t nTailleCle(int32_t nCryptage);

 protected:
  // Writes the 70-byte header image at its position.
  void EcritImageEntete();
  void RelitEntete();
  // The open disk file under the file, for the transfers at an offset;
  // null for any other stream (read and written through the stream).
  CDiskFile* pclDisqueOuvert() const;
  // Drops this file's blocks from the page cache.
  void LibereBlocsCache();

  uint8_t m_abEntete[kTailleEnteteKQ] = {};
  int64_t m_llPositionEntete = -1;
  CZVBufferKQ* m_pclBuffer;
  CLocks* m_pclLocks;
  CDataAccess* m_pclAppelant = nullptr;
  uint32_t m_nCtxAppelant = 0;
  int32_t m_bGrandFichier = 0;
  int32_t m_nCryptage = 0;
  int32_t m_nCompression = 0;
  wchar_t m_szTexte1[kTailleTexteEnteteKQ] = {};
  wchar_t m_szTexte2[kTailleTexteEnteteKQ] = {};
  uint8_t m_abCle[32] = {};
  int32_t m_nAcces = -1;
  int32_t m_nPartage = 2;
  int32_t m_nModeVerrou = kModeVerrouFichier;
  uint16_t m_nCompteurChangement = 0;
  int32_t m_bDrapeauMode = 0;
  int32_t m_nMode = kModeEntete2050;

 protected:
  void ImageEnteteDepuisChamps();

 private:
  void StockeTextes(const wchar_t* pszTexte1, const wchar_t* pszTexte2);
  void OuvreInterne(const wchar_t* pszChemin, int32_t nOptionOuverture, int32_t nAcces, int32_t nPartage,
                    int32_t nCreation, uint32_t dwOptions, bool bForceEcriture, uint64_t nDrapeaux);
};
