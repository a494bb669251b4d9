// The "format" assertions a validator checks when format checking is asked
// for. Formats it does not know are accepted.
#pragma once

#include <string_view>

namespace zvschema {

bool bFormatValide(std::string_view format, std::string_view texte);

}  // namespace zvschema
