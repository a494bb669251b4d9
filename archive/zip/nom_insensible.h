// Hashing and equality of entry names without regard to case, for the name
// indexes of the zip engine and of the archive catalogue.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cwctype>
#include <string>
#include <wchar.h>

struct HachageNomInsensible {
  size_t operator()(const std::wstring& s) const {
    uint32_t h = 5381;
    for (wchar_t c : s) h = h * 33 + static_cast<uint32_t>(std::towupper(static_cast<wint_t>(c)));
    return h;
  }
};

struct EgaliteNomInsensible {
  bool operator()(const std::wstring& a, const std::wstring& b) const { return wcscasecmp(a.c_str(), b.c_str()) == 0; }
};
