#include "logger/entry/ligne_commande.h"

#include <signal.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <new>

#include "archive/zip/pages_code.h"
#include "base/component/vm_interfaces.h"
#include "logger/base/module_603.h"
#include "logger/journal/service_journal.h"
#include "logger/miseajour/check_update.h"
#include "logger/miseajour/do_update.h"
#include "logger/modes/modes_archive.h"
#include "logger/sauvegarde/filtre_noms.h"
#include "logger/sauvegarde/sauvegarde_diff.h"
#include "logger/systeme/processus.h"
#include "logger/vm/librairie_vm.h"

namespace {

constexpr char kCadreMessage = 0x05;
constexpr uint32_t kMessageMemoire = 886;
constexpr uint32_t kMessageInattendu = 3655;
constexpr uint32_t kMessageArchiveInconnue = 6222;
constexpr uint32_t kMessageValeurRefusee = 28593;

struct stCODEARCHIVE {
  uint32_t nCode;
  uint32_t nMessage;
};
constexpr stCODEARCHIVE kastCodesArchive[] = {
    {1, 28598},   {2, 28594},   {3, 28595},   {4, 28610},   {5, 28604},   {6, 28618},   {7, 28609},
    {8, 28619},   {9, 28616},   {10, 28599},  {11, 28596},  {12, 28600},  {13, 26058},  {14, 26059},
    {24, 26060},  {35, 25960},  {36, 25961},  {37, 26061},  {38, 26062},  {100, 28614}, {101, 28615},
    {102, 28613}, {103, 28620}, {104, 28607}, {105, 28608}, {107, 26063},
};

// ASCII case folding only: the keywords are ASCII.
bool bEgalSansCasse(const char* psz, const std::string& sMotCle) {
  const size_t n = std::strlen(psz);
  if (n != sMotCle.size()) return false;
  for (size_t i = 0; i < n; ++i) {
    auto plie = [](unsigned char c) { return c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 32) : c; };
    if (plie(static_cast<unsigned char>(psz[i])) != plie(static_cast<unsigned char>(sMotCle[i]))) return false;
  }
  return true;
}

int nPosition(int argc, char** argv, const wchar_t* pszMotCle) {
  const std::string sMotCle = sVersUtf8(pszMotCle);
  for (int i = 1; i < argc; ++i) {
    if (bEgalSansCasse(argv[i], sMotCle)) return i;
  }
  return -1;
}

void EcritCadre(const std::string& sUtf8) {
  std::fputc(kCadreMessage, stdout);
  std::fwrite(sUtf8.data(), 1, sUtf8.size(), stdout);
  std::fputc(kCadreMessage, stdout);
}

// A required value: present and not empty.
bool bValeurRequise(int argc, char** argv, const wchar_t* pszMotCle, std::wstring& sValeur) {
  return bLitValeurMotCle(argc, argv, pszMotCle, sValeur) && !sValeur.empty();
}

// An unsigned decimal number; anything else counts as 0.
uint32_t nDrapeauxNumeriques(const std::wstring& s) {
  if (s.empty() || s.size() > 10) return 0;
  uint64_t n = 0;
  for (wchar_t c : s) {
    if (c < L'0' || c > L'9') return 0;
    n = n * 10 + static_cast<uint64_t>(c - L'0');
  }
  return n > UINT32_MAX ? 0 : static_cast<uint32_t>(n);
}

int32_t nSauvegardeDiff(const std::wstring& sDescription) {
  try {
    CFiltreNoms filtre;
    nFiltreSauvegardeDiff(filtre, sDescription);
    return 0;
  } catch (const CXError& e) {
    AfficheTexte(e.pszGetMessage());
  } catch (const std::bad_alloc&) {
    AfficheMessage(kMessageMemoire);
  } catch (...) {
    AfficheMessage(kMessageInattendu);
  }
  return -1;
}

int32_t nServiceJournal() {
  CServiceJournal::InstalleArretSignaux();
  CServiceJournal service;
  int32_t nResultat = 0;
  try {
    service.Demarre();
  } catch (const CXError& e) {
    AfficheTexte(*e.pszGetMessage() != 0 ? e.pszGetMessage() : nullptr);
    nResultat = -1;
  } catch (const std::bad_alloc&) {
    AfficheMessage(kMessageMemoire);
    nResultat = -1;
  }
  for (const auto& st : service.Refusees()) AfficheMessage(kMessageValeurRefusee, st.sCle.c_str(), st.sValeur.c_str());
  // The server reads these while the service runs.
  std::fflush(stdout);
  if (nResultat != 0) return nResultat;
  try {
    service.Execute();
  } catch (const CXError& e) {
    AfficheTexte(e.pszGetMessage());
    return -1;
  } catch (const std::bad_alloc&) {
    AfficheMessage(kMessageMemoire);
    return -1;
  }
  return 0;
}

}  // namespace

bool bChercheMotCle(int argc, char** argv, const wchar_t* pszMotCle) { return nPosition(argc, argv, pszMotCle) > 0; }

