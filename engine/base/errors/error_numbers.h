// Numbering of the engine's errors: the definition table and the mapping of
// engine numbers onto the numbers under which the language reports them.
#pragma once

#include <cstdint>

struct stERRORDEF;

// The engine's error definition table (generated from engine_errors.txt).
extern const stERRORDEF gstErrorDef[];
extern const int64_t gnNbErrorDef;

inline constexpr uint32_t kErreurMoteurInconnue = 70199;
inline constexpr uint32_t kErreurMemoire = 72319;
inline constexpr uint32_t kErreurInterne = 72326;
inline constexpr uint32_t kErreurCompatibilite = 72337;

// The language number of an engine number; a number of 0 is decided by the
// system error.
uint32_t nMappeNumeroKQ(uint32_t nNumero, int32_t nErreurSysteme);
uint32_t nMappeErrno(int32_t nErrno);

// Numbers raised outside the engine that are mapped all the same.
bool bEstNumeroANormaliser(uint32_t nNumero);

// Predicates on language numbers.
inline bool bEstErreur70010(uint32_t n) { return n == 70010; }
inline bool bEstErreur70015(uint32_t n) { return n == 70015; }
inline bool bEstErreur70017(uint32_t n) { return n == 70017; }
inline bool bEstErreur70022(uint32_t n) { return n == 70022; }
inline bool bEstErreur70100(uint32_t n) { return n == 70100; }
inline bool bEstErreur70700(uint32_t n) { return n == 70700; }
inline bool bEstErreur70710(uint32_t n) { return n == 70710; }
inline bool bEstErreur70720(uint32_t n) { return n == 70720; }
inline bool bEstErreur71038(uint32_t n) { return n == 71038; }
inline bool bEstErreur73002(uint32_t n) { return n == 73002; }
inline bool bEstErreur74000(uint32_t n) { return n == 74000; }
inline bool bEstErreur74011(uint32_t n) { return n == 74011; }
inline bool bEstErreur70800a70803(uint32_t n) { return n >= 70800 && n <= 70803; }
bool bEstErreurGroupe70012(uint32_t n);

// Predicates on engine numbers.
bool bEstErreurCommunication(uint32_t n);
bool bEstErreurCommunication2(uint32_t n);

inline bool bEstErrnoFichierAbsent(int32_t nErrno) { return nErrno == 2 || nErrno == 20; }
