#include "logger/base/module_603.h"

#include "base/resource/resource_strings.h"
#include "base/resource/resource_table.h"

extern const stERRORDEF gstErrorDef[];
extern const int64_t gnNbErrorDef;

stINFOMODULE gstInfoModule = {
    .pstErrorDef = gstErrorDef,
    .nNbErrorDef = 0,  // set below: the table's size is known where it is generated
    .nModule = kModuleJournal,
    .pszNomFichier = L"kqlogger64",
    .pszVersion = L"31.7.243.0",
    .pfnChercheChaineRessource = &bChercheChaineRessourceModule,
};

namespace {

[[maybe_unused]] const bool g_bTailles = (gstInfoModule.nNbErrorDef = gnNbErrorDef, true);

void RemplitV(CXError& clErreur, int32_t nErrno, uint32_t nMessage, va_list args) {
  clErreur.SetNiveau(kNiveauErreur);
  clErreur.SetInfoModule(&gstInfoModule, true);
  if (nErrno != 0) clErreur.SetErreurSysteme(nErrno);
  clErreur.AjouteMessageRessourceV(&gstInfoModule, nMessage, args);
}

}  // namespace

void LeveErreur(uint32_t nMessage, ...) {
  _CXErrorModule603 clErreur;
  va_list args;
  va_start(args, nMessage);
  RemplitV(clErreur, 0, nMessage, args);
  va_end(args);
  throw _CXErrorModule603(clErreur, true);
}

void LeveErreurSysteme(int32_t nErrno, uint32_t nMessage, ...) {
  _CXErrorModule603 clErreur;
  va_list args;
  va_start(args, nMessage);
  RemplitV(clErreur, nErrno, nMessage, args);
  va_end(args);
  throw _CXErrorModule603(clErreur, true);
}

void RemplitErreur(CXError& clErreur, int32_t nErrno, uint32_t nMessage, ...) {
  va_list args;
  va_start(args, nMessage);
  RemplitV(clErreur, nErrno, nMessage, args);
  va_end(args);
}

void LeveCopie(CXError& clErreur) { throw _CXErrorModule603(clErreur, false); }

void SignaleErreurMemoire(CXError* pclErreur) {
  if (pclErreur == nullptr) return;
  pclErreur->Efface();
  pclErreur->SetNiveau(kNiveauErreur);
  pclErreur->SetInfoModule(&gstInfoModule, true);
  pclErreur->AjouteDetail(L"##MemoryException##");
}

wchar_t* pszTexteMessageV(uint32_t nMessage, va_list args) {
  return pszChargeChaineRessourceFormatV(gstInfoModule, nMessage, {0, 0}, args);
}
