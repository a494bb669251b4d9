// The progress context of one archive operation: what it needs to report
// its progress to the program (a gauge the program gave, a procedure of the
// program called by name) and to ask the program's error and filter
// procedures. The language layer fills one on the stack of the operation
// and hands it to the archive object, which reports through it.
//
// Contract: one context per running operation, used by the thread that runs
// it; it holds one reference to each procedure it found and gives them back
// when it goes. Every operation does nothing on a null context or one with
// neither gauge nor procedure (advancing then answers "go on").
#pragma once

#include <cstdint>
#include <string>

#include "archive/base/jauge_parcours_repertoire.h"
#include "archive/base/rappel_erreur_zip.h"

class CXError;
class CYJLibrary;
class IJaugeExec;
class IProcedureVM;

// Archive result code of an extraction that the progress procedure stopped.
inline constexpr int32_t kCodeArretProgression = 39;
// Archive result code of a file name that cannot be kept.
inline constexpr int32_t kCodeNomProgression = 108;

struct stProgressionZip {
  stProgressionZip() = default;
  // Closes the gauge, drops the file name and the procedure.
  ~stProgressionZip();
  stProgressionZip(const stProgressionZip&) = delete;
  stProgressionZip& operator=(const stProgressionZip&) = delete;

  bool bActive() const { return clJauge.pParent() != nullptr || pclProcedure != nullptr; }

  CXError* pclErreur = nullptr;
  IProcedureVM* pclProcedure = nullptr;
  // The file being processed (shown to the procedure).
  std::wstring sFichier;
  int32_t nPourcentageFichier = 100;
  // Attached to the program's gauge, or to none; it keeps the current
  // file's start.
  CJaugeParcoursRepertoire clJauge;
  bool bDemarre = false;
};

// The progress object the archive objects receive: the context, seen
// through the three operations the formats call. Each accepts null.
class CJaugeZip : public stProgressionZip {
 public:
  // Shares the gauge into that many steps.
  static void vNombreEtapes(CJaugeZip* pcl, int32_t nNombre);
  // The current file's name.
  static void vTexte(CJaugeZip* pcl, const wchar_t* pszTexte);
  // Reports progress (see bProgressionAvance); false asks to stop.
  static bool bAvance(CJaugeZip* pcl, int32_t nPourcentage, int32_t nPosition);
};

// A procedure of the program looked up by name through the library's host
// context, with one reference for the caller; null when the name is empty,
// the library has no host context, or the program has no such procedure.
IProcedureVM* pclChercheProcedure(const CYJLibrary* pclLibrairie, const wchar_t* pszNom);

// Fills the context from the library, a procedure name and a gauge (each may
// be null); the file path, when a procedure was found, becomes the current
// file. False only when a procedure name was given and not found.
bool PrepareProgression(CYJLibrary* pclLibrairie, const wchar_t* pszProcedure, IJaugeExec* pclJauge,
                        stProgressionZip* pst, const wchar_t* pszFichier);
// Starts the context for nTotal items: one step of the gauge each.
int32_t nProgressionDebut(stProgressionZip* pst, int32_t nTotal);
// The current file: its start on the gauge is kept, its name shown to the
// procedure. 0, or 108 when the name cannot be kept.
int32_t nProgressionFichier(stProgressionZip* pst, const wchar_t* pszFichier);
// Moves the gauge: to the overall position nPosition when given (not -1),
// else by nPourcentage of the current file's step when given, else by one
// step; then asks the procedure (file name, position, file percentage).
// False asks the running operation to stop.
bool bProgressionAvance(stProgressionZip* pst, int32_t nPourcentage, int32_t nPosition);
// Before a directory walk: the files below the directory (and below its
// subdirectories when recursive) are counted and become the gauge's total.
void ProgressionRepertoire(stProgressionZip* pst, const wchar_t* pszRepertoire, bool bRecursif);

// The error procedure of an extraction, as the extraction loops ask it.
struct stProcedureErreurZip final : CRappelErreurZip {
  stProcedureErreurZip() = default;
  ~stProcedureErreurZip() override;
  stProcedureErreurZip(const stProcedureErreurZip&) = delete;
  stProcedureErreurZip& operator=(const stProcedureErreurZip&) = delete;

  int32_t nDemande(int32_t nCode, const wchar_t* pszNom) override;
  // The call-back to hand to the loops: null without a procedure, so that
  // the first failure ends the loop.
  CRappelErreurZip* pclRappel() { return pclProcedure != nullptr ? this : nullptr; }

  CXError* pclErreur = nullptr;
  IProcedureVM* pclProcedure = nullptr;
};
// Looks the error procedure up; false when a name was given and not found.
bool PrepareProcedureErreur(CYJLibrary* pclLibrairie, const wchar_t* pszProcedure, stProcedureErreurZip* pst);
// The procedure's answer to (code, entry name): 0 try again, 1 skip the
// entry, 2 stop; 2 without a procedure, after a failed call, and for an
// answer that is neither a boolean nor a number.
int32_t nAppelleProcedureErreur(stProcedureErreurZip* pst, int32_t nCode, const wchar_t* pszNom);
// The call-backs of an extraction over many entries: the error procedure
// (its name first) and the progress procedure or gauge.
struct stRappelsExtraction {
  stRappelsExtraction(CYJLibrary* pclLibrairie, const wchar_t* pszErreur, const wchar_t* pszProgression,
                      IJaugeExec* pclJauge) {
    PrepareProcedureErreur(pclLibrairie, pszErreur, &stErreur);
    PrepareProgression(pclLibrairie, pszProgression, pclJauge, &clProgression, nullptr);
  }
  CRappelErreurZip* pclRappel() { return stErreur.pclRappel(); }

  stProcedureErreurZip stErreur;
  CJaugeZip clProgression;
};

// Whether the filter procedure takes the file: true without a procedure or
// for an answer that is neither a boolean nor a number; a failed call adds
// the procedure's error to pclErreur and answers false.
bool bAppelleFiltre(IProcedureVM* pclFiltre, const wchar_t* pszChemin, CXError* pclErreur);

// The volume question asked of a program's procedure: pDonnees is a
// stQUESTIONVOLUME whose context is the procedure (IProcedureVM). The
// procedure receives the message text of the question's error; its answer
// taken as an integer is the result (1 retries), 0 when it is neither a
// boolean nor a number or the call fails.
int32_t nQuestionVolumeProcedure(int32_t nQuestion, void* pDonnees);
