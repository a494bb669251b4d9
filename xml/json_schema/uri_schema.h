// URI references as schema identifiers use them: resolving a reference
// against a base (RFC 3986, section 5), splitting off the fragment, and
// decoding a fragment that is a JSON Pointer.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zvschema {

// The target URI of `reference` seen from `base`.
std::string ResoutURI(std::string_view base, std::string_view reference);

// The URI without its fragment, and the fragment alone (without '#').
std::string_view SansFragment(std::string_view uri);
std::string_view Fragment(std::string_view uri);

// The tokens of a JSON Pointer given as a URI fragment (percent-decoded,
// then ~1 and ~0 unescaped); false when it is not a pointer.
bool bDecodePointeur(std::string_view fragment, std::vector<std::string>& jetons);

// One token escaped for a JSON Pointer (~ and / escaped).
void AjouteJetonPointeur(std::string& pointeur, std::string_view jeton);

}  // namespace zvschema
