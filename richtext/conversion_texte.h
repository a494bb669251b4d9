// Wide text to and from the 8-bit text of a code page, for the readers and
// writers of formatted text (code page -1: the host's current one).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

int32_t nPageCodeHote();
std::string sOctetsDepuisTexte(std::wstring_view sTexte, int32_t nPageCode);
std::wstring sTexteDepuisOctets(std::string_view sOctets, int32_t nPageCode);
