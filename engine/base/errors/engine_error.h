// Errors inside the database engine travel as exceptions: a failing
// operation builds the engine's error object and throws it; the engine's
// entry points catch it and copy it into their caller's error object, after
// bringing its number to the numbering of the language.
//
// An error object belongs to the thread that raised it; exceptions never
// cross threads (engine threads catch at their own entry the same way).
#pragma once

#include <cstdarg>
#include <cstdint>
#include <new>

#include "base/component/component_definition.h"
#include "base/error/xerror.h"

class CTString;

// The engine's error class, bound to the engine's module record. Thrown by
// value, caught as CXError&.
class _CXErrorModule7 : public CXError {
 public:
  _CXErrorModule7() : CXError(&gstInfoModule) {}
  // Cleared, then the number raised with its arguments.
  explicit _CXErrorModule7(uint32_t nErreur, ...);
  _CXErrorModule7(CXError& clAutre, bool bTransfere) : CXError(gstInfoModule.nModule, clAutre, bTransfere) {}
  _CXErrorModule7(const _CXErrorModule7& clAutre) : CXError(&gstInfoModule) { _Copie(clAutre); }
  _CXErrorModule7& operator=(const _CXErrorModule7& clAutre) {
    Copie(clAutre);
    return *this;
  }
  void Copie(const CXError& clAutre) override { CXError::Copie(clAutre); }
  void InitDepuisErreur(CXError& clAutre, bool bTransfere);
};

// Markers added as detail lines.
inline constexpr wchar_t kMarqueurErreurInterne[] = L"##InternalError##";
inline constexpr wchar_t kMarqueurErreurMemoire[] = L"##MemoryException##";

// The engine's build identifier (ten characters, trailing blank included).
const wchar_t* pszGetIdentifiantBuild();

// The detail line that names a raise site: its source unit and point.
void AjouteLigneErreurInterne(CXError& clErreur, uint32_t nSource, uint32_t nPoint);

// Raising: each throws a _CXErrorModule7.
[[noreturn]] void vLeveErreurKQ(uint32_t nSource, uint32_t nPoint, uint32_t nErreur, ...);
[[noreturn]] void vLeveErreurAvecInfo(const wchar_t* pszTexte, uint32_t nErreur, ...);
[[noreturn]] void vLeveErreurAvecObjet(uint32_t nCode, const void* pValeur, uint32_t nSource, uint32_t nPoint,
                                       uint32_t nErreur, ...);
[[noreturn]] void vLeveErreurChainee(uint32_t nSource, uint32_t nPoint, CXError& clPrecedente, uint32_t nErreur, ...);
[[noreturn]] void vLeveErreurDepuisErreur(CXError& clErreur, bool bTransfere);

// Filling a caller's error without throwing; each answers 0 and does nothing
// on a null error.
int32_t nRemplitErreurKQ(CXError* pclErreur, uint32_t nSource, uint32_t nPoint, uint32_t nErreur, ...);
int32_t nRemplitErreurInterneKQ(uint32_t nSource, uint32_t nPoint, CXError* pclErreur);
int32_t nRemplitErreurMemoireKQ(uint32_t nSource, uint32_t nPoint, CXError* pclErreur);
int32_t nCopieErreurKQ(const CXError& clErreur, CXError* pclDestination);
void nSetErreurInterne(CXError& clErreur, uint32_t nSource, uint32_t nPoint, const stINFOMODULE* pstModule,
                       uint32_t nErreur, ...);

// Numbering of errors leaving the engine. Normalisation maps an engine error
// (or one of the numbers mapped whatever their module) once: an error already
// carrying its language number, or a cleared error, is left alone.
uint32_t nNormaliseErreurKQ(CXError& clErreur);
uint32_t nNumeroLangageKQ(const CXError& clErreur);
uint32_t nNumeroPublicKQ(const CXError& clErreur);

// What an entry point reports for an exception other than an engine error.
void SignaleExceptionKQ(CXError* pclErreur, uint32_t nSource, uint32_t nPoint, bool bMemoire);

// Runs an engine operation for a caller that reports through an error
// object: an engine error is copied into it; memory exhaustion becomes error
// 72319 and any other exception error 72326, with their detail lines. Answers
// the operation's answer, or false after a failure.
template <class F>
bool bPointEntreeKQ(CXError* pclErreur, uint32_t nSource, uint32_t nPoint, F&& fOperation) noexcept {
  try {
    return fOperation();
  } catch (const CXError& clErreur) {
    nCopieErreurKQ(clErreur, pclErreur);
  } catch (const std::bad_alloc&) {
    SignaleExceptionKQ(pclErreur, nSource, nPoint, true);
  } catch (...) {
    SignaleExceptionKQ(pclErreur, nSource, nPoint, false);
  }
  return false;
}

// Readable report of an error with the sections selected by the flags (see
// engine_error_text.cpp); the engine uses 0x80000fff.
inline constexpr uint32_t kTexteErreurComplet = 0x80000fffu;
void AjouteTexteErreur(CTString& sTexte, const CXError& clErreur, uint32_t nDrapeaux);
CTString FormateTexteErreur(const CXError& clErreur, uint32_t nDrapeaux);
// One information item as a line (empty when it has none).
CTString FormateInfoKQ(uint32_t nCode, uint64_t nValeur, bool bVideAdmis, bool bCompact);
