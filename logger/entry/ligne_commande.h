// The program's command line: the mode keywords and their values, the
// framed output of messages, and the dispatch of one mode per run between
// the loading and the release of the virtual machine.
//
// Keywords match without regard to ASCII case; a keyword's value is the
// next argument, read as Windows-1252 text. Messages go to standard output
// framed by one 0x05 byte on each side, UTF-8, without a line end.
#pragma once

#include <cstdint>
#include <string>

struct CLibrairieVM;

bool bChercheMotCle(int argc, char** argv, const wchar_t* pszMotCle);
// False when the keyword is absent; else true with the argument after it
// (empty when the keyword is the last argument).
bool bLitValeurMotCle(int argc, char** argv, const wchar_t* pszMotCle, std::wstring& sValeur);

// Loads the virtual machine into st, runs the mode the arguments choose and
// answers the exit status (-1 for 255). The caller releases the machine.
int32_t nTraiteLigneCommande(int argc, char** argv, CLibrairieVM& st);

// The whole run: SIGPIPE ignored, the child registry installed, the mode
// run between the loading and the release of the virtual machine; answers
// the exit status.
int nExecuteProgramme(int argc, char** argv);

// Prints a numbered message of the program's table with its inserts.
void AfficheMessage(uint32_t nMessage, ...);
// Prints a text as a framed message.
void AfficheTexte(const wchar_t* pszTexte);

// The message that stands for an archive result code (6222 for a code the
// table does not know).
uint32_t nMessageErreurArchive(uint32_t nCode);
void AfficheErreurArchive(uint32_t nCode);
[[noreturn]] void LeveErreurArchive(uint32_t nCode);
