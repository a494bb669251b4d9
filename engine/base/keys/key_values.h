// Values made ready for items and index keys: a language value converted
// to the type its item stores, the one-character texts that stand for the
// smallest and the largest value of a type (the bounds of key ranges), and
// the values set to those extremes. Values are used by one thread at a
// time; failures are thrown as engine errors.
#pragma once

#include <cstdint>

class CAny;
class CDataAccess;
class CDateTime;
class CItem;

// The value becomes the smallest or largest value of its own type code
// (booleans, integers of every width, currency, reals) and is no longer
// null; a value of another type is left as it is.
void vMetValeurMinimum(CAny& clValeur);
void vMetValeurMaximum(CAny& clValeur);
// The value becomes an unsigned 64-bit integer, or a date-time, not null.
void vMetValeurUI8(CAny& clValeur, uint64_t nValeur);
void vMetValeurDateHeure(CAny& clValeur, const CDateTime& clDateHeure);

// Converts the value to the type code by the virtual machine's rules and
// answers the conversion's code: 0 or 1 for success, 2 or more for
// failure (the value then unchanged). Binary data (28, 29) is not
// converted into binary data.
int32_t nConvertitPourType(CAny& clValeur, uint16_t nType, int32_t nOption);

// Prepares a value to be written to the item or compared with its keys:
// a null value keeps its null bit and takes the item's type; storage kinds
// 23 and 24 go through the item's converter unless bGarderTel; a
// one-character bound text (0 or the largest character) gives the
// smallest or largest value of the item's type; anything else is converted
// to the item's type. A value that cannot be converted raises the engine's
// conversion error naming the access (which may be null) and the item.
void vPrepareValeurPourRubrique(const CDataAccess* pclAcces, const CItem& clRubrique, CAny& clValeur,
                                bool bGarderTel);
// Raises the engine's conversion error (71002) for a value that the item
// cannot take, naming the access (which may be null), the item, the
// value's type and the item's type; nCode is the conversion's answer.
[[noreturn]] void LeveErreurConversionRubrique(const CDataAccess* pclAcces, const CItem& clRubrique,
                                               const CAny& clValeur, int32_t nCode);
