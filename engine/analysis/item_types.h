// Rules that follow from an item type alone: the bytes an item of the type
// takes in a record, and the item type that holds a geometry of a kind.
// Pure functions, safe from any thread.
#pragma once

#include <cstdint>

// The bytes an item of type nType takes in a record for the declared size n
// (characters of a text, bytes of a binary). Types without a stored value,
// and unknown types, take 0. A decimal takes the size of a decimal declared
// without digits and a secure password that of one without key bits: the
// digits and the bits are read from the item's description, which this
// rule does not read yet.
uint32_t nTailleTypeRubrique(int32_t nType, uint32_t nTailleDeclaree);

// The item type of a geometry kind: kinds 0 to 11 give 51, 53, 55, 57, 59,
// 61, 50, 52, 54, 56, 58, 60; any other kind 50.
int32_t nTypeRubriqueGeometrie(int32_t nGenreGeometrie);
