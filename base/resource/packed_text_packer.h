// Packer of resource texts, used by the build's resource generator and by the
// tests: produces only symbols to which the unpacker gives a meaning.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

std::vector<uint8_t> CompacteOctets(const uint8_t* pOctets, size_t nOctets);
