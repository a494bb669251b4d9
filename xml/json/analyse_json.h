// JSON text to element tree: a hand-written scanner and parser with the
// component's permissive rules (apostrophe strings, comments, one trailing
// comma, raw controls in strings) and strict numbers, literals and escapes.
#pragma once

#include "xml/json/element_json.h"

// The parse stack's bound: one entry per array level, three per object
// level, as the component always allowed.
inline constexpr int32_t kPileMaxJSON = 10000;

// The root element with one reference for the caller, or null when the text
// is not JSON (the first NUL byte ends the text).
CElementJSON* pclAnalyseJSON(const char* pszTexte);
