// The conversion of a language value into the form that an item of a given
// type stores, as table descriptions apply it before a value is written.
#pragma once

#include <cstdint>

class CAny;

// clValeur receives clSource converted to the value type of item type
// nType (a null source gives a null value of that type). The two further
// parameters are -1 for every caller so far. Integers, reals and booleans
// are converted; an item type whose values need their item's description
// (texts cut to the size, memos, decimals, objects) raises error 72321, as
// does a source that cannot be converted. Memory exhaustion raises
// std::bad_alloc. clValeur is unchanged after a failure.
void ConvertitValeurPourRubrique(CAny& clValeur, const CAny& clSource, int32_t nType, uint32_t nTaille,
                                 int32_t nParametre1, int32_t nParametre2, int32_t nOption);
