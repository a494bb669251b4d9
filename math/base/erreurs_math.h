// Error numbers of the mathematics component (module 3): the module number
// times 10000 plus the error's own number. Their table and messages are in
// math/binding/mat_errors.txt and mat_strings.txt.
#pragma once

#include <cstdint>

inline constexpr int32_t kModuleMath = 3;

inline constexpr uint32_t kErrTangente = 30001;
inline constexpr uint32_t kErrCotangente = 30002;
inline constexpr uint32_t kErrLogarithme = 30003;  // a warning
inline constexpr uint32_t kErrNegatif = 30004;
inline constexpr uint32_t kErrFlottant = 30005;
inline constexpr uint32_t kErrRacineZero = 30006;
inline constexpr uint32_t kErrDecimales = 30007;
inline constexpr uint32_t kErrMemoire = 30008;
inline constexpr uint32_t kErrPosition = 30009;
inline constexpr uint32_t kErrMatriceInconnue = 30010;
inline constexpr uint32_t kErrDimensions = 30011;
inline constexpr uint32_t kErrNonInversible = 30012;
inline constexpr uint32_t kErrSinguliere = 30013;
inline constexpr uint32_t kErrFormat = 30015;
inline constexpr uint32_t kErrRemplissage = 30016;
inline constexpr uint32_t kErrCalculVM = 30017;
inline constexpr uint32_t kErrUniteInconnue = 30018;
inline constexpr uint32_t kErrGrandeursDifferentes = 30019;
inline constexpr uint32_t kErrSansChemin = 30020;
inline constexpr uint32_t kErrIndiceElement = 30021;
inline constexpr uint32_t kErrTaillePartie = 30022;
inline constexpr uint32_t kErrFactorielle = 30023;
inline constexpr uint32_t kErrChaine105 = 30024;
inline constexpr uint32_t kErrChaine101 = 30025;
inline constexpr uint32_t kErrChaine107 = 30027;
inline constexpr uint32_t kErrChaine106 = 30028;
inline constexpr uint32_t kErrChaine1 = 30029;
inline constexpr uint32_t kErrChaine104 = 30030;
inline constexpr uint32_t kErrReduction = 30031;