bool bLitValeurMotCle(int argc, char** argv, const wchar_t* pszMotCle, std::wstring& sValeur) {
  const int i = nPosition(argc, argv, pszMotCle);
  if (i < 0) return false;
  sValeur = i + 1 < argc ? sDepuisCp1252(argv[i + 1], std::strlen(argv[i + 1])) : std::wstring();
  return true;
}

void AfficheMessage(uint32_t nMessage, ...) {
  va_list args;
  va_start(args, nMessage);
  wchar_t* pszTexte = pszTexteMessageV(nMessage, args);
  va_end(args);
  EcritCadre(sVersUtf8(pszTexte != nullptr ? pszTexte : L""));
  std::free(pszTexte);
}

void AfficheTexte(const wchar_t* pszTexte) {
  if (pszTexte == nullptr || *pszTexte == 0) {
    AfficheMessage(kMessageInattendu);
    return;
  }
  EcritCadre(sVersUtf8(pszTexte));
}

uint32_t nMessageErreurArchive(uint32_t nCode) {
  for (const stCODEARCHIVE& st : kastCodesArchive) {
    if (st.nCode == nCode) return st.nMessage;
  }
  return kMessageArchiveInconnue;
}

void AfficheErreurArchive(uint32_t nCode) { AfficheMessage(nMessageErreurArchive(nCode), nCode); }

void LeveErreurArchive(uint32_t nCode) { LeveErreur(nMessageErreurArchive(nCode), nCode); }

int32_t nTraiteLigneCommande(int argc, char** argv, CLibrairieVM& st) {
  if (!bChargeMachineVirtuelle(st)) return -1;
  std::wstring sValeur;
  std::wstring sAutre;
  if (bChercheMotCle(argc, argv, L"DIFF-BACKUP")) {
    bLitValeurMotCle(argc, argv, L"DIFF-BACKUP", sValeur);
    return nSauvegardeDiff(sValeur);
  }
  if (bChercheMotCle(argc, argv, L"UNZIP")) {
    if (!bValeurRequise(argc, argv, L"UNZIP", sValeur) || !bValeurRequise(argc, argv, L"DST", sAutre)) return -1;
    return bModeUnzip(sValeur, sAutre) ? 1 : -1;
  }
  if (bChercheMotCle(argc, argv, L"ZIP")) {
    if (!bValeurRequise(argc, argv, L"ZIP", sValeur) || !bValeurRequise(argc, argv, L"SRC", sAutre)) return -1;
    std::wstring sFormat;
    const int64_t nFormat = bLitValeurMotCle(argc, argv, L"FMT", sFormat) ? std::wcstoll(sFormat.c_str(), nullptr, 10) : 0;
    return bModeZip(sValeur, sAutre, nFormat) ? 1 : -1;
  }
  auto* piServices = static_cast<IServiceRacine*>(pGetServiceVM7());
  if (bChercheMotCle(argc, argv, L"CHECK_UPDATE_AND_APPLY")) {
    bLitValeurMotCle(argc, argv, L"URL", sValeur);
    std::wstring sVersion;
    bLitValeurMotCle(argc, argv, L"VERSION", sVersion);
    CCheckUpdateKQLogger clVerification(sValeur.c_str());
    clVerification.CheckAndApply(bChercheMotCle(argc, argv, L"MINOR_ONLY"), sVersion, piServices);
    return 0;
  }
  if (bChercheMotCle(argc, argv, L"GET_UPDATE_VERSION")) {
    std::wstring sDrapeaux;
    bLitValeurMotCle(argc, argv, L"FLAGS", sDrapeaux);
    bLitValeurMotCle(argc, argv, L"URL", sValeur);
    CCheckUpdateKQLogger clVerification(sValeur.c_str());
    clVerification.GetUpdateVersion(nDrapeauxNumeriques(sDrapeaux), piServices);
    return 0;
  }
  if (bChercheMotCle(argc, argv, L"CHECK_SIGNATURE")) {
    if (!bValeurRequise(argc, argv, L"CHECK_SIGNATURE", sValeur)) return -1;
    CCheckUpdateKQLogger clVerification(nullptr);
    if (!clVerification.bCheckSignature(sValeur.c_str(), piServices)) return -1;
    EcritReponse(L"SIGNATURE OK\n");
    return 1;
  }
  if (bChercheMotCle(argc, argv, L"DOUPDATE")) {
    bLitValeurMotCle(argc, argv, L"SRV_PATH", sValeur);
    CDoUpdate clInstallation;
    clInstallation.DoUpdate(sValeur);
    return 0;
  }
  return nServiceJournal();
}

int nExecuteProgramme(int argc, char** argv) {
  // A write to a closed pipe fails with an error instead of ending the run.
  signal(SIGPIPE, SIG_IGN);
  InstalleRegistreProcessus();
  CLibrairieVM st;
  const int32_t nResultat = nTraiteLigneCommande(argc, argv, st);
  // Released in every case, also after a failed mode.
  LibereMachineVirtuelle(st);
  SupprimeRegistreProcessus();
  return nResultat;
}
