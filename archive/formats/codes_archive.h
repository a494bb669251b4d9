// Archive result codes the archive objects of every format set (the base's
// own are in archive/base/zvzip_base.h).
#pragma once

#include <cstdint>

// Volumes are at least this large.
inline constexpr int64_t kTailleVolumeMin = 307200;

inline constexpr int32_t kCodeAbsent = 1;
inline constexpr int32_t kCodeNomVide = 1;
inline constexpr int32_t kCodeCreation = 2;
inline constexpr int32_t kCodeEndommage = 3;
inline constexpr int32_t kCodeReouverture = 4;
inline constexpr int32_t kCodeAbandon = 4;
inline constexpr int32_t kCodeMoteur = 5;
inline constexpr int32_t kCodeIndice = 6;
inline constexpr int32_t kCodeExisteDeja = 7;
inline constexpr int32_t kCodeArchiveElleMeme = 8;
inline constexpr int32_t kCodeMemoire = 9;
inline constexpr int32_t kCodeTropDeVolumes = 13;
inline constexpr int32_t kCodeLectureSource = 14;
inline constexpr int32_t kCodeMotDePasse = 21;
inline constexpr int32_t kCodeTropGrand = 24;
inline constexpr int32_t kCodeRenommageChiffre = 25;
inline constexpr int32_t kCodeSansNiveau = 27;
inline constexpr int32_t kCodeNiveau = 28;
inline constexpr int32_t kCodeZip64Requis = 29;
inline constexpr int32_t kCodeLecture = 30;
inline constexpr int32_t kCodeDisquePlein = 35;
inline constexpr int32_t kCodeEcriture = 36;
inline constexpr int32_t kCodeMethodeNonGeree = 41;
inline constexpr int32_t kCodeNonMultiVolume = 100;
inline constexpr int32_t kCodeMultiVolume = 101;
inline constexpr int32_t kCodeLectureSeule = 102;
inline constexpr int32_t kCodeTailleVolume = 103;
inline constexpr int32_t kCodeArretAjout = 106;
inline constexpr int32_t kCodeRepertoireMoteur = 107;
inline constexpr int32_t kCodeFermee = 1000;
inline constexpr int32_t kCodeInattendu = 1002;
