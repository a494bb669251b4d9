// Questions to the user: through the virtual machine's object library when
// the process has already loaded it, else on the console.
#pragma once

#include <cstdint>
#include <cstdio>

// Answers of a question (the button chosen).
inline constexpr int32_t kReponseOK = 1;
inline constexpr int32_t kReponseAnnuler = 2;
inline constexpr int32_t kReponseAbandonner = 3;
inline constexpr int32_t kReponseReessayer = 4;
inline constexpr int32_t kReponseIgnorer = 5;
inline constexpr int32_t kReponseOui = 6;
inline constexpr int32_t kReponseNon = 7;

// The object library's dialogue when loaded (never loads it), else the
// console; never fails.
int32_t nMessageBox(void* pParent, const wchar_t* pszTexte, const wchar_t* pszTitre, uint32_t nStyle);
// On the console: caption and text on the error output, the prompt of the
// style's buttons, then one word read from the input decides.
int32_t nMessageBoxConsole(const void* pTexte, const wchar_t* pszTitre, uint32_t nStyle, bool bTexteLarge);
// The same on given streams.
int32_t nMessageBoxFlux(FILE* pEntree, FILE* pSortie, const void* pTexte, const wchar_t* pszTitre, uint32_t nStyle,
                        bool bTexteLarge);
