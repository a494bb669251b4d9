// Drives the zip archive component the way a language program does: every
// call goes through the component's argument stubs, under one archive name.
// Shared by the host program's demonstration and the end-to-end tests.
//
// Single-threaded: one object per program run, used from the thread that
// made it. The component is started by bDemarre and ended by the destructor.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "vm/zvvm.h"

class IYJLibrary;
struct stINFOCOMPOSANTE;

namespace zvhost {

// Widens a plain ASCII path or name, byte for byte.
std::wstring W(const std::string& s);

std::string sLitFichier(const std::filesystem::path& chemin);
// Writes a file, creating its folders first.
void EcritFichier(const std::filesystem::path& chemin, const std::string& s);
// Every regular file below a folder: relative path -> content.
std::map<std::string, std::string> Arbre(const std::filesystem::path& racine);
// Writes a small generated tree below a folder (nested folders, an empty file,
// binary content) and returns what it wrote, as Arbre gives it.
std::map<std::string, std::string> EcritArbreGenere(const std::filesystem::path& racine);

// How a call reports its progress: to the program's gauge when one is
// given, else to the program's procedure of that name.
struct stSUIVI {
  std::wstring sProcedure;
  IJaugeExec* pclJauge = nullptr;
};

// A program run: the archive component's library works in the program's
// host context, where the procedures that the program defines are found.
class CProgrammeArchive {
 public:
  explicit CProgrammeArchive(const wchar_t* pszNom = L"prog") : m_pszNom(pszNom) {}
  ~CProgrammeArchive();
  CProgrammeArchive(const CProgrammeArchive&) = delete;
  CProgrammeArchive& operator=(const CProgrammeArchive&) = delete;

  // Loads and starts zvzip64 from the components' folder; false with a reason.
  bool bDemarre(std::string& sErreur);

  // Overload nSurcharge of function nFonction, given its arguments after the
  // archive name. A missing function or overload, or a wrong argument count,
  // is a fault of the caller and throws std::invalid_argument.
  zvvm::stRESULTAT Appel(int32_t nFonction, int nSurcharge, std::vector<void*> arguments);
  int64_t nAppel(int32_t nFonction, int nSurcharge, std::vector<void*> arguments = {});
  // Number of the error the last call left.
  uint32_t nErreur();
  // The archive name the following calls give.
  void SetNom(const wchar_t* pszNom) { m_pszNom = pszNom; }

  int64_t nCree(const std::filesystem::path& chemin);
  int64_t nOuvre(const std::filesystem::path& chemin);
  int64_t nFerme();
  // Adds a file under an explicit stored path.
  int64_t nAjoute(const std::filesystem::path& fichier, const std::wstring& sStocke);
  int64_t nSupprime(const std::wstring& sNom);
  int64_t nRenomme(const std::wstring& sAncien, const std::wstring& sNouveau);
  int64_t nNombreEntrees();
  // Entry names, separated by CR LF.
  std::wstring sListe();
  // Adds the files of a folder and its sub-folders, named below the root.
  int64_t nAjouteRepertoire(const std::filesystem::path& repertoire, const std::filesystem::path& racine);
  // Adds the files of a CR LF list (with the default options).
  int64_t nAjouteListe(const std::wstring& sListe);
  int64_t nExtraitTout(const std::filesystem::path& destination);
  // Extracts the entries under an archive directory into a destination.
  int64_t nExtraitSelection(const std::wstring& sRepertoireArchive, const std::filesystem::path& destination);
  int64_t nExtraitUn(const std::wstring& sNom, const std::filesystem::path& destination);
  int64_t nMotDePasse(const std::wstring& sMotDePasse);

  // The same calls reporting their progress; extracting every entry also
  // names the program's error procedure (none when empty).
  int64_t nAjoute(const std::filesystem::path& fichier, const std::wstring& sStocke, const stSUIVI& suivi);
  int64_t nExtraitUn(const std::wstring& sNom, const std::filesystem::path& destination, const stSUIVI& suivi);
  int64_t nExtraitTout(const std::filesystem::path& destination, const std::wstring& sErreur, const stSUIVI& suivi);
  // Deletes the entries of a CR LF list.
  int64_t nSupprimeListe(const std::wstring& sListe, const stSUIVI& suivi);
  // Adds the files of a folder and its sub-folders, named below the folder;
  // the program's filter procedure (none when empty) is asked for each one.
  int64_t nAjouteRepertoire(const std::filesystem::path& repertoire, const std::wstring& sFiltre,
                            const stSUIVI& suivi);
  // Adds the files of a CR LF list under their names alone.
  int64_t nAjouteListe(const std::wstring& sListe, const stSUIVI& suivi);
  // Extracts the entries under an archive directory into a destination,
  // naming the program's error procedure (none when empty).
  int64_t nExtraitSelection(const std::wstring& sRepertoireArchive, const std::filesystem::path& destination,
                            const std::wstring& sErreur, const stSUIVI& suivi);

  // The component's description, for the language types' records.
  const stINFOCOMPOSANTE* pstDescription() const { return m_pst; }
  IYJLibrary* pclComposante() const { return m_pclObjet; }

  // Where the program defines its procedures.
  zvvm::CHoteProgramme& Hote() { return m_hote; }

 private:
  zvvm::CHoteProgramme m_hote;
  std::unique_ptr<zvvm::CComposante> m_p;
  const stINFOCOMPOSANTE* m_pst = nullptr;
  IYJLibrary* m_pclObjet = nullptr;
  const wchar_t* m_pszNom;
};

}  // namespace zvhost
