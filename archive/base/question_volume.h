// The default questions asked for a missing volume: the error's message in
// a box with OK and Cancel; OK tries the volume again (1), Cancel gives up
// (0). Both take a stQUESTIONVOLUME.
#pragma once

#include <cstdint>

// The question of the archive objects.
int32_t nQuestionVolumeDefaut(int32_t nQuestion, void* pDonnees);
// The question of the language functions (another caption).
int32_t nQuestionVolumeLangage(int32_t nQuestion, void* pDonnees);
