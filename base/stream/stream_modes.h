// The parameters every stream and file of the framework shares: access,
// lock, creation and origin modes. Kept apart from the stream interface so
// that code with a file layer of its own speaks the same values.
#pragma once

#include <cstdint>

// Access: 0 read, 1 write, 2 both.
inline constexpr int32_t kAccesLecture = 0;
inline constexpr int32_t kAccesEcriture = 1;
inline constexpr int32_t kAccesLectureEcriture = 2;
// Lock: 0 shared, 1 exclusive, 2 none.
inline constexpr int32_t kVerrouPartage = 0;
inline constexpr int32_t kVerrouExclusif = 1;
inline constexpr int32_t kVerrouAucun = 2;
// Creation: existing only, create when absent, create or empty.
inline constexpr int32_t kCreationExistant = 0;
inline constexpr int32_t kCreationSiAbsent = 64;
inline constexpr int32_t kCreationVide = 576;
// Origin of a position: start, current position, end.
inline constexpr int32_t kOrigineDebut = 0;
inline constexpr int32_t kOrigineCourant = 1;
inline constexpr int32_t kOrigineFin = 2;
