// Server URLs: "kqcs://[user[:password]@]host[:port][/database[/rest]]" in
// clear, or "ckqcs://" followed by the Base64 text of the same enciphered
// with the manager's cipher (its key set from a description's key text).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct stURLSERVEUR {
  std::wstring sUtilisateur;
  std::wstring sMotDePasse;
  std::wstring sHote;
  int32_t nPort = 0;
  std::optional<std::wstring> sBase;   // absent without a path
  std::optional<std::wstring> sReste;  // absent without a second segment
};

// The port of a URL that names none.
inline constexpr int32_t kPortServeurDefaut = 4900;

// Splits what follows the scheme: user part before an at sign ("admin" and
// no password without one), then host part split at slashes into address,
// database and rest (empty segments skipped), the address at its colon into
// host and port.
stURLSERVEUR stDecoupeURLServeur(const std::wstring& sTexte);

// The scheme's kind: 0 no server URL, 1 in clear, 2 enciphered; sSuite what
// follows the scheme.
int32_t nSchemaURLServeur(const wchar_t* pszURL, std::wstring& sSuite);

// The wide text that enciphered bytes give once deciphered: ended at their
// length rounded down to whole characters.
std::wstring sTexteDechiffre(const std::vector<uint8_t>& octets);
