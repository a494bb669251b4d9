// Path functions of the streams: full paths with home expansion and
// normalisation, file tests and the small file operations built on them.
// Paths are wide texts; each function works on a private copy in which
// backslashes are slashes, and hands the system UTF-8.
#pragma once

#include <cstdint>

class CXError;

// Number of characters that the inline forms of a path hold (without the
// terminator); room left by operations that add a suffix later.
inline constexpr int32_t kLongueurCheminCourt = 260;
inline constexpr int32_t kLongueurCheminReserve = 247;

// The UTF-8 form of a wide path, backslashes turned into '/': on the stack up
// to 1024 bytes, on the heap beyond. Null (bValide false) when out of memory.
class CCheminSysteme {
 public:
  explicit CCheminSysteme(const wchar_t* pszChemin);
  ~CCheminSysteme();
  CCheminSysteme(const CCheminSysteme&) = delete;
  CCheminSysteme& operator=(const CCheminSysteme&) = delete;
  const char* psz() const { return m_psz; }
  bool bValide() const { return m_psz != nullptr; }

 private:
  char m_szLocal[1024];
  char* m_psz;
};

// The full path into pszDestination (nCapacite characters, terminator
// included): its length; the length needed (terminator included) when it
// does not fit, nothing written; 0 on failure or for an empty path.
int32_t nCheminComplet(const wchar_t* pszChemin, int32_t nCapacite, wchar_t* pszDestination);
// Removes "/./" and every "/../" with the directory before it, in place.
void NormaliseChemin(wchar_t* pszChemin);

bool bEstCheminRelatif(const wchar_t* pszChemin);
bool bEstRepertoire(const wchar_t* pszChemin);
bool bEstFichier(const wchar_t* pszChemin);
bool bFichierExiste(const wchar_t* pszChemin, int32_t* pnErreurSysteme);
bool bFichierExisteSimple(const wchar_t* pszChemin);
bool bSupprimeFichier(const wchar_t* pszChemin, CXError* pclErreur);
bool bCreeRepertoireComplet(const wchar_t* pszChemin, CXError* pclErreur);
const wchar_t* pszNomFichierDansChemin(const wchar_t* pszChemin);
const wchar_t* pszExtensionDansChemin(const wchar_t* pszChemin);
// Directory, '/', name, '.', extension into 261 characters; empty when the
// whole does not fit.
void ConstruitCheminFichier(wchar_t* pszDestination, const wchar_t* pszRepertoire, const wchar_t* pszNom,
                            const wchar_t* pszExtension);
bool bMemeChemin(const wchar_t* pszChemin1, const wchar_t* pszChemin2);
// The temporary directory with its trailing '/', into 261 characters.
bool bGetRepertoireTemporaire(wchar_t* pszDestination, CXError* pclErreur);
bool bGetRepertoireCourant(wchar_t* pszDestination, int32_t nCapacite);
// A path from the system (UTF-8) into nCapacite characters, terminator
// included; false when it does not fit.
bool bCheminDepuisSysteme(const char* pszSysteme, wchar_t* pszDestination, int32_t nCapacite);

// Fills an error object the way every file failure does: level 3, the
// module, the system error; the caller adds its details, message and items.
void PrepareErreurFichier(CXError& clErreur, int32_t nErrno);
// Adds the message nMessage with one text argument and that text as
// information item 1.
void AjouteMessageFichier(CXError& clErreur, uint32_t nMessage, const wchar_t* pszNom);
