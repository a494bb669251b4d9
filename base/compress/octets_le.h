// Little-endian fields at unaligned addresses.
#pragma once

#include <bit>

#include "base/digest/octets.h"

static_assert(std::endian::native == std::endian::little, "fields are copied as they lie in memory");
